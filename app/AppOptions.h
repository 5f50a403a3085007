// CAppOptions: the program's settings record: the preferences, the page
// defaults of new documents, the view switches and the remembered options
// of the export dialogs. The application loads it from the profile section
// "Default values" when it starts and writes it back when the preferences
// are applied and when the main frame closes; the rest of the program reads
// and writes its fields directly. Lengths are page units (0.1 mm), colours
// 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>

#include "document/EpsExportInfo.h"
#include "maps/OutlineOptions.h"
#include "maps/SortOptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CAppOptions {
public:
    // The EPS options a run starts with: all objects, white, no pages,
    // every switch off.
    static CEpsExportInfo DefaultEpsExport()
    {
        CEpsExportInfo info;
        info.objects = CEpsExportInfo::kAllObjects;
        info.eps = 0;
        return info;
    }

    CAppOptions();

    // The picture export's background defaults: 1, white, 0, 0, 0, 0.
    void InitExportDefaults();

    // Imports through the XML reader take this mode.
    int m_nXmlImportMode = 2;
    CString m_strPathDraw;      // "PathDraw"
    CString m_strPathLibrary;   // "PathLibrary"
    CString m_strPathHelp;      // "PathHelp"
    CString m_strPathTemplate;  // "PathTemplate"
    // "PathBrowser": empty means the desktop's browser.
    CString m_strPathBrowser;
    CString m_strInetSearcher;  // "InetSearcher"
    int m_nMeasureIndex = 7;    // "MeasureIndex"
    double m_dPageSizeX = 2100.0;
    double m_dPageSizeY = 2970.0;
    int m_nPageSizeIndex = 2;  // 1 inch sizes, 2 metric
    int m_nCasePageSize = 1;
    BYTE m_nPageOrientation = 2;
    int m_nValueOrFormula = 1;
    double m_dSnapSensitive = 15.0;
    BYTE m_nPrintSize = 0;
    BYTE m_nPrintSizeCount = 0;
    int m_bShowStartDlg = 1;
    int m_bStartUsingTemplate = 1;
    CString m_strTemplateFile;
    // The task map's task list (an iCalendar file) the user picked; empty:
    // the desktop calendar's.
    CString m_strTaskListFile;
    int m_nUnused = -2;  // kept with its default; nothing reads it
    int m_bDockLibraryBar = 1;
    int m_bAutoScroll = 1;
    int m_bZoomSmallText = 1;
    int m_nMinTextSize = 7;
    COLORREF m_crNewDocument = 0xC0C0C0;
    // The desktop's application-workspace colour, taken by the constructor.
    COLORREF m_crAroundPage = 0;
    int m_bRememberSelection = 0;

    // The picture export dialog: width and height in pixels, colour depth,
    // size option, range (2 the selection), a further option, JPEG quality,
    // a further option.
    std::array<int, 8> m_imageExport = {200, 200, 24, 1, 2, 0, 75, 1};
    // The HTML export dialog, among them the JPEG quality, the picture size
    // and the background colour.
    std::array<int, 12> m_htmlExport = {0, 75, 1, 0, 1, 200, 200, 0xFFFFFF, 1, 1, 1, 1};
    // Shared by the picture and HTML export.
    int m_nExportShared = 1;
    // Export to picture's last file type (1-based) and the EPS options;
    // kept for the run only, never in the profile.
    DWORD m_nPictureFilterIndex = 1;
    CEpsExportInfo m_epsExport = DefaultEpsExport();
    // Sort Branches' last confirmed choice, for the run only: by name A to
    // Z, main branches only, at every start.
    CSortOptions m_sortOptions;
    // Export to Outline's options and last format, for the run only.
    COutlineOptions m_outlineOptions;

    CString m_strNickName;  // "NickName"; empty: the login name
    BYTE m_bViewTextNotesToolTips = 1;
    double m_dDistanceBetweenBranches = 65.0;
    BYTE m_bViewSymbolsToolTips = 1;
    BYTE m_bViewSymbolsBar = 1;
    // The outline export's remembered options.
    std::array<int, 8> m_outlineExport = {};
    int m_bPrintOption = 1;
    // The outline writers' remembered formats.
    std::array<BYTE, 3> m_outlineFormats = {};
    BYTE m_bRollMainToolBar = 0;
    BYTE m_bRollHelpToolBar = 0;
    BYTE m_bRollTextToolBar = 0;
    // Without a profile entry the status bar starts hidden.
    BYTE m_bViewStatusBar = 0;

    struct ExportDefaults {
        int32_t nMode = 1;
        int32_t crBackground = 0xFFFFFF;
        int32_t n3 = 0;
        int32_t n4 = 0;
        int32_t n5 = 0;
        int32_t n6 = 0;
    };
    ExportDefaults m_exportDefaults;
};

// The process's one record; it outlives the application object.
CAppOptions& GetAppOptions();
