#pragma once

#include <string>

// The program-wide default progress bands of Kanban boards as the settings load and save them:
// each band is one text "name,start,default,WIP limit,columns". The Kanban code owns the table
// and its text form; the program installs an adapter over it.
class IProgressBandTable
{
public:
    virtual ~IProgressBandTable() = default;
    virtual void Clear() = 0;
    // Parses a stored text and appends its band; a text that does not read adds nothing.
    virtual void AppendFromText(const std::string& text) = 0;
    // Fills in the built-in bands when the table is empty.
    virtual void FillBuiltInWhenEmpty() = 0;
    virtual int GetCount() const = 0;
    // The text of one band; "" for an index out of range.
    virtual std::string Format(int index) const = 0;
};
