// Tests of the cells: display and exact texts, result conversion, kinds and
// the lock, evaluation with errors and cycles, relative values, cloning, the
// glue cell's checked reference, and the cell record on both archives.
#include "engine/cells/TypedCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/IdMap.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/cells/RecordingSink.h"
#include "tests/support/cells/StandInFormulaContext.h"
#include "tests/support/cells/StandInOwner.h"

namespace {

using bytetest::Bytes;

// The engine is a single shared object whose OK flag and cursor outlive a test, and some tests
// here set them by hand, so each test starts from a reset engine. No function library is
// installed: the formulas below use only operators, literals and names.
class CellTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
};

// Compiles and evaluates a formula on a cell that belongs to no shape.
void SetAndEvaluate(CCell& cell, const char* pszFormula)
{
    // Setting the text does not evaluate it. Compiling turns it into a node list, and Recalculate
    // then runs that list even if the cell is marked up to date.
    cell.SetFormulaText(pszFormula);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
    // cell that was not evaluated.
    ASSERT_EQ(cell.CompileFormula(nullptr), 1) << pszFormula;
    cell.Recalculate();
}

// For a plain value, "exact" is also what GetDisplayText must give, so the test checks that column
// twice.
struct TextCase {
    const char* id;
    double value;
    const char* display;
    const char* exact;
};

TEST_F(CellTest, DoubleCellTexts)
{
    // The display text has three decimals at every size. The exact text has six up to and
    // including 100000 and turns to exponent form above that. The limit is compared with the sign,
    // so -150000 stays in fixed form. The exponent has three digits; a plain printf that gives
    // "e+05" would not match.
    const TextCase cases[] = {
        {"zero", 0.0, "0.000", "0.000000"},
        {"fraction", 2.5, "2.500", "2.500000"},
        {"rounding", 1.23456, "1.235", "1.234560"},
        {"exactly-limit", 100000.0, "100000.000", "100000.000000"},
        {"above-limit", 150000.0, "150000.000", "1.500000e+005"},
        {"large", 1.5e20, "150000000000000000000.000", "1.500000e+020"},
        {"negative-large", -150000.0, "-150000.000", "-150000.000000"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.id);
        CDoubleCell cell;
        cell.SetValue(c.value);
        EXPECT_EQ(cell.GetValueText(), c.display);
        EXPECT_EQ(cell.GetExactText(), c.exact);
        // The prefix is used only for a relative cell; a plain value ignores it.
        EXPECT_EQ(cell.GetDisplayText("Width*"), c.exact);
    }
}

TEST_F(CellTest, TypedTextsAndNumbers)
{
    CIntCell intCell;
    intCell.SetValue(-42);
    EXPECT_EQ(intCell.GetValueText(), "-42");
    EXPECT_EQ(intCell.GetExactText(), "-42");
    EXPECT_DOUBLE_EQ(intCell.GetNumber(), -42.0);

    CByteCell byteCell;
    byteCell.SetValue(200);
    EXPECT_EQ(byteCell.GetValueText(), "200");
    EXPECT_DOUBLE_EQ(byteCell.GetNumber(), 200.0);

    CBoolCell boolCell;
    EXPECT_EQ(boolCell.GetValueText(), "FALSE");
    // Any nonzero value reads as TRUE, not just 1.
    boolCell.SetValue(3);
    EXPECT_EQ(boolCell.GetValueText(), "TRUE");
    EXPECT_EQ(boolCell.GetExactText(), "TRUE");

    CStringCell stringCell;
    stringCell.SetText("a b");
    EXPECT_EQ(stringCell.GetValueText(), "a b");
    // The exact text is quoted, the form a string literal has in a formula; the value text is
    // bare.
    EXPECT_EQ(stringCell.GetExactText(), "\"a b\"");
    EXPECT_DOUBLE_EQ(stringCell.GetNumber(), 0.0);
    EXPECT_EQ(stringCell.GetString(), "a b");
    EXPECT_EQ(stringCell.GetRelativeText("Width*"), "");

    CConnectCell connectCell;
    CNoDataCell noDataCell;
    // These two classes hold no number: they report -1 and a null value address, and a result
    // written into them is dropped without an error.
    for (CCell* pCell : {static_cast<CCell*>(&connectCell), static_cast<CCell*>(&noDataCell)}) {
        EXPECT_EQ(pCell->GetValueText(), "NO DATA");
        EXPECT_EQ(pCell->GetExactText(), "NO DATA");
        EXPECT_DOUBLE_EQ(pCell->GetNumber(), -1.0);
        EXPECT_EQ(pCell->GetValueAddress(), nullptr);
        pCell->SetResult(5.0);
        EXPECT_DOUBLE_EQ(pCell->GetNumber(), -1.0);
    }
}

