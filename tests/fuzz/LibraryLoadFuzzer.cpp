// Fuzz target: a library file opened as the library bar opens one, through
// CLibrary::Load (the file, the record, the icon strip cut into icons and
// fitted to the items, the fonts). The input is the whole file. A file that
// is refused gives exactly one report ("Can't load library") and leaves the
// library empty; a file that loads has one icon per item, and what Save
// writes of it loads again and settles (see ArchiveFuzz.h). The file itself
// is only read. The reports are taken by the library itself: no one is
// there to answer a message box.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "library/Library.h"
#include "platform/user/ImageList.h"
#include "resources/MapsIds.h"
#include "tests/fuzz/ArchiveFuzz.h"

namespace {

// A library that keeps its reports instead of showing them.
class CQuietLibrary : public CLibrary {
public:
    void ReportError(UINT nStringID) const override { m_reports.push_back(nStringID); }
    mutable std::vector<UINT> m_reports;
};

void Require(bool bHolds, const char* pszWhat)
{
    if (bHolds)
        return;
    std::fprintf(stderr, "library file: %s\n", pszWhat);
    std::abort();
}

// This process's own scratch file (fuzzing may run several processes).
class CScratchFile {
public:
    explicit CScratchFile(const char* pszRole)
    {
        const char* pszFolder = std::getenv("TMPDIR");
        std::string name = std::string(pszFolder != nullptr && *pszFolder != 0 ? pszFolder : "/tmp")
            + "/kestrav_library_" + pszRole + "_XXXXXX";
        const int fd = ::mkstemp(name.data());
        Require(fd >= 0, "no scratch file");
        ::close(fd);
        m_strPath = name;
    }
    ~CScratchFile() { ::unlink(m_strPath.c_str()); }
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    const std::string& Path() const { return m_strPath; }
    void Write(const void* data, size_t size) const
    {
        std::ofstream out(m_strPath, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(out.good(), "the scratch file cannot be written");
    }
    std::string Read() const
    {
        std::ifstream in(m_strPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string m_strPath;
};

int IconCount(CLibrary& library)
{
    return ImageList_GetImageCount(library.GetImageList()->GetSafeHandle());
}

// Loads the file; a load must leave the file as it was, and end either
// refused with one report and nothing read, or read with one icon per item.
bool LoadChecked(CQuietLibrary& library, const CScratchFile& file)
{
    const std::string before = file.Read();
    const BOOL bLoaded = library.Load(file.Path().c_str());
    Require(file.Read() == before, "the load changed the file");
    if (!bLoaded) {
        Require(library.m_reports.size() == 1 && library.m_reports[0] == IDS_CANT_LOAD_LIBRARY,
                "a refused file gives other than one \"Can't load library\"");
        Require(library.GetItemCount() == 0 && IconCount(library) == 0,
                "a refused file added items or icons");
        Require(library.m_strName == CLibrary::kDefaultName, "a refused file named the library");
        return false;
    }
    Require(library.m_reports.empty(), "a file that loads was reported");
    Require(IconCount(library) == library.GetItemCount(), "not one icon per item after a load");
    Require(!library.IsModified(), "a loaded library is modified");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CScratchFile input("input");
    static const CScratchFile saved("saved");
    ResetFormulaEngine();
    input.Write(data, size);
    CQuietLibrary library;
    if (!LoadChecked(library, input))
        return 0;
    // What a save writes loads again, and saving that settles.
    Require(library.Save(saved.Path().c_str()) && library.m_reports.empty(),
            "a loaded library does not save");
    fuzz_archive::RequireSettledStore(
        saved.Read(),
        [&](const std::string& bytes, std::string& stored) {
            input.Write(bytes.data(), bytes.size());
            CQuietLibrary again;
            if (!LoadChecked(again, input))
                return false;
            Require(again.GetItemCount() == library.GetItemCount(), "a saved library reads back other items");
            Require(again.Save(saved.Path().c_str()) && again.m_reports.empty(),
                    "a saved library does not save");
            stored = saved.Read();
            return true;
        },
        "library file");
    return 0;
}
