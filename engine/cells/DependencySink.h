// CDependencySink: where the formula compiler hands the references that a
// compiled formula reads. The page's dependency registry implements it; until
// a page has one, the page hands out none and nothing is registered.
#pragma once

class CCell;
class CCellOwner;

class CDependencySink {
public:
    virtual ~CDependencySink() = default;

    // FALSE while a page is first bound to a view: the compiler then keeps
    // the cell's old entries instead of removing them.
    virtual bool IsRemovalOn() const { return true; }
    // A hint: the sink is about to be told of the cell, as a target or as a
    // dependent.
    virtual void Prefetch(const CCell* /*pCell*/) const {}
    // Removes the cell from the dependents of every entry.
    virtual void RemoveNameReferences(CCell* pDependent) = 0;
    // The dependent's formula reads the target.
    virtual void AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                                   CCellOwner* pDependentShape) = 0;
};
