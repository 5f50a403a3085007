// CFillPatternMenu: the toolbar's fill-pattern picker (menu resource 120).
// Each pattern item shows a rectangle filled white or with a black hatch;
// the off item and the full-dialog item show their words.
#pragma once

#include "engine/render/OwnerDrawMenu.h"

class CFillPatternMenu : public COwnerDrawMenu {
public:
    CFillPatternMenu() = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void InitItemData(COwnerDrawItemData* pItemData) override;
};
