#pragma once

class CProjectDocument;

// A window that keeps a document it does not own (a pane showing the document's tasks) and must
// forget it when the document closes or is destroyed, before anything of it is gone.
class IDocumentCloseObserver
{
public:
    virtual ~IDocumentCloseObserver() = default;
    virtual void OnDocumentClosing(CProjectDocument* document) = 0;
};
