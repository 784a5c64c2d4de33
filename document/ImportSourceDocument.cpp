/*
 * Reads a file into a private project document and lends out its records, which last only until
 * Close, the next Open or the destructor.
 */
#include "document/ImportSourceDocument.h"

#include "document/ProjectDocument.h"

CImportSourceDocument::CImportSourceDocument(const CProjectServices& services) : m_services(services) {}

CImportSourceDocument::~CImportSourceDocument() { Close(); }

CProjectRecords* CImportSourceDocument::Open(const std::string& path)
{
    Close();
    m_document = std::make_unique<CProjectDocument>(m_services);
    // Importing is the fallback, tried only when the direct read fails and the file is not refused
    // as damaged.
    if (m_document->OnNewDocument() &&
        (m_document->ReadProjectFile(path) ||
         (!m_document->RefuseDamagedNativeFile(path) && m_document->ImportProjectFile(path, std::string(), false))))
        return &m_document->GetRecords();
    Close();
    return nullptr;
}

void CImportSourceDocument::Close()
{
    if (!m_document)
        return;
    m_document->OnCloseDocument();
    m_document.reset();
}
