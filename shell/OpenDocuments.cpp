/*
 * Compares document paths and searches the open documents with that comparison. Both searches pass
 * over null entries; the one by data source walks the reversed list, so the document opened last
 * wins when several match.
 */
#include "shell/OpenDocuments.h"

#include "values/Utf8.h"

#include <sys/stat.h>

namespace {

bool IsServerForm(const std::string& name) { return !name.empty() && name[0] == '<'; }

} // namespace

bool IsSameDocumentPath(const std::string& left, const std::string& right)
{
    // An empty path equals only another empty one.
    if (left.empty() || right.empty())
        return left == right;
    if (IsServerForm(left) || IsServerForm(right))
        return EqualNoCase(left, right);
    struct stat a {}, b {};
    // stat follows symbolic links, so a link and its target give the same pair. Inode numbers are
    // unique only within a device, hence both parts are compared.
    if (::stat(left.c_str(), &a) == 0 && ::stat(right.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // Decides when either path cannot be examined, for instance because the file does not exist.
    return left == right;
}

std::vector<IOpenDocument*> GetOpenDocuments(const std::vector<IOpenDocument*>& opened)
{
    return std::vector<IOpenDocument*>(opened.rbegin(), opened.rend());
}

IOpenDocument* FindDocumentByDataSource(const std::vector<IOpenDocument*>& opened, const std::string& name,
                                        const IOpenDocument* skip)
{
    if (name.empty()) // every unlinked document has an empty data source
        return nullptr;
    for (IOpenDocument* document : GetOpenDocuments(opened))
        if (document && document != skip && IsSameDocumentPath(document->GetDataSourceName(), name))
            return document;
    return nullptr;
}

bool IsDocumentPathOpen(const std::vector<IOpenDocument*>& opened, const std::string& path)
{
    for (IOpenDocument* document : opened)
        if (document && IsSameDocumentPath(document->GetPathName(), path))
            return true;
    return false;
}
