// CFormulaContext: what compiling a formula needs of the surroundings of the
// cell that owns it: the id-pair table of a paste or load in progress, and
// the sink that records which cells the formula reads. The view context
// implements it for the shapes it binds.
#pragma once

class CDependencySink;
class CIdMap;

class CFormulaContext {
public:
    virtual ~CFormulaContext() = default;

    // The (old id, new id) table that is active while shapes are pasted or
    // loaded, so that "ObjID" references can be renumbered; null otherwise.
    virtual CIdMap* GetIdMap() const = 0;
    // Where the references of a compiled formula go (the page's dependency
    // registry); null when nothing is to be registered.
    virtual CDependencySink* GetDependencySink() const = 0;
};
