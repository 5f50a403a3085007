// The reader of library files that the library folder installs.
#include "maps/MasterLibrary.h"

#include <utility>

namespace {

MasterLibraryReader& Reader()
{
    static MasterLibraryReader reader;
    return reader;
}

}  // namespace

void SetMasterLibraryReader(MasterLibraryReader reader)
{
    Reader() = std::move(reader);
}

std::unique_ptr<CMasterLibrary> ReadMasterLibrary(const CString& strPath, bool* pbDamaged)
{
    if (pbDamaged != nullptr)
        *pbDamaged = false;
    return Reader() ? Reader()(strPath, pbDamaged) : nullptr;
}
