/*
 * Takes a baseline's id and handles the input until its element ends.
 */
#include "schedule/SavedBaseline.h"

SavedBaseline::SavedBaseline() = default;

SavedBaseline::~SavedBaseline() = default;

void SavedBaseline::OnBegin(CXMLInputStream& input)
{
    input.GetStringAttribute("id", m_id);
    m_beginDepth = input.GetDepth();
    input.PushHandler(*this);
}

void SavedBaseline::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // The depth test keeps a nested "baseline" element from ending the reading early.
    if (name == "baseline" && input.GetDepth() == m_beginDepth + 1)
        input.PopHandler();
}
