// Another program's object edited by the desktop on a watched private copy.
#include "platform/ole/ForeignItemEdit.h"

CForeignItemEdit::CForeignItemEdit(COleClientItem& item)
    : m_item(item)
{
}

CForeignItemEdit::~CForeignItemEdit() = default;

BOOL CForeignItemEdit::Open()
{
    return FALSE;
}

BOOL CForeignItemEdit::Poll()
{
    return FALSE;
}

void CForeignItemEdit::Stop()
{
}

CForeignItemEdit* CForeignItemEdit::Find(const COleClientItem* pItem)
{
    (void)pItem;
    return nullptr;
}
