// Undo of the drawing's format map (kind 131): a transaction that records the
// former map and then assigns a new one, as the Format Map command does, is
// undone and redone; the map comes back exactly each time, its changed flags,
// name and pending field included.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

class FormatMapUndo : public UndoEngineFixture {
protected:
    CFormatMap& Map() { return m_Drawing.GetFormatMap(); }

    // Values, name, pending field and every changed flag the same.
    static void ExpectSame(const CFormatMap& actual, const CFormatMap& expected)
    {
        EXPECT_TRUE(actual == expected);
        EXPECT_EQ(actual.GetName(), expected.GetName());
        EXPECT_EQ(actual.GetPending(), expected.GetPending());
        EXPECT_EQ(actual.topic_shape.IsChanged(), expected.topic_shape.IsChanged());
        EXPECT_EQ(actual.sub_font_name.IsChanged(), expected.sub_font_name.IsChanged());
        EXPECT_EQ(actual.topic_code_page.IsChanged(), expected.topic_code_page.IsChanged());
        EXPECT_EQ(actual.topic_fill_fore.IsChanged(), expected.topic_fill_fore.IsChanged());
        EXPECT_EQ(actual.IsAnyChanged(), expected.IsAnyChanged());
    }
};

TEST_F(FormatMapUndo, UndoAndRedoPutEachMapBackExactly)
{
    // The map before: a theme with one change not yet applied.
    Map().SetName("Before");
    Map().topic_fill_fore.Set(5);
    Map().SetPending(1);
    const CFormatMap before(Map());
    ASSERT_TRUE(before.topic_fill_fore.IsChanged());

    CFormatMap theme;
    theme.SetName("Star");
    theme.topic_shape.Set(10);
    theme.sub_font_name.Set("Verdana");
    theme.topic_code_page.Set(238);
    Transaction([&] {
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_FORMAT_MAP, nullptr,
                                          std::make_unique<CUndoFormatMapData>(Map())));
        Map().Assign(theme);
        Map().ClearChanged();
    });
    const CFormatMap after(Map());
    ASSERT_FALSE(before == after);
    ASSERT_FALSE(after.IsAnyChanged());

    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectSame(Map(), before);
        EXPECT_TRUE(Map().topic_fill_fore.IsChanged()) << "the unapplied change is back";
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectSame(Map(), after);
        EXPECT_EQ(Map().topic_shape.Get(), 10);
        EXPECT_EQ(Map().GetTopicRole(), ROLE_MAIN_STAR);
    }
}

TEST_F(FormatMapUndo, RecordWithoutAMapChangesNothing)
{
    Map().topic_shape.Set(3);
    const CFormatMap before(Map());
    Transaction([&] { Add(std::make_unique<CUndoRecord>(UNDO_KIND_FORMAT_MAP, nullptr, nullptr)); });
    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectSame(Map(), before);
}

}  // namespace
