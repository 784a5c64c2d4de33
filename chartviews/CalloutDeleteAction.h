#pragma once

#include "chartviews/CalloutAction.h"

#include <memory>

class CAnnotation;

// Delete on a callout: the callout leaves the style's list and is held here until Undo puts it
// back at its old place (so later callouts keep their indexes); it goes with the action.
class CCalloutDeleteAction : public CCalloutAction
{
public:
    CCalloutDeleteAction(CBaseViewStyle* style, int index);
    ~CCalloutDeleteAction() override;

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Delete Callout"; }

    const CAnnotation* HeldCallout() const { return m_held.get(); }

private:
    std::unique_ptr<CAnnotation> m_held;
};
