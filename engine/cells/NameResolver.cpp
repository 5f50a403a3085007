// The process's name resolver: one pointer, installed by the library that
// knows the owners of cells.
#include "engine/cells/NameResolver.h"

namespace {

CNameResolver* g_pNameResolver = nullptr;  // not owned

}  // namespace

CNameResolver* GetNameResolver()
{
    return g_pNameResolver;
}

CNameResolver* SetNameResolver(CNameResolver* pResolver)
{
    CNameResolver* pPrevious = g_pNameResolver;
    g_pNameResolver = pResolver;
    return pPrevious;
}
