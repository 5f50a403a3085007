// The quick-symbol texts: the user's replacements of the symbols' default
// names, by symbol index, kept in the registry.
#pragma once

#include "platform/base/String.h"

// Read and written by the application's settings reader and writer.
void LoadQuickSymbols();
void SaveQuickSymbols();

void SetQuickSymbolName(int nIndex, const CString& strText);
void ResetQuickSymbolName(int nIndex);
void ResetAllQuickSymbolNames();
// The user's text, else the default one.
CString GetQuickSymbolName(int nIndex);
// The name of the symbol's master shape.
CString GetDefaultQuickSymbolName(int nIndex);
