// The "Format Map" and "Save Theme" dialogs.
#include "maps/FormatMapDlg.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "dialogs/ColorButton.h"
#include "dialogs/ColorPalDlg.h"
#include "dialogs/Control.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/FontDesc.h"
#include "dialogs/ItemPainters.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/FillPatterns.h"
#include "maps/FormatMapApply.h"
#include "maps/FormatMapList.h"
#include "maps/MapHelp.h"
#include "maps/MapsInternal.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// This page goes by name to ShowMapHelpTopic, from the Help button as well as from F1, while
// GetHelpTopic answers 0.
constexpr const char* kFormatMapHelpTopic = "::/HelpHtml/WholeMap.html#Format";
// The largest size a text format holds, in points: a larger one, or one that
// is no number at all, is refused rather than converted.
constexpr int kMaxFontSize = 1638;
// OnInitDialog adds these to the size list in this order and UpdateControls uses an index here as
// the list item, so 12 is item 5. The two stay in step only while the list box keeps the order of
// the array.
constexpr int kListedSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The pattern list: none, solid and the patterns, then four graded fills.
constexpr int kPatternExtraItems = 6;
// The forms from which a main branch gets a preset fill, and the fill.
struct FormPresetFill {
    // The form as an item of the main branch form list, the same number topic_shape holds.
    int nForm;
    // Palette index for topic_fill_fore, not a colour value.
    int nFore;
    // Palette index for topic_fill_back.
    int nBack;
    // A pattern code as topic_fill_pattern stores it. It is not the item of the pattern list;
    // SelectPattern converts the one to the other.
    int nPattern;
};
// OnForm looks the chosen item up here. Form 8, for instance, sets fore 1, back 2 and pattern code
// 52; forms 0 to 5 have no entry and leave the fill as it is.
constexpr FormPresetFill kFormPresetFills[] = {
    {6, 7, 15, 52}, {7, 5, 15, 52}, {8, 1, 2, 52}, {9, 5, 4, 52}, {10, 2, 1, 52},
};
// Indexed by the k...Label constants, so the order here must follow theirs: label i is made from
// entry i and shows the flag of index i. The entries from kTransparentLabel on are the check boxes
// themselves, whose captions serve as labels.
constexpr UINT kLabelIds[CFormatMapDlg::kLabelCount] = {
    IDC_FM_LABEL_STYLE,     IDC_FM_LABEL_WIDTH,
    IDC_FM_LABEL_COLOR,     IDC_FM_LABEL_FILL_FORE,
    IDC_FM_LABEL_FILL_BACK, IDC_FM_LABEL_PATTERN,
    IDC_FM_LABEL_FONT,      IDC_FM_LABEL_SIZE,
    IDC_FM_LABEL_ALIGNMENT, IDC_FM_LABEL_TEXT_FORE,
    IDC_FM_LABEL_TEXT_BACK, IDC_FM_LABEL_FORM,
    IDC_FM_TRANSPARENT,     IDC_FM_BOLD,
    IDC_FM_ITALIC,          IDC_FM_UNDERLINE,
    IDC_FM_STRIKEOUT,
};
// Same order as the pStyles array of a Section and as the labels that follow kBoldLabel.
// ToggleStyle uses one number for all three, so a change of order here must be made in each of
// them.
constexpr UINT kStyleIds[] = {IDC_FM_BOLD, IDC_FM_ITALIC, IDC_FM_UNDERLINE, IDC_FM_STRIKEOUT};

// The name doubles as the key of the built-in theme: OnInitDialog looks it up in the store and
// adds a default map under it if none is there, while OnDelete, OnSaveAs and IsValidName refuse
// it.
CString DefaultName()
{
    return LoadText(IDS_THEME_DEFAULT);
}

// ParseSize compares what was typed with this form, so "12.0" is rewritten to "12" while "12" is
// left alone.
CString SizeText(int nPoints)
{
    CString strText;
    strText.Format("%d", nPoints);
    return strText;
}

// The lines of a string resource, and of a second one after it.
std::vector<CString> Lines(UINT nID, UINT nMoreID = 0)
{
    // The second resource is joined on with a line break, so its first line starts a new entry
    // instead of extending the last one. "A\nB" joined with "C" gives three entries. The position
    // in the result is what the lists use as the stored value, so lines may not be reordered
    // freely.
    CString strText = LoadText(nID);
    if (nMoreID != 0)
        strText += "\n" + LoadText(nMoreID);
    std::vector<CString> lines;
    int nStart = 0;
    for (int n = strText.Find('\n'); n >= 0; n = strText.Find('\n', nStart)) {
        lines.push_back(strText.Mid(nStart, n - nStart));
        nStart = n + 1;
    }
    // The text after the last break, or the whole text when there is none. The result thus has at
    // least one entry, which is empty for an empty string, and a trailing break adds an empty
    // entry.
    lines.push_back(strText.Mid(nStart));
    return lines;
}

// The label's text without any mark: trailing blanks and asterisks cut.
CString Unmarked(const CString& strText)
{
    // ShowLabel cuts the old mark this way before it adds a new one, so "Width *" does not grow to
    // "Width * *" when shown again. A caption made up of blanks and asterisks ends up empty.
    int n = strText.GetLength();
    while (n > 0 && (strText[n - 1] == ' ' || strText[n - 1] == '*'))
        --n;
    return strText.Left(n);
}

}  // namespace

// Static, so the dialog opens again in the section shown last, for as long as the program runs.
int CFormatMapDlg::s_FormatMapSection = 0;

