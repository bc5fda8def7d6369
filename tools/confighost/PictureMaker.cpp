/*
 * Draws a card from a name and packs it as a PNG held in a string, with zlib doing the compression
 * and checksums. drawPicturePng hashes the name into two colours, asks pixelAt for the colour of
 * each pixel and hands the RGBA bytes to encodePng, which puts a filter byte before each row,
 * deflates the result and wraps it in chunks. pictureSizeFromName stands apart and only reads a
 * size out of a name. No state is kept between calls.
 */
#include "tools/confighost/PictureMaker.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace ridgeshot::confighost {
namespace {

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

// The length counts the data alone, while the CRC covers type and data together, which is why the
// two are joined in body first. An empty chunk such as IEND still gets a length of 0 and a CRC.
void putChunk(std::string& out, std::string_view type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    putBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

std::string header(int32_t width, int32_t height) {
    std::string ihdr;
    putBigEndian(ihdr, static_cast<uint32_t>(width));
    putBigEndian(ihdr, static_cast<uint32_t>(height));
    // The explicit 5 keeps the zero bytes; without it the string would end after the first two.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    return ihdr;
}

std::string deflateAll(const std::string& raw) {
    // size goes in as the worst-case capacity and comes back as the length written, so the resize
    // below trims the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

struct Rgb {
    float r, g, b;
};

Rgb colourFromHash(size_t hash, int shift) {
    // One byte of the hash is mapped to 0.25 to 0.95, so a channel is never black and still fits a
    // byte when scaled by 255.
    const auto channel = [&](int i) { return 0.25f + 0.7f * static_cast<float>((hash >> (shift + 8 * i)) & 0xffu) / 255.0f; };
    return {channel(0), channel(1), channel(2)};
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb pixelAt(int32_t x, int32_t y, int32_t width, int32_t height, Rgb top, Rgb bottom) {
    const float fx = static_cast<float>(x) / static_cast<float>(width);
    const float fy = static_cast<float>(y) / static_cast<float>(height);
    // At 640×360 this is 360 / 24 = 15 pixels; the floor of 2 keeps the frame visible on small
    // pictures.
    const int32_t frame = std::max(2, std::min(width, height) / 24);
    if (x < frame || y < frame || x >= width - frame || y >= height - frame) {
        return {0.95f, 0.95f, 0.9f};
    }
    Rgb c = mix(top, bottom, fy);
    // Bands follow lines of equal x + y. At width 640 each spans 40, and every third one is
    // lightened, so the pattern repeats every 120.
    if (((x + y) / std::max(4, width / 16)) % 3 == 0) {
        c = mix(c, {1.0f, 1.0f, 1.0f}, 0.18f);
    }
    // Distances are in pixels rather than fractions, so the disc stays round whatever the aspect
    // ratio.
    const float dx = (fx - 0.72f) * static_cast<float>(width);
    const float dy = (fy - 0.5f) * static_cast<float>(height);
    const float radius = 0.28f * static_cast<float>(std::min(width, height));
    if (dx * dx + dy * dy < radius * radius) {
        c = mix(c, {1.0f, 0.85f, 0.2f}, 0.85f);
    }
    return c;
}

}  // namespace

void pictureSizeFromName(std::string_view name, int32_t& width, int32_t& height) {
    width = 256;
    height = 256;
    const size_t dot = name.rfind('.');
    const std::string_view stem = name.substr(0, dot);
    const size_t underscore = stem.rfind('_');
    const size_t x = stem.rfind('x');
    if (underscore == std::string_view::npos || x == std::string_view::npos || x < underscore) {
        return;
    }
    int32_t w = 0;
    int32_t h = 0;
    const std::string_view ws = stem.substr(underscore + 1, x - underscore - 1);
    const std::string_view hs = stem.substr(x + 1);
    const auto rw = std::from_chars(ws.data(), ws.data() + ws.size(), w);
    const auto rh = std::from_chars(hs.data(), hs.data() + hs.size(), h);
    // Each number must use up its whole text and be positive: "a_640x.png", "a_640x36b.png" and a
    // value too big for int32_t all keep 256×256.
    if (rw.ec != std::errc() || rw.ptr != ws.data() + ws.size() || rh.ec != std::errc() ||
        rh.ptr != hs.data() + hs.size() || w <= 0 || h <= 0) {
        return;
    }
    width = w;
    height = h;
}

std::string encodePng(int32_t width, int32_t height, const std::string& rgba) {
    std::string raw;
    const size_t row = static_cast<size_t>(width) * 4;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back('\0');  // filter: none
        raw.append(rgba, static_cast<size_t>(y) * row, row);
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header(width, height));
    putChunk(png, "IDAT", deflateAll(raw));
    putChunk(png, "IEND", {});
    return png;
}

std::string drawPicturePng(std::string_view name, int32_t width, int32_t height) {
    // Widened to 64 bits before multiplying, so two large sides can't wrap round to a small
    // product. Exactly 4096×4096 is still drawn.
    if (static_cast<int64_t>(width) * height > kLargestDrawnPixels) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        putChunk(png, "IHDR", header(width, height));
        putChunk(png, "IDAT", deflateAll(std::string(4096, '\0')));
        putChunk(png, "IEND", {});
        return png;
    }
    const size_t hash = std::hash<std::string_view>{}(name);
    const Rgb top = colourFromHash(hash, 0);
    const Rgb bottom = mix(colourFromHash(hash, 24), {0.05f, 0.05f, 0.1f}, 0.5f);
    std::string rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\0');
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = pixelAt(x, y, width, height, top, bottom);
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            rgba[at] = static_cast<char>(std::lround(c.r * 255.0f));
            rgba[at + 1] = static_cast<char>(std::lround(c.g * 255.0f));
            rgba[at + 2] = static_cast<char>(std::lround(c.b * 255.0f));
            rgba[at + 3] = static_cast<char>(255);
        }
    }
    return encodePng(width, height, rgba);
}

}  // namespace ridgeshot::confighost
