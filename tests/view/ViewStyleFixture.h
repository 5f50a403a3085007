// The style commands' and format dialogs' tests: a map view with the
// built-in libraries and, on its page, a solid box, a hatched box without
// a line, a group of two boxes, a special symbol (its format protected), a
// box whose fill colour a guarded formula holds and a branch of a central
// theme; each object's line and fill read as one record, and the
// document's undo history.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/view/ViewLibraryFixture.h"

namespace viewtest {

// An object's (or the drawing's default) line and fill.
struct FormatState {
    CLineFormat line;
    int nFillColor = 0;
    int nFillPatColor = 0;
    int nShadowColor = 0;
    int nShadowPatColor = 0;
    int nFillPattern = 0;
    int nShadowPattern = 0;

    bool operator==(const FormatState& other) const = default;
};

std::ostream& operator<<(std::ostream& os, const FormatState& f);

FormatState ReadFormat(CPaint* pObject);
FormatState ReadDefaults(CVelmoraDoc* pDoc);
// The drawing's defaults put to a known state: a solid fill of colour 15
// with pattern colour 0, no shadow, line pattern 1 of weight 1 in colour 0
// without arrowheads.
void ResetDefaults(CVelmoraDoc* pDoc);

class ViewStyleFixture : public ViewLibraryFixture {
protected:
    void SetUp() override;

    // Every object of the page the commands are tried on, in selection
    // order, and the shapes whose format is compared: the objects, and of
    // groups every member that is no group, at any depth.
    std::vector<CPaint*> Objects() const;
    std::vector<CPaint*> Leaves() const;
    std::vector<FormatState> ReadLeaves() const;
    void SelectAllObjects();

    // The steps Undo can take back.
    int UndoCount() const;
    std::string UndoText() const;
    bool Undo();
    bool Redo();

    CShape* m_pSolid = nullptr;
    CShape* m_pHatched = nullptr;
    CGroup* m_pGroup = nullptr;
    CShape* m_pSymbol = nullptr;
    CShape* m_pHeld = nullptr;
    CPaint* m_pTheme = nullptr;
    CPaint* m_pBranch = nullptr;
};

}  // namespace viewtest
