// The text-note bar's hooks in the application, registered as this library
// loads and installed when the program starts: the main frame makes the bar
// and starts it as it was last shown.
#include "app/AppHooks.h"
#include "library/TextNoteBar.h"

namespace {

void InstallTextNoteHooks(CAppHooks& hooks)
{
    hooks.createTextNoteBar = CreateTextNoteBar;
    hooks.startTextNoteBar = [](CControlBar& bar) {
        if (auto* pBar = dynamic_cast<CTextNoteBar*>(&bar))
            pBar->StartAsLastShown();
    };
}

const bool s_bTextNoteHooksInstalled = (AddAppHooksInstaller(InstallTextNoteHooks), true);

}  // namespace
