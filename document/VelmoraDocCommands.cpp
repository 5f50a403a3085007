// CVelmoraDoc's message map: the view switches stored with the document, the
// file commands' updates and the commands on the whole document.
#include "document/VelmoraDoc.h"

#include "platform/mfc/CmdUI.h"

BEGIN_MESSAGE_MAP(CVelmoraDoc, COleServerDoc)
END_MESSAGE_MAP()
