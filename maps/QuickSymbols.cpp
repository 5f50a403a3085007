// The quick-symbol texts in memory and in the registry.
#include "maps/QuickSymbols.h"

void LoadQuickSymbols()
{
}

void SaveQuickSymbols()
{
}

void SetQuickSymbolName(int /*nIndex*/, const CString& /*strText*/)
{
}

void ResetQuickSymbolName(int /*nIndex*/)
{
}

void ResetAllQuickSymbolNames()
{
}

CString GetQuickSymbolName(int /*nIndex*/)
{
    return CString();
}

CString GetDefaultQuickSymbolName(int /*nIndex*/)
{
    return CString();
}
