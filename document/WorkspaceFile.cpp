// The workspace file's record: the header (version, placement form, saved
// folder), the documents with their window entries, the library paths and
// the library bar's state, with the two forms of a window placement. The
// reader checks each count against the bytes the file still holds and
// gathers everything before it changes the records.
#include "document/WorkspaceFile.h"

#include <utility>

#include "document/AppFileState.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Exceptions.h"

namespace {

// The fewest bytes of a document record (the path's length and the window
// count), of a window entry (four ints, the placement byte, the order) and of
// a library path (its length).
constexpr uint64_t kMinDocumentBytes = 8;
// Four ints of 4 bytes, the placement byte and the 4-byte order give 16 + 1 + 4 = 21. A placement
// is optional, so its own bytes are not counted here.
constexpr uint64_t kMinWindowBytes = 21;
constexpr uint64_t kMinLibraryBytes = 4;

// What a compact placement reads as, whatever the file holds.
constexpr UINT kCompactLength = 44;
constexpr UINT kCompactShowCmd = 1;

// Reads a count and throws badIndex unless it lies in 0 to nMax and that many smallest records
// could fit in what is left. With 100 bytes left and 21 per window, 4 windows (84) pass and 5
// (105) throw. The negative test comes first because the cast would turn a negative count into a
// huge one, and the 64-bit product cannot overflow.
int ReadCount(CArchiveEx& ar, int nMax, uint64_t nMinBytes)
{
    const int32_t n = ar.ReadInt();
    if (n < 0 || n > nMax || static_cast<uint64_t>(n) * nMinBytes > ar.GetRemaining())
        throw CArchiveException(CArchiveException::badIndex);
    return n;
}

// One call serves both directions, so a record built from these helpers lists its fields once and
// is read in the order it was written.
void SerializeInt(CArchiveEx& ar, int32_t& value)
{
    if (ar.IsStoring())
        ar.WriteInt(value);
    else
        value = ar.ReadInt();
}

void SerializeUInt(CArchiveEx& ar, UINT& value)
{
    if (ar.IsStoring())
        ar.WriteUInt(value);
    else
        value = ar.ReadUInt();
}

void SerializeByte(CArchiveEx& ar, BYTE& value)
{
    if (ar.IsStoring())
        ar.WriteByte(value);
    else
        value = ar.ReadByte();
}

// The file order is left, right, top, bottom, not the left, top, right, bottom of RECT, so the
// structure cannot be written as one block.
void SerializeNormalRect(CArchiveEx& ar, RECT& rc)
{
    SerializeInt(ar, rc.left);
    SerializeInt(ar, rc.right);
    SerializeInt(ar, rc.top);
    SerializeInt(ar, rc.bottom);
}

void SerializeAnyPlacement(CArchiveEx& ar, WINDOWPLACEMENT& placement, bool bCompact)
{
    if (bCompact)
        SerializePlacementCompact(ar, placement);
    else
        SerializePlacement(ar, placement);
}

// The bar record; the compact form holds the placement alone.
void SerializeBarState(CArchiveEx& ar, CLibraryBarState& bar, bool bCompact)
{
    SerializeAnyPlacement(ar, bar.m_Placement, bCompact);
    // When loading the compact form, the fields below keep the values the bar was constructed
    // with.
    if (bCompact)
        return;
    for (int32_t& nSize : bar.m_Sizes)
        SerializeInt(ar, nSize);
    SerializeByte(ar, bar.m_bFloating);
    SerializeInt(ar, bar.m_ptFloatPos.x);
    SerializeInt(ar, bar.m_ptFloatPos.y);
    SerializeNormalRect(ar, bar.m_rcDocked);
    SerializeInt(ar, bar.m_nDockBarID);
    SerializeByte(ar, bar.m_bTextView);
}

void SerializeWindow(CArchiveEx& ar, CWorkspaceWindow& window, bool bCompact)
{
    SerializeInt(ar, window.m_nKind);
    SerializeInt(ar, window.m_nPage);
    SerializeInt(ar, window.m_nObjectID);
    SerializeInt(ar, window.m_nTool);
    // Storing writes any nonzero flag as 1. Loading replaces this value with the file's byte,
    // where any nonzero value announces a placement.
    BYTE bPlacement = window.m_bHasPlacement != 0 ? 1 : 0;
    SerializeByte(ar, bPlacement);
    window.m_bHasPlacement = bPlacement;
    // Without a placement the order follows the flag byte directly. With one, the full form adds
    // 44 bytes and the compact form 36, so writer and reader must agree on bCompact.
    if (bPlacement != 0)
        SerializeAnyPlacement(ar, window.m_Placement, bCompact);
    SerializeInt(ar, window.m_nWindowOrder);
}

}  // namespace

void SerializePlacement(CArchiveEx& ar, WINDOWPLACEMENT& placement)
{
    SerializeUInt(ar, placement.length);
    SerializeUInt(ar, placement.flags);
    SerializeUInt(ar, placement.showCmd);
    SerializeInt(ar, placement.ptMinPosition.x);
    SerializeInt(ar, placement.ptMinPosition.y);
    SerializeInt(ar, placement.ptMaxPosition.x);
    SerializeInt(ar, placement.ptMaxPosition.y);
    SerializeNormalRect(ar, placement.rcNormalPosition);
}

