// Tests of the format map: the holders' set and changed flags, the defaults,
// the copy and Assign rules, comparison, the role answers, and the stored
// record (its byte order, the name by chunk version, flags after loading,
// short records).
#include "document/FormatMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Exceptions.h"
#include "tests/document/SettingsRecordIO.h"

namespace {

using settingstest::Byte;
using settingstest::Int;
using settingstest::Str;
using settingstest::Text;

// Runs the map's own Serialize on a storing archive and returns the raw bytes, so a test can
// compare them, cut them or patch them before handing them to LoadMap. The version goes to
// Serialize unchanged; 2 is the default here and in LoadMap, so a plain pair of calls uses one
// version on both sides.
std::string StoreMap(CFormatMap& map, int nVersion = 2)
{
    return settingstest::Store<CArchiveEx>([&](CArchiveEx& ar) { map.Serialize(ar, nVersion); });
}

// Feeds the bytes to the same Serialize through a loading archive. The tests expect 0 back after a
// complete record; a CArchiveException from a bad record passes through to the caller, which the
// truncation and length tests rely on.
size_t LoadMap(CFormatMap& map, const std::string& bytes, int nVersion = 2)
{
    return settingstest::Load<CArchiveEx>(bytes, [&](CArchiveEx& ar) { map.Serialize(ar, nVersion); });
}

// Sets every value of the map to one that differs from its default.
void ChangeEveryValue(CFormatMap& map)
{
    // The 39 integer holders get 100 to 138, each a different number. The largest integer default
    // is 15, so none of them can match its default, and a load that mixed up two fields would show
    // as a difference.
    int n = 100;
    for (CFormatInt* p : {&map.sub_line_color,
                          &map.sub_line_width,
                          &map.sub_line_style,
                          &map.topic_line_color,
                          &map.topic_line_width,
                          &map.topic_line_style,
                          &map.topic_fill_fore,
                          &map.topic_fill_back,
                          &map.topic_fill_pattern,
                          &map.topic_bold,
                          &map.topic_italic,
                          &map.topic_underline,
                          &map.topic_strikeout,
                          &map.topic_spare1,
                          &map.topic_spare2,
                          &map.topic_spare3,
                          &map.topic_spare4,
                          &map.topic_spare5,
                          &map.topic_alignment,
                          &map.topic_font_size,
                          &map.topic_text_fore,
                          &map.topic_text_back,
                          &map.topic_text_transparent,
                          &map.sub_bold,
                          &map.sub_italic,
                          &map.sub_underline,
                          &map.sub_strikeout,
                          &map.sub_spare1,
                          &map.sub_spare2,
                          &map.sub_spare3,
                          &map.sub_spare4,
                          &map.sub_spare5,
                          &map.sub_alignment,
                          &map.sub_font_size,
                          &map.sub_text_fore,
                          &map.sub_text_back,
                          &map.sub_text_transparent,
                          &map.sub_shape,
                          &map.topic_shape})
        p->Set(n++);
    map.topic_font_name.Set("Georgia");
    map.sub_font_name.Set("Verdana");
    // A code page takes a single byte in the record, so these values must stay below 256 to
    // survive a round trip. Both differ from the default 0 and from each other.
    map.topic_code_page.Set(204);
    map.sub_code_page.Set(161);
}

// A holder keeps two separate flags. The first Set turns on only the set flag, and a later Set
// turns on the changed flag if the value differs from the one held at that moment.
TEST(FormatValue, SetFlags)
{
    struct Row {
        const char* id;
        std::vector<int> values;
        bool set;
        bool changed;
    };
    // In the last row 7 only sets, 8 differs and turns changed on, and the second 7 leaves it on.
    // The flag records that a change took place, not that the value now differs from the first
    // one.
    const Row rows[] = {
        {"new holder", {}, false, false},
        {"first value only sets", {7}, true, false},
        {"equal value keeps changed off", {7, 7}, true, false},
        {"different value turns changed on", {7, 8}, true, true},
        {"back to the first stays changed", {7, 8, 7}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A fresh holder for each row, because the first Set behaves differently from later ones
        // and flags would carry over.
        CFormatInt holder;
        for (int n : row.values)
            holder.Set(n);
        EXPECT_EQ(holder.IsSet() != 0, row.set);
        EXPECT_EQ(holder.IsChanged() != 0, row.changed);
    }
    CFormatText text;
    text.Set("Arial");
    text.Set("arial");
    EXPECT_TRUE(text.IsChanged()) << "texts compare case-sensitively";
    text.ClearChanged();
    EXPECT_FALSE(text.IsChanged());
    // MarkChanged turns the flag on without touching the value, so a flag can be on although
    // nothing differs. The Assign and equality tests depend on this.
    text.MarkChanged();
    EXPECT_TRUE(text.IsChanged());
}

// The defaults must already count as set. Otherwise the first Set on a new map would only set the
// holder, and a real change such as topic_shape from 0 to 4 would go unmarked.
TEST(FormatMap, DefaultsAreSetAndUnchanged)
{
    const CFormatMap map;
    struct Row {
        const char* id;
        // A reference into the map above, so the row reads the holder itself with its flags; the
        // map has to outlive the rows.
        const CFormatInt& holder;
        int value;
    };
    // A selection of 25 of the 39 integer holders. The remaining ones default to 0, which the byte
    // layout test shows for all but the first two topic spares.
    const Row rows[] = {
        {"sub_line_color", map.sub_line_color, 0},
        {"sub_line_width", map.sub_line_width, 1},
        {"sub_line_style", map.sub_line_style, 1},
        {"topic_line_color", map.topic_line_color, 0},
        {"topic_line_width", map.topic_line_width, 1},
        {"topic_line_style", map.topic_line_style, 1},
        {"topic_fill_fore", map.topic_fill_fore, 13},
        {"topic_fill_back", map.topic_fill_back, 15},
        {"topic_fill_pattern", map.topic_fill_pattern, 1},
        {"topic_bold", map.topic_bold, 0},
        {"topic_spare5", map.topic_spare5, 0},
        {"topic_alignment", map.topic_alignment, 0},
        {"topic_font_size", map.topic_font_size, 14},
        {"topic_text_fore", map.topic_text_fore, 0},
        {"topic_text_back", map.topic_text_back, 15},
        {"topic_text_transparent", map.topic_text_transparent, 1},
        {"sub_strikeout", map.sub_strikeout, 0},
        {"sub_spare1", map.sub_spare1, 0},
        {"sub_alignment", map.sub_alignment, 0},
        {"sub_font_size", map.sub_font_size, 12},
        {"sub_text_fore", map.sub_text_fore, 0},
        {"sub_text_back", map.sub_text_back, 15},
        {"sub_text_transparent", map.sub_text_transparent, 1},
        {"sub_shape", map.sub_shape, 0},
        {"topic_shape", map.topic_shape, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.holder.Get(), row.value);
        EXPECT_TRUE(row.holder.IsSet());
        EXPECT_FALSE(row.holder.IsChanged());
    }
    EXPECT_EQ(Str(map.topic_font_name.Get()), "Arial");
    EXPECT_EQ(Str(map.sub_font_name.Get()), "Arial");
    EXPECT_TRUE(map.topic_font_name.IsSet());
    // Tests run in code page 1252, whose character set is ANSI (0).
    EXPECT_EQ(map.topic_code_page.Get(), 0);
    EXPECT_EQ(map.sub_code_page.Get(), 0);
    EXPECT_TRUE(map.sub_code_page.IsSet());
    EXPECT_FALSE(map.IsAnyChanged());
    EXPECT_EQ(map.GetPending(), 0);
    EXPECT_TRUE(map.GetName().IsEmpty());
}

// A copy must not mark everything it receives: only the two holders changed in the source,
// topic_shape and sub_font_name, may be marked in the copy.
TEST(FormatMap, CopyKeepsValuesNameAndExactlyTheChangedFlags)
{
    CFormatMap source;
    source.SetName("Mine");
    source.topic_shape.Set(4);
    source.sub_font_name.Set("Verdana");
    source.SetPending(1);
    const CFormatMap copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(Str(copy.GetName()), "Mine");
    EXPECT_EQ(copy.GetPending(), 1);
    EXPECT_TRUE(copy.topic_shape.IsChanged());
    EXPECT_TRUE(copy.sub_font_name.IsChanged());
    EXPECT_FALSE(copy.topic_fill_fore.IsChanged()) << "a value copied equal is not marked";
    EXPECT_TRUE(copy.topic_fill_fore.IsSet());
}

// After Assign a holder is marked if its value differed from the source's or the source had it
// marked. A holder that is equal and unmarked on both sides, like topic_shape here, stays
// unmarked.
TEST(FormatMap, AssignMarksWhatDiffersAndWhatTheSourceMarked)
{
    CFormatMap target;
    // By the time of the Assign this holder is marked and holds 1 against the source's default 0,
    // so the value goes back to 0 while the flag stays on.
    target.topic_bold.Set(1);  // changed here, kept changed whatever the source says
    target.ClearChanged();
    target.topic_bold.MarkChanged();

    CFormatMap source;
    source.topic_fill_fore.Set(2);
    source.ClearChanged();                // differs from the target, flag off in the source
    source.sub_line_color.MarkChanged();  // equal values, flag on in the source
    source.SetName("Theme");
    // This has to follow the source's ClearChanged, which also resets the pending field to 0; set
    // earlier, it would be lost before Assign could carry it over.
    source.SetPending(1);
    target.Assign(source);

    EXPECT_EQ(target.topic_fill_fore.Get(), 2);
    EXPECT_TRUE(target.topic_fill_fore.IsChanged()) << "a value that differs turns the flag on";
    EXPECT_TRUE(target.sub_line_color.IsChanged()) << "the source's changed flag is taken";
    EXPECT_EQ(target.topic_bold.Get(), 0);
    EXPECT_TRUE(target.topic_bold.IsChanged());
    EXPECT_FALSE(target.topic_shape.IsChanged());
    EXPECT_EQ(Str(target.GetName()), "Theme");
    EXPECT_EQ(target.GetPending(), 1);
    EXPECT_TRUE(target == source);

    target.ClearChanged();
    EXPECT_FALSE(target.IsAnyChanged());
    EXPECT_EQ(target.GetPending(), 0);
}

TEST(FormatMap, EqualityComparesTheValuesOnly)
{
    CFormatMap a;
    CFormatMap b;
    b.SetName("Other");
    b.SetPending(1);
    // The value is still 0 on both sides, so only the flag differs, and equality must not see it.
    b.topic_spare3.MarkChanged();
    EXPECT_TRUE(a == b) << "name, pending and flags are not compared";
    b.topic_spare3.Set(1);
    EXPECT_TRUE(a != b) << "the spares are compared";
    // A third map is needed since b already differs from a by its spare; here the font name alone
    // can make the two unequal.
    CFormatMap c;
    c.topic_font_name.Set("arial");
    EXPECT_TRUE(a != c) << "font names compare case-sensitively";
}

// Each role is worked out from a shape number alone. Sub shapes outside 0 to 3 fall back to the
// curved sub role, and the topic shapes 11 and -1 fall back to the curved main role, so a bad
// number still gives a usable role.
TEST(FormatMap, RoleAnswers)
{
    struct Row {
        int shape;
        int subRole;
        int topicRole;
    };
    const Row rows[] = {
        {0, ROLE_SUB_CURVED, ROLE_MAIN_CURVED},
        {1, ROLE_SUB_ANGLED, ROLE_MAIN_CURVED_NARROW},
        {2, ROLE_SUB_RECTANGULAR, ROLE_MAIN_CURVED_WIDE},
        {3, ROLE_SUB_ARROW, ROLE_MAIN_STRAIGHT},
        {4, ROLE_SUB_CURVED, ROLE_MAIN_STRAIGHT_NARROW},
        {6, ROLE_SUB_CURVED, ROLE_MAIN_ARROW},
        {10, ROLE_SUB_CURVED, ROLE_MAIN_STAR},
        {11, ROLE_SUB_CURVED, ROLE_MAIN_CURVED},
        {-1, ROLE_SUB_CURVED, ROLE_MAIN_CURVED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        CFormatMap map;
        // One number goes into both holders, which shows that the two answers use separate tables:
        // 3 gives an arrow for the sub topic but a straight line for the topic.
        map.sub_shape.Set(row.shape);
        map.topic_shape.Set(row.shape);
        EXPECT_EQ(map.GetSubTopicRole(), row.subRole);
        EXPECT_EQ(map.GetTopicRole(), row.topicRole);
    }
    // Pins the numbers behind two neighbouring codes, so that a renumbering does not pass
    // unnoticed.
    EXPECT_EQ(ROLE_MAIN_STAR, 16);
    EXPECT_EQ(ROLE_SUB_ARROW, 17);
}

// The record's fixed layout, with the second topic spare before the first.
TEST(FormatMapRecord, BytesInRecordOrder)
{
    CFormatMap map;
    // The two spares get different values because their places in the record are swapped: 2 must
    // come out ahead of 1. With equal values the order would not show.
    map.topic_spare1.Set(1);
    map.topic_spare2.Set(2);
    map.SetName("Star");
    // Numbers take four bytes, code pages one, and a text is a four-byte length followed by its
    // characters. That makes 39 * 4 + 2 + 9 + 9 + 8 = 184 bytes here. Neither the changed flags
    // nor the pending field is in the record, which is why a load cannot bring them back.
    std::string expected = Int(0) + Int(1) + Int(1)   // sub line
        + Int(0) + Int(1) + Int(1)                    // topic line
        + Int(13) + Int(15) + Int(1)                  // topic fill
        + Int(0) + Int(0) + Int(0) + Int(0)           // topic styles
        + Int(2) + Int(1) + Int(0) + Int(0) + Int(0)  // topic spares 2, 1, 3, 4, 5
        + Byte(0)                                     // topic code page
        + Int(14) + Int(0) + Int(15) + Int(1)         // topic text
        + Text("Arial") + Text("Arial")               // sub, topic font names
        + Int(0) + Int(0) + Int(0) + Int(0)           // sub styles
        + Int(0) + Int(0) + Int(0) + Int(0) + Int(0)  // sub spares
        + Byte(0)                                     // sub code page
        + Int(12) + Int(0) + Int(15) + Int(1)         // sub text
        + Int(0) + Int(0) + Int(0) + Int(0)           // shapes, alignments
        + Text("Star");
    EXPECT_EQ(StoreMap(map), expected);
    // Storing ignores the version; only loading looks at it to decide whether a name follows.
    EXPECT_EQ(StoreMap(map, 0), expected) << "the name is always written";
}

TEST(FormatMapRecord, RoundTripGivesEveryValueThroughSetAndClearsTheFlags)
{
    CFormatMap source;
    ChangeEveryValue(source);
    source.SetName("Everything");
    const std::string bytes = StoreMap(source);

    CFormatMap loaded;
    // The pending field and one flag are turned on first, so that the checks below prove the load
    // resets them and does not merely find them off.
    loaded.SetPending(1);
    loaded.topic_bold.MarkChanged();
    EXPECT_EQ(LoadMap(loaded, bytes), 0u);
    EXPECT_TRUE(loaded == source);
    EXPECT_EQ(Str(loaded.GetName()), "Everything");
    EXPECT_FALSE(loaded.IsAnyChanged());
    EXPECT_EQ(loaded.GetPending(), 0);
    EXPECT_TRUE(loaded.topic_spare1.IsSet());
    // ChangeEveryValue gave these two 113 and 114. Loading must undo the swapped order used when
    // storing, or they would come back exchanged.
    EXPECT_EQ(loaded.topic_spare1.Get(), source.topic_spare1.Get());
    EXPECT_EQ(loaded.topic_spare2.Get(), source.topic_spare2.Get());
}

TEST(FormatMapRecord, NameReadFromChunkVersionOne)
{
    CFormatMap source;
    source.SetName("Stored");
    const std::string withName = StoreMap(source);
    // The name is the last field, so dropping its four length bytes and the six characters of
    // "Stored" leaves the record as version 0 expects it.
    const std::string withoutName = withName.substr(0, withName.size() - 4 - 6);
    struct Row {
        const char* id;
        int version;
        std::string bytes;
        const char* name;
    };
    const Row rows[] = {
        {"version 0 keeps the name", 0, withoutName, "Kept"},
        {"version 1 reads it", 1, withName, "Stored"},
        {"version 2 reads it", 2, withName, "Stored"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFormatMap loaded;
        // A name given beforehand tells "not read" from "read as empty": version 0 must leave it
        // alone, and the later versions must replace it.
        loaded.SetName("Kept");
        EXPECT_EQ(LoadMap(loaded, row.bytes, row.version), 0u);
        EXPECT_EQ(Str(loaded.GetName()), row.name);
    }
}

// A cut record is refused and the map stays as it was.
TEST(FormatMapRecord, EveryTruncationLeavesTheMapUnchanged)
{
    // Every stored value differs from a new map's, so a load that applied even the first field
    // before failing would be noticed.
    CFormatMap source;
    ChangeEveryValue(source);
    source.SetName("Cut");
    const std::string bytes = StoreMap(source);
    // The record is 187 bytes long, so the cuts run from 0, an empty record, to 186, where only
    // the last letter of the name is missing. Even then nothing may be applied, so all reading has
    // to succeed before the map is touched.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
        SCOPED_TRACE(nCut);
        CFormatMap loaded;
        // A successful load sets pending to 0, so a 1 that survives shows the failed load did not
        // reach that step.
        loaded.SetPending(1);
        EXPECT_THROW(LoadMap(loaded, bytes.substr(0, nCut)), CArchiveException);
        EXPECT_TRUE(loaded == CFormatMap());
        // Name and pending need checks of their own because the comparison above covers only
        // values.
        EXPECT_TRUE(loaded.GetName().IsEmpty());
        EXPECT_EQ(loaded.GetPending(), 1);
    }
}

TEST(FormatMapRecord, HugeFontNameLengthIsRefused)
{
    CFormatMap source;
    std::string bytes = StoreMap(source);
    // The sub font name's length sits after 18 ints, a byte and 4 ints.
    const size_t nAt = 18 * 4 + 1 + 4 * 4;
    // The length sits at byte 72 + 1 + 16 = 89. The three values are the largest int, a negative
    // number, and 1048576, which is reasonable as a number but far more than the 180-byte record
    // holds. Each must end in an archive exception.
    for (int32_t nLength : {INT32_MAX, -5, 1 << 20}) {
        SCOPED_TRACE(nLength);
        std::string patched = bytes;
        // Exactly four bytes are replaced, so everything before and after the length stays valid
        // and only the length can cause the refusal.
        patched.replace(nAt, 4, Int(nLength));
        CFormatMap loaded;
        EXPECT_THROW(LoadMap(loaded, patched), CArchiveException);
        // The values ahead of the bad length were readable, yet none of them may have reached the
        // map.
        EXPECT_TRUE(loaded == CFormatMap());
    }
}

}  // namespace
