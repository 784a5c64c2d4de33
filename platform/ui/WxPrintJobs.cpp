/*
 * Runs a print job by letting the toolkit's printer drive a ClientPrintout, which forwards each
 * stage to an IPrintClient. Begin must have succeeded before a page is drawn; several callbacks
 * call it, and m_begun keeps it from starting the client twice. m_info is shared by the stages and
 * carries the page count, the current page and the continue flag between client and toolkit.
 */
#include "platform/ui/WxPrintJobs.h"

#include "graphics/DeviceContext.h"
#include "platform/ui/HostWindow.h"

#include <wx/printdlg.h>

namespace tvplatform {

ClientPrintout::ClientPrintout(const std::string& title, IPrintClient& client, unsigned dialogFlags)
    : wxPrintout(wxString::FromUTF8(title)), m_client(client)
{
    m_info.dialogFlags = dialogFlags;
}

ClientPrintout::~ClientPrintout() = default;

std::unique_ptr<DeviceContext> ClientPrintout::MakeContext()
{
    wxDC* dc = GetDC();
    if (!dc || !dc->IsOk())
        return nullptr;
    auto* cr = static_cast<cairo_t*>(dc->GetHandle());  // the cairo context under GTK 3
    if (!cr)
        return nullptr;
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    // Without a usable page size from the printout, the size of the device context is taken.
    if (width <= 0 || height <= 0)
        dc->GetSize(&width, &height);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // A resolution of 0 or less falls back to 72 pixels per inch.
    auto context = std::make_unique<DeviceContext>(cr, width, height, ppiX > 0 ? ppiX : 72);
    context->SetPrinting(!IsPreview());
    return context;
}

void ClientPrintout::Begin()
{
    if (m_begun)
        return;
    // Without a context m_begun stays false, so the next callback tries again.
    auto dc = MakeContext();
    if (!dc)
        return;
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    m_info.drawRect = PrintRect{0, 0, width, height};
    m_client.BeginPrinting(*dc, m_info);
    m_begun = true;
}

void ClientPrintout::OnPreparePrinting()
{
    Begin();
}

void ClientPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    Begin();
    // The client may set maxPage in BeginPrinting, so it is read only after Begin; a job that did
    // not begin reports 0 as its last page.
    int last = m_begun ? m_info.maxPage : 0;
    *minPage = 1;
    *maxPage = last;
    *fromPage = 1;
    *toPage = last;
}

bool ClientPrintout::HasPage(int page)
{
    return m_begun && page >= 1 && page <= m_info.maxPage;
}

bool ClientPrintout::OnPrintPage(int page)
{
    Begin();
    auto dc = MakeContext();
    if (!dc || !m_begun) {
        m_drawn = false;
        return false;
    }
    m_info.currentPage = page;
    m_client.PrintPage(*dc, m_info);
    // The client stops the job early by clearing continuePrinting.
    return m_info.continuePrinting;
}

void ClientPrintout::OnEndPrinting()
{
    if (!m_begun)
        return;
    if (auto dc = MakeContext())
        m_client.EndPrinting(*dc, m_info);
    m_begun = false;
}

PrintOutcome WxPrintJobs::Print(const PrintJobRequest& request, IPrintClient& client)
{
    wxPrintDialogData data;
    data.SetAllPages(true);
    // The request's flags switch options off, hence the negations: with kPrintNoSelection set, the
    // selection choice is disabled.
    data.EnablePageNumbers(!(request.dialogFlags & kPrintNoPageNums));
    data.EnableSelection(!(request.dialogFlags & kPrintNoSelection));
    data.EnablePrintToFile(!(request.dialogFlags & kPrintHidePrintToFile));
    HostWindow* host = HostWindow::ForWindow(request.parent);
    wxWindow* parent = host ? wxGetTopLevelParent(host) : nullptr;
    ClientPrintout printout(request.documentName, client, request.dialogFlags);
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true) && printout.PagesDrawn())
        return PrintOutcome::Printed;
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::Cancelled : PrintOutcome::Aborted;
}

} // namespace tvplatform
