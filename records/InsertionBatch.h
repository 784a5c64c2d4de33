#pragma once

#include "records/ProjectRecords.h"

// A batch of insertions for as long as it lives (CProjectRecords::BeginInsertionBatch): the
// tasks inserted one after another meanwhile get their generated WBS codes from kept state.
class CInsertionBatch
{
public:
    explicit CInsertionBatch(CProjectRecords& records) : m_records(records) { m_records.BeginInsertionBatch(); }
    ~CInsertionBatch() { m_records.EndInsertionBatch(); }
    CInsertionBatch(const CInsertionBatch&) = delete;
    CInsertionBatch& operator=(const CInsertionBatch&) = delete;

private:
    CProjectRecords& m_records;
};
