// What compound-file calls answer when they cannot do what is asked: files
// that are missing, not compound files, damaged or read-only, flags that do
// not go together, and the file-exception causes the codes map to. Damaged
// files are made from a sound one by changing one field, and swept by
// cutting it at every sector.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "platform/ole/OleException.h"
#include "platform/ole/Storage.h"
#include "tests/platform/ole/StorageFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

using namespace storagetest;

namespace {

// A sound file: "Contents" (small) and "Big" (big blocks) in the root, and a
// storage "Sub" holding "Data".
std::string SoundFile(const std::string& dir)
{
    // The file also stays on disk as sound.doc, so callers write the returned bytes under other
    // names.
    const std::string path = dir + "/sound.doc";
    CComPtr<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CREATE | kTransacted, 0, root.Receive()), S_OK);
    EXPECT_EQ(WriteStream(root.Get(), u"Contents", "contents"), S_OK);
    // 9000 bytes lie above the format's 4096-byte limit for small streams, so this one takes 18
    // sectors of 512 bytes, chained in the allocation table. The 8 bytes of "Contents" go to the
    // mini stream instead, which gives the damage cases both kinds of chain.
    EXPECT_EQ(WriteStream(root.Get(), u"Big", std::string(9000, 'b')), S_OK);
    CComPtr<IStorage> sub;
    EXPECT_EQ(root->CreateStorage(u"Sub", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, sub.Receive()), S_OK);
    EXPECT_EQ(WriteStream(sub.Get(), u"Data", "data"), S_OK);
    sub.Reset();
    // The root is transacted: without this commit the streams would not reach the file that is
    // read back next.
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    return testenv::ReadFile(path);
}

// Opens bytes as a file and reads every stream; the open's result.
HRESULT OpenAndReadAll(const std::string& path, const std::string& bytes)
{
    testenv::WriteFile(path, bytes);
    CComPtr<IStorage> root;
    const HRESULT hr = StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive());
    if (SUCCEEDED(hr)) {
        // Only the root's own streams are read; a name ending in '/' is a storage and is passed
        // over, so "Data" inside "Sub" is not touched. ReadStream holds an expectation of its own,
        // so a file that opens but cannot be read to the end fails the calling test too.
        for (const std::string& name : ElementNames(root.Get())) {
            if (name.back() != '/')
                (void)ReadStream(root.Get(), Ole(name).c_str());
        }
    }
    return hr;
}