struct ResultCase {
    const char* id;
    double result;
    double stored;
};

TEST_F(CellTest, SetResultConvertsByClass)
{
    // An int cell rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN becomes 0,
    // and 1e30 stops at the largest 32-bit int instead of wrapping.
    const ResultCase intCases[] = {
        {"half-up", 2.5, 3}, {"half-down", -2.5, -3},    {"below-half", 2.4999, 2},
        {"nan", NAN, 0},     {"huge", 1e30, 2147483647},
    };
    for (const ResultCase& c : intCases) {
        SCOPED_TRACE(c.id);
        CIntCell cell;
        cell.SetResult(c.result);
        EXPECT_DOUBLE_EQ(cell.GetNumber(), c.stored);
    }
    // A byte cell cuts the fraction and keeps the low eight bits: 300.7 becomes 300, then 300 -
    // 256 = 44, and -1 becomes 255. Casting such values straight from double to a byte is
    // undefined in C++, so these rows pin down a fixed result.
    const ResultCase byteCases[] = {
        {"low-bits", 300.7, 44},
        {"truncate", 7.9, 7},
        {"negative", -1.0, 255},
        {"nan", NAN, 0},
    };
    for (const ResultCase& c : byteCases) {
        SCOPED_TRACE(c.id);
        CByteCell cell;
        cell.SetResult(c.result);
        EXPECT_DOUBLE_EQ(cell.GetNumber(), c.stored);
    }
}

TEST_F(CellTest, SetKindKeepsMarks)
{
    CDoubleCell cell;
    EXPECT_EQ(cell.GetKind(), CELL_KIND_VALUE);
    EXPECT_EQ(cell.GetState(), CELL_STATE_UP_TO_DATE | CELL_STATE_VALID);
    // The three marks share the kind byte as bits 0x10, 0x20 and 0x40. Changing the kind must
    // replace only the other bits.
    cell.SetRegistryMark();
    cell.SetFlag20();
    cell.SetNoDependency();
    cell.SetKind(CELL_KIND_GENERATED);
    cell.SetKind(CELL_KIND_ROW_PARAMETER);
    // 0xFC is the kind 0x8C with the marks 0x70 added; GetKindBits takes the marks off again.
    EXPECT_EQ(cell.GetKind(), 0xFC);
    EXPECT_EQ(cell.GetKindBits(), 0x8C);
    cell.SetKind(CELL_KIND_FORMULA);
    EXPECT_EQ(cell.GetKind(), 0x71);
    EXPECT_TRUE(cell.IsFlag20Formula());
    // ClearMarks drops 0x10 and 0x20 but not the no-dependency mark 0x40, so 0x71 becomes 0x41.
    cell.ClearMarks();
    EXPECT_EQ(cell.GetKind(), 0x41);
}

TEST_F(CellTest, LeadingEqualsLocksAgainstDirectValues)
{
    CDoubleCell cell;
    SetAndEvaluate(cell, "=2*3");
    EXPECT_TRUE(cell.IsLocked());
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    // A nonzero return means the write was refused. The lock stops direct writes only: the
    // formula's own result, 6, was stored after compiling had locked the cell.
    EXPECT_NE(cell.SetValue(1.0), 0);
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);
    cell.SetUpToDate(FALSE);
    cell.Evaluate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 6.0);

    // New formula text unlocks; without '=' it stays unlocked.
    SetAndEvaluate(cell, "4");
    EXPECT_FALSE(cell.IsLocked());
    EXPECT_EQ(cell.SetValue(1.0), 0);
    EXPECT_DOUBLE_EQ(cell.GetValue(), 1.0);

    CStringCell text;
    SetAndEvaluate(text, "=\"x\"");
    // The text setter obeys the same lock as the numeric one.
    EXPECT_NE(text.SetText("y"), 0);
    EXPECT_EQ(text.GetValue(), "x");
}

