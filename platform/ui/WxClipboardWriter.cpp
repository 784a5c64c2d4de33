/*
 * Offers the program's data through the toolkit's clipboard and drag source. Both paths wrap the
 * formats in a FormatsDataObject, which lists them for the toolkit and hands out a size and then
 * the bytes on request; a format with a render function produces its bytes only then. While a drag
 * runs, s_dragFormats points at a copy of its formats, so a drop inside the program can read them
 * without the toolkit.
 */
#include "platform/ui/WxClipboardWriter.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <cstring>
#include <map>

namespace tvplatform {
namespace {

// The formats as one data object: every offered format under its MIME type, plain text also as
// the toolkit's text format.
class FormatsDataObject : public wxDataObject
{
public:
    explicit FormatsDataObject(std::vector<ClipboardFormatData> formats) : m_formats(std::move(formats))
    {
        // Each entry pairs a toolkit format with an index into m_formats, so the several names of
        // plain text share one set of bytes. A format without a MIME type is left out.
        for (std::size_t i = 0; i < m_formats.size(); ++i) {
            const std::string mime = ClipboardMimeType(m_formats[i].format);
            if (mime.empty())
                continue;
            if (m_formats[i].format == kClipboardText) {
                m_offered.emplace_back(wxDataFormat(wxDF_UNICODETEXT), i);
                m_offered.emplace_back(wxDataFormat("text/plain"), i);
            }
            m_offered.emplace_back(wxDataFormat(wxString::FromUTF8(mime)), i);
        }
    }

    wxDataFormat GetPreferredFormat(Direction) const override
    {
        // The caller's order decides: the first format with a MIME type is preferred.
        return m_offered.empty() ? wxDataFormat(wxDF_INVALID) : m_offered.front().first;
    }
    // The object only gives data: for the Set direction it lists nothing, and SetData refuses.
    size_t GetFormatCount(Direction dir) const override { return dir == Get ? m_offered.size() : 0; }
    void GetAllFormats(wxDataFormat* formats, Direction dir) const override
    {
        if (dir != Get)
            return;
        for (std::size_t i = 0; i < m_offered.size(); ++i)
            formats[i] = m_offered[i].first;
    }
    size_t GetDataSize(const wxDataFormat& format) const override
    {
        const std::string* bytes = Bytes(format, true);
        return bytes ? bytes->size() : 0;
    }
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override
    {
        const std::string* bytes = Bytes(format, false);
        if (!bytes)
            return false;
        if (!bytes->empty())
            std::memcpy(buffer, bytes->data(), bytes->size());
        return true;
    }
    bool SetData(const wxDataFormat&, size_t, const void*) override { return false; }

private:
    // The bytes of a format. A delayed one is rendered for each request: the toolkit asks for
    // the size first and then for the bytes, which the same rendering serves.
    const std::string* Bytes(const wxDataFormat& format, bool sizeRequest) const
    {
        for (const auto& [offered, index] : m_offered) {
            if (offered != format)
                continue;
            const ClipboardFormatData& data = m_formats[index];
            if (!data.render)
                return &data.bytes;
            std::string& rendered = m_rendered[index];
            // A size request renders anew and the byte request after it reuses that result, so the
            // copy has the length announced. If rendering yields 5 bytes, GetDataSize returns 5
            // and marks them fresh, GetDataHere copies those 5 and clears the mark, and a further
            // byte request renders again.
            if (sizeRequest || !m_fresh[index]) {
                rendered.clear();
                // A failed rendering may leave partial output, so it is emptied.
                if (!data.render(rendered))
                    rendered.clear();
            }
            m_fresh[index] = sizeRequest;
            return &rendered;
        }
        return nullptr;
    }

    std::vector<ClipboardFormatData> m_formats;
    std::vector<std::pair<wxDataFormat, std::size_t>> m_offered;
    mutable std::map<std::size_t, std::string> m_rendered;
    mutable std::map<std::size_t, bool> m_fresh;
};

// The formats of the drag in progress (the toolkit runs one drag at a time).
const std::vector<ClipboardFormatData>* s_dragFormats = nullptr;

} // namespace

bool WxClipboardWriter::SetClipboard(std::vector<ClipboardFormatData> formats)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    // The clipboard owns the object from here.
    return wxTheClipboard->SetData(new FormatsDataObject(std::move(formats)));
}

int WxClipboardWriter::DoDragDrop(std::vector<ClipboardFormatData> formats, int allowedEffects)
{
    wxWindow* window = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!window)
        return kDropNone;
    // The copy is taken before formats is moved away, and must stay alive until DoDragDrop
    // returns, since s_dragFormats points at it.
    const std::vector<ClipboardFormatData> own = formats;
    FormatsDataObject data(std::move(formats));
    wxDropSource source(data, window);
    int flags = (allowedEffects & kDropMove) ? wxDrag_AllowMove : wxDrag_CopyOnly;
    s_dragFormats = &own;
    const wxDragResult result = source.DoDragDrop(flags);
    s_dragFormats = nullptr;
    switch (result) {
    case wxDragCopy: return kDropCopy;
    case wxDragMove: return kDropMove;
    case wxDragLink: return kDropLink;
    default: return kDropNone;
    }
}

const std::vector<ClipboardFormatData>* WxClipboardWriter::DragInProgress()
{
    return s_dragFormats;
}

void WxClipboardWriter::Flush()
{
    // Delayed formats can be rendered only while the program runs, so the contents must be handed
    // over before it ends.
    if (wxTheClipboard)
        wxTheClipboard->Flush();
}

} // namespace tvplatform
