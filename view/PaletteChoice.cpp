// The palette dialog of the view's More Colors commands.
#include "view/PaletteChoice.h"

#include <algorithm>
#include <memory>
#include <new>

#include "dialogs/ColorPalDlg.h"
#include "dialogs/PaletteWeb.h"
#include "document/Drawing.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

// Runs the palette dialog modally on a copy of the drawing's colours and returns the index picked;
// the drawing itself is not written here.
int ChooseFromPalette(CDrawing& drawing, int nMarked)
{
    std::unique_ptr<CColorPalDlg> pDlg(new (std::nothrow) CColorPalDlg(nullptr));
    if (pDlg == nullptr) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    std::copy_n(drawing.GetPalette(), CPaletteWeb::kColorCount, pDlg->m_pPalette->m_Colors);
    if (nMarked >= 0)
        pDlg->m_pPalette->SetCurColor(nMarked);
    // Any result other than IDOK, a dialog that failed to open included, counts as no choice.
    if (pDlg->DoModal() != IDOK)
        return -1;
    return pDlg->m_pPalette->GetColor();
}
