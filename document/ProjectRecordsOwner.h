#pragma once

#include "records/ProjectRecords.h"

// Holds the project document's records so that they exist before the document's chart-view
// base, which is bound to them, and outlive it.
class CProjectRecordsOwner
{
protected:
    explicit CProjectRecordsOwner(const CProjectServices& services) : m_projectRecords(services) {}

    CProjectRecords m_projectRecords;
};
