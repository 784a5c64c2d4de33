/*
 * Keeps the page layouts in an owned list and fills that list from two XML sources through the
 * same handler methods. A document's "pageLayouts" element arrives through OnBegin, which sets
 * m_readDepth; a layout file arrives through LoadLayoutFile, which sets it to -1, and
 * OnStartElement picks its rule by that value. Both ways end in ReadLayout, which appends a layout
 * and hands the reading on to it. Names are settled afterwards by MakeUniqueName, so the new entry
 * is already in the list and has to be excluded by its own index.
 */
#include "printing/PrintStyleManager.h"

#include "filters/LibraryFiles.h"
#include "platform/AppServices.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectServices.h"
#include "values/FileNames.h"
#include "xml/XMLOutput.h"

namespace {

constexpr const char* kLayoutExtension = ".tvp";

bool IsLayoutElement(std::string_view name) { return name == "pageLayout" || name == "pageLayoutSpec"; }

} // namespace

CPrintStyleManager::CPrintStyleManager() = default;
CPrintStyleManager::~CPrintStyleManager() = default;

CPrintStyle* CPrintStyleManager::GetAt(int index)
{
    // TV_CHECK passes the condition's value on, so the index is tested before the list is touched.
    return TV_CHECK(index >= 0 && index < GetCount()) ? m_layouts[static_cast<std::size_t>(index)].get() : nullptr;
}

const CPrintStyle* CPrintStyleManager::GetAt(int index) const
{
    return const_cast<CPrintStyleManager*>(this)->GetAt(index);
}

int CPrintStyleManager::FindByName(const std::string& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_layouts[static_cast<std::size_t>(i)]->m_name == name)
            return i;
    return -1;
}

std::vector<std::string> CPrintStyleManager::GetLayoutNames() const
{
    std::vector<std::string> names;
    names.reserve(m_layouts.size());
    for (const auto& layout : m_layouts)
        names.push_back(layout->m_name);
    return names;
}

void CPrintStyleManager::RemoveAll() { m_layouts.clear(); }

std::string CPrintStyleManager::MakeUniqueName(const std::string& wanted, int exclude) const
{
    const bool blank = wanted.find_first_not_of(" \n") == std::string::npos;
    // The fallback gets the same duplicate test as a wanted name: with "Page Layout" and "Page
    // Layout 1" in the list, a blank name becomes "Page Layout 2".
    const std::string base = !blank && IsValidFileName(wanted) ? wanted : "Page Layout";
    const auto taken = [this, exclude](const std::string& name) {
        for (int i = 0; i < GetCount(); ++i)
            if (i != exclude && m_layouts[static_cast<std::size_t>(i)]->m_name == name)
                return true;
        return false;
    };
    if (!taken(base))
        return base;
    // Ends after at most one try more than there are layouts, as every candidate differs. The
    // number is appended to the whole base, so a taken "A 1" becomes "A 1 1".
    for (int n = 1;; ++n) {
        std::string candidate = base + " " + std::to_string(n);
        if (!taken(candidate))
            return candidate;
    }
}

CPrintStyle* CPrintStyleManager::AddNewLayout()
{
    auto layout = std::make_unique<CPrintStyle>();
    // Named before it joins the list, so there is no own entry to exclude and -1 matches no index.
    layout->m_name = MakeUniqueName("Page Layout", -1);
    m_layouts.push_back(std::move(layout));
    return m_layouts.back().get();
}

void CPrintStyleManager::CreateDefaultLayout()
{
    TV_CHECK(m_layouts.empty());
    AddNewLayout()->m_name = "Default";
}

void CPrintStyleManager::ClearFrameFills()
{
    if (!TV_CHECK(!m_layouts.empty()))
        CreateDefaultLayout();
    for (const auto& layout : m_layouts)
        layout->m_frameFill = kColorNone;
}

int CPrintStyleManager::LoadFolder(tvplatform::IUiServices& ui, const std::string& folder, int onlyNew)
{
    tvplatform::WaitCursor wait(ui);
    int loaded = 0;
    for (const std::string& fileName : LibraryFilesOf(folder, kLayoutExtension)) {
        // Layouts appended earlier in this loop count too, because the list is searched anew for
        // each file.
        if (onlyNew && FindByName(FileTitleFromPath(fileName)) >= 0)
            continue;
        if (LoadLayoutFile(std::filesystem::path(folder) / fileName))
            ++loaded;
        else
            tvplatform::LogLine(1, "Page layout file '" + fileName + "' not loaded: " + m_loadError);
    }
    return loaded;
}

