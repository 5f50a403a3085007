// CFindReplaceSearch: the search behind the Find/Replace dialog: matching
// in one text (FindInText), the walk over one page of a map with its
// replacements and their undo steps (SearchDocument), the list of maps to
// search (the current one, the maps it links to, the maps of a folder) and
// the driver that cycles over it (RunSearch). The dialog derives from it,
// exchanges the options with its controls and answers the hooks; the
// search keeps its position between two presses.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/SearchDoc.h"
#include "platform/base/String.h"

class CPaint;
class CProgressDlg;
class CVelmoraDoc;
class CVelmoraView;
class CWnd;

// The options of a search as the dialog's controls hold them; each switch
// is 0 or 1.
struct CFindReplaceOptions {
    CString m_strFind;
    CString m_strReplace;
    CString m_strPath;
    int m_bWholeWord = 0;
    int m_bMatchCase = 0;
    int m_bSearchLinked = 0;
    int m_bInFolder = 0;
    int m_bSubfolders = 0;
    int m_bBackwards = 0;
    int m_bTextNotes = 0;
};

class CFindReplaceSearch : public CFindReplaceOptions {
public:
    // The histories the search adds the texts of a press to.
    enum class History { Find, Replace, Path };

    // pView: the map view the search starts from, or null (folders only).
    explicit CFindReplaceSearch(CVelmoraView* pView);
    CFindReplaceSearch(const CFindReplaceSearch&) = delete;
    CFindReplaceSearch& operator=(const CFindReplaceSearch&) = delete;
    virtual ~CFindReplaceSearch();

    // --- What the dialog calls ---
    // Find Next (1, 0), Replace (0, 0) and Replace All (0, 1): reads the
    // controls, searches on from the last position and reports the end.
    void RunSearch(int bFindOnly, int bReplaceAll);
    // Deletes every record (private documents with them).
    void ClearSearchDocs();
    // Appends the record of the view's document (shown, the page the view
    // shows) and makes it the current one; FALSE without a view or memory.
    BOOL AddCurrentDocument();

    // --- The parts of the search ---
    // The index of the pattern in the text from nStart (<0: the end going
    // backwards, else 0), or -1. See FindInText.cpp.
    static int FindInText(const CString& strText, const CString& strPattern, int nStart, int bMatchCase,
                          int bWholeWord, int bBackwards);
    // The text with the nLength bytes at nIndex replaced.
    static CString ReplaceInText(const CString& strText, int nIndex, int nLength,
                                 const CString& strReplacement);
    // Searches one page of the record's map from the last position: 1 at a
    // match of Find Next or Replace, 0 at the end of the page or on failure.
    int SearchDocument(CSearchDoc** ppDoc, int bFindOnly, int bReplaceAll);
    // A new record of the map file at the path, or null when it is no map
    // file. An open map is referred to in its window.
    std::unique_ptr<CSearchDoc> OpenSearchDocument(const CString& strPath, int bUseStartPage,
                                                   const CString& strPageName);
    // Reads the record's file when it holds no document yet; FALSE (with
    // the reason) when it is not a readable map.
    BOOL LoadSearchDocument(CSearchDoc& doc, CString& strReason);
    // Shows the record's map in a maximised window; its view and the root
    // of the page shown. 1 on success, 0 on failure.
    int ShowSearchDocument(CSearchDoc** ppDoc, CVelmoraView** ppView, CPaint** ppRoot, int bReplaceAll);
    // Appends a record for each map file of the folder (and, with
    // bSubfolders, of the folders below it, links followed, each folder
    // once, at most 32 levels down); the number appended for the folder
    // itself. A folder that names nothing here is reported. Throws
    // CCancelException when the progress window's Cancel was pressed.
    int ScanFolder(const CString& strFolder, int bSubfolders);
    // The files a press skipped, each named with its reason.
    const std::vector<CString>& GetSkippedFiles() const { return m_skipped; }

    // --- The search's state ---
    int m_bFoundInPass = 0;
    int m_nReplaced = 0;
    int m_nTextPos = -1;
    CPaint* m_pCurShape = nullptr;  // not owned
    int m_nCurDoc = -1;
    int m_nNotePos = -1;
    std::vector<std::unique_ptr<CSearchDoc>> m_arrDocs;
    CVelmoraView* m_pView = nullptr;  // not owned

protected:
    // --- What the dialog supplies (the defaults serve a search alone) ---
    // The controls into the options (UpdateData TRUE) and back (FALSE).
    virtual void ReadSearchControls() {}
    virtual void WriteSearchControls() {}
    // A text of a press joins its history (at most 10, newest first).
    virtual void AddSearchHistory(History, const CString&) {}
    // The owner of the search's message boxes and progress window.
    virtual CWnd* GetSearchOwner() { return nullptr; }
    // The map view of the main frame's active child frame, or null.
    virtual CVelmoraView* GetActiveMapView();
    // The folder File Open starts in.
    virtual CString GetDocumentFolder();
    // The progress window of a folder scan or search, shown, its Cancel
    // kept enabled; null when none could be made.
    virtual std::unique_ptr<CProgressDlg> CreateSearchProgress();

private:
    // The page search's steps (SearchPage.cpp).
    BOOL ReplaceTextMatch(CVelmoraDoc* pDoc, CVelmoraView* pView, CPaint* pUnit, int nIndex);
    void ReplaceNoteMatch(CVelmoraDoc* pDoc, CPaint* pUnit, int nIndex);
    void FollowLink(CPaint* pUnit, const CSearchDoc& current);
    int FinishPage(CVelmoraDoc* pDoc, int bReplaceAll);
    void BeginPageTransaction(CVelmoraDoc* pDoc);
    BOOL ShowForMatch(CSearchDoc** ppDoc, CVelmoraView*& pView, CPaint*& pRoot);
    BOOL ShowForReplaceAll(CSearchDoc** ppDoc, CVelmoraView*& pView, CPaint*& pRoot);
    void ReportShowFailure(const CSearchDoc& doc);
    // The driver's steps (SearchDriver.cpp).
    void CycleDocuments(int bFindOnly, int bReplaceAll);
    void ShowEndMessage(int bReplaceAll, int bCancelled);
    void NoteSkippedFile(const CString& strReason);
    void ScanInto(const std::string& fsFolder, const CString& strFolder, int bSubfolders, int nDepth,
                  std::vector<std::pair<dev_t, ino_t>>& seen, int& nAppended);

    // The options of the previous press, to see what changed.
    CFindReplaceOptions m_previous;
    int m_bHasPrevious = 0;
    // The document whose page transaction Replace All holds open.
    CVelmoraDoc* m_pPageTransaction = nullptr;
    std::vector<CString> m_skipped;
    // The scan told the user that its folder names nothing.
    int m_bFolderReported = 0;
    // The progress window of a folder scan while it runs (not owned).
    CProgressDlg* m_pProgress = nullptr;
};
