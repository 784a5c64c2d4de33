/*
 * Implements reading by format number over three sources: nothing at all, a borrowed list of
 * writer formats, and a test's own list of bytes. The membership test in the base class rests on
 * the virtual list of offered formats, so a reader need only supply that list and the read itself.
 * The test reader can be filled entry by entry or from a scripted writer, whose delayed formats
 * are then rendered at once.
 */
#include "platform/ClipboardReader.h"

#include <algorithm>

namespace tvplatform {
namespace {

class EmptyClipboard : public IClipboardReader
{
public:
    std::vector<unsigned> OfferedFormats() const override { return {}; }
    bool ReadFormat(unsigned, std::string& bytes) const override
    {
        bytes.clear();
        return false;
    }
};

} // namespace

bool IClipboardReader::IsFormatOffered(unsigned format) const
{
    // Zero is refused even if a source lists it, because RegisterClipboardFormat returns 0 for an
    // empty name and that must not match.
    const std::vector<unsigned> offered = OfferedFormats();
    return format != 0 && std::find(offered.begin(), offered.end(), format) != offered.end();
}

const IClipboardReader& NoClipboardReader()
{
    static const EmptyClipboard empty;
    return empty;
}

std::vector<unsigned> ClipboardDataReader::OfferedFormats() const
{
    std::vector<unsigned> offered;
    offered.reserve(m_formats.size());
    for (const ClipboardFormatData& data : m_formats)
        offered.push_back(data.format);
    return offered;
}

bool ClipboardDataReader::ReadFormat(unsigned format, std::string& bytes) const
{
    bytes.clear();
    for (const ClipboardFormatData& data : m_formats) {
        // The first entry with the number decides the result: when its rendering fails, a later
        // entry of the same number is not tried.
        if (data.format != format)
            continue;
        if (!data.render) {
            bytes = data.bytes;
            return true;
        }
        if (data.render(bytes))
            return true;
        // A renderer may have written part of its output before failing; the caller must not see
        // it.
        bytes.clear();
        return false;
    }
    return false;
}

void ScriptedClipboardReader::Set(unsigned format, std::string bytes)
{
    for (auto& entry : formats)
        if (entry.first == format) {
            // Replacing in place keeps the format's position in the offered order.
            entry.second = std::move(bytes);
            return;
        }
    formats.emplace_back(format, std::move(bytes));
}

bool ScriptedClipboardReader::TakeFrom(const ScriptedClipboardWriter& writer)
{
    formats.clear();
    bool whole = true;
    for (const ClipboardFormatData& data : writer.contents) {
        std::string bytes;
        if (writer.Request(data.format, bytes))
            formats.emplace_back(data.format, std::move(bytes));
        else
            whole = false;
    }
    return whole;
}

std::vector<unsigned> ScriptedClipboardReader::OfferedFormats() const
{
    std::vector<unsigned> offered;
    for (const auto& entry : formats)
        offered.push_back(entry.first);
    return offered;
}

bool ScriptedClipboardReader::ReadFormat(unsigned format, std::string& bytes) const
{
    // Counted before the search, so reads of formats that are not there count too.
    ++readCount;
    for (const auto& entry : formats)
        if (entry.first == format) {
            bytes = entry.second;
            return true;
        }
    bytes.clear();
    return false;
}

} // namespace tvplatform
