// The process's one set of Save As writers.
#include "document/SaveAsHooks.h"

namespace {

CSaveAsHooks g_hooks;

}  // namespace

CSaveAsHooks& GetSaveAsHooks()
{
    return g_hooks;
}

void ResetSaveAsHooks()
{
    g_hooks = CSaveAsHooks();
}
