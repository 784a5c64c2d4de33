/*
 * Keeps copies of pictures at one fixed size and draws them by index, so each lookup needs only a
 * range check.
 */
#include "graphics/ImageList.h"

#include "graphics/DeviceContext.h"

#include <cairo.h>

namespace tvplatform {

// Sizes below 1 become 1, so no stored bitmap is asked for with an empty side.
ImageList::ImageList(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

int ImageList::Add(const Bitmap& image)
{
    Bitmap copy(m_width, m_height);  // starts transparent
    // An invalid image still takes a slot, left transparent, and gets an index.
    if (image.IsValid()) {
        // Scaled pixel by pixel: the small pictures keep their hard edges.
        cairo_t* cr = cairo_create(copy.Surface());
        // Scaling comes before the source is set, since cairo fixes the source to the
        // transformation of that moment.
        cairo_scale(cr, double(m_width) / image.Width(), double(m_height) / image.Height());
        cairo_set_source_surface(cr, image.Surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    m_images.push_back(std::move(copy));
    return Count() - 1;
}

bool ImageList::GetImageRect(int index, RectI& rect) const
{
    if (index < 0 || index >= Count())
        return false;
    rect = RectI{0, 0, m_width, m_height};
    return true;
}

bool ImageList::Draw(DeviceContext& dc, int index, int x, int y) const
{
    if (index < 0 || index >= Count())
        return false;
    dc.DrawBitmap(m_images[static_cast<size_t>(index)], RectI{x, y, x + m_width, y + m_height});
    return true;
}

} // namespace tvplatform
