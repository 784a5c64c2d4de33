/*
 * Tells where a key stands in the outline, from a table filled at once or, when the outline is not
 * told, key by key as asked.
 */
#include "structure/TaskPlaces.h"

#include <algorithm>

CPlaceLookup::CPlaceLookup(const ITaskPlaces& places) : m_places(places)
{
    const int count = places.PlaceCount();
    m_wholeOutline = count > 0;
    m_table.Reserve(static_cast<std::size_t>(count));
    // The first place of a key holds, as TaskPlace answers.
    for (int place = 0; place < count; ++place) {
        const TaskKey key = places.KeyAtPlace(place);
        if (key != kNoTaskKey)
            m_table.Insert(key, place);
    }
}

int CPlaceLookup::PlaceOf(TaskKey key)
{
    if (m_wholeOutline)
        return m_table.Find(key);
    const int known = m_table.Find(key);
    if (known >= 0)
        return known - 1;
    const int place = m_places.TaskPlace(key);
    // Kept one up, so that -1 is stored as 0 and still reads as known.
    m_table.Insert(key, std::max(place, -1) + 1);
    return place;
}
