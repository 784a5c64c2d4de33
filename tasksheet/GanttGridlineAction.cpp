/*
 * Swaps a style's gridlines and row options between two stored sets. The constructor only keeps
 * the values; the style changes when Do or Undo passes its set to Apply. ReadLines and Apply go
 * through the same index table, so a set that was read can be written back line for line.
 */
#include "tasksheet/GanttGridlineAction.h"

#include "document/ProjectDocument.h"
#include "viewstyles/TaskSheetViewStyle.h"

namespace {

// The style's gridline index of each of the action's lines.
constexpr int kStyleLine[CGanttGridlineAction::kLineCount] = {
    CTaskSheetViewStyle::kLineRow,   CTaskSheetViewStyle::kLineCurrent,         CTaskSheetViewStyle::kLineStatus,
    CTaskSheetViewStyle::kLineStart, CTaskSheetViewStyle::kLineFinish,          CTaskSheetViewStyle::kLineUpperTimescale,
    CTaskSheetViewStyle::kLineTimescale};

} // namespace

// In both pairs index 0 holds the value for Do and index 1 the one for Undo.
CGanttGridlineAction::CGanttGridlineAction(const CTaskSheetViewStyle* style, const LineSet& doLines, const LineSet& undoLines,
                                           int doFrequency, int undoFrequency, int doBeforeSummary, int undoBeforeSummary)
    : m_style(style), m_doLines(doLines), m_undoLines(undoLines), m_frequency{doFrequency, undoFrequency},
      m_beforeSummary{doBeforeSummary, undoBeforeSummary}
{
}

CGanttGridlineAction::LineSet CGanttGridlineAction::ReadLines(const CTaskSheetViewStyle& style)
{
    LineSet lines;
    for (int i = 0; i < kLineCount; ++i)
        lines[static_cast<std::size_t>(i)] = style.m_gridlines[static_cast<std::size_t>(kStyleLine[i])];
    return lines;
}

void CGanttGridlineAction::Apply(CProjectDocument* document, const LineSet& lines, int frequency, int beforeSummary)
{
    // The style is looked up through the document on each run. When it isn't found, nothing is
    // written and no update is sent.
    CTaskSheetViewStyle* style = m_style.Find<CTaskSheetViewStyle>(document);
    if (!style)
        return;
    // Undo changes the style too: a change undone after the view was saved leaves it to be
    // saved again.
    style->m_changed = 1;
    for (int i = 0; i < kLineCount; ++i)
        style->m_gridlines[static_cast<std::size_t>(kStyleLine[i])] = lines[static_cast<std::size_t>(i)];
    style->m_rowLineFrequency = frequency;
    style->m_rowLineBeforeSummary = beforeSummary;
    // Sent after all the values are in place, so that a recalculation it starts reads the new
    // lines and frequency together.
    document->BroadcastUpdate(HINT_RECALCULATE);
}

void CGanttGridlineAction::Do(CProjectDocument* document)
{
    Apply(document, m_doLines, m_frequency[0], m_beforeSummary[0]);
}

void CGanttGridlineAction::Undo(CProjectDocument* document)
{
    Apply(document, m_undoLines, m_frequency[1], m_beforeSummary[1]);
}
