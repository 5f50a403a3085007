// The map view's HyperLink dialog (view/LinkServices.h's CMapHyperlinkDialog)
// over CHyperLinkDlg; the program installs its maker as it starts.
#pragma once

#include <memory>

class CMapHyperlinkDialog;
class CWnd;

// The dialog with pParent as its parent; null without memory.
std::unique_ptr<CMapHyperlinkDialog> MakeMapHyperLinkDlg(CWnd* pParent);
