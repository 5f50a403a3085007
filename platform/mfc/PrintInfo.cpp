// CPrintInfo.
#include "platform/mfc/PrintInfo.h"

#include "platform/mfc/PrintDialog.h"

CPrintInfo::CPrintInfo() = default;

CPrintInfo::~CPrintInfo() = default;

void CPrintInfo::SetMinPage(UINT /*nMinPage*/)
{
}

void CPrintInfo::SetMaxPage(UINT /*nMaxPage*/)
{
}

UINT CPrintInfo::GetMinPage() const
{
    return 1;
}

UINT CPrintInfo::GetMaxPage() const
{
    return 0xFFFF;
}

UINT CPrintInfo::GetFromPage() const
{
    return 1;
}

UINT CPrintInfo::GetToPage() const
{
    return 0xFFFF;
}

UINT CPrintInfo::GetOffsetPage() const
{
    return 1;
}
