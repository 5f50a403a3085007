// The object context menu: the general commands of menu 220, and above
// them the mind-map commands that fit the first selected object's role and
// that object's own actions. The commands are handled where they belong;
// this builds the menu and tracks it on the view's top-level owner, so that
// the chosen command comes back through the frame to the active view.
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/Menu.h"
#include "platform/user/Menu.h"
#include "platform/user/Mouse.h"
#include "resources/DocumentIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"

namespace {

// The class library's first OLE verb: its verb menu replaces the item.
constexpr UINT kIdOleVerbFirst = 0xE210;
// Detach Object From Branch (its text is the step name 34793).
constexpr UINT kIdDetachObject = 34798;
constexpr UINT kIdTurnIntoCentralTheme = 33419;
// Positions in menu 220's popup of "&Insert" and the separator above it.
constexpr UINT kInsertPosition = 5;
constexpr UINT kInsertSeparatorPosition = 4;

constexpr int kTypeGuide = 4;
constexpr int kTypeOleObject = 6;
constexpr int kRolePlain = 0;
constexpr int kRoleCentralTheme = 1;
constexpr int kRoleLegend = 23;
constexpr int kRoleAttached = 24;

bool IsSubBranchRole(int nRole)
{
    return nRole == 2 || nRole == 5 || nRole == 6 || nRole == 17;
}

// A menu text from a string resource: the part before the line feed, or
// with bAfter the part after it.
CString MenuText(UINT nID, bool bAfter = false)
{
    CString strText;
    strText.LoadString(nID);
    const int nBreak = strText.Find('\n');
    if (nBreak < 0)
        return strText;
    return bAfter ? strText.Mid(nBreak + 1) : strText.Left(nBreak);
}

// Inserts items one below the other from a position of the popup on.
class CMenuInserter {
public:
    CMenuInserter(HMENU hPopup, UINT nPosition)
        : m_hPopup(hPopup)
        , m_nPosition(nPosition)
    {
    }
    void Item(UINT nID, const CString& strText, bool bChecked = false)
    {
        const UINT nFlags = MF_BYPOSITION | MF_STRING | (bChecked ? MF_CHECKED : 0u);
        if (::InsertMenu(m_hPopup, m_nPosition, nFlags, nID, strText))
            ++m_nPosition;
    }
    void Separator()
    {
        if (::InsertMenu(m_hPopup, m_nPosition, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr))
            ++m_nPosition;
    }
    // The submenu belongs to the popup once inserted; one that cannot be
    // inserted is destroyed here.
    void Popup(HMENU hSubMenu, const CString& strText)
    {
        if (::InsertMenu(m_hPopup, m_nPosition, MF_BYPOSITION | MF_POPUP,
                         reinterpret_cast<UINT_PTR>(hSubMenu), strText))
            ++m_nPosition;
        else
            ::DestroyMenu(hSubMenu);
    }
    UINT Position() const { return m_nPosition; }

private:
    HMENU m_hPopup;
    UINT m_nPosition;
};

// The first popup of a menu resource, taken out of it: the caller owns it,
// and the rest of the loaded menu is destroyed at once, so that every menu
// handle is destroyed exactly once whoever holds the popup afterwards.
HMENU TakeFirstPopup(UINT nIDResource)
{
    CMenu menu;
    if (!menu.LoadMenu(nIDResource))
        return nullptr;
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup != nullptr && !::RemoveMenu(menu.m_hMenu, 0, MF_BYPOSITION))
        hPopup = nullptr;
    return hPopup;
}

// The text-note items: one Add Text Note while the note is empty, else
// Edit Text Note (the same command) and Delete Text Note.
void AddNoteItems(CMenuInserter& menu, const CPaint& subject)
{
    if (subject.GetDesc().IsEmpty()) {
        menu.Item(ID_ADD_TEXT_NOTE, MenuText(ID_ADD_TEXT_NOTE, true));
    } else {
        menu.Item(ID_ADD_TEXT_NOTE, MenuText(IDS_ACTION_EDIT_TEXT_NOTE));
        menu.Item(ID_DELETE_TEXT_NOTE, MenuText(ID_DELETE_TEXT_NOTE));
    }
}

