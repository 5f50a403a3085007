// The template server of maps embedded in other documents: a new embedded
// map is a new document of the map template.
#pragma once

#include "platform/ole/OleTemplateServer.h"

class CVelmoraTemplateServer : public COleTemplateServer {
public:
    // The new document, or null.
    COleServerDoc* OnCreateObject() override;
};

// Invalidates, with erase, every descendant window of pWnd.
class CWnd;
void InvalidateChildWindows(CWnd* pWnd);
