// The failure path of VERIFY and ASSERT.
#include "platform/base/Verify.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void VerifyFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "VERIFY failed: %s at %s:%d\n", condition, file, line);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace platform
