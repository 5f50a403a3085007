// CTextNoteBar: the text-note window, a docking bar with its own caption
// and close button around one multi-line edit (CTextNoteEdit) that shows
// and edits the note of the branch the map view bound it to. A changed note
// goes back to the shape as one undo step when the edit loses the focus,
// the window moves or it is closed. The main frame owns it; the view
// reaches it as a CTextNoteLink.
#pragma once

#include <memory>

#include "library/TextNotePlacement.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Messages.h"
#include "view/MapViewServices.h"

class CControl;
class CPaint;
class CTextNoteEdit;
class CVelmoraView;

class CTextNoteBar : public CControlBar, public CTextNoteLink {
    DECLARE_DYNAMIC(CTextNoteBar)
public:
    // The window's ids, and the note edit's.
    static constexpr UINT kBarID = 1245;
    static constexpr UINT kEditID = 1247;
    // Posted to itself after a hide: the shown state is taken then.
    static constexpr UINT WM_SAVENOTESTATE = WM_USER + 0x245;

    CTextNoteBar();
    ~CTextNoteBar() override;

    // Keeps the bar bits of the style and creates the window (its visible
    // and child bits) with the title; created := 1.
    virtual BOOL Create(LPCTSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
    // Writes a changed note back to the bound shape with undo, then
    // unbinds; nothing when the edit is unchanged, nothing is bound or the
    // note equals the text once both have CR-LF line ends.
    void CommitNote() override;
    void CommitAndHide() override;

    // The edit, its fonts and the stored placement; 0 (the bar window
    // destroyed, the user told) when the edit cannot be made.
    BOOL CreateNoteEdit();
    // Shows the bar where the placement says: docked on its side, or
    // floating at its place.
    void ShowBar() override;
    void HideBar() override;
    // Shown or hidden as the placement was last saved. Until the first
    // ShowBar or HideBar the window's showing and hiding (made, docked by
    // the frame) is not the user's and leaves the placement as read.
    void StartAsLastShown();
    // Binds the shape of the view; the note (CR-LF line ends; none: empty)
    // goes into the edit, which takes the focus with bFocus, else the
    // active window keeps it.
    void BindShape(CVelmoraView* pView, CPaint* pShape, const CString* pText, BOOL bFocus) override;
    void Unbind() override;
    // Takes the shown flag and, while shown, the floating place or the
    // docked side into the placement.
    void SaveState() override;

    BOOL IsShown() const override { return m_bShown; }
    BOOL IsBoundTo(const CVelmoraView* pView) const override { return pView != nullptr && m_pView == pView; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsBarWindowVisible() const override { return GetSafeHwnd() != nullptr && IsWindowVisible(); }
    BOOL WasVisible() const { return m_placement.m_bVisible; }
    CVelmoraView* GetView() const { return m_pView; }
    CPaint* GetShape() const { return m_pShape; }
    CTextNoteEdit* GetEdit() const { return m_pEdit.get(); }
    const CString& GetTitle() const { return m_strTitle; }
    const CTextNotePlacement& GetPlacement() const { return m_placement; }
    BOOL HasDockedCaption() const { return m_bDockedCaption; }

    // The caption strip (window coordinates) and the close button in it.
    CRect GetCaptionRect() const;
    CRect GetCloseButtonRect() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The note keys of the edit, ahead of the frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Line ends made CR-LF: a lone LF gets a CR before it, a lone CR an LF
    // after it.
    static CString MakeCrLf(const CString& strText);

protected:
    // The frame that docks, floats and lays out the bar.
    CFrameWnd* Frame() const;
    void PlaceEdit();
    // The floating place of the window as it stands into the placement.
    void TakeFloatingPlace();
    void DrawCaption(CDC* pDC);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    afx_msg LRESULT OnSaveNoteState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend class CTextNoteEdit;
    // The edit or the bar lost the focus to pNewWnd.
    void FocusLeft(CWnd* pNewWnd);
    // Focus to the bar, then the edit, with the caret at the end.
    void FocusEdit();

    std::unique_ptr<CControl> m_pEditWrapper;
    CPaint* m_pShape = nullptr;       // not owned
    CVelmoraView* m_pView = nullptr;  // not owned
    CString m_strNote;
    BOOL m_bCaptionActive = TRUE;
    CFont m_editFont;
    CFont m_captionFont;
    std::unique_ptr<CTextNoteEdit> m_pEdit;
    CString m_strTitle;
    CTextNotePlacement m_placement;
    BOOL m_bCreated = FALSE;
    BOOL m_bDockedCaption = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bStarted = FALSE;
    BOOL m_bClosePressed = FALSE;
};

// The main frame's text-note bar ("Edit Text Note", id 1245, docked at the
// bottom), deleted with its window; null when it cannot be made.
CControlBar* CreateTextNoteBar(CFrameWnd& frame);
