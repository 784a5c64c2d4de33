#pragma once

#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CProjectCalendars;
class CProjectFields;
class CProjectFieldTexts;
class CProjectLinks;
class CProjectRows;
class CProjectSettings;
class CProjectTaskList;
class CTaskData;

// What else changes when one field of a task is edited: progress, costs, constraints and the
// parts of a hyperlink, handed back as (field, text) pairs for the text setters. A part of the
// records: it reads the settings, tasks, links and field texts, and takes the calendars because
// asking for the project calendar may fill an empty calendar list.
class CProjectEditPropagation
{
public:
    CProjectEditPropagation(const CProjectSettings& settings, const CProjectTaskList& taskList,
                            const CProjectRows& rows, const CProjectLinks& links, const CProjectFields& fields,
                            const CProjectFieldTexts& fieldTexts, CProjectCalendars& calendars)
        : m_settings(settings), m_taskList(taskList), m_rows(rows), m_links(links), m_fields(fields),
          m_fieldTexts(fieldTexts), m_calendars(calendars)
    {
    }
    CProjectEditPropagation(const CProjectEditPropagation&) = delete;
    CProjectEditPropagation& operator=(const CProjectEditPropagation&) = delete;

    // ---- Field edit propagation (ProjectEditPropagation.cpp) --------------------------------
    // Appends the (field, text) pairs that an edit of one field of the task brings with it, in
    // the order they are to be stored; nothing when the edit stands alone or the project is
    // linked. Stores nothing itself.
    void PropagateFieldEdit(const CTaskData* task, int field, const std::string& text,
                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    // PropagateFieldEdit for the task shown in a row (working-set row, else outline index).
    void PropagateRowFieldEdit(int row, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                               std::vector<std::string>& texts);
    // PropagateFieldEdit for the task at an outline index.
    void PropagateTaskFieldEdit(int index, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                                std::vector<std::string>& texts);

private:
    void PropagateConstraintEdit(const CTaskData* task, int field, const std::string& text,
                                 std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateCostEdit(const CTaskData* task, int field, const std::string& text,
                           std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateDurationEdit(const CTaskData* task, int field, const std::string& text,
                               std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateWorkEdit(const CTaskData* task, int field, const std::string& text,
                           std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateHyperlinkEdit(const CTaskData* task, int field, const std::string& text,
                                std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    // "%Y-%m-%dT%H:%M" for a valid date, else empty.
    std::string FormatIsoDate(const DateValue& value) const;
    std::string TaskIsoDateText(const CTaskData* task, int field) const;

    const CProjectSettings& m_settings;
    const CProjectTaskList& m_taskList;
    const CProjectRows& m_rows;
    const CProjectLinks& m_links;
    const CProjectFields& m_fields;
    const CProjectFieldTexts& m_fieldTexts;
    CProjectCalendars& m_calendars;
};
