// Helpers that the document's own sources share; nothing outside the folder
// includes this header.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// A message box on the main window (or on the active window without one); the
// button chosen.
int MainWindowMessageBox(const CString& strText, const CString& strCaption, UINT nType);
