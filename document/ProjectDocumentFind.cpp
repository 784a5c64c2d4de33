#include "document/ProjectDocument.h"

#include "platform/UiServices.h"
#include "styles/BaseViewStyle.h"
#include "styles/GridStyle.h"
#include "values/FieldIds.h"
#include "values/ProgramFieldLists.h"
#include "values/Utf8.h"

#include <map>
#include <utility>

// ---- Filters ---------------------------------------------------------------------------------------

namespace {

// The views recalculate their rows and clear their selection after the shown tasks changed.
void AnnounceFilterChange(CProjectDocument& document)
{
    document.UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    document.UpdateAllViews(nullptr, HINT_RECALCULATE);
    document.SelectTaskInViews(-1, {});
}

} // namespace

void CProjectDocument::OnMoreFilters()
{
    if (!GetRecords().RunMoreFiltersDialog(m_filterManager))
        return;
    AnnounceFilterChange(*this);
}

void CProjectDocument::OnClearFilter()
{
    GetRecords().ClearFilterHits();
    AnnounceFilterChange(*this);
}

void CProjectDocument::OnUpdateFiltered(CCommandUpdate& update)
{
    update.Enable();
    update.SetText(GetRecords().IsFilterActive() ? "FILTERED" : "");
}

// ---- Spelling ---------------------------------------------------------------------------------------

void CProjectDocument::OnSpelling() { Services().Ui().ShowSpellingDialog(this); }

void CProjectDocument::OnSpellingOptions() { Services().Ui().ShowSpellingOptions(); }

void CProjectDocument::OnSpellingFields()
{
    // The spell-checkable fields are the first start's list, in its order.
    const std::vector<int> fields = DefaultSpellcheckFields();
    std::vector<int>& chosen = SpellcheckFields();
    std::vector<std::string> titles;
    std::vector<int> checks;
    for (int field : fields) {
        titles.push_back(GetRecords().FieldDisplayTitle(field, true));
        checks.push_back(std::find(chosen.begin(), chosen.end(), field) != chosen.end() ? 1 : 0);
    }
    if (!Services().Ui().ChooseCheckedItems("Fields to Spell Check", titles, checks))
        return;
    // The list is an application setting: the document stays unmodified.
    chosen.clear();
    for (std::size_t i = 0; i < fields.size() && i < checks.size(); ++i)
        if (checks[i] != 0)
            chosen.push_back(fields[i]);
}

// ---- Find ---------------------------------------------------------------------------------------

void CProjectDocument::OnFindNext()
{
    tvplatform::IUiServices& ui = Services().Ui();
    if (ui.GetFindSettings().text.empty()) {
        ui.PostCommand(ID_EDIT_FIND);
        return;
    }
    FindTextInTasks();
}

