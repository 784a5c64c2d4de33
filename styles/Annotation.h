#pragma once

#include "platform/InPlaceEditors.h"
#include "platform/Window.h"
#include "styles/AnnotationLink.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/LineStyle.h"

#include "vandrel/ChartProtocol.h"

#include <memory>
#include <string>
#include <vector>

class CBaseViewStyle;
class CProjectRecords;
namespace tvplatform {
class IInPlaceEditors;
class MemoryStream;
}

// A point in chart units.
struct SCalloutPoint
{
    int x = 0;
    int y = 0;
};

// One callout: a free text box or picture on a chart, at a fixed place or relative to the box
// of the one task it is linked to, with link lines to the boxes of its linked tasks. It is an
// item of its chart window (position category 2) while the chart shows it.
class CAnnotation : public CStyleXmlObject
{
public:
    // Control id of the callout's text editor.
    static constexpr unsigned kEditorId = 12345;
    // Position category of callout items.
    static constexpr int kCalloutCategory = 2;

    // Border, cell and link line from the default callout style.
    CAnnotation(CBaseViewStyle* viewStyle, bool fixed);
    ~CAnnotation() override;
    CAnnotation(const CAnnotation&) = delete;
    CAnnotation& operator=(const CAnnotation&) = delete;

    // Binds the callout to the records and the view style its chart shows and inserts its
    // item as the last child of the chart's root; false without a chart, a style or a root,
    // or when the chart refuses. Then sends the styles.
    bool CreateChartItem(tvplatform::WindowHandle chart, const CProjectRecords* records, CBaseViewStyle* viewStyle,
                         int boxStyle);
    // Sends the view style's callout connector and item styles, the border and the cell (as
    // cell (0,0) of the box style) to the item, under the wait cursor of the records' user
    // interface; false without an item.
    bool ApplyStyles(int boxStyle);
    // Places the item: a fixed callout at its rectangle, a relative one at its linked box's
    // anchor plus the offset (kept at or right/below minX, minY); adds a link line per linked
    // task that the chart shows; hides the item when nothing is shown.
    void Layout(int minX, int minY);
    // Recomputes the offset origin and offset of a relative callout from its linked box.
    void ComputeOffsetFromLinkedBox();

    // Linked; the key is added unless present; more than one link makes the callout fixed.
    void AddLink(TaskKey key);
    // The first link of the key; true when one was removed. No link left: fixed.
    bool RemoveLink(TaskKey key);
    void RemoveAllLinks();
    // Each link found among the old keys takes the new key at the same position.
    void RenumberLinks(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
    // A relative callout of records with tasks drops, from the last to the first, each link
    // whose task has no row in the view; with no link left it becomes fixed.
    void DropDeletedLinks();

    // Opens the text editor over the item from the editors given (the given text, else the
    // callout's own); false when no editor opened. The editor, control id kEditorId, reports the
    // end of the edit to its parent window, the chart.
    bool BeginTextEdit(tvplatform::IInPlaceEditors& editors, tvplatform::WindowHandle chart, const std::string& text);
    std::string GetText() const { return m_text; }

    void WriteXml(CXMLOutputStream& stream) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    // The picture (owned; null for a text callout).
    void SetImage(std::unique_ptr<tvplatform::MemoryStream> image);
    const tvplatform::MemoryStream* GetImage() const { return m_image.get(); }

    CBaseViewStyle* m_viewStyle;
    const CProjectRecords* m_records = nullptr;
    tvplatform::WindowHandle m_chart = 0;
    std::unique_ptr<tvplatform::EditorFontRequest> m_editorFont; // font of the text editor
    bool m_foreground = false;
    CBorderStyle m_border;
    CCellStyle m_cell;
    CLineStyle m_line;
    ChartItemHandle m_item = 0;
    bool m_shown = false;
    bool m_fixed;
    bool m_linked = false;
    ChartRect m_rect;           // chart units
    int m_offsetX = 0;          // from the anchor point of the linked box
    int m_offsetY = 0;
    int m_offsetOriginX = 50;   // anchor, percent of the linked box's width and height
    int m_offsetOriginY = 50;
    std::string m_text;
    tvplatform::WindowHandle m_editor = 0;
    std::vector<std::unique_ptr<CAnnotationLink>> m_links;

private:
    bool ItemIsCalloutOfChart() const;
    // The box rectangle of a task's item in chart units; false when there is none.
    bool LinkedBox(TaskKey key, ChartItemHandle& item, ChartRect& box) const;

    std::unique_ptr<tvplatform::MemoryStream> m_image;
};

// x = left + width x px / 100 (rounded) when px lies in 0..100, else the centre; y likewise.
SCalloutPoint PointAtPercentOfRect(const ChartRect& rect, int percentX, int percentY);