// clang-format off
BEGIN_MESSAGE_MAP(CFormatMapDlg, CParentDlg)
    ON_WM_DRAWITEM()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_CBN_SELCHANGE(IDC_FM_SECTION, OnSectionChanged)
    ON_CBN_SELCHANGE(IDC_FM_LINE_STYLE, OnLineStyle)
    ON_CBN_SELCHANGE(IDC_FM_LINE_WIDTH, OnLineWidth)
    ON_CBN_SELCHANGE(IDC_FM_FILL_PATTERN, OnFillPattern)
    ON_CBN_SELCHANGE(IDC_FM_FONT, OnFontChanged)
    ON_CBN_SELENDOK(IDC_FM_FONT, OnFontChanged)
    ON_CBN_SELCHANGE(IDC_FM_SIZE, OnSizeSelected)
    ON_CBN_EDITCHANGE(IDC_FM_SIZE, OnSizeEdited)
    ON_CBN_SELCHANGE(IDC_FM_ALIGNMENT, OnAlignment)
    ON_CBN_SELCHANGE(IDC_FM_FORM, OnForm)
    ON_CBN_SELCHANGE(IDC_FM_THEME, OnThemeSelected)
    ON_BN_CLICKED(IDC_FM_LINE_COLOR, OnLineColor)
    ON_BN_CLICKED(IDC_FM_FILL_FORE, OnFillFore)
    ON_BN_CLICKED(IDC_FM_FILL_BACK, OnFillBack)
    ON_BN_CLICKED(IDC_FM_TEXT_FORE, OnTextFore)
    ON_BN_CLICKED(IDC_FM_TEXT_BACK, OnTextBack)
    ON_BN_CLICKED(IDC_FM_TRANSPARENT, OnTransparent)
    ON_BN_CLICKED(IDC_FM_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FM_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_FM_UNDERLINE, OnUnderline)
    ON_BN_CLICKED(IDC_FM_STRIKEOUT, OnStrikeout)
    ON_BN_CLICKED(IDC_FM_SAVE_AS, OnSaveAs)
    ON_BN_CLICKED(IDC_FM_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_FM_APPLY, OnApply)
    ON_BN_CLICKED(ID_HELP, OnHelpButton)
END_MESSAGE_MAP()
// clang-format on

CFormatMapDlg::CFormatMapDlg(CMapViewRole& view, CFormatMap& map, CWnd* pParent)
    : CParentDlg(IDD_FORMAT_MAP, pParent)
    , m_View(view)
    , m_DocumentMap(map)
    , m_Apply(format_map::ApplyFormatMap)
    , m_WorkMap(map)
{
}

CFormatMapDlg::~CFormatMapDlg() = default;

UINT CFormatMapDlg::GetHelpTopic() const
{
    return 0;  // the dialog's help page goes by name (OnHelpInfo)
}

// Maps anything but 1 to the main section, so the result can index the flags without a further
// check: 0 is main, 1 is sub.
int CFormatMapDlg::SectionIndex() const
{
    return s_FormatMapSection == 1 ? 1 : 0;
}

// The flags of both sections lie in one array, the main section's first. Label 2 is at index 2 for
// main and at kLabelCount + 2 for sub. The reference is to the section shown at the time of the
// call.
int& CFormatMapDlg::Flag(int nLabel)
{
    return m_LabelFlags[static_cast<size_t>(kLabelCount * SectionIndex() + nLabel)];
}

// Pointers into m_WorkMap for the section shown, so a handler writes either section's settings
// with the same code. The order in the braces must match the members of Section. The fill settings
// are not among them, because only the main section has any; the handlers reach those through
// m_WorkMap directly. A Section taken before a change of section still points at the former one.
CFormatMapDlg::Section CFormatMapDlg::Shown()
{
    CFormatMap& m = m_WorkMap;
    if (SectionIndex() == 0)
        return {&m.topic_line_style, &m.topic_line_width,
                &m.topic_line_color, {&m.topic_bold, &m.topic_italic, &m.topic_underline, &m.topic_strikeout},
                &m.topic_spare5,     &m.topic_alignment,
                &m.topic_font_name,  &m.topic_code_page,
                &m.topic_font_size,  &m.topic_text_fore,
                &m.topic_text_back,  &m.topic_text_transparent,
                &m.topic_shape};
    return {&m.sub_line_style, &m.sub_line_width,
            &m.sub_line_color, {&m.sub_bold, &m.sub_italic, &m.sub_underline, &m.sub_strikeout},
            &m.sub_spare5,     &m.sub_alignment,
            &m.sub_font_name,  &m.sub_code_page,
            &m.sub_font_size,  &m.sub_text_fore,
            &m.sub_text_back,  &m.sub_text_transparent,
            &m.sub_shape};
}

COLORREF CFormatMapDlg::PaletteAt(int nIndex) const
{
    return PaletteColor(m_pPalette, kPaletteSize, nIndex);
}

void CFormatMapDlg::SelectTheme(const CString& strName)
{
    // The entry of exactly that name: a prefix search ignoring case would
    // show "Default" for a theme named "Def", or another theme differing
    // only in case, and Delete would then take that one.
    for (int i = 0; i < m_pTheme->GetCount(); ++i) {
        CString strEntry;
        m_pTheme->GetString(i, strEntry);
        if (strEntry == strName) {
            m_pTheme->SetValue(i);
            return;
        }
    }
    // Reached only when no entry has exactly this name.
    m_pTheme->SelectString(strName);
}

// The entry shown is also the key for the store. The result is empty once OnDestroy has released
// the controls.
CString CFormatMapDlg::ThemeText() const
{
    CString strText;
    if (m_pTheme)
        m_pTheme->GetText(strText);
    return strText;
}

