/*
 * Swaps the shared default callout style between two stored sets of border, cell and size, saving
 * it after each change. It copies all its values and refers to no callout, so later edits to the
 * source callout do not affect it.
 */
#include "chartviews/CalloutSetDefaultStyleAction.h"

#include "document/ProjectDocument.h"
#include "styles/AnnotationDefaultStyle.h"

namespace {

// The user's file follows the default style; without a document there is no profile to find it.
void SaveDefaults(const CAnnotationDefaultStyle& defaults, const CProjectDocument* document)
{
    defaults.SaveToFile(document ? document->Services().App() : tvplatform::NoAppServices());
}

} // namespace

// The old size is read from the live defaults, so the action must be built before they change;
// otherwise Undo would restore the wrong size.
CCalloutSetDefaultStyleAction::CCalloutSetDefaultStyleAction(const CBorderStyle& borderBefore,
                                                             const CBorderStyle& borderAfter,
                                                             const CCellStyle& cellBefore,
                                                             const CCellStyle& cellAfter, int newWidth, int newHeight)
    : m_borderBefore(borderBefore), m_borderAfter(borderAfter), m_cellBefore(cellBefore), m_cellAfter(cellAfter),
      m_oldWidth(DefaultCalloutStyle().m_width), m_oldHeight(DefaultCalloutStyle().m_height), m_newWidth(newWidth),
      m_newHeight(newHeight)
{
}

void CCalloutSetDefaultStyleAction::Do(CProjectDocument* document)
{
    CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    defaults.m_border = m_borderAfter;
    defaults.m_cell = m_cellAfter;
    defaults.m_width = m_newWidth;
    defaults.m_height = m_newHeight;
    // Saved last, once all four values are in place.
    SaveDefaults(defaults, document);
}

// Writes back all four old values and saves again, so the file follows an Undo as well.
void CCalloutSetDefaultStyleAction::Undo(CProjectDocument* document)
{
    CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    defaults.m_border = m_borderBefore;
    defaults.m_cell = m_cellBefore;
    defaults.m_width = m_oldWidth;
    defaults.m_height = m_oldHeight;
    SaveDefaults(defaults, document);
}
