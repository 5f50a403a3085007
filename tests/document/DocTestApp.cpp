// The document class tests' application and progress sink.
#include "tests/document/DocTestApp.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/Geometry.h"
#include "platform/user/ControlStyles.h"

namespace doctest {

namespace {

// The font-name combo's child id on the main frame.
constexpr UINT kFontComboId = 7732;

}  // namespace

// The step is counted before the test, so a throwing step is included in m_nSteps: with
// m_nCancelAt = 3 two calls return and the third throws with m_nSteps at 3. A further call after a
// caught cancel throws again, because the test is "at or past".
void CTestProgress::StepIt()
{
    ++m_nSteps;
    if (m_nCancelAt > 0 && m_nSteps >= m_nCancelAt)
        throw CCancelException();
}

void CTestProgress::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

CDocTestApp::CDocTestApp()
    : CWinApp("Document tests")
{
}

CDocTestApp::~CDocTestApp() = default;

BOOL CDocTestApp::GetPrinterMetrics(CPrinterMetrics& metrics) const
{
    if (!m_bHasPrinter)
        return FALSE;
    metrics = m_Printer;
    return TRUE;
}

// Adding a document twice leaves one entry. The list holds bare pointers and owns nothing.
void CDocTestApp::AddOpenDocument(CVelmoraDoc* pDoc)
{
    if (std::find(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc) == m_OpenDocs.end())
        m_OpenDocs.push_back(pDoc);
}

void CDocTestApp::RemoveOpenDocument(CVelmoraDoc* pDoc)
{
    m_OpenDocs.erase(std::remove(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc), m_OpenDocs.end());
}

// The application keeps ownership and the caller gets a bare pointer to hand back to
// DestroyProgress. A refused sink is not counted as made.
CProgressSink* CDocTestApp::CreateProgress(CWnd* pParent)
{
    if (m_bNoProgress)
        return nullptr;
    ++m_nProgressMade;
    m_pProgress = std::make_unique<CTestProgress>();
    m_pProgress->m_nCancelAt = m_nCancelAt;
    m_pProgress->m_pParent = pParent;
    return m_pProgress.get();
}

void CDocTestApp::DestroyProgress(CProgressSink* pProgress)
{
    EXPECT_EQ(pProgress, m_pProgress.get()) << "only the live progress sink is destroyed";
    if (pProgress == m_pProgress.get()) {
        ++m_nProgressDestroyed;
        // Copied before the reset, so that a test can still read the range, text and step count
        // once the sink is gone.
        m_LastProgress = *m_pProgress;
        m_pProgress.reset();
    }
}

CVelmoraDoc* CDocTestApp::OpenFileByType(const CString& strPath, int n1, int n2)
{
    // Logged as "path n1 n2" before the answer is chosen, so a call that gets null is recorded
    // too.
    m_OpenCalls.push_back(std::string(static_cast<LPCTSTR>(strPath)) + " " + std::to_string(n1) + " "
                          + std::to_string(n2));
    return m_onOpen ? m_onOpen(strPath, n1, n2) : nullptr;
}

void CDocTestApp::SetCreationHint(UINT nFlags, const RECT& rcNormal)
{
    m_nHintFlags = nFlags;
    m_rcHint = rcNormal;
    ++m_nHints;
}

void CDocTestApp::AddRestoredFrame(CFrameWnd* pFrame, int nOrder)
{
    m_RestoredFrames.emplace_back(pFrame, nOrder);
}

CFontCombo* CDocTestApp::MakeFontCombo(const std::vector<Face>& faces)
{
    // The old combo goes first: the new one uses the same child id, and after a failed Create
    // m_pCombo must be null rather than point at the old one.
    DestroyFontCombo();
    auto* pCombo = new CFontCombo;
    const DWORD dwStyle = WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
        | WS_VSCROLL;
    if (!pCombo->CComboBox::Create(dwStyle, CRect(0, 0, 200, 300), m_pMainWnd, kFontComboId)) {
        delete pCombo;
        return nullptr;
    }
    for (const Face& face : faces) {
        const CFontDesc desc("Western", face.nCharSet, CFontDesc::kTrueType);
        pCombo->AddFont(face.pszName, &desc);
    }
    m_pCombo = pCombo;
    return pCombo;
}

void CDocTestApp::DestroyFontCombo()
{
    if (m_pCombo == nullptr)
        return;
    // The window is destroyed while its C++ object still exists to handle the closing messages.
    m_pCombo->DestroyWindow();
    delete m_pCombo;
    m_pCombo = nullptr;
}

}  // namespace doctest
