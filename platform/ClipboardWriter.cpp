/*
 * Keeps the process-wide table of clipboard format numbers and provides two writers, one that
 * refuses everything and one that records what it is given for tests. Numbers come from a name's
 * position in the table, and the name and MIME lookups work back from them. The scripted writer
 * can also play a whole drag against a drop target, which reads the recorded formats through a
 * ClipboardDataReader.
 */
#include "platform/ClipboardWriter.h"

#include "platform/ClipboardReader.h"
#include "platform/DropTarget.h"

#include <map>

namespace tvplatform {
namespace {

constexpr unsigned kFirstRegistered = 0xC000;

// A name's index is its number less kFirstRegistered, so names may only be appended; removing or
// reordering them would change numbers already handed out.
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

class NoClipboard : public IClipboardWriter
{
public:
    bool SetClipboard(std::vector<ClipboardFormatData>) override { return false; }
    int DoDragDrop(std::vector<ClipboardFormatData>, int) override { return kDropNone; }
};


} // namespace

unsigned RegisterClipboardFormat(const std::string& name)
{
    if (name.empty())
        return 0;
    std::vector<std::string>& names = RegisteredNames();
    // Registering a name again gives its first number: if "Csv" comes first it gets 0xC000, the
    // next new name 0xC001, and "Csv" again 0xC000.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return kFirstRegistered + static_cast<unsigned>(i);
    names.push_back(name);
    return kFirstRegistered + static_cast<unsigned>(names.size() - 1);
}

std::string ClipboardFormatName(unsigned format)
{
    if (format == kClipboardText)
        return "CF_TEXT";
    if (format == kClipboardDib)
        return "CF_DIB";
    const std::vector<std::string>& names = RegisteredNames();
    // The lower bound is tested first because the subtraction is unsigned and would wrap for
    // smaller numbers.
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size())
        return {};
    return names[format - kFirstRegistered];
}

std::string ClipboardMimeType(unsigned format)
{
    if (format == kClipboardText)
        return "text/plain;charset=utf-8";
    if (format == kClipboardDib)
        return "image/png";
    const std::string name = ClipboardFormatName(format);
    if (name.empty())
        return {};
    static const std::map<std::string, std::string> known = {
        {"Csv", "text/csv"}, {"Rich Text Format", "text/rtf"}, {"HTML Format", "text/html"}};
    if (auto it = known.find(name); it != known.end())
        return it->second;
    // Other names are made into a MIME subtype: a name "My Data/2" ends as "my-data_2" after the
    // prefix. Different names can give the same type, as "A/B" and "a_b" do.
    std::string mime = "application/x-torvanel-";
    for (char c : name) {
        if (c == ' ')
            mime += '-';
        else if (c >= 'A' && c <= 'Z')
            mime += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')
            mime += c;
        else
            mime += '_';
    }
    return mime;
}

std::vector<unsigned> KnownClipboardFormats()
{
    std::vector<unsigned> formats = {kClipboardText, kClipboardDib};
    const std::size_t count = RegisteredNames().size();
    for (std::size_t i = 0; i < count; ++i)
        formats.push_back(kFirstRegistered + static_cast<unsigned>(i));
    return formats;
}

IClipboardWriter& NoClipboardWriter()
{
    static NoClipboard none;
    return none;
}

bool ScriptedClipboardWriter::SetClipboard(std::vector<ClipboardFormatData> formats)
{
    contents = std::move(formats);
    ++setCount;
    return true;
}

int ScriptedClipboardWriter::DoDragDrop(std::vector<ClipboardFormatData> formats, int allowedEffects)
{
    contents = std::move(formats);
    lastAllowedEffects = allowedEffects;
    ++dragCount;
    // Without a target or a path no drag is played, and the scripted effect stands in for the
    // user's choice, limited to what the source allows.
    if (!dropTarget || dragPath.empty())
        return dropEffect & allowedEffects;
    // The reader only refers to contents, so the list must stay unchanged until the drop is over.
    const ClipboardDataReader data(contents);
    // The toolkit offers the target only the effects the source allows.
    lastOverEffect = dropTarget->OnDragEnter(data, dragKeys, dragPath.front()) & allowedEffects;
    // The first point is reported again as a move after the enter, so even a path of one point
    // gets both calls. Only the answer at the last point decides whether a drop follows.
    for (const PointI& point : dragPath)
        lastOverEffect = dropTarget->OnDragOver(data, dragKeys, point) & allowedEffects;
    // A refused drag ends with a leave instead of a drop, so the target gets exactly one of the
    // two.
    if (lastOverEffect == kDropNone) {
        dropTarget->OnDragLeave();
        return kDropNone;
    }
    return dropTarget->OnDrop(data, lastOverEffect, allowedEffects, dragPath.back()) & allowedEffects;
}

std::vector<unsigned> ScriptedClipboardWriter::OfferedFormats() const
{
    std::vector<unsigned> formats;
    for (const ClipboardFormatData& data : contents)
        formats.push_back(data.format);
    return formats;
}

// Rendering happens anew on each request. A format that is not held leaves bytes as they were, so
// the result must be checked before they are used.
bool ScriptedClipboardWriter::Request(unsigned format, std::string& bytes) const
{
    for (const ClipboardFormatData& data : contents) {
        if (data.format != format)
            continue;
        if (!data.render) {
            bytes = data.bytes;
            return true;
        }
        bytes.clear();
        return data.render(bytes);
    }
    return false;
}

} // namespace tvplatform
