// The sheet's selected block in the standard clipboard forms: tab- and comma-separated text, RTF
// and the clipboard's HTML form, each cell as the sheet shows it.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "records/ProjectRecords.h"
#include "values/ColorText.h"
#include "values/Utf8.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "xml/XMLOutput.h"

#include <cstdio>
#include <unordered_map>

namespace {

constexpr int kBlankField = FID_BLANK;

// The result indexes the style's cell styles, so a category outside 0 to kStyleCategoryCount - 1,
// such as -1, falls back to category 0.
int ClampCategory(int category) { return category >= 0 && category < kStyleCategoryCount ? category : 0; }

// What one column of the block shows: its field, display format and data alignment (0 left,
// 1 centre, 2 right; right for a column outside the style's list, which has no field).
struct SBlockColumn
{
    int styleColumn = -1;
    int field = kBlankField;
    int format = 0;
    int align = 2;
};

// One row of the block: its working-set row, or -2 and below for a blank row.
struct SBlockRow
{
    int row = -2;
    // Text and fill are kept apart because the style picks a category for each through its own
    // policy; both stay 0 for a blank row.
    int textCategory = 0;
    int fillCategory = 0;
    bool IsTask() const { return row >= 0; }
};

// The block as the renderers read it.
struct SBlock
{
    std::vector<SBlockColumn> columns;
    std::vector<SBlockRow> rows;
};

// RTF text: backslash and braces escaped; characters from U+0080 up as "\uN?" with N the signed
// 16-bit UTF-16 unit (two for a character beyond U+FFFF), the "?" standing for a reader that
// knows no Unicode.
void AppendRtfText(std::string& out, std::string_view text)
{
    // Plain ASCII is copied a byte at a time; for anything else Utf8Decode takes the whole
    // character and moves pos past it, so the loop must not advance pos again there.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (byte == '\\' || byte == '{' || byte == '}')
                out += '\\';
            out += static_cast<char>(byte);
            ++pos;
            continue;
        }
        const char32_t ch = Utf8Decode(text, pos);
        const auto unit = [&out](unsigned value) {
            out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)))) + "?";
        };
        if (ch > 0xFFFF) {
            // Splits the character into a surrogate pair. For U+1F600, v is 0xF600, the high unit
            // is 0xD83D (-10179) and the low unit 0xDE00 (-8704).
            const char32_t v = ch - 0x10000;
            unit(0xD800 + static_cast<unsigned>(v >> 10));
            unit(0xDC00 + static_cast<unsigned>(v & 0x3FF));
        } else {
            unit(static_cast<unsigned>(ch));
        }
    }
}

// A style sheet rule inside the head's comment: "<" and ">" (which a face name of a received
// document may hold) as CSS escapes, so that the rule can neither end the comment or the style
// element nor be taken for the fragment's markers.
void WriteCssInComment(CXMLOutputStream& stream, const std::string& css)
{
    std::string safe;
    safe.reserve(css.size());
    // The space after each escape ends it. Without it a following hex digit would join the number:
    // "<a" would become \3Ca, which CSS reads as the single character U+03CA.
    for (const char ch : css) {
        if (ch == '<')
            safe += "\\3C ";
        else if (ch == '>')
            safe += "\\3E ";
        else
            safe += ch;
    }
    stream.Write(safe);
}

// Index of a value in a small table, appended when new.
template <class T>
int IndexIn(std::vector<T>& table, const T& value)
{
    // A linear search, returning the first match. A caller that adds all its values beforehand
    // gets a stable index from later calls, which then append nothing; RenderRtf relies on this.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == value)
            return static_cast<int>(i);
    table.push_back(value);
    return static_cast<int>(table.size() - 1);
}

} // namespace

bool CProjectTaskSheetView::GetClipboardBlock(std::vector<int>& rows, std::vector<int>& columns) const
{
    // The lists hold grid rows and columns, not working-set rows or style columns; CollectBlock
    // converts them. On false their contents are not for use.
    rows.clear();
    columns.clear();
    if (!m_pGrid)
        return false;
    m_pGrid->GetSelectedCells(rows, columns);
    if (!GetRectangularSelection(rows, columns))
        return false;
    // Rows below the last task (or outside the row list) end the block.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (GridRowToRow(rows[i]) == -1) {
            // Cuts at the first row mapped to -1 and drops everything after it, while a blank row,
            // -2 or below, stays. Rows mapped to 4, -2, 5, -1 leave three. When the first row is
            // already -1 the list ends up empty and the result is still true.
            rows.resize(i);
            break;
        }
    return true;
}

