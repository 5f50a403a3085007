// The search tests' fixture: boxes, presses with their message boxes, map files.
#include "tests/library/SearchFixture.h"

#include "engine/shapes/TextBlock.h"
#include "platform/mfc/DocTemplate.h"

namespace searchtest {

void SearchFixture::SetUp()
{
    ViewFixture::SetUp();
    // Only the latest text is kept, so when several boxes appear the count alone shows it; the
    // count runs on across presses.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        m_lastMessage = static_cast<LPCTSTR>(text);
        ++m_nMessages;
        return IDOK;
    });
}

void SearchFixture::TearDown()
{
    ViewFixture::TearDown();
}

CShape* SearchFixture::Box(const char* pszText)
{
    // Six boxes to a row with gaps of 100: the seventh, at count 6, wraps to x 200, y 400.
    const double x = 200.0 + 300.0 * (m_nBoxes % 6);
    const double y = 200.0 + 200.0 * (m_nBoxes / 6);
    ++m_nBoxes;
    return AddBox(x, y, 200.0, 100.0, pszText);
}

std::string SearchFixture::TextOf(CPaint* pShape)
{
    // A null shape, a missing block and an empty text all give the same empty string.
    CTextBlock* pBlock = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
    return pBlock != nullptr ? std::string(static_cast<LPCTSTR>(pBlock->GetText())) : std::string();
}

std::string SearchFixture::Press(TestSearch& search, int bFindOnly, int bReplaceAll)
{
    // Without this, a press that shows no box would return the text of an earlier one.
    m_lastMessage.clear();
    search.RunSearch(bFindOnly, bReplaceAll);
    Pump();
    return m_lastMessage;
}

std::string SearchFixture::WriteMap(const std::string& folder, const char* pszName,
                                    const std::vector<const char*>& texts)
{
    CVelmoraDoc* pDoc = NewDoc();
    if (pDoc == nullptr)
        return std::string();
    // The new document's boxes start again at the first place.
    m_nBoxes = 0;
    for (const char* pszText : texts)
        Box(pszText);
    const std::string path = folder + "/" + pszName;
    const BOOL bSaved = pDoc->OnSaveDocument(path.c_str());
    // Closed even when saving failed; the result is already held in bSaved.
    pDoc->OnCloseDocument();
    Pump();
    m_nBoxes = 0;
    return bSaved ? path : std::string();
}

}  // namespace searchtest
