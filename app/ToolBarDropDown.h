// The drop-down buttons both toolbar classes share: per button a record of
// its alternative images and the command each stands for. Choosing an
// alternative makes the button that command, showing that image.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/user/ImageList.h"

struct ToolBarDropDown {
    int nIndex = -1;                  // the button's index on its toolbar
    HIMAGELIST hImageList = nullptr;  // owned: one image per alternative
    std::vector<UINT> commands;       // one per image, in image order; empty until set
};

// The records of one toolbar, in the order they were added.
class CToolBarDropDowns {
public:
    CToolBarDropDowns() = default;
    ~CToolBarDropDowns();
    CToolBarDropDowns(const CToolBarDropDowns&) = delete;
    CToolBarDropDowns& operator=(const CToolBarDropDowns&) = delete;

    // A new record for button nIndex with the images of bitmap nIDBitmap
    // (cxImage wide, grow 1, light grey 0xC0C0C0 transparent); null when
    // the bitmap cannot be loaded.
    ToolBarDropDown* Add(int nIndex, UINT nIDBitmap, int cxImage);
    // The first record of button nIndex; null when none.
    ToolBarDropDown* Find(int nIndex);
    // Gives every record of button nIndex a copy of the ids; the number of
    // records changed.
    int SetCommands(int nIndex, const UINT* pIDs, int nCount);
    // The first record and alternative (image by image) whose command is
    // nID; false when none.
    bool FindCommand(UINT nID, ToolBarDropDown** ppRecord, int* pnAlternative);
    // Copies alternative nAlternative's image over image iImage of
    // hImageList (the toolbar's own list). FALSE when either is missing.
    static BOOL CopyImage(const ToolBarDropDown& record, int nAlternative, HIMAGELIST hImageList, int iImage);

    const std::vector<ToolBarDropDown>& Records() const { return m_records; }

private:
    std::vector<ToolBarDropDown> m_records;
};
