// CLineWidthMenu: the toolbar's line-width picker (menu resource 113). Each
// width item shows its number and a line as thick as that width in
// hundredths of a millimetre at 96 pixels an inch; the off item and the
// full-dialog item show their words.
#pragma once

#include "engine/render/OwnerDrawMenu.h"

class CLineWidthMenu : public COwnerDrawMenu {
public:
    CLineWidthMenu() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void InitItemData(COwnerDrawItemData* pItemData) override;

    // The sample's height in pixels for a width number: number x 10 x 96 /
    // 2540, rounded down.
    static int SampleHeight(int nWidth);
};