BOOL CFormatMapDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pTheme = std::make_unique<CControl>(this, IDC_FM_THEME, ctlComboBox);
        m_pDelete = std::make_unique<CControl>(this, IDC_FM_DELETE, ctlButton);
        m_pSection = std::make_unique<CControl>(this, IDC_FM_SECTION, ctlComboBox);
        m_pLineStyle = std::make_unique<CControl>(this, IDC_FM_LINE_STYLE, ctlComboBox);
        m_pLineWidth = std::make_unique<CControl>(this, IDC_FM_LINE_WIDTH, ctlComboBox);
        m_pLineColor = std::make_unique<CControl>(this, IDC_FM_LINE_COLOR, ctlOwnerDrawButton);
        m_pFillFore = std::make_unique<CControl>(this, IDC_FM_FILL_FORE, ctlOwnerDrawButton);
        m_pFillBack = std::make_unique<CControl>(this, IDC_FM_FILL_BACK, ctlOwnerDrawButton);
        m_pPattern = std::make_unique<CControl>(this, IDC_FM_FILL_PATTERN, ctlComboBox);
        m_pSize = std::make_unique<CControl>(this, IDC_FM_SIZE, ctlComboBox);
        m_pAlignment = std::make_unique<CControl>(this, IDC_FM_ALIGNMENT, ctlComboBox);
        m_pTextFore = std::make_unique<CControl>(this, IDC_FM_TEXT_FORE, ctlOwnerDrawButton);
        m_pTextBack = std::make_unique<CControl>(this, IDC_FM_TEXT_BACK, ctlOwnerDrawButton);
        m_pTransparent = std::make_unique<CControl>(this, IDC_FM_TRANSPARENT, ctlButton);
        for (size_t i = 0; i < m_pStyles.size(); ++i)
            m_pStyles[i] = std::make_unique<CControl>(this, kStyleIds[i], ctlButton);
        m_pForm = std::make_unique<CControl>(this, IDC_FM_FORM, ctlComboBox);
        m_pSelectedOnly = std::make_unique<CControl>(this, IDC_FM_SELECTED_ONLY, ctlButton);
        for (size_t i = 0; i < m_Labels.size(); ++i) {
            // The transparent and style check boxes get a second wrapper here besides
            // m_pTransparent and m_pStyles: one handles the check state, this one the caption with
            // its asterisk.
            const bool bButton = i >= kTransparentLabel;
            m_Labels[i] = std::make_unique<CControl>(this, kLabelIds[i], bButton ? ctlButton : ctlStatic);
        }
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_LabelFlags.fill(0);
    m_SavedFlags.fill(0);
    m_pSelectedOnly->SetValue(BST_UNCHECKED);

    m_pSection->AddString(LoadText(IDS_FM_MAIN_SECTION));
    m_pSection->AddString(LoadText(IDS_FM_SUB_SECTION));
    m_pSection->SetValue(SectionIndex());
    // The entries carry no text, since OnDrawItem paints them by index; only their number matters.
    // With P patterns there are P + 6 items: none, solid, the P patterns and four graded fills.
    for (int i = 0; i < m_PatternCount + kPatternExtraItems; ++i)
        m_pPattern->AddString("");

    // The faces text is printed with; without a printer, the screen's.
    m_FontCombo.SubclassDlgItem(IDC_FM_FONT, this);
    CDC dc;
    if (CWinApp* pApp = AfxGetApp())
        pApp->CreatePrinterDC(dc);
    m_FontCombo.EnumFontFamiliesExA(dc, 1);
    m_FontCombo.InitCombo();

    const int nSize = Shown().pFontSize->Get();
    for (int nListed : kListedSizes) {
        m_pSize->AddString(SizeText(nListed));
        if (nListed == nSize)
            m_pSize->SetValue(m_pSize->GetCount() - 1);
    }
    m_pSize->SetText(SizeText(nSize));
    for (const CString& strLine : Lines(IDS_FM_ALIGNMENTS))
        m_pAlignment->AddString(strLine);
    // Must follow the filling of the pattern, size and alignment lists, because it selects their
    // entries by index. The theme list is not touched by it and can be filled afterwards.
    UpdateControls();

    const CString strDefault = DefaultName();
    // Makes sure the default theme exists, since OnDelete falls back to it by name.
    if (g_FormatMaps.Find(strDefault) == nullptr) {
        CFormatMap defaultMap;
        defaultMap.SetName(strDefault);
        g_FormatMaps.Add(defaultMap, FALSE);
    }
    for (int i = 0; i < g_FormatMaps.GetCount(); ++i)
        m_pTheme->AddString(g_FormatMaps.GetName(i));
    CString strRemembered;
    const CFormatMap* pNamed = g_FormatMaps.Find(m_WorkMap.GetName());
    // A theme counts as chosen only if the map still equals it. A map that carries a theme's name
    // but was edited since opens as "Custom", placed at item 0, with its values kept in
    // m_CustomMap.
    if (pNamed == nullptr || *pNamed != m_WorkMap) {
        m_pTheme->InsertString(LoadText(IDS_FM_CUSTOM), 0);
        m_pTheme->SetValue(0);
        m_CustomMap.Assign(m_WorkMap);
    } else {
        SelectTheme(m_WorkMap.GetName());
        strRemembered = m_WorkMap.GetName();
    }
    // An empty m_SelectedName stands for the custom state throughout the dialog; OnThemeSelected,
    // OnSaveAs, OnDelete and UpdateDeleteButton all branch on it.
    m_SelectedName = strRemembered;
    m_CustomMap.SetName(CString());
    g_FormatMaps.SetCurrent(g_FormatMaps.IndexOf(m_SelectedName));
    UpdateDeleteButton();
    // A map that arrives with something pending can be applied straight away, without a change
    // made in the dialog first.
    m_ApplyPending = m_WorkMap.GetPending();
    return TRUE;
}

// The wrappers go before the base class handles the message. From then on m_pTheme is null, which
// is what UpdateControls and ThemeText test to find out that there are no controls.
void CFormatMapDlg::OnDestroy()
{
    m_pTheme.reset();
    m_pDelete.reset();
    m_pSection.reset();
    m_pLineStyle.reset();
    m_pLineWidth.reset();
    m_pLineColor.reset();
    m_pFillFore.reset();
    m_pFillBack.reset();
    m_pPattern.reset();
    m_pSize.reset();
    m_pAlignment.reset();
    m_pTextFore.reset();
    m_pTextBack.reset();
    m_pTransparent.reset();
    for (auto& pStyle : m_pStyles)
        pStyle.reset();
    m_pForm.reset();
    m_pSelectedOnly.reset();
    for (auto& pLabel : m_Labels)
        pLabel.reset();
    CParentDlg::OnDestroy();
}