namespace {

// Lower-cases the text into `out` (reused between calls): ASCII byte by byte, anything else
// with Unicode simple lower-casing.
void FoldInto(const std::string& text, std::string& out)
{
    out.clear();
    for (unsigned char c : text) {
        if (c >= 0x80) {
            out = Utf8LowerCase(text);
            return;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
    }
}

// Characters that end a word for the whole-word test: blanks, line breaks and ASCII
// punctuation.
bool IsWordBoundary(unsigned char c)
{
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return true;
    return c < 0x80 && ((c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
                        (c >= '{' && c <= '~'));
}

bool StandsAsWord(const std::string& text, std::size_t pos, std::size_t length)
{
    const bool before = pos == 0 || IsWordBoundary(static_cast<unsigned char>(text[pos - 1]));
    const bool after = pos + length >= text.size() || IsWordBoundary(static_cast<unsigned char>(text[pos + length]));
    return before && after;
}

} // namespace

bool CProjectDocument::ContainsFindText(const std::string& text, const std::string& searchText, bool matchCase,
                                        bool wholeWord)
{
    std::string folded;
    if (!matchCase)
        FoldInto(text, folded);
    const std::string& haystack = matchCase ? text : folded;
    std::size_t pos = haystack.find(searchText);
    if (pos == std::string::npos)
        return false;
    if (!wholeWord)
        return true;
    // Any occurrence that stands as a word will do, not only the first.
    for (; pos != std::string::npos; pos = haystack.find(searchText, pos + 1))
        if (StandsAsWord(haystack, pos, searchText.size()))
            return true;
    return false;
}

void CProjectDocument::FindTextInTasks()
{
    CProjectUpdateHint order(HINT_QUERY_DISPLAY_ORDER, -1, -1);
    UpdateAllViews(nullptr, HINT_QUERY_DISPLAY_ORDER, &order);
    const std::vector<std::uint64_t>& rows = order.m_ids;
    if (rows.empty())
        return;

    const tvplatform::FindSettings find = Services().Ui().GetFindSettings();
    std::string searchText = find.text;
    if (!find.matchCase)
        searchText = Utf8LowerCase(find.text);

    // The search runs from the row after the current one round to the current row itself;
    // without a current row from the first row down (the last row up).
    const std::size_t count = rows.size();
    std::size_t start = find.down ? count - 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (order.m_result >= 0 && rows[i] == static_cast<std::uint64_t>(order.m_result))
            start = i;

    // A task sheet's columns: field in the low 16 bits, text format in the high 16 bits.
    CProjectUpdateHint columnQuery(HINT_QUERY_COLUMNS, -1, -1);
    UpdateAllViews(nullptr, HINT_QUERY_COLUMNS, &columnQuery);
    std::vector<std::pair<int, int>> columns;
    for (std::uint64_t entry : columnQuery.m_ids)
        columns.emplace_back(static_cast<int>(entry & 0xFFFF), static_cast<int>((entry >> 16) & 0xFFFF));

    // The cells of each box style met, taken from the current view style once.
    std::map<int, std::vector<std::pair<int, int>>> boxCells;
    CBaseViewStyle* style = GetCurrentViewStyle();
    auto cellsOf = [&](int boxStyle) -> const std::vector<std::pair<int, int>>& {
        auto found = boxCells.find(boxStyle);
        if (found != boxCells.end())
            return found->second;
        std::vector<std::pair<int, int>>& cells = boxCells[boxStyle];
        if (style) {
            const CGridStyle grid = style->GetFieldGrid(boxStyle);
            for (int cell = 0; cell < grid.GetCellCount(); ++cell) {
                const CCellStyle& cellStyle = grid.CellAt(cell);
                if (cellStyle.m_field != FID_BLANK)
                    cells.emplace_back(cellStyle.m_field, cellStyle.m_format);
            }
        }
        return cells;
    };

    std::vector<std::pair<int, int>> fields;
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t position = find.down ? (start + step) % count : (start + count - step) % count;
        const int row = static_cast<int>(rows[position]);
        CProjectUpdateHint boxQuery(HINT_QUERY_TASK_BOX_STYLE, row, -1);
        UpdateAllViews(nullptr, HINT_QUERY_TASK_BOX_STYLE, &boxQuery);
        fields = columns;
        if (boxQuery.m_result >= 0) {
            const std::vector<std::pair<int, int>>& cells = cellsOf(boxQuery.m_result);
            fields.insert(fields.end(), cells.begin(), cells.end());
        }
        for (const auto& [field, format] : fields) {
            if (!ContainsFindText(GetRowFieldText(row, field, format), searchText, find.matchCase, find.wholeWord))
                continue;
            CProjectUpdateHint select(HINT_SELECT_TASK, static_cast<int>(GetRecords().GetRowTaskKey(row)), field);
            UpdateAllViews(nullptr, HINT_SELECT_TASK, &select);
            return;
        }
    }
    Services().Ui().MessageBox("Could not find \"" + find.text + "\" in visible tasks.", "", tvplatform::MB_OK);
}