TEST_F(CellTest, FailuresKeepTheValue)
{
    CDoubleCell cell;
    cell.SetValue(7.0);
    // A failed evaluation clears the valid bit and leaves the number alone. The value text then
    // shows the error, while the exact text still gives the old 7.
    SetAndEvaluate(cell, "1/0");
    EXPECT_DOUBLE_EQ(cell.GetValue(), 7.0);
    EXPECT_FALSE(cell.IsValid());
    EXPECT_EQ(cell.GetValueText(), "#ERROR!");
    EXPECT_EQ(cell.GetExactText(), "7.000000");
    // The error flag belongs to one evaluation: the outermost call sets it back to OK, so a
    // failure here cannot fail the next cell.
    EXPECT_TRUE(GetFormulaEngine().IsOk());

    // A formula that does not compile leaves no list: nothing evaluates
    // and no error shows.
    CDoubleCell other;
    other.SetValue(3.0);
    other.SetFormulaText("nosuchname*2");
    EXPECT_EQ(other.CompileFormula(nullptr), 0);
    other.Recalculate();
    EXPECT_DOUBLE_EQ(other.GetValue(), 3.0);
    EXPECT_EQ(other.GetValueText(), "3.000");

    // A failed compile keeps the list compiled before.
    SetAndEvaluate(other, "5");
    // The raw setter swaps the text without dropping the list, so the list made from "5" is still
    // there when "5+" fails to compile.
    other.SetFormulaTextRaw("5+");
    EXPECT_EQ(other.CompileFormula(nullptr), 0);
    EXPECT_FALSE(other.IsUncompiled());
}

// Setting and compiling in one step either gives the cell the new formula
// as SetFormulaText and CompileFormula would, or leaves every trace of the
// old state: the compiler locks the cell and stores a renumbered text in it
// before it knows whether the text compiles.
TEST_F(CellTest, SetAndCompileFormulaChangesTheCellOnlyOnSuccess)
{
    struct Case {
        const char* id;
        const char* before;  // the cell's formula, or null for the value 7
        bool bFlag20;        // the formula before carries the mark 0x20
        const char* text;
        int nResult;
        const char* after;  // the cell's text afterwards
        bool bLocked;
        double dValue;  // after a recalculation
    };
    // Rows with result 0 must show the old text, lock and value. In "failure-after-renumbering"
    // the compiler has already rewritten ObjID7 to ObjID9 when it meets the missing operand, yet
    // the text must go back to "5". The renumbering also reaches into a quoted literal, whose text
    // result counts as 0 in a double cell.
    const Case cases[] = {
        {"value-to-formula", nullptr, false, "2*3", 1, "2*3", false, 6.0},
        {"formula-to-formula", "5", true, "2*3", 1, "2*3", false, 6.0},
        {"leading-equals-locks", nullptr, false, "=2*3", 1, "=2*3", true, 6.0},
        {"renumbered-text-kept", nullptr, false, "\"ObjID7.a\"", 1, "\"ObjID9.a\"", false, 0.0},
        {"failure-keeps-the-value", nullptr, false, "=2+", 0, "", false, 7.0},
        {"failure-keeps-the-formula", "=2+3", true, "nosuchname", 0, "=2+3", true, 5.0},
        {"failure-after-renumbering", "5", false, "ObjID7.a+", 0, "5", false, 5.0},
    };
    // Object 7 becomes object 9 when a formula is compiled in this context.
    CIdMap ids;
    ids.SetAt(7, 9);
    // The sink notes each cell whose references are removed, which tells a replaced formula from
    // one left alone.
    CRecordingSink sink;
    CStandInFormulaContext context;
    context.m_pIdMap = &ids;
    context.m_pSink = &sink;
    CStandInOwner owner;
    owner.SetFormulaContext(&context);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDoubleCell cell;
        cell.SetValue(7.0);
        if (c.before != nullptr) {
            cell.SetFormulaText(c.before);
            ASSERT_EQ(cell.CompileFormula(&owner), 1);
            cell.Recalculate();
            if (c.bFlag20)
                cell.SetFlag20();
        }
        // This byte includes the marks, so comparing it after a failure also proves that the mark
        // 0x20 survived.
        const BYTE nKindBefore = cell.GetKind();
        sink.m_Removed.clear();
        EXPECT_EQ(cell.SetAndCompileFormula(c.text, &owner), c.nResult);
        EXPECT_EQ(cell.GetFormulaText(), c.after);
        EXPECT_EQ(cell.IsLocked() != FALSE, c.bLocked);
        EXPECT_TRUE(cell.IsValid());
        if (c.nResult != 0) {
            EXPECT_TRUE(cell.IsFormula());
            EXPECT_FALSE(cell.IsFlag20Formula());
            EXPECT_FALSE(cell.IsUncompiled());
            // The old references went, as a recompile drops them.
            EXPECT_EQ(sink.m_Removed, std::vector<CCell*>{&cell});
        } else {
            EXPECT_EQ(cell.GetKind(), nKindBefore);
            EXPECT_EQ(cell.IsUncompiled() != FALSE, c.before == nullptr);
            EXPECT_TRUE(sink.m_Removed.empty());
        }
        // Evaluating again shows which list the cell really holds: after a failure "=2+3" must
        // still give 5, and a cell without a formula stays at 7.
        cell.SetUpToDate(FALSE);
        cell.Recalculate();
        EXPECT_DOUBLE_EQ(cell.GetValue(), c.dValue);
    }
}

