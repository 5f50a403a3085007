// CDocTemplate and CMultiDocTemplate: what makes documents, their frames and
// views from one resource id and three run-time classes. The template's
// string ("Window\nDocName\nNewName\nFilter\n.ext\nTypeId\nTypeName") names
// them; the multi-document template keeps any number of open documents and
// opens each in a new frame.
#pragma once

#include "platform/base/PtrList.h"
#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/Accelerator.h"
#include "platform/user/Menu.h"

struct CCreateContext;
class CDocument;
class CFrameWnd;
class CWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,      // the frame's title (single-document frames)
        docName,          // the base of "Untitled" names ("Map" gives Map1)
        fileNewName,      // the type's name in the New dialog
        filterName,       // the file dialogs' filter name ("Maps (*.tvt)")
        filterExt,        // the extension, with its dot (".tvt")
        regFileTypeId,    // the type's registry id
        regFileTypeName,  // the type's registry name
    };
    // How well a file fits the template (MatchDocType).
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };

    // Forgets the documents still open (they are not deleted here); frees
    // the embedded documents' menu.
    ~CDocTemplate() override;

    // Reads the template's string; the constructor of a derived template
    // leaves this to the document manager's AddDocTemplate.
    virtual void LoadTemplate();
    // Part nIndex of the template's string; FALSE (and empty) when missing.
    virtual BOOL GetDocString(CString& rString, DocStringIndex nIndex) const;

    // The open documents, in the order they were made.
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // A new document of the template's class, added to the template; null
    // when it could not be made.
    virtual CDocument* CreateNewDocument();
    // A new frame showing pDoc through a new view of the template's class,
    // not yet shown; null when it could not be made (nothing is left).
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // A new document (null path) or the file opened in a new frame. Null
    // when it failed: the failure was shown, and no frame, view or document
    // of the attempt is left; other documents are untouched.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // The title of a new document: the document name and a number.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // Whether the file is open already (rpDocMatch: that document) or its
    // extension is the template's.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    // Asks each document to save its changes; FALSE when one was cancelled.
    virtual BOOL SaveAllModified();
    // Closes every document (and its frames).
    virtual void CloseAllDocuments(BOOL bEndSession);

    // The server's resources: the menu and accelerators of an embedded
    // document opened in a window and edited in place, and the in-place
    // frame's class (DocTemplateServer.cpp).
    void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer = 0,
                       CRuntimeClass* pOleFrameClass = nullptr, CRuntimeClass* pOleViewClass = nullptr);
    // A new frame for an embedded document: in place (bInPlace, the
    // template's in-place frame class) or opened in a window; null on failure.
    virtual CFrameWnd* CreateOleFrame(CWnd* pParentWnd, CDocument* pDoc, BOOL bInPlace);

    // The container's menu groups (File ... Window) merged with an object's
    // menu while it is edited in place in one of the template's views.
    void SetContainerInfo(UINT nIDOleInPlaceContainer) { m_nIDContainerResource = nIDOleInPlaceContainer; }

    UINT m_nIDResource = 0;
    UINT m_nIDContainerResource = 0;  // the container's in-place menu groups
    UINT m_nIDServerResource = 0;     // menu and accelerators, open in a window
    UINT m_nIDEmbeddingResource = 0;  // menu and accelerators, in place
    // The menu (owned) and keys of m_nIDServerResource, loaded when an
    // embedded document first opens in a window.
    HMENU m_hMenuEmbedding = nullptr;
    HACCEL m_hAccelEmbedding = nullptr;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;
    CRuntimeClass* m_pDocClass = nullptr;
    CRuntimeClass* m_pFrameClass = nullptr;
    CRuntimeClass* m_pViewClass = nullptr;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    // A frame of the template's frame class loaded from the resource with
    // the context; null when none could be made (a frame refused before its
    // window existed is deleted here, one whose window was made deletes
    // itself when the window goes).
    CFrameWnd* LoadNewFrame(UINT nIDResource, CCreateContext& context);

    CString m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    // Also loads the menu and accelerator table of the template's id, which
    // its frames show while one of their documents is active.
    void LoadTemplate() override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    HMENU m_hMenuShared = nullptr;   // owned: the menu of the template's frames
    HACCEL m_hAccelTable = nullptr;  // shared table of the resource chain
    CPtrList m_docList;              // CDocument*, not owned
    UINT m_nUntitledCount = 0;       // new documents made so far
};
