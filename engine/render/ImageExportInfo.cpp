// The preview request's message number, registered once per process.
#include "engine/render/ImageExportInfo.h"

#include "platform/user/Messages.h"

UINT ImageExportPreviewMessage()
{
    static const UINT s_nMessage = RegisterWindowMessage("ImageExport Preview Notify");
    return s_nMessage;
}
