// Editing another program's object: the item's data written to a private
// folder, opened there by the desktop's default application, and the copy
// watched; when it changes its bytes come back into the item as one change
// the container can undo, the picture redrawn where the platform can draw
// the type and otherwise kept and marked stale.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/ole/OleClientItem.h"
#include "platform/user/Messages.h"

class CForeignItemEdit {
public:
    explicit CForeignItemEdit(COleClientItem& item);
    ~CForeignItemEdit();
    CForeignItemEdit(const CForeignItemEdit&) = delete;
    CForeignItemEdit& operator=(const CForeignItemEdit&) = delete;

    // Writes the private copy and hands it to the desktop's opener; FALSE
    // (the item's last status says why) when the copy cannot be written or
    // the opener failed.
    BOOL Open();
    // Looks at the copy once: TRUE when it changed and its bytes were taken
    // into the item. The watch's timer calls this every kPollInterval ms.
    static constexpr UINT kPollInterval = 1000;
    BOOL Poll();
    // Stops watching and removes the private copy.
    void Stop();
    const CString& GetCopyPath() const { return m_strCopyPath; }

    // The edit running for an item, null when none.
    static CForeignItemEdit* Find(const COleClientItem* pItem);

private:
    static void OnWatchTimer(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

    COleClientItem& m_item;
    CString m_strCopyPath;
    std::vector<BYTE> m_copyBytes;  // the copy as last seen
    UINT_PTR m_nTimer = 0;          // the watch
};
