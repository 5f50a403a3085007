// CVelmoraDoc's life: construction with its defaults, destruction, a new
// document and its first page, the pages' reset, the accessors.
#include "document/VelmoraDoc.h"

#include "document/AppServices.h"
#include "platform/ole/Clipboard.h"

IMPLEMENT_DYNCREATE(CVelmoraDoc, COleServerDoc)

namespace {

UINT g_cfDrawing = 0;

}  // namespace

UINT CVelmoraDoc::GetDrawingClipboardFormat()
{
    return g_cfDrawing;
}

CVelmoraDoc::CVelmoraDoc()
{
    EnableCompoundFile();
    if (g_cfDrawing == 0)
        g_cfDrawing = RegisterClipboardFormat("Tavolen Drawing");
    InitDefaults();
}

CVelmoraDoc::~CVelmoraDoc()
{
    if (CAppServices* pApp = GetAppServices())
        pApp->RemoveOpenDocument(this);
}

void CVelmoraDoc::InitDefaults()
{
    CAppServices* pApp = GetAppServices();
    SetUnitsIndex(pApp != nullptr ? pApp->GetMeasureIndex() : 0);
    m_Drawing.SetDocument(this);
}

BOOL CVelmoraDoc::OnNewDocument()
{
    if (!COleServerDoc::OnNewDocument())
        return FALSE;
    if (CAppServices* pApp = GetAppServices())
        pApp->AddOpenDocument(this);
    return TRUE;
}

BOOL CVelmoraDoc::IsModified()
{
    return m_bModified;
}

void CVelmoraDoc::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

void CVelmoraDoc::SetTitle(LPCTSTR lpszTitle)
{
    COleServerDoc::SetTitle(lpszTitle);
}

void CVelmoraDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    COleServerDoc::SetPathName(lpszPathName, bAddToMRU);
}

void CVelmoraDoc::ResetPages()
{
}

void CVelmoraDoc::CreateFirstPage()
{
}

int CVelmoraDoc::GetUnitsIndex() const
{
    return m_Drawing.GetMeasureIndex();
}

void CVelmoraDoc::SetUnitsIndex(int nIndex)
{
    m_Drawing.SetMeasureIndex(nIndex);
}
