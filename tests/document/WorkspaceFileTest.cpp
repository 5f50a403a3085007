// The workspace file's record: round trips of documents with their window
// entries, the library list and the library bar's state; the byte layout of
// a full placement; reading compact placements; the end after a library
// count 0; and damaged files, refused without changing the records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "document/AppFileState.h"
#include "document/WorkspaceFile.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"

namespace {

// Derives each field from the seed with its own offset, so that a field lost or swapped in the
// file changes a value. Seed 2 gives flags 2, showCmd 2, minimum point (3, 4) and maximum point
// (-5, 6).
WINDOWPLACEMENT Placement(int nSeed)
{
    WINDOWPLACEMENT placement;
    // The stored length is that of eleven 4-byte values: length, flags, showCmd, two points and a
    // rectangle, 3 + 4 + 4 = 11.
    placement.length = 44;
    placement.flags = static_cast<UINT>(nSeed % 3);
    placement.showCmd = static_cast<UINT>(nSeed % 4);
    placement.ptMinPosition = {nSeed + 1, nSeed + 2};
    placement.ptMaxPosition = {-nSeed - 3, nSeed + 4};
    placement.rcNormalPosition = {nSeed + 10, nSeed + 20, nSeed + 300, nSeed + 400};
    return placement;
}

// Leaves m_nKind at its default, and m_Placement too when bPlacement is false. The placement's
// seed mixes page and order, so windows of one sample differ: page 0 with order 2 gives seed 2.
CWorkspaceWindow Window(int nPage, int nObject, int nTool, int nOrder, bool bPlacement)
{
    CWorkspaceWindow window;
    window.m_nPage = nPage;
    window.m_nObjectID = nObject;
    window.m_nTool = nTool;
    window.m_nWindowOrder = nOrder;
    window.m_bHasPlacement = bPlacement ? 1 : 0;
    if (bPlacement)
        window.m_Placement = Placement(nPage * 7 + nOrder);
    return window;
}

// Two documents, the first with two windows (the second of them without a
// placement), the second with one; the bar state when asked.
CWorkspaceFile Sample(bool bBar)
{
    CWorkspaceFile workspace;
    CWorkspaceDoc first;
    first.m_strPath = "/maps/first.tvd";
    first.m_Windows = {Window(0, 0, 3, 2, true), Window(2, 17, 0, 0, false)};
    CWorkspaceDoc second;
    second.m_strPath = "/maps/second.tvd";
    // Page -1 with order 1 gives seed -6, whose showCmd is -6 % 4 = -2, held as the unsigned
    // 4294967294. The round trip so covers a value with its top bit set.
    second.m_Windows = {Window(-1, 0, 5, 1, true)};
    workspace.m_WorkspaceDocs = {first, second};
    if (bBar) {
        // A null pointer is how the record says that it has no bar state, so the object is made
        // only when the bar is asked for.
        workspace.m_pLibraryBarState = std::make_unique<CLibraryBarState>();
        CLibraryBarState& bar = *workspace.m_pLibraryBarState;
        bar.m_Placement = Placement(50);
        // Each slot gets its own value, so an array read one slot off would not compare equal.
        for (int i = 0; i < CLibraryBarState::kSizeCount; ++i)
            bar.m_Sizes[i] = 100 + i;
        bar.m_bFloating = 1;
        bar.m_ptFloatPos = {640, 480};
        bar.m_rcDocked = {1, 2, 3, 4};
        bar.m_nDockBarID = 0xE81B;
        bar.m_bTextView = 1;
    }
    return workspace;
}

CAppFileState State(std::vector<CString> libraries)
{
    CAppFileState state;
    // The offsets used below count this folder as ten characters (the 4 + 10 in kFirstWindowAt).
    // Another length here would shift them all.
    state.m_SavedFolder = "/home/maps";
    state.m_LibraryPathList = std::move(libraries);
    return state;
}

// Serializes into a memory file and returns its bytes. The form is chosen here only when storing;
// Load passes none, since the file's own form byte tells it.
std::string Store(CWorkspaceFile& workspace, CAppFileState& state,
                  BYTE nForm = CWorkspaceFile::kFullPlacements)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    workspace.SerializeInForm(ar, state, nForm);
    // The archive buffers its output, so it must be closed before the length is taken, or the
    // bytes still in the buffer would be missing.
    ar.Close();
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Answers the bytes left unread; the archive's exceptions pass.
uint64_t Load(CWorkspaceFile& workspace, CAppFileState& state, const std::string& bytes)
{
    // The memory file works directly on this copy, so the copy is declared first and outlives both
    // the file and the archive, also when an exception unwinds them.
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CArchiveEx ar(&file, CArchiveEx::load);
    workspace.Serialize(ar, state);
    // Taken before Close, because closing detaches the archive from its file.
    const uint64_t nLeft = ar.GetRemaining();
    ar.Close();
    return nLeft;
}

// Reads four bytes as a little-endian integer, highest byte first: 2, 0, 0, 0 gives 2. The cast to
// uint8_t keeps a byte such as 0xFF from being sign-extended over the others. nAt + 4 must not
// exceed the size, as the index is not checked.
int32_t IntAt(const std::string& bytes, size_t nAt)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[nAt + static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

// The inverse of IntAt: overwrites four bytes in place and leaves the length alone, so the offsets
// after them stay valid. The shift is done on the unsigned value, and -1 becomes four bytes 0xFF.
void PutInt(std::string& bytes, size_t nAt, int32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes[nAt + static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(nValue) >> (8 * i));
}

// Compares member by member, with checks that do not stop, so one run names every field that
// differs.
void ExpectSamePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b)
{
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.showCmd, b.showCmd);
    EXPECT_EQ(a.ptMinPosition.x, b.ptMinPosition.x);
    EXPECT_EQ(a.ptMinPosition.y, b.ptMinPosition.y);
    EXPECT_EQ(a.ptMaxPosition.x, b.ptMaxPosition.x);
    EXPECT_EQ(a.ptMaxPosition.y, b.ptMaxPosition.y);
    EXPECT_EQ(a.rcNormalPosition.left, b.rcNormalPosition.left);
    EXPECT_EQ(a.rcNormalPosition.right, b.rcNormalPosition.right);
    EXPECT_EQ(a.rcNormalPosition.top, b.rcNormalPosition.top);
    EXPECT_EQ(a.rcNormalPosition.bottom, b.rcNormalPosition.bottom);
}

