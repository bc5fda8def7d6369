// Pictures over real HTTP: drawn by the config host, decoded by SDL2_image off the main thread and registered
// as run-time pictures; too large, corrupt or mislabelled ones are refused with a clear reason.

#include "tests/platform/NetFixture.h"

namespace engine::platform {
namespace {

using ridgeshot::confighost::PathRule;

class WebPicturesTest : public NetFixture {};

TEST_F(WebPicturesTest, ADrawnPictureArrivesDecodedAndRegistered) {
    const WebResult r = image("/PromotionXmls/menuad_64x32.png");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.body.empty());
    ASSERT_TRUE(r.picture.valid());
    EXPECT_EQ(r.picture.width, 64);
    EXPECT_EQ(r.picture.height, 32);
    const ImagePixels* pixels = pictures.pixels(r.picture.name);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->rgba.size(), 64u * 32u * 4u);
    EXPECT_EQ(pixels->rgba[3], 255);  // opaque
    // The frame is light, the middle is not: the picture holds what was drawn, not a blank.
    EXPECT_GT(pixels->rgba[0], 200);
    EXPECT_NE(pixels->rgba[(16 * 64 + 20) * 4], pixels->rgba[0]);
    EXPECT_EQ(pictures.find(r.picture.name)->width, 64);
}

TEST_F(WebPicturesTest, AHeadlessRunKeepsTheSizeButNotThePixels) {
    pictures.setKeepPixels(false);
    const WebResult r = image("/tile_16x16.png");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.picture.width, 16);
    EXPECT_EQ(pictures.pixels(r.picture.name), nullptr);
    ASSERT_TRUE(pictures.find(r.picture.name).has_value());
    EXPECT_EQ(pictures.find(r.picture.name)->height, 16);
}

struct BadPicture {
    const char* name;
    const char* path;
    const char* rules;  // for that path; "" for none
    const char* error;
};

class BadPictures : public NetFixture, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictures, AreRefusedAndNothingIsRegistered) {
    write("page.png", "<html><body>Moved</body></html>");
    const BadPicture& bad = GetParam();
    if (*bad.rules != '\0') {
        std::string error;
        ASSERT_TRUE(host->setRulesJson(std::string("{\"") + bad.path + "\": " + bad.rules + "}", error)) << error;
    }
    const WebResult r = image(bad.path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.picture.valid());
    EXPECT_NE(r.error.find(bad.error), std::string::npos) << r.error;
    EXPECT_EQ(pictures.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictures,
    ::testing::Values(BadPicture{"Huge", "/huge_30000x30000.png", "", "too large: 30000x30000"},
                      BadPicture{"Corrupt", "/broken_64x64.png", R"({"garbage": true})", "corrupt"},
                      BadPicture{"HtmlNamedPng", "/page.png", "", "not a PNG or JPEG"},
                      BadPicture{"NotFound", "/missing.jpg", "", "404"},
                      BadPicture{"OverFourMegabytes", "/big.png", R"({"oversize": 5242880})", "larger than 4194304"},
                      BadPicture{"CutShort", "/cut_128x128.png", R"({"close": true})", "remaining"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageHeaders, GiveTheDeclaredSizeOrAReason) {
    int32_t w = 0;
    int32_t h = 0;
    std::string error;
    // PNG: signature, IHDR length 13, "IHDR", width 300, height 2.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x02", 24);
    EXPECT_TRUE(readImageHeader(png, w, h, error)) << error;
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 2);
    // JPEG: SOI, an APP0 segment of 4 bytes, SOF0 with height 5 and width 7.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08\0\x05\0\x07", 17);
    EXPECT_TRUE(readImageHeader(jpeg, w, h, error)) << error;
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    for (const auto& [bytes, reason] : {std::pair<std::string, std::string>{png.substr(0, 20), "no IHDR"},
                                        {std::string("\xff\xd8\xff\xe0\0\x04", 6), "no frame header"},
                                        {"GIF89a", "not a PNG or JPEG"},
                                        {"", "empty"}}) {
        error.clear();
        EXPECT_FALSE(readImageHeader(bytes, w, h, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::platform