void CFormatMapDlg::SelectPattern(int nCode)
{
    // Codes past the patterns are the graded fills, after the extra items.
    const int nItem = nCode >= m_PatternCount + 2 ? nCode + m_PatternCount - 48 : nCode;
    m_pPattern->SetValue(nItem);
}

void CFormatMapDlg::FillForms()
{
    // The two sections offer different forms, so the list is built anew at each update. The line
    // number of a form is the value stored in the map, hence the plain SetValue at the end.
    m_pForm->Clear();
    const std::vector<CString> forms = SectionIndex() == 0
        ? Lines(IDS_MAIN_BRANCH_FORMS, IDS_MAIN_BRANCH_FORMS_MORE)
        : Lines(IDS_SUB_BRANCH_FORMS, IDS_SUB_BRANCH_FORMS_MORE);
    for (const CString& strForm : forms)
        m_pForm->AddString(strForm);
    m_pForm->SetValue(Shown().pShape->Get());
}

// Builds the caption from the one on screen and the flag of the section shown. Both sections share
// the same controls, so the labels must be shown again whenever the section changes.
void CFormatMapDlg::ShowLabel(int nLabel)
{
    CControl* pLabel = m_Labels[static_cast<size_t>(nLabel)].get();
    CString strText;
    pLabel->GetText(strText);
    strText = Unmarked(strText);
    if (Flag(nLabel) != 0)
        strText += " *";
    pLabel->SetText(strText);
    pLabel->Redraw();
}

// Brings every setting on screen from m_WorkMap for the section shown; nothing is read back from
// the controls. Call it after the map, the flags or the section were changed as a whole. The theme
// list is left alone.
void CFormatMapDlg::UpdateControls()
{
    if (!m_pTheme)
        return;
    const Section s = Shown();
    m_pLineColor->Redraw();
    m_pTextFore->Redraw();
    m_pTextBack->Redraw();
    m_pFillFore->Redraw();
    m_pFillBack->Redraw();

    m_pLineStyle->SetValue(s.pLineStyle->Get());
    const int nWidth = s.pLineWidth->Get();
    // Item 0 is width 1 and items 1 to 7 are the multiples of 4 up to 28, so 12 shows as item 3. A
    // width in between, such as 6, has no entry and leaves the list without a selection.
    // OnLineWidth does the reverse.
    m_pLineWidth->SetValue(nWidth == 1                                          ? 0
                               : nWidth >= 4 && nWidth <= 28 && nWidth % 4 == 0 ? nWidth / 4
                                                                                : -1);
    SelectPattern(m_WorkMap.topic_fill_pattern.Get());
    for (size_t i = 0; i < m_pStyles.size(); ++i)
        m_pStyles[i]->SetValue(s.pStyles[i]->Get());
    m_pAlignment->SetValue(s.pAlignment->Get());

    const int nSize = s.pFontSize->Get();
    int nSizeItem = -1;
    for (int i = 0; i < static_cast<int>(std::size(kListedSizes)); ++i)
        if (kListedSizes[i] == nSize)
            nSizeItem = i;
    if (nSizeItem >= 0)
        m_pSize->SetValue(nSizeItem);
    // A size that is not listed, such as 13, can only be shown as text in the edit field.
    m_pSize->SetText(SizeText(nSize));

    for (int i = kLabelCount - 1; i >= 0; --i)
        ShowLabel(i);
    FillForms();

    ShowFont(s.pFontName->Get(), s.pCodePage->Get());

    m_pTransparent->SetValue(s.pTransparent->Get());
    const bool bMain = SectionIndex() == 0;
    // Sub-branches have no fill of their own here: these controls stay tied to the topic_fill
    // values, so they are locked while the sub section is shown.
    for (CControl* pFill : {m_pFillFore.get(), m_pFillBack.get(), m_pPattern.get()}) {
        if (bMain)
            pFill->Enable();
        else
            pFill->Disable();
    }
    Invalidate();
}

void CFormatMapDlg::OnSectionChanged()
{
    const int nSection = static_cast<int>(m_pSection->GetValue());
    // Nothing has to be saved before switching, because each handler has already written its
    // change to m_WorkMap.
    s_FormatMapSection = nSection == 1 ? 1 : 0;
    UpdateControls();
}

void CFormatMapDlg::FlagLabel(int nLabel, bool bThemeCheck)
{
    // A label that is already marked needs no second pass: the theme check ran when the mark was
    // set. The new value must be in m_WorkMap before the call, since that check compares the whole
    // map with the theme.
    if (Flag(nLabel) != 0)
        return;
    Flag(nLabel) = 1;
    ShowLabel(nLabel);
    if (bThemeCheck)
        UpdateThemeSelection();
}

void CFormatMapDlg::ClearLabels()
{
    // Clears the marks of both sections, though only the labels of the one shown need drawing; the
    // other's are drawn when it is switched to.
    m_LabelFlags.fill(0);
    for (int i = kLabelCount - 1; i >= 0; --i)
        ShowLabel(i);
}

template <typename Holder, typename Value>
bool CFormatMapDlg::SetSetting(Holder& holder, const Value& value, int nLabel)
{
    // Compares what the holder reports before and after Set, not the value passed in. Choosing the
    // same entry again, or a value the holder does not take over, therefore marks nothing and
    // leaves Apply with nothing new to do. OnForm relies on the answer to decide whether a preset
    // fill is due.
    const auto old = holder.Get();
    holder.Set(value);
    if (holder.Get() == old)
        return false;
    FlagLabel(nLabel, true);
    holder.MarkChanged();
    m_ApplyPending = 1;
    return true;
}

