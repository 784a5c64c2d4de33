#pragma once

#include "platform/Window.h"

#include <string>

// Print jobs: the print dialog and the printer's pages, for code that prints without knowing the
// toolkit (the grid control prints itself this way). The caller describes the job and supplies
// the drawing of its pages; the service shows the dialog and, on OK, hands the caller the
// printer's context page by page. The printing code is handed the service it prints with: the
// toolkit's, or in tests scripted jobs that answer the dialog and print onto PDF or image pages.
// With NoPrintJobs() nothing prints (the dialog counts as cancelled).
namespace tvplatform {

class DeviceContext;

// Options of the print dialog (the numbers the program's callers pass).
enum : unsigned {
    kPrintAllPages = 0x0,
    kPrintSelection = 0x1,
    kPrintPageNums = 0x2,          // the dialog offers a page range, and the range was chosen
    kPrintNoSelection = 0x4,
    kPrintNoPageNums = 0x8,
    kPrintToFile = 0x20,
    kPrintUseDevModeCopies = 0x40000,
    kPrintHidePrintToFile = 0x100000,
};

// A rectangle of the printer's page in the drawing's logical units.
struct PrintRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a print job knows while it runs: the dialog's options and pages, the page being printed,
// the drawing rectangle of that page and whether printing goes on.
struct PrintInfo
{
    unsigned dialogFlags = kPrintAllPages;
    int minPage = 1;
    int maxPage = 0xFFFF;   // the job sets its last page when it begins
    int fromPage = 1;       // the range chosen in the dialog (with kPrintPageNums)
    int toPage = 0xFFFF;
    int currentPage = 1;
    int previewPages = 1;
    PrintRect drawRect;
    bool continuePrinting = true;

    // The first and last page to print: the chosen range, else all pages.
    int FirstPage() const { return (dialogFlags & kPrintPageNums) ? fromPage : minPage; }
    int LastPage() const { return (dialogFlags & kPrintPageNums) ? toPage : maxPage; }
};

// The drawing of a job. The printer's context is valid during each call only.
class IPrintClient
{
public:
    virtual ~IPrintClient() = default;
    // After the dialog, before the first page: prepares on the printer's context and sets the
    // info's last page.
    virtual void BeginPrinting(DeviceContext& dc, PrintInfo& info) = 0;
    // Draws the info's current page.
    virtual void PrintPage(DeviceContext& dc, PrintInfo& info) = 0;
    // After the last page (also after an aborted one).
    virtual void EndPrinting(DeviceContext& dc, PrintInfo& info) = 0;
};

struct PrintJobRequest
{
    WindowHandle parent = 0;   // the window the dialog belongs to
    std::string documentName;  // the job's name in the printer's queue
    unsigned dialogFlags = kPrintAllPages;
};

enum class PrintOutcome {
    Printed,    // every page of the range went to the printer
    Cancelled,  // the dialog was cancelled (or no printer can be had): nothing printed
    Aborted,    // the printer refused a page: the rest was skipped and the document aborted
};

class IPrintJobs
{
public:
    virtual ~IPrintJobs() = default;
    // Shows the print dialog with the request's options; on OK starts the document under its
    // name, sets the drawing rectangle to the printer's page, calls BeginPrinting, prints each
    // page of the dialog's range (FirstPage to LastPage) while the printer accepts pages, then
    // calls EndPrinting and ends the document, or aborts it when a page failed.
    virtual PrintOutcome Print(const PrintJobRequest& request, IPrintClient& client) = 0;
};

// A service that prints nothing: its dialog counts as cancelled.
IPrintJobs& NoPrintJobs();

} // namespace tvplatform
