#pragma once
// The picture decoder of the desktop: SDL2_image from memory into 8-bit RGBA. It needs no window, so headless
// runs install it too. Safe on the web requests' worker thread (SDL keeps its error text per thread).

#include "engine/platform/ImagePictures.h"

namespace engine {

class ImageDecoderSdl final : public platform::ImageDecoder {
public:
    /// Loads SDL2_image's PNG and JPEG support here, on the creating thread, so the worker never does.
    ImageDecoderSdl();
    bool decode(std::string_view bytes, platform::ImagePixels& out, std::string& error) const override;
};

}  // namespace engine
