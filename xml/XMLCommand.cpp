/*
 * Turns one template command element into member values. OnStartElement looks the element name up
 * in a table, takes the index as the command code and then reads just the attributes which that
 * command uses; keyword attributes are stored as indexes into their word lists. Members whose
 * attribute is missing or not accepted keep the value they had, at first the defaults from the
 * constructor or the class.
 */
#include "xml/XMLCommand.h"

#include <iterator>

namespace {

// The order must match ECommand, since the index found here becomes the code: link is entry 7,
// which is CMD_LINK.
constexpr const char* kCommandNames[] = {"chart",      "pagenumber",   "currentdate",     "projectinfo",
                                         "fieldlegend", "borderlegend", "backgroundcolor", "link",
                                         "linktest",   "viewinfo"};
constexpr const char* kImageFormats[] = {"png", "jpg"};
constexpr const char* kImageColors[] = {"auto", "grayscale", "bw"};
// For projectinfo m_topic is an index into this list, for viewinfo one into kViewTopics, so 0
// means title in the first and name in the second; read it together with m_command.
constexpr const char* kProjectTopics[] = {"title",   "author",   "company", "manager", "subject",
                                          "keywords", "comments", "start",   "finish"};
constexpr const char* kLegendItems[] = {"summary", "task"};
constexpr const char* kLabels[] = {"first", "second", "none"};
constexpr const char* kPages[] = {"home", "up", "down", "left", "right"};
constexpr const char* kViewTopics[] = {"name", "desc"};

} // namespace

CXMLCommand::CXMLCommand(int height, int width, int padding, int scale, int labels)
    : m_height(height), m_width(width), m_padding(padding), m_scale(scale), m_labels(labels)
{
}

CXMLCommand::~CXMLCommand() = default;

int CXMLCommand::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Reset for each start tag, so a nested element would replace the command found before it,
    // with CMD_NONE for an unknown name.
    m_command = CMD_NONE;
    for (int i = 0; i < static_cast<int>(std::size(kCommandNames)); ++i)
        if (name == kCommandNames[i])
            m_command = i;

    const auto readPicture = [&]() {
        input.GetBoundedNumberAttribute("scale", m_scale);
        input.GetEnumAttribute("imageformat", kImageFormats, m_imageFormat);
        input.GetEnumAttribute("imagecolor", kImageColors, m_imageColor);
    };
    switch (m_command) {
    case CMD_CHART:
        input.GetIntAttribute("width", m_width);
        input.GetIntAttribute("height", m_height);
        input.GetIntAttribute("padding", m_padding);
        readPicture();
        break;
    case CMD_PAGENUMBER:
    case CMD_CURRENTDATE:
        input.GetIntAttribute("format", m_format);
        break;
    case CMD_PROJECTINFO:
        input.GetEnumAttribute("topic", kProjectTopics, m_topic);
        input.GetIntAttribute("format", m_format);
        break;
    case CMD_FIELDLEGEND:
        input.GetEnumAttribute("item", kLegendItems, m_legendItem);
        readPicture();
        break;
    case CMD_BORDERLEGEND:
        input.GetBoolAttribute("all", m_all);
        input.GetEnumAttribute("labels", kLabels, m_labels);
        readPicture();
        input.GetStringAttribute("align", m_align);
        break;
    case CMD_LINK:
        input.GetEnumAttribute("page", kPages, m_linkPage);
        break;
    case CMD_LINKTEST:
        input.GetEnumAttribute("page", kPages, m_linkPage);
        input.GetStringAttribute("exist", m_exist);
        input.GetStringAttribute("noexist", m_noExist);
        break;
    case CMD_VIEWINFO:
        input.GetEnumAttribute("topic", kViewTopics, m_topic);
        input.GetIntAttribute("format", m_format);
        break;
    // The backgroundcolor command ends up here as well: it is recognised but no attribute is read
    // for it.
    default:
        break;
    }
    return 0;
}
