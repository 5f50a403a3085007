// The colour dialog's procedure. One colour is current: a cell chosen in
// either grid, or the three component fields, set it, and the other two
// follow (a grid keeps its selection only while its cell shows the current
// colour). "Add to Custom Colors" writes the current colour into the
// custom cell the user last chose, or else into the one after the last
// written, so that repeated additions fill the row in turn.
#include "platform/user/ColorDialog.h"

#include <algorithm>
#include <array>

#include "platform/base/Resource.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/FrameControl.h"
#include "resources/PlatformIds.h"

namespace {

constexpr int kBasicCount = 48;
constexpr int kCustomCount = 16;
constexpr int kHueCount = 8;
constexpr int kComponentMax = 255;

// Eight hues in five shades, from pale to dark, over a row of greys from
// black to white.
constexpr std::array<COLORREF, kHueCount> kHues = {
    RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255), RGB(0, 0, 255),   RGB(128, 0, 255), RGB(255, 0, 255),
};

constexpr BYTE Shade(BYTE component, int nRow)
{
    // Rows 0 and 1 mix the hue with white (two thirds, one third), row 2 is
    // the hue, rows 3 and 4 darken it to two thirds and one third.
    switch (nRow) {
    case 0:
        return static_cast<BYTE>(component + (kComponentMax - component) * 2 / 3);
    case 1:
        return static_cast<BYTE>(component + (kComponentMax - component) / 3);
    case 3:
        return static_cast<BYTE>(component * 2 / 3);
    case 4:
        return static_cast<BYTE>(component / 3);
    default:
        return component;
    }
}

constexpr std::array<COLORREF, kBasicCount> MakeBasicColors()
{
    std::array<COLORREF, kBasicCount> colors{};
    for (int nRow = 0; nRow < 5; ++nRow) {
        for (int nHue = 0; nHue < kHueCount; ++nHue) {
            const COLORREF hue = kHues[static_cast<size_t>(nHue)];
            colors[static_cast<size_t>(nRow * kHueCount + nHue)] =
                RGB(Shade(GetRValue(hue), nRow), Shade(GetGValue(hue), nRow), Shade(GetBValue(hue), nRow));
        }
    }
    for (int i = 0; i < kHueCount; ++i) {
        const auto grey = static_cast<BYTE>(kComponentMax * i / (kHueCount - 1));
        colors[static_cast<size_t>(5 * kHueCount + i)] = RGB(grey, grey, grey);
    }
    return colors;
}

constexpr std::array<COLORREF, kBasicCount> kBasicColors = MakeBasicColors();

constexpr int kComponentIds[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};

struct ColorDialogState {
    LPCHOOSECOLOR pcc = nullptr;
    COLORREF current = 0;
    std::array<COLORREF, kCustomCount> custom{};
    int nNextCustom = 0;
    bool bSettingFields = false;  // the fields' EN_CHANGE comes from us
};

ColorDialogState* StateOf(HWND hDlg)
{
    return reinterpret_cast<ColorDialogState*>(GetWindowLongPtr(hDlg, DWLP_USER));
}

BYTE ComponentOf(COLORREF color, int nIndex)
{
    return nIndex == 0 ? GetRValue(color) : nIndex == 1 ? GetGValue(color) : GetBValue(color);
}

void ShowFields(HWND hDlg, ColorDialogState& s)
{
    s.bSettingFields = true;
    for (int i = 0; i < 3; ++i)
        SetDlgItemInt(hDlg, kComponentIds[i], ComponentOf(s.current, i), FALSE);
    s.bSettingFields = false;
}

// A grid keeps its selection while the selected cell shows the current
// colour; else the first such cell is selected, or none.
void FollowInGrid(HWND hDlg, int nGrid, COLORREF color)
{
    const HWND hGrid = GetDlgItem(hDlg, nGrid);
    const int nSel = static_cast<int>(SendMessage(hGrid, CGM_GETSEL, 0, 0));
    if (nSel >= 0 && static_cast<COLORREF>(SendMessage(hGrid, CGM_GETCOLOR, nSel, 0)) == color)
        return;
    const int nCount = nGrid == COLOR_BOX1 ? kBasicCount : kCustomCount;
    int nFound = -1;
    for (int i = 0; i < nCount && nFound < 0; ++i) {
        if (static_cast<COLORREF>(SendMessage(hGrid, CGM_GETCOLOR, i, 0)) == color)
            nFound = i;
    }
    SendMessage(hGrid, CGM_SETSEL, static_cast<WPARAM>(nFound), 0);
}

void SetCurrent(HWND hDlg, ColorDialogState& s, COLORREF color)
{
    s.current = color;
    InvalidateRect(GetDlgItem(hDlg, COLOR_CURRENT), nullptr, FALSE);
}

