#pragma once

#include "styles/StyleFilter.h"

// Prepares an override text for merging into another: the container's tags and all text are
// left out, and entry ids without subproject bits (below 0x400000) get an offset added.
class CStyleModifier2 : public CStyleFilter
{
public:
    CStyleModifier2(std::string_view container, CXMLOutputStream& output, std::string_view entry,
                    std::string_view idAttribute, TaskKey offset);
    ~CStyleModifier2() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    TaskKey m_offset;
};
