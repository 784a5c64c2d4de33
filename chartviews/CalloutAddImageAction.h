#pragma once

#include "chartviews/CalloutAddAction.h"
#include "vandrel/ChartProtocol.h"

#include <memory>
#include <string>

// Pasting a picture onto a chart ("Paste Image"): every Do makes a new fixed callout without
// an outline or a fill, at the stored rectangle, showing a copy of the picture's bytes; Undo
// deletes it (as Add Callout does).
class CCalloutAddImageAction : public CCalloutAddAction
{
public:
    explicit CCalloutAddImageAction(CBaseViewStyle* style) : CCalloutAddAction(style) {}

    // A picture of the size with its centre at the point (chart units): left = x - w/2,
    // top = y - h/2, right = x + w - w/2, bottom = y + h - h/2 (integer halves).
    static ChartRect CentredRect(int x, int y, int width, int height);
    // The picture the callouts of later Dos show (shared, never changed).
    void SetImage(std::shared_ptr<const std::string> picture) { m_picture = std::move(picture); }

    void Do(CProjectDocument* document) override;
    const char* GetName() override { return "Paste Image"; }

    ChartRect m_rect{};

private:
    std::shared_ptr<const std::string> m_picture;
};
