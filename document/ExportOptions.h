// CExportOptions: the export dialogs' remembered options, which live in the
// application's settings record and so outlast each document. The
// application hands out pointers to its fields; without an application
// every pointer is null and the exports start from the dialogs' defaults.
#pragma once

#include <array>

#include "document/EpsExportInfo.h"
#include "platform/base/WinTypes.h"

struct CExportOptions {
    // The picture options dialog's fields (width, height, depth, original
    // size, objects, use zoom, JPEG quality, show preview).
    std::array<int, 8>* imageExport = nullptr;
    // The HTML options dialog's fields.
    std::array<int, 12>* htmlExport = nullptr;
    // Shared by the picture and HTML exports.
    int* exportShared = nullptr;
    // The save dialog's last type (1-based filter index).
    DWORD* pictureFilterIndex = nullptr;
    // The EPS options dialog's objects and switches.
    CEpsExportInfo* epsExport = nullptr;
};
