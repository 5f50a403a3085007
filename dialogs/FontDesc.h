// CFontDesc: the record every entry of a font list carries as item data:
// the script name the enumeration gave (or, for a face the system lacks,
// the charset number), the charset, and what kind of font it is.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFontDesc {
public:
    // Flag bits.
    static constexpr DWORD kUsedByDocument = 0x2;  // set and read by the editor
    static constexpr DWORD kPrinterFont = 0x100;
    static constexpr DWORD kTrueType = 0x200;
    static constexpr DWORD kDeviceFont = 0x400;
    static constexpr DWORD kNotInstalled = 0x800;

    CFontDesc() = default;
    CFontDesc(const CString& strScript, BYTE nCharSet, DWORD dwFlags);
    CFontDesc(const CFontDesc& other);
    CFontDesc& operator=(const CFontDesc& other);
    ~CFontDesc();

    CString m_strScript;
    BYTE m_nCharSet = 0;
    DWORD m_dwFlags = 0;
};
