#pragma once

#include "document/CommandUpdate.h"

#include <initializer_list>
#include <utility>
#include <vector>

// The commands of one receiver (a view, the document, a document window, the main frame, the
// application): each entry holds a command id or a range of ids, the update handler that
// decides whether the command is enabled (checked, and its text) and the handler that runs it.
// The frame asks the receivers in turn; each answers from its table. Handlers are functions of
// the receiver, so that a table written inside one of its members reaches its private parts.
template <class Receiver>
class CCommandTable
{
public:
    using UpdateHandler = void (*)(Receiver&, CCommandUpdate&);
    using RunHandler = void (*)(Receiver&, int id);

    struct Entry {
        // One command.
        Entry(int id, UpdateHandler update, RunHandler run) : first(id), last(id), update(update), run(run) {}
        // The commands first to last.
        Entry(int first, int last, UpdateHandler update, RunHandler run)
            : first(first), last(last), update(update), run(run)
        {
        }

        int first;
        int last;
        UpdateHandler update; // none: enabled whenever the receiver is asked
        RunHandler run;       // none: the receiver only answers the update (a status element)
    };

    CCommandTable(std::initializer_list<Entry> entries) : m_entries(entries) {}
    explicit CCommandTable(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    // Handlers from the receiver's member functions: one without arguments, one that takes the
    // command id (a range entry) and an update handler.
    template <void (Receiver::*Handler)()>
    static void Call(Receiver& receiver, int) { (receiver.*Handler)(); }
    template <void (Receiver::*Handler)(int)>
    static void CallWithId(Receiver& receiver, int id) { (receiver.*Handler)(id); }
    template <void (Receiver::*Handler)(CCommandUpdate&)>
    static void Ask(Receiver& receiver, CCommandUpdate& update) { (receiver.*Handler)(update); }
    // An update handler for a command that is never enabled.
    static void Disabled(Receiver&, CCommandUpdate& update) { update.Enable(false); }

    // Runs the command; false when the table has no handler for it.
    bool Run(Receiver& receiver, int id) const
    {
        const Entry* entry = Find(id);
        if (!entry || !entry->run)
            return false;
        entry->run(receiver, id);
        return true;
    }

    // Fills the update record; false when the table has no entry for the command, or when its
    // update handler left the command to the next receiver (CCommandUpdate::ContinueRouting).
    bool Update(Receiver& receiver, CCommandUpdate& update) const
    {
        const Entry* entry = Find(update.m_id);
        if (!entry)
            return false;
        if (!entry->update) {
            update.Enable();
            return true;
        }
        entry->update(receiver, update);
        const bool passedOn = update.m_continueRouting;
        update.m_continueRouting = false;
        return !passedOn;
    }

    bool Has(int id) const { return Find(id) != nullptr; }

private:
    const Entry* Find(int id) const
    {
        for (const Entry& entry : m_entries)
            if (id >= entry.first && id <= entry.last)
                return &entry;
        return nullptr;
    }

    std::vector<Entry> m_entries;
};
