// The template server of maps embedded in other documents: a new embedded
// map is a new document of the map template.
#pragma once

#include "platform/ole/Com.h"
#include "platform/ole/OleTemplateServer.h"

// The class id of an embedded map, the program's own.
inline constexpr CLSID kMapClassId = {
    0x6b3f1d42, 0x8a5e, 0x4c17, {0x9d, 0x21, 0x5e, 0x0b, 0x7a, 0x33, 0xc4, 0x90}};

class CVelmoraTemplateServer : public COleTemplateServer {
public:
    // The new document, or null.
    COleServerDoc* OnCreateObject() override;
};

// Invalidates, with erase, every descendant window of pWnd.
class CWnd;
void InvalidateChildWindows(CWnd* pWnd);
