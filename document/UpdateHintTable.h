#pragma once

#include "document/ProjectUpdateHint.h"

#include <array>
#include <initializer_list>

// A view's answers to the document's update hints: for each code it takes, the member function
// that handles it, or none for a code it takes and leaves alone. A view's table may start from
// the table of a base class, so that sibling views name the codes they handle alike once and
// each adds only its own.
template <class View>
class CUpdateHintTable
{
public:
    // The record may be null: senders broadcast some codes without one.
    using Handler = void (View::*)(CProjectUpdateHint* hint);
    struct SEntry
    {
        int code;
        Handler handler; // null: taken, nothing to do
    };

    CUpdateHintTable(std::initializer_list<SEntry> entries) { Add(entries); }
    // The entries of a base class's table, then the view's own; an own entry of a code the base
    // table has replaces it.
    template <class Base>
    CUpdateHintTable(const CUpdateHintTable<Base>& shared, std::initializer_list<SEntry> entries)
    {
        for (int code = 0; code < kHintCodeCount; ++code) {
            m_taken[static_cast<std::size_t>(code)] = shared.Takes(code);
            m_handlers[static_cast<std::size_t>(code)] = shared.HandlerOf(code);
        }
        Add(entries);
    }

    bool Takes(int code) const { return code >= 0 && code < kHintCodeCount && m_taken[static_cast<std::size_t>(code)]; }
    Handler HandlerOf(int code) const { return Takes(code) ? m_handlers[static_cast<std::size_t>(code)] : nullptr; }
    // Runs the code's handler on the view; false when the table does not take the code.
    bool Dispatch(View& view, int code, CProjectUpdateHint* hint) const
    {
        if (!Takes(code))
            return false;
        if (const Handler handler = m_handlers[static_cast<std::size_t>(code)])
            (view.*handler)(hint);
        return true;
    }

private:
    void Add(std::initializer_list<SEntry> entries)
    {
        for (const SEntry& entry : entries)
            if (entry.code >= 0 && entry.code < kHintCodeCount) {
                m_taken[static_cast<std::size_t>(entry.code)] = true;
                m_handlers[static_cast<std::size_t>(entry.code)] = entry.handler;
            }
    }

    std::array<bool, kHintCodeCount> m_taken{};
    std::array<Handler, kHintCodeCount> m_handlers{};
};