namespace {

// The block of the view's selection with what every renderer needs; false when not rectangular.
bool CollectBlock(const CProjectTaskSheetView& view, CTaskSheetViewStyle& style, CProjectDocument& document,
                  SBlock& block)
{
    std::vector<int> gridRows, gridColumns;
    if (!view.GetClipboardBlock(gridRows, gridColumns))
        return false;
    const bool swimlane = style.m_swimlanechart != 0;
    for (const int gridColumn : gridColumns) {
        SBlockColumn column;
        column.styleColumn = view.GridColumnToStyleColumn(gridColumn);
        const int table = style.GetColumnTableSize();
        if (!swimlane && column.styleColumn >= 0 && column.styleColumn < table) {
            const auto j = static_cast<std::size_t>(column.styleColumn);
            column.field = style.GetColumnField(column.styleColumn);
            column.format = style.GetColumnFormat(column.styleColumn);
            if (column.field == FID_NAME && style.m_codednames)
                column.format = FIELD_FORMAT_NAME_WITH_CODE;
            column.align = style.m_colDataAligns[j];
        } else {
            // Resets an index past the table as well, so that the renderers can take any value
            // from 0 up as a valid style column.
            column.styleColumn = -1;
        }
        block.columns.push_back(column);
    }
    const CProjectRecords& records = document.GetRecords();
    for (const int gridRow : gridRows) {
        SBlockRow row;
        row.row = view.GridRowToRow(gridRow);
        if (row.IsTask()) {
            if (const CTaskData* task = records.Rows().GetRowTask(row.row)) {
                row.textCategory = ClampCategory(task->GetStyleCategory(style.m_fonttextpolicy));
                row.fillCategory = ClampCategory(task->GetStyleCategory(style.m_fontfillpolicy));
            }
        }
        block.rows.push_back(row);
    }
    return true;
}

// The text a task row's cell shows (loading the row's task line first, for linked data).
std::string CellText(CProjectDocument& document, const SBlockRow& row, const SBlockColumn& column)
{
    if (!row.IsTask() || column.field == kBlankField)
        return {};
    CProjectRecords& records = document.GetRecords();
    records.LoadTaskLine(records.RowToTaskIndex(row.row));
    return document.GetRowFieldText(row.row, column.field, column.format);
}

} // namespace

bool CProjectTaskSheetView::RenderDelimitedText(std::string& file, char separator)
{
    // Returns true even when there is no style or no rectangular block; file is then left as it
    // was. Otherwise the text is appended to file.
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    SBlock block;
    if (!style || !CollectBlock(*this, *style, m_document, block))
        return true;
    for (const SBlockRow& row : block.rows) {
        // A blank row still gets its separators, so columns stay aligned: with three columns it
        // comes out as two separators and a line end.
        for (std::size_t c = 0; c < block.columns.size(); ++c) {
            if (c > 0)
                file += separator;
            const std::string text = CellText(m_document, row, block.columns[c]);
            if (text.find('"') == std::string::npos && text.find(separator) == std::string::npos) {
                file += text;
                continue;
            }
            file += '"';
            // Each inner quote is doubled: the text 5" pipe, cut becomes "5"" pipe, cut" in CSV.
            for (const char ch : text) {
                if (ch == '"')
                    file += '"';
                file += ch;
            }
            file += '"';
        }
        file += "\r\n";
    }
    return true;
}

bool CProjectTaskSheetView::RenderCsv(std::string& file) { return RenderDelimitedText(file, ','); }

bool CProjectTaskSheetView::RenderText(std::string& file) { return RenderDelimitedText(file, '\t'); }

