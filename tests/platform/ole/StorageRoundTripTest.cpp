// Compound files written and read back: sub-storages, streams of every size
// class, class ids, names that differ only in case, and the elements'
// operations (rename, destroy, enumerate, stat, copy and move).
#include <gtest/gtest.h>

#include <string>

#include "platform/ole/Storage.h"
#include "tests/platform/ole/StorageFixture.h"
#include "tests/support/TestEnv.h"

using namespace storagetest;

namespace {

// Builds compound files through the storage calls and compares what comes back with what was put
// in. The first test closes its file and opens it again by path. The others stay on one or two
// open roots created without a path and never commit, so they check the working state of a root.
// kCreate makes the roots transacted, which is why the first test must commit before its root is
// released. Stream contents come from a formula, so the expected bytes are computed again instead
// of being kept.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
// No two bytes of this id are equal, so a field stored in the wrong byte order or at the wrong
// place gives another id.
const CLSID kClass = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// Gives the same n bytes for the same seed each time, and an empty string for 0. The seed shifts
// the whole sequence by 7 per step, so streams with different small seeds start differently: seed
// 1 starts with 7, seed 3 with 21.
std::string Pattern(size_t n, int seed)
{
    std::string s(n, '\0');
    // i * 31 alone repeats every 256 bytes, which would make all 512-byte sectors alike. The term
    // i >> 9 adds one per sector: with seed 0, byte 0 is 0 and byte 512 is 1, so sectors read in
    // the wrong order are noticed.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 9)) & 0xFF);
    return s;
}

CComPtr<IStorage> Open(const std::string& path, DWORD mode = STGM_READ | STGM_SHARE_DENY_WRITE)
{
    CComPtr<IStorage> root;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. The caller has to test the pointer before using it.
    EXPECT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, mode, nullptr, 0, root.Receive()), S_OK);
    return root;
}

}  // namespace

TEST(StorageRoundTripTest, SubStoragesAndStreamsReadBackAsWritten)
{
    const std::string path = testenv::MakeTempDir("storage-roundtrip") + "/tree.doc";
    // Streams on each side of the 4096-byte line between small and big
    // blocks, an empty one, and one over many sectors.
    const struct {
        const char* id;
        size_t size;
    } sizes[] = {{"empty", 0}, {"one", 1}, {"small", 4095}, {"cutoff", 4096}, {"big", 300000}};
    {
        CComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), kCreate, 0, root.Receive()), S_OK);
        ASSERT_EQ(root->SetClass(kClass), S_OK);
        ASSERT_EQ(WriteStream(root.Get(), u"Contents", "root contents"), S_OK);
        CComPtr<IStorage> items;
        ASSERT_EQ(root->CreateStorage(u"Items", kChild, 0, 0, items.Receive()), S_OK);
        // The index is the seed, so each stream has its own contents and two streams mixed up
        // would not pass for each other.
        for (size_t i = 0; i < std::size(sizes); ++i)
            ASSERT_EQ(WriteStream(items.Get(), Ole(sizes[i].id).c_str(), Pattern(sizes[i].size, int(i))),
                      S_OK);
        CComPtr<IStorage> deep;
        ASSERT_EQ(items->CreateStorage(u"Deeper", kChild, 0, 0, deep.Receive()), S_OK);
        ASSERT_EQ(deep->SetClass(kClass), S_OK);
        // The literal is split because a hex escape takes every hex digit that follows. Written in
        // one piece, the C of "CompObj" would join the escape and give the single character 0x1C.
        ASSERT_EQ(WriteStream(deep.Get(),
                              u"\x0001"
                              u"CompObj",
                              "compobj"),
                  S_OK);
        // One commit of the root is enough for the whole tree: the storages below it are still
        // open here and are not committed themselves.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    CComPtr<IStorage> root = Open(path);
    ASSERT_TRUE(root);
    STATSTG stat;
    // With STATFLAG_NONAME no name is allocated, so there is nothing to free. The later call with
    // STATFLAG_DEFAULT does return a name, which the caller must give to CoTaskMemFree.
    ASSERT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.clsid, kClass);
    EXPECT_EQ(stat.type, STGTY_STORAGE);
    EXPECT_EQ(ReadStream(root.Get(), u"Contents"), "root contents");
    CComPtr<IStorage> items;
    ASSERT_EQ(
        root->OpenStorage(u"Items", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, items.Receive()),
        S_OK);
    for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i].id);
        EXPECT_EQ(ReadStream(items.Get(), Ole(sizes[i].id).c_str()), Pattern(sizes[i].size, int(i)));
    }
    CComPtr<IStorage> deep;
    // Opened in lower case on purpose: the lookup ignores case, while Stat below still reports the
    // spelling used at creation, "Deeper".
    ASSERT_EQ(
        items->OpenStorage(u"deeper", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, deep.Receive()),
        S_OK);
    ASSERT_EQ(deep->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::u16string(stat.pwcsName), u"Deeper");
    EXPECT_EQ(stat.clsid, kClass);
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(ReadStream(deep.Get(),
                         u"\x0001"
                         u"COMPOBJ"),
              "compobj");
}

