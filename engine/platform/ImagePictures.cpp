/*
 * Checks encoded pictures by their own header, has the installed decoder unpack them, and keeps
 * the results under generated names. Data flows from readImageHeader through the size limit to the
 * decoder, whose output must agree with the header before add() registers it. Only the decoder
 * pointer is guarded by the mutex; the picture map and the name counter have no lock, which is why
 * registering and looking up belong to one thread while decode() does not.
 */
#include "engine/platform/ImagePictures.h"

#include <string>

namespace engine::platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Reads `count` bytes, most significant first: 0x01 0x02 gives 258. The caller must have checked
// that at + count is within `bytes`, and count may be at most 4 for the result to fit.
uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        // The cast to unsigned char matters: a plain char of 0x80 or more may be negative and
        // would set all the high bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A PNG starts with its signature and then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
bool readPngHeader(std::string_view bytes, int32_t& width, int32_t& height, std::string& error) {
    // The signature takes bytes 0 to 7, the chunk length 8 to 11, the type 12 to 15, the width 16
    // to 19 and the height 20 to 23, hence at least 24 bytes.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        error = "corrupt PNG: no IHDR header";
        return false;
    }
    const uint32_t w = bigEndian(bytes, 16, 4);
    const uint32_t h = bigEndian(bytes, 20, 4);
    // The upper bound keeps the casts to int32_t below from turning negative, which would slip
    // under the side limit in decode().
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "corrupt PNG: size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// The three values left out lie in the same range but mark other segments (Huffman tables, a
// reserved code, arithmetic coding conditions), so their bytes hold no picture size.
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// A JPEG is a run of segments (0xff, marker, big-endian length); the frame header (SOFn) holds the size.
bool readJpegHeader(std::string_view bytes, int32_t& width, int32_t& height, std::string& error) {
    // Starts behind the two-byte start marker, on the 0xff that readImageHeader has already seen.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) {
            break;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller value cannot be right.
        if (length < 2) {
            break;
        }
        if (isStartOfFrame(marker)) {
            // After marker and length come one byte of sample precision, the height at +5 and the
            // width at +7, so nine bytes must be present.
            if (at + 9 > bytes.size()) {
                break;
            }
            height = static_cast<int32_t>(bigEndian(bytes, at + 5, 2));
            width = static_cast<int32_t>(bigEndian(bytes, at + 7, 2));
            if (width == 0 || height == 0) {
                error = "corrupt JPEG: size " + std::to_string(width) + "x" + std::to_string(height);
                return false;
            }
            return true;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        at += 2 + length;
    }
    error = "corrupt JPEG: no frame header";
    return false;
}

}  // namespace

bool readImageHeader(std::string_view bytes, int32_t& width, int32_t& height, std::string& error) {
    if (bytes.starts_with(kPngSignature)) {
        return readPngHeader(bytes, width, height, error);
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff") {
        return readJpegHeader(bytes, width, height, error);
    }
    error = bytes.empty() ? "empty picture" : "not a PNG or JPEG picture";
    return false;
}

void ImagePictures::setDecoder(std::shared_ptr<const ImageDecoder> decoder) {
    const std::lock_guard lock(decoderMutex_);
    decoder_ = std::move(decoder);
}

bool ImagePictures::hasDecoder() const {
    const std::lock_guard lock(decoderMutex_);
    return decoder_ != nullptr;
}

// On success `out` matches the size in the header. The checks run cheapest first, so an oversized
// picture is refused even when no decoder is installed.
bool ImagePictures::decode(std::string_view bytes, ImagePixels& out, std::string& error) const {
    int32_t width = 0;
    int32_t height = 0;
    if (!readImageHeader(bytes, width, height, error)) {
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "picture too large: " + std::to_string(width) + "x" + std::to_string(height) + " (at most " +
                std::to_string(kMaxPictureSide) + " a side)";
        return false;
    }
    // The lock covers only the copying of the pointer. The copy keeps this decoder alive if
    // setDecoder() replaces it meanwhile, and several threads can decode at once.
    std::shared_ptr<const ImageDecoder> decoder;
    {
        const std::lock_guard lock(decoderMutex_);
        decoder = decoder_;
    }
    if (decoder == nullptr) {
        error = "no picture decoder is installed";
        return false;
    }
    if (!decoder->decode(bytes, out, error)) {
        return false;
    }
    // Four bytes per pixel, multiplied as size_t: the largest picture, 4096 by 4096, needs
    // 67108864 bytes.
    const size_t expected = static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4;
    if (out.width != width || out.height != height || out.rgba.size() != expected) {
        error = "corrupt picture: decoded size differs from its header";
        out = {};
        return false;
    }
    return true;
}

Picture ImagePictures::add(ImagePixels pixels) {
    Entry entry;
    // The size is taken before the pixels are moved away, and stays known when they are dropped.
    // clear() does not reset the counter, so a name is not given to a second picture.
    entry.picture = Picture{"picture:" + std::to_string(next_++), pixels.width, pixels.height};
    if (keepPixels_) {
        entry.pixels = std::move(pixels);
    }
    // Copied first, because the entry, name included, is moved into the map on the next line.
    const Picture picture = entry.picture;
    pictures_.emplace(picture.name, std::move(entry));
    return picture;
}

Picture ImagePictures::addEncoded(std::string_view bytes, std::string& error) {
    ImagePixels pixels;
    if (!decode(bytes, pixels, error)) {
        return {};
    }
    return add(std::move(pixels));
}

std::optional<Picture> ImagePictures::find(std::string_view name) const {
    const auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        return std::nullopt;
    }
    return it->second.picture;
}

// The pointer stays good while other pictures are added, since map nodes do not move, but clear()
// ends its life.
const ImagePixels* ImagePictures::pixels(std::string_view name) const {
    const auto it = pictures_.find(name);
    if (it == pictures_.end() || it->second.pixels.rgba.empty()) {
        return nullptr;
    }
    return &it->second.pixels;
}

void ImagePictures::clear() { pictures_.clear(); }

}  // namespace engine::platform
