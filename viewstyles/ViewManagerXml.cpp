// The document's "views" element: the current names and one element per view.

#include "viewstyles/ViewManager.h"

#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/WBSViewStyle.h"
#include "xml/XMLOutput.h"

namespace {

// The attributes of the current names, in their written order, with the kind each names
// (-1: the current view).
struct SCurrentAttribute
{
    const char* name;
    int kind;
};
// OnBegin and WriteXml both walk this table, so an entry added here is read and written alike. The
// order is that of the attributes, not of the kinds: Kanban (5) stands before swim lane (4).
constexpr SCurrentAttribute kCurrentAttributes[] = {{"current", -1},      {"current_wbs", 0},
                                                    {"current_nd", 1},    {"current_ts", 2},
                                                    {"current_gantt", 3}, {"current_kanban", 5},
                                                    {"current_swimlane", 4}};

} // namespace

// A Kanban board is a network style with its flag set, so two element names share one class. Null
// makes OnStartElement pass the element over.
std::unique_ptr<CBaseViewStyle> CViewManager::MakeStyleForElement(std::string_view name)
{
    if (name == "wbs_view")
        return std::make_unique<CWBSViewStyle>();
    if (name == "nd_view" || name == "kanban_view") {
        auto network = std::make_unique<CNetworkViewStyle>();
        network->m_kanban = name == "kanban_view";
        return network;
    }
    if (name == "ts_view")
        return std::make_unique<CTaskSheetViewStyle>();
    return nullptr;
}

void CViewManager::WriteXml(CXMLOutputStream& stream, int allValues, int ensureWbsView) const
{
    stream.BeginElement("views");
    for (const SCurrentAttribute& attribute : kCurrentAttributes) {
        const std::string& name = attribute.kind < 0 ? m_currentViewName : m_kindViewNames[attribute.kind];
        if (!name.empty())
            stream.WriteAttribute(attribute.name, name);
    }
    stream.CloseStartTag();
    bool hasWbsView = false;
    for (const auto& view : m_views) {
        hasWbsView = hasWbsView || dynamic_cast<const CWBSViewStyle*>(view.get()) != nullptr;
        view->WriteXml(stream, view->m_name.c_str(), true, allValues != 0);
    }
    // The extra view lives only for this call and never joins m_views, which keeps the method
    // const. Its name is checked against views of any project kind: when one is already called
    // "WBS View", it is written as "WBS View 1".
    if (ensureWbsView && !hasWbsView) {
        CWBSViewStyle temporary;
        temporary.InitNewView(0, 0);
        const std::string name = MakeUniqueViewName(-1, "WBS View");
        temporary.WriteXml(stream, name.c_str(), true, allValues != 0);
    }
    stream.EndElement("views");
}

void CViewManager::OnBegin(CXMLInputStream& input)
{
    // This one depth serves twice: OnStartElement accepts only elements at it, and OnEndElement
    // pops the handler pushed here at it.
    m_readDepth = input.GetDepth() + 1;
    input.PushHandler(*this);
    for (const SCurrentAttribute& attribute : kCurrentAttributes) {
        std::string& name = attribute.kind < 0 ? m_currentViewName : m_kindViewNames[attribute.kind];
        input.GetStringAttribute(attribute.name, name);
    }
}

int CViewManager::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (input.GetDepth() != m_readDepth)
        return 0;
    std::unique_ptr<CBaseViewStyle> style = MakeStyleForElement(name);
    if (!style)
        return 0;
    // A sheet's screen fonts are sized at the project's screen once the element is read.
    if (auto* sheet = dynamic_cast<CTaskSheetViewStyle*>(style.get()))
        sheet->SetScreenResolution(m_services.Drawing());
    // The list owns the style before it is read; the reference stays good when the vector grows,
    // since the style itself is on the heap.
    CBaseViewStyle& view = Append(std::move(style));
    view.OnBegin(input);
    // Views read from a document belong to task projects: no style element keeps its kind.
    if (!m_readingFile)
        view.m_projectKind = 0;
    // Runs last because it needs both the name and the final project kind. The view is already in
    // the list, so its own index is left out of the search; a second "Plan" of the same kind
    // becomes "Plan 1".
    view.m_name = MakeUniqueViewName(view.m_projectKind, view.m_name, GetViewCount() - 1);
    return 0;
}

void CViewManager::OnEndElement(CXMLInputStream& input, std::string_view)
{
    if (input.GetDepth() != m_readDepth || input.GetTopHandler() != this)
        return;
    m_readDepth = -1;
    input.PopHandler();
    // The current name was read before any view existed, so its kind can only be looked up now.
    // When no view has the name, m_currentViewKind keeps its value.
    const int index = FindView(-1, m_currentViewName);
    if (index >= 0)
        m_currentViewKind = ViewKindOf(*m_views[static_cast<std::size_t>(index)]);
}
