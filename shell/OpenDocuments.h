#pragma once

#include <string>
#include <vector>

// What the application asks of an open document when it looks documents up.
class IOpenDocument
{
public:
    virtual ~IOpenDocument() = default;
    // The file the document was opened from or saved to; empty for a new document.
    virtual std::string GetPathName() const = 0;
    // The data source the project is linked to; empty when it is not linked.
    virtual std::string GetDataSourceName() const = 0;
};

// Whether two paths name the same document: files that exist compare by device and inode (so
// "Plan.tvs" and "plan.tvs" are two files, and a file reached through a link is the same
// file); other texts compare exactly, except server-form names ("<server>\name"), which
// compare ignoring case.
bool IsSameDocumentPath(const std::string& left, const std::string& right);

// Lookups over the documents the frame keeps, in the order they were opened.
// The documents last first (the order in which the framework's walk collects them).
std::vector<IOpenDocument*> GetOpenDocuments(const std::vector<IOpenDocument*>& opened);
// The first document of GetOpenDocuments whose data source is the name and that is not skip;
// none for an empty name.
IOpenDocument* FindDocumentByDataSource(const std::vector<IOpenDocument*>& opened, const std::string& name,
                                        const IOpenDocument* skip);
// Whether an open document has that path.
bool IsDocumentPathOpen(const std::vector<IOpenDocument*>& opened, const std::string& path);
