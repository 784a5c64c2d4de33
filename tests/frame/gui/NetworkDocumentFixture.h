#pragma once

// A window test of the network chart and the Kanban board of the frame's active document.
#include "FrameDocumentFixture.h"

#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "viewstyles/NetworkViewStyle.h"

namespace framegui {

class NetworkDocumentTest : public FrameDocumentTest
{
protected:
    CNetworkViewWindow& Window() { return *Child()->GetNetworkView(); }
    CProjectNetworkView& View() { return Window().View(); }
    CNetworkViewStyle& Style() { return *View().GetNetworkStyle(); }
    // Clicks the view selector of the network chart or the Kanban board.
    void SwitchBySelector(int id, bool kanban)
    {
        FrameDocumentTest::SwitchBySelector(id, [this, kanban] {
            return Child()->GetNetworkView() != nullptr && View().IsKanban() == kanban;
        });
    }
};

} // namespace framegui
