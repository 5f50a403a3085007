// The folder the picture dialogs of the map view start in: the last folder
// one of them showed, kept for the whole program. Empty at the start, when
// the dialogs open in the current directory, which they never change.
#pragma once

#include "platform/base/String.h"

CString& LastPictureFolder();
