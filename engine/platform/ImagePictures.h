#pragma once
// Run-time pictures: images that arrive while the game runs (an advert, a tile of other games) and that an
// interface Image shows by name. `add` gives each picture a name "picture:N"; set `engine::Image::sprite` to it.
// The window frontend uploads a picture's pixels the first time it draws it; a headless run keeps only the size
// (setKeepPixels(false)), so that tests see what arrived without holding the pixels.
//
// Decoding goes through the installed ImageDecoder (SDL2_image, from the frontend) after a check of the file's
// own header: only PNG and JPEG, at most `kMaxPictureSide` pixels a side, so a 30000×30000 picture is refused
// before a byte of it is decoded. decode() may run on any thread; everything else runs on the main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

inline constexpr int32_t kMaxPictureSide = 4096;

/// A decoded picture: width × height pixels of 8-bit RGBA, rows from the top.
struct ImagePixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

/// A registered picture as the game holds it.
struct Picture {
    std::string name;  // "picture:N"; empty for none
    int32_t width = 0;
    int32_t height = 0;

    bool valid() const { return !name.empty(); }
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    /// Decodes a whole encoded file into RGBA; false with the reason in `error`. Must be safe on any thread.
    virtual bool decode(std::string_view bytes, ImagePixels& out, std::string& error) const = 0;
};

/// The size a PNG or JPEG file declares in its header; false with the reason when it is neither or is cut short.
bool readImageHeader(std::string_view bytes, int32_t& width, int32_t& height, std::string& error);

class ImagePictures {
public:
    void setDecoder(std::shared_ptr<const ImageDecoder> decoder);
    bool hasDecoder() const;
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    bool keepsPixels() const { return keepPixels_; }

    /// Checks the header, then decodes; false with a clear reason (unknown format, too large, corrupt, no
    /// decoder). Any thread.
    bool decode(std::string_view bytes, ImagePixels& out, std::string& error) const;

    /// Registers a decoded picture under a new name (its pixels dropped unless kept). Main thread.
    Picture add(ImagePixels pixels);
    /// Decodes and registers in one step; an invalid Picture, with the reason, when decoding fails.
    Picture addEncoded(std::string_view bytes, std::string& error);

    std::optional<Picture> find(std::string_view name) const;
    /// The pixels of a picture when they are kept; null otherwise.
    const ImagePixels* pixels(std::string_view name) const;
    size_t count() const { return pictures_.size(); }
    /// Forgets every picture (a new world, a test).
    void clear();

private:
    struct Entry {
        Picture picture;
        ImagePixels pixels;  // empty when not kept
    };

    mutable std::mutex decoderMutex_;
    std::shared_ptr<const ImageDecoder> decoder_;
    bool keepPixels_ = true;
    uint64_t next_ = 1;
    std::map<std::string, Entry, std::less<>> pictures_;
};

}  // namespace engine::platform