TEST_F(CellTest, PlainValuesAndOtherKindsCompileTrivially)
{
    CDoubleCell cell;
    cell.SetFormulaTextRaw("1+");
    EXPECT_EQ(cell.CompileFormula(nullptr), 1);  // a plain value: nothing to do
    // A result of 1 means only that nothing failed; it does not promise a compiled list.
    EXPECT_TRUE(cell.IsUncompiled());
    // The same bad text now fails, because the kind decides whether the text is compiled at all.
    cell.SetKind(CELL_KIND_GENERATED);
    EXPECT_EQ(cell.CompileFormula(nullptr), 0);  // generated formulas compile
}

// a = b*1 and b = a*1 through relative values: no shape needed.
TEST_F(CellTest, CycleEndsAtTheCellBeingEvaluated)
{
    CDoubleCell a;
    CDoubleCell b;
    a.SetValue(1.0);
    b.SetValue(2.0);
    a.SetRelative(&b, 10.0);
    b.SetRelative(&a, 3.0);
    // Both cells must be stale. If b were still up to date, a would read its 2 and become 20. A
    // cell is marked up to date before its formula runs, which is what stops the recursion when b
    // comes back to a.
    a.SetUpToDate(FALSE);
    b.SetUpToDate(FALSE);
    a.Evaluate();
    // b read a's old value 1 (b = 3), then a = 30.
    EXPECT_DOUBLE_EQ(b.GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(a.GetValue(), 30.0);
    EXPECT_TRUE(a.IsUpToDate());
    EXPECT_TRUE(b.IsUpToDate());
}

TEST_F(CellTest, ErrorInReferencedCellFailsTheOuterCell)
{
    CDoubleCell inner;
    inner.SetValue(4.0);
    SetAndEvaluate(inner, "1/0");
    // The error must happen again inside outer's evaluation. An up-to-date cell is read as it
    // stands even when it is not valid, so without this line outer would become 4 * 2 = 8.
    inner.SetUpToDate(FALSE);

    CDoubleCell outer;
    outer.SetValue(9.0);
    outer.SetRelative(&inner, 2.0);
    outer.SetUpToDate(FALSE);
    outer.Evaluate();
    EXPECT_DOUBLE_EQ(outer.GetValue(), 9.0);
    EXPECT_FALSE(outer.IsValid());
    EXPECT_FALSE(inner.IsValid());
    EXPECT_TRUE(GetFormulaEngine().IsOk());

    // With the flag already clear a referenced cell keeps its old value and
    // is marked up to date.
    CDoubleCell later;
    later.SetValue(1.0);
    SetAndEvaluate(later, "5");
    // The formula has just stored 5; putting 1 back makes it visible below if the formula runs
    // again.
    later.SetValue(1.0);
    later.SetUpToDate(FALSE);
    GetFormulaEngine().SetOk(FALSE);
    // This is the call used for a cell met inside another's formula. Unlike Evaluate it does not
    // set the flag to OK first, so an error already raised keeps this formula from running.
    later.EvaluateDetached();
    EXPECT_TRUE(later.IsUpToDate());
    EXPECT_DOUBLE_EQ(later.GetValue(), 1.0);
    GetFormulaEngine().SetOk(TRUE);
}

TEST_F(CellTest, EvaluateDetachedKeepsTheCursor)
{
    CDoubleCell cell;
    SetAndEvaluate(cell, "1+2*3");
    cell.SetUpToDate(FALSE);
    // The cursor is the engine's place in the list being run. A cell evaluated in the middle of
    // another formula must put it back, or the outer formula would go on from the wrong node.
    GetFormulaEngine().SetCursor(17);
    cell.EvaluateDetached();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 7.0);
    EXPECT_EQ(GetFormulaEngine().GetCursor(), 17);
}