TEST(StorageRoundTripTest, NamesAreFoldedAndCheckedAsCompoundFilesDo)
{
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate | STGM_DELETEONRELEASE, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "x"), S_OK);
    // A directory entry has room for 32 UTF-16 units including the closing zero, so 31 characters
    // are the most a name can have.
    const std::u16string longest(31, u'n'), tooLong(32, u'n');
    const struct {
        const char* id;
        std::u16string name;
        HRESULT create;
    } cases[] = {
        {"other-case", u"CONTENTS", STG_E_FILEALREADYEXISTS},
        {"accented-case", u"\u00e9t\u00e9", S_OK},
        {"accented-upper", u"\u00c9T\u00c9", STG_E_FILEALREADYEXISTS},
        {"longest", longest, S_OK},
        {"too-long", tooLong, STG_E_INVALIDNAME},
        {"empty", u"", STG_E_INVALIDNAME},
        {"slash", u"a/b", STG_E_INVALIDNAME},
        {"backslash", u"a\\b", STG_E_INVALIDNAME},
        {"colon", u"a:b", STG_E_INVALIDNAME},
        {"bang", u"a!b", STG_E_INVALIDNAME},
    };
    // The rows share one root and depend on their order: "accented-upper" is refused only because
    // "accented-case" has just created the same name in lower case. A successful row leaves its
    // stream in the root.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CComPtr<IStream> stream;
        EXPECT_EQ(root->CreateStream(c.name.c_str(), kChild, 0, 0, stream.Receive()), c.create);
        // A refused create must also leave the pointer null, so a caller can test either the
        // result or the pointer.
        EXPECT_EQ(bool(stream), c.create == S_OK);
    }
    CComPtr<IStream> stream;
    // A null name is a different error from an empty one, which the table expects as
    // STG_E_INVALIDNAME.
    EXPECT_EQ(root->CreateStream(nullptr, kChild, 0, 0, stream.Receive()), STG_E_INVALIDPOINTER);
    // The refused "CONTENTS" has neither replaced nor emptied the stream that was there.
    EXPECT_EQ(ReadStream(root.Get(), u"cOnTeNtS"), "x");
}

TEST(StorageRoundTripTest, ElementsAreRenamedDestroyedAndEnumerated)
{
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Beta", "b"), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Alpha", "a"), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Zed", "z"), S_OK);
    CComPtr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(u"Sub", kChild, 0, 0, sub.Receive()), S_OK);
    // Shorter names first, then by folded name.
    EXPECT_EQ(ElementNames(root.Get()), (std::vector<std::string>{"Sub/", "Zed", "Beta", "Alpha"}));

    EXPECT_EQ(root->RenameElement(u"beta", u"Gamma"), S_OK);
    // "ALPHA" folds to the name of another element, so the rename is refused and Gamma keeps its
    // name. Renaming "Zed" to "ZED" below meets only the element itself and is allowed, changing
    // just the spelling.
    EXPECT_EQ(root->RenameElement(u"Gamma", u"ALPHA"), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->RenameElement(u"Missing", u"Other"), STG_E_FILENOTFOUND);
    EXPECT_EQ(root->RenameElement(u"Zed", u"ZED"), S_OK);
    EXPECT_EQ(root->DestroyElement(u"alpha"), S_OK);
    EXPECT_EQ(root->DestroyElement(u"alpha"), STG_E_FILENOTFOUND);
    // Sub and ZED tie at three letters and are ordered by letter. Gamma, with five, follows
    // although it sorts before them alphabetically.
    EXPECT_EQ(ElementNames(root.Get()), (std::vector<std::string>{"Sub/", "ZED", "Gamma"}));
    // The data went along with the rename: "b" was written under the name Beta.
    EXPECT_EQ(ReadStream(root.Get(), u"gamma"), "b");

    // A stream is not a storage, nor the other way round.
    CComPtr<IStorage> notStorage;
    // The kind is part of the lookup, and a wrong kind gives the same error as a name that does
    // not exist.
    EXPECT_EQ(root->OpenStorage(u"Gamma", nullptr, kChild, nullptr, 0, notStorage.Receive()),
              STG_E_FILENOTFOUND);
    CComPtr<IStream> notStream;
    EXPECT_EQ(root->OpenStream(u"Sub", nullptr, kChild, 0, notStream.Receive()), STG_E_FILENOTFOUND);
}

