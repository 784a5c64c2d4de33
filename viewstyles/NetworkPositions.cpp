/*
 * Moves box cells between the layout records, the stored triples, the parked triples and the "pos"
 * elements of a saved view. Stored triples come from StorePositions, UnparkPosition and
 * ReadPosition, and WritePositions prefers them to the layout records. A cell that is parked comes
 * back through the stored triples, not straight into a record. ReadPosition is also what locks the
 * style.
 */
#include "viewstyles/NetworkPositions.h"

#include "platform/LogTarget.h"
#include "styles/StyleFilter.h"
#include "values/LogStream.h"
#include "viewstyles/DecimalText.h"
#include "viewstyles/NetworkViewStyle.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

void LogIgnoredPosition(const char* uid, const char* row, const char* column)
{
    if (LogLevel() < LOG_WARNING)
        return;
    // A missing attribute shows as none without quotes, so the log tells it apart from one that is
    // present but empty.
    const auto shown = [](const char* text) { return text ? std::string("\"") + text + "\"" : std::string("none"); };
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << "Stored box position ignored: uid " << shown(uid) << ", r " << shown(row)
                                     << ", c " << shown(column);
    LogFlushLine(line);
}

bool ReadCell(const char* text, int& value)
{
    // Absent text passes and leaves the value as the caller set it, which is how the defaults of
    // "r" and "c" come in. Text that is present must parse and stay in range: 999999 passes,
    // 1000000 fails.
    return !text || (ParseWholeDecimal(text, value) && value >= 0 && value <= kMaxStoredCell);
}

void WritePos(CXMLOutputStream& stream, TaskKey key, int row, int column)
{
    stream.BeginElement("pos");
    stream.WriteAttribute("uid", std::to_string(key));
    stream.WriteIntAttribute("r", row);
    stream.WriteIntAttribute("c", column);
    stream.EndEmptyElement();
}

} // namespace

void StorePositions(CNetworkViewStyle& style, const std::vector<TaskKey>& keys, const std::vector<int>& rows,
                    const std::vector<int>& columns)
{
    TV_CHECK_IN("NetworkPosition", keys.size() == rows.size() && keys.size() == columns.size());
    style.m_storedPositions.Clear();
    // The shortest list sets the bound: with 3 keys, 3 rows and 2 columns, index 2 is left out.
    const std::size_t count = std::min({keys.size(), rows.size(), columns.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i] >= 0 && columns[i] >= 0)
            style.m_storedPositions.Add(keys[i], rows[i], columns[i]);
}

void RenumberPositions(CNetworkViewStyle& style, const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    // Keys whose first old index the new list does not reach keep their value.
    TV_CHECK_IN("NetworkPosition", oldKeys.size() == newKeys.size());
    // Each record is looked up once, by its old key, so replacements do not chain. With 5 to 8 and
    // 8 to 5 in one call, the two boxes swap keys.
    const COverrideIdMap keys(oldKeys, newKeys);
    for (const auto& record : style.m_positions)
        if (const TaskKey* key = keys.Find(record->uid))
            record->uid = *key;
    if (!style.m_kanban)
        return;
    for (TaskKey& card : style.m_cardSequence)
        if (const TaskKey* key = keys.Find(card))
            card = *key;
}

void ParkPosition(const CTaskPosition& record, CNetworkViewStyle& style)
{
    CPositionTriples& parked = style.m_parkedPositions;
    const int index = parked.Find(record.uid);
    // Updating in place keeps one entry per key, which UnparkPosition relies on: it takes out just
    // the entry that Find returns.
    if (index >= 0)
        parked.SetCell(index, record.row, record.column);
    else
        parked.Add(record.uid, record.row, record.column);
}

void UnparkPosition(CNetworkViewStyle& style, TaskKey key)
{
    CPositionTriples& parked = style.m_parkedPositions;
    const int index = parked.Find(key);
    if (index < 0)
        return;
    // The cell must be copied before RemoveAt, because the index no longer stands for this entry
    // afterwards.
    style.m_storedPositions.Add(key, parked.RowAt(index), parked.ColumnAt(index));
    parked.RemoveAt(index);
}

void WritePositions(const CNetworkViewStyle& style, CXMLOutputStream& stream)
{
    if (!style.m_locked)
        return;
    stream.BeginElement("positions");
    stream.CloseStartTag();
    const CPositionTriples& stored = style.m_storedPositions;
    // Stored triples are waiting for the next layout pass, so they are newer than the records,
    // which still show the last one.
    if (!stored.IsEmpty()) {
        for (int i = 0; i < stored.GetCount(); ++i)
            WritePos(stream, stored.KeyAt(i), stored.RowAt(i), stored.ColumnAt(i));
    } else {
        for (const auto& record : style.m_positions)
            if (record->row >= 0 && record->column >= 0)
                WritePos(stream, record->uid, record->row, record->column);
    }
    stream.EndElement("positions");
}

void ReadPosition(CXMLInputStream& input, CNetworkViewStyle& style)
{
    // The decoded values last only until the next is decoded.
    const auto copy = [&input](const char* name, std::string& text) { return input.GetStringAttribute(name, text); };
    std::string uidText, rowText, columnText;
    const bool withUid = copy("uid", uidText);
    const bool withRow = copy("r", rowText);
    const bool withColumn = copy("c", columnText);
    // The 64-bit type lets a number too large for a key be seen and refused: 4294967295 is
    // accepted, 4294967296 is not.
    std::int64_t uid = -1;
    int row = 0;
    const bool keyOk = withUid && ParseWholeDecimal(uidText, uid) && uid >= 0 && uid <= UINT32_MAX;
    const bool rowOk = ReadCell(withRow ? rowText.c_str() : nullptr, row);
    // The column starts from the row just read, so "r" 4 without "c" gives row 4, column 4.
    int column = row;
    const bool columnOk = ReadCell(withColumn ? columnText.c_str() : nullptr, column);
    // All three values are judged before anything is stored, so a bad column cannot leave half an
    // entry or a lock behind.
    if (!keyOk || !rowOk || !columnOk) {
        LogIgnoredPosition(withUid ? uidText.c_str() : nullptr, withRow ? rowText.c_str() : nullptr,
                           withColumn ? columnText.c_str() : nullptr);
        return;
    }
    style.m_storedPositions.Add(static_cast<TaskKey>(uid), row, column);
    style.m_locked = true;
}
