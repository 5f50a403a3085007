// The process's base folder of relative links.
#include "engine/cells/LinkBaseFolder.h"

namespace {

CString& BaseFolder()
{
    static CString s_strFolder;
    return s_strFolder;
}

}  // namespace

CString GetLinkBaseFolder()
{
    return BaseFolder();
}

void SetLinkBaseFolder(const CString& strFolder)
{
    BaseFolder() = strFolder;
}

void ResetLinkBaseFolder()
{
    BaseFolder().Empty();
}
