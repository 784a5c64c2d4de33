/*
 * Finds out which formats the desktop's clipboard holds and fetches their bytes. Each public
 * method opens the clipboard with a wxClipboardLocker for its own duration and gives an empty or
 * false answer if that fails; IsSupported relies on its caller holding that lock.
 */
#include "platform/ui/WxClipboardReader.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace tvplatform {
namespace {

bool IsSupported(unsigned format)
{
    if (format == kClipboardText)
        return wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
               wxTheClipboard->IsSupported(wxDataFormat("text/plain"));
    const std::string mime = ClipboardMimeType(format);
    // A format without a MIME type can't be asked for and counts as not offered.
    return !mime.empty() && wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(mime)));
}

} // namespace

std::vector<unsigned> WxClipboardReader::OfferedFormats() const
{
    std::vector<unsigned> offered;
    wxClipboardLocker locker;
    if (!locker)
        return offered;
    for (const unsigned format : KnownClipboardFormats())
        if (IsSupported(format))
            offered.push_back(format);
    return offered;
}

bool WxClipboardReader::IsFormatOffered(unsigned format) const
{
    if (format == 0)
        return false;
    wxClipboardLocker locker;
    return !!locker && IsSupported(format);
}

bool WxClipboardReader::ReadFormat(unsigned format, std::string& bytes) const
{
    // Cleared first, so a failed read leaves the caller no old bytes.
    bytes.clear();
    wxClipboardLocker locker;
    if (!locker || !IsSupported(format))
        return false;
    if (format == kClipboardText) {
        wxTextDataObject text;
        if (!wxTheClipboard->GetData(text))
            return false;
        const wxScopedCharBuffer utf8 = text.GetText().ToUTF8();
        // The length is passed explicitly, so the text is not cut at a zero byte.
        bytes.assign(utf8.data(), utf8.length());
        return true;
    }
    wxCustomDataObject data(wxDataFormat(wxString::FromUTF8(ClipboardMimeType(format))));
    if (!wxTheClipboard->GetData(data))
        return false;
    bytes.assign(static_cast<const char*>(data.GetData()), data.GetSize());
    return true;
}

} // namespace tvplatform