TEST_F(CellTest, RelativeValues)
{
    CDoubleCell width;
    width.SetValue(20.0);
    CDoubleCell cell;
    cell.SetFlag20();
    // Making the cell relative replaces its formula: the text and the mark 0x20 both go.
    cell.SetRelative(&width, 0.25);
    EXPECT_TRUE(cell.IsRelative());
    EXPECT_FALSE(cell.IsFlag20Formula());
    EXPECT_EQ(cell.GetFormulaText(), "");
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 5.0);
    // The text is the caller's prefix followed by the factor with six decimals.
    EXPECT_EQ(cell.GetRelativeText("Width*"), "Width*0.250000");
    EXPECT_EQ(cell.GetDisplayText("Width*"), "Width*0.250000");

    // Made relative again: only the factor changes.
    CFormulaNodeList* pList = cell.GetCompiledFormula();
    cell.SetRelative(&width, 0.5);
    // The list is changed in place, so a pointer to it stays good.
    EXPECT_EQ(cell.GetCompiledFormula(), pList);
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 10.0);

    // A reference of exactly 0 turns the cell into its current value.
    width.SetValue(0.0);
    cell.SetFactor(3.0);
    // The kind stays relative, but the list is now the single constant 10. The new factor 3 is not
    // used: multiplying by the width would have given 0.
    EXPECT_TRUE(cell.IsRelative());
    EXPECT_EQ(cell.GetRelativeText("Width*"), "10.000000");
    cell.Recalculate();
    EXPECT_DOUBLE_EQ(cell.GetValue(), 10.0);
    cell.SetFactor(4.0);  // a one-node list: the constant changes
    EXPECT_EQ(cell.GetRelativeText("Width*"), "4.000000");

    cell.Clear();
    EXPECT_TRUE(cell.IsPlainValue());
    EXPECT_TRUE(cell.IsUncompiled());
}

// The cell record's bytes: value, kind, then the formula for kind 0x01.
std::string StoreEx(CCell& cell)
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file is measured, since an archive can hold
        // bytes in its buffer until it is closed.
        CArchiveEx ar(&file, CArchiveEx::store);
        cell.SerializeEx(ar);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The same steps through Serialize and the class library's archive, which writes string lengths
// differently.
std::string Store(CCell& cell)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        cell.Serialize(ar);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadEx(CCell& cell, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    // Declared after the file, the archive is destroyed before it, also when SerializeEx throws on
    // a short record.
    CArchiveEx ar(&file, CArchiveEx::load);
    cell.SerializeEx(ar);
}

void Load(CCell& cell, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    cell.Serialize(ar);
}