void CFormatMapDlg::OnLineStyle()
{
    const int nItem = static_cast<int>(m_pLineStyle->GetValue());
    if (nItem >= 0)
        SetSetting(*Shown().pLineStyle, nItem, kStyleLabel);
}

void CFormatMapDlg::OnLineWidth()
{
    const int nItem = static_cast<int>(m_pLineWidth->GetValue());
    // Item 0 is width 1, any other item four times its number: item 3 gives 12.
    if (nItem >= 0)
        SetSetting(*Shown().pLineWidth, nItem == 0 ? 1 : 4 * nItem, kWidthLabel);
}

void CFormatMapDlg::OnFillPattern()
{
    const int nItem = static_cast<int>(m_pPattern->GetValue());
    // Items from P + 2 on, with P patterns, are stored as codes from 50 on: item P + 4 is code 52.
    // SelectPattern turns that back into the item.
    if (nItem >= 0)
        SetSetting(m_WorkMap.topic_fill_pattern,
                   nItem >= m_PatternCount + 2 ? nItem + 48 - m_PatternCount : nItem, kPatternLabel);
}

void CFormatMapDlg::OnAlignment()
{
    const int nItem = static_cast<int>(m_pAlignment->GetValue());
    if (nItem >= 0)
        SetSetting(*Shown().pAlignment, nItem, kAlignmentLabel);
}

void CFormatMapDlg::PickColor(CFormatInt& holder, int nLabel, CControl* pButton, bool bRepaintPatterns)
{
    // nIndex goes in as the present colour and comes back as the one picked; the holder is written
    // only after the user confirms. Without a palette the count passed is 0. The pattern list is
    // painted in the two fill colours, so it has to be redrawn when either may have changed.
    int nIndex = holder.Get();
    if (ChooseColorIndex(m_pPalette, m_pPalette != nullptr ? kPaletteSize : 0, nIndex, this))
        SetSetting(holder, nIndex, nLabel);
    if (bRepaintPatterns)
        m_pPattern->Redraw();
    pButton->Redraw();
}

void CFormatMapDlg::OnLineColor()
{
    PickColor(*Shown().pLineColor, kColorLabel, m_pLineColor.get(), false);
}

void CFormatMapDlg::OnFillFore()
{
    PickColor(m_WorkMap.topic_fill_fore, kFillForeLabel, m_pFillFore.get(), true);
}

void CFormatMapDlg::OnFillBack()
{
    PickColor(m_WorkMap.topic_fill_back, kFillBackLabel, m_pFillBack.get(), true);
}

void CFormatMapDlg::OnTextFore()
{
    PickColor(*Shown().pTextFore, kTextForeLabel, m_pTextFore.get(), false);
}

void CFormatMapDlg::OnTextBack()
{
    const Section s = Shown();
    int nIndex = s.pTextBack->Get();
    if (ChooseColorIndex(m_pPalette, m_pPalette != nullptr ? kPaletteSize : 0, nIndex, this)) {
        const int nOld = s.pTextBack->Get();
        s.pTextBack->Set(nIndex);
        // Two settings change together here, so SetSetting does not fit. Both are written before
        // the theme check, which the second FlagLabel call makes for the pair.
        if (s.pTextBack->Get() != nOld) {
            // A background colour means the text is no longer transparent.
            s.pTransparent->Set(0);
            m_pTransparent->SetValue(BST_UNCHECKED);
            FlagLabel(kTextBackLabel, false);
            FlagLabel(kTransparentLabel, true);
            s.pTextBack->MarkChanged();
            s.pTransparent->MarkChanged();
            m_ApplyPending = 1;
        }
    }
    m_pTextBack->Redraw();
}

void CFormatMapDlg::OnTransparent()
{
    CFormatInt& holder = *Shown().pTransparent;
    // The new state comes from the map, not from the button, and is then written to the button, so
    // the two cannot drift apart.
    const int nNew = holder.Get() == 0 ? 1 : 0;
    holder.Set(nNew);
    m_pTransparent->SetValue(nNew);
    FlagLabel(kTransparentLabel, true);
    holder.MarkChanged();
    m_ApplyPending = 1;
}

// nStyle runs from 0 for bold to 3 for strikeout and indexes pStyles, m_pStyles and the labels
// from kBoldLabel on. No value outside that range may be passed.
void CFormatMapDlg::ToggleStyle(int nStyle)
{
    const Section s = Shown();
    CFormatInt& holder = *s.pStyles[nStyle];
    const int nNew = holder.Get() == 0 ? 1 : 0;
    holder.Set(nNew);
    m_pStyles[static_cast<size_t>(nStyle)]->SetValue(nNew);
    // Bold, italic and underline switched on clear the fifth spare value.
    if (nNew == 1 && nStyle < 3) {
        s.pSpare5->Set(0);
        s.pSpare5->MarkChanged();
    }
    FlagLabel(kBoldLabel + nStyle, true);
    m_ApplyPending = 1;
}

void CFormatMapDlg::OnBold()
{
    ToggleStyle(0);
}

void CFormatMapDlg::OnItalic()
{
    ToggleStyle(1);
}

void CFormatMapDlg::OnUnderline()
{
    ToggleStyle(2);
}

void CFormatMapDlg::OnStrikeout()
{
    ToggleStyle(3);
}

void CFormatMapDlg::OnFontChanged()
{
    CString strFace;
    unsigned char nCharSet = 0;
    // The message map sends two notifications of the font list here, so one choice can arrive
    // twice. The second time the face and character set equal the stored ones and the handler
    // returns before marking anything.
    if (!m_FontCombo.GetCurFontName(strFace, nCharSet))
        return;
    const Section s = Shown();
    const CString strOldFace = s.pFontName->Get();
    const BYTE nOldCharSet = s.pCodePage->Get();
    s.pFontName->Set(strFace);
    s.pCodePage->Set(nCharSet);
    if (s.pFontName->Get() == strOldFace && s.pCodePage->Get() == nOldCharSet)
        return;
    FlagLabel(kFontLabel, true);
    m_ApplyPending = 1;
}

