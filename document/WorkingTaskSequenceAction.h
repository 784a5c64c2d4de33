#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"

#include <cstdint>
#include <memory>
#include <vector>

// A new row order within a view's grouped rows: the manual sequence of task keys of the view's
// effective grouping before and after the move. The field changes that moving rows into another
// group implies (their group values) come as a nested action, applied after the new order and
// undone before the old one comes back.
class CWorkingTaskSequenceAction : public CAction
{
public:
    CWorkingTaskSequenceAction(const CBaseViewStyle* style, std::vector<std::uint32_t> before)
        : m_style(style), m_before(std::move(before))
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Move Tasks"; }

    std::unique_ptr<CAction> m_nested; // may be null
    CViewStyleRef m_style;
    std::vector<std::uint32_t> m_before;
    std::vector<std::uint32_t> m_after;

private:
    // The view's grouping takes the sequence; the style is marked changed.
    void ApplySequence(CProjectDocument& document, const std::vector<std::uint32_t>& sequence);
};
