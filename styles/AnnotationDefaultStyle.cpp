/*
 * Carries the starting look of new callouts between memory and an XML file. Loading parses into a
 * scratch copy, whose element handlers pass each matching child of the root to the border, cell or
 * line style; the values move to the real object only after the whole parse succeeds. Saving goes
 * the other way: the complete text is built first and then handed to a safe file. Writer and
 * reader share the three id constants, so both must keep using the same ones or a saved part is
 * passed over on the next load.
 */
#include "styles/AnnotationDefaultStyle.h"

#include "platform/AppServices.h"
#include "values/LogStream.h"
#include "values/MirrorFile.h"
#include "xml/XMLOutput.h"

#include <filesystem>
#include <sstream>

namespace {

constexpr const char* kBorderId = "AnnotationBorderStyle";
constexpr const char* kCellId = "AnnotationCellStyle";
constexpr const char* kLineId = "AnnotationLinkStyle";

void LogStyleFileProblem(const std::string& what, const std::string& path)
{
    if (LogLevel() < LOG_ERROR)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_ERROR, line) << "Default callout style: " << what << " " << path;
    LogFlushLine(line);
}

} // namespace

CAnnotationDefaultStyle::CAnnotationDefaultStyle()
{
    m_cell.m_font.m_faceName = "Arial";
    m_cell.m_font.m_size = -10;
    m_cell.m_font.m_flags = FSF_BOLD;
    m_cell.m_fieldColumn = 0;
}

// The base is default-built and the parse depth keeps its initial -1, so a copy starts outside any
// root element even when its source is in the middle of a parse.
CAnnotationDefaultStyle::CAnnotationDefaultStyle(const CAnnotationDefaultStyle& other) : CXMLObject()
{
    CopyValuesFrom(other);
}

CAnnotationDefaultStyle& CAnnotationDefaultStyle::operator=(const CAnnotationDefaultStyle& other)
{
    if (&other != this)
        CopyValuesFrom(other);
    return *this;
}

CAnnotationDefaultStyle::~CAnnotationDefaultStyle() = default;

// Copies the values only. m_rootDepth is parse state and stays out, so taking over the scratch
// object after a load cannot disturb the target's own reading.
void CAnnotationDefaultStyle::CopyValuesFrom(const CAnnotationDefaultStyle& other)
{
    m_border = other.m_border;
    m_cell = other.m_cell;
    m_line = other.m_line;
    m_width = other.m_width;
    m_height = other.m_height;
}

CAnnotationDefaultStyle& DefaultCalloutStyle()
{
    // Built on the first call and kept until the program ends, so callers share one object and may
    // hold the reference.
    static CAnnotationDefaultStyle style;
    return style;
}

bool CAnnotationDefaultStyle::LoadFromFile(tvplatform::IAppServices& app)
{
    const std::string path = app.GetUserDataPath(kFileName, true);
    // No path counts like a missing file: success with the style unchanged. SaveToFile treats the
    // same case as a failure, because there nothing gets written.
    if (path.empty())
        return true;
    return LoadFromFile(path);
}

bool CAnnotationDefaultStyle::LoadFromFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return true;
    // Read on top of a copy; the style takes the result only from a good parse.
    CAnnotationDefaultStyle scratch(*this);
    CXMLInputStream input;
    if (!input.ParseFile(path, scratch)) {
        LogStyleFileProblem("cannot read (" + input.GetErrorText() + ")", path);
        return false;
    }
    CopyValuesFrom(scratch);
    return true;
}

std::string CAnnotationDefaultStyle::ToXml() const
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.Write(CXMLOutputStream::kDeclaration); // the element's own line break ends the line
    stream.BeginElement("DefaultStyle");
    stream.CloseStartTag();
    stream.BeginElement("size");
    stream.WriteIntAttribute("width", m_width);
    stream.WriteIntAttribute("height", m_height);
    stream.EndEmptyElement();
    m_border.WriteXml(stream, kBorderId, nullptr);
    m_cell.WriteXml(stream, kCellId, 1, 1, -1, true);
    m_line.WriteXml(stream, kLineId, nullptr);
    stream.EndElement("DefaultStyle");
    stream.Write("\n");
    return text;
}

bool CAnnotationDefaultStyle::SaveToFile(tvplatform::IAppServices& app) const
{
    const std::string path = app.GetUserDataPath(kFileName, false);
    if (path.empty())
        return false;
    return SaveToFile(path);
}

bool CAnnotationDefaultStyle::SaveToFile(const std::string& path) const
{
    // The text is complete before the file is opened, so nothing in building it can leave a
    // half-written file.
    const std::string text = ToXml();
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = OpenSafeFile(path, error);
    if (!file) {
        LogStyleFileProblem("cannot write", path);
        return false;
    }
    // A failed write becomes the abort flag of the close, which also takes over ownership of the
    // file.
    const bool written = file->Write(text);
    if (!CloseOrAbortFile(std::move(file), !written)) {
        LogStyleFileProblem("could not save", path);
        return false;
    }
    return true;
}

int CAnnotationDefaultStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // State -1 means no root has been seen. The root arrives at depth 0 and sets the state to 0;
    // from then on only elements at depth 1 are taken. Under a root of another name the state
    // stays -1 and the content is passed over.
    if (m_rootDepth < 0) {
        // Only a "DefaultStyle" root holds the style.
        if (name == "DefaultStyle" && input.GetDepth() == 0)
            m_rootDepth = 0;
        return 0;
    }
    if (input.GetDepth() != m_rootDepth + 1)
        return 0;
    const char* id = input.FindAttribute("id");
    const std::string_view idText = id ? id : "";
    if (name == "size") {
        int width = 0, height = 0;
        // Both numbers must be readable before either is stored, so a width without a height
        // cannot mix with the old size.
        if (input.GetIntAttribute("width", width) && input.GetIntAttribute("height", height)) {
            m_width = width;
            m_height = height;
        }
    } else if (name == "border" && idText == kBorderId) {
        m_border.OnBegin(input);
    } else if (name == "cell" && idText == kCellId) {
        m_cell.OnBegin(input);
    } else if (name == "line" && idText == kLineId) {
        m_line.OnBegin(input);
    }
    return 0;
}

void CAnnotationDefaultStyle::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // The root is expected at depth 1 on its end tag, against 0 on its start tag. Going back to -1
    // lets the same object read another document.
    if (m_rootDepth >= 0 && input.GetDepth() == m_rootDepth + 1 && name == "DefaultStyle")
        m_rootDepth = -1;
}