// A file built field by field: a root whose n empty streams hang in one
// list of right-sibling links (as libgsf's writer links them), so that the
// directory is n levels deep.
std::string ListFile(uint32_t n)
{
    // The root and n streams make n + 1 entries, four to a sector, rounded up: n = 100 gives 104 /
    // 4 = 26 sectors.
    const uint32_t nDirSectors = (n + 1 + 3) / 4;
    uint32_t nFatSectors = 1;
    // One table sector describes 128 sectors, and the table must cover itself as well as the
    // directory. For n = 16384 the directory takes 4097 sectors; 32 table sectors cover 4096, too
    // few for 4129, so the loop stops at 33.
    while (nFatSectors * 128 < nDirSectors + nFatSectors)
        ++nFatSectors;
    // The header fills one sector's room ahead of sector 0, hence the extra 1 here and in the
    // offsets below. The zero fill also supplies each field that is not set explicitly.
    std::string bytes(512 * (1 + nFatSectors + nDirSectors), '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    bytes.replace(0, 8, signature, 8);
    Put16(bytes, 24, 0x3E);
    Put16(bytes, 26, 3);
    Put16(bytes, 28, 0xFFFE);
    // A shift of 9 means 512-byte sectors, the size that the offsets here and in DirEntryOffset
    // are built on.
    Put16(bytes, 30, 9);
    Put16(bytes, 32, 6);
    Put32(bytes, 44, nFatSectors);
    Put32(bytes, 48, nFatSectors);  // the directory follows the table
    Put32(bytes, 56, 4096);
    Put32(bytes, 60, 0xFFFFFFFE);
    Put32(bytes, 68, 0xFFFFFFFE);
    // The header has room for 109 table sector numbers. The table lies in sectors 0 to nFatSectors
    // - 1, so slot i holds i and the rest are marked free. A list needing more than 109 table
    // sectors would not fit this layout.
    for (uint32_t i = 0; i < 109; ++i)
        Put32(bytes, 76 + 4 * i, i < nFatSectors ? i : 0xFFFFFFFF);
    const size_t fat = 512;
    // Table sectors carry their own mark, each directory sector points to the next, and what is
    // left is free. With n = 100, entry 0 is the table, entries 1 to 25 point to 2 to 26, and
    // entry 26 ends the chain.
    for (uint32_t s = 0; s < nFatSectors * 128; ++s) {
        uint32_t value = 0xFFFFFFFF;
        if (s < nFatSectors)
            value = 0xFFFFFFFD;
        else if (s < nFatSectors + nDirSectors)
            value = s + 1 == nFatSectors + nDirSectors ? 0xFFFFFFFE : s + 1;
        Put32(bytes, fat + 4 * s, value);
    }
    for (uint32_t i = 0; i <= n; ++i) {
        const size_t at = 512 * (1 + nFatSectors) + 128 * size_t(i);
        const std::string name = i == 0 ? "Root Entry" : "S" + std::to_string(i);
        // Names are UTF-16 with ASCII letters, so the high bytes keep their zero fill.
        for (size_t k = 0; k < name.size(); ++k)
            bytes[at + 2 * k] = name[k];
        // The length is in bytes and counts the terminator: "S1" gives 2 * 3 = 6.
        Put16(bytes, at + 64, static_cast<uint16_t>(2 * (name.size() + 1)));
        bytes[at + 66] = static_cast<char>(i == 0 ? 5 : 2);
        Put32(bytes, at + 68, 0xFFFFFFFF);
        // Stream i links right to i + 1 and the last one links nowhere. With no left links at all,
        // the sibling tree becomes a chain n levels deep.
        Put32(bytes, at + 72, i == 0 || i == n ? 0xFFFFFFFF : i + 1);
        // Only the root has a child, entry 1, where the chain starts.
        Put32(bytes, at + 76, i == 0 ? 1 : 0xFFFFFFFF);
        // An end-of-chain start together with the zero size makes the stream empty.
        Put32(bytes, at + 116, 0xFFFFFFFE);
    }
    return bytes;
}

}  // namespace

