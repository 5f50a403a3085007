// CChangeImage: Change Central Theme Image. The selected central theme is
// replaced by a picture chosen in the "Central Theme" dialog: the new theme
// takes over the old one's place, turn and flips, text, note, name and
// hyperlink, and every branch glued to the old theme is glued to it. One
// undo step, "Change Image".
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;
class CWnd;

class CChangeImage {
public:
    explicit CChangeImage(CMapViewRole& view);

    // The command: ends in-place editing, runs the dialog (pParent owns it)
    // over the first selected central theme and replaces it by the chosen
    // picture. Nothing happens without a theme, on Cancel or without a pick.
    void Run(CWnd* pParent);

    // Replaces the central theme pOld by pNew, a candidate that is not on a
    // page yet. Answers the new theme, or null when nothing changed: pOld
    // is no central theme of the view's page, the "TextBox" master a plain
    // picture needs is missing (a message names it), or the hyperlink could
    // not be copied (a message says so); pNew is then deleted.
    CPaint* ReplaceTheme(CPaint* pOld, std::unique_ptr<CPaint> pNew);

private:
    CMapViewRole& m_view;
};
