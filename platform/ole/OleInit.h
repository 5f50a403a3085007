// Starting the OLE side of the application and keeping it alive: COM's
// initialisation count, the application's object lock and whether the user
// or a container is in control. Everything runs in this process, so
// initialising only counts; the lock decides when the application may end.
#pragma once

#include "platform/ole/Com.h"

// S_OK for the first call, S_FALSE for each call while initialised; every
// successful call is paired with one CoUninitialize.
HRESULT CoInitialize(void* pvReserved);
void CoUninitialize();

// Initialises COM for the application (once; later calls succeed and
// change nothing). TRUE on success. The class library's end of the process
// (AfxWinTerm) then runs AfxOleTerm.
BOOL AfxOleInit();
// Ends what AfxOleInit began, once: the data object of ours on the
// clipboard renders every format into the clipboard and goes
// (OleFlushClipboard), so that what the user copied outlives the program;
// then AfxOleInit's initialisation is given back. Nothing when AfxOleInit
// was not called.
void AfxOleTerm();

// The lock that objects (documents, items) hold on the application. When the
// last lock goes while the user is not in control (a container started the
// application), the application ends: its main window is destroyed when
// enabled, else WM_QUIT is posted; user control is taken first so that this
// happens once.
void AfxOleLockApp();
void AfxOleUnlockApp();
// TRUE when no object holds the application.
BOOL AfxOleCanExitApp();

// Whether the user, rather than a container, controls the application. TRUE
// until a start for embedding says otherwise.
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();

namespace platform {

// Tests' reset: not initialised, no locks, the user in control.
void ResetOleState();

}  // namespace platform
