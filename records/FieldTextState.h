#pragma once

#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the field texts know beyond the tasks themselves: how much of a linked plan was fetched,
// the tasks of other plans that links name (kept from the fetch, as the plan left them), and
// the two display choices of the row texts (the page connector's value, outline fields on group
// rows).
class CFieldTextState
{
public:
    // ---- The linked plan --------------------------------------------------------------------
    // Whether every task of a linked plan was fetched; always true for an unlinked project.
    bool AllFetched() const { return m_allFetched != 0; }
    void SetAllFetched(bool fetched) { m_allFetched = fetched ? 1 : 0; }
    bool LinkTextsFetched() const { return m_linkTextsFetched != 0; }
    // -1 nothing fetched of other plans, -2 their link texts are to be fetched again.
    int ExternalFetchState() const { return m_externalFetchState; }
    void SetExternalFetchState(int state) { m_externalFetchState = state; }
    // The number of tasks the linked plan holds; 0 when unknown or no plan is linked.
    int LinkedPlanTaskCount() const { return m_linkedPlanTaskCount; }
    // The text fields whose values were fetched from the linked plan.
    const std::vector<std::uint16_t>& FetchedFieldIds() const { return m_fetchedFieldIds; }
    void SetFetchedFieldIds(std::vector<std::uint16_t> ids) { m_fetchedFieldIds = std::move(ids); }

    // ---- Tasks of other plans ---------------------------------------------------------------
    // The place of a task of another plan in the cache; -1 when not cached.
    int FindExternalTask(TaskKey key) const;
    // The cached values at a place; the fallback (false, "", -1) outside the cache.
    bool ExternalTaskCritical(int at) const;
    std::string ExternalTaskFieldText(int at) const;
    std::int32_t ExternalTaskId(int at) const;
    std::string ExternalTaskName(int at) const;
    std::string ExternalTaskCode(int at) const;

    // Forgets the linked plan's task count and the cached tasks of other plans (the tasks were
    // deleted).
    void ForgetLinkedPlanTasks();
    // Exchanges everything known of the linked plan with another state (a take-over); the
    // display choices stay.
    void SwapLinkedPlanState(CFieldTextState& other);

    // ---- Display choices --------------------------------------------------------------------
    // The value the PageConnector pseudo field shows.
    int PageConnectorValue() const { return m_pageConnectorValue; }
    void SetPageConnectorValue(int value) { m_pageConnectorValue = value; }
    // Whether group rows show outline level and number; off, outline fields of group rows are empty.
    bool GroupRowOutline() const { return m_groupRowOutline != 0; }
    void SetGroupRowOutline(bool shown) { m_groupRowOutline = shown ? 1 : 0; }

private:
    std::vector<std::uint16_t> m_fetchedFieldIds;
    int m_allFetched = 1;
    int m_linkTextsFetched = 0;
    std::vector<TaskKey> m_externalTaskKeys;
    std::vector<std::int32_t> m_externalTaskIds;
    std::vector<std::uint8_t> m_externalTaskCritical;
    std::vector<std::string> m_externalTaskFieldTexts, m_externalTaskNames, m_externalTaskCodes;
    int m_externalFetchState = -1;
    int m_linkedPlanTaskCount = 0;
    int m_pageConnectorValue = 0;
    int m_groupRowOutline = 1;
};
