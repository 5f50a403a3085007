// CAppServices: the application object as the document reaches it: the
// settings it starts a document from, the cached printer metrics, its lists
// of open documents and restored frames, the font-name combo, the progress
// dialog and the open dispatcher. The application implements it and installs
// it; tests install their own. Without one a document behaves as in a
// program with no printer, no combo and nothing to open.
#pragma once

#include "document/ExportOptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CAppFileState;
class CComboEx;
class CFontCombo;
class CFrameWnd;
class CProgressSink;
class CVelmoraDoc;
class CWnd;
struct CSortOptions;

// The printer as the application last asked it, page units (0.1 mm) except
// the orientation (1 portrait, 2 landscape) and the scale in percent.
struct CPrinterMetrics {
    double dLeft = 0.0;  // the four printer margins
    double dTop = 0.0;
    double dRight = 0.0;
    double dBottom = 0.0;
    double cxPrintable = 0.0;  // the printable width and height
    double cyPrintable = 0.0;
    double cxPaper = 0.0;  // the paper's full width and height
    double cyPaper = 0.0;
    double dLargestMargin = 0.0;
    int nOrientation = 1;
    int nScale = 0;
};

class CAppServices {
public:
    virtual ~CAppServices() = default;

    // The setting "MeasureIndex": the unit new documents measure in.
    virtual int GetMeasureIndex() const = 0;
    // The printer metrics the application cached; FALSE when it has none
    // (no printer was found or asked yet).
    virtual BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const = 0;
    // 1 while the application makes a document that a file will fill.
    virtual BOOL IsLoadingDocument() const = 0;
    // The application's list of open documents (a document joins once).
    virtual void AddOpenDocument(CVelmoraDoc* pDoc) = 0;
    virtual void RemoveOpenDocument(CVelmoraDoc* pDoc) = 0;
    // The main frame's (or in-place frame's) font-name combo; null when
    // there is none.
    virtual CFontCombo* GetFontNameCombo() const = 0;
    // Its font-size combo; null when there is none.
    virtual CComboEx* GetFontSizeCombo() const { return nullptr; }
    // Whether printing adds sheets for objects outside the page.
    virtual BOOL GetPrintOutsidePage() const = 0;
    // A modeless progress dialog owned by pParent, created, shown and
    // centred; DestroyProgress closes and deletes it. Null when none could
    // be made.
    virtual CProgressSink* CreateProgress(CWnd* pParent) = 0;
    virtual void DestroyProgress(CProgressSink* pProgress) = 0;
    // Opens the file by its extension, or finds it open already; the
    // document, or null (the application has said why).
    virtual CVelmoraDoc* OpenFileByType(const CString& strPath, int n1, int n2) = 0;
    // The placement flags and normal rectangle the next child frame is
    // created with.
    virtual void SetCreationHint(UINT nFlags, const RECT& rcNormal) = 0;
    // A frame a workspace restored and its place among the main window's
    // children, applied once every document of the workspace is open.
    virtual void AddRestoredFrame(CFrameWnd* pFrame, int nOrder) = 0;
    // The application's members that templates, workspaces and an embedded
    // map's library list are read into and written from; null when the
    // application keeps none.
    virtual CAppFileState* GetFileState() { return nullptr; }
    // The export dialogs' remembered options in the settings record; every
    // pointer null without an application.
    virtual CExportOptions GetExportOptions() { return {}; }
    // The mind-map toolbar's Arrange button at nIndex shows the command and
    // image of the drawing's arrangement style; nothing without a toolbar.
    virtual void ShowArrangeButton(int /*nIndex*/, UINT /*nCommand*/, int /*nImage*/) {}
    // Sort Branches' options, kept in the settings record for the run;
    // null without an application.
    virtual CSortOptions* GetSortOptions() { return nullptr; }
};

// The installed application (not owned; null: none). Install null before
// destroying it.
CAppServices* GetAppServices();
void SetAppServices(CAppServices* pServices);
