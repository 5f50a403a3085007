// The program's private clipboard records as the tests need them: read
// back from the clipboard after a Copy, or written for a library item as
// the library bar's copy writes it.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

class CPaint;
class CVelmoraView;

namespace viewtest {

// The bytes of the clipboard's block of the format; empty when there is
// none.
std::string ClipboardBlock(HWND hWnd, UINT nFormat);

// The "Tavolen Library Object" record of the object as a library item
// (content group, icon record "Topic", the document's fonts).
std::string LibraryItemRecord(CVelmoraView* pView, CPaint* pObject);

}  // namespace viewtest