void OnInit(HWND hDlg, ColorDialogState& s)
{
    SetWindowLongPtr(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    SendDlgItemMessage(hDlg, COLOR_BOX1, CGM_SETCOLORS, kBasicCount,
                       reinterpret_cast<LPARAM>(kBasicColors.data()));
    SendDlgItemMessage(hDlg, COLOR_CUSTOM1, CGM_SETCOLORS, kCustomCount,
                       reinterpret_cast<LPARAM>(s.custom.data()));
    for (int nId : kComponentIds)
        SendDlgItemMessage(hDlg, nId, EM_LIMITTEXT, 3, 0);
    SetCurrent(hDlg, s, s.current);
    ShowFields(hDlg, s);
    FollowInGrid(hDlg, COLOR_BOX1, s.current);
    if (SendDlgItemMessage(hDlg, COLOR_BOX1, CGM_GETSEL, 0, 0) < 0)
        FollowInGrid(hDlg, COLOR_CUSTOM1, s.current);
}

void OnGridChoice(HWND hDlg, ColorDialogState& s, int nGrid)
{
    const HWND hGrid = GetDlgItem(hDlg, nGrid);
    const int nSel = static_cast<int>(SendMessage(hGrid, CGM_GETSEL, 0, 0));
    if (nSel < 0)
        return;
    if (nGrid == COLOR_CUSTOM1)
        s.nNextCustom = nSel;
    SetCurrent(hDlg, s, static_cast<COLORREF>(SendMessage(hGrid, CGM_GETCOLOR, nSel, 0)));
    SendDlgItemMessage(hDlg, nGrid == COLOR_BOX1 ? COLOR_CUSTOM1 : COLOR_BOX1, CGM_SETSEL,
                       static_cast<WPARAM>(-1), 0);
    ShowFields(hDlg, s);
}

// A field's number: blank is 0, more than 255 is put back as 255 with the
// caret after it.
BYTE ReadComponent(HWND hDlg, ColorDialogState& s, int nId)
{
    BOOL bNumber = FALSE;
    const UINT nValue = GetDlgItemInt(hDlg, nId, &bNumber, FALSE);
    if (!bNumber)
        return 0;
    if (nValue <= kComponentMax)
        return static_cast<BYTE>(nValue);
    s.bSettingFields = true;
    SetDlgItemInt(hDlg, nId, kComponentMax, FALSE);
    SendDlgItemMessage(hDlg, nId, EM_SETSEL, 3, 3);
    s.bSettingFields = false;
    return kComponentMax;
}

void OnFieldChange(HWND hDlg, ColorDialogState& s)
{
    BYTE components[3];
    for (int i = 0; i < 3; ++i)
        components[i] = ReadComponent(hDlg, s, kComponentIds[i]);
    const COLORREF color = RGB(components[0], components[1], components[2]);
    if (color == s.current)
        return;
    SetCurrent(hDlg, s, color);
    FollowInGrid(hDlg, COLOR_BOX1, color);
    FollowInGrid(hDlg, COLOR_CUSTOM1, color);
}

void OnAddCustom(HWND hDlg, ColorDialogState& s)
{
    const int nSlot = s.nNextCustom;
    s.custom[static_cast<size_t>(nSlot)] = s.current;
    SendDlgItemMessage(hDlg, COLOR_CUSTOM1, CGM_SETCOLORS, kCustomCount,
                       reinterpret_cast<LPARAM>(s.custom.data()));
    SendDlgItemMessage(hDlg, COLOR_CUSTOM1, CGM_SETSEL, static_cast<WPARAM>(nSlot), 0);
    s.nNextCustom = (nSlot + 1) % kCustomCount;
}

// The custom colours go back to the caller however the dialog ends: adding
// one is a choice of its own.
void End(HWND hDlg, ColorDialogState& s, int nResult)
{
    if (s.pcc->lpCustColors != nullptr)
        std::copy(s.custom.begin(), s.custom.end(), s.pcc->lpCustColors);
    if (nResult == IDOK)
        s.pcc->rgbResult = s.current;
    EndDialog(hDlg, nResult);
}

void DrawSample(const DRAWITEMSTRUCT& item, COLORREF color)
{
    RECT rc = item.rcItem;
    DrawEdge(item.hDC, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH hbr = CreateSolidBrush(color);
    FillRect(item.hDC, &rc, hbr);
    DeleteObject(hbr);
}

INT_PTR ColorDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        OnInit(hDlg, *reinterpret_cast<ColorDialogState*>(lParam));
        return TRUE;
    }
    ColorDialogState* pState = StateOf(hDlg);
    if (pState == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        const int nId = LOWORD(wParam);
        const UINT nCode = HIWORD(wParam);
        if ((nId == COLOR_BOX1 || nId == COLOR_CUSTOM1) && nCode == CGN_SELCHANGE)
            OnGridChoice(hDlg, *pState, nId);
        else if ((nId == COLOR_RED || nId == COLOR_GREEN || nId == COLOR_BLUE) && nCode == EN_CHANGE) {
            if (!pState->bSettingFields)
                OnFieldChange(hDlg, *pState);
        } else if (nId == COLOR_ADD && nCode == BN_CLICKED)
            OnAddCustom(hDlg, *pState);
        else if (nId == IDOK || nId == IDCANCEL)
            End(hDlg, *pState, nId);
        else
            return FALSE;
        return TRUE;
    }
    case WM_DRAWITEM:
        if (wParam == COLOR_CURRENT && lParam != 0) {
            DrawSample(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), pState->current);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

BOOL ChooseColor(LPCHOOSECOLOR lpcc)
{
    if (lpcc == nullptr || lpcc->lStructSize != sizeof(CHOOSECOLOR))
        return FALSE;
    ColorDialogState state;
    state.pcc = lpcc;
    state.current = (lpcc->Flags & CC_RGBINIT) ? lpcc->rgbResult : RGB(0, 0, 0);
    if (lpcc->lpCustColors != nullptr)
        std::copy(lpcc->lpCustColors, lpcc->lpCustColors + kCustomCount, state.custom.begin());
    else
        state.custom.fill(RGB(255, 255, 255));
    const platform::ResourceModule* pModule = platform::FindResourceModule("platform");
    const HINSTANCE hModule = pModule != nullptr ? platform::ResourceModuleHandle(*pModule) : nullptr;
    const INT_PTR nResult = DialogBoxParam(hModule, MAKEINTRESOURCE(IDD_COLOR_DIALOG), lpcc->hwndOwner,
                                           &ColorDialogProc, reinterpret_cast<LPARAM>(&state));
    return nResult == IDOK ? TRUE : FALSE;
}
