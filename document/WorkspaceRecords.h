// The workspace's records of one open document and its map windows, as the
// workspace file reads them and the document restores its windows from them
// (CVelmoraDoc::RestoreViewPlacement), and of the library bar's place.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/String.h"
#include "platform/user/WindowTypes.h"

// One map window of a document: the page it shows and its frame's place.
class CWorkspaceWindow {
public:
    // A map window on the document.
    static constexpr int32_t kMapWindow = 1;

    int32_t m_nKind = kMapWindow;
    // The index of the page whose root group the window shows; -1 when none.
    int32_t m_nPage = -1;
    // The id of the group the window shows; 0 for the page's root group.
    int32_t m_nObjectID = 0;
    // The view's drawing tool (its view context's operation code).
    int32_t m_nTool = 0;
    // Whether the frame's placement was stored; without it m_Placement is
    // not used.
    int32_t m_bHasPlacement = 0;
    WINDOWPLACEMENT m_Placement;
    // The frame's place among the main window's child windows.
    int32_t m_nWindowOrder = 0;
};

// One document of a workspace: its path and its windows in view order.
class CWorkspaceDoc {
public:
    CString m_strPath;
    std::vector<CWorkspaceWindow> m_Windows;
};

// The library bar's place as a workspace keeps it: its frame window's
// placement, its sizes, and where its docking context last had it.
class CLibraryBarState {
public:
    static constexpr int kSizeCount = 6;

    WINDOWPLACEMENT m_Placement;
    // The bar's three width and height pairs.
    int32_t m_Sizes[kSizeCount] = {};
    BYTE m_bFloating = 0;
    // The docking context's last floating position.
    POINT m_ptFloatPos = {0, 0};
    // The docking context's last docked rectangle.
    RECT m_rcDocked = {0, 0, 0, 0};
    // The docking context's last dock bar id.
    int32_t m_nDockBarID = 0;
    // Non-zero: the bar lists its items as text rather than as icons.
    BYTE m_bTextView = 0;
};