TEST(StorageErrorTest, DirectoriesTooDeepForLibgsfAreRefused)
{
    const std::string dir = testenv::MakeTempDir("storage-deep");
    const struct {
        const char* id;
        uint32_t n;
        HRESULT open;
    } cases[] = {{"short-list", 100, S_OK}, {"too-deep", 16384, STG_E_DOCFILECORRUPT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = dir + "/list.doc";
        testenv::WriteFile(path, ListFile(c.n));
        CComPtr<IStorage> root;
        EXPECT_EQ(StgOpenStorage(Ole(path).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive()), c.open);
        if (root) {
            // A successful open alone would not show a list broken off halfway, so the names are
            // counted to its end.
            EXPECT_EQ(ElementNames(root.Get()).size(), c.n);
        }
    }
}

TEST(StorageErrorTest, FilesThatCannotBeOpenedSayWhy)
{
    const std::string dir = testenv::MakeTempDir("storage-errors");
    testenv::WriteFile(dir + "/flat.txt", "just some text, not a compound file");
    testenv::WriteFile(dir + "/empty", "");
    // Eight bytes of signature are enough for StgIsStorageFile to say yes, but opening needs the
    // rest of the header and reports damage.
    testenv::WriteFile(dir + "/signature-only", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    const struct {
        const char* id;
        std::string path;
        // The two calls differ on purpose: a readable file of another kind is the plain answer
        // S_FALSE to this question, but an error when it is opened.
        HRESULT isStorage;
        HRESULT open;
    } cases[] = {
        {"missing", dir + "/missing.doc", STG_E_FILENOTFOUND, STG_E_FILENOTFOUND},
        {"missing-folder", dir + "/none/x.doc", STG_E_FILENOTFOUND, STG_E_FILENOTFOUND},
        {"flat", dir + "/flat.txt", S_FALSE, STG_E_INVALIDHEADER},
        {"empty", dir + "/empty", S_FALSE, STG_E_INVALIDHEADER},
        {"signature-only", dir + "/signature-only", S_OK, STG_E_DOCFILECORRUPT},
        {"folder", dir, STG_E_ACCESSDENIED, STG_E_ACCESSDENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(StgIsStorageFile(Ole(c.path).c_str()), c.isStorage);
        CComPtr<IStorage> root;
        EXPECT_EQ(StgOpenStorage(Ole(c.path).c_str(), nullptr, STGM_READ, nullptr, 0, root.Receive()),
                  c.open);
        // A failed open must leave the pointer null.
        EXPECT_FALSE(root);
    }
}

TEST(StorageErrorTest, FlagsThatDoNotGoTogetherAreRefused)
{
    const std::string dir = testenv::MakeTempDir("storage-flags");
    const std::string existing = dir + "/existing.doc";
    testenv::WriteFile(existing, SoundFile(dir));
    const struct {
        const char* id;
        std::string path;
        DWORD mode;
        // Creating in a missing folder gives STG_E_PATHNOTFOUND, whereas opening there gives
        // STG_E_FILENOTFOUND. STGM_READ is zero, so the read-only case is really STGM_CREATE with
        // no write access asked for.
        HRESULT create;
    } cases[] = {
        {"both-access-bits", "", STGM_WRITE | STGM_READWRITE, STG_E_INVALIDFLAG},
        {"create-and-convert", dir + "/n.doc", STGM_CREATE | STGM_CONVERT | STGM_READWRITE,
         STG_E_INVALIDFLAG},
        {"read-only-create", dir + "/r.doc", STGM_CREATE | STGM_READ, STG_E_INVALIDFLAG},
        {"existing-without-create", existing, STGM_READWRITE | STGM_TRANSACTED, STG_E_FILEALREADYEXISTS},
        {"new-without-create", dir + "/new.doc", STGM_READWRITE | STGM_TRANSACTED, S_OK},
        {"missing-folder", dir + "/none/new.doc", STGM_CREATE | STGM_READWRITE | STGM_TRANSACTED,
         STG_E_PATHNOTFOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CComPtr<IStorage> root;
        const std::u16string name = Ole(c.path);
        // An empty path is passed as a null name, so that case turns on the flags alone:
        // STGM_WRITE | STGM_READWRITE is 1 | 2 = 3, which is no access mode.
        EXPECT_EQ(StgCreateDocfile(c.path.empty() ? nullptr : name.c_str(), c.mode, 0, root.Receive()),
                  c.create);
    }
    // STGM_CREATE is for creating only; an open that carries it is refused even though the file
    // exists and is sound.
    CComPtr<IStorage> root;
    EXPECT_EQ(
        StgOpenStorage(Ole(existing).c_str(), nullptr, STGM_READ | STGM_CREATE, nullptr, 0, root.Receive()),
        STG_E_INVALIDFLAG);
}

TEST(StorageErrorTest, ReadWriteOnAReadOnlyFileIsDeniedAndReadingStillWorks)
{
    const std::string dir = testenv::MakeTempDir("storage-readonly");
    const std::string path = dir + "/ro.doc";
    testenv::WriteFile(path, SoundFile(dir));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Other users must be able to enter the folder, or the steps below would fail on the path and
    // not on the file's own mode.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    // The superuser is not held back by mode bits, so the steps run without privileges. Each
    // returns its own number, and the value compared with 0 at the end names the step that failed.
    const int result = testenv::RunUnprivileged([&] {
        CComPtr<IStorage> root;
        if (StgOpenStorage(Ole(path).c_str(), nullptr, kTransacted, nullptr, 0, root.Receive())
            != STG_E_ACCESSDENIED)
            return 1;
        // The caller's retry for reading.
        if (StgOpenStorage(Ole(path).c_str(), nullptr, STGM_TRANSACTED, nullptr, 0, root.Receive()) != S_OK)
            return 2;
        // Reading only: changes are refused and nothing is written.
        CComPtr<IStream> stream;
        if (root->CreateStream(u"New", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Receive())
            != STG_E_ACCESSDENIED)
            return 3;
        // The commit is refused although the failed CreateStream left nothing to write.
        if (root->Commit(STGC_DEFAULT) != STG_E_ACCESSDENIED)
            return 4;
        if (StgCreateDocfile(Ole(path).c_str(), STGM_CONVERT | kTransacted, 0, root.Receive())
            != STG_E_ACCESSDENIED)
            return 5;
        // Without write access the conversion goes through. STG_S_CONVERTED is a success code
        // other than S_OK, so the exact value is compared.
        if (StgCreateDocfile(Ole(path).c_str(), STGM_CONVERT | STGM_TRANSACTED, 0, root.Receive())
            != STG_S_CONVERTED)
            return 6;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST(StorageErrorTest, DamagedFilesGiveAStorageError)
{
    const std::string dir = testenv::MakeTempDir("storage-damaged");
    const std::string sound = SoundFile(dir);
    ASSERT_GE(sound.size(), 2048u);
    // If the undamaged bytes did not open, the cases below could pass for a reason other than
    // their changed field.
    ASSERT_EQ(OpenAndReadAll(dir + "/check", sound), S_OK);
    const int big = FindDirEntry(sound, "Big");
    const int contents = FindDirEntry(sound, "Contents");
    const int root = 0;
    ASSERT_GE(big, 0);
    ASSERT_GE(contents, 0);
    const uint32_t firstDir = Get32(sound, 48);
    // Sector s starts at (s + 1) * 512, because the header comes first. Offset 76 holds the number
    // of the first table sector; if that is 0, the table starts at byte 512.
    const size_t fat = (Get32(sound, 76) + 1) * 512;
    const auto entry = [&](int i, size_t field) { return DirEntryOffset(sound, i) + field; };

    // Each case changes one field. In "directory-loop" the directory's first sector names itself
    // as its successor, so the chain has no end. In "small-size-beyond" the size 4000 stays under
    // the 4096 limit, so the stream is still looked up among the small ones, where 8 bytes cannot
    // fill it. The links at 68, 72 and 76 are left sibling, right sibling and child.
    const struct {
        const char* id;
        size_t at;
        uint32_t value;
        bool wide;
    } cases[] = {
        {"byte-order", 28, 0xFEFF, false},
        {"sector-shift", 30, 20, false},
        {"mini-shift", 32, 9, false},
        {"fat-count", 44, 0xFFFFFFF0, true},
        {"difat-count", 72, 0x7FFFFFFF, true},
        {"fat-sector-outside", 76, 0x00FFFFFF, true},
        {"directory-outside", 48, 0x00FFFFFF, true},
        {"directory-loop", fat + 4 * firstDir, firstDir, true},
        {"stream-size-beyond", entry(big, 120), 0x7FFFFFFF, true},
        {"small-size-beyond", entry(contents, 120), 4000, true},
        {"stream-start-outside", entry(big, 116), 0x00FFFFFF, true},
        {"mini-start-outside", entry(contents, 116), 0x0000FFFF, true},
        {"child-outside", entry(root, 76), 1000, true},
        {"child-is-root", entry(contents, 68), 0, true},
        {"self-sibling", entry(big, 72), static_cast<uint32_t>(big), true},
        {"bad-type", entry(big, 66), 7, false},
        {"colon-in-name", entry(contents, 0), ':', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string bytes = sound;
        // Fields are four bytes when wide and otherwise two, except the entry type at 66, which is
        // a single byte: a 16-bit write would also change byte 67.
        if (c.wide)
            Put32(bytes, c.at, c.value);
        else if (c.at == entry(big, 66))
            bytes[c.at] = static_cast<char>(c.value);
        else
            Put16(bytes, c.at, static_cast<uint16_t>(c.value));
        // OpenAndReadAll returns the open's result, so even damage in one stream's chain has to be
        // found while opening, not at the first read.
        EXPECT_EQ(OpenAndReadAll(dir + "/damaged", bytes), STG_E_DOCFILECORRUPT);
    }
}

TEST(StorageErrorTest, AFileCutAnywhereIsRefusedOrReadWithinItsBytes)
{
    const std::string dir = testenv::MakeTempDir("storage-cut");
    const std::string sound = SoundFile(dir);
    // Steps of 128 bytes are a quarter sector, so cuts fall inside sectors as well as on their
    // borders.
    for (size_t cut = 0; cut < sound.size(); cut += 128) {
        SCOPED_TRACE(cut);
        const HRESULT hr = OpenAndReadAll(dir + "/cut", sound.substr(0, cut));
        // S_OK is allowed because a cut may leave everything that is needed in place; the reads in
        // OpenAndReadAll must then succeed too.
        EXPECT_TRUE(hr == STG_E_INVALIDHEADER || hr == STG_E_DOCFILECORRUPT || hr == S_OK) << std::hex << hr;
        // The header is 512 bytes long, so the cuts at 0, 128, 256 and 384 leave it incomplete and
        // must fail.
        if (cut < 512) {
            EXPECT_TRUE(FAILED(hr));
        }
    }
}

TEST(StorageErrorTest, StorageCodesMapToFileExceptionCauses)
{
    const struct {
        const char* id;
        SCODE sc;
        int cause;
    } cases[] = {
        {"ok", S_OK, CFileException::none},
        {"not-found", STG_E_FILENOTFOUND, CFileException::fileNotFound},
        {"path", STG_E_PATHNOTFOUND, CFileException::badPath},
        {"too-many", STG_E_TOOMANYOPENFILES, CFileException::tooManyOpenFiles},
        {"denied", STG_E_ACCESSDENIED, CFileException::accessDenied},
        {"exists", STG_E_FILEALREADYEXISTS, CFileException::accessDenied},
        {"handle", STG_E_INVALIDHANDLE, CFileException::invalidFile},
        {"seek", STG_E_SEEKERROR, CFileException::badSeek},
        {"read", STG_E_READFAULT, CFileException::hardIO},
        {"write", STG_E_WRITEFAULT, CFileException::hardIO},
        {"share", STG_E_SHAREVIOLATION, CFileException::sharingViolation},
        {"lock", STG_E_LOCKVIOLATION, CFileException::lockViolation},
        {"full", STG_E_MEDIUMFULL, CFileException::diskFull},
        {"corrupt", STG_E_DOCFILECORRUPT, CFileException::generic},
        {"header", STG_E_INVALIDHEADER, CFileException::generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::StorageErrorToFileCause(c.sc), c.cause);
        CFileException e;
        platform::FillOleFileException(&e, c.sc, "x.doc");
        EXPECT_EQ(e.m_cause, c.cause);
        // Several codes share a cause, as read and write faults both give hardIO, so the original
        // code has to survive in m_lOsError.
        EXPECT_EQ(e.m_lOsError, c.sc);
        EXPECT_EQ(e.m_strFileName, CString("x.doc"));
    }
}

TEST(StorageErrorTest, OleExceptionsCarryTheirCode)
{
    try {
        AfxThrowOleException(STG_E_DOCFILECORRUPT);
        // Reached only when nothing was thrown.
        FAIL() << "no exception";
    } catch (CException& e) {
        EXPECT_EQ(COleException::Process(&e), STG_E_DOCFILECORRUPT);
        EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    }
    const CMemoryException memory;
    const CNotSupportedException unsupported;
    const CFileException file(CFileException::generic);
    // Exceptions that carry no OLE code get one by their type. A file exception has no code of its
    // own here and shares E_UNEXPECTED with a null pointer.
    EXPECT_EQ(COleException::Process(&memory), E_OUTOFMEMORY);
    EXPECT_EQ(COleException::Process(&unsupported), E_NOTIMPL);
    EXPECT_EQ(COleException::Process(&file), E_UNEXPECTED);
    EXPECT_EQ(COleException::Process(nullptr), E_UNEXPECTED);
    // A code used nowhere else in these tests must still produce some message.
    EXPECT_FALSE(COleException(0x80031234).GetErrorMessage().IsEmpty());
}
