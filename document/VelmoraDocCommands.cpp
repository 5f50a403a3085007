// CVelmoraDoc's message map: the view switches stored with the document, the
// file commands' updates and the commands on the whole document.
#include "document/VelmoraDoc.h"

#include "platform/mfc/CmdUI.h"
#include "resources/DocumentIds.h"

BEGIN_MESSAGE_MAP(CVelmoraDoc, COleServerDoc)
ON_COMMAND(ID_FILE_SAVE_TO_FTP_SERVER, OnFileSaveToFtpServer)
END_MESSAGE_MAP()
