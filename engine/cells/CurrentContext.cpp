// The process's current view context pointer.
#include "engine/cells/CurrentContext.h"

namespace {

CViewContextBase* g_pCurrentContext = nullptr;  // not owned

}  // namespace

CViewContextBase* GetCurrentViewContext()
{
    return g_pCurrentContext;
}

void SetCurrentViewContext(CViewContextBase* pContext)
{
    g_pCurrentContext = pContext;
}

void ResetCurrentViewContext()
{
    g_pCurrentContext = nullptr;
}
