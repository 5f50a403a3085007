// Export to Outline over a map view: the maps of the view's page collected
// for the writers, the options step on COutlinePrompt, the three writers as
// the command and Save As call them, and the branches' own formatting from
// their text blocks.
#pragma once

#include "maps/OutlineOptions.h"
#include "maps/OutlineWriter.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMapViewRole;
class CWnd;

// The formats, as m_nLastFormat keeps them.
enum : BYTE { kOutlineText = 0, kOutlineHtml = 1, kOutlineRtf = 2 };

// The run's options: the application's settings record once it installs
// it, else a record of this library's.
COutlineOptions& GetOutlineOptions();
void SetOutlineOptionsStore(COutlineOptions* pOptions);

// The top-level central themes of the view's page in the page's order, each
// with its branches in the map's order; the title is the drawing's, or the
// document's path without its extension.
COutlineDocument CollectOutlineMaps(CMapViewRole& view);

// Whether the page has a top-level central theme (one inside a group does
// not count).
BOOL HasTopLevelCentralTheme(CMapViewRole& view);

// The options step: m_nLastFormat becomes nFormat and COutlinePrompt runs on
// the options; OK copies the choices back. FALSE on Cancel.
BOOL RunOutlineOptions(COutlineOptions& options, BYTE nFormat, CWnd* pParent);

// A writer: the options step, then the file written whole (the old file
// stays on any failure, which is reported). TRUE when written.
BOOL ExportOutline(CMapViewRole& view, const CString& strPath, BYTE nFormat, COutlineOptions& options,
                   CWnd* pParent);

// The format a chosen file is written in: HTML for .html and .htm, RTF for
// .rtf (any letter case), text otherwise.
BYTE OutlineFormatOfPath(const CString& strPath);
// Whether the written file is handed to the desktop: txt, htm, html, rtf.
BOOL IsOutlineOpenedAfterExport(const CString& strPath);
