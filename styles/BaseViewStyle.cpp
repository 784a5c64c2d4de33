/*
 * Keeps the per-task formats of a view as one XML text and changes them by parsing that text
 * through a filter that writes a new version. Each such change is built in a separate string and
 * replaces the stored text only after a good parse, so a failure leaves the formats as they were.
 * Snapshots and the copy buffer hold texts with the same container element, which is why merging
 * can take either as its input. Operations that find no stored formats mostly succeed at once
 * without running a filter.
 */
#include "styles/BaseViewStyle.h"

#include "platform/LogTarget.h"
#include "styles/Annotation.h"
#include "styles/StyleEnumerator.h"
#include "styles/StyleModifier.h"
#include "styles/StyleModifier2.h"
#include "styles/StyleReplicator.h"
#include "styles/StyleSplitter.h"
#include "values/LogStream.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <sstream>

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void LogOverrideFailure(const char* operation, const std::string& why)
{
    if (LogLevel() < LOG_ERROR)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_ERROR, line) << "Per-task formats: " << operation << " failed (" << why
                                   << "); the formats stay as they were";
    LogFlushLine(line);
}

} // namespace

CBaseViewStyle::CBaseViewStyle()
{
    // The counter is shared by all view styles, so each new object gets the next key, starting
    // with 1.
    static StyleKey s_lastKey = 0;
    m_styleKey = ++s_lastKey;
}

CBaseViewStyle::~CBaseViewStyle() = default;

std::string_view CBaseViewStyle::GetOverrideIdName() const { return "id"; }

bool CBaseViewStyle::GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const
{
    hyperlink = notes = constraint = completed = 0;
    return false;
}

// Any index other than 0 selects the second grid, so no value reaches outside the pair.
CGridStyle& CBaseViewStyle::GetFieldGrid(int index) { return m_fieldGrids[index == 0 ? 0 : 1]; }

// The filter writes while the parser runs, so after a failure its output may be cut off anywhere.
// Callers must throw that output away when this returns false.
bool CBaseViewStyle::RunFilter(std::string_view text, CXMLObject& filter, const char* operation) const
{
    CXMLInputStream input;
    if (input.ParseBuffer(text, filter))
        return true;
    LogOverrideFailure(operation, input.GetErrorText());
    return false;
}

void CBaseViewStyle::WriteContainerStart(CXMLOutputStream& stream) const
{
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
}

bool CBaseViewStyle::MergeOverrides(const char* text, std::size_t length, TaskKey offset)
{
    if (!text)
        return true;
    std::string merged;
    // An eighth more than the input leaves room for task keys that grow longer: 800 bytes reserve
    // 900.
    merged.reserve(length + length / 8);
    CXMLOutputStream output(merged);
    CStyleModifier2 filter(GetOverrideContainerName(), output, GetOverrideItemName(), GetOverrideIdName(), offset);
    if (!RunFilter({text, length}, filter, "merging"))
        return false;

    // The filter delivers the entries without their container, so the tags around them are
    // supplied here. Empty formats start a new container; otherwise the stored text is reopened at
    // its end.
    const std::string container(GetOverrideContainerName());
    std::string blob;
    blob.reserve(m_overrides.size() + merged.size() + container.size() + 8);
    if (m_overrides.empty()) {
        blob = "<" + container + ">";
    } else {
        // The entries go in before the container's end tag, whatever white space follows it.
        const std::string endTag = "</" + container + ">";
        // Stored texts end with a line feed after the end tag, so the blanks are stepped over
        // before the tag is compared.
        std::size_t end = m_overrides.size();
        while (end > 0 && IsBlankByte(m_overrides[end - 1]))
            --end;
        // The length test comes first, as the subtraction would wrap around on a text shorter than
        // the tag.
        if (end < endTag.size() || m_overrides.compare(end - endTag.size(), endTag.size(), endTag) != 0) {
            LogOverrideFailure("merging", "the stored text does not end with " + endTag);
            return false;
        }
        blob.append(m_overrides, 0, end - endTag.size());
    }
    blob += merged;
    blob += "</" + container + ">\n";
    m_overrides = std::move(blob);
    return true;
}

