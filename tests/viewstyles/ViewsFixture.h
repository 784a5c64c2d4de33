#pragma once

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/GraphicsDrawingServices.h"
#include "records/WorkingSetFixture.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/WBSViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <memory>
#include <string>
#include <vector>

// Records with a document over them, the chart library's window class registered, a plain
// window as the program's main window (the parent of hidden charts) and one chart window of
// the test's own under it. The records measure with the test's drawing layer.
class ViewsTest : public WorkingSetTest
{
protected:
    ViewsTest() { m_projectDrawing = &m_drawing; }

    // A bitmap context of U = 96 whose logical units are pixels.
    struct SCanvas
    {
        tvplatform::Bitmap bitmap{600, 300};
        std::unique_ptr<tvplatform::DeviceContext> dc;
        SCanvas()
        {
            bitmap.Fill(0xFFFFFF);
            dc = std::make_unique<tvplatform::DeviceContext>(bitmap);
        }
    };

    void SetUp() override;
    void TearDown() override;

    // Records of an outline (levels after the project summary task), names "T1", "T2", ...,
    // summary flags from the outline, and a document over them.
    CProjectRecords& MakeProject(const std::vector<int>& levels);
    CChartDocument& Document() const { return *m_document; }
    // A WBS style of a new view (one Name cell per box), sent to the chart.
    void StartStyle(CWBSViewStyle& style);
    // Sends the style, builds the items and lays the chart out.
    void Build(CWBSViewStyle& style);

    ChartItemHandle ItemOfRow(int row) const { return static_cast<ChartItemHandle>(m_records->GetRowData(row)); }
    std::string ItemText(ChartItemHandle item) const;
    ChartItemRecord ItemRecord(ChartItemHandle item, std::uint32_t mask) const;

    tvplatform::WindowHandle m_main = 0;
    CZEZadoCtrl m_chart;
    // What the test measures, draws and makes pictures with.
    tvplatform::GraphicsDrawingServices m_drawing;
    std::unique_ptr<CChartDocument> m_document;
};

// A parent window that answers nothing (the program's main window in tests).
tvplatform::WindowHandle CreatePlainWindow();

// Whether some pixel of the picture's rectangle (clipped to the picture) has the colour.
bool HasColourIn(const tvplatform::Bitmap& picture, tvplatform::ColorValue colour, int left, int top, int right,
                 int bottom);
