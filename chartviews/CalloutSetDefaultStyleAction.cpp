#include "chartviews/CalloutSetDefaultStyleAction.h"

#include "styles/AnnotationDefaultStyle.h"

CCalloutSetDefaultStyleAction::CCalloutSetDefaultStyleAction(const CBorderStyle& borderBefore,
                                                             const CBorderStyle& borderAfter,
                                                             const CCellStyle& cellBefore,
                                                             const CCellStyle& cellAfter, int newWidth, int newHeight)
    : m_borderBefore(borderBefore), m_borderAfter(borderAfter), m_cellBefore(cellBefore), m_cellAfter(cellAfter),
      m_oldWidth(DefaultCalloutStyle().m_width), m_oldHeight(DefaultCalloutStyle().m_height), m_newWidth(newWidth),
      m_newHeight(newHeight)
{
}

void CCalloutSetDefaultStyleAction::Do(CProjectDocument*)
{
    CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    defaults.m_border = m_borderAfter;
    defaults.m_cell = m_cellAfter;
    defaults.m_width = m_newWidth;
    defaults.m_height = m_newHeight;
    defaults.SaveToFile();
}

void CCalloutSetDefaultStyleAction::Undo(CProjectDocument*)
{
    CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    defaults.m_border = m_borderBefore;
    defaults.m_cell = m_cellBefore;
    defaults.m_width = m_oldWidth;
    defaults.m_height = m_oldHeight;
    defaults.SaveToFile();
}
