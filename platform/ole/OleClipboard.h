// The clipboard as a data object: a data object put on the clipboard offers
// its formats there, rendered from it when read; the clipboard read as a data
// object. A hidden window of the platform owns the clipboard for the data
// object and renders on WM_RENDERFORMAT.
#pragma once

#include "platform/ole/DataObject.h"

// Empties the clipboard and lists every format of pDataObj (null: only
// empties it, when the data object there is ours) for delayed rendering:
// the clipboard holds a reference until its data is emptied or replaced, the
// data is flushed or the program ends. Formats are offered in the media the
// clipboard keeps (blocks from TYMED_HGLOBAL or TYMED_ISTREAM, GDI objects,
// metafiles); private formats and other media are not offered.
// CLIPBRD_E_CANT_OPEN while another window holds the clipboard open.
HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
// A data object over the clipboard's current data (a fresh reference for the
// caller): each read opens the clipboard, renders delayed formats and hands
// the reader a copy it owns. Blocks from other programs that are not sound
// read as absent (IsSoundClipboardBlock). CLIPBRD_E_CANT_OPEN while another
// window holds the clipboard open.
HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
// Renders every format of the data object on the clipboard into the
// clipboard and lets the data object go, so that the data outlives it: the
// program calls it before it ends. S_OK also when the clipboard holds no
// data object of ours.
HRESULT OleFlushClipboard();
// S_OK when pDataObj is the data object on the clipboard, else S_FALSE.
HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

namespace platform {

// The data object OleSetClipboard put on the clipboard, while it is there
// (a fresh reference); S_FALSE and null when there is none.
HRESULT GetOleClipboardSource(LPDATAOBJECT* ppDataObj);
// The hidden window that owns the clipboard for data objects (made on first
// use, again after it was destroyed).
HWND GetOleClipboardWindow();

}  // namespace platform
