// CShapeDeletion: deleting one object from the page with undo, and
// detaching the objects attached to branches.
#pragma once

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;

class CShapeDeletion {
public:
    // Refusal codes of DeleteShape, OR-ed by the callers that delete several.
    static constexpr int kDeleted = 0;
    static constexpr int kOnlyMember = 2;
    static constexpr int kDeleteLocked = 4;

    explicit CShapeDeletion(CMapViewRole& view);

    // Removes the object from its parent and deletes it; a refusal code.
    int DeleteShape(CPaint* pShape, BOOL bUndo);
    // For a branch, detaches everything attached to it; for an attached
    // object, that object; other objects are left alone.
    void DetachObjects(CPaint* pShape);
    void DetachObject(CPaint* pShape);

private:
    CMapViewRole& m_view;
};
