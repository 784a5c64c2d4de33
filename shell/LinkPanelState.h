#pragma once

#include <string>

namespace tvplatform {
class IUiServices;
}

// What the open dialog's link panel shows for the selected file: whether the project file is
// linked to a data source, which one ("Linked to: " its title), through which version of the
// other planning program ("Using: "), and whether the user asked to link it to another one.
// The dialog shows these values; the logic lives here so that it can be tested without one.
class CLinkPanelState
{
public:
    // The selection changed: the check box is cleared; the file's header is read and, when it
    // names a data source, the boxes show it and the check box and "Details..." are enabled.
    // A file without a link, or one whose header does not read, empties the boxes and disables
    // them; then the remembered data source keeps its earlier value.
    void OnSelectedFileChanged(const std::string& path);
    void OnLinkCheckToggled(bool checked) { m_linkToAnother = checked; }
    // The text "Details..." shows ("Torvanel file '%s' is linked to datasource '%s'.\n\nFull
    // datasource path:\n%s"); empty without a data source.
    std::string DetailsText() const;
    // Shows DetailsText in an information box of the user interface; nothing without a data
    // source.
    void OnDetailsButton(tvplatform::IUiServices& ui) const;

    const std::string& LinkedTo() const { return m_linkedTo; }
    const std::string& Using() const { return m_using; }
    bool IsLinkEnabled() const { return m_linkEnabled; }
    bool GetLinkToAnother() const { return m_linkToAnother; }
    const std::string& GetDataSource() const { return m_dataSource; }

private:
    std::string m_selectedPath;
    std::string m_dataSource;
    std::string m_linkedTo;
    std::string m_using;
    bool m_linkEnabled = false;
    bool m_linkToAnother = false;
};
