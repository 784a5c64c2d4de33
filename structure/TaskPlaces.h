#pragma once

#include "values/TaskKey.h"

#include "structure/KeyTable.h"

// Where the keys of the links stand in a project's outline. The links need it to tell the
// project's own tasks from tasks of other plans, and to list tasks in outline order.
class ITaskPlaces
{
public:
    // The task's index in the outline; -1 for a key that is no task of the project.
    virtual int TaskPlace(TaskKey key) const = 0;
    // The outline itself, for a whole-list pass to make its own table of places: the number of
    // places, and the key at each (kNoTaskKey for an empty place). By default the outline is not
    // told, and passes ask TaskPlace for each key.
    virtual int PlaceCount() const { return 0; }
    virtual TaskKey KeyAtPlace(int /*place*/) const { return kNoTaskKey; }

protected:
    ~ITaskPlaces() = default;
};

// The places of keys for one pass over a whole list: read from a table of the outline when the
// places tell the outline (one walk of it, then contiguous lookups), else asked once per key.
class CPlaceLookup
{
public:
    explicit CPlaceLookup(const ITaskPlaces& places);
    // The key's place; -1 for a key that is no task of the project.
    int PlaceOf(TaskKey key);

private:
    const ITaskPlaces& m_places;
    bool m_wholeOutline = false;
    CKeyTable<TaskKey> m_table; // the place; asked keys hold place + 1
};
