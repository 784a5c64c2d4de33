#pragma once

#include "graphics/Bitmap.h"
#include "platform/PrintJobs.h"

#include <string>
#include <vector>

namespace tvplatform {

// Print jobs for tests: the dialog answers as scripted, the "printer" is a page of the chosen
// size and resolution in device dots, and the pages become images in memory or the pages of
// one PDF file. Every request and the page range the job set are kept.
class ScriptedPrintJobs : public IPrintJobs
{
public:
    enum class Pages { Images, Pdf };

    PrintOutcome Print(const PrintJobRequest& request, IPrintClient& client) override;

    // The dialog's answer and the printer.
    bool answerOk = true;
    Pages pages = Pages::Images;
    std::string pdfPath;       // where Pdf pages are written
    int dotsPerInch = 600;
    int pageWidth = 4800;      // device dots (HORZRES)
    int pageHeight = 6600;     // (VERTRES)
    int numColors = -1;        // 2 for a monochrome printer
    int refusePage = 0;        // the printer refuses this page (1-based); 0 none

    // What the jobs saw.
    std::vector<PrintJobRequest> requests;
    PrintInfo lastInfo;               // the info after the last job's pages
    int lastPageSet = 0;              // the last page the last job set when it began
    std::vector<int> printedPages;    // pages drawn, in order
    std::vector<Bitmap> images;       // Images: one per page printed (white paper)
    bool begun = false;
    bool ended = false;
};

} // namespace tvplatform
