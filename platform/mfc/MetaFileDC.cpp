// CMetaFileDC: recording enhanced metafiles through a CDC.
#include "platform/mfc/MetaFileDC.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR file, LPCRECT bounds, LPCTSTR description)
{
    if (m_hDC)
        return FALSE;
    // strlen stops at the first NUL: "App\0Pic" counts 3 here, while a CString holding all 7
    // characters counts 7 in the other form.
    return Attach(::CreateEnhMetaFileCounted(pDCRef ? pDCRef->GetSafeHdc() : nullptr, file, bounds,
                                             description, description ? std::strlen(description) : 0));
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR file, LPCRECT bounds, const CString& description)
{
    if (m_hDC)
        return FALSE;
    return Attach(::CreateEnhMetaFileCounted(pDCRef ? pDCRef->GetSafeHdc() : nullptr, file, bounds,
                                             description, size_t(description.GetLength())));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (!m_hDC)
        return nullptr;
    // Detach empties the DC before its handle is closed, so the destructor has nothing left to
    // discard and CreateEnhanced can be called again.
    return ::CloseEnhMetaFile(Detach());
}
