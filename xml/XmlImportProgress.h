// What the import shows the user: the progress window of a long import and
// the result dialog after one with warnings. One progress object per import;
// its window, made when first shown, is a child of the main frame.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/String.h"

class CXMLProgressDlg;
struct CXMLImportReport;

class CXMLImportProgress {
public:
    CXMLImportProgress();
    ~CXMLImportProgress();
    CXMLImportProgress(const CXMLImportProgress&) = delete;
    CXMLImportProgress& operator=(const CXMLImportProgress&) = delete;

    // Shows the window (made on first use) with " Parsing XML file... " and
    // "Preparing...", starts its clock and the wait cursor.
    void Show();
    // The parse has reached the line: shown first when not yet shown.
    void ShowLine(int nLine);
    // The passes after the parse: " Post build step ", repainted at once;
    // nothing when the window was never shown.
    void ShowPostBuild();
    // Hides the window, gives the report the time its clock showed, ends
    // the wait cursor.
    void Hide(CXMLImportReport& report);
    bool IsShown() const;

private:
    std::unique_ptr<CXMLProgressDlg> m_pDlg;
    bool m_bWaitCursor = false;
};

// The result dialog, run modally only when the import counted warnings;
// the warning text is emptied either way.
void ShowImportResult(const CXMLImportReport& report, CString& strWarnings);

// Answers the result dialog in place of a person, for the tests and the
// fuzz target that import many files: while a hook is set it is given what
// the dialog would show, and the dialog does not open. Returns the hook it
// replaces; an empty function removes it.
using ImportResultHook = std::function<void(const CXMLImportReport& report, const CString& strWarnings)>;
ImportResultHook SetImportResultHook(ImportResultHook hook);