TEST(StorageRoundTripTest, CopyToAndMoveElementToCarryWholeTrees)
{
    CComPtr<IStorage> source, target;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, source.Receive()), S_OK);
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, target.Receive()), S_OK);
    ASSERT_EQ(source->SetClass(kClass), S_OK);
    CComPtr<IStorage> item;
    ASSERT_EQ(source->CreateStorage(u"Item", kChild, 0, 0, item.Receive()), S_OK);
    // 9000 bytes need big blocks while the one byte of "Contents" stays in small ones, so both
    // ways of storing a stream are carried over.
    ASSERT_EQ(WriteStream(item.Get(), u"Data", Pattern(9000, 3)), S_OK);
    ASSERT_EQ(WriteStream(source.Get(), u"Contents", "c"), S_OK);
    ASSERT_EQ(WriteStream(target.Get(), u"Contents", "old"), S_OK);

    // No exclusions are given. "Contents" exists in the target already and must be replaced, not
    // refused, and the class id comes along too.
    ASSERT_EQ(source->CopyTo(0, nullptr, nullptr, target.Get()), S_OK);
    EXPECT_EQ(ReadStream(target.Get(), u"Contents"), "c");
    STATSTG stat;
    ASSERT_EQ(target->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.clsid, kClass);

    // A copy into the storage's own element would feed on itself.
    EXPECT_EQ(source->CopyTo(0, nullptr, nullptr, item.Get()), STG_E_ACCESSDENIED);

    // The storage is moved while item still holds it open. It arrives under a new name with its
    // stream, and the source no longer lists it.
    ASSERT_EQ(source->MoveElementTo(u"Item", target.Get(), u"Moved", STGMOVE_MOVE), S_OK);
    EXPECT_EQ(ElementNames(source.Get()), (std::vector<std::string>{"Contents"}));
    CComPtr<IStorage> moved;
    ASSERT_EQ(target->OpenStorage(u"Moved", nullptr, kChild, nullptr, 0, moved.Receive()), S_OK);
    EXPECT_EQ(ReadStream(moved.Get(), u"Data"), Pattern(9000, 3));
    // STGMOVE_COPY leaves the original in place, so the same byte is then found under both roots.
    ASSERT_EQ(target->MoveElementTo(u"Contents", source.Get(), u"Copy", STGMOVE_COPY), S_OK);
    EXPECT_EQ(ReadStream(source.Get(), u"Copy"), "c");
    EXPECT_EQ(ReadStream(target.Get(), u"Contents"), "c");
}

TEST(StorageRoundTripTest, StreamsSeekResizeAndCloneLikeFiles)
{
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.Receive()), S_OK);
    CComPtr<IStream> stream;
    ASSERT_EQ(root->CreateStream(u"S", kChild, 0, 0, stream.Receive()), S_OK);
    ASSERT_EQ(stream->Write("abcdef", 6, nullptr), S_OK);
    LARGE_INTEGER move;
    ULARGE_INTEGER pos;
    move.QuadPart = 10;
    ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, &pos), S_OK);
    ASSERT_EQ(stream->Write("z", 1, nullptr), S_OK);  // the gap fills with zeros
    // The length is given because a plain C string would end at the first zero. The six letters
    // fill bytes 0 to 5, zeros 6 to 9, and z is byte 10, which makes 11.
    EXPECT_EQ(ReadStream(root.Get(), u"S"), std::string("abcdef\0\0\0\0z", 11));
    move.QuadPart = -1;
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
    move.QuadPart = -2;
    // Two back from the end of 11 bytes is position 9, the last zero of the gap.
    ASSERT_EQ(stream->Seek(move, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 9u);
    CComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(clone.Receive()), S_OK);
    char two[2];
    ULONG n = 0;
    // The clone starts at the position of its original, so it reads bytes 9 and 10 without a seek
    // of its own.
    ASSERT_EQ(clone->Read(two, 2, &n), S_OK);
    EXPECT_EQ(std::string(two, n), std::string("\0z", 2));
    ULARGE_INTEGER size;
    size.QuadPart = 3;
    ASSERT_EQ(stream->SetSize(size), S_OK);
    EXPECT_EQ(ReadStream(root.Get(), u"S"), "abc");
    EXPECT_EQ(stream->LockRegion(size, size, 0), STG_E_INVALIDFUNCTION);

    // A stream opened for reading refuses writes.
    CComPtr<IStream> reader;
    ASSERT_EQ(root->OpenStream(u"S", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, reader.Receive()), S_OK);
    EXPECT_EQ(reader->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    // size still holds 3, the present length: the mode decides, even where the call would change
    // nothing.
    EXPECT_EQ(reader->SetSize(size), STG_E_ACCESSDENIED);
}
