#pragma once

#include "platform/Window.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include "vandrel/ChartProtocol.h"

class CGridStyle;

#include <functional>
#include <string>
#include <vector>

namespace stylestest {

// What a writer puts into a stream, without the stream's line breaks and tabs.
inline std::string Written(const std::function<void(CXMLOutputStream&)>& write)
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.SetIndent(false);
    write(stream);
    return text;
}

// Hands the text's root element to an object as its owner would (OnBegin), so the object reads
// the element and whatever lies inside it. The parse's result.
class CRootOwner : public CXMLObject
{
public:
    explicit CRootOwner(CXMLObject& child) : m_child(child) {}
    int OnStartElement(CXMLInputStream& input, std::string_view) override
    {
        if (!m_begun) {
            m_begun = true;
            m_child.OnBegin(input);
        }
        return 0;
    }

private:
    CXMLObject& m_child;
    bool m_begun = false;
};

// Expects every covered cell to lie in exactly one owner's range.
void ExpectConsistentSpans(const CGridStyle& grid);

inline bool ReadInto(CXMLObject& object, const std::string& xml)
{
    CRootOwner owner(object);
    CXMLInputStream input;
    return input.ParseBuffer(xml, owner);
}

// A window that records every message it receives (message, wParam) and answers 1.
class CRecordingWindow
{
public:
    CRecordingWindow();
    ~CRecordingWindow();
    tvplatform::WindowHandle Handle() const { return m_window; }
    int Count(unsigned message) const;
    // The records of the messages of one kind, copied when received.
    std::vector<ChartMergeRecord> merges;
    std::vector<ChartCellRecord> cells;
    std::vector<std::pair<unsigned, std::uint32_t>> masks; // message and the record's mask
    std::vector<unsigned> messages;

private:
    static tvplatform::LResult Procedure(tvplatform::WindowHandle window, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);
    tvplatform::WindowHandle m_window = 0;
};

// A real chart window of the chart library, with a root item.
class CChartWindow
{
public:
    CChartWindow(int width = 800, int height = 600);
    ~CChartWindow();
    tvplatform::WindowHandle Handle() const { return m_window; }
    ChartItemHandle Root() const { return m_root; }
    // A child of the parent (the root when 0) with one text column.
    ChartItemHandle AddItem(ChartItemHandle parent = 0, const char* text = "box");
    tvplatform::LResult Send(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam) const
    {
        return tvplatform::SendWindowMessage(m_window, message, wParam, lParam);
    }
    template <typename Record>
    tvplatform::LResult Send(unsigned message, tvplatform::WParam wParam, Record& record) const
    {
        return Send(message, wParam, reinterpret_cast<tvplatform::LParam>(&record));
    }

private:
    tvplatform::WindowHandle m_window = 0;
    ChartItemHandle m_root = 0;
};

} // namespace stylestest
