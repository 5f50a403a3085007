// The drawing base's out-of-line destructor and the answers of a drawing
// without pages, document names or undo history.
#include "engine/cells/DrawingBase.h"

CDrawingBase::~CDrawingBase() = default;

// IndexOfPage bounds its loop with this count, so a derived class that lists pages must override
// it together with GetPageAt.
int CDrawingBase::GetPageCount() const
{
    return 0;
}

CPageBase* CDrawingBase::GetPageAt(int) const
{
    return nullptr;
}

double CDrawingBase::GetShadowOffsetX() const
{
    return 0.0;
}

double CDrawingBase::GetShadowOffsetY() const
{
    return 0.0;
}

CString CDrawingBase::GetAuthor() const
{
    return CString();
}

CString CDrawingBase::GetCompany() const
{
    return CString();
}

CString CDrawingBase::GetTitle() const
{
    return CString();
}

CString CDrawingBase::GetDocumentTitle() const
{
    return CString();
}

CString CDrawingBase::GetDocumentPathName() const
{
    return CString();
}

CString CDrawingBase::GetScaleLeft() const
{
    return CString();
}

CString CDrawingBase::GetScaleRight() const
{
    return CString();
}

// Not virtual: the search goes through the virtual count and accessor, so it covers a derived
// drawing's pages. With pages A, B, C, looking for C gives 2.
int CDrawingBase::IndexOfPage(const CPageBase* pPage) const
{
    // GetPageAt may answer null, which a null argument would otherwise match.
    if (pPage == nullptr)
        return -1;
    const int nCount = GetPageCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetPageAt(i) == pPage)
            return i;
    }
    return -1;
}

BOOL CDrawingBase::IsUndoTransactionOpen() const
{
    return FALSE;
}

// The snapshot is taken by value, so it is destroyed unrecorded when the call ends.
void CDrawingBase::RecordCellChange(CPaintBase*, std::unique_ptr<CCellSnapshot>)
{
}
