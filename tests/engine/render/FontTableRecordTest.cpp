// Tests of the stored font map and face records on both archives: the byte
// layout, round trips, appending in file order with the counter taken from
// the last entry, names longer than the face field, and damaged data (every
// truncation, counts and lengths out of range).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/FontTable.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/engine/render/FontFaces.h"

namespace {

// Which archive a record goes through: the engine's stream or the class
// library's archive.
enum class Form { Engine, Library };

const Form kForms[] = {Form::Engine, Form::Library};

const char* FormName(Form form)
{
    return form == Form::Engine ? "engine stream" : "class-library archive";
}

std::string FileBytes(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs fStore on a storing archive of the form and returns the bytes.
template <typename FEngine, typename FLibrary>
std::string Store(Form form, FEngine fEngine, FLibrary fLibrary)
{
    CMemFile file;
    if (form == Form::Engine) {
        CArchiveEx ar(&file, CArchiveEx::store);
        fEngine(ar);
        ar.Close();
    } else {
        CArchive ar(&file, CArchive::store);
        fLibrary(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// Runs fLoad on a loading archive over the bytes; returns the bytes left
// unread. The archive's exceptions reach the caller.
template <typename FEngine, typename FLibrary>
size_t Load(Form form, const std::string& bytes, FEngine fEngine, FLibrary fLibrary)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    if (form == Form::Engine) {
        CArchiveEx ar(&file, CArchiveEx::load);
        fEngine(ar);
        return ar.GetRemaining();
    }
    CArchive ar(&file, CArchive::load);
    fLibrary(ar);
    ar.Flush();
    return file.GetLength() - file.GetPosition();
}

std::string StoreTable(Form form, CFontTable& table)
{
    return Store(
        form, [&](CArchiveEx& ar) { table.Serialize(ar); }, [&](CArchive& ar) { table.SerializeNative(ar); });
}

size_t LoadTable(Form form, const std::string& bytes, CFontTable& table)
{
    return Load(
        form, bytes, [&](CArchiveEx& ar) { table.Serialize(ar); },
        [&](CArchive& ar) { table.SerializeNative(ar); });
}

std::string StoreFace(Form form, CFontFace& face)
{
    return Store(
        form, [&](CArchiveEx& ar) { face.Serialize(ar); }, [&](CArchive& ar) { face.SerializeNative(ar); });
}

size_t LoadFace(Form form, const std::string& bytes, CFontFace& face)
{
    return Load(
        form, bytes, [&](CArchiveEx& ar) { face.Serialize(ar); },
        [&](CArchive& ar) { face.SerializeNative(ar); });
}

// Little-endian pieces of a hand-made record.
std::string Int(int32_t n)
{
    std::string s(4, '\0');
    std::memcpy(s.data(), &n, 4);
    return s;
}
std::string Word(uint16_t n)
{
    std::string s(2, '\0');
    std::memcpy(s.data(), &n, 2);
    return s;
}
std::string Byte(uint8_t n)
{
    return std::string(1, static_cast<char>(n));
}
std::string FaceBytes(const std::string& name, uint8_t charSet)
{
    return Int(static_cast<int32_t>(name.size())) + name + Byte(charSet);
}

TEST(FontTableRecord, BytesAreCountThenIdAndFacePerEntry)
{
    for (Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CFontTable table;
        table.InsertEntry(3, Face("Arial", 0, 0x22));
        table.InsertEntry(700, Face("Symbol", 2));
        const std::string expected =
            Int(2) + Word(3) + FaceBytes("Arial", 0) + Word(700) + FaceBytes("Symbol", 2);
        EXPECT_EQ(StoreTable(form, table), expected) << "the pitch-and-family byte is not stored";
    }
}

TEST(FontTableRecord, RoundTripAppendsInFileOrderAndTakesTheLastId)
{
    for (Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CFontTable source;
        source.InsertEntry(2, Face("Courier New", 0));
        source.InsertEntry(9, Face("Wingdings", 2));
        source.InsertEntry(40000, Face("Times New Roman", 238));
        const std::string bytes = StoreTable(form, source);

        // The reader appends to what the table holds and does not sort.
        CFontTable loaded;
        loaded.AppendEntry(50000, Face("Already", 0));
        EXPECT_EQ(LoadTable(form, bytes, loaded), 0u);
        ASSERT_EQ(loaded.GetSize(), 4);
        const struct {
            int id;
            const char* name;
            int charSet;
        } expected[] = {{50000, "Already", 0},
                        {2, "Courier New", 0},
                        {9, "Wingdings", 2},
                        {40000, "Times New Roman", 238}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(loaded.GetAt(i)->GetID(), expected[i].id);
            EXPECT_EQ(Str(loaded.GetAt(i)->GetFace().GetName()), expected[i].name);
            EXPECT_EQ(loaded.GetAt(i)->GetFace().GetCharSet(), expected[i].charSet);
            EXPECT_EQ(loaded.GetAt(i)->GetFace().GetPitchAndFamily(), 0);
        }
        EXPECT_EQ(loaded.GetCounter(), 40000);
    }
}

TEST(FontTableRecord, EmptyMapLeavesTheCounter)
{
    for (Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CFontTable table;
        table.SetCounter(17);
        EXPECT_EQ(LoadTable(form, Int(0), table), 0u);
        EXPECT_EQ(table.GetSize(), 0);
        EXPECT_EQ(table.GetCounter(), 17);
    }
}

// A stored name longer than the field: the whole name is consumed and its
// first 31 bytes kept, so the fields after it read right.
TEST(FontTableRecord, LongNamesAreConsumedWholeAndCutTo31Bytes)
{
    struct Row {
        const char* id;
        size_t length;
    };
    const Row rows[] = {{"31", 31}, {"32", 32}, {"33", 33}, {"40", 40}, {"300", 300}, {"5000", 5000}};
    for (Form form : kForms) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + row.id);
            std::string name;
            for (size_t i = 0; i < row.length; ++i)
                name += static_cast<char>('A' + i % 26);
            const std::string bytes =
                Int(2) + Word(5) + FaceBytes(name, 161) + Word(6) + FaceBytes("Arial", 0);
            CFontTable table;
            EXPECT_EQ(LoadTable(form, bytes, table), 0u);
            ASSERT_EQ(table.GetSize(), 2);
            EXPECT_EQ(Str(table.GetAt(0)->GetFace().GetName()), name.substr(0, 31));
            EXPECT_EQ(table.GetAt(0)->GetFace().m_szFaceName[31], '\0') << "terminated in its field";
            EXPECT_EQ(table.GetAt(0)->GetFace().GetCharSet(), 161);
            EXPECT_EQ(table.GetAt(1)->GetID(), 6);
            EXPECT_EQ(Str(table.GetAt(1)->GetFace().GetName()), "Arial");
        }
    }
}

// A face whose name fills all 32 bytes of the field is written with 31, so
// that every reader keeps the whole stored name.
TEST(FontTableRecord, WriterStoresAtMost31Bytes)
{
    const std::string full32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    for (Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CFontFace face = Face(full32.c_str(), 7);
        ASSERT_EQ(Str(face.GetName()), full32);
        EXPECT_EQ(StoreFace(form, face), FaceBytes(full32.substr(0, 31), 7));
        CFontFace back;
        EXPECT_EQ(LoadFace(form, StoreFace(form, face), back), 0u);
        EXPECT_EQ(Str(back.GetName()), full32.substr(0, 31));
    }
}

// A name length is read as its absolute value, as strings are; one beyond
// the data is refused before anything is read.
TEST(FontTableRecord, FaceLengthsOutOfRange)
{
    struct Row {
        const char* id;
        std::string bytes;
        bool refused;
        const char* name;
    };
    const Row rows[] = {
        {"negative", Int(-3) + "Abc" + Byte(1), false, "Abc"},
        {"most negative", Int(INT32_MIN) + "Abc" + Byte(1), true, ""},
        {"beyond the data", Int(100) + "Abc" + Byte(1), true, ""},
        {"huge", Int(INT32_MAX) + "Abc" + Byte(1), true, ""},
    };
    for (Form form : kForms) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + row.id);
            CFontFace face = Face("Before", 3);
            if (row.refused) {
                EXPECT_THROW(LoadFace(form, row.bytes, face), CArchiveException);
                EXPECT_EQ(Str(face.GetName()), "Before") << "the face is unchanged";
            } else {
                EXPECT_EQ(LoadFace(form, row.bytes, face), 0u);
                EXPECT_EQ(Str(face.GetName()), row.name);
            }
        }
    }
}

