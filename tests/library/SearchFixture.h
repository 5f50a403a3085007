// The search's tests on the map view's fixture: a search that answers its
// hooks from the test (the active view, the controls it reads), boxes with
// texts, and map files written to a folder of the test's own.
#pragma once

#include <string>
#include <vector>

#include "engine/shapes/Shape.h"
#include "library/FindReplaceSearch.h"
#include "tests/view/ViewFixture.h"

namespace searchtest {

class TestSearch : public CFindReplaceSearch {
public:
    explicit TestSearch(CVelmoraView* pView)
        : CFindReplaceSearch(pView)
    {
    }
    CVelmoraView* GetActiveMapView() override { return m_pActive; }
    CString GetDocumentFolder() override { return m_strDocFolder; }
    void AddSearchHistory(History which, const CString& text) override
    {
        m_history.push_back(std::to_string(static_cast<int>(which)) + ":" + static_cast<LPCTSTR>(text));
    }

    CVelmoraView* m_pActive = nullptr;
    CString m_strDocFolder;
    std::vector<std::string> m_history;
};

class SearchFixture : public viewtest::ViewFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A box with the text at a free place of the current page.
    CShape* Box(const char* pszText);
    // The text of a shape's text block.
    static std::string TextOf(CPaint* pShape);
    // Press a button and take the message box it shows (empty: none).
    std::string Press(TestSearch& search, int bFindOnly, int bReplaceAll);
    // A map file of boxes with the texts in the folder; the document is
    // closed again (so maps are written before the current one is made).
    // The file's path, empty when it could not be saved.
    std::string WriteMap(const std::string& folder, const char* pszName,
                         const std::vector<const char*>& texts);

    std::string m_lastMessage;
    int m_nMessages = 0;
    int m_nBoxes = 0;
};

}  // namespace searchtest
