// The built-in library slots, their loading and lookups.
#include "maps/BuiltInLibraries.h"

BOOL LoadBuiltInLibraries(const CString& /*strFolder*/)
{
    return FALSE;
}

void DeleteBuiltInLibraries()
{
}

CMasterLibrary* GetBranchesLibrary()
{
    return nullptr;
}

CMasterLibrary* GetCodesLibrary()
{
    return nullptr;
}

CMasterLibrary* GetSpecialLibrary()
{
    return nullptr;
}

CPaint* FindBranchMaster(const CString& /*strName*/)
{
    return nullptr;
}

CFontTable* GetBranchesFontTable()
{
    return nullptr;
}

CPaint* GetSymbolMaster(int /*nCode*/)
{
    return nullptr;
}

int GetSymbolCount()
{
    return 0;
}
