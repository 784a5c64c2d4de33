#pragma once

#include "graphics/Bitmap.h"
#include "platform/GdiTypes.h"

#include <vector>

namespace tvplatform {

class DeviceContext;

// A list of images of one size, drawn by index (the small pictures grid cells show).
class ImageList
{
public:
    ImageList(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }
    // Appends a copy of the image (scaled to the list's size when it differs); answers its index.
    int Add(const Bitmap& image);
    // The image's rectangle within its image: (0, 0, width, height); false for an unknown index.
    bool GetImageRect(int index, RectI& rect) const;
    // Draws the image with its top-left corner at (x, y); false for an unknown index.
    bool Draw(DeviceContext& dc, int index, int x, int y) const;

private:
    int m_width;
    int m_height;
    std::vector<Bitmap> m_images;
};

} // namespace tvplatform
