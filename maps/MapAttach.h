// CMapAttach: objects attached to a branch, which then move with it, and
// the Detach Object From Branch command.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;

class CMapAttach {
public:
    explicit CMapAttach(CMapViewRole& view);

    // Attaches the plain objects of the list (role 0, not a guide, not the
    // target) to pTarget, in the open transaction; the others are removed
    // from the list. On a branch they are moved, as one set, to stand just
    // above its text at the side it points to, and then tied to it, so that
    // they follow it from their new place. Answers the number attached;
    // nothing happens without a target.
    int AttachShapesToBranch(std::vector<CPaint*>& list, CPaint* pTarget);

    // Whether a selected object is attached to a branch.
    BOOL CanDetachObject() const;
    // Every selected attached object lets go of its branch and stays where
    // it is. One step; answers the number detached.
    int DetachObjectFromBranch();

private:
    CMapViewRole& m_view;
};
