// CHoverBitmapButton: a bitmap button that follows the mouse. The button
// under the pointer takes the focus (showing its focused picture) and holds
// the capture until the pointer leaves it; then the focus goes to the
// parent's Cancel button, or to the parent when it has none.
#pragma once

#include "platform/mfc/BitmapButton.h"

class CHoverBitmapButton : public CBitmapButton {
public:
    CHoverBitmapButton() = default;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // The pointer left the window altogether (a host that reports no moves
    // outside its windows tells this instead): the same as a move outside.
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void LeaveButton();
};
