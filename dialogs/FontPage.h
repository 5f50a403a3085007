// CFontPage: the "Font" page of the text format sheet: face with its
// charset, size, colour and four styles. Every value may come in mixed (a
// style 2, a size -1, an empty face), and the page records each property
// the user touches in its change bits; the caller applies only those.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/FontCombo.h"
#include "dialogs/OptionPage.h"

class CFontPage : public COptionPage {
public:
    // Change bits. The page sets 0x1 to 0x40; the others are the caller's.
    enum : int {
        kFaceChanged = 0x1,
        kSizeChanged = 0x2,
        kColorChanged = 0x4,
        kBoldChanged = 0x8,
        kItalicChanged = 0x10,
        kUnderlineChanged = 0x20,
        kStrikeOutChanged = 0x40,
        kOutlineChanged = 0x80,
        kShadowChanged = 0x100,
        kCondensedChanged = 0x200,
        kExtendedChanged = 0x400,
        kPlainChanged = 0x800,
        kAnyStyleChanged = 0x7F8,
    };
    // A style's third state, and a size that is mixed.
    static constexpr int kMixed = 2;
    static constexpr int kMixedSize = -1;
    // The sizes accepted, in points: a rich-edit control holds no larger.
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 1638;

    CFontPage();
    ~CFontPage() override;

    // The colours m_nFontColor indexes (shared by every font page; not
    // owned), and how many of them the colour dialog offers.
    static COLORREF* m_pRGBArray;
    static void set_palette(COLORREF* pColors);
    int m_nPaletteSize = 0;

    CString GetFontName() const { return m_values.strFontName; }
    void SetFontName(const CString& strName) { m_values.strFontName = strName; }
    unsigned char GetFontCodePage() const { return m_values.nCodePage; }
    void SetFontCodePage(unsigned char nCodePage) { m_values.nCodePage = nCodePage; }
    int GetFontSize() const { return m_values.nFontSize; }
    void SetFontSize(int nSize) { m_values.nFontSize = nSize; }
    unsigned char GetFontColor() const { return m_values.nFontColor; }
    void SetFontColor(unsigned char nColor) { m_values.nFontColor = nColor; }
    int GetBold() const { return m_values.nBold; }
    void SetBold(int nState) { m_values.nBold = nState; }
    int GetItalic() const { return m_values.nItalic; }
    void SetItalic(int nState) { m_values.nItalic = nState; }
    int GetUnderline() const { return m_values.nUnderline; }
    void SetUnderline(int nState) { m_values.nUnderline = nState; }
    int GetStrikeOut() const { return m_values.nStrikeOut; }
    void SetStrikeOut(int nState) { m_values.nStrikeOut = nState; }
    // Carried for the caller; the page has no control for them.
    int GetOutline() const { return m_values.nOutline; }
    void SetOutline(int nState) { m_values.nOutline = nState; }
    int GetShadow() const { return m_values.nShadow; }
    void SetShadow(int nState) { m_values.nShadow = nState; }
    int GetCondensed() const { return m_values.nCondensed; }
    void SetCondensed(int nState) { m_values.nCondensed = nState; }
    int GetExtended() const { return m_values.nExtended; }
    void SetExtended(int nState) { m_values.nExtended = nState; }

    // Each answers its bit of the change set (non-zero when set).
    int IsFontNameChanged() const { return m_values.nChanged & kFaceChanged; }
    int IsFontSizeChanged() const { return m_values.nChanged & kSizeChanged; }
    int IsFontColorChanged() const { return m_values.nChanged & kColorChanged; }
    int IsStyle_Bold_Changed() const { return m_values.nChanged & kBoldChanged; }
    int IsStyle_Italic_Changed() const { return m_values.nChanged & kItalicChanged; }
    int IsStyle_Underline_Changed() const { return m_values.nChanged & kUnderlineChanged; }
    int IsStyle_Strikeout_Changed() const { return m_values.nChanged & kStrikeOutChanged; }
    int IsStyle_Outline_Changed() const { return m_values.nChanged & kOutlineChanged; }
    int IsStyle_Shadow_Changed() const { return m_values.nChanged & kShadowChanged; }
    int IsStyle_Condensed_Changed() const { return m_values.nChanged & kCondensedChanged; }
    int IsStyle_Extended_Changed() const { return m_values.nChanged & kExtendedChanged; }
    int IsStyle_Plain_Changed() const { return m_values.nChanged & kPlainChanged; }
    // Bold to extended; the plain bit is not a style.
    int IsAnyStyle_Changed() const { return m_values.nChanged & kAnyStyleChanged; }
    BOOL WasModified() const { return m_values.nChanged != 0; }

protected:
    // Shows the values, lists the faces of the application's printer (the
    // screen's without one) and clears the change bits; FALSE (no focus
    // set).
    BOOL OnInitDialog() override;
    // Reads the styles, the size when it was touched, and the face; a size
    // refused keeps the page, with its message and the focus on the field.
    BOOL OnKillActive() override;

    afx_msg void OnSelchangeFontCombo();
    afx_msg void OnSelchangeSizeCombo();
    afx_msg void OnColorBtn();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnStrikeOut();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void DeleteControls() override;
    DECLARE_MESSAGE_MAP()

private:
    struct Values {
        CString strFontName;  // empty when mixed
        unsigned char nCodePage = 0;
        int nFontSize = kMixedSize;
        unsigned char nFontColor = 0;
        int nBold = 0;
        int nItalic = 0;
        int nUnderline = 0;
        int nStrikeOut = 0;
        int nOutline = 0;
        int nShadow = 0;
        int nCondensed = 0;
        int nExtended = 0;
        int nChanged = 0;
    };
    // A style box clicked: the first click sets the style's bit and marks
    // the box; each click turns the box to off when it was on or mixed,
    // else on.
    void ToggleStyle(CControl& box, int nBit);
    // Reads a typed size: a number (',' or '.' as the decimal mark), then
    // optionally a length unit's abbreviation other than "pt" that converts
    // it (an angle unit's refuses it); any other text after the number
    // leaves it in points. rnPoints gets
    // the points rounded half up; the answer is 0 when they lie in the
    // accepted range, else the string id of the message that refuses them
    // (a negative size has its own).
    static UINT ParseFontSize(const CString& strText, int& rnPoints);
    // Reads the size field; FALSE after refusing it.
    BOOL ReadFontSize();
    void FillFontList();

    CFontCombo m_FontCombo;
    std::unique_ptr<CControl> m_pFontLabel;
    std::unique_ptr<CControl> m_pSizeLabel;
    std::unique_ptr<CControl> m_pSize;
    std::unique_ptr<CControl> m_pColorLabel;
    std::unique_ptr<CControl> m_pColor;
    std::unique_ptr<CControl> m_pBold;
    std::unique_ptr<CControl> m_pItalic;
    std::unique_ptr<CControl> m_pUnderline;
    std::unique_ptr<CControl> m_pStrikeOut;
    Values m_values;
    // The sheet puts the values back after a run that did not end with OK.
    friend class CFontTextSheet;
};
