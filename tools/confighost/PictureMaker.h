#pragma once
// Pictures the config host draws on request, so that no picture file is ever committed: an advert-like card
// (a gradient in colours taken from the name, a frame, diagonal bands and a disc), encoded as PNG. The same
// name always gives the same picture.

#include <cstdint>
#include <string>
#include <string_view>

namespace ridgeshot::confighost {

/// The largest picture drawn in full; a larger size gets a PNG that declares it but holds only a sliver of
/// data, which is all a client needs to see in order to refuse it.
inline constexpr int64_t kLargestDrawnPixels = int64_t{4096} * 4096;

/// The size a picture's file name asks for: "menuad_640x360.png" → 640×360; 256×256 without such an ending.
void pictureSizeFromName(std::string_view name, int32_t& width, int32_t& height);

/// RGBA rows from the top into a PNG file.
std::string encodePng(int32_t width, int32_t height, const std::string& rgba);

/// The picture for `name` at this size, as a PNG file.
std::string drawPicturePng(std::string_view name, int32_t width, int32_t height);

}  // namespace ridgeshot::confighost
