// Symbolic links.
#include "platform/base/SymbolicLink.h"

namespace platform {

BOOL CreateSymbolicLink(const CString& target, const CString& linkPath)
{
    // FIXME(exports): symlink(2) under a temporary name, renamed over the
    // link path.
    (void)target;
    (void)linkPath;
    return FALSE;
}

}  // namespace platform
