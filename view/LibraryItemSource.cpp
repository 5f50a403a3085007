// The installed library item source.
#include "view/LibraryItemSource.h"

namespace {

CLibraryItemSource* g_pLibraryItemSource = nullptr;  // not owned

}  // namespace

void SetLibraryItemSource(CLibraryItemSource* pSource)
{
    g_pLibraryItemSource = pSource;
}

CLibraryItemSource* GetLibraryItemSource()
{
    return g_pLibraryItemSource;
}
