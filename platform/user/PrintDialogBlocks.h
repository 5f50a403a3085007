// The print dialogs' device mode and device names blocks: read from the
// caller's (checked, since a block may be too small or a name unterminated)
// and written back.
#pragma once

#include <string>

#include "platform/gdi/Printer.h"
#include "platform/gdi/PrinterList.h"

namespace platform::printdlg {

// The printer the blocks name: the device names' device, else the device
// mode's; empty when neither holds a sound name.
std::string DeviceNameOf(HGLOBAL hDevNames, HGLOBAL hDevMode);
// A printer's defaults with its name, size and a scale in range.
DEVMODE DevModeFor(const PrinterInfo& info);
// The caller's device mode when it is whole, else the printer's defaults;
// the name and the scale made sound either way.
DEVMODE DevModeFrom(HGLOBAL hDevMode, const PrinterInfo& info);
// Sets the paper: its code for a known paper, its width and length else.
void SetPaper(DEVMODE& dm, const PrinterMedia& media);
// The scale the dialog shows: 100 when the mode holds none.
int ScaleOf(const DEVMODE& dm);
// Writes the printer's names and the mode into the record's blocks: the mode
// into the caller's block when it is large enough, new blocks otherwise
// (the old ones freed). FALSE when memory is short; the record unchanged.
bool WriteBlocks(PRINTDLG& pd, const PrinterInfo& info, const DEVMODE& dm);

}  // namespace platform::printdlg
