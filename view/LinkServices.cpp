// The view's installed hyperlink services and the HyperLink dialog's maker.
#include "view/LinkServices.h"

#include <utility>

namespace {

CMapLinkServices* g_pLinkServices = nullptr;
// Empty until a maker is set, so callers test it before calling.
MapHyperlinkDialogMaker g_hyperlinkDialogMaker;

}  // namespace

void SetMapLinkServices(CMapLinkServices* pServices)
{
    g_pLinkServices = pServices;
}

CMapLinkServices* GetMapLinkServices()
{
    return g_pLinkServices;
}

void SetMapHyperlinkDialogMaker(MapHyperlinkDialogMaker maker)
{
    g_hyperlinkDialogMaker = std::move(maker);
}

// The reference is to the installed maker itself, so a later SetMapHyperlinkDialogMaker changes
// what a kept reference calls.
const MapHyperlinkDialogMaker& GetMapHyperlinkDialogMaker()
{
    return g_hyperlinkDialogMaker;
}
