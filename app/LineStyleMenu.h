// CLineStyleMenu: the toolbar's line-style picker (menu resource 114). Each
// style item shows a 4-pixel bar filled with its dash pattern; the off item
// and the full-dialog item show their words.
#pragma once

#include "engine/render/OwnerDrawMenu.h"

class CLineStyleMenu : public COwnerDrawMenu {
public:
    CLineStyleMenu() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void InitItemData(COwnerDrawItemData* pItemData) override;
};