bool CPrintStyleManager::LoadLayoutFile(const std::filesystem::path& path)
{
    // The old count serves twice: an unchanged count after parsing means that no layout was found,
    // and a refused file's layout is cut off by shrinking back to it.
    const std::size_t before = m_layouts.size();
    m_readDepth = -1;
    m_loadError.clear();
    CXMLInputStream reader;
    const bool parsed = reader.ParseFile(path, *this);
    if (!parsed || m_layouts.size() == before) {
        // An error text that starts with "line " is taken as a fault in the XML; other texts count
        // as a failure to read the file.
        if (parsed)
            m_loadError = "The file holds no page layout.";
        else if (reader.GetErrorText().find("line ") == 0)
            m_loadError = "The file is not well-formed XML (" + reader.GetErrorText() + ").";
        else
            m_loadError = "The file cannot be read (" + reader.GetErrorText() + ").";
        // Nothing of a refused file stays.
        m_layouts.resize(before);
        return false;
    }
    CPrintStyle& layout = *m_layouts.back();
    // The file's title replaces whatever name was read. The last index is the new layout itself,
    // so its present name does not count as taken.
    layout.m_name = MakeUniqueName(FileTitleFromPath(path.string()), GetCount() - 1);
    layout.m_frameFill = kColorNone;
    return true;
}

void CPrintStyleManager::WriteXml(CXMLOutputStream& stream, int writeAll) const
{
    stream.BeginElement("pageLayouts");
    stream.CloseStartTag();
    for (const auto& layout : m_layouts)
        layout->WriteXml(stream, &layout->m_name, writeAll != 0);
    stream.EndElement("pageLayouts");
}

CPrintStyle* CPrintStyleManager::ReadLayout(CXMLInputStream& input)
{
    // Appended before its content is read, so a parse that breaks off leaves a partly filled
    // layout at the end of the list. The returned pointer survives later growth, since the list
    // holds pointers and not the layouts themselves.
    m_layouts.push_back(std::make_unique<CPrintStyle>());
    CPrintStyle* layout = m_layouts.back().get();
    layout->OnBegin(input);
    return layout;
}

void CPrintStyleManager::OnBegin(CXMLInputStream& input)
{
    RemoveAll();
    input.PushHandler(*this);
    // The depth counts the elements already open around a start tag, so the children of
    // "pageLayouts" see one more than it did itself: 1 for the list gives 2 for its layouts.
    m_readDepth = input.GetDepth() + 1;
}

int CPrintStyleManager::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (m_readDepth < 0) {
        // A page-layout file: its root element is the layout; only the first one counts.
        if (input.GetDepth() == 0 && IsLayoutElement(name))
            ReadLayout(input);
        return 0;
    }
    if (input.GetDepth() == m_readDepth && IsLayoutElement(name)) {
        // Names are made unique as the layouts arrive, so the earlier one keeps its name: two
        // layouts called "A" become "A" and "A 1".
        CPrintStyle* layout = ReadLayout(input);
        layout->m_name = MakeUniqueName(layout->m_name, GetCount() - 1);
    }
    return 0;
}

void CPrintStyleManager::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // The depth test keeps an element of the same name deeper down from ending the list. Setting
    // -1 brings back the rule for layout files.
    if (m_readDepth >= 0 && input.GetDepth() == m_readDepth && name == "pageLayouts") {
        m_readDepth = -1;
        input.PopHandler();
    }
}

bool SavePageLayoutFile(tvplatform::IUiServices& ui, const std::filesystem::path& path, const CPrintStyle& layout)
{
    const CProjectServices services(nullptr, ui, tvplatform::NoAppServices());
    return WriteLibraryFile(services, path, [&layout](CXMLOutputStream& output) {
        // The element starts right after the declaration's line feed, not on a line of its own.
        std::string element;
        // The element is built in memory first, so that a leading line feed can be cut off before
        // anything goes to the file.
        CXMLOutputStream stream(element);
        layout.WriteXml(stream, nullptr, false);
        return output.Write(std::string_view(element).substr(element.rfind('\n', 0) == 0 ? 1 : 0));
    });
}