// The placement is compared only when there is one: an entry without it stores just the byte 0, so
// there is nothing to restore. The flag itself is checked first, which reports a mismatch between
// the two sides.
void ExpectSameWindow(const CWorkspaceWindow& a, const CWorkspaceWindow& b)
{
    EXPECT_EQ(a.m_nKind, b.m_nKind);
    EXPECT_EQ(a.m_nPage, b.m_nPage);
    EXPECT_EQ(a.m_nObjectID, b.m_nObjectID);
    EXPECT_EQ(a.m_nTool, b.m_nTool);
    EXPECT_EQ(a.m_bHasPlacement, b.m_bHasPlacement);
    if (a.m_bHasPlacement != 0)
        ExpectSamePlacement(a.m_Placement, b.m_Placement);
    EXPECT_EQ(a.m_nWindowOrder, b.m_nWindowOrder);
}

// The offset of the first window entry: version, form byte, folder, the
// document count, the first path and its window count.
constexpr size_t kFirstWindowAt = 4 + 1 + (4 + 10) + 4 + (4 + 15) + 4;
// A full entry: four ints, the byte, eleven ints, the order.
constexpr size_t kFullWindowBytes = 16 + 1 + 44 + 4;

TEST(WorkspaceFile, RoundTripOfDocumentsWindowsLibrariesAndBar)
{
    for (bool bBar : {true, false}) {
        SCOPED_TRACE(bBar ? "bar state" : "no bar state");
        CWorkspaceFile workspace = Sample(bBar);
        CAppFileState state = State({"/libs/a.tvl", "/libs/b.tvl"});
        const std::string stored = Store(workspace, state);

        CWorkspaceFile loaded;
        CAppFileState into;
        // Set to the opposite of what the full form must give, so the 0 expected below shows that
        // loading assigned it.
        into.m_bAltFileForm = 1;
        EXPECT_EQ(Load(loaded, into, stored), 0u);
        EXPECT_EQ(loaded.m_nVersion, 1);
        EXPECT_EQ(into.m_bAltFileForm, 0);
        EXPECT_EQ(into.m_SavedFolder, "/home/maps");
        EXPECT_EQ(into.m_LibraryPathList, state.m_LibraryPathList);
        // Stops the test here on a wrong size, since the loop indexes both lists up to 2.
        ASSERT_EQ(loaded.m_WorkspaceDocs.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const CWorkspaceDoc& doc = loaded.m_WorkspaceDocs[i];
            const CWorkspaceDoc& expected = workspace.m_WorkspaceDocs[i];
            EXPECT_EQ(doc.m_strPath, expected.m_strPath);
            ASSERT_EQ(doc.m_Windows.size(), expected.m_Windows.size());
            for (size_t j = 0; j < doc.m_Windows.size(); ++j)
                ExpectSameWindow(doc.m_Windows[j], expected.m_Windows[j]);
        }
        // Also guards the dereference below: with a missing bar state the test ends here.
        ASSERT_EQ(loaded.m_pLibraryBarState != nullptr, bBar);
        if (bBar) {
            const CLibraryBarState& bar = *loaded.m_pLibraryBarState;
            ExpectSamePlacement(bar.m_Placement, workspace.m_pLibraryBarState->m_Placement);
            for (int i = 0; i < CLibraryBarState::kSizeCount; ++i)
                EXPECT_EQ(bar.m_Sizes[i], 100 + i);
            EXPECT_EQ(bar.m_bFloating, 1);
            EXPECT_EQ(bar.m_ptFloatPos.x, 640);
            EXPECT_EQ(bar.m_ptFloatPos.y, 480);
            // The sample's {1, 2, 3, 4} fills left, right, top, bottom in that order, so right is
            // 2 and top is 3.
            EXPECT_EQ(bar.m_rcDocked.left, 1);
            EXPECT_EQ(bar.m_rcDocked.right, 2);
            EXPECT_EQ(bar.m_rcDocked.top, 3);
            EXPECT_EQ(bar.m_rcDocked.bottom, 4);
            EXPECT_EQ(bar.m_nDockBarID, 0xE81B);
            EXPECT_EQ(bar.m_bTextView, 1);
        }
        // Storing the loaded record again must give the same bytes, which also covers stored
        // fields not compared above. Comparing to a bool keeps the binary strings out of the
        // failure message.
        EXPECT_TRUE(Store(loaded, into) == stored);
    }
}

