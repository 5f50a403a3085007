// The application of the document class tests: the class library's
// CWinApp and the services a document reaches (CAppServices), with fields
// the tests set and read, and the progress sink it makes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/AppFileState.h"
#include "document/AppServices.h"
#include "engine/render/ProgressSink.h"
#include "platform/mfc/WinApp.h"

class CFontCombo;
class CVelmoraDoc;

namespace doctest {

// A progress sink that records its range and text, counts steps and throws
// CCancelException at step m_nCancelAt (1-based; 0: never).
class CTestProgress : public CProgressSink {
public:
    void StepIt() override;
    void SetRange(int nLower, int nUpper) override;
    void SetText(const CString& strText) override { m_strText = strText; }

    int m_nLower = 0;
    int m_nUpper = 0;
    int m_nSteps = 0;
    int m_nCancelAt = 0;
    CString m_strText;
    CWnd* m_pParent = nullptr;
};

// The application: the class library's CWinApp and the services a document
// reaches, each with fields the tests set and read.
class CDocTestApp : public CWinApp, public CAppServices {
public:
    CDocTestApp();
    ~CDocTestApp() override;

    int GetMeasureIndex() const override { return m_nMeasureIndex; }
    BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const override;
    BOOL IsLoadingDocument() const override { return m_bLoading; }
    void AddOpenDocument(CVelmoraDoc* pDoc) override;
    void RemoveOpenDocument(CVelmoraDoc* pDoc) override;
    CFontCombo* GetFontNameCombo() const override { return m_pCombo; }
    BOOL GetPrintOutsidePage() const override { return m_bPrintOutside; }
    CProgressSink* CreateProgress(CWnd* pParent) override;
    void DestroyProgress(CProgressSink* pProgress) override;
    CVelmoraDoc* OpenFileByType(const CString& strPath, int n1, int n2) override;
    void SetCreationHint(UINT nFlags, const RECT& rcNormal) override;
    void AddRestoredFrame(CFrameWnd* pFrame, int nOrder) override;
    CAppFileState* GetFileState() override { return &m_FileState; }
    // The export options live here, as in the settings record, so that they
    // outlast each document.
    CExportOptions GetExportOptions() override
    {
        return {&m_ImageExport, &m_HtmlExport, &m_nExportShared, &m_nPictureFilterIndex, &m_EpsExport};
    }

    // A font-name combo on the main frame holding these faces (charset of
    // each), as the text bar lists them; replaces any earlier one.
    struct Face {
        const char* pszName;
        BYTE nCharSet;
    };
    CFontCombo* MakeFontCombo(const std::vector<Face>& faces);
    void DestroyFontCombo();

    int m_nMeasureIndex = 0;
    bool m_bHasPrinter = false;
    CPrinterMetrics m_Printer;
    BOOL m_bLoading = FALSE;
    BOOL m_bPrintOutside = FALSE;
    std::vector<CVelmoraDoc*> m_OpenDocs;
    // Progress sinks: the live one (null when none), how many were made and
    // destroyed, the step the next one cancels at, and whether making one
    // fails.
    std::unique_ptr<CTestProgress> m_pProgress;
    CTestProgress m_LastProgress;  // a copy of the last one destroyed
    int m_nProgressMade = 0;
    int m_nProgressDestroyed = 0;
    int m_nCancelAt = 0;
    bool m_bNoProgress = false;
    // What OpenFileByType answers; null without one. Each call is logged.
    std::function<CVelmoraDoc*(const CString&, int, int)> m_onOpen;
    std::vector<std::string> m_OpenCalls;
    UINT m_nHintFlags = 0;
    RECT m_rcHint = {};
    int m_nHints = 0;
    std::vector<std::pair<CFrameWnd*, int>> m_RestoredFrames;
    // What templates and workspaces read into and write from.
    CAppFileState m_FileState;
    // The remembered export options, at the settings record's start values.
    std::array<int, 8> m_ImageExport = {200, 200, 24, 1, 2, 0, 75, 1};
    std::array<int, 12> m_HtmlExport = {0, 75, 1, 0, 1, 200, 200, 0xFFFFFF, 1, 1, 1, 1};
    int m_nExportShared = 1;
    DWORD m_nPictureFilterIndex = 1;
    CEpsExportInfo m_EpsExport = [] {
        CEpsExportInfo info;
        info.objects = CEpsExportInfo::kAllObjects;
        info.eps = 0;
        return info;
    }();

private:
    CFontCombo* m_pCombo = nullptr;  // a child of the main frame
};

}  // namespace doctest
