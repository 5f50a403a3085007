// The font entry record: out-of-line members, so that the library exports
// one definition of each.
#include "dialogs/FontDesc.h"

CFontDesc::CFontDesc(const CString& strScript, BYTE nCharSet, DWORD dwFlags)
    : m_strScript(strScript)
    , m_nCharSet(nCharSet)
    , m_dwFlags(dwFlags)
{
}

CFontDesc::CFontDesc(const CFontDesc& other) = default;
CFontDesc& CFontDesc::operator=(const CFontDesc& other) = default;
CFontDesc::~CFontDesc() = default;
