#pragma once

#include "graphics/Bitmap.h"

#include <string>

namespace tvplatform {

// Whether the bytes begin like a GIF picture ("GIF87a" or "GIF89a").
bool IsGifPicture(const std::string& bytes);

// Whether the logical screen and every frame of a GIF picture are at least 1 and at most
// maxSide pixels in either direction. Reads only the block structure, allocates nothing and
// stops at the trailer or where the bytes end; false when the structure is broken before that.
bool GifFramesWithin(const std::string& bytes, int maxSide);

// Decodes the first frame of a GIF picture (at the frame's own size, 96 dots per inch, the
// transparent colour index as alpha 0). An invalid bitmap when GifFramesWithin refuses the
// picture or its first frame cannot be decoded. Pixels are allocated only as decoded rows
// arrive, so a short file that declares a large frame costs nothing.
Bitmap DecodeGifPicture(const std::string& bytes, int maxSide);

} // namespace tvplatform
