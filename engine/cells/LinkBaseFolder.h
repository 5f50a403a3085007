// The base folder of relative links: one process-wide folder that the open
// or last saved document sets to its own folder, and against which hyperlink
// editing and opening and the collection of linked files resolve relative
// paths.
#pragma once

#include "platform/base/String.h"

// The folder (no trailing separator); empty until a document with a path
// sets it.
CString GetLinkBaseFolder();
void SetLinkBaseFolder(const CString& strFolder);
// Empties it again (tests).
void ResetLinkBaseFolder();
