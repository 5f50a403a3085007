// keybd_event: keys a program types itself, queued with the real input
// after the host has had its say (a desktop host locks its own keyboard to
// match).
#include "platform/host/Host.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"

void keybd_event(BYTE bVk, BYTE /*bScan*/, DWORD dwFlags, uintptr_t /*dwExtraInfo*/)
{
    platform::InputEvent event;
    event.kind = (dwFlags & KEYEVENTF_KEYUP) ? platform::InputKind::KeyUp : platform::InputKind::KeyDown;
    event.nVirtualKey = bVk;
    platform::GetHost().InjectKey(event);
    platform::QueueInputEvent(event);
}
