// The process's current view context pointer.
#include "engine/render/CurrentContext.h"

namespace {

CViewContext* g_pCurrentContext = nullptr;  // not owned

}  // namespace

CViewContext* GetCurrentViewContext()
{
    return g_pCurrentContext;
}

void SetCurrentViewContext(CViewContext* pContext)
{
    g_pCurrentContext = pContext;
}

void ResetCurrentViewContext()
{
    g_pCurrentContext = nullptr;
}
