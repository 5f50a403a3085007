// The formats a text block's runs take in the in-place editor and back, and
// the unit conversions they go through.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/TextRuns.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewTextEditFormats : public ViewFixture {
protected:
    // The base setup and a new document come first, because the context and the drawing are
    // reached through the view and the document. A failed ASSERT here makes gtest skip the test
    // body, so the tests can use both without checking them again.
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(400, 300));
        Context()->SetZoom(1.0);
        Context()->UpdateScale();
    }
    CViewContext* Context() const { return View()->GetContext(); }
    CDrawing* Drawing() const { return Doc()->GetDrawing(); }
    int FontCount() const { return static_cast<int>(Drawing()->GetFontList()->size()); }
    // Looks a face up by name and character set together and appends it only if that pair is
    // absent, so repeated calls add no duplicate. Returns the index in the font list; callers
    // treat a negative result as failure.
    int AddFace(const char* pszName, BYTE nCharSet)
    {
        const int nFound = Drawing()->FindFont(pszName, nCharSet);
        if (nFound >= 0)
            return nFound;
        CFontFace face;
        face.Set(pszName, nCharSet, 0);
        return Drawing()->AppendFont(face);
    }
};

TEST_F(ViewTextEditFormats, ScreenUnitsOfPageLengthsAndFontSizes)
{
    // 96 dpi: 0.4 pixels per page unit.
    ASSERT_DOUBLE_EQ(Context()->GetPixelsPerUnitX(), 0.4);
    // With 1440 twips to the inch, 96 dpi makes 15 twips per pixel. The table is worked out from
    // this and the 0.4 above, so the test stops here if either differs.
    ASSERT_EQ(Context()->GetScreenDpiX(), 96);
    struct Case {
        const char* id;
        double dZoom;
        double dValue;
        int nTwipsX;  // PageToTwipsX
        int nPixels;  // FontSizeToPixels
    };
    // At 50 %, 127 units are 25.4 pixels, rounded to 25 and then 375 twips; converting without the
    // rounding between would give 381. At 400 %, 10 units are 16 pixels, or 240 twips.
    const Case cases[] = {
        // 127 units: 50.8 -> 51 pixels -> 765 twips; 10 pt: 14.11 -> 14 px.
        {"a tab step at 100 %", 1.0, 127.0, 765, 14},
        // The pixels are rounded before they become twips.
        {"at 50 %", 0.5, 127.0, 375, 7},
        {"nothing", 1.0, 0.0, 0, 0},
        {"negative lengths round away from 0", 1.0, -127.0, -765, -14},
        {"at 400 %", 4.0, 10.0, 240, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Context()->SetZoom(c.dZoom);
        Context()->UpdateScale();
        EXPECT_EQ(Context()->PageToTwipsX(c.dValue), c.nTwipsX);
        // One column serves both conversions: the rows of 127 and -127 units test 10 and -10
        // points instead, while the other rows use their value as the point size too.
        const double dPoints = c.dValue == 127.0 || c.dValue == -127.0 ? (c.dValue > 0 ? 10.0 : -10.0)
                                                                       : c.dValue;
        EXPECT_EQ(Context()->FontSizeToPixels(dPoints), c.nPixels);
    }
    // Lengths far past the screen's never wrap round.
    EXPECT_GT(Context()->PageToTwipsX(1e12), 0);
    // Only the sign is checked: 1e12 units come to about 6e12 twips, more than a 32-bit int holds,
    // and a wrapped result could change sign.
    EXPECT_LT(Context()->PageToTwipsX(-1e12), 0);
}

TEST_F(ViewTextEditFormats, FontSizesInTwipsStayWithinTheEditorsLimits)
{
    struct Case {
        const char* id;
        double dZoom;
        double dPoints;
        int nTwips;
    };
    // The first row's wanted value is computed while the table is built, still at the setup's zoom
    // of 1.0, which is why it must come before the loop changes the zoom. The other rows pin the
    // limits of 20 and 32760 twips.
    const Case cases[] = {
        {"10 points at 100 %", 1.0, 10.0, Context()->FontSizeToTwips(10.0)},
        {"nothing becomes the smallest", 1.0, 0.0, 20},
        {"a tiny size at a tiny zoom", 0.01, 1.0, 20},
        {"a huge size", 25.0, 1000.0, 32760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Context()->SetZoom(c.dZoom);
        Context()->UpdateScale();
        EXPECT_EQ(View()->ClampedFontSizeToTwips(c.dPoints), c.nTwips);
    }
}

TEST_F(ViewTextEditFormats, ACharacterRunBecomesAProtectedEditorFormat)
{
    const int nVerdana = AddFace("Verdana", 204);
    ASSERT_GE(nVerdana, 0);
    struct Case {
        const char* id;
        int nFont;
        int nSize;
        // Bit 1 is bold, 2 italic, 4 underline and 8 strikeout, so 1 | 4 wants bold and underline,
        // and 0x30 wants neither these nor the others.
        BYTE nStyle;
        BYTE nColor;
        // 0 asks for the full mask, kAll; another value is taken over as it is. It does not limit
        // the effects: the row with CFM_ITALIC alone still wants CFE_PROTECTED set.
        DWORD dwMask;
        DWORD dwEffects;
        int nSizeForTwips;
        const char* pszFace;
        BYTE nCharSet;
        DWORD dwWantedMask;
    };
    const DWORD kAll = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD | CFM_ITALIC
        | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
    const Case cases[] = {
        {"plain", nVerdana, 12, 0, 4, 0, CFE_PROTECTED, 12, "Verdana", 204, kAll},
        {"bold and underlined", nVerdana, 12, 1 | 4, 4, 0, CFE_PROTECTED | CFE_BOLD | CFE_UNDERLINE, 12,
         "Verdana", 204, kAll},
        {"every style", nVerdana, 8, 0xF, 0, 0,
         CFE_PROTECTED | CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT, 8, "Verdana", 204, kAll},
        {"style bits above 8 are no effect", nVerdana, 8, 0x30, 0, 0, CFE_PROTECTED, 8, "Verdana", 204, kAll},
        {"a size of 0 counts as 1", nVerdana, 0, 0, 0, 0, CFE_PROTECTED, 1, "Verdana", 204, kAll},
        {"a negative size counts as 1", nVerdana, -5, 0, 0, 0, CFE_PROTECTED, 1, "Verdana", 204, kAll},
        {"a given mask", nVerdana, 12, 2, 0, CFM_ITALIC, CFE_PROTECTED | CFE_ITALIC, 12, "Verdana", 204,
         CFM_ITALIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCharacterRun run;
        run.Font.SetValue(c.nFont);
        run.Size.SetValue(c.nSize);
        run.CharStyle.SetValue(c.nStyle);
        run.Color.SetValue(c.nColor);
        CHARFORMAT cf;
        // A leftover value that the conversion must overwrite: the check for an offset of 0 could
        // otherwise pass by chance.
        cf.yOffset = 99;
        View()->MakeCharFormat(cf, &run, c.dwMask);
        EXPECT_EQ(cf.cbSize, sizeof(CHARFORMAT));
        EXPECT_EQ(cf.dwMask, c.dwWantedMask);
        EXPECT_EQ(cf.dwEffects, c.dwEffects);
        EXPECT_EQ(cf.yHeight, Context()->FontSizeToTwips(c.nSizeForTwips));
        EXPECT_EQ(cf.yOffset, 0);
        EXPECT_EQ(cf.crTextColor, Drawing()->GetPaletteColor(c.nColor));
        EXPECT_STREQ(cf.szFaceName, c.pszFace);
        EXPECT_EQ(cf.bCharSet, c.nCharSet);
    }
}

TEST_F(ViewTextEditFormats, AParagraphRunBecomesIndentsAlignmentAndTabs)
{
    struct Case {
        const char* id;
        double dLeft;
        double dFirst;
        double dRight;
        // 0 is left, 1 centre and 2 right. The rich edit constants follow another order, with
        // right before centre, so the value needs a mapping both ways. 7 becomes left and
        // therefore comes back as 0, not 7.
        BYTE nAlign;
        // The rich edit start indent belongs to the first line, so it is the left and first-line
        // indents together: 25 + 25 units give 300 twips, and 50 - 25 give 150.
        LONG nStart;
        LONG nRight;
        // The offset places the later lines relative to the first, so it is the first-line indent
        // with its sign turned: 25 units give -150, and a hanging -25 gives 150.
        LONG nOffset;
        WORD wAlign;
    };
    // 25 units: 10 pixels, 150 twips; 50 units: 20 px, 300 twips.
    const Case cases[] = {
        {"flush left", 0.0, 0.0, 0.0, 0, 0, 0, 0, PFA_LEFT},
        {"indented with a first line", 25.0, 25.0, 50.0, 1, 300, 300, -150, PFA_CENTER},
        {"a hanging first line", 50.0, -25.0, 0.0, 2, 150, 0, 150, PFA_RIGHT},
        {"an unknown alignment is left", 0.0, 0.0, 0.0, 7, 0, 0, 0, PFA_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CParagraphRun run;
        run.LeftInd.SetValue(c.dLeft);
        run.FirstInd.SetValue(c.dFirst);
        run.RightInd.SetValue(c.dRight);
        run.HAlign.SetValue(c.nAlign);
        PARAFORMAT pf;
        View()->MakeParaFormat(pf, &run);
        EXPECT_EQ(pf.dwMask, PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS);
        EXPECT_EQ(pf.dxStartIndent, c.nStart);
        EXPECT_EQ(pf.dxRightIndent, c.nRight);
        EXPECT_EQ(pf.dxOffset, c.nOffset);
        EXPECT_EQ(pf.wAlignment, c.wAlign);
        // Fatal, so that the loop below does not read tab stops the conversion left unset.
        ASSERT_EQ(pf.cTabCount, 32);
        // Each stop is converted from its full page length, not added up from rounded steps, so
        // rounding errors do not pile up. The third stop is 381 units, 152.4 pixels, hence 152
        // pixels and 2280 twips, where three steps of 765 would give 2295.
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(pf.rgxTabs[i], Context()->PageToTwipsX(127.0 * (i + 1))) << "tab " << i;
        // Back again.
        EXPECT_EQ(RichAlignToHAlign(pf.wAlignment), c.nAlign > 2 ? 0 : c.nAlign);
    }
}

TEST_F(ViewTextEditFormats, AnEditorFormatBecomesARunAndUnknownFacesJoinTheFontList)
{
    const int nArial = AddFace("Arial", 0);
    ASSERT_GE(nArial, 0);
    const int nFontsBefore = FontCount();
    const COLORREF crKnown = Drawing()->GetPaletteColor(9);
    struct Case {
        const char* id;
        DWORD dwMask;
        DWORD dwEffects;
        LONG yHeight;
        COLORREF color;
        const char* pszFace;
        BYTE nCharSet;
        int nSize;      // wanted
        BYTE nStyle;    // wanted
        int nColor;     // wanted
        bool bNewFont;  // the face was appended
        // Rows that leave the font alone want 5, the index the run starts with. Rows that append a
        // face hold 0 here, which is not compared.
        int nFont;      // wanted when not appended
    };
    const Case cases[] = {
        {"nothing in the mask keeps the run", 0, CFE_BOLD, 400, crKnown, "Arial", 0, 10, 0, 3, false, 5},
        {"the size is taken unconverted", CFM_SIZE, 0, 400, crKnown, "Arial", 0, 400, 0, 3, false, 5},
        {"styles count where mask and effects meet", CFM_BOLD | CFM_ITALIC, CFE_BOLD | CFE_UNDERLINE, 0, 0,
         "", 0, 10, 1, 3, false, 5},
        {"a palette colour", CFM_COLOR, 0, 0, crKnown, "", 0, 10, 0, 9, false, 5},
        {"a colour the palette lacks gives 0", CFM_COLOR, 0, 0, RGB(1, 2, 3), "", 0, 10, 0, 0, false, 5},
        {"a face without a charset is not looked up", CFM_FACE, 0, 0, 0, "Arial", 0, 10, 0, 3, false, 5},
        {"a known face", CFM_FACE | CFM_CHARSET, 0, 0, 0, "Arial", 0, 10, 0, 3, false, nArial},
        {"an unknown face joins the list", CFM_FACE | CFM_CHARSET, 0, 0, 0, "Tahoma", 238, 10, 0, 3, true, 0},
        {"a known face in another charset joins it", CFM_FACE | CFM_CHARSET, 0, 0, 0, "Arial", 161, 10, 0, 3,
         true, 0},
    };
    // Counts the faces appended so far, since the font list keeps them between cases: Tahoma makes
    // it 1 and Arial in character set 161 makes it 2.
    int nAdded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh run for each case, with a size, colour and font set beforehand, shows which
        // members the conversion left alone.
        CCharacterRun run;
        run.Size.SetValue(10);
        run.Color.SetValue(3);
        run.Font.SetValue(5);
        CHARFORMAT cf;
        cf.dwMask = c.dwMask;
        cf.dwEffects = c.dwEffects;
        cf.yHeight = c.yHeight;
        cf.crTextColor = c.color;
        // strncpy fills the rest of the count with zeros, so these short names end properly.
        std::strncpy(cf.szFaceName, c.pszFace, LF_FACESIZE - 1);
        cf.bCharSet = c.nCharSet;
        View()->CharFormatToRun(&run, cf);
        EXPECT_EQ(run.Size.GetValue(), c.nSize);
        EXPECT_EQ(run.CharStyle.GetValue(), c.nStyle);
        EXPECT_EQ(run.Color.GetValue(), c.nColor);
        if (c.bNewFont) {
            ++nAdded;
            // The list must have grown by exactly one before the run's index is used to fetch the
            // face from it.
            ASSERT_EQ(FontCount(), nFontsBefore + nAdded);
            ASSERT_GE(run.Font.GetValue(), 0);
            const CFontFace& face = Drawing()->GetFontFace(run.Font.GetValue());
            EXPECT_EQ(std::string(face.GetName()), c.pszFace);
            EXPECT_EQ(face.GetCharSet(), c.nCharSet);
        } else {
            EXPECT_EQ(run.Font.GetValue(), c.nFont);
            EXPECT_EQ(FontCount(), nFontsBefore + nAdded);
        }
    }
    // Found again, not added twice.
    CCharacterRun run;
    // The mask covers only the face and character set, so size, colour and effects are given no
    // values. Tahoma in 238 was appended in the loop, and a matching pair must leave the count as
    // it is.
    CHARFORMAT cf;
    cf.dwMask = CFM_FACE | CFM_CHARSET;
    std::strncpy(cf.szFaceName, "Tahoma", LF_FACESIZE - 1);
    cf.bCharSet = 238;
    View()->CharFormatToRun(&run, cf);
    EXPECT_EQ(FontCount(), nFontsBefore + nAdded);
}

}  // namespace
}  // namespace viewtest
