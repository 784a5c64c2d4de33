#pragma once

#include <string>

namespace tvplatform {

// What the Legend Fields dialog shows and what its buttons do, as model code keeps it: one row
// per style category with its fixed name and its title (which the user edits), and the Reset,
// Clear All and Set as Default steps over the rows.
class ILegendTitles
{
public:
    virtual ~ILegendTitles() = default;

    // The heading of the names' (0) and the titles' (1) column.
    virtual std::string GetHeading(int column) const = 0;
    virtual int GetRowCount() const = 0;
    virtual std::string GetName(int row) const = 0;
    virtual std::string GetTitle(int row) const = 0;
    virtual void SetTitle(int row, const std::string& title) = 0;
    // "&Reset", "&Clear All", "&Set as Default".
    virtual void OnReset() = 0;
    virtual void OnClearAll() = 0;
    virtual void OnSetAsDefault() = 0;
};

} // namespace tvplatform