bool CBaseViewStyle::ExtractOverrides(CXMLOutputStream& stream, const std::vector<TaskKey>& oldIds,
                                      const std::vector<TaskKey>& newIds)
{
    TV_CHECK(oldIds.size() == newIds.size());
    // Without formats the caller's stream receives nothing, not even an empty container.
    if (m_overrides.empty())
        return true;
    // The moved entries are gathered apart and reach the stream only after a good parse.
    std::string moved;
    CXMLOutputStream movedStream(moved);
    // The moved block is later inserted as plain text, so it must be indented as the target stream
    // would have done it.
    movedStream.SetIndent(stream.GetIndent());
    WriteContainerStart(movedStream);
    std::string kept;
    kept.reserve(m_overrides.size() + 1);
    CXMLOutputStream keptStream(kept);
    // The container of the moved entries is opened and closed here, while the kept text gets its
    // container from the filter and needs only the final line feed.
    CStyleSplitter filter(movedStream, oldIds, keptStream, GetOverrideContainerName(), GetOverrideItemName(),
                          GetOverrideIdName(), newIds);
    if (!RunFilter(m_overrides, filter, "moving entries out"))
        return false;
    movedStream.EndElement(GetOverrideContainerName());
    stream.Write(moved);
    kept += '\n';
    m_overrides = std::move(kept);
    return true;
}

bool CBaseViewStyle::ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    TV_CHECK(oldIds.size() == newIds.size());
    if (m_overrides.empty())
        return true;
    std::string result;
    result.reserve(m_overrides.size() + m_overrides.size() / 8 + 1);
    CXMLOutputStream output(result);
    // The last argument decides who writes the container. With true the filter does, since its
    // output becomes the stored text with just a line feed added; CopyOverridesToBuffer passes
    // false and writes the tags itself.
    CStyleReplicator filter(oldIds, newIds, output, GetOverrideContainerName(), GetOverrideItemName(),
                            GetOverrideIdName(), true);
    if (!RunFilter(m_overrides, filter, "copying entries"))
        return false;
    result += '\n';
    m_overrides = std::move(result);
    return true;
}

bool CBaseViewStyle::RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (m_overrides.empty())
        return true;
    std::string result;
    result.reserve(m_overrides.size() + m_overrides.size() / 8 + 1);
    CXMLOutputStream output(result);
    CStyleModifier filter(oldIds, newIds, output, GetOverrideContainerName(), GetOverrideItemName(),
                          GetOverrideIdName());
    if (!RunFilter(m_overrides, filter, "renumbering"))
        return false;
    result += '\n';
    m_overrides = std::move(result);
    return true;
}

bool CBaseViewStyle::CopyOverridesToBuffer(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    std::string buffer;
    CXMLOutputStream output(buffer);
    // Even without formats the buffer becomes an empty container, which replaces an earlier copy,
    // so a later paste does not bring back old entries. A failed parse keeps the earlier copy.
    WriteContainerStart(output);
    if (!m_overrides.empty()) {
        CStyleReplicator filter(oldIds, newIds, output, GetOverrideContainerName(), GetOverrideItemName(),
                                GetOverrideIdName(), false);
        if (!RunFilter(m_overrides, filter, "copying entries"))
            return false;
    }
    output.EndElement(GetOverrideContainerName());
    output.Write("\n");
    m_copiedOverrides = std::move(buffer);
    return true;
}

bool CBaseViewStyle::PasteCopiedOverrides(TaskKey offset)
{
    if (m_copiedOverrides.empty())
        return true;
    // The buffer is not used up, so the same copy can be pasted again with another offset.
    return MergeOverrides(m_copiedOverrides.data(), m_copiedOverrides.size(), offset);
}

// Adds an entry without looking for one with the same key; a caller that wants to replace must
// delete first, as SaveOverrideSnapshot does.
void CBaseViewStyle::StoreOverrideSnapshot(std::string bytes, SnapshotKey key)
{
    if (!bytes.empty())
        m_snapshots.push_back(SSnapshot{key, std::move(bytes)});
}

