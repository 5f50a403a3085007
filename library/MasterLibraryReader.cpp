// The reader of library files the mind-map tools load their built-in
// libraries with, installed as this library is loaded.
#include <memory>

#include "engine/cells/ArchiveEx.h"
#include "library/Library.h"
#include "maps/MasterLibrary.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

namespace {

void MarkDamaged(bool* pbDamaged)
{
    if (pbDamaged != nullptr)
        *pbDamaged = true;
}

std::unique_ptr<CMasterLibrary> ReadLibraryFile(const CString& strPath, bool* pbDamaged)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return nullptr;
    auto pLibrary = std::make_unique<CLibrary>();
    pLibrary->SetPathName(strPath);
    try {
        // An empty file is a library without items, which the caller reports.
        if (file.GetLength() != 0) {
            CArchiveEx ar(&file, CArchiveEx::load, 4096);
            pLibrary->Serialize(ar);
            ar.Close();
        }
    } catch (CException&) {
        // Out of memory (std::bad_alloc) is no damage: it passes to the
        // caller, which gives up without a word.
        MarkDamaged(pbDamaged);
        return nullptr;
    }
    return pLibrary;
}

const bool s_bLibraryReaderInstalled = (SetMasterLibraryReader(&ReadLibraryFile), true);

}  // namespace