TEST(FontTableRecord, CountsOutOfRangeAreRefusedBeforeReading)
{
    struct Row {
        const char* id;
        int32_t count;
    };
    const Row rows[] = {{"negative", -1},
                        {"most negative", INT32_MIN},
                        {"more than the data", 4},
                        {"more than ids", 0x10001},
                        {"huge", INT32_MAX}};
    for (Form form : kForms) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + row.id);
            const std::string bytes =
                Int(row.count) + Word(1) + FaceBytes("Arial", 0) + Word(2) + FaceBytes("Symbol", 2);
            CFontTable table;
            EXPECT_THROW(LoadTable(form, bytes, table), CArchiveException);
            EXPECT_EQ(table.GetSize(), 0) << "nothing is read after a count that cannot be met";
        }
    }
}

// Every cut of a stored map is refused with the archive's exception; the
// entries read whole before the cut stay (the sanitizers see no leak).
TEST(FontTableRecord, EveryTruncationIsRefused)
{
    for (Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CFontTable source;
        source.InsertEntry(1, Face("Arial", 0));
        source.InsertEntry(2, Face("A rather long face name for cuts", 186));
        const std::string bytes = StoreTable(form, source);
        for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
            SCOPED_TRACE(nCut);
            CFontTable table;
            EXPECT_THROW(LoadTable(form, bytes.substr(0, nCut), table), CArchiveException);
            EXPECT_LE(table.GetSize(), 1);
        }
    }
}

}  // namespace
