// CBranchForm: a branch changed to another form (another master) in place,
// its sub-branches, symbols and attached objects carried over, and the
// commands that pick a form for the selected branches.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;

class CBranchForm {
public:
    explicit CBranchForm(CMapViewRole& view);

    // Replaces pBranch by a copy of the master of role code nRole at the
    // same place in its group's list; answers the new shape, or pBranch
    // itself when nothing changed (same form, or its master is missing).
    // The caller opens the transaction its records join. A missing master
    // is remembered for ReportMissingMasters.
    CPaint* ChangeBranchForm(CPaint* pBranch, int nRole);
    // Once after a command: one message naming the masters that were
    // missing and the library; nothing when none was. The list is emptied.
    void ReportMissingMasters();
    // The names of the missing masters met so far, each once.
    const std::vector<CString>& GetMissingMasters() const { return m_missing; }

    // The Change Branch Form commands: every selected branch of the first
    // one's family (main or sub-branch) takes the form, in one transaction.
    void SetBranchForm(int nRole);
    // The role code of a form command (35147 to 35161), -1 for any other.
    static int RoleOfCommand(UINT nID);

private:
    CMapViewRole& m_view;
    std::vector<CString> m_missing;
};
