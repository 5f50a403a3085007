// Sleep: the calling thread waits on the host's clock. The message queue is
// neither read nor dispatched meanwhile: what arrives stays queued. On the
// headless host the virtual clock jumps (within the wait budget), so tests
// never really wait.
#pragma once

#include "platform/base/WinTypes.h"

// Returns once dwMilliseconds (at most 0x7FFFFFFF) have passed on the
// host's clock; 0 returns at once.
void Sleep(DWORD dwMilliseconds);
