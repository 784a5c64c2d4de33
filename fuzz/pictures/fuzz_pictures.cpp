// Picture decoding (PNG, JPEG, GIF, BMP) over any bytes. A decoded picture has a header and
// lies within the size limit.
#include "FuzzSupport.h"

#include "pictures/PictureCodec.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = 0, height = 0;
    const bool peeked = tvplatform::PeekPictureSize(bytes, width, height);
    const tvplatform::Bitmap picture = tvplatform::DecodePicture(bytes);
    if (!picture.IsValid())
        return 0;
    TV_FUZZ_EXPECT(peeked, "a picture without a header decoded");
    TV_FUZZ_EXPECT(picture.Width() >= 1 && picture.Height() >= 1 && picture.Width() <= tvplatform::kMaxPictureSide &&
                       picture.Height() <= tvplatform::kMaxPictureSide,
                   std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()));
    picture.PixelAt(picture.Width() - 1, picture.Height() - 1);
    return 0;
}
