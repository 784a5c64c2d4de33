#pragma once

#include "records/ProjectRecords.h"
#include "records/WbsCodeJournal.h"

// For as long as it lives, the records note in the journal (emptied first) every task's WBS
// code before it first changes. When a journal is open already (an insertion that is a member
// of a composite one), that one goes on noting and this journal stays empty.
class CWbsCodeJournalScope
{
public:
    CWbsCodeJournalScope(CProjectRecords& records, CWbsCodeJournal& journal) : m_records(records), m_journal(journal)
    {
        m_journal.Clear();
        m_opened = m_records.OpenWbsCodeJournal(&m_journal);
    }
    ~CWbsCodeJournalScope()
    {
        if (m_opened)
            m_records.CloseWbsCodeJournal();
        m_journal.Close();
    }
    CWbsCodeJournalScope(const CWbsCodeJournalScope&) = delete;
    CWbsCodeJournalScope& operator=(const CWbsCodeJournalScope&) = delete;

private:
    CProjectRecords& m_records;
    CWbsCodeJournal& m_journal;
    bool m_opened = false;
};
