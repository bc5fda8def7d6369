#pragma once
// The GL textures of run-time pictures (platform::ImagePictures): each picture's pixels are uploaded the first
// time an interface Image shows it, and kept while the window lives. Needs the current GL context.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {
namespace platform {
class ImagePictures;
}

class ImagePictureTextures {
public:
    ImagePictureTextures() = default;
    ~ImagePictureTextures();
    ImagePictureTextures(const ImagePictureTextures&) = delete;
    ImagePictureTextures& operator=(const ImagePictureTextures&) = delete;

    void setSource(const platform::ImagePictures* pictures) { pictures_ = pictures; }
    /// The texture of the picture called `name` ("picture:N"); 0 when there is no such picture with pixels.
    uint32_t texture(std::string_view name);

private:
    const platform::ImagePictures* pictures_ = nullptr;
    std::map<std::string, uint32_t, std::less<>> textures_;
};

}  // namespace engine
