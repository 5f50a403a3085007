// The drop-down buttons' records of alternative images and commands.
#include "app/ToolBarDropDown.h"

#include "platform/gdi/Gdi.h"

// Keeps one toolbar's alternatives and owns their image lists, which live until this object is
// destroyed. Add creates a record without commands, SetCommands fills them in, and FindCommand and
// CopyImage then turn an id into an image on the button.
CToolBarDropDowns::~CToolBarDropDowns()
{
    for (ToolBarDropDown& record : m_records) {
        if (record.hImageList != nullptr)
            ImageList_Destroy(record.hImageList);
    }
}

// The returned pointer is good only until the next Add, which may move the records to new memory.
ToolBarDropDown* CToolBarDropDowns::Add(int nIndex, UINT nIDBitmap, int cxImage)
{
    const HIMAGELIST hImageList =
        ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(nIDBitmap), cxImage, 1, RGB(192, 192, 192));
    if (hImageList == nullptr)
        return nullptr;
    ToolBarDropDown record;
    record.nIndex = nIndex;
    record.hImageList = hImageList;
    // ToolBarDropDown has no destructor of its own, so the local copy going out of scope does not
    // destroy the image list.
    m_records.push_back(std::move(record));
    return &m_records.back();
}

ToolBarDropDown* CToolBarDropDowns::Find(int nIndex)
{
    for (ToolBarDropDown& record : m_records) {
        if (record.nIndex == nIndex)
            return &record;
    }
    return nullptr;
}

int CToolBarDropDowns::SetCommands(int nIndex, const UINT* pIDs, int nCount)
{
    int nChanged = 0;
    for (ToolBarDropDown& record : m_records) {
        if (record.nIndex != nIndex)
            continue;
        // A null pointer or a count of zero or less empties the record's commands, and the record
        // still counts as changed.
        record.commands.assign(pIDs, pIDs + (pIDs != nullptr && nCount > 0 ? nCount : 0));
        ++nChanged;
    }
    return nChanged;
}

// Either output pointer may be null, and both outputs stay untouched when the result is false.
bool CToolBarDropDowns::FindCommand(UINT nID, ToolBarDropDown** ppRecord, int* pnAlternative)
{
    for (ToolBarDropDown& record : m_records) {
        for (size_t i = 0; i < record.commands.size(); ++i) {
            if (record.commands[i] != nID)
                continue;
            if (ppRecord != nullptr)
                *ppRecord = &record;
            if (pnAlternative != nullptr)
                *pnAlternative = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

BOOL CToolBarDropDowns::CopyImage(const ToolBarDropDown& record, int nAlternative, HIMAGELIST hImageList,
                                  int iImage)
{
    if (record.hImageList == nullptr || nAlternative < 0
        || nAlternative >= ImageList_GetImageCount(record.hImageList))
        return FALSE;
    // The image in slot iImage is overwritten, while the record keeps its own, so the same
    // alternative can be chosen again.
    return ImageList_Copy(hImageList, iImage, record.hImageList, nAlternative, ILCF_MOVE);
}
