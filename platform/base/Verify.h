// Traps for states that cannot happen. VERIFY evaluates its condition in every
// build; a failure aborts a debug build and is logged in a release build.
// ASSERT is for checks too costly for release builds and vanishes there.
#pragma once

namespace platform {
// Reports a failed check with its source location; aborts unless NDEBUG.
void VerifyFailed(const char* condition, const char* file, int line);
}  // namespace platform

#define VERIFY(cond) ((cond) ? (void)0 : ::platform::VerifyFailed(#cond, __FILE__, __LINE__))

#ifdef NDEBUG
#define ASSERT(cond) ((void)0)
#else
#define ASSERT(cond) VERIFY(cond)
#endif
