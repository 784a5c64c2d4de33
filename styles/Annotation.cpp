/*
 * Shows a text callout as an item of a chart window, places it and draws links from it to the
 * boxes of tasks. CreateChartItem must have made the item before Layout can place it. A fixed
 * callout keeps its stored rectangle, while a free one is placed at an offset from an anchor point
 * on a linked box; ComputeOffsetFromLinkedBox derives that offset back from the current rectangle.
 * Links name tasks by key, and row and chart item are looked up at each use. The remaining code
 * edits the text in place and writes and reads the "annotation" element.
 */
#include "styles/Annotation.h"

#include "platform/MemoryStream.h"
#include "platform/SystemMetrics.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/Base64.h"
#include "styles/BaseViewStyle.h"
#include "styles/ChartItemCalls.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "styles/StyleFilter.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

using tvplatform::LParam;
using tvplatform::SendWindowMessage;
using tvplatform::WParam;

namespace {

// CCM_GETNEXTITEM codes.
constexpr WParam kRootItem = 0;
constexpr WParam kFirstDisplayed = 5;
constexpr WParam kSelectedItem = 9;
constexpr WParam kNextDisplayed = 16;
// CCM_EXPAND actions.
constexpr WParam kHideItem = 5;
constexpr WParam kShowItem = 6;
// CCM_GETITEMRECT parts.
constexpr int kClientBounds = -1;
constexpr int kChartBox = -6;
// List mode that keeps a callout in front of the boxes.
constexpr int kForegroundListMode = 1;

// a x b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(long long a, long long b, long long c)
{
    if (c == 0)
        return -1;
    const long long product = a * b;
    // Half the divisor is added to the magnitude and the sign is put back afterwards, so negative
    // values round away from zero too: -5 x 50 / 100 gives (250 + 50) / 100 = 3, returned as -3.
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

ChartItemHandle NextItem(tvplatform::WindowHandle chart, WParam code, ChartItemHandle item)
{
    return static_cast<ChartItemHandle>(SendWindowMessage(chart, CCM_GETNEXTITEM, code, item));
}

bool GetItemRect(tvplatform::WindowHandle chart, ChartItemHandle item, int part, ChartRect& rect)
{
    // The item handle goes in through the rectangle's first field, so the rectangle is input as
    // well as output and whatever the caller had in it is lost.
    rect = ChartRect{static_cast<std::int32_t>(item), 0, 0, 0};
    return SendWindowMessage(chart, CCM_GETITEMRECT, static_cast<WParam>(static_cast<std::intptr_t>(part)),
                             reinterpret_cast<LParam>(&rect)) != 0;
}

void SetItemRect(tvplatform::WindowHandle chart, ChartItemHandle item, ChartRect rect)
{
    SendWindowMessage(chart, CCM_SETITEMRECT, reinterpret_cast<WParam>(&rect), item);
}

} // namespace

// Each axis is worked out by itself, and a percentage outside 0 to 100 stands for the middle. With
// left 100 and right 300, 25 percent gives 100 + 50 = 150, and -1 gives 200.
SCalloutPoint PointAtPercentOfRect(const ChartRect& rect, int percentX, int percentY)
{
    SCalloutPoint point;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    point.x = percentX >= 0 && percentX <= 100 ? rect.left + MulDiv(width, percentX, 100) : rect.left + width / 2;
    point.y = percentY >= 0 && percentY <= 100 ? rect.top + MulDiv(height, percentY, 100) : rect.top + height / 2;
    return point;
}

CAnnotation::CAnnotation(CBaseViewStyle* viewStyle, bool fixed) : m_viewStyle(viewStyle), m_fixed(fixed)
{
    const CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    m_border = defaults.m_border;
    m_cell = defaults.m_cell;
    m_line = defaults.m_line;
}

CAnnotation::~CAnnotation() = default;

void CAnnotation::SetImage(std::unique_ptr<tvplatform::MemoryStream> image) { m_image = std::move(image); }

// ---------------------------------------------------------------------------------------------
// Chart item

bool CAnnotation::CreateChartItem(tvplatform::WindowHandle chart, const CProjectRecords* records,
                                  CBaseViewStyle* viewStyle, int boxStyle)
{
    // Records and chart are stored before the checks, so they are set even when the call returns
    // false.
    m_records = records;
    m_chart = chart;
    // A null view style keeps the one the callout already has; without either, no item is made.
    if (viewStyle)
        m_viewStyle = viewStyle;
    if (!chart || !tvplatform::IsWindowHandle(chart) || !m_viewStyle)
        return false;
    const ChartItemHandle root = NextItem(chart, kRootItem, 0);
    if (!root)
        return false;
    m_item = chartitem::InsertItem(chart, m_text.c_str(), -1, root, boxStyle, 0, 0, kCalloutCategory);
    if (!m_item)
        return false;
    // The item and the view style were both checked above, so this call has what it needs and its
    // result can be ignored.
    ApplyStyles(boxStyle);
    return true;
}

// Needs an existing item and a view style. It pushes the connector, item, border and cell styles
// to the chart, and shows and measures the item on the way.
bool CAnnotation::ApplyStyles(int boxStyle)
{
    if (!m_item || !m_viewStyle)
        return false;
    ApplyConnectorStyleToItem(m_item, m_chart, m_viewStyle->GetCalloutConnectorStyle());
    // A copy is changed, so the callout category does not get into the view's shared style.
    // ItemIsCalloutOfChart later recognizes the item by this category.
    CItemStyle itemStyle(m_viewStyle->GetCalloutItemStyle());
    itemStyle.m_poscategory = kCalloutCategory;
    ApplyItemStyleToItem(itemStyle, m_item, m_chart);
    chartitem::SetItemSizeGroups(m_chart, m_item, -1, -1);
    SendWindowMessage(m_chart, CCM_EXPAND, kShowItem, m_item);
    {
        // The braces end the wait cursor right after measuring. Without records there is no user
        // interface to ask for, so the silent one stands in.
        tvplatform::WaitCursor wait(m_records ? m_records->Services().Ui() : tvplatform::SilentUiServices());
        SendWindowMessage(m_chart, CCM_UPDATE, CCU_MEASUREITEM, m_item);
    }
    ApplyBorderStyleToItem(m_chart, m_item, m_border);
    // This sets the member itself, so WriteXml saves the cell with this type from then on.
    m_cell.m_type = 1; // "wraptext"
    SendCellStyleToChart(m_chart, 0, m_cell, boxStyle, 0, false);
    if (m_foreground)
        chartitem::SetItemListMode(m_chart, m_item, kForegroundListMode);
    m_shown = true;
    return true;
}

bool CAnnotation::ItemIsCalloutOfChart() const
{
    // The chart never issues a handle twice, so an item it still answers for is still in its
    // tree: asking the item replaces a walk over the whole tree.
    ChartItemRecord record;
    record.mask = CCIF_POSCATEGORY;
    record.item = m_item;
    // Both tests are needed: the chart must still know the handle, and the item must be a callout
    // and not, for example, a task box.
    return SendWindowMessage(m_chart, CCM_GETITEM, 0, reinterpret_cast<LParam>(&record)) != 0 &&
           record.poscategory == kCalloutCategory;
}

// Fails when there are no records, the task has no row, the row has no chart item or the chart
// gives no rectangle. The item may already be set when the last of these fails.
bool CAnnotation::LinkedBox(TaskKey key, ChartItemHandle& item, ChartRect& box) const
{
    if (!m_records)
        return false;
    const int row = m_records->FindRowOfTaskKey(key);
    if (row < 0)
        return false;
    item = static_cast<ChartItemHandle>(m_records->GetRowData(row));
    return item != 0 && GetItemRect(m_chart, item, kChartBox, box);
}

// Rebuilds the callout's links and decides anew whether it is shown. A callout with links appears
// only if at least one linked task's item is displayed; a fixed one without links always appears.
// The minimum coordinates bound only callouts that are not fixed.
void CAnnotation::Layout(int minX, int minY)
{
    if (!m_records || !tvplatform::IsWindowHandle(m_chart))
        return;
    m_shown = false;
    if (!m_item || !ItemIsCalloutOfChart())
        return;
    // The loop below adds the links again, so without this step each layout would pile new ones on
    // the old.
    SendWindowMessage(m_chart, CCM_REMOVELINKS, 0, m_item);
    if (m_fixed) {
        // A fixed callout with links is not shown yet; that waits until a displayed linked item is
        // found. Its rectangle is set either way.
        if (m_links.empty()) {
            SendWindowMessage(m_chart, CCM_EXPAND, kShowItem, m_item);
            m_shown = true;
        }
        SetItemRect(m_chart, m_item, m_rect);
    }

    // The displayed items, walked once for all links.
    std::unordered_set<ChartItemHandle> displayed;
    if (!m_links.empty()) {
        for (ChartItemHandle item = NextItem(m_chart, kFirstDisplayed, 0); item != 0;
             item = NextItem(m_chart, kNextDisplayed, item)) {
            if (!displayed.insert(item).second)
                break; // a walk that comes round again has ended
        }
    }
    for (const auto& link : m_links) {
        if (!m_records)
            break;
        const int row = m_records->FindRowOfTaskKey(link->m_key);
        if (row < 0)
            continue;
        const auto taskItem = static_cast<ChartItemHandle>(m_records->GetRowData(row));
        // Both ends must be displayed for a link to be drawn. Links whose task has no row or no
        // item are passed over but stay in m_links.
        if (taskItem == 0 || !displayed.contains(m_item) || !displayed.contains(taskItem))
            continue;
        SendWindowMessage(m_chart, CCM_EXPAND, kShowItem, m_item);
        if (!m_fixed) {
            ChartRect box;
            GetItemRect(m_chart, taskItem, kChartBox, box);
            // The callout goes to the anchor plus the stored offset. If several links reach this
            // point, the last one sets the final place.
            const SCalloutPoint anchor = PointAtPercentOfRect(box, m_offsetOriginX, m_offsetOriginY);
            const int width = m_rect.right - m_rect.left;
            const int height = m_rect.bottom - m_rect.top;
            ChartRect placed{anchor.x + m_offsetX, anchor.y + m_offsetY, 0, 0};
            // Clamping moves the callout without resizing it, as right and bottom are derived
            // afterwards. With anchor 150, offset -200 and minimum 0, left goes from -50 to 0, and
            // a width of 80 gives right 80. The offset itself is unchanged, so the callout returns
            // to it once there is room.
            if (placed.top < minY)
                placed.top = minY;
            if (placed.left < minX)
                placed.left = minX;
            placed.right = placed.left + width;
            placed.bottom = placed.top + height;
            m_rect = placed;
            SetItemRect(m_chart, m_item, m_rect);
        }
        ChartLinkRecord record;
        record.first = m_item;
        record.second = taskItem;
        record.crossingSize = 0;
        record.fontIndex = 0;
        record.boxFillColor = 0;
        record.line.color = m_line.m_color;
        record.line.style = m_line.m_style;
        record.line.width = m_line.m_width;
        // The "to" arrow sits at the callout, where the link starts.
        record.line.startArrow = ChartArrowRecord{m_line.m_to.m_style, m_line.m_to.m_size, m_line.m_to.m_color,
                                                  m_line.m_to.m_bkcolor};
        record.line.endArrow = ChartArrowRecord{m_line.m_from.m_style, m_line.m_from.m_size, m_line.m_from.m_color,
                                                m_line.m_from.m_bkcolor};
        SendWindowMessage(m_chart, CCM_ADDLINK, 0, reinterpret_cast<LParam>(&record));
        m_shown = true;
        m_linked = true;
    }

    if (!m_shown) {
        // A selected callout hands the selection to the first displayed item before it is hidden,
        // so the selection is not left on an invisible item.
        if (NextItem(m_chart, kSelectedItem, 0) == m_item)
            SendWindowMessage(m_chart, CCM_SELECTITEM, 0, NextItem(m_chart, kFirstDisplayed, 0));
        SendWindowMessage(m_chart, CCM_EXPAND, kHideItem, m_item);
    } else if (m_foreground) {
        chartitem::SetItemListMode(m_chart, m_item, kForegroundListMode);
    }
}

// The inverse of Layout's placing, for use once m_rect has a new position. The first link whose
// box can be found counts; if there is none, origin and offset stay as they are.
void CAnnotation::ComputeOffsetFromLinkedBox()
{
    ChartRect box;
    ChartItemHandle item = 0;
    bool found = false;
    for (const auto& link : m_links) {
        if (LinkedBox(link->m_key, item, box)) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    // An origin of 50/50 anchors the callout to the middle of the box and is kept. With any other
    // pair both axes are chosen again, even if one of them is 50.
    if (m_offsetOriginX != 50 || m_offsetOriginY != 50) {
        // Per axis: the side of the box the callout lies beyond, or the nearer side.
        auto choose = [](int cLow, int cHigh, int bLow, int bHigh, int current) {
            // For a box from 100 to 200, a callout from 50 to 150 takes the low side (0), and one
            // from 150 to 250 takes the high side (100).
            if (cLow < bLow && cHigh < bHigh)
                return 0;
            if (cHigh > bHigh && cLow > bLow)
                return 100;
            // Reached when the callout starts before the box and ends at or beyond its end, such
            // as 50 to 250 over a box from 100 to 200.
            if (cLow < bLow)
                return 100;
            // Inside the box the nearer side wins: 110 to 130 in a box from 100 to 200 leaves 70
            // after it and 10 before it, giving 0. Equal gaps give 100.
            if (cLow >= bLow && cHigh <= bHigh)
                return bHigh - cHigh > cLow - bLow ? 0 : 100;
            // Left for a callout that starts exactly where the box starts and ends beyond it; the
            // origin does not change.
            return current;
        };
        m_offsetOriginX = choose(m_rect.left, m_rect.right, box.left, box.right, m_offsetOriginX);
        m_offsetOriginY = choose(m_rect.top, m_rect.bottom, box.top, box.bottom, m_offsetOriginY);
    }
    const SCalloutPoint anchor = PointAtPercentOfRect(box, m_offsetOriginX, m_offsetOriginY);
    // Layout adds this difference back to the anchor. With the anchor at 200 and the callout's
    // left at 150 the offset is -50, and 200 - 50 gives 150 again.
    m_offsetX = m_rect.left - anchor.x;
    m_offsetY = m_rect.top - anchor.y;
}

// ---------------------------------------------------------------------------------------------
// Links

void CAnnotation::AddLink(TaskKey key)
{
    m_linked = true;
    const bool present =
        std::any_of(m_links.begin(), m_links.end(), [key](const auto& link) { return link->m_key == key; });
    if (!present)
        m_links.push_back(std::make_unique<CAnnotationLink>(key));
    // There is only one offset, which cannot follow several boxes, so a second link pins the
    // callout to its rectangle. Removing links later does not undo this.
    if (m_links.size() > 1)
        m_fixed = true;
}

bool CAnnotation::RemoveLink(TaskKey key)
{
    const auto found = std::find_if(m_links.begin(), m_links.end(), [key](const auto& link) { return link->m_key == key; });
    if (found == m_links.end())
        return false;
    m_links.erase(found);
    // With no link left there is no box to measure an offset from, and Layout shows a callout
    // without links only when it is fixed.
    if (m_links.empty())
        m_fixed = true;
    return true;
}

void CAnnotation::RemoveAllLinks()
{
    m_links.clear();
    m_fixed = true;
}

void CAnnotation::RenumberLinks(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    const COverrideIdMap keys(oldKeys, newKeys);
    // Each link is looked up once by its old key, so exchanged keys (1 to 2 and 2 to 1) come out
    // right. Keys that are not in the map stay as they are.
    for (auto& link : m_links)
        if (const TaskKey* key = keys.Find(link->m_key))
            link->m_key = *key;
}

void CAnnotation::DropDeletedLinks()
{
    // Fixed callouts keep links to tasks that are gone, which Layout passes over. An empty task
    // list drops nothing, as otherwise every link would be lost.
    if (m_fixed || !m_records || m_records->TaskList().GetTaskCount() == 0)
        return;
    // Counting down keeps the remaining indices valid after an erase; the test comes before the
    // decrement, so the unsigned index stops at 0.
    for (std::size_t i = m_links.size(); i-- > 0;)
        if (m_records->FindRowOfTaskKey(m_links[i]->m_key) < 0)
            m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_links.empty())
        m_fixed = true;
}

// ---------------------------------------------------------------------------------------------
// Text editing

bool CAnnotation::BeginTextEdit(tvplatform::IInPlaceEditors& editors, tvplatform::WindowHandle chart,
                                const std::string& text)
{
    // The editor covers the item's current bounds, so the chart item must exist and the chart must
    // give its rectangle.
    ChartRect bounds;
    if (!m_item || !GetItemRect(chart, m_item, kClientBounds, bounds))
        return false;
    tvplatform::EditRequest request;
    // The editor reports its end to the chart's owner, where the view hears it as it hears the
    // cell editors' ends (the chart passes on no notifications of its own children); a chart
    // without an owner gets them itself.
    const tvplatform::WindowHandle owner = tvplatform::ParentWindow(chart);
    request.parent = owner ? owner : chart;
    request.rect = tvplatform::EditorRect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    request.style = tvplatform::kEditMultiLine | tvplatform::kEditAutoVScroll | tvplatform::kEditWantReturn;
    request.id = kEditorId;
    // An empty text means that editing starts from the callout's stored text.
    request.text = text.empty() ? m_text : text;
    m_editor = editors.CreateEdit(request);
    if (!m_editor)
        return false;

    // The cell's font at the chart's zoom on the chart's screen; the previous one goes.
    const int zoom = static_cast<int>(SendWindowMessage(chart, CCM_GETZOOM, 0, 0));
    auto font = std::make_unique<tvplatform::EditorFontRequest>();
    font->face = m_cell.m_font.m_faceName;
    // Zoom is applied first, in whole numbers, then points become pixels at 72 points to the inch.
    // Size 10 at zoom 150 and 96 pixels per inch gives 15, then 15 x 96 / 72 = 20; size 9 at zoom
    // 125 is cut to 11 and gives 15.
    font->height = MulDiv(static_cast<long long>(m_cell.m_font.m_size) * zoom / 100,
                          tvplatform::ScreenPixelsPerInchY(), 72);
    font->weight = m_cell.m_font.IsBold() ? 700 : 400;
    font->italic = m_cell.m_font.IsItalic();
    font->underline = m_cell.m_font.IsUnderline();
    font->strikeOut = m_cell.m_font.IsStrikeout();
    // The callout owns the request, so it lives on after this call while the editor is open.
    m_editorFont = std::move(font);
    editors.SetFontRequest(m_editor, *m_editorFont);
    return true;
}

// ---------------------------------------------------------------------------------------------
// XML

void CAnnotation::WriteXml(CXMLOutputStream& stream) const
{
    stream.BeginElement("annotation");
    stream.WriteIntAttribute("left", m_rect.left);
    stream.WriteIntAttribute("top", m_rect.top);
    stream.WriteIntAttribute("right", m_rect.right);
    stream.WriteIntAttribute("bottom", m_rect.bottom);
    stream.WriteBoolAttribute("fixed", m_fixed);
    // A fixed callout does not use its offsets, so they are left out; OnBegin skips them under the
    // same condition.
    if (!m_fixed) {
        stream.WriteIntAttribute("offsetX", m_offsetX);
        stream.WriteIntAttribute("offsetY", m_offsetY);
        stream.WriteIntAttribute("offsetoriginX", m_offsetOriginX);
        stream.WriteIntAttribute("offsetoriginY", m_offsetOriginY);
    }
    stream.WriteBoolAttribute("linked", m_linked);
    stream.WriteBoolAttribute("foreground", m_foreground);
    stream.WriteAttribute("text", m_text);
    if (m_image)
        stream.WriteAttribute("image", StreamToBase64(*m_image));
    // Attributes have to be written before this point and child elements after it.
    stream.CloseStartTag();
    m_border.WriteXml(stream, nullptr, nullptr);
    m_cell.WriteXml(stream, nullptr, 1, 1, -1, true);
    // The flag decides, not the list: links held while m_linked is false are not saved. AddLink
    // sets the flag for that reason among others.
    if (m_linked) {
        m_line.WriteXml(stream, nullptr, nullptr);
        for (const auto& link : m_links) {
            stream.BeginElement("link");
            stream.WriteAttribute("uid", std::to_string(link->m_key));
            stream.EndEmptyElement();
        }
    }
    stream.EndElement("annotation");
}

void CAnnotation::OnBegin(CXMLInputStream& input)
{
    input.GetIntAttribute("left", m_rect.left);
    input.GetIntAttribute("top", m_rect.top);
    input.GetIntAttribute("right", m_rect.right);
    input.GetIntAttribute("bottom", m_rect.bottom);
    input.GetBoolAttribute("fixed", m_fixed);
    // "fixed" has to be read first, because it decides whether the offsets are read at all.
    if (!m_fixed) {
        input.GetIntAttribute("offsetX", m_offsetX);
        input.GetIntAttribute("offsetY", m_offsetY);
        input.GetIntAttribute("offsetoriginX", m_offsetOriginX);
        input.GetIntAttribute("offsetoriginY", m_offsetOriginY);
        // An origin outside 0 to 100 becomes 50, the same middle that PointAtPercentOfRect would
        // use for it.
        if (m_offsetOriginX < 0 || m_offsetOriginX > 100)
            m_offsetOriginX = 50;
        if (m_offsetOriginY < 0 || m_offsetOriginY > 100)
            m_offsetOriginY = 50;
    }
    input.GetBoolAttribute("linked", m_linked);
    input.GetBoolAttribute("foreground", m_foreground);
    input.GetStringAttribute("text", m_text);
    // An image from earlier use is dropped first, so a missing or empty attribute leaves the
    // callout without one.
    m_image.reset();
    if (const char* image = input.FindAttribute("image"); image && *image)
        m_image = Base64ToStream(std::char_traits<char>::length(image), image);
    BeginOwnElement(input);
}

int CAnnotation::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Elements nested deeper are ignored, so a "line" or "border" inside another child does not
    // overwrite the callout's own.
    if (!IsDirectChild(input))
        return 0;
    if (name == "border") {
        m_border.OnBegin(input);
    } else if (name == "cell") {
        m_cell.OnBegin(input);
    } else if (name == "line") {
        m_line.OnBegin(input);
    } else if (name == "link") {
        TaskKey key = 0;
        const char* uid = input.FindAttribute("uid");
        // A link without a readable uid is skipped. The others are appended directly and not
        // through AddLink, so the "fixed" and "linked" flags stay as the attributes gave them.
        if (uid && ParseOverrideId(uid, key))
            m_links.push_back(std::make_unique<CAnnotationLink>(key));
    }
    return 0;
}
