/*
 * Writes the resource set as a "resources" element, reads such an element back, and loads and
 * saves the default pool file. Reading is driven by the input stream, which calls the set's
 * handler methods; each "resource" tag ends in SetResource, so the list's own rules for IDs and
 * overwriting apply to files as well. SaveResourcePool works from plain lists instead of a set and
 * leaves out empty attributes, where WriteXML writes empty names and initials.
 */
#include "structure/ProjectResourceSet.h"

#include "values/MirrorFile.h"
#include "xml/XMLOutput.h"

#include "platform/AppServices.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <exception>

namespace {

constexpr const char* kPoolFileName = "Resources.qcf";

} // namespace

void CProjectResourceSet::WriteXML(CXMLOutputStream& stream, bool writeEmptyGroup) const
{
    if (m_ids.empty())
        return;
    stream.BeginElement("resources");
    stream.CloseStartTag();
    for (int i = 0; i < GetCount(); ++i) {
        stream.BeginElement("resource");
        stream.WriteIntAttribute("id", m_ids[i]);
        stream.WriteIntAttribute("uid", m_uids[i]);
        stream.WriteAttribute("name", m_names[i]);
        stream.WriteAttribute("initials", m_initials[i]);
        if (writeEmptyGroup || !m_groups[i].empty())
            stream.WriteAttribute("group", m_groups[i]);
        // -1 stands for no calendar, so a calendar UID of 0 is still written.
        const int calendar = GetResourceCalendar(m_uids[i]);
        if (calendar >= 0)
            stream.WriteIntAttribute("CalendarUID", calendar);
        stream.EndEmptyElement();
    }
    stream.EndElement("resources");
}

void CProjectResourceSet::OnBegin(CXMLInputStream& input)
{
    // From here the set receives the child elements, until OnEndElement pops it at the closing
    // tag.
    input.PushHandler(*this);
}

int CProjectResourceSet::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // The pool file has "resources" as an element the set meets itself, without OnBegin. Both ways
    // push once, which the single pop in OnEndElement needs.
    if (name == "resources") {
        input.PushHandler(*this);
    } else if (name == "resource") {
        int id = 0, uniqueId = 0;
        // A number that cannot be read counts as 0, which makes SetResource take the next free
        // one.
        if (!input.GetIntAttribute("id", id))
            id = 0;
        if (!input.GetIntAttribute("uid", uniqueId))
            uniqueId = 0;
        std::string resourceName, initials, group;
        input.GetStringAttribute("name", resourceName);
        input.GetStringAttribute("initials", initials);
        input.GetStringAttribute("group", group);
        SetResource(uniqueId, id, resourceName, initials, group);
        int calendar = -1;
        if (input.GetIntAttribute("CalendarUID", calendar) && calendar >= 0)
            SetResourceCalendar(uniqueId, calendar);
    }
    return 0;
}

void CProjectResourceSet::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "resources")
        input.PopHandler();
}

bool CProjectResourceSet::LoadDefaultPool(tvplatform::IAppServices& app)
{
    const std::string path = app.GetUserDataPath(kPoolFileName, true);
    CXMLInputStream input;
    // Parsing can fail after some resources were stored, so the set is emptied rather than left
    // with half a pool.
    if (path.empty() || !input.ParseFile(path, *this)) {
        RemoveAll();
        return false;
    }
    return true;
}

bool SaveResourcePool(tvplatform::IAppServices& app, tvplatform::IUiServices& ui, const std::vector<std::string>& names,
                      const std::vector<std::string>& initials, const std::vector<std::string>& groups)
{
    const std::string path = app.GetUserDataPath(kPoolFileName, false);
    if (path.empty())
        return false;
    tvplatform::WaitCursor wait(ui);
    std::string content;
    content.reserve(8192);
    CXMLOutputStream stream(content);
    // The declaration's line feed comes with the first element's new line.
    stream.Write(CXMLOutputStream::kDeclaration);
    stream.SetIndent(true);
    stream.BeginElement("resources");
    stream.CloseStartTag();
    // The names decide how many resources are written; shorter lists of initials or groups just
    // give resources without that attribute.
    for (std::size_t p = 0; p < names.size(); ++p) {
        stream.BeginElement("resource");
        // Counting starts at 1 because 0 would be read back as "take the next free number".
        stream.WriteIntAttribute("id", static_cast<int>(p) + 1);
        stream.WriteIntAttribute("uid", static_cast<int>(p) + 1);
        if (!names[p].empty())
            stream.WriteAttribute("name", names[p]);
        if (p < initials.size() && !initials[p].empty())
            stream.WriteAttribute("initials", initials[p]);
        if (p < groups.size() && !groups[p].empty())
            stream.WriteAttribute("group", groups[p]);
        stream.EndEmptyElement();
    }
    stream.EndElement("resources");
    content += '\n';
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = OpenSafeFile(path, error);
    if (!file)
        return false;
    // Stays false when Write throws, so that the file is then aborted instead of closed.
    bool written = false;
    try {
        written = file->Write(content);
    } catch (const std::exception&) {
        TV_CHECK_IN("ProjectResources", false);
    }
    return CloseOrAbortFile(std::move(file), !written);
}
