#pragma once

#include "exchange/ImportSourceChoice.h"
#include "records/ProjectServices.h"

#include <memory>
#include <string>

class CProjectDocument;

// The hidden document a file is read into when resources or a code list are taken from it:
// a new, empty project document that reads the file as the program's own document, or else
// imports it. It belongs to nobody's list of open documents and is closed after the one use.
class CImportSourceDocument : public IImportSourceOpener
{
public:
    // The document opened gets the services of the project that imports.
    explicit CImportSourceDocument(const CProjectServices& services);
    ~CImportSourceDocument() override;
    CProjectRecords* Open(const std::string& path) override;
    void Close() override;
    bool IsOpen() const { return m_document != nullptr; }

private:
    CProjectServices m_services;
    std::unique_ptr<CProjectDocument> m_document;
};
