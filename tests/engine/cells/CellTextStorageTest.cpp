// Tests of where a cell keeps its formula text: the cells stay small, since
// most never hold a formula, and whatever stores, empties, copies or loads
// the text reads back exactly as written, with references to the text
// following the cell's current text.
#include "engine/cells/TypedCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/FormulaEngine.h"
#include "platform/base/MemFile.h"

namespace {

class CellTextStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
};

TEST_F(CellTextStorageTest, CellsWithoutFormulaStaySmall)
{
    // Shapes hold hundreds of cells: the vtable, the text and compiled list
    // pointers and six state bytes, then the value.
    EXPECT_LE(sizeof(CByteCell), 32u);
    EXPECT_LE(sizeof(CIntCell), 40u);
    EXPECT_LE(sizeof(CDoubleCell), 40u);
}

// One step done to the cell under test; `other` is a second cell that some
// steps copy from.
struct TextStep {
    const char* id;
    std::function<void(CDoubleCell& cell, CDoubleCell& other)> step;
    const char* text;  // the cell's formula text afterwards
};

TEST_F(CellTextStorageTest, TextReadsBackAfterEveryChange)
{
    const std::vector<TextStep> steps = {
        {"new-cell", [](CDoubleCell&, CDoubleCell&) {}, ""},
        {"set-text", [](CDoubleCell& c, CDoubleCell&) { c.SetFormulaText("2*3"); }, "2*3"},
        {"set-empty", [](CDoubleCell& c, CDoubleCell&) { c.SetFormulaText(""); }, ""},
        {"raw-text", [](CDoubleCell& c, CDoubleCell&) { c.SetFormulaTextRaw("Width*2"); }, "Width*2"},
        {"clear", [](CDoubleCell& c, CDoubleCell&) { c.Clear(); }, ""},
        {"copy-from-text",
         [](CDoubleCell& c, CDoubleCell& o) {
             o.SetFormulaText("1+1");
             c.Copy(o);
         },
         "1+1"},
        {"copy-from-textless",
         [](CDoubleCell& c, CDoubleCell& o) {
             o.Clear();
             c.Copy(o);
         },
         ""},
        {"self-text",
         [](CDoubleCell& c, CDoubleCell&) {
             c.SetFormulaText("4*5");
             c.SetFormulaText(c.GetFormulaText());
         },
         "4*5"},
        {"compile-own-text",
         [](CDoubleCell& c, CDoubleCell&) {
             EXPECT_EQ(c.SetAndCompileFormula(c.GetFormulaText(), nullptr), 1);
         },
         "4*5"},
        {"failed-compile-keeps-text",
         [](CDoubleCell& c, CDoubleCell&) { EXPECT_EQ(c.SetAndCompileFormula("2+", nullptr), 0); }, "4*5"},
        {"failed-compile-on-textless",
         [](CDoubleCell& c, CDoubleCell&) {
             c.Clear();
             EXPECT_EQ(c.SetAndCompileFormula("2+", nullptr), 0);
         },
         ""},
        {"compile-on-textless",
         [](CDoubleCell& c, CDoubleCell&) { EXPECT_EQ(c.SetAndCompileFormula("=7", nullptr), 1); }, "=7"},
    };
    CDoubleCell cell;
    CDoubleCell other;
    for (const TextStep& s : steps) {
        SCOPED_TRACE(s.id);
        s.step(cell, other);
        EXPECT_EQ(cell.GetFormulaText(), s.text);
    }
    EXPECT_TRUE(cell.IsLocked());
}

TEST_F(CellTextStorageTest, HeldReferenceFollowsTheCellsText)
{
    CDoubleCell cell;
    cell.SetFormulaText("1");
    const CString& strText = cell.GetFormulaText();
    const char* const texts[] = {"", "Height*2", "", "3"};
    for (const char* pszText : texts) {
        SCOPED_TRACE(pszText);
        cell.SetFormulaText(pszText);
        EXPECT_EQ(strText, pszText);
    }
    cell.Clear();
    EXPECT_EQ(strText, "");
}

// A formula cell whose text is empty writes the same record as before and
// loads back without text; a loaded text replaces the one the cell had.
TEST_F(CellTextStorageTest, RecordsOfEmptyAndFullTexts)
{
    const char* const texts[] = {"", "Width*0.5", ""};
    CDoubleCell loaded;
    loaded.SetFormulaText("old");
    for (const char* pszText : texts) {
        SCOPED_TRACE(pszText);
        CDoubleCell cell;
        cell.SetValue(1.5);
        cell.SetFormulaText(pszText);
        CMemFile file;
        {
            CArchiveEx ar(&file, CArchiveEx::store);
            cell.SerializeEx(ar);
            ar.Close();
        }
        // value, kind byte, 32-bit length and the text's bytes
        EXPECT_EQ(file.GetLength(), static_cast<DWORD>(8 + 1 + 4 + CString(pszText).GetLength()));
        file.SeekToBegin();
        {
            CArchiveEx ar(&file, CArchiveEx::load);
            loaded.SerializeEx(ar);
        }
        EXPECT_EQ(loaded.GetFormulaText(), pszText);
        EXPECT_TRUE(loaded.IsFormula());
        EXPECT_DOUBLE_EQ(loaded.GetValue(), 1.5);
    }
}

}  // namespace
