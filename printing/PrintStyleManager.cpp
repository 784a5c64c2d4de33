#include "printing/PrintStyleManager.h"

#include "document/xml/XMLOutput.h"
#include "platform/core/LogTarget.h"

const SPageLayoutEntry* CPrintStyleManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_layouts[static_cast<std::size_t>(index)] : nullptr;
}

int CPrintStyleManager::FindByName(const std::string& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_layouts[static_cast<std::size_t>(i)].name == name)
            return i;
    return -1;
}

std::vector<std::string> CPrintStyleManager::GetLayoutNames() const
{
    std::vector<std::string> names;
    for (const SPageLayoutEntry& layout : m_layouts)
        names.push_back(layout.name);
    return names;
}

void CPrintStyleManager::RemoveAll()
{
    m_layouts.clear();
    m_kept.Clear();
}

void CPrintStyleManager::CreateDefaultLayout()
{
    TV_CHECK(m_layouts.empty());
    m_layouts.push_back(SPageLayoutEntry{"Default", 0, 0});
}

void CPrintStyleManager::ClearFrameFills()
{
    if (!TV_CHECK(!m_layouts.empty()))
        CreateDefaultLayout();
    for (SPageLayoutEntry& layout : m_layouts) {
        layout.frameFilled = 0;
    }
}

bool CPrintStyleManager::LoadFolder(const std::string& folder, int onlyNew) { return false; }

std::string CPrintStyleManager::GeneratedXml() const
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.SetIndent(false);
    stream.BeginElement("pageLayouts");
    stream.CloseStartTag();
    for (const SPageLayoutEntry& layout : m_layouts) {
        stream.BeginElement("pageLayoutSpec");
        stream.WriteAttribute("name", layout.name);
        stream.EndEmptyElement();
    }
    stream.EndElement("pageLayouts");
    return text;
}

void CPrintStyleManager::WriteXml(CXMLOutputStream& stream, int writeAll) const
{
    const std::string& kept = m_kept.GetText();
    CKeptElement::Write(stream, kept.empty() ? GeneratedXml() : kept);
}

void CPrintStyleManager::OnBegin(CXMLInputStream& input)
{
    RemoveAll();
    m_kept.Begin(input, "pageLayouts", [this](CXMLInputStream& child, std::string_view name) {
        std::string layoutName;
        if (name == "pageLayoutSpec" && child.GetStringAttribute("name", layoutName) && !layoutName.empty() &&
            FindByName(layoutName) < 0)
            m_layouts.push_back(SPageLayoutEntry{layoutName, 0, 0});
    });
}