TEST_F(CellTest, RecordLayoutOnBothArchives)
{
    CDoubleCell d;
    d.SetValue(1.5);
    // 1.5 is 0x3FF8000000000000 as a double, stored low byte first.
    const std::string dValue = Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    EXPECT_EQ(StoreEx(d), dValue + Bytes({0x04}));
    EXPECT_EQ(Store(d), dValue + Bytes({0x04}));

    CIntCell i;
    i.SetValue(-2);
    i.SetFormulaText("=1+2");
    i.SetRegistryMark();
    // -2 takes four bytes, then 0x11 is the formula kind 0x01 with the registry mark 0x10, so
    // marks are stored too. The engine stream writes the text length in four bytes; the other
    // archive needs one for a short string.
    EXPECT_EQ(StoreEx(i), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x11, 4, 0, 0, 0}) + "=1+2");
    EXPECT_EQ(Store(i), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x11, 4}) + "=1+2");

    CBoolCell b;
    b.SetValue(1);
    // A bool's value takes a single byte in the record.
    EXPECT_EQ(StoreEx(b), Bytes({1, 4}));

    CStringCell s;
    s.SetText("ab");
    EXPECT_EQ(StoreEx(s), Bytes({2, 0, 0, 0}) + "ab" + Bytes({4}));
    EXPECT_EQ(Store(s), Bytes({2}) + "ab" + Bytes({4}));

    CConnectCell c;
    EXPECT_EQ(StoreEx(c), Bytes({4}));
    CNoDataCell n;
    EXPECT_EQ(Store(n), Bytes({4}));

    // A relative value stores its value and kind only.
    CDoubleCell width;
    width.SetValue(8.0);
    CDoubleCell rel;
    rel.SetRelative(&width, 0.5);
    rel.Recalculate();
    // The value 4.0 is followed by kind 0x02. Neither the factor nor the reference is stored, so
    // the owner has to supply them after loading.
    EXPECT_EQ(StoreEx(rel), Bytes({0, 0, 0, 0, 0, 0, 0x10, 0x40, 0x02}));
}

TEST_F(CellTest, RecordRoundTripsAndLoadedState)
{
    CDoubleCell source;
    source.SetValue(2.25);
    source.SetFormulaText("=1+2");
    ASSERT_EQ(source.CompileFormula(nullptr), 1);
    // The state is not in the record: this cleared bit must not reach the loaded cell, which comes
    // up valid and up to date.
    source.SetValid(FALSE);

    for (int nArchive = 0; nArchive < 2; ++nArchive) {
        SCOPED_TRACE(nArchive == 0 ? "engine stream" : "class library archive");
        CDoubleCell loaded;
        loaded.SetLocked(TRUE);
        if (nArchive == 0)
            LoadEx(loaded, StoreEx(source));
        else
            Load(loaded, Store(source));
        EXPECT_DOUBLE_EQ(loaded.GetValue(), 2.25);
        EXPECT_EQ(loaded.GetFormulaText(), "=1+2");
        EXPECT_EQ(loaded.GetKind(), CELL_KIND_FORMULA);
        EXPECT_EQ(loaded.GetState(), CELL_STATE_UP_TO_DATE | CELL_STATE_VALID);
        // Only the text is stored, never the list, so a loaded formula has to be compiled before
        // it can run. The lock comes back then as well, from the leading '='.
        EXPECT_TRUE(loaded.IsUncompiled());
        ASSERT_EQ(loaded.CompileFormula(nullptr), 1);
        EXPECT_TRUE(loaded.IsLocked());
    }
}

