// The round trip's fixture: documents built through the shape classes, as
// the writer's tests build them, written with the export and read back with
// the import into the running application; the two are then compared field
// by field (DocCompare.h).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "tests/xml/import/DocCompare.h"
#include "tests/xml/import/ImportFixture.h"

class CShape;
class CTextBlock;

namespace xmlimport {

// A document outside the application's templates: the source of a trip.
class CSourceDoc : public CVelmoraDoc {};

class RoundTripTest : public ImportTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document with every setting fixed: page 2100 x 2970, Mm, metric
    // scale 1, snap 15, shadow 20/-20, palette entry n = RGB(n, 255 - n, 7)
    // (all different, so that a colour finds its own entry again), the
    // fonts "Arial" (ANSI), "Arial" (Cyrillic), "Courier" (ANSI), layers
    // "L1" to "L9"; one page with an empty root group when bPage.
    std::unique_ptr<CSourceDoc> MakeDoc(bool bPage = true);

    // Adds the shape with the id to the group (null: the root group of the
    // first page) as the program does: guides last, other shapes before
    // them.
    template <class T>
    T* Place(CVelmoraDoc& doc, std::unique_ptr<T> pShape, int nID, CGroup* pParent = nullptr)
    {
        T* pRaw = pShape.get();
        PlaceShape(doc, std::move(pShape), nID, pParent);
        return pRaw;
    }
    static void PlaceShape(CVelmoraDoc& doc, std::unique_ptr<CPaint> pShape, int nID, CGroup* pParent);
    // The shape's first text block with the text and the character runs of
    // (end, font index).
    static CTextBlock* SetText(CShape& shape, const char* pszText,
                               std::initializer_list<std::pair<int, int>> runs);

    // Writes the document to a file of the test's folder; the file's bytes.
    std::string ExportDoc(CVelmoraDoc& doc, const std::string& name = "trip.tvx");
    // Exports and imports the document; the imported one (null when the
    // import failed). No message box may show.
    CVelmoraDoc* Trip(CVelmoraDoc& doc);
    // Exports, imports and compares; every difference ("" when none).
    std::string TripDifference(CVelmoraDoc& doc);

    std::string m_strWarnings;  // the last result dialog's warnings
    PaletteEntries m_palette;   // the entries the last trip's file holds
};

}  // namespace xmlimport
