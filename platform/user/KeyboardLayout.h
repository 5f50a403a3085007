// Keyboard layouts as a program sees them: one layout, that of the process's
// language and code page. The desktop's input method does the real work.
#pragma once

#include "platform/user/WindowTypes.h"

KESTRAV_DECLARE_HANDLE(HKL);

#define KLF_ACTIVATE 0x00000001u
#define KLF_REORDER 0x00000008u
#define KLF_SETFORPROCESS 0x00000100u
#define HKL_PREV 0
#define HKL_NEXT 1

// The one layout (its low word the user's language), for any thread.
HKL GetKeyboardLayout(DWORD idThread);

// Changes nothing; returns the one layout, or null for a handle that is
// neither it nor HKL_PREV/HKL_NEXT.
HKL ActivateKeyboardLayout(HKL hkl, UINT Flags);