// Stores the two positions as 16-bit words and the rest at full width. Only the normal rectangle
// survives a round trip: a window stored with showCmd 3 reads back with 1.
void SerializePlacementCompact(CArchiveEx& ar, WINDOWPLACEMENT& placement)
{
    if (ar.IsStoring()) {
        ar.WriteUInt(placement.length);
        ar.WriteUInt(placement.flags);
        ar.WriteUInt(placement.showCmd);
        // The cast keeps the low 16 bits, so -1 is stored as 65535.
        ar.WriteWord(static_cast<WORD>(placement.ptMinPosition.x));
        ar.WriteWord(static_cast<WORD>(placement.ptMinPosition.y));
        ar.WriteWord(static_cast<WORD>(placement.ptMaxPosition.x));
        ar.WriteWord(static_cast<WORD>(placement.ptMaxPosition.y));
    } else {
        // The three ints and four words are read only to move past their 20 bytes; skipping fewer
        // would misplace the rectangle that follows.
        for (int i = 0; i < 3; ++i)
            ar.ReadInt();
        for (int i = 0; i < 4; ++i)
            ar.ReadWord();
        placement.length = kCompactLength;
        placement.flags = 0;
        placement.showCmd = kCompactShowCmd;
        placement.ptMinPosition = {-1, -1};
        placement.ptMaxPosition = {-1, -1};
    }
    SerializeNormalRect(ar, placement.rcNormalPosition);
}

CWorkspaceFile::CWorkspaceFile() = default;

CWorkspaceFile::~CWorkspaceFile() = default;

CWorkspaceFile::CWorkspaceFile(CWorkspaceFile&&) noexcept = default;

CWorkspaceFile& CWorkspaceFile::operator=(CWorkspaceFile&&) noexcept = default;

void CWorkspaceFile::Serialize(CArchiveEx& ar, CAppFileState& state)
{
    SerializeInForm(ar, state, kFullPlacements);
}

// nForm matters only when storing; a load takes the form from the file's own byte.
void CWorkspaceFile::SerializeInForm(CArchiveEx& ar, CAppFileState& state, BYTE nForm)
{
    if (ar.IsStoring())
        Store(ar, state, nForm);
    else
        Load(ar, state);
}

void CWorkspaceFile::Store(CArchiveEx& ar, const CAppFileState& state, BYTE nForm)
{
    // Any form byte other than kFullPlacements means compact, and Load applies the same test.
    const bool bCompact = nForm != kFullPlacements;
    ar.WriteInt(kVersion);
    ar.WriteByte(nForm);
    ArchiveWriteString(ar, state.m_SavedFolder);
    ar.WriteInt(static_cast<int32_t>(m_WorkspaceDocs.size()));
    for (CWorkspaceDoc& doc : m_WorkspaceDocs) {
        ArchiveWriteString(ar, doc.m_strPath);
        ar.WriteInt(static_cast<int32_t>(doc.m_Windows.size()));
        for (CWorkspaceWindow& window : doc.m_Windows)
            SerializeWindow(ar, window, bCompact);
    }
    ar.WriteInt(static_cast<int32_t>(state.m_LibraryPathList.size()));
    for (const CString& strPath : state.m_LibraryPathList)
        ArchiveWriteString(ar, strPath);
    // With no libraries the file ends here, without even the bar's flag byte; Load expects that
    // byte only after a nonzero library count.
    if (state.m_LibraryPathList.empty())
        return;
    ar.WriteByte(m_pLibraryBarState ? 1 : 0);
    if (m_pLibraryBarState)
        SerializeBarState(ar, *m_pLibraryBarState, bCompact);
}

void CWorkspaceFile::Load(CArchiveEx& ar, CAppFileState& state)
{
    const int32_t nVersion = ar.ReadInt();
    const BYTE nForm = ar.ReadByte();
    const bool bCompact = nForm != kFullPlacements;
    CString strFolder;
    ArchiveReadString(ar, strFolder);

    std::vector<CWorkspaceDoc> docs;
    const int nDocs = ReadCount(ar, kMaxDocuments, kMinDocumentBytes);
    for (int i = 0; i < nDocs; ++i) {
        CWorkspaceDoc doc;
        ArchiveReadString(ar, doc.m_strPath);
        const int nWindows = ReadCount(ar, kMaxWindows, kMinWindowBytes);
        for (int j = 0; j < nWindows; ++j) {
            // A new window for each entry, so one without a placement keeps its initial placement
            // and not the previous entry's.
            CWorkspaceWindow window;
            SerializeWindow(ar, window, bCompact);
            doc.m_Windows.push_back(window);
        }
        docs.push_back(std::move(doc));
    }

    std::vector<CString> libraries;
    const int nLibraries = ReadCount(ar, kMaxLibraries, kMinLibraryBytes);
    for (int i = 0; i < nLibraries; ++i) {
        CString strPath;
        ArchiveReadString(ar, strPath);
        libraries.push_back(strPath);
    }

    std::unique_ptr<CLibraryBarState> pBar;
    // The order of the tests matters: the flag byte is consumed only when there are libraries and
    // the version is above 0. Otherwise no bar is read.
    if (nLibraries > 0 && nVersion > 0 && ar.ReadByte() != 0) {
        pBar = std::make_unique<CLibraryBarState>();
        SerializeBarState(ar, *pBar, bCompact);
    }

    // Reached only once the whole record has been read, so an exception from the archive leaves
    // the state and this object as they were.
    m_nVersion = nVersion;
    state.m_bAltFileForm = nForm;
    state.m_SavedFolder = strFolder;
    // Libraries and documents are appended to what the lists already hold: loading 2 paths into a
    // list of 3 leaves 5, duplicates included.
    for (CString& strPath : libraries)
        state.m_LibraryPathList.push_back(strPath);
    for (CWorkspaceDoc& doc : docs)
        m_WorkspaceDocs.push_back(std::move(doc));
    // A file without a bar record leaves the present bar state in place.
    if (pBar)
        m_pLibraryBarState = std::move(pBar);
}