// Turns typed or listed text into whole points and stores it in the section shown. It neither
// marks the label nor sets anything pending: both callers compare the size before and after to
// find out whether it was accepted.
void CFormatMapDlg::ParseSize(const CString& strText)
{
    // The leading decimal number, without the locale: no hexadecimal, no
    // "inf" or "nan".
    char* pEnd = nullptr;
    double dValue = platform::StrToDouble(strText, &pEnd);
    bool bNumber = pEnd != static_cast<const char*>(strText);
    // What follows the number is looked up as a unit. Half an inch, written with an abbreviation
    // the table knows, comes to 36 points. A tail that is no known unit is dropped and the number
    // is taken as points.
    CString strRest(pEnd);
    if (bNumber && !strRest.IsEmpty()) {
        const int nRow = LookupUnitAbbreviation(strRest) - 1;
        if (nRow == UNIT_DEGREES || nRow == UNIT_RADIANS)
            bNumber = false;  // an angle is no size
        else if (IsValidUnit(nRow) && nRow != UNIT_POINTS)
            dValue = dValue * GetUnitFactor(nRow) / GetUnitFactor(UNIT_POINTS);
    }
    // Rounds halves up, so 12.5 becomes 13. Text without a number yields 0 and fails the range
    // test below. The limit applies after rounding: 1638.4 is accepted as 1638, while 1638.5
    // becomes 1639 and is refused.
    const double dRounded = bNumber ? std::trunc(dValue + 0.5) : 0;
    if (std::isfinite(dRounded) && dRounded > 0 && dRounded <= kMaxFontSize) {
        const int nSize = static_cast<int>(dRounded);
        if (SizeText(nSize) != strText)
            m_pSize->SetText(SizeText(nSize));
        Shown().pFontSize->Set(nSize);
        return;
    }
    // The size stays; a negative or too large size, or text that is no
    // number, is reported.
    if (!(dRounded == 0) || !std::isfinite(dRounded))
        AfxMessageBox(IDS_FM_SIZE_NOT_POSITIVE, MB_OK | MB_ICONINFORMATION);
    else if (!strText.IsEmpty())
        AfxMessageBox(IDS_FM_NUMBER_NOT_VALID, MB_OK | MB_ICONEXCLAMATION);
    m_pSize->SetFocus();
}

void CFormatMapDlg::OnSizeSelected()
{
    const int nItem = static_cast<int>(m_pSize->GetValue());
    if (nItem < 0)
        return;
    CFormatInt& holder = *Shown().pFontSize;
    const int nOld = holder.Get();
    CString strText;
    // When CBN_SELCHANGE arrives, the edit field of an editable combo box still holds the former
    // text, so the entry is read from the list itself.
    m_pSize->GetLBText(nItem, strText);
    ParseSize(strText);
    if (holder.Get() == nOld)
        return;
    FlagLabel(kSizeLabel, true);
    holder.MarkChanged();
    m_ApplyPending = 1;
}

void CFormatMapDlg::OnSizeEdited()
{
    CFormatInt& holder = *Shown().pFontSize;
    const int nOld = holder.Get();
    CString strText;
    // Here the user is typing, so the edit field is the source. An emptied field passes through
    // ParseSize without a message and leaves the size as it was.
    m_pSize->GetText(strText);
    ParseSize(strText);
    if (holder.Get() == nOld)
        return;
    FlagLabel(kSizeLabel, true);
    holder.MarkChanged();
    m_ApplyPending = 1;
}

void CFormatMapDlg::OnForm()
{
    const int nItem = static_cast<int>(m_pForm->GetValue());
    // The order of the tests matters: SetSetting stores the form for either section, and only then
    // does the section decide whether a preset fill follows. Choosing the form already set stops
    // here too, which keeps a fill the user changed afterwards.
    if (nItem < 0 || !SetSetting(*Shown().pShape, nItem, kFormLabel) || SectionIndex() != 0)
        return;
    for (const FormPresetFill& fill : kFormPresetFills) {
        if (fill.nForm != nItem)
            continue;
        // All three values are written before the first FlagLabel call, so its theme check sees
        // the complete fill and not a half-changed one.
        m_WorkMap.topic_fill_fore.Set(fill.nFore);
        m_WorkMap.topic_fill_back.Set(fill.nBack);
        m_WorkMap.topic_fill_pattern.Set(fill.nPattern);
        m_WorkMap.topic_fill_fore.MarkChanged();
        m_WorkMap.topic_fill_back.MarkChanged();
        m_WorkMap.topic_fill_pattern.MarkChanged();
        for (CControl* pFill : {m_pFillFore.get(), m_pFillBack.get(), m_pPattern.get()}) {
            pFill->Enable();
            pFill->Redraw();
        }
        SelectPattern(fill.nPattern);
        FlagLabel(kFillForeLabel, true);
        FlagLabel(kFillBackLabel, true);
        FlagLabel(kPatternLabel, true);
        Invalidate();
    }
}

// An empty face name leaves the list without a selection. A face that is not installed is added
// with a kNotInstalled description and selected on a second try; if it cannot be added, nothing is
// selected.
void CFormatMapDlg::ShowFont(const CString& strFace, BYTE nCharSet)
{
    if (strFace.IsEmpty()) {
        m_FontCombo.SetCurSel(-1);
        return;
    }
    m_FontCombo.SetCurFontName(strFace, nCharSet);
    if (m_FontCombo.GetCurSel() >= 0)
        return;
    // The text is drawn with a stand-in face, but the theme keeps naming
    // its own: the list shows that name, as the document's font list does.
    CString strCharSet;
    strCharSet.Format("%d", nCharSet);
    const CFontDesc missing(strCharSet, nCharSet, CFontDesc::kNotInstalled);
    if (m_FontCombo.AddFont(strFace, &missing) >= 0)
        m_FontCombo.SetCurFontName(strFace, nCharSet);
}

