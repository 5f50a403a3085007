// The formula functions that report the document and the page, evaluated for
// a shape of the real drawing: names, numbers and sizes as the drawing and
// its pages hold them.
#include <gtest/gtest.h>

#include "tests/document/DocumentUndoFixture.h"

namespace {

using DocumentFunctions = DocumentFixture;

// Sets the drawing's properties once, then evaluates one formula per row and expects text, not a
// number. _AUTORNAME is accepted as a second spelling of _AUTHORNAME. The scale prints its right
// side first, so left 1 and right 50 give "50 : 1", and unit index 8 gives "mm".
TEST_F(DocumentFunctions, TextsOfTheDocument)
{
    m_Drawing.SetAuthor("Ann Author");
    m_Drawing.SetCompany("Maps & Co");
    m_Drawing.SetTitle("Plans");
    m_Drawing.SetScaleLeft("1");
    m_Drawing.SetScaleRight("50");
    m_Drawing.SetMeasureIndex(8);

    struct Case {
        const char* id;
        const char* pszFormula;
        const char* pszPathName;  // the document's path name ("" never saved)
        const char* pszExpected;
    };
    const Case cases[] = {
        {"author", "_AUTHORNAME()", "", "Ann Author"},
        {"author-old-name", "_AUTORNAME()", "", "Ann Author"},
        {"company", "_COMPANYNAME()", "", "Maps & Co"},
        {"title-property", "_TITLE()", "", "Plans"},
        {"filename", "_FILENAME()", "/home/u/Plan.kmp", "Plan.kmp"},
        {"fullfilename", "_FULLFILENAME()", "/home/u/Plan.kmp", "/home/u/Plan.kmp"},
        {"fullfilename-never-saved", "_FULLFILENAME()", "", "Plan.kmp"},
        {"scale-right-first", "_SCALE()", "", "50 : 1"},
        {"measure", "_MEASURE()", "", "mm"},
        {"pagename-default", "_PAGENAME()", "", "Page-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The file names change with the row, so they are set inside the loop. With an empty path
        // _FULLFILENAME falls back to the bare name, "Plan.kmp".
        m_Drawing.SetDocumentNames("Plan.kmp", c.pszPathName);
        bool bOk = false;
        const CFormulaValue value = Evaluate(c.pszFormula, m_pA, bOk);
        ASSERT_TRUE(bOk);
        EXPECT_FALSE(value.m_bIsNumber);
        EXPECT_EQ(value.m_strText, c.pszExpected);
    }
}

// A page's number is its position in the drawing counted from 1, while its default name comes from
// the number stored in the page. The loose page separates the two: it is in no drawing, so
// _PAGENUMBER gives 0, yet its stored 6 gives "Page-7". Sizes are multiplied by the scale value:
// 2970 * 2.5 = 7425 and 2100 * 2.5 = 5250.
TEST_F(DocumentFunctions, PagesAndPageSize)
{
    m_Drawing.SetPageWidth(2970.0);
    m_Drawing.SetPageHeight(2100.0);
    m_Drawing.SetScaleValue(2.5);
    m_pPage2->SetName("Overview");
    struct Case {
        const char* id;
        CPage* pPage;  // the page the context shows
        const char* pszFormula;
        double dNumber;
        const char* pszText;  // null: a number is expected
    };
    CPage loose;
    loose.SetPageNumber(6);
    const Case cases[] = {
        {"number-first", m_pPage1, "_PAGENUMBER()", 1.0, nullptr},
        {"number-second", m_pPage2, "_PAGENUMBER()", 2.0, nullptr},
        {"number-not-in-drawing", &loose, "_PAGENUMBER()", 0.0, nullptr},
        {"count", m_pPage2, "_PAGESCOUNT()", 2.0, nullptr},
        {"width-times-scale", m_pPage1, "_PAGEWIDTH()", 7425.0, nullptr},
        {"height-times-scale", m_pPage1, "_PAGEHEIGHT()", 5250.0, nullptr},
        {"name-set", m_pPage2, "_PAGENAME()", 0.0, "Overview"},
        {"name-default-counts-from-1", &loose, "_PAGENAME()", 0.0, "Page-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.SetPage(c.pPage);
        bool bOk = false;
        const CFormulaValue value = Evaluate(c.pszFormula, m_pA, bOk);
        ASSERT_TRUE(bOk);
        // The text column decides which kind of result is checked; the 0.0 in the name rows is a
        // filler that is not compared.
        if (c.pszText == nullptr) {
            EXPECT_TRUE(value.m_bIsNumber);
            EXPECT_DOUBLE_EQ(value.m_dNumber, c.dNumber);
        } else {
            EXPECT_EQ(value.m_strText, c.pszText);
        }
    }
    // The last row leaves the context on the local loose page, which dies with this function, so
    // the context goes back to a page of the fixture.
    m_Context.SetPage(m_pPage1);
}

TEST_F(DocumentFunctions, ShapeWithoutDrawingFails)
{
    m_Context.SetDocument(nullptr);
    for (const char* pszFormula : {"_TITLE()", "_PAGENUMBER()", "_PAGEWIDTH()", "_MEASURE()"}) {
        SCOPED_TRACE(pszFormula);
        // Starts as true, the reverse of the other tests, so the check passes only if Evaluate
        // itself reports the failure.
        bool bOk = true;
        Evaluate(pszFormula, m_pA, bOk);
        EXPECT_FALSE(bOk);
    }
    m_Context.SetDocument(&m_Drawing);
}

}  // namespace
