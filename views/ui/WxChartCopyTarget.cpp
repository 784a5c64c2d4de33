/*
 * Offers one chart copy to the system clipboard in several formats at once, held in a single
 * composite object, with the plain text marked as preferred. The locker keeps the clipboard open
 * until Put returns, which covers the flush as well.
 */
#include "views/ui/WxChartCopyTarget.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

wxCustomDataObject* MakeBytes(const char* format, const std::string& bytes)
{
    auto* object = new wxCustomDataObject(wxDataFormat(format));
    object->SetData(bytes.size(), bytes.data());
    return object;
}

} // namespace

bool CWxChartCopyTarget::Put(const SChartCopyData& data)
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    auto* composite = new wxDataObjectComposite;
    composite->Add(new wxTextDataObject(wxString::FromUTF8(data.text)), true);
    composite->Add(MakeBytes("text/csv", data.csv));
    if (!data.taskData.empty())
        composite->Add(MakeBytes("application/x-torvanel-task-data", data.taskData));
    // The composite owns the objects added to it and the clipboard takes over the composite, so
    // nothing is deleted here.
    const bool placed = wxTheClipboard->SetData(composite);
    if (placed)
        wxTheClipboard->Flush();
    return placed;
}

void InstallWxChartCopyTarget()
{
    static CWxChartCopyTarget target;
    if (!ChartCopyTarget())
        SetChartCopyTarget(&target);
}
