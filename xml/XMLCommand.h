#pragma once

#include "xml/XMLInput.h"

#include <string>

// One command of a web-page template (the chart picture, page numbers, the date, project
// information, legends, colours and links), parsed from its element and attributes. The
// caller wraps the command's text as a one-element document, parses it with the command as
// root handler and uses the members when the parse succeeded and the command is the one it
// expects.
class CXMLCommand : public CXMLObject
{
public:
    // Command codes, by element name.
    enum ECommand {
        CMD_NONE = -1, CMD_CHART = 0, CMD_PAGENUMBER = 1, CMD_CURRENTDATE = 2, CMD_PROJECTINFO = 3,
        CMD_FIELDLEGEND = 4, CMD_BORDERLEGEND = 5, CMD_BACKGROUNDCOLOR = 6, CMD_LINK = 7, CMD_LINKTEST = 8,
        CMD_VIEWINFO = 9,
    };

    // The caller's defaults for the members that have them.
    CXMLCommand(int height, int width, int padding, int scale, int labels);
    ~CXMLCommand() override;

    // Recognises the command by the element name and reads its attributes. An attribute that
    // is missing, a keyword outside its list or a scale above 100 leaves the member as it was.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    int m_topic = -1;       // "topic": index into the command's topic words
    int m_format = 0;       // "format"
    int m_command = CMD_NONE;
    int m_height;           // "height"
    int m_width;            // "width"
    int m_padding;          // "padding"
    int m_scale;            // "scale", at most 100
    int m_imageFormat = 0;  // "imageformat": 0 png, 1 jpg
    int m_imageColor = 0;   // "imagecolor": 0 auto, 1 grayscale, 2 bw
    int m_legendItem = 0;   // "item": 0 summary, 1 task
    int m_linkPage = 0;     // "page": 0 home, 1 up, 2 down, 3 left, 4 right
    bool m_all = false;     // "all"
    int m_labels;           // "labels": 0 first, 1 second, 2 none
    std::string m_align;    // "align"
    std::string m_exist;    // "exist"
    std::string m_noExist;  // "noexist"
};
