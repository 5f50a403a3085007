// CBranchForm: a branch changed to another form (another master) in place,
// its sub-branches, symbols and attached objects carried over, and the
// commands that pick a form for the selected branches.
#pragma once

#include <array>
#include <vector>

#include "engine/cells/DRect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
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
    // A symbol that carries a name, remembered by role code.
    struct Symbol {
        int nRole;
        CString strName;
    };
    static std::vector<Symbol> RememberSymbols(CPaint& branch);
    // Line, fill, shadow, text and level of the old shape (recording off).
    static void CopyLook(CPaint& old, CPaint& shape, int nRole);
    // The old shape's placement (PinX, PinY, LocPinX, LocPinY, Width,
    // Height, Angle, FlipX, FlipY), its two ends on the page, the start
    // glued to the parent branch (null: none).
    void Place(CPaint& shape, const std::array<double, 9>& transform, CPaint* pParent, const CDPoint& start,
               const CDPoint& end);
    // Control 1 of shape glued by formulas to connection point nPoint of
    // parent; inside a recalculation.
    void GlueStart(CPaint& shape, CPaint& parent, int nPoint);
    // The old shape's sub-branches glued to the new one (kind 106 each).
    void ReglueChildren(CPaint& shape, const std::vector<CPaint*>& children);
    void RecreateSymbols(CPaint& shape, const std::vector<Symbol>& symbols);
    // Attached to the new shape (kind 133) and tied to it (106).
    void ReattachObjects(CPaint& shape, const std::vector<CPaint*>& attached);
    // The cells that tie an attached object to its branch.
    static std::vector<CCell*> TieCells(CPaint& object);

    CMapViewRole& m_view;
    std::vector<CString> m_missing;
};
