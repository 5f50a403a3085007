// CDocument: the class library's document, the data behind one or more views.
// It keeps its title, its path (always absolute), the modified flag and its
// views in the order they joined; it asks to save before it closes, reads
// and writes its file through an archive, and names its frames ":1", ":2"
// when it has more than one. A document may live without any view or frame
// (a template may make one and a frame adopt it later).
#pragma once

#include "platform/base/PtrList.h"
#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/Accelerator.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // Every view still attached is told its document is gone (its pointer
    // cleared); the template, if any, forgets the document.
    ~CDocument() override;

    // --- Title and path --------------------------------------------------
    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the frames.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Keeps the path made absolute (relative names against the current
    // folder, "." and ".." taken out) and the title from its file name.
    // bAddToMRU is passed to the application's recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // --- Modified flag ---------------------------------------------------
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // --- Views: in the order they were added -----------------------------
    // The view's document becomes this one; a view belongs to one document.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate of every view except pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Called after a view joined or left: the document closes itself when
    // its last view left and m_bAutoDelete is set.
    virtual void OnChangedViewList();

    // --- Life ------------------------------------------------------------
    // Empties the document's data (nothing here: the data is the derived
    // class's).
    virtual void DeleteContents();
    // A new document: contents emptied, not modified, no path.
    virtual BOOL OnNewDocument();
    // Reads lpszPathName through Serialize. On failure the error is shown,
    // the contents are emptied and FALSE comes back.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes lpszPathName through Serialize. The file is replaced only when
    // all of it was written: a failed save shows why, leaves the old file as
    // it was and the document modified, and returns FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes every frame showing the document, then deletes it when
    // m_bAutoDelete is set. May delete this object.
    virtual void OnCloseDocument();

    // --- Files -----------------------------------------------------------
    // A file for reading, or, when nOpenFlags ask for writing, a save that
    // replaces the file as a whole only when committed (CSaveFile). Null on
    // failure, with pError filled. The caller gives it back to ReleaseFile.
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    // Closes and frees a file of GetFile. For a save, bAbort FALSE commits
    // (a failed commit throws CFileException and the old file stays) and
    // TRUE discards what was written.
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    // Shows why a load or a save failed: the exception's own text, else
    // nIDPDefault with the file's name. A CUserException was already shown.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    // --- Saving and closing ------------------------------------------------
    // Whether a frame may close: the last frame of the document asks
    // SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // The save prompt for a modified document ("Save changes to ...?"): Yes
    // saves (FALSE when the save fails), No drops the changes, Cancel
    // answers FALSE. TRUE for a document that was not modified.
    virtual BOOL SaveModified();
    // Called before a frame of the document closes.
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Saves under lpszPathName, or asks for a name when it is null (Save
    // As). bReplace: the document takes the new name.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Save: under the document's path, or through DoSave(null) without one
    // or when the file may not be written.
    virtual BOOL DoFileSave();

    // Numbers the document's frames when it has more than one (each frame's
    // m_nWindow 1, 2, ...; 0 for a single frame) and updates their titles.
    virtual void UpdateFrameCounts();
    // The menu the document's frames show (null: the template's own).
    virtual HMENU GetDefaultMenu();
    // The accelerator table of the document's frames (null: the frame's
    // own).
    virtual HACCEL GetDefaultAccelerator();

    // Commands reach the document's own map, then the template's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Deleted when its last view closes (and by OnCloseDocument).
    BOOL m_bAutoDelete = TRUE;
    // Set for a document that another program's document holds.
    BOOL m_bEmbedded = FALSE;

    // File menu commands of the document.
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;  // not owned; set by the template
    CPtrList m_viewList;                     // CView*, not owned
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocTemplate;
};

namespace platform {

// The absolute form of a program path: relative names are taken from the
// current folder, "." and ".." taken out, separators made '/'. The path as
// given when the code page cannot hold the result.
CString AbsolutePath(LPCTSTR lpszPath);
// Whether two program paths name one file (a link, "..", a second name of
// the same file): by device and inode when both exist, else by their
// absolute forms.
bool IsSameFile(LPCTSTR lpszPath1, LPCTSTR lpszPath2);

}  // namespace platform
