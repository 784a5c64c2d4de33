/*
 * Holds one program-wide table from class name to cell factory. It is built with the five built-in
 * kinds the first time either function needs it, so a registration can replace a built-in kind but
 * cannot come before it.
 */
#include "grid/GridCellClass.h"

#include "grid/GridCell.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/GridCellIndented.h"
#include "grid/GridCellTimescale.h"

#include <map>
#include <string>

namespace {

// The std::less<> comparison lets find take a string_view without building a std::string first.
std::map<std::string, GridCellClass, std::less<>>& Registry()
{
    static std::map<std::string, GridCellClass, std::less<>> registry = [] {
        std::map<std::string, GridCellClass, std::less<>> builtIn;
        for (const GridCellClass* c : {&CGridCell::RuntimeClass(), &CGridCellCombo::RuntimeClass(),
                                       &CGridCellDateTime::RuntimeClass(), &CGridCellIndented::RuntimeClass(),
                                       &CGridCellTimescale::RuntimeClass()})
            builtIn.emplace(c->name, *c);
        return builtIn;
    }();
    return registry;
}

} // namespace

bool RegisterGridCellClass(const GridCellClass& cellClass)
{
    if (!cellClass.name || !*cellClass.name || !cellClass.create)
        return false;
    // Replacing assigns into the existing entry, so a pointer that FindGridCellClass gave out
    // earlier stays valid and shows the new factory. The key is a copy of the name, but the stored
    // name pointer is still the caller's.
    Registry()[cellClass.name] = cellClass;
    return true;
}

const GridCellClass* FindGridCellClass(std::string_view name)
{
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}
