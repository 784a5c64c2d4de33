#pragma once

#include "shell/ProgressBandTable.h"

// The settings' view of the Kanban boards' program-wide default progress bands
// (viewstyles/DefaultProgressBands.h): the program hands this to LoadAppSettings and SaveAppSettings.
class CDefaultProgressBandTable final : public IProgressBandTable
{
public:
    void Clear() override;
    void AppendFromText(const std::string& text) override;
    void FillBuiltInWhenEmpty() override;
    int GetCount() const override;
    std::string Format(int index) const override;
};
