/*
 * Uploads a picture's pixels as a GL texture on the first request for its name and answers later
 * requests from a map, so the pixels are not read again. The destructor deletes the textures, so
 * it too needs the context current.
 */
#include "frontend/ImagePictureTextures.h"

#include <epoxy/gl.h>

#include "engine/platform/ImagePictures.h"

namespace engine {

ImagePictureTextures::~ImagePictureTextures() {
    for (const auto& [name, id] : textures_) {
        glDeleteTextures(1, &id);
    }
}

uint32_t ImagePictureTextures::texture(std::string_view name) {
    if (pictures_ == nullptr || !name.starts_with("picture:")) {
        return 0;
    }
    if (const auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    const platform::ImagePixels* pixels = pictures_->pixels(name);
    // A miss is not recorded, so a picture whose pixels arrive later is uploaded on a later call.
    if (pixels == nullptr) {
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(std::string(name), id);
    return id;
}

}  // namespace engine