bool CBaseViewStyle::SaveOverrideSnapshot(const std::vector<TaskKey>& ids, SnapshotKey key,
                                          const std::vector<TaskKey>& newIds)
{
    // The old snapshot goes even when there is nothing to save, so restoring this key cannot bring
    // back outdated formats.
    DeleteOverrideSnapshot(key);
    if (m_overrides.empty())
        return true;
    std::string file;
    CXMLOutputStream stream(file);
    // This moves entries: those written to the snapshot also leave the stored text.
    if (!ExtractOverrides(stream, ids, newIds))
        return false;
    file += '\n';
    StoreOverrideSnapshot(std::move(file), key);
    return true;
}

bool CBaseViewStyle::RemoveTaskOverrides(const std::vector<TaskKey>& ids)
{
    if (m_overrides.empty())
        return true;
    std::string discarded;
    CXMLOutputStream stream(discarded);
    // Removal is a move into a text that is dropped. The new keys do not matter then; passing the
    // same list twice satisfies the check for equal lengths.
    return ExtractOverrides(stream, ids, ids);
}

// The first entry with the key wins. The pointer leads into the table, so it holds only until a
// snapshot is added or deleted.
const std::string* CBaseViewStyle::FindOverrideSnapshot(SnapshotKey key) const
{
    const auto found = std::find_if(m_snapshots.begin(), m_snapshots.end(), [key](const SSnapshot& s) { return s.key == key; });
    return found == m_snapshots.end() ? nullptr : &found->bytes;
}

bool CBaseViewStyle::RestoreOverrideSnapshot(SnapshotKey key, TaskKey offset)
{
    const std::string* block = FindOverrideSnapshot(key);
    // A missing snapshot counts as success, because saving without formats stores none.
    if (!block)
        return true;
    const std::string copy = *block; // merging never touches the table, but stays safe if it did
    return MergeOverrides(copy.data(), copy.size(), offset);
}

void CBaseViewStyle::DetachOverridesToSnapshot(SnapshotKey key)
{
    if (m_overrides.empty())
        return;
    m_snapshots.push_back(SSnapshot{key, std::move(m_overrides)});
    // A moved-from string has no guaranteed content, and other methods read an empty text as "no
    // formats", so it is cleared explicitly.
    m_overrides.clear();
}

// Replaces the whole stored text, unlike RestoreOverrideSnapshot, which merges entries into it.
// The snapshot stays in the table, and an unknown key changes nothing.
void CBaseViewStyle::RestoreOverridesFromSnapshot(SnapshotKey key)
{
    if (const std::string* block = FindOverrideSnapshot(key))
        m_overrides = *block;
}

void CBaseViewStyle::SaveCopiedOverridesToSnapshot(SnapshotKey key)
{
    if (!m_copiedOverrides.empty())
        m_snapshots.push_back(SSnapshot{key, m_copiedOverrides});
}

void CBaseViewStyle::DeleteOverrideSnapshot(SnapshotKey key)
{
    const auto found = std::find_if(m_snapshots.begin(), m_snapshots.end(), [key](const SSnapshot& s) { return s.key == key; });
    if (found != m_snapshots.end())
        m_snapshots.erase(found);
}

void CBaseViewStyle::FreeOverrideSnapshots() { m_snapshots.clear(); }

bool CBaseViewStyle::CollectOverrideTaskIds(std::vector<TaskKey>& ids) const
{
    if (m_overrides.empty())
        return true;
    // The filter works on a copy that starts with the caller's keys, so the list can build on them
    // and a failed parse leaves the caller's list untouched.
    std::vector<TaskKey> listed = ids;
    CStyleEnumerator filter(GetOverrideContainerName(), GetOverrideItemName(), GetOverrideIdName(), listed);
    if (!RunFilter(m_overrides, filter, "listing tasks"))
        return false;
    ids = std::move(listed);
    return true;
}