void CFormatMapDlg::UpdateThemeSelection()
{
    // In the custom state the text shown names no stored theme, so the comparison is with
    // m_CustomMap. If the map still equals what is shown, the selection stays.
    const CFormatMap* pShown = g_FormatMaps.Find(ThemeText());
    if (pShown == nullptr)
        pShown = &m_CustomMap;
    if (m_WorkMap == *pShown)
        return;
    const CString strCustom = LoadText(IDS_FM_CUSTOM);
    CString strFirst;
    if (m_pTheme->GetCount() > 0)
        m_pTheme->GetString(0, strFirst);
    // "Custom" is inserted once and kept at item 0, because OnSaveAs removes it, and OnDelete
    // recognises it, by that position.
    if (m_pTheme->GetCount() == 0 || strFirst != strCustom)
        m_pTheme->InsertString(strCustom, 0);
    SelectTheme(strCustom);
    m_pDelete->Disable();
    m_pTheme->SetValue(-1);
    g_FormatMaps.SetCurrent(-1);
    m_SelectedName.Empty();
}

// The default theme can never be deleted and a selected named theme can. With m_SelectedName
// empty, the list decides: item 0 is "Custom", which is no stored theme.
void CFormatMapDlg::UpdateDeleteButton()
{
    bool bEnable = false;
    if (ThemeText() == DefaultName())
        bEnable = false;
    else if (!m_SelectedName.IsEmpty())
        bEnable = true;
    else
        bEnable = m_pTheme->GetValue() != 0;
    if (bEnable)
        m_pDelete->Enable();
    else
        m_pDelete->Disable();
}

void CFormatMapDlg::OnThemeSelected()
{
    UpdateDeleteButton();
    // This must happen before m_WorkMap is overwritten below. The asterisks are saved along with
    // the values, so going to a named theme and back to "Custom" brings back both.
    if (m_SelectedName.IsEmpty()) {
        // Leaving the custom state: the user's settings are kept.
        m_CustomMap.Assign(m_WorkMap);
        m_CustomMap.SetName(CString());
        m_SavedFlags = m_LabelFlags;
    }
    // "Custom" is not in the store, so a failed lookup means the user went back to it. A named
    // theme starts without marks, as nothing differs from it yet.
    if (const CFormatMap* pTheme = g_FormatMaps.Find(ThemeText())) {
        m_WorkMap.Assign(*pTheme);
        m_LabelFlags.fill(0);
    } else {
        m_WorkMap.Assign(m_CustomMap);
        m_LabelFlags = m_SavedFlags;
    }
    // m_CustomMap is kept without a name, so taking it over leaves this empty and the dialog is in
    // the custom state again.
    m_SelectedName = m_WorkMap.GetName();
    // Again for the state entered: "Custom" chosen from a named theme
    // cannot be deleted.
    UpdateDeleteButton();
    UpdateControls();
    m_ApplyPending = 1;
}

void CFormatMapDlg::OnSaveAs()
{
    CSaveThemeDlg dlg(CString(), this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strName = dlg.m_Name;
    if (strName.IsEmpty() || strName == DefaultName())
        return;
    m_WorkMap.SetName(strName);
    // Asked before Add, which would make the answer true in any case; the list would then never
    // get an entry for a new name.
    const bool bExisted = g_FormatMaps.Find(strName) != nullptr;
    g_FormatMaps.Add(m_WorkMap, FALSE);
    // From the custom state, the settings now have a name, so the "Custom" entry at item 0 goes.
    // It has to go before SelectTheme, since removing an entry shifts the ones after it.
    if (m_SelectedName.IsEmpty())
        m_pTheme->DeleteString(0);
    if (!bExisted)
        m_pTheme->AddString(strName);
    SelectTheme(strName);
    m_SelectedName = strName;
    UpdateDeleteButton();
    // The document already has exactly these values, so it only needs the new name. Otherwise it
    // is left alone until Apply.
    if (m_DocumentMap == m_WorkMap)
        m_DocumentMap.SetName(strName);
    ClearLabels();
}

void CFormatMapDlg::OnDelete()
{
    const CString strTheme = ThemeText();
    if (strTheme == DefaultName())
        return;
    if (m_SelectedName.IsEmpty() && m_pTheme->GetValue() == 0)
        return;
    const int nIndex = g_FormatMaps.IndexOf(strTheme);
    if (nIndex >= 0) {
        // Removing an entry moves the later ones down by one. With theme 4 current and theme 2
        // removed, the current index becomes 3; if the removed theme was the current one, none is.
        const int nCurrent = g_FormatMaps.GetCurrentIndex();
        if (nCurrent == nIndex)
            g_FormatMaps.SetCurrent(-1);
        else if (nCurrent > nIndex)
            g_FormatMaps.SetCurrent(nCurrent - 1);  // it stays on the same theme
        g_FormatMaps.RemoveAt(nIndex);
    }
    const int nItem = static_cast<int>(m_pTheme->GetValue());
    if (nItem >= 0)
        m_pTheme->DeleteString(nItem);
    SelectTheme(DefaultName());
    m_pTheme->SetFocus();
    // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called directly to
    // load the default theme. After deleting a named theme, m_SelectedName is still set, which
    // keeps the removed theme's values out of m_CustomMap.
    OnThemeSelected();
}

void CFormatMapDlg::OnApply()
{
    // Holding Shift has the same effect as the "selected only" check box.
    const BOOL bSelectionOnly = (::GetKeyState(VK_SHIFT) < 0 || m_pSelectedOnly->GetValue() == BST_CHECKED);
    if (m_ApplyPending == 0)
        return;
    try {
        if (m_Apply)
            m_Apply(m_View, m_WorkMap, bSelectionOnly);
    } catch (CCancelException&) {
        return;  // the work map and what is pending stay as they were
    }
    // Reached only after a completed run. ApplyFormatMap takes the map as const and clears the
    // flags of the drawing's copy alone; without this line the next Apply would carry the old
    // flags again and change the form of every branch once more.
    m_WorkMap.ClearChanged();
    m_ApplyPending = 0;
    ClearLabels();
    g_FormatMaps.SetCurrent(g_FormatMaps.IndexOf(ThemeText()));
}

void CFormatMapDlg::OnOK()
{
    OnApply();
    CParentDlg::OnOK();
}

// Colours are read from m_WorkMap at paint time, so a handler that changes one only needs to
// redraw the control. The two fill buttons and the pattern list use the main section's values in
// both sections.
void CFormatMapDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const Section s = Shown();
    switch (nIDCtl) {
    case IDC_FM_LINE_COLOR:
        DrawColorButton(lpDrawItemStruct, PaletteAt(s.pLineColor->Get()));
        break;
    case IDC_FM_FILL_FORE:
        DrawColorButton(lpDrawItemStruct, PaletteAt(m_WorkMap.topic_fill_fore.Get()));
        break;
    case IDC_FM_FILL_BACK:
        DrawColorButton(lpDrawItemStruct, PaletteAt(m_WorkMap.topic_fill_back.Get()));
        break;
    case IDC_FM_TEXT_FORE:
        DrawColorButton(lpDrawItemStruct, PaletteAt(s.pTextFore->Get()));
        break;
    case IDC_FM_TEXT_BACK:
        DrawColorButton(lpDrawItemStruct, PaletteAt(s.pTextBack->Get()));
        break;
    case IDC_FM_LINE_STYLE:
        DrawOwnerListItem(lpDrawItemStruct, DrawStyleItems);
        break;
    case IDC_FM_LINE_WIDTH:
        DrawOwnerListItem(lpDrawItemStruct, DrawWidthItem);
        break;
    case IDC_FM_FILL_PATTERN: {
        const COLORREF fore = PaletteAt(m_WorkMap.topic_fill_fore.Get());
        const COLORREF back = PaletteAt(m_WorkMap.topic_fill_back.Get());
        DrawOwnerListItem(lpDrawItemStruct, [&](CDrawDevice* pDevice, const RECT& rcItem, int nIndex) {
            DrawPatternComboItem(pDevice, rcItem, nIndex, &fore, &back, m_pPatterns, m_PatternCount);
        });
        break;
    }
    default:
        CParentDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);  // the font list draws its own
        break;
    }
}

