// Export to Outline (command 1252): the save dialog whose filter remembers
// the last format, read-only files refused, the writer of the chosen
// extension, and the written file handed to the desktop.
#pragma once

#include "maps/OutlineOptions.h"
#include "platform/base/String.h"

class CMapViewRole;
class CWnd;

// strDocPath: the document's path (the proposed name is it without its
// extension). The current folder is the same afterwards.
void RunExportOutlineCommand(CMapViewRole& view, COutlineOptions& options, const CString& strDocPath,
                             CWnd* pParent);