// Checks the bytes at computed offsets instead of reading them back, since a round trip would not
// notice a layout changed alike in storing and loading.
TEST(WorkspaceFile, WritesVersionOneAndFullPlacements)
{
    CWorkspaceFile workspace = Sample(false);
    CAppFileState state = State({});
    const std::string stored = Store(workspace, state);
    EXPECT_EQ(IntAt(stored, 0), 1);
    EXPECT_EQ(stored[4], 0);
    const WINDOWPLACEMENT& expected = workspace.m_WorkspaceDocs[0].m_Windows[0].m_Placement;
    // The first entry starts at 46, so after its four ints the placement byte is at 62 and the
    // placement itself at 63.
    const size_t at = kFirstWindowAt + 16;
    EXPECT_EQ(stored[at], 1);
    // The order in the file. The rectangle is stored as left, right, top, bottom, not in the order
    // left, top, right, bottom.
    const int32_t fields[] = {44,
                              static_cast<int32_t>(expected.flags),
                              static_cast<int32_t>(expected.showCmd),
                              expected.ptMinPosition.x,
                              expected.ptMinPosition.y,
                              expected.ptMaxPosition.x,
                              expected.ptMaxPosition.y,
                              expected.rcNormalPosition.left,
                              expected.rcNormalPosition.right,
                              expected.rcNormalPosition.top,
                              expected.rcNormalPosition.bottom};
    // Field i lies at 63 + 4 * i: the last one, bottom, at 103. The window order follows at 107
    // and the entry ends at 111.
    for (size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IntAt(stored, at + 1 + 4 * i), fields[i]);
    }
    // The second window has no placement: its byte 0 and then its order.
    const size_t second = kFirstWindowAt + kFullWindowBytes;
    // This entry starts at 46 + 65 = 111. Its page is the second int, at 115, the placement byte
    // is at 127 and the order at 128, so the entry takes 65 - 44 = 21 bytes.
    EXPECT_EQ(IntAt(stored, second + 4), 2);
    EXPECT_EQ(stored[second + 16], 0);
    EXPECT_EQ(IntAt(stored, second + 17), 0);
}

TEST(WorkspaceFile, NoLibraryEndsAfterTheCountZero)
{
    // Even with a bar state at hand, a workspace without libraries stores
    // none.
    CWorkspaceFile workspace = Sample(true);
    CAppFileState state = State({});
    const std::string stored = Store(workspace, state);
    // The last four bytes are the library count itself, so neither a path nor the bar byte follows
    // it.
    EXPECT_EQ(IntAt(stored, stored.size() - 4), 0);
    CWorkspaceFile loaded;
    CAppFileState into;
    EXPECT_EQ(Load(loaded, into, stored), 0u);
    EXPECT_EQ(loaded.m_pLibraryBarState, nullptr);
    EXPECT_TRUE(into.m_LibraryPathList.empty());

    // With libraries but without a bar state, the last byte says so.
    CWorkspaceFile noBar = Sample(false);
    CAppFileState withLibrary = State({"/libs/a.tvl"});
    const std::string barless = Store(noBar, withLibrary);
    EXPECT_EQ(barless.back(), 0);
    // Counted back from the end: the bar byte, the path of 4 + 11 bytes, then the count, which
    // starts 20 bytes before the end.
    EXPECT_EQ(IntAt(barless, barless.size() - 1 - (4 + 11) - 4), 1);
}

