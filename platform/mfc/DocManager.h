// CDocManager: the application's list of document templates and what acts on
// all of them: File New and Open, the file dialogs of Open and Save As,
// opening a file (or showing it when it is open already), and asking every
// document to save or close. The application owns one (m_pDocManager).
#pragma once

#include "platform/base/PtrList.h"
#include "platform/base/String.h"
#include "platform/mfc/Object.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject {
public:
    CDocManager() = default;
    // Deletes the templates (their documents must be closed first).
    ~CDocManager() override;

    // The manager owns the template from now on.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount();

    // Runs the Open or Save As dialog with every template's filter and "All
    // Files"; rFileName is the proposed name and, on TRUE, the one chosen.
    virtual BOOL DoPromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Opens the file through the template that fits it best. A file already
    // open (the same file by any name) is not opened twice: its document's
    // first frame is activated and the document returned. Null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    // File New: a new document of the first template. File Open: the Open
    // dialog, then the application's OpenDocumentFile.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Commands from another program: none are taken on this platform.
    virtual BOOL OnDDECommand(LPTSTR lpszCommand);

protected:
    CPtrList m_templateList;  // CDocTemplate*, owned
};
