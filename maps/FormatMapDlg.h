// CFormatMapDlg: "Format Map", a working copy of the drawing's format map
// edited one section at a time (main branches or sub-branches), the themes
// chosen, saved and deleted, and the map applied to the page's branches.
// CSaveThemeDlg: "Save Theme", the name a theme is saved under.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "dialogs/FontCombo.h"
#include "dialogs/ParentDlg.h"
#include "document/FormatMap.h"

class CControl;
class CMapViewRole;

class CFormatMapDlg : public CParentDlg {
public:
    static constexpr int kLabelCount = 17;
    static constexpr int kPaletteSize = 256;
    // Label indices: their flags are m_LabelFlags[17 x section + label].
    enum Label {
        kStyleLabel,
        kWidthLabel,
        kColorLabel,
        kFillForeLabel,
        kFillBackLabel,
        kPatternLabel,
        kFontLabel,
        kSizeLabel,
        kAlignmentLabel,
        kTextForeLabel,
        kTextBackLabel,
        kFormLabel,
        kTransparentLabel,
        kBoldLabel,
        kItalicLabel,
        kUnderlineLabel,
        kStrikeoutLabel
    };
    // How Apply reaches the view (format_map::ApplyFormatMap unless replaced);
    // CCancelException from it means the user cancelled.
    using ApplyFunction = std::function<void(CMapViewRole&, const CFormatMap&, BOOL bSelectionOnly)>;

    // map is the drawing's format map: the dialog edits a copy of it, and
    // names it after a theme saved with its values.
    CFormatMapDlg(CMapViewRole& view, CFormatMap& map, CWnd* pParent = nullptr);
    ~CFormatMapDlg() override;

    // The section every dialog opens on: 0 main branches, 1 sub-branches.
    static int s_FormatMapSection;

    CMapViewRole& m_View;
    CFormatMap& m_DocumentMap;  // not owned
    ApplyFunction m_Apply;
    // The theme shown as selected; empty in the custom state.
    CString m_SelectedName;
    // The user's own settings while a named theme is shown (always unnamed)
    // and their label flags.
    CFormatMap m_CustomMap;
    std::array<int, 2 * kLabelCount> m_SavedFlags{};
    // Label i changed in section s since the last apply, save or theme
    // switch: entry 17 x s + i.
    std::array<int, 2 * kLabelCount> m_LabelFlags{};
    int m_ApplyPending = 0;
    // Set by the caller before the run: the document palette (256 colours),
    // the stock pattern bits and their count.
    const COLORREF* m_pPalette = nullptr;
    const BYTE* m_pPatterns = nullptr;
    BYTE m_PatternCount = 0;
    CFormatMap m_WorkMap;
    CFontCombo m_FontCombo;

    // Size parsing: a positive size up to the largest a text holds becomes
    // the section's font size (the box rewritten when its text differs);
    // otherwise the size stays, with a message unless the text is empty.
    void ParseSize(const CString& strText);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSectionChanged();
    afx_msg void OnLineStyle();
    afx_msg void OnLineWidth();
    afx_msg void OnLineColor();
    afx_msg void OnFillFore();
    afx_msg void OnFillBack();
    afx_msg void OnFillPattern();
    afx_msg void OnFontChanged();
    afx_msg void OnSizeSelected();
    afx_msg void OnSizeEdited();
    afx_msg void OnAlignment();
    afx_msg void OnTextFore();
    afx_msg void OnTextBack();
    afx_msg void OnTransparent();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnStrikeout();
    afx_msg void OnForm();
    afx_msg void OnThemeSelected();
    afx_msg void OnSaveAs();
    afx_msg void OnDelete();
    afx_msg void OnApply();
    afx_msg void OnHelpButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // The holders of one section's values.
    struct Section {
        CFormatInt* pLineStyle;
        CFormatInt* pLineWidth;
        CFormatInt* pLineColor;
        CFormatInt* pStyles[4];  // bold, italic, underline, strikeout
        CFormatInt* pSpare5;
        CFormatInt* pAlignment;
        CFormatText* pFontName;
        CFormatByte* pCodePage;
        CFormatInt* pFontSize;
        CFormatInt* pTextFore;
        CFormatInt* pTextBack;
        CFormatInt* pTransparent;
        CFormatInt* pShape;
    };
    Section Shown();
    int SectionIndex() const;
    int& Flag(int nLabel);

    void UpdateControls();
    void UpdateThemeSelection();
    void UpdateDeleteButton();
    void ShowLabel(int nLabel);
    // The first change of a label since the flags were cleared: its mark,
    // its flag and, when asked, the theme check.
    void FlagLabel(int nLabel, bool bThemeCheck);
    void ClearLabels();
    // The common steps of a setting: stores the value; when it changed, the
    // label's first change and the changed mark; Apply has work.
    template <typename Holder, typename Value>
    bool SetSetting(Holder& holder, const Value& value, int nLabel);
    void PickColor(CFormatInt& holder, int nLabel, CControl* pButton, bool bRepaintPatterns);
    void ToggleStyle(int nStyle);
    void SelectPattern(int nCode);
    void FillForms();
    // Selects the face in the font list; a face this machine lacks is listed
    // first, marked as missing, so that the list still shows the theme's.
    void ShowFont(const CString& strFace, BYTE nCharSet);
    void SelectTheme(const CString& strName);
    CString ThemeText() const;
    COLORREF PaletteAt(int nIndex) const;

    std::unique_ptr<CControl> m_pTheme;
    std::unique_ptr<CControl> m_pDelete;
    std::unique_ptr<CControl> m_pSection;
    std::unique_ptr<CControl> m_pLineStyle;
    std::unique_ptr<CControl> m_pLineWidth;
    std::unique_ptr<CControl> m_pLineColor;
    std::unique_ptr<CControl> m_pFillFore;
    std::unique_ptr<CControl> m_pFillBack;
    std::unique_ptr<CControl> m_pPattern;
    std::unique_ptr<CControl> m_pSize;
    std::unique_ptr<CControl> m_pAlignment;
    std::unique_ptr<CControl> m_pTextFore;
    std::unique_ptr<CControl> m_pTextBack;
    std::unique_ptr<CControl> m_pTransparent;
    std::array<std::unique_ptr<CControl>, 4> m_pStyles;
    std::unique_ptr<CControl> m_pForm;
    std::unique_ptr<CControl> m_pSelectedOnly;
    std::array<std::unique_ptr<CControl>, kLabelCount> m_Labels;
};

class CSaveThemeDlg : public CParentDlg {
public:
    // The longest name the settings store keeps.
    static constexpr int kMaxNameLength = 255;

    explicit CSaveThemeDlg(const CString& strName = CString(), CWnd* pParent = nullptr);
    ~CSaveThemeDlg() override;

    // Whether a theme may be saved under the name: not empty, not "Default",
    // no backslash (the store's key separator), at most 255 characters.
    static bool IsValidName(const CString& strName);

    CString m_Name;
    std::unique_ptr<CControl> m_pNameEdit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The view's Format Map command: the dialog over the drawing's format map,
// with the drawing's palette and the stock patterns. The answer of the run.
INT_PTR RunFormatMapDlg(CMapViewRole& view, CFormatMap& map, const COLORREF* pPalette, CWnd* pParent);
