// CBranchForm: a branch changed to another form (another master) in place,
// its sub-branches, symbols and attached objects carried over, and the
// commands that pick a form for the selected branches.
#pragma once

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;

class CBranchForm {
public:
    explicit CBranchForm(CMapViewRole& view);

    // Replaces pBranch by a copy of the master of role code nRole at the
    // same place in its group's list; answers the new shape, or pBranch
    // itself when nothing changed (same form, or its master is missing).
    CPaint* ChangeBranchForm(CPaint* pBranch, int nRole);

private:
    CMapViewRole& m_view;
};
