/*
 * Writes border and cell style together, so one Undo reverts both. The cell style hint is sent
 * even when the cell's before and after values are equal.
 */
#include "chartviews/CalloutPasteStyleAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutPasteStyleAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kCellStyleChanged, [this](CAnnotation& callout) {
        callout.m_border = m_borderAfter;
        callout.m_cell = m_cellAfter;
    });
}

void CCalloutPasteStyleAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kCellStyleChanged, [this](CAnnotation& callout) {
        callout.m_border = m_borderBefore;
        callout.m_cell = m_cellBefore;
    });
}

const char* CCalloutPasteStyleAction::GetName()
{
    return "Paste Callout Styles";
}
