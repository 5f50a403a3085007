// The window classes the platform itself provides (controls, dialogs and the
// like): each is declared once, when its module loads, and registered when a
// program first names it, so that ResetWindowManager, which unregisters every
// class without windows, leaves them as a fresh process has them.
#pragma once

#include "platform/user/WindowTypes.h"

namespace platform {

// Declares a class the platform provides (the name and strings are copied).
// It registers on first use (CreateWindowEx, GetClassInfo) under its name,
// with a fresh atom and class longs as declared; SetClassLong changes last
// until the next reset. A program's own class of the same name takes
// precedence while it is registered. FALSE for an invalid record or a name
// already declared.
BOOL DeclareSystemClass(const WNDCLASSEX& wc);

}  // namespace platform
