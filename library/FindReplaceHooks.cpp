// Find/Replace (command 33400) in the application, registered as this
// library loads and installed when the program starts: the dialog runs
// modally on the active map's view, or on none, and the application holds
// it while it runs.
#include "app/AppHooks.h"
#include "library/FindReplaceDlg.h"
#include "view/VelmoraView.h"

namespace {

void RunFindReplace(CView* pView, CWnd*& pDialog)
{
    // One dialog at a time.
    if (pDialog != nullptr)
        return;
    CFindReplaceDlg dialog(dynamic_cast<CVelmoraView*>(pView), nullptr);
    pDialog = &dialog;
    dialog.DoModal();
    pDialog = nullptr;
}

void InstallFindReplaceHooks(CAppHooks& hooks)
{
    hooks.findReplace = RunFindReplace;
}

const bool s_bFindReplaceHooksInstalled = (AddAppHooksInstaller(InstallFindReplaceHooks), true);

}  // namespace
