// CArrowStyleMenu: the toolbar's arrowhead picker (menu resource 116). Its
// items show a short line with the marks of the arrowhead style they set:
// filled, open or hollow triangles and filled circles at either end or both;
// the off item and the full-dialog item show their words.
#pragma once

#include "engine/render/OwnerDrawMenu.h"

class CArrowStyleMenu : public COwnerDrawMenu {
public:
    CArrowStyleMenu() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // 100 pixels wide, the owner-drawn item height less 4 high.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void InitItemData(COwnerDrawItemData* pItemData) override;
};