TEST(WorkspaceFile, CompactPlacementsReadAsTheirRectangleAlone)
{
    CWorkspaceFile workspace = Sample(true);
    CAppFileState state = State({"/libs/a.tvl"});
    const std::string stored = Store(workspace, state, CWorkspaceFile::kCompactPlacements);
    // The form byte follows the 4-byte version: 1 for compact placements, 0 for full ones.
    EXPECT_EQ(stored[4], 1);
    // A compact entry: four ints, the byte, three ints, four words, four ints, the order.
    EXPECT_EQ(IntAt(stored, kFirstWindowAt + 16 + 1 + 12 + 8),
              workspace.m_WorkspaceDocs[0].m_Windows[0].m_Placement.rcNormalPosition.left);

    CWorkspaceFile loaded;
    CAppFileState into;
    EXPECT_EQ(Load(loaded, into, stored), 0u);
    EXPECT_EQ(into.m_bAltFileForm, 1);
    ASSERT_EQ(loaded.m_WorkspaceDocs.size(), 2u);
    const CWorkspaceWindow& window = loaded.m_WorkspaceDocs[0].m_Windows[0];
    const WINDOWPLACEMENT& expected = workspace.m_WorkspaceDocs[0].m_Windows[0].m_Placement;
    EXPECT_EQ(window.m_nTool, 3);
    EXPECT_EQ(window.m_nWindowOrder, 2);
    // Only the rectangle comes from the file's values; the rest is set to fixed values. The
    // sample's first placement, from seed 2, had flags 2 and showCmd 2, so the 0 and 1 expected
    // here cannot be the original ones.
    EXPECT_EQ(window.m_Placement.length, 44u);
    EXPECT_EQ(window.m_Placement.flags, 0u);
    EXPECT_EQ(window.m_Placement.showCmd, 1u);
    EXPECT_EQ(window.m_Placement.ptMinPosition.x, -1);
    EXPECT_EQ(window.m_Placement.ptMinPosition.y, -1);
    EXPECT_EQ(window.m_Placement.ptMaxPosition.x, -1);
    EXPECT_EQ(window.m_Placement.ptMaxPosition.y, -1);
    EXPECT_EQ(window.m_Placement.rcNormalPosition.left, expected.rcNormalPosition.left);
    EXPECT_EQ(window.m_Placement.rcNormalPosition.right, expected.rcNormalPosition.right);
    EXPECT_EQ(window.m_Placement.rcNormalPosition.top, expected.rcNormalPosition.top);
    EXPECT_EQ(window.m_Placement.rcNormalPosition.bottom, expected.rcNormalPosition.bottom);
    // The entry after a compact one is read correctly only if the shorter placement was consumed
    // to its exact length.
    EXPECT_EQ(loaded.m_WorkspaceDocs[0].m_Windows[1].m_nObjectID, 17);
    // The bar holds its placement alone.
    ASSERT_NE(loaded.m_pLibraryBarState, nullptr);
    EXPECT_EQ(loaded.m_pLibraryBarState->m_Placement.rcNormalPosition.bottom,
              workspace.m_pLibraryBarState->m_Placement.rcNormalPosition.bottom);
    // The sample's bar placement, from seed 50, has showCmd 50 % 4 = 2. The sample's dock bar
    // number and text view are not in this form, so they load as 0.
    EXPECT_EQ(loaded.m_pLibraryBarState->m_Placement.showCmd, 1u);
    EXPECT_EQ(loaded.m_pLibraryBarState->m_nDockBarID, 0);
    EXPECT_EQ(loaded.m_pLibraryBarState->m_bTextView, 0);
}

// Makes a version 0 file out of a version 1 file: the version int at offset 0 is set to 0, and the
// closing byte, which says that there is no bar state, is removed.
TEST(WorkspaceFile, VersionZeroHasNoBarByte)
{
    CWorkspaceFile workspace = Sample(false);
    CAppFileState state = State({"/libs/a.tvl"});
    std::string stored = Store(workspace, state);
    PutInt(stored, 0, 0);
    stored.pop_back();
    CWorkspaceFile loaded;
    CAppFileState into;
    EXPECT_EQ(Load(loaded, into, stored), 0u);
    EXPECT_EQ(loaded.m_nVersion, 0);
    EXPECT_EQ(into.m_LibraryPathList.size(), 1u);
    EXPECT_EQ(loaded.m_pLibraryBarState, nullptr);
}

