// CNameResolver: what the formula compiler needs of the owners of cells to
// bind the names of a formula: a cell name, a step of a dotted reference to
// another owner, a section cell, and a function's hidden extra references.
// The compiler reads the text and builds the nodes; the resolver only walks
// owners. The shapes library installs the process's resolver when it loads.
#pragma once

#include "engine/cells/FormulaNode.h"

class CCell;
class CCellOwner;
struct CDottedLeft;

// What a name or a section cell names.
struct CNameTarget {
    enum Kind { kFail, kCell, kTextCell, kItem };
    Kind kind = kFail;
    CCell* pCell = nullptr;   // kCell, kTextCell: the cell read
    FormulaHandle hItem = 0;  // kItem: the handle of the owner an "Item<n>" names
};

// Receives the cells that a function call reads besides its arguments, each
// with the owner it belongs to.
class CExtraReferenceSink {
public:
    virtual void AddExtraReference(CCellOwner* pOwner, CCell* pCell) = 0;

protected:
    ~CExtraReferenceSink() = default;
};

// In every call pOwner is the owner the name is read in (never null) and
// pCompiling the owner whose formula compiles; the owner's page and drawing
// are those of its view context, else of pCompiling's.
class CNameResolver {
public:
    // A row of the cell-name table (CellNameId) other than "true" and
    // "false", which the compiler reads as constants itself.
    virtual CNameTarget ResolveName(int nName, CCellOwner* pOwner, CCellOwner* pCompiling) = 0;
    // The owner that a step (kParent, kChild, kObjID) leads to, or null.
    // "parent" leads only into a group, never to the page's root.
    virtual CCellOwner* ResolveStep(const CDottedLeft& step, CCellOwner* pOwner, CCellOwner* pCompiling) = 0;
    // Row cell nCell (RowCellId) with its number nRow of section nSection
    // (SectionNameId) number nSectionNumber: a cell, or for "Item<n>" the
    // owner's handle.
    virtual CNameTarget ResolveSectionCell(int nSection, int nSectionNumber, int nCell, int nRow,
                                           CCellOwner* pOwner, CCellOwner* pCompiling) = 0;
    // Hands the sink the extra references nExtraRefs (FunctionExtraRefs) of a
    // call made in pOwner.
    virtual void AddExtraReferences(int nExtraRefs, CCellOwner* pOwner, CCellOwner* pCompiling,
                                    CExtraReferenceSink& sink) = 0;

protected:
    ~CNameResolver() = default;
};

// The process's resolver, or null before a library installs one: the
// compiler then binds no name that needs an owner, as for a formula without
// one. Not owned.
CNameResolver* GetNameResolver();
// Installs the resolver (null: none) and answers the one installed before,
// so that tests can put it back.
CNameResolver* SetNameResolver(CNameResolver* pResolver);