// The mind-map block of the subject's role; nothing for other roles.
void AddRoleBlock(CMenuInserter& menu, const CPaint& subject)
{
    const int nRole = subject.GetRole();
    if (subject.IsMapObject()) {
        if (HMENU hForms =
                TakeFirstPopup(IsSubBranchRole(nRole) ? IDR_SUB_BRANCH_FORMS : IDR_MAIN_BRANCH_FORMS))
            menu.Popup(hForms, MenuText(IDS_CHANGE_BRANCH_FORM));
        menu.Separator();
        menu.Item(ID_ADD_BRANCH, MenuText(ID_ADD_BRANCH));
        menu.Item(ID_DETACH_BRANCH, MenuText(ID_DETACH_BRANCH));
        menu.Separator();
        AddNoteItems(menu, subject);
        menu.Separator();
        menu.Item(ID_REMOVE_SYMBOLS, MenuText(ID_REMOVE_SYMBOLS));
        menu.Separator();
    } else if (nRole == kRoleLegend) {
        menu.Item(ID_REFRESH_LEGEND, MenuText(ID_REFRESH_LEGEND));
        menu.Separator();
    } else if (nRole == kRolePlain && subject.GetType() != kTypeGuide) {
        menu.Item(ID_ADD_BRANCH, MenuText(ID_ADD_BRANCH));
        menu.Item(kIdTurnIntoCentralTheme, MenuText(IDS_ACTION_CENTRAL_THEME));
        menu.Separator();
    } else if (nRole == kRoleCentralTheme) {
        menu.Item(ID_ADD_BRANCH, MenuText(ID_ADD_BRANCH));
        menu.Item(ID_CHANGE_IMAGE, MenuText(ID_CHANGE_IMAGE));
        menu.Separator();
        AddNoteItems(menu, subject);
        menu.Separator();
    } else if (nRole == kRoleAttached) {
        menu.Item(kIdDetachObject, MenuText(IDS_ACTION_DETACH_FROM_BRANCH));
        menu.Separator();
    }
}

// The subject's actions, numbered as RunShapeAction numbers them (rows
// that are not separators, from 1): at most ten, each with its row's text
// as one line of bounded length and its check. A separator row shows as one
// separator between two listed actions, however many follow each other.
// The walk stops at the tenth action, so a file with thousands of rows
// costs no more than its first ones.
void AddActionItems(CMenuInserter& menu, const CPaint& subject)
{
    int nActions = 0;
    bool bSeparatorDue = false;
    for (const auto& pRow : subject.GetActions()) {
        if (pRow == nullptr)
            continue;
        if (!CVelmoraView::IsCountedActionValue(pRow->Action.GetNumber())) {
            bSeparatorDue = nActions > 0;
            continue;
        }
        if (bSeparatorDue)
            menu.Separator();
        bSeparatorDue = false;
        ++nActions;
        const CString strText =
            CVelmoraView::MakeStatusLine(pRow->Menu.GetValue(), CVelmoraView::kMaxMenuActionText);
        menu.Item(ID_ACTION_FIRST + static_cast<UINT>(nActions - 1), strText,
                  pRow->Checked.GetNumber() != 0.0);
        if (nActions == CVelmoraView::kMaxMenuActions)
            break;
    }
    if (nActions > 0)
        menu.Separator();
}

}  // namespace

void CVelmoraView::BuildContextMenu(HMENU hPopup)
{
    if (m_selection.empty())
        return;
    ::DeleteMenu(hPopup, kInsertPosition, MF_BYPOSITION);
    ::DeleteMenu(hPopup, kInsertSeparatorPosition, MF_BYPOSITION);
    const CPaint* pSubject = GetActionSubject();
    if (pSubject == nullptr)
        return;
    if (pSubject->GetType() == kTypeOleObject) {
        ::AppendMenu(hPopup, MF_SEPARATOR, 0, nullptr);
        ::AppendMenu(hPopup, MF_STRING, kIdOleVerbFirst, "<<OLE VERBS GO HERE>>");
    }
    CMenuInserter top(hPopup, 0);
    AddActionItems(top, *pSubject);
    AddRoleBlock(top, *pSubject);
}

void CVelmoraView::OnContextMenu(CWnd*, CPoint point)
{
    // A drag in progress keeps the pointer; so does any gesture of the left
    // button, a move of objects included, which runs without the capture.
    if (CWnd::GetCapture() == this || IsGestureRunning())
        return;
    // A key asks at no point (-1, -1): the menu opens where Shift+F10 opens
    // it.
    if (point.x == -1 && point.y == -1)
        point = GetContextMenuKeyPoint();
    CMenu menu;
    if (!menu.LoadMenu(IDR_OBJECT_MENU))
        return;
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup == nullptr)
        return;
    BuildContextMenu(hPopup);

    CWnd* pOwner = this;
    while (pOwner != nullptr && (pOwner->GetStyle() & WS_CHILD) != 0)
        pOwner = pOwner->GetParent();
    if (pOwner == nullptr)
        return;
    ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, point.x, point.y, 0, pOwner->GetSafeHwnd(), nullptr);
    // menu destroys menu 220 with everything inserted into its popup.
}
