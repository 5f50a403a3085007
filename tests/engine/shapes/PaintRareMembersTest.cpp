// The members few shapes hold, which a shape makes only when they are first
// set: the name and description, and the variables, actions and attached
// objects. Read before, they are empty; once set they read back, copy with
// the shape and stay where a reference to them was taken.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/shapes/Paint.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

TEST(PaintRareMembers, NamesReadBackAndCopy)
{
    struct Case {
        const char* id;
        const char* pszName;  // null: never set
        const char* pszDesc;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr},        {"name", "Box 1", nullptr}, {"desc", nullptr, "a note"},
        {"both", "Box 2", "another note"}, {"set-empty", "", ""},      {"name-only-empty", "", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape shape;
        if (c.pszName != nullptr)
            shape.SetName(c.pszName);
        if (c.pszDesc != nullptr)
            shape.SetDesc(c.pszDesc);
        const CString strName = c.pszName != nullptr ? c.pszName : "";
        const CString strDesc = c.pszDesc != nullptr ? c.pszDesc : "";
        EXPECT_EQ(shape.GetName(), strName);
        EXPECT_EQ(shape.GetDesc(), strDesc);

        // A copy takes the names, and a copy of a shape without them
        // empties the target's.
        CTestShape copy;
        copy.SetName("old name");
        copy.SetDesc("old note");
        copy.CopyStyleFrom(&shape);
        EXPECT_EQ(copy.GetName(), strName);
        EXPECT_EQ(copy.GetDesc(), strDesc);

        // Clearing keeps the strings a reference was taken to.
        shape.SetName("renamed");
        const CString& rName = shape.GetName();
        shape.SetName("");
        EXPECT_TRUE(rName.IsEmpty());
        shape.SetName("again");
        EXPECT_EQ(rName, CString("again"));
    }
}

TEST(PaintRareMembers, ListsReadEmptyUntilFilled)
{
    CTestShape shape;
    const CTestShape& view = shape;
    EXPECT_TRUE(view.GetVariables().empty());
    EXPECT_TRUE(view.GetActions().empty());
    EXPECT_TRUE(view.GetAttachedObjects().empty());

    auto pVariable = std::make_unique<CShapeVariable>();
    pVariable->X.SetValue(4.0);
    shape.GetVariables().push_back(std::move(pVariable));
    shape.GetActions().push_back(std::make_unique<CShapeAction>());
    ASSERT_EQ(view.GetVariables().size(), 1u);
    EXPECT_EQ(view.GetVariables()[0]->X.GetValue(), 4.0);
    EXPECT_EQ(view.GetActions().size(), 1u);
    EXPECT_TRUE(view.GetAttachedObjects().empty());

    // A copy takes the variables and actions; a shape emptied of its
    // contents keeps none.
    CTestShape copy;
    copy.CopyFrom(shape);
    ASSERT_EQ(std::as_const(copy).GetVariables().size(), 1u);
    EXPECT_EQ(std::as_const(copy).GetVariables()[0]->X.GetValue(), 4.0);
    EXPECT_EQ(std::as_const(copy).GetActions().size(), 1u);
    shape.FreeContents();
    EXPECT_TRUE(view.GetVariables().empty());
    EXPECT_TRUE(view.GetActions().empty());

    // Attached objects: each once, in order, and a removal of one not
    // attached changes nothing.
    CTestShape first;
    CTestShape second;
    EXPECT_EQ(shape.RemoveAttachedObject(&first), 0);
    EXPECT_EQ(shape.AddAttachedObject(&first), 1);
    EXPECT_EQ(shape.AddAttachedObject(&second), 1);
    EXPECT_EQ(shape.AddAttachedObject(&first), 0);
    ASSERT_EQ(view.GetAttachedObjects().size(), 2u);
    EXPECT_EQ(view.GetAttachedObjects()[0], &first);
    EXPECT_EQ(view.GetAttachedObjects()[1], &second);
    EXPECT_EQ(shape.RemoveAttachedObject(&first), 1);
    EXPECT_EQ(shape.RemoveAttachedObject(&first), 0);
    ASSERT_EQ(view.GetAttachedObjects().size(), 1u);
    EXPECT_EQ(view.GetAttachedObjects()[0], &second);
    EXPECT_EQ(shape.RemoveAttachedObject(&second), 1);
    EXPECT_TRUE(view.GetAttachedObjects().empty());
}

}  // namespace