TEST_F(CellTest, LoadedRelativeCellHasNoList)
{
    CDoubleCell width;
    width.SetValue(8.0);
    CDoubleCell source;
    source.SetRelative(&width, 0.5);
    source.Recalculate();

    CDoubleCell loaded;
    LoadEx(loaded, StoreEx(source));
    EXPECT_EQ(loaded.GetKind(), CELL_KIND_RELATIVE);
    EXPECT_TRUE(loaded.IsUncompiled());
    EXPECT_DOUBLE_EQ(loaded.GetValue(), 4.0);
    // Without its list the value stands as a constant.
    EXPECT_EQ(loaded.GetRelativeText("Width*"), "4.000000");
    // With no list there is no factor to change, so the call leaves the value at 4.
    loaded.SetFactor(2.0);
    loaded.Recalculate();
    EXPECT_DOUBLE_EQ(loaded.GetValue(), 4.0);
    // Given its reference again it is relative once more.
    loaded.SetRelative(&width, 2.0);
    loaded.Recalculate();
    EXPECT_DOUBLE_EQ(loaded.GetValue(), 16.0);
}

TEST_F(CellTest, TruncatedRecordsThrow)
{
    CStringCell s;
    s.SetText("hello");
    s.SetFormulaText("\"x\"");
    // The record has 17 bytes: 4 + 5 for the value, 1 for the kind and 4 + 3 for the formula.
    // Cutting it at each length from 0 to 16 ends it inside every field and between them.
    const std::string bytes = StoreEx(s);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CStringCell loaded;
        EXPECT_THROW(LoadEx(loaded, bytes.substr(0, n)), CArchiveException);
    }
}

TEST_F(CellTest, CloneAndCopy)
{
    CIntCell source;
    source.SetValue(5);
    source.SetFormulaText("2+3");
    ASSERT_EQ(source.CompileFormula(nullptr), 1);
    // The source is made stale to show that a clone does not take over the state: it starts up to
    // date, with the kind, value and text but no compiled list.
    source.SetUpToDate(FALSE);

    std::unique_ptr<CCell> pClone = source.Clone();
    auto* pInt = dynamic_cast<CIntCell*>(pClone.get());
    ASSERT_NE(pInt, nullptr);
    EXPECT_EQ(pInt->GetValue(), 5);
    EXPECT_EQ(pInt->GetFormulaText(), "2+3");
    EXPECT_EQ(pInt->GetKind(), source.GetKind());
    EXPECT_TRUE(pInt->IsUpToDate());
    EXPECT_TRUE(pInt->IsUncompiled());

    CBoolCell flag;
    flag.SetValue(1);
    EXPECT_NE(dynamic_cast<CBoolCell*>(flag.Clone().get()), nullptr);
}

