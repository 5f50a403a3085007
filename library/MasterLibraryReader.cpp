// The reader of library files the mind-map tools load their built-in
// libraries with, installed as this library is loaded.
#include <memory>

#include "library/Library.h"
#include "maps/MasterLibrary.h"

namespace {

std::unique_ptr<CMasterLibrary> ReadLibraryFile(const CString& /*strPath*/, bool* /*pbDamaged*/)
{
    return nullptr;
}

const bool s_bInstalled = (SetMasterLibraryReader(&ReadLibraryFile), true);

}  // namespace
