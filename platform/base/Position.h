// POSITION: the opaque cursor of the class library's lists and maps. It names
// a node of one container; only that container can read it, and a null
// POSITION means "none" (past the end, or not found).
#pragma once

struct __POSITION;
using POSITION = __POSITION*;
