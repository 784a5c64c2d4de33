// Reading speed of the XML reader framework: a generated 10 MB document read from a file
// through CXMLInputStream, with a handler that reads typed attributes as persistent classes do.
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A project-like document of about the given size: task elements with attributes and notes.
std::string MakeDocument(std::size_t size)
{
    // The loop stops on the length of this string, so it relies on the stream's output showing up
    // here while the document is still being written.
    std::string bytes;
    // The last task and the closing tags go past the wanted size; the extra room is meant to take
    // them without another allocation.
    bytes.reserve(size + 4096);
    CXMLOutputStream out(bytes);
    out.WriteDeclaration();
    out.BeginElement("project");
    out.WriteIntAttribute("version", 5);
    out.CloseStartTag();
    out.BeginElement("tasks");
    out.CloseStartTag();
    // The size is looked at before each task, so the document ends slightly above it and never in
    // the middle of a task.
    for (int id = 1; bytes.size() < size; ++id) {
        out.BeginElement("task");
        out.WriteIntAttribute("id", id);
        // The two-byte UTF-8 letter and the ampersand give the reader non-ASCII text and an
        // escaped character in every name.
        out.WriteAttribute("name", "Task n\xC3\xBAmero " + std::to_string(id) + " & more");
        // Amounts run from 480 to 3360: id 6 gives 480 * 7, id 7 starts again at 480.
        out.WriteDurationAttribute("duration", MakePackedDuration(480 * (id % 7 + 1), DU_DAYS));
        // The day stays within 1 to 28, so the date exists in whichever month the id gives.
        out.WriteDateTimeAttribute("start", MakeDateValue(2024, 1 + id % 12, 1 + id % 28, 8, 0));
        out.WriteNumberAttribute("cost", id * 12.25);
        out.WritePercentAttribute("complete", id % 101);
        out.WriteColorAttribute("color", RGB(id % 256, 128, 64));
        out.WriteBoolAttribute("milestone", id % 10 == 0);
        out.CloseStartTag();
        out.WriteTextElement("notes", "Line one\r\nLine two with \"quotes\" and <markup>");
        out.EndElement("task");
    }
    out.EndElement("tasks");
    out.EndElement("project");
    out.Write("\n");
    return bytes;
}

// Overwrites the same members at each task, so only the task count and the text size grow with the
// document. The duration and cost attributes are written but not asked for here.
class CTaskReader : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "task") {
            input.GetIntAttribute("id", m_id);
            input.GetStringAttribute("name", m_name);
            input.GetDateAttribute("start", m_start);
            input.GetBoundedNumberAttribute("complete", m_complete);
            input.GetColorAttribute("color", m_color);
            input.GetBoolAttribute("milestone", m_milestone);
            ++m_tasks;
        }
        return 0;
    }
    // Adding up sizes gives the same total whether a text arrives in one call or in several.
    void OnCharacterData(CXMLInputStream&, std::string_view text) override { m_textBytes += text.size(); }

    int m_tasks = 0;
    std::size_t m_textBytes = 0;

private:
    int m_id = 0;
    std::string m_name;
    DateValue m_start;
    int m_complete = 0;
    COLORREF m_color = 0;
    bool m_milestone = false;
};

void BM_ReadXmlFile(benchmark::State& state)
{
    const std::string document = MakeDocument(10u << 20);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("torvanel-xmlbench-" + std::to_string(::getpid()) + ".xml");
    {
        // The block closes the file before the first parse, so no bytes are left in the stream's
        // buffer.
        std::ofstream file(path, std::ios::binary);
        file.write(document.data(), static_cast<std::streamsize>(document.size()));
    }
    int tasks = 0;
    for (auto _ : state) {
        // A new handler and stream for each pass let the counts start at zero, so the reported
        // number is that of one document.
        CTaskReader reader;
        CXMLInputStream input;
        if (!input.ParseFile(path, reader)) {
            // SkipWithError does not leave the loop by itself, hence the break; the temporary file
            // is still removed below.
            state.SkipWithError(input.GetErrorText().c_str());
            break;
        }
        tasks = reader.m_tasks;
        benchmark::DoNotOptimize(reader.m_textBytes);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["tasks"] = tasks;
    state.counters["MB"] = static_cast<double>(document.size()) / (1 << 20);
}
BENCHMARK(BM_ReadXmlFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
