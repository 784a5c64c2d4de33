#pragma once

#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/LineStyle.h"

namespace tvplatform {
class IAppServices;
}

// The look a new callout starts with: its border, its text cell, its link line and its size.
// One program-wide default (DefaultCalloutStyle) is kept in the user's data file "TextBox.qcf".
class CAnnotationDefaultStyle : public CXMLObject
{
public:
    static constexpr const char* kFileName = "TextBox.qcf";

    // A reset border, a reset cell in "Arial" 10 point bold showing field column 0, a default
    // line and no size.
    CAnnotationDefaultStyle();
    CAnnotationDefaultStyle(const CAnnotationDefaultStyle& other);
    CAnnotationDefaultStyle& operator=(const CAnnotationDefaultStyle& other);
    ~CAnnotationDefaultStyle() override;

    // Reads the user's file (or the program's copy when the user has none), as the application
    // finds them. A file that is missing, unreadable or malformed leaves the style as it was;
    // false then (a missing file is no failure: true, nothing changed).
    bool LoadFromFile(tvplatform::IAppServices& app);
    bool LoadFromFile(const std::string& path);
    // Writes the user's file, as the application finds it, through a safe save: a failed save
    // leaves the old file. False when nothing could be written.
    bool SaveToFile(tvplatform::IAppServices& app) const;
    bool SaveToFile(const std::string& path) const;
    // The file's text: the declaration line and "DefaultStyle" with the size, the border, the
    // cell and the line, then a line feed.
    std::string ToXml() const;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    CBorderStyle m_border;
    CCellStyle m_cell;
    CLineStyle m_line;
    int m_width = 0;  // twips; 0 with the height: no size set
    int m_height = 0;

private:
    void CopyValuesFrom(const CAnnotationDefaultStyle& other);
    int m_rootDepth = -1; // depth inside "DefaultStyle" while it is read
};

// The program-wide default callout style.
CAnnotationDefaultStyle& DefaultCalloutStyle();
