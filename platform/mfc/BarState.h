// The bar state of a frame in a profile held in memory: what
// CFrameWnd::SaveBarState and LoadBarState write to and read from the
// application's profile file, open to tests and the fuzz target. The layout
// (sections "<name>-Summary" and "<name>-Bar<n>") is described in
// docs/platform.md.
#pragma once

#include "platform/base/WinTypes.h"

class CFrameWnd;
class CProfileFile;

namespace platform {

// No more bar entries than this are written or read.
constexpr int kMaxBarStateEntries = 256;

// Replaces the frame's bar state in the profile: each bar of the frame with
// an id (dock bars aside), in the order the bars joined the frame.
void WriteBarState(const CFrameWnd& frame, CProfileFile& profile, LPCTSTR lpszProfileName);

// Places the frame's bars as the profile says, as far as it is sound: an
// entry for a bar the frame lacks, or for a bar already named, is skipped;
// a field that is missing, not a number or out of range is ignored with
// what depends on it (a bad side or row leaves the bar where it is, a bad
// visibility its visibility); floating bars are pulled onto the work area
// so their captions can be reached. Bars it does not name keep their place
// and follow the named ones on their side.
void ReadBarState(CFrameWnd& frame, const CProfileFile& profile, LPCTSTR lpszProfileName);

}  // namespace platform