bool CProjectTaskSheetView::RenderRtf(std::string& file)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return true;
    // The right edges below come from the style's column widths, so the grid's current widths have
    // to be stored there first.
    StoreColumnWidthsInStyle();
    SBlock block;
    if (!CollectBlock(*this, *style, m_document, block))
        return true;
    // Right edges in twips, 15 per pixel.
    std::vector<long long> rightEdges;
    // \cellx takes a cell's right edge measured from the left, not its width, hence the running
    // sum: widths of 100 and 60 pixels give 1500 and 2400. A column outside the style adds 0 and
    // shares the edge before it.
    long long edge = 0;
    for (const SBlockColumn& column : block.columns) {
        edge += 15LL * (column.styleColumn >= 0 ? style->GetColumnWidth(column.styleColumn) : 0);
        rightEdges.push_back(edge);
    }
    const auto textStyle = [&](const SBlockRow& row) -> const CSheetCellStyle& {
        return style->m_cellStyles[static_cast<std::size_t>(row.IsTask() ? row.textCategory : 0)];
    };
    const auto fillStyle = [&](const SBlockRow& row) -> const CSheetCellStyle& {
        return style->m_cellStyles[static_cast<std::size_t>(row.IsTask() ? row.fillCategory : 0)];
    };
    // The tables first: faces and colours in order of first appearance, black first.
    std::vector<std::string> faces;
    // The cell borders are written with \brdrcf0, so black has to stay at index 0.
    std::vector<COLORREF> colours{0};
    // RTF needs the font and colour tables ahead of the rows that refer to them by number, so this
    // pass gathers every value the row loop will look up. It must cover the same styles as that
    // loop, or an IndexIn call there would append an entry the written table lacks.
    for (const SBlockRow& row : block.rows) {
        IndexIn(faces, textStyle(row).m_font.m_faceName);
        IndexIn(colours, textStyle(row).m_fontColor);
        IndexIn(colours, fillStyle(row).m_fillColor);
    }
    file += "{\\rtf1\\ansi\\par {\\fonttbl ";
    for (std::size_t j = 0; j < faces.size(); ++j) {
        file += "{\\f" + std::to_string(j) + "\\fnil\\fcharset0 ";
        AppendRtfText(file, faces[j]);
        file += ";}";
    }
    file += "}{\\colortbl ";
    for (const COLORREF colour : colours)
        file += ColorToRtf(colour) + ";";
    file += "}\\par ";
    // The indent in force after the last cell. No \pard is written, so \li carries on from cell to
    // cell and across rows, and a new one is needed only when the value changes.
    int lastIndent = 0;
    for (const SBlockRow& row : block.rows) {
        const CSheetCellStyle& text = textStyle(row);
        const int fill = IndexIn(colours, fillStyle(row).m_fillColor);
        file += "\\trowd \\trgaph30\\trleft-30\\trrh0";
        for (std::size_t c = 0; c < block.columns.size(); ++c) {
            file += "\\clbrdrt\\brdrs\\brdrw15\\brdrcf0 \\clbrdrl\\brdrs\\brdrw15\\brdrcf0 "
                    "\\clbrdrb\\brdrs\\brdrw15\\brdrcf0 \\clbrdrr\\brdrs\\brdrw15\\brdrcf0 ";
            file += "\\clcbpat" + std::to_string(fill) + " \\cellx" + std::to_string(rightEdges[c]);
        }
        file += "\\intbl \\plain \\f" + std::to_string(IndexIn(faces, text.m_font.m_faceName)) + text.m_font.ToRtf();
        const int textColour = IndexIn(colours, text.m_fontColor);
        const int indentLevel =
            row.IsTask() && style->m_indentname ? style->GetIndentLevel(row.row, m_document) : 0;
        for (const SBlockColumn& column : block.columns) {
            if (column.styleColumn < 0 || column.align == 2)
                file += "\\qr ";
            else
                file += column.align == 1 ? "\\qc " : "\\ql ";
            file += "\\cf" + std::to_string(textColour) + " ";
            if (row.IsTask()) {
                // Twips by outline level: level 1 gives 40, level 2 gives 160, level 3 gives 280.
                // Cells of a task row other than the indented name go back to 0.
                const int indent = column.field == FID_NAME && style->m_indentname ? indentLevel * 120 - 80 : 0;
                if (indent != lastIndent) {
                    file += "\\li" + std::to_string(indent) + " ";
                    lastIndent = indent;
                }
                AppendRtfText(file, CellText(m_document, row, column));
            }
            file += "\\cell ";
        }
        file += "\\intbl \\row";
    }
    file += "}";
    return true;
}

