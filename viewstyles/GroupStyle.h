#pragma once

#include "styles/CellStyle.h"
#include "values/FieldIds.h"

#include <array>
#include <string>

class CChartDocument;
class CGroup;

// Whether the swim-lane groups of a network chart or Kanban board are shown and the header
// cell of each group level. Element "group". The grouping itself is the view's group
// definition; "groupby", "hideempty", "milestones" and the three field, name and order members come
// from files older than it and are converted when the view element ends.
class CGroupStyle : public CStyleXmlObject
{
public:
    static constexpr int kLevelCount = 10;

    CGroupStyle();
    CGroupStyle(const CGroupStyle& other);
    ~CGroupStyle() override;

    // Every member and the ten level cells. A null source or the style itself writes the
    // assertion line and copies nothing.
    virtual void CopyFrom(const CGroupStyle* source);
    virtual void Assign(const CGroupStyle* source);
    virtual void ResetDefaults();
    CGroupStyle& operator=(const CGroupStyle& other);

    // The header cell of a group level; deeper levels use the last one.
    CCellStyle& GetLevelCellStyle(int level);
    // The header of a group: field groups (not "Milestones") their name, or the blank-value
    // label of their level; outline groups the Name of their summary task when it is in the
    // working set (formatted by its code when coded names is set, else by nameformat), else
    // the stored name.
    std::string GetGroupHeaderText(const CGroup& group, const CChartDocument& document, bool codedNames) const;

    // "show", "obscure" and "nameformat" when they differ (all values: always), then the ten
    // level cells. The members of older files are never written.
    void WriteXml(CXMLOutputStream& stream, bool allValues) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    bool m_show = true;          // swim-lane groups shown
    int m_groupby = 0;           // 0 "outline", 1 "fields"
    int m_nameformat = 0;        // text format of group names taken from summary tasks
    bool m_obscure = false;      // read by the background grid and the header hit test
    bool m_hideempty = false;
    bool m_milestones = false;
    std::array<std::string, 3> m_nullnames;  // label of a blank value of grouping field 0-2
    std::array<int, 3> m_orders{};           // 0 "ascending", 1 "descending", 2 "use"
    std::array<int, 3> m_fields{FID_RESOURCE_NAMES, FID_BLANK, FID_BLANK};
    std::array<CCellStyle, kLevelCount> m_levelCells;

private:
    int m_cellCount = 0;         // "cell" children read so far
};