TEST(WorkspaceFile, BadCountsAreRefusedAndChangeNothing)
{
    CWorkspaceFile workspace = Sample(true);
    CAppFileState state = State({"/libs/a.tvl"});
    const std::string stored = Store(workspace, state);
    // The counts lie at 19, 42 and 221. For the last: 46 + 65 + 21 passes the first document's
    // windows, then come 20 bytes of path, a 4-byte count and a 65-byte entry.
    const size_t nDocsAt = 4 + 1 + (4 + 10);
    const size_t nWindowsAt = kFirstWindowAt - 4;
    const size_t nLibrariesAt = kFirstWindowAt + 2 * kFullWindowBytes - 44 + (4 + 16) + 4 + kFullWindowBytes;
    // Confirms the offsets on the intact file first. Otherwise a changed layout would have the
    // rows below damage other bytes and test something else.
    ASSERT_EQ(IntAt(stored, nDocsAt), 2);
    ASSERT_EQ(IntAt(stored, nWindowsAt), 2);
    ASSERT_EQ(IntAt(stored, nLibrariesAt), 1);
    struct Row {
        const char* id;
        size_t nAt;
        int32_t nValue;
    };
    // For each count there is a negative value, one far too large, and a moderate one that the
    // remaining bytes cannot fill.
    const Row rows[] = {
        {"documents -1", nDocsAt, -1},
        {"documents INT_MIN", nDocsAt, INT_MIN},
        {"documents INT_MAX", nDocsAt, INT_MAX},
        {"documents beyond the bytes", nDocsAt, 200},
        {"windows -5", nWindowsAt, -5},
        {"windows huge", nWindowsAt, 1 << 24},
        {"windows beyond the bytes", nWindowsAt, 50},
        {"libraries -1", nLibrariesAt, -1},
        {"libraries huge", nLibrariesAt, INT_MAX},
        {"libraries beyond the bytes", nLibrariesAt, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string bytes = stored;
        PutInt(bytes, row.nAt, row.nValue);
        CWorkspaceFile loaded;
        // Starts with a library path that the file does not hold, so a list replaced before the
        // failure would show.
        CAppFileState into = State({"/kept.tvl"});
        // Stays -1 when nothing is thrown, which fails the cause check below. Only archive
        // exceptions are caught, so a failed allocation for a huge count would fail the test as
        // well.
        int nCause = -1;
        try {
            Load(loaded, into, bytes);
        } catch (const CArchiveException& e) {
            nCause = e.m_cause;
        }
        // Either cause will do: a count may be rejected as such, or the reading may run into the
        // end of the file.
        EXPECT_TRUE(nCause == CArchiveException::badIndex || nCause == CArchiveException::endOfFile)
            << nCause;
        EXPECT_TRUE(loaded.m_WorkspaceDocs.empty());
        EXPECT_EQ(loaded.m_pLibraryBarState, nullptr);
        EXPECT_EQ(into.m_LibraryPathList, std::vector<CString>{"/kept.tvl"});
        EXPECT_EQ(into.m_SavedFolder, "/home/maps");
    }
}

TEST(WorkspaceFile, EveryTruncationIsRefusedAndChangesNothing)
{
    for (BYTE nForm : {CWorkspaceFile::kFullPlacements, CWorkspaceFile::kCompactPlacements}) {
        CWorkspaceFile workspace = Sample(true);
        CAppFileState state = State({"/libs/a.tvl", "/libs/b.tvl"});
        const std::string stored = Store(workspace, state, nForm);
        // Tries each proper prefix, from the empty file to the file without its last byte. The
        // full length is left out because it loads.
        for (size_t n = 0; n < stored.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "form " << int(nForm) << ", " << n << " of " << stored.size());
            CWorkspaceFile loaded;
            CAppFileState into;
            // Differs from the stored folder. Even when only the last byte is missing, this must
            // survive, so loading may hand over its results only after everything has been read.
            into.m_SavedFolder = "kept";
            EXPECT_THROW(Load(loaded, into, stored.substr(0, n)), CArchiveException);
            EXPECT_TRUE(loaded.m_WorkspaceDocs.empty());
            EXPECT_EQ(loaded.m_pLibraryBarState, nullptr);
            EXPECT_EQ(into.m_SavedFolder, "kept");
            EXPECT_TRUE(into.m_LibraryPathList.empty());
        }
    }
}

}  // namespace
