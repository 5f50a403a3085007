// CMapDetach: Detach Branch, which frees the first selected branch from its
// parent, and Remove Symbols, which takes the symbols off the selected
// branches.
#pragma once

#include "platform/base/WinTypes.h"

class CMapViewRole;

class CMapDetach {
public:
    explicit CMapDetach(CMapViewRole& view);

    // Whether the first selected object has a parent branch.
    BOOL CanDetachBranch() const;
    // The first selected object lets go of its parent: both control points
    // become plain values 33 x scale right of and below where they stood,
    // its sub-branches staying on it. One step named "Detach Branch"; FALSE
    // when there was nothing to detach.
    BOOL DetachBranch();

    // Whether a selected object has a symbol group of more than one member.
    BOOL CanRemoveSymbols() const;
    // Deletes the symbols of every selected branch; each symbol group
    // narrows by the widths of the symbols actually deleted and a gap of
    // 10 x scale for each. One step named "Remove Symbols" (none when the
    // selection is empty); answers the number of symbols deleted.
    int RemoveSymbols();

private:
    CMapViewRole& m_view;
};
