/*
 * Plays the part of a printer from preset fields: they decide the answer, the paper, the
 * resolution and a page to refuse. Print lets the client settle the page range in BeginPrinting,
 * gives each page a fresh context, and closes with EndPrinting. Requests, page images and page
 * numbers add up over successive jobs.
 */
#include "graphics/ScriptedPrintJobs.h"

#include "graphics/DeviceContext.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

namespace tvplatform {
namespace {

// A printer's context: the device is pageWidth × pageHeight dots at the printer's resolution.
void Prepare(DeviceContext& dc, const ScriptedPrintJobs& jobs)
{
    dc.SetPrinting(true);
    dc.SetNumColors(jobs.numColors);
}

} // namespace

PrintOutcome ScriptedPrintJobs::Print(const PrintJobRequest& request, IPrintClient& client)
{
    // Logged before the checks, so cancelled requests are recorded as well.
    requests.push_back(request);
    if (!answerOk || pageWidth <= 0 || pageHeight <= 0 || dotsPerInch <= 0)
        return PrintOutcome::Cancelled;
    PrintInfo info;
    info.dialogFlags = request.dialogFlags;
    info.drawRect = PrintRect{0, 0, pageWidth, pageHeight};
    begun = ended = false;

    // The whole job draws on one PDF surface (a page per page), or on a white image per page;
    // beginning and ending measure on a context of the page's size that keeps nothing.
    double points = 72.0 / dotsPerInch;
    cairo_surface_t* pdf = nullptr;
    if (pages == Pages::Pdf) {
        // PDF sizes are in points, 72 to the inch: 2550 dots at 300 per inch become 612.
        pdf = cairo_pdf_surface_create(pdfPath.c_str(), pageWidth * points, pageHeight * points);
        if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(pdf);
            return PrintOutcome::Aborted;
        }
    }
    cairo_surface_t* scratch = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    auto scratchContext = [&] {
        auto dc = std::make_unique<DeviceContext>(scratch, pageWidth, pageHeight, dotsPerInch);
        Prepare(*dc, *this);
        return dc;
    };

    client.BeginPrinting(*scratchContext(), info);
    begun = true;
    // Read after BeginPrinting, where the client may change the range.
    lastPageSet = info.maxPage;
    bool aborted = false;
    // The range and the continue flag are read anew for each page, so the client can end the job
    // from PrintPage.
    for (int page = info.FirstPage(); page <= info.LastPage() && info.continuePrinting; ++page) {
        // Refusal ends the loop but not the job: EndPrinting still runs and earlier pages are
        // kept.
        if (page == refusePage) {
            aborted = true;
            break;
        }
        info.currentPage = page;
        if (pdf) {
            cairo_t* cr = cairo_create(pdf);
            // Lets the client draw in printer dots on a surface measured in points.
            cairo_scale(cr, points, points);
            {
                DeviceContext dc(cr, pageWidth, pageHeight, dotsPerInch);
                Prepare(dc, *this);
                client.PrintPage(dc, info);
            }
            cairo_destroy(cr);
            cairo_surface_show_page(pdf);
        } else {
            Bitmap paper(pageWidth, pageHeight);
            paper.Fill(0xFFFFFF);
            {
                // The context ends with this scope, before the bitmap under it is moved into the
                // list.
                DeviceContext dc(paper, dotsPerInch);
                Prepare(dc, *this);
                client.PrintPage(dc, info);
            }
            images.push_back(std::move(paper));
        }
        printedPages.push_back(page);
    }
    client.EndPrinting(*scratchContext(), info);
    ended = true;
    lastInfo = info;
    cairo_surface_destroy(scratch);
    if (pdf) {
        // Finishing writes out the rest of the PDF before the last reference is dropped.
        cairo_surface_finish(pdf);
        cairo_surface_destroy(pdf);
    }
    return aborted ? PrintOutcome::Aborted : PrintOutcome::Printed;
}

} // namespace tvplatform