bool CProjectTaskSheetView::RenderHtml(std::string& file)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    SBlock block;
    if (!style || !CollectBlock(*this, *style, m_document, block))
        return true;
    // Built apart from file, because the header's offsets count from the first byte of this HTML
    // block.
    std::string html;
    html.reserve(8192);
    CXMLOutputStream stream(html);
    stream.SetIndent(false);
    // Each offset starts as eight zeros, so filling in eight digits later moves nothing and
    // positions measured before remain right.
    const std::string_view header = "Version:0.9\r\nStartHTML:00000000\r\nEndHTML:00000000\r\n"
                                    "StartFragment:00000000\r\nEndFragment:00000000\r\n<html>\r\n";
    stream.Write(header);
    // The head: one class per text category of the task rows, numbered in order of appearance.
    std::unordered_map<int, int> classes;
    stream.Write("<head>");
    stream.BeginElement("style");
    stream.CloseStartTag();
    stream.Write("<!-- \r\n");
    for (const SBlockRow& row : block.rows) {
        if (!row.IsTask() || classes.count(row.textCategory))
            continue;
        // Taken before the insertion, so numbering starts at 0: rows with text categories 3, 0, 3
        // give .s0 for category 3 and .s1 for category 0. Fill categories play no part in the
        // HTML.
        const int number = static_cast<int>(classes.size());
        classes.emplace(row.textCategory, number);
        std::string css;
        style->m_cellStyles[static_cast<std::size_t>(row.textCategory)].WriteCss(".s" + std::to_string(number), css);
        WriteCssInComment(stream, css);
    }
    stream.Write(" -->\r\n");
    stream.EndElement("style");
    stream.Write("\r\n</head>\r\n");
    stream.Write("<body>\r\n<!--StartFragment -->\r\n");
    stream.BeginElement("table");
    stream.Write(" border='0' style='padding-left: 0.2cm; padding-right: 0.2cm; border-collapse:collapse'");
    stream.CloseStartTag();
    stream.Write("\r\n");
    for (const SBlockRow& row : block.rows) {
        stream.BeginElement("tr");
        if (!row.IsTask()) {
            stream.CloseStartTag();
            for (std::size_t c = 0; c < block.columns.size(); ++c) {
                stream.BeginElement("td");
                stream.CloseStartTag();
                stream.EndElement("td");
            }
        } else {
            // The head pass gave a class to the category of every task row, so this lookup finds
            // an entry and never adds one.
            stream.WriteAttribute("class", "s" + std::to_string(classes[row.textCategory]));
            stream.CloseStartTag();
            for (const SBlockColumn& column : block.columns) {
                const std::string text = CellText(m_document, row, column);
                stream.BeginElement("td");
                if (column.styleColumn < 0 || column.align == 2)
                    stream.WriteAttribute("align", "right");
                else if (column.align == 0)
                    stream.WriteAttribute("align", "left");
                else if (column.align == 1)
                    stream.WriteAttribute("align", "center");
                if (text.find(' ') != std::string::npos)
                    stream.WriteAttribute("nowrap", "nowrap");
                stream.CloseStartTag();
                if (column.field == FID_NAME && style->m_indentname) {
                    stream.BeginElement("div");
                    // The name's outline depth goes out as an Office style property that counts
                    // characters: level 1 gives 0, level 3 gives 2.
                    stream.WriteAttribute("style", "mso-char-indent-count:" +
                                                       std::to_string(style->GetIndentLevel(row.row, m_document) - 1));
                    stream.CloseStartTag();
                    stream.WriteEscaped(text);
                    stream.EndElement("div");
                } else {
                    stream.WriteEscaped(text);
                }
                stream.EndElement("td");
            }
        }
        stream.EndElement("tr");
        stream.Write("\r\n");
    }
    stream.EndElement("table");
    stream.Write("\r\n<!--EndFragment-->\r\n</body>\r\n</html>\n");
    // The header's offsets: eight digits each, in place of its zeros.
    const auto patch = [&html](std::string_view label, std::size_t value) {
        const std::size_t at = html.find(label);
        char digits[16];
        // Zero-padded to the width of the placeholder: "<html>" follows 97 bytes of header lines,
        // so StartHTML becomes 00000097.
        std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(value));
        html.replace(at + label.size(), 8, digits);
    };
    // Cell text is escaped and "<" and ">" in style rules are replaced, so the first match is the
    // marker itself. The start offset points at the opening marker, and the end offset at the
    // first byte of the closing one.
    const std::size_t startFragment = html.find("<!--StartFragment -->");
    const std::size_t endFragment = html.find("<!--EndFragment-->");
    patch("StartHTML:", html.find("<html>"));
    patch("EndHTML:", html.size());
    patch("StartFragment:", startFragment);
    patch("EndFragment:", endFragment);
    file += html;
    return true;
}