// A generated formula whose text the cell makes from its list when first
// asked: whatever reads or replaces the text, or changes the list, sees the
// text the form gives for the list's factor, and the cell never loses it.
TEST_F(CellTest, GeneratedTextIsMadeWhenAskedFor)
{
    struct Case {
        const char* id;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own action.
        void (*run)(CDoubleCell& cell, CDoubleCell& width);
        const char* text;  // the text the cell (or its copy) then holds
    };
    // Each action leaves its outcome in the cell's own text, so one check after the call serves
    // all rows. Rows that make a copy write the copy's text back for that reason.
    const Case cases[] = {
        {"read", [](CDoubleCell&, CDoubleCell&) {}, "Parent.Width*0.500000"},
        {"list-dropped", [](CDoubleCell& cell, CDoubleCell&) { cell.DropCompiledFormula(); },
         "Parent.Width*0.500000"},
        {"list-replaced",
         [](CDoubleCell& cell, CDoubleCell&) {
             // The factor exists only in the old list, so the text must be made before that list
             // is replaced.
             cell.SetCompiledFormula(std::make_unique<CFormulaNodeList>());
         },
         "Parent.Width*0.500000"},
        {"copied",
         [](CDoubleCell& cell, CDoubleCell&) {
             CDoubleCell other;
             other.Copy(cell);
             cell.SetFormulaText(other.GetFormulaText());
         },
         "Parent.Width*0.500000"},
        {"cloned",
         [](CDoubleCell& cell, CDoubleCell&) { cell.SetFormulaText(cell.Clone()->GetFormulaText()); },
         "Parent.Width*0.500000"},
        {"stored",
         [](CDoubleCell& cell, CDoubleCell&) {
             CDoubleCell loaded;
             // Storing has to make the text first, because the record carries text and no list.
             LoadEx(loaded, StoreEx(cell));
             cell.SetFormulaText(loaded.GetFormulaText());
         },
         "Parent.Width*0.500000"},
        {"display",
         [](CDoubleCell& cell, CDoubleCell&) { cell.SetFormulaText(cell.GetDisplayText("Width*")); },
         "Parent.Width*0.500000"},
        // A failed compile keeps the cell's own text; so does a recompile.
        {"failed-compile", [](CDoubleCell& cell, CDoubleCell&) { cell.SetAndCompileFormula("1+", nullptr); },
         "Parent.Width*0.500000"},
        {"text-replaced", [](CDoubleCell& cell, CDoubleCell&) { cell.SetFormulaText("2"); }, "2"},
        {"cleared", [](CDoubleCell& cell, CDoubleCell&) { cell.Clear(); }, ""},
        {"made-relative", [](CDoubleCell& cell, CDoubleCell& width) { cell.SetRelative(&width, 0.25); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDoubleCell width;
        width.SetValue(8.0);
        CDoubleCell cell;
        cell.SetFormulaText(CString());
        cell.SetKind(CELL_KIND_GENERATED);
        auto pList = std::make_unique<CFormulaNodeList>();
        // The list is in prefix order: the operator, then its two operands. Each node is filled in
        // at once because the next Add may move the nodes.
        pList->Add(FN_ARITHMETIC)->m_nArith = FA_MUL;
        pList->Add(FN_CELL_REF)->m_pCell = &width;
        pList->Add(FN_NUMBER)->m_dNumber = 0.5;
        // Only the form and the list are handed over; the text is made later from the factor in
        // the list.
        cell.SetGeneratedFormula(CELL_TEXT_PARENT_WIDTH, std::move(pList));
        cell.SetUpToDate(FALSE);
        // Evaluation needs only the list: 8 * 0.5 = 4 before the text has been asked for.
        cell.Recalculate();
        EXPECT_DOUBLE_EQ(cell.GetValue(), 4.0);
        c.run(cell, width);
        EXPECT_EQ(std::string(cell.GetFormulaText()), c.text);
    }

    // The height's form, and a factor "%f" rounds.
    CDoubleCell height;
    CDoubleCell cell;
    auto pList = std::make_unique<CFormulaNodeList>();
    pList->Add(FN_ARITHMETIC)->m_nArith = FA_MUL;
    pList->Add(FN_CELL_REF)->m_pCell = &height;
    // The text keeps six decimals of the factor, while the list holds it in full.
    pList->Add(FN_NUMBER)->m_dNumber = 1.0 / 3.0;
    cell.SetGeneratedFormula(CELL_TEXT_PARENT_HEIGHT, std::move(pList));
    EXPECT_EQ(std::string(cell.GetFormulaText()), "Parent.Height*0.333333");
}

TEST_F(CellTest, ConnectCellHoldsACheckedReference)
{
    CConnectCell glue;
    EXPECT_EQ(glue.GetTarget(), nullptr);
    auto pTarget = std::make_unique<CDoubleCell>();
    glue.SetTarget(pTarget.get());
    EXPECT_EQ(glue.GetTarget(), pTarget.get());
    // A number written into it changes nothing.
    glue.SetResult(1234.0);
    EXPECT_EQ(glue.GetTarget(), pTarget.get());
    // The copy refers to the same target, not to a copy of it.
    std::unique_ptr<CCell> pCopy = glue.Clone();
    EXPECT_EQ(static_cast<CConnectCell*>(pCopy.get())->GetTarget(), pTarget.get());
    // Destroying the target clears the reference in both glue cells, so neither is left with a
    // dangling pointer.
    pTarget.reset();
    EXPECT_EQ(glue.GetTarget(), nullptr);
    EXPECT_EQ(static_cast<CConnectCell*>(pCopy.get())->GetTarget(), nullptr);
}

TEST_F(CellTest, StringCellTakesTheTextResult)
{
    CStringCell cell;
    // On strings '+' joins, and a string cell stores the text result where the numeric classes
    // store a number.
    SetAndEvaluate(cell, "\"ab\"+\"c\"");
    EXPECT_EQ(cell.GetValue(), "abc");
}

}  // namespace