void CFormatMapDlg::OnHelpButton()
{
    ShowMapHelpTopic(kFormatMapHelpTopic);
}

BOOL CFormatMapDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    // With modifier keys down the message goes on to the default handling instead of opening the
    // dialog's page.
    if (HelpKeysModified())
        return static_cast<BOOL>(Default());
    ShowMapHelpTopic(kFormatMapHelpTopic);
    return TRUE;
}

// --- Save Theme ----------------------------------------------------------------

// clang-format off
BEGIN_MESSAGE_MAP(CSaveThemeDlg, CParentDlg)
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()
// clang-format on

CSaveThemeDlg::CSaveThemeDlg(const CString& strName, CWnd* pParent)
    : CParentDlg(IDD_SAVE_THEME, pParent)
    , m_Name(strName)
{
}

CSaveThemeDlg::~CSaveThemeDlg() = default;

// A name of exactly kMaxNameLength characters still passes. The default theme's name is refused so
// that saving cannot replace the built-in theme.
bool CSaveThemeDlg::IsValidName(const CString& strName)
{
    return !strName.IsEmpty() && strName != DefaultName() && strName.Find('\\') < 0
        && strName.GetLength() <= kMaxNameLength;
}

BOOL CSaveThemeDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade =
        MakeControls([this] { m_pNameEdit = std::make_unique<CControl>(this, IDC_ST_NAME, ctlEdit); });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pNameEdit->SetText(m_Name);
    m_pNameEdit->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the focus
    // to its own choice.
    return FALSE;
}

void CSaveThemeDlg::OnOK()
{
    if (!m_pNameEdit)
        return;
    // The text goes into m_Name while the edit control still exists; OnSaveAs reads it after
    // DoModal has returned, when the window is gone.
    m_pNameEdit->GetText(m_Name);
    // A name the store cannot keep leaves the dialog open.
    if (IsValidName(m_Name))
        EndDialog(IDOK);
}

void CSaveThemeDlg::OnUpdateOK(CCmdUI* pCmdUI)
{
    CString strText;
    if (m_pNameEdit)
        m_pNameEdit->GetText(strText);
    // Only emptiness is tested while the user types. The other rules of IsValidName apply when OK
    // is pressed.
    pCmdUI->Enable(!strText.IsEmpty());
}

LRESULT CSaveThemeDlg::OnKickIdle(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A modal MFC dialog does not update its controls through ON_UPDATE_COMMAND_UI by itself; this
    // idle message drives it, and without it OK would not follow the text. FALSE leaves controls
    // without a handler enabled.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSaveThemeDlg::OnDestroy()
{
    m_pNameEdit.reset();
    CParentDlg::OnDestroy();
}

INT_PTR RunFormatMapDlg(CMapViewRole& view, CFormatMap& map, const COLORREF* pPalette, CWnd* pParent)
{
    CFormatMapDlg dlg(view, map, pParent);
    // These fields must be set before DoModal, because OnInitDialog sizes the pattern list by
    // m_PatternCount. The palette may be null; otherwise it must stay valid until the dialog
    // closes.
    dlg.m_pPalette = pPalette;
    dlg.m_pPatterns = StockFillPatternWords();
    dlg.m_PatternCount = static_cast<BYTE>(kStockPatternCount);
    return dlg.DoModal();
}
