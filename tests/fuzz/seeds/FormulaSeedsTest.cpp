// The formula fuzzer's seeds reach past the compiler: every seed compiles on
// the shapes' test page in one of the cells the fuzzer feeds, except those
// named refused_*, which no cell takes, and together they call every function
// of the table. A seed that stops compiling (a renamed function, a changed
// separator) would leave the function library unreached, and fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/TypedCells.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

namespace fs = std::filesystem;

// What the fuzzer does with a seed, up to the compile: the text in a number
// cell and in a text cell of the geometry shape, and in a number cell of a
// shape inside the group.
bool Compiles(const std::string& text)
{
    ResetFormulaEngine();
    CShapePage page;
    CTestShape* pShape = page.m_pGeometry;
    CDoubleCell& number = pShape->GetVariables()[0]->X;
    number.SetFormulaText(text.c_str());
    CStringCell& prompt = pShape->GetActions()[0]->Prompt;
    prompt.SetFormulaText(text.c_str());
    CDoubleCell& angle = page.m_pMemberB->GetTransformCells()->Angle;
    angle.SetFormulaText(text.c_str());
    const bool bNumber = number.CompileFormula(pShape) == 1;
    const bool bText = prompt.CompileFormula(pShape) == 1;
    const bool bMember = angle.CompileFormula(page.m_pMemberB) == 1;
    return bNumber || bText || bMember;
}

TEST(FormulaSeeds, CompileUnlessNamedRefused)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "Formula";
    int nSeeds = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool bRefused = name.rfind("refused_", 0) == 0;
        EXPECT_EQ(Compiles(text), !bRefused) << text;
        ++nSeeds;
    }
    EXPECT_GT(nSeeds, 30);
}

// Every function of the table is called by some seed (names are matched
// case-insensitively, as the compiler lowers the text).
TEST(FormulaSeeds, CallEveryFunction)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "Formula";
    std::string all;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("refused_", 0) == 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        all.append((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        all += '\n';
    }
    for (char& c : all)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (int i = 0; i < kFunctionCount; ++i) {
        const std::string call = std::string("_") + GetFunctionRow(i).pszName + "(";
        SCOPED_TRACE(call);
        EXPECT_NE(all.find(call), std::string::npos);
    }
}

}  // namespace
