#pragma once

#include <memory>
#include <string_view>

class CGridCellBase;

// The runtime class of a cell kind: its name and how to make one. The grid makes its cells
// through these (SetDefaultCellType, SetCellType); the program registers its own kinds by name.
struct GridCellClass
{
    const char* name = nullptr;
    std::unique_ptr<CGridCellBase> (*create)() = nullptr;
};

// Registers a cell class under its name (replacing one of the same name); false without a name
// or a factory.
bool RegisterGridCellClass(const GridCellClass& cellClass);
// The class of that name (the built-in kinds included); null when none.
const GridCellClass* FindGridCellClass(std::string_view name);
