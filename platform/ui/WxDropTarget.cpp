/*
 * Turns the toolkit's drag events into calls on an IDropTarget and its answers back into drag
 * results. Enter and over events describe the drag through DragFormats and store the target's
 * answer in m_lastEffect; OnDrop accepts or refuses by that value, and OnData delivers the data. A
 * drag started by the program is read from WxClipboardWriter, a foreign one from the composite
 * data object that the constructor installs.
 */
#include "platform/ui/WxDropTarget.h"

#include "platform/ClipboardReader.h"
#include "platform/DropTarget.h"
#include "platform/Window.h"
#include "platform/ui/WxClipboardWriter.h"

#include <wx/dataobj.h>
#include <wx/utils.h>

namespace tvplatform {
namespace {

// The buttons and keys held now, as the program's key state.
unsigned KeyState()
{
    const wxMouseState state = wxGetMouseState();
    unsigned keys = 0;
    if (state.LeftIsDown())
        keys |= kMouseLeft;
    if (state.RightIsDown())
        keys |= kMouseRight;
    if (state.ShiftDown())
        keys |= kMouseShift;
    if (state.ControlDown())
        keys |= kMouseControl;
    return keys;
}

int EffectOf(wxDragResult result)
{
    switch (result) {
    case wxDragCopy: return kDropCopy;
    case wxDragMove: return kDropMove;
    case wxDragLink: return kDropLink;
    default: return kDropNone;
    }
}

wxDragResult ResultOf(int effect)
{
    // An effect can hold several bits, but the toolkit takes one result: move wins over copy and
    // copy over link, so kDropCopy | kDropMove gives wxDragMove.
    if (effect & kDropMove)
        return wxDragMove;
    if (effect & kDropCopy)
        return wxDragCopy;
    if (effect & kDropLink)
        return wxDragLink;
    return wxDragNone;
}

wxDataFormat ToolkitFormat(unsigned format)
{
    if (format == kClipboardText)
        return wxDataFormat(wxDF_UNICODETEXT);
    return wxDataFormat(wxString::FromUTF8(ClipboardMimeType(format)));
}

// Every format the program knows, as one object that takes whichever a foreign drag gives.
wxDataObjectComposite* KnownFormatsObject()
{
    auto* composite = new wxDataObjectComposite;
    for (const unsigned format : KnownClipboardFormats()) {
        // Text needs a wxTextDataObject, not a custom one, so it is added separately after the
        // loop.
        if (format == kClipboardText)
            continue;
        if (!ClipboardMimeType(format).empty())
            composite->Add(new wxCustomDataObject(ToolkitFormat(format)));
    }
    // Text last: a drag that carries the program's own formats is read by them first.
    composite->Add(new wxTextDataObject);
    return composite;
}

} // namespace

WxDropTarget::WxDropTarget(IDropTarget& target) : wxDropTarget(KnownFormatsObject()), m_target(target) {}

const std::vector<ClipboardFormatData>& WxDropTarget::DragFormats()
{
    if (const std::vector<ClipboardFormatData>* own = WxClipboardWriter::DragInProgress())
        return *own;
    m_foreign.clear();
    // Before the drop only the matching format is known, so its entry below gets no bytes. Without
    // a match the target sees an empty list.
    const wxDataFormat matching = GetMatchingPair();
    if (matching == wxDataFormat(wxDF_INVALID))
        return m_foreign;
    for (const unsigned format : KnownClipboardFormats())
        if (!ClipboardMimeType(format).empty() && ToolkitFormat(format) == matching) {
            m_foreign.push_back(ClipboardFormatData{format, {}, {}});
            break;
        }
    return m_foreign;
}

wxDragResult WxDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def)
{
    const ClipboardDataReader data(DragFormats());
    // The answer to the enter call is replaced at once, since OnDragOver asks the target again at
    // the same point.
    m_lastEffect = m_target.OnDragEnter(data, KeyState(), PointI{x, y});
    return OnDragOver(x, y, def);
}

wxDragResult WxDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    const ClipboardDataReader data(DragFormats());
    m_lastEffect = m_target.OnDragOver(data, KeyState(), PointI{x, y});
    return ResultOf(m_lastEffect);
}

void WxDropTarget::OnLeave()
{
    m_target.OnDragLeave();
}

bool WxDropTarget::OnDrop(wxCoord, wxCoord)
{
    // The toolkit calls OnData only after true here, so a drag the target last refused delivers
    // nothing.
    return m_lastEffect != kDropNone;
}

wxDragResult WxDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    const int allowed = kDropCopy | kDropMove;
    // The target's last answer decides; the toolkit's proposal counts only when that answer is
    // kDropNone.
    const int effect = m_lastEffect != kDropNone ? m_lastEffect : EffectOf(def);
    // The program's own drag passes the whole list it offered and fetches nothing through the
    // toolkit.
    if (const std::vector<ClipboardFormatData>* own = WxClipboardWriter::DragInProgress()) {
        const ClipboardDataReader data(*own);
        return ResultOf(m_target.OnDrop(data, effect, allowed, PointI{x, y}));
    }
    // A foreign drag: its bytes of the format matched, as outside input for the target to check.
    if (!GetData())
        return wxDragNone;
    // The cast holds because the constructor installs a wxDataObjectComposite; replacing the data
    // object with another kind would break it.
    auto* composite = static_cast<wxDataObjectComposite*>(GetDataObject());
    const wxDataFormat received = composite->GetReceivedFormat();
    m_foreign.clear();
    for (const unsigned format : KnownClipboardFormats()) {
        // Only the one format the toolkit received is passed on. If the object behind it is not of
        // the expected type, the entry goes out with empty bytes.
        if (ClipboardMimeType(format).empty() || ToolkitFormat(format) != received)
            continue;
        ClipboardFormatData data{format, {}, {}};
        if (format == kClipboardText) {
            if (auto* text = dynamic_cast<wxTextDataObject*>(composite->GetObject(received))) {
                const wxScopedCharBuffer utf8 = text->GetText().ToUTF8();
                data.bytes.assign(utf8.data(), utf8.length());
            }
        } else if (auto* custom = dynamic_cast<wxCustomDataObject*>(composite->GetObject(received))) {
            data.bytes.assign(static_cast<const char*>(custom->GetData()), custom->GetSize());
        }
        m_foreign.push_back(std::move(data));
        break;
    }
    const ClipboardDataReader data(m_foreign);
    return ResultOf(m_target.OnDrop(data, effect, allowed, PointI{x, y}));
}

} // namespace tvplatform
