/*
 * Writes and reads the page settings as plain name and value strings, without interpreting them.
 */
#include "printing/PageInfo.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

void CPageInfo::WriteXml(CXMLOutputStream& stream) const
{
    stream.BeginElement("printInfo");
    for (const auto& [name, value] : m_attributes)
        stream.WriteAttribute(name, value);
    stream.EndEmptyElement();
}

void CPageInfo::ReadXml(CXMLInputStream& input)
{
    m_attributes.clear();
    // The array alternates names and values and ends at a null name.
    for (const char* const* pair = input.GetAttributes(); pair && pair[0]; pair += 2)
        m_attributes.emplace_back(pair[0], std::string(input.DecodeUtf8(pair[1])));
}
