// CShapeSet: the shapes that a drag or a command moves, turns or flips
// together, in the caller's order, with a membership test made once: the
// question every line of the selection asks about its glue targets is then a
// few lookups instead of a walk over the whole selection.
#pragma once

#include <unordered_set>
#include <vector>

class CPaint;

class CShapeSet {
public:
    CShapeSet() = default;
    explicit CShapeSet(std::vector<CPaint*> shapes);

    const std::vector<CPaint*>& GetShapes() const { return m_Shapes; }
    // Whether the shape is one of the set or lies, at any depth, in a group
    // of the set: the answer of asking each shape's Contains in turn. Null
    // is contained in nothing.
    bool Contains(const CPaint* pShape) const;

private:
    std::vector<CPaint*> m_Shapes;  // not owned
    std::unordered_set<const CPaint*> m_Lookup;
};
