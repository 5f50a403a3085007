// CSelectionObject: the object the connector tools work on when several
// objects are selected. A group as the tools read one (its members, its
// bounds and placement around them), whose member list refers to the
// selected objects without owning them or becoming their parent: making or
// deleting it never changes the page.
#pragma once

#include <vector>

#include "engine/shapes/Group.h"

class CSelectionObject : public CGroup {
public:
    CSelectionObject() = default;

    // Lists the object (not owned; its parent and holder stay as they are).
    void AddObject(CPaint* pObject) { m_objects.push_back(pObject); }
    const std::vector<CPaint*>& GetObjects() const { return m_objects; }

    int GetMemberCount() const override { return static_cast<int>(m_objects.size()); }
    CPaint* GetMember(int n) const override;

    // The bounds become the union of the listed objects' bounds (page
    // units), and the placement (width, height and pin at the centre)
    // follows them; an empty list leaves everything at zero.
    void UpdateSelectionBounds();

private:
    std::vector<CPaint*> m_objects;  // not owned
};
