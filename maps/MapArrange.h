// CMapArrange: Arrange Map in its five styles, and what its menu items and
// the mind-map toolbar's drop-down button show for the drawing's style.
#pragma once

#include "platform/base/WinTypes.h"

class CMapViewRole;

class CMapArrange {
public:
    explicit CMapArrange(CMapViewRole& view);

    // Stores the style as the drawing's (unrecorded: no transaction is open
    // yet) and lays out the selected central themes, or every one of the
    // page when none is selected, in one transaction named "Arrange Map".
    // A Cancel takes the whole arrangement back and leaves nothing to redo;
    // the style stays. A theme whose tree cannot be built is skipped and
    // reported once at the end. Answers the number of themes laid out.
    int ArrangeMap(int nStyle);

    // The drawing's style; radial without a drawing.
    int GetStyle() const;
    // The toolbar command and button image of a style; 0 and 0 for a value
    // that is none.
    static UINT GetButtonCommand(int nStyle);
    static int GetButtonImage(int nStyle);
    // The style of a menu or toolbar command; -1 for another command.
    static int StyleOfCommand(UINT nID);

    // After a run that moved the page's branches: the page's changed area,
    // the scroll bars and every view brought up to date, and the whole map
    // shown.
    static void ShowRearrangedMap(CMapViewRole& view);

private:
    CMapViewRole& m_view;
};
