// CWorkspaceFile: the workspace file's record (.tvw) over the plain
// workspace records: which documents were open with their map windows, the
// folder the workspace was saved from, the open libraries and the library
// bar's place. The application fills the records before storing and acts on
// them after loading; this class only writes and reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/WorkspaceRecords.h"
#include "platform/base/WinTypes.h"

class CAppFileState;
class CArchiveEx;

class CWorkspaceFile {
public:
    // The version the program writes.
    static constexpr int32_t kVersion = 1;
    // The placement forms of the file's second field: the program writes
    // full placements; any other value means compact ones.
    static constexpr BYTE kFullPlacements = 0;
    static constexpr BYTE kCompactPlacements = 1;
    // More of these than this make a file damaged.
    static constexpr int kMaxDocuments = 10000;
    static constexpr int kMaxWindows = 10000;
    static constexpr int kMaxLibraries = 10000;

    CWorkspaceFile();
    ~CWorkspaceFile();
    CWorkspaceFile(CWorkspaceFile&&) noexcept;
    CWorkspaceFile& operator=(CWorkspaceFile&&) noexcept;

    // Storing writes version 1, full placements, the state's saved folder,
    // the documents, the state's library list and, when it holds a library,
    // the bar state (present when m_pLibraryBarState is set). Loading reads
    // any version: it sets the state's m_bAltFileForm and m_SavedFolder,
    // appends the libraries to its m_LibraryPathList and the documents to
    // m_WorkspaceDocs, and replaces m_pLibraryBarState when the file holds
    // one. Reading throws the archive's exceptions on the end of the data
    // and, for a count that is negative, too large or beyond what the file
    // can hold, badIndex; a read that fails changes nothing.
    void Serialize(CArchiveEx& ar, CAppFileState& state);
    // Storing in the given placement form, for files as other writers made
    // them; loading as above.
    void SerializeInForm(CArchiveEx& ar, CAppFileState& state, BYTE nForm);

    // The version the last load read.
    int32_t m_nVersion = kVersion;
    std::vector<CWorkspaceDoc> m_WorkspaceDocs;
    std::unique_ptr<CLibraryBarState> m_pLibraryBarState;

private:
    void Store(CArchiveEx& ar, const CAppFileState& state, BYTE nForm);
    void Load(CArchiveEx& ar, CAppFileState& state);
};

// A window placement in full form: eleven ints (length, flags, showCmd, the
// minimised and maximised positions, then the normal rectangle's left,
// right, top and bottom: right before top).
void SerializePlacement(CArchiveEx& ar, WINDOWPLACEMENT& placement);
// The compact form: three ints, the low 16 bits of the two positions as four
// words, the normal rectangle as four ints. Reading sets length 44, flags 0,
// showCmd 1 whatever the file holds, and both positions to (-1, -1).
void SerializePlacementCompact(CArchiveEx& ar, WINDOWPLACEMENT& placement);
