// The template file's record around a map's content (the trailer that names
// the template's folder and library files) and the test that recognises a
// native document file by its header. The application's template and
// File/Open code call them.
#pragma once

#include "platform/base/WinTypes.h"

class CAppFileState;
class CArchiveEx;
class CVelmoraDoc;

// The document's content, then the trailer: an int 0, the alternative-form
// byte, the saved folder and the library paths. Storing writes the byte 0
// (this program's paths use backslashes) and returns 1. Loading: 0 when the
// content or the trailer is refused (the document then holds no pages,
// GetLoadError says why, and the application state is unchanged); else 1,
// with the byte and the folder stored and the paths appended to the list.
// The caller then reads or writes the chunks.
int SerializeTemplate(CArchiveEx& ar, CVelmoraDoc& doc, CAppFileState& state);

// 1 when the file looks like a native document of version 31 or later: at
// least 100 bytes, the version, and the magic in the fourth and fifth ints;
// else 0 (a compound file, a file that cannot be opened or read). The file
// is closed in every case.
int IsNativeDocumentFile(LPCTSTR pszPath);
