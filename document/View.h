#pragma once

class CDocument;
class CProjectUpdateHint;

// A view registered with a document: it learns about changes through OnUpdate and answers the
// queries of the hint record there.
class CView
{
public:
    virtual ~CView() = default;
    // A broadcast of the document; hintObject is null for codes sent without a record.
    virtual void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) = 0;
};
