#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <cstdint>
#include <string>
#include <vector>

// "Format Columns": a task sheet's column table (field, title, format, title and data
// alignment, width, wrap of each column) before and after an edit of its columns, with the
// cells selected before and after (PackSheetCell). The creator has changed the style already,
// so the first Do only selects the after cells and marks the document and the style changed; a
// redo copies the after table back. Do and Undo broadcast HINT_COLUMNS_CHANGED. A style that
// is gone leaves everything as it is.
//
// The creator's steps: build the action, Capture(style, 1), change the style's columns,
// Capture(style, 0), set the selections, then add the action.
class CFormatSheetColumnsAction : public CAction
{
public:
    using Style = CTaskSheetViewStyle;
    struct SColumns
    {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> titles;
        std::vector<std::uint16_t> formats;
        std::vector<std::uint16_t> titleAligns;
        std::vector<std::uint16_t> dataAligns;
        std::vector<std::uint16_t> widths;
        std::vector<std::uint16_t> wraps;
    };

    explicit CFormatSheetColumnsAction(CTaskSheetViewStyle* style);
    // Copies the style's column table into the before set (non-zero) or the after set (zero).
    void Capture(const CTaskSheetViewStyle& style, int before);
    void SetSelections(std::vector<std::uint64_t> before, std::vector<std::uint64_t> after);
    const SColumns& Before() const { return m_before; }
    const SColumns& After() const { return m_after; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Format Columns"; }

private:
    static void Write(CTaskSheetViewStyle& style, const SColumns& columns);

    int m_firstDo = 1;
    SColumns m_before;
    SColumns m_after;
    std::vector<std::uint64_t> m_beforeSelection;
    std::vector<std::uint64_t> m_afterSelection;
    CViewStyleRef m_style;
};
