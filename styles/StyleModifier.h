/*
 * Declares a one-pass renumbering filter whose parse callbacks write directly to the output
 * stream.
 */
#pragma once

#include "styles/StyleFilter.h"

// Copies an override text, giving the entries of some tasks new ids.
class CStyleModifier : public CStyleFilter
{
public:
    CStyleModifier(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds, CXMLOutputStream& output,
                   std::string_view container, std::string_view entry, std::string_view idAttribute);
    ~CStyleModifier() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    // Holds its own copy of the id pairs, so the constructor's vectors need not outlive the
    // filter.
    COverrideIdMap m_ids;
};
