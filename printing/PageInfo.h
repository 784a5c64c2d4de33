#pragma once

#include <string>
#include <utility>
#include <vector>

class CXMLInputStream;
class CXMLOutputStream;

// The document's page settings. Until the page model lives here they are the attributes of the
// document's "printInfo" element, kept as read and written back in their order.
class CPageInfo
{
public:
    // An empty element "printInfo" with the settings' attributes.
    void WriteXml(CXMLOutputStream& stream) const;
    // The attributes of the "printInfo" start tag being dispatched.
    void ReadXml(CXMLInputStream& input);
    void Reset() { m_attributes.clear(); }

    std::vector<std::pair<std::string, std::string>> m_attributes;
};
