#pragma once

#include "platform/PrintJobs.h"

#include <wx/print.h>

#include <memory>

namespace tvplatform {

class DeviceContext;

// The toolkit's print jobs: the print dialog with the request's options, then a printout whose
// pages the caller draws through our device context over the printer's cairo context. Printing
// to a real printer is tried by hand (it needs a print server).
class WxPrintJobs : public IPrintJobs
{
public:
    PrintOutcome Print(const PrintJobRequest& request, IPrintClient& client) override;
};

// A printout that hands its pages to a print client: the client begins on the first use of the
// printer's context (it sets the page count), draws each page, and ends after the last.
class ClientPrintout : public wxPrintout
{
public:
    ClientPrintout(const std::string& title, IPrintClient& client, unsigned dialogFlags);
    ~ClientPrintout() override;

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

    // False when a page could not be drawn (no printer context).
    bool PagesDrawn() const { return m_drawn; }

private:
    // Our context over the printer's page; null when the printer's context is not a cairo one.
    std::unique_ptr<DeviceContext> MakeContext();
    void Begin();

    IPrintClient& m_client;
    PrintInfo m_info;
    bool m_begun = false;
    bool m_drawn = true;
};

} // namespace tvplatform
