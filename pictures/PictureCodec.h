#pragma once

#include "graphics/Bitmap.h"

#include <string>

namespace tvplatform {

// The largest picture accepted in either direction, in pixels.
inline constexpr int kMaxPictureSide = 8192;

// Width and height from the header of a PNG, JPEG, GIF or BMP picture; false when the bytes are
// none of these or the header is cut short.
bool PeekPictureSize(const std::string& bytes, int& width, int& height);

// Decodes a PNG, JPEG, GIF or BMP picture (with its declared resolution; 96 dots per inch
// when it declares none). An invalid bitmap when the bytes cannot be decoded or the picture is
// larger than kMaxPictureSide in either direction. Needs no display.
Bitmap DecodePicture(const std::string& bytes);
Bitmap LoadPictureFile(const std::string& path);

} // namespace tvplatform
