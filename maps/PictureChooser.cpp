// The central-theme picture chooser shared by its two host windows.
#include "maps/PictureChooser.h"

#include "engine/shapes/Paint.h"

CPictureChooser::CPictureChooser(CWnd& host, CVelmoraDoc* pDoc, BOOL bPng)
    : m_host(host)
    , m_pDoc(pDoc)
    , m_bPng(bPng)
{
}

CPictureChooser::~CPictureChooser()
{
    delete m_pCandidate;
}

// FIXME: the sets, the grid, the file reading and the preview are being
// written; until then the chooser offers nothing.
void CPictureChooser::DoDataExchange(CDataExchange* /*pDX*/)
{
}
void CPictureChooser::OnInitDialog()
{
}
void CPictureChooser::OnSelchangeTopicalSet()
{
}
void CPictureChooser::OnPickImage()
{
}
void CPictureChooser::OnAddTopicalSet()
{
}
void CPictureChooser::OnRemoveTopicalSet()
{
}
void CPictureChooser::OnBrowseImage()
{
}

CPaint* CPictureChooser::GetCandidate() const
{
    return m_pCandidate;
}

CPaint* CPictureChooser::TakeCandidate()
{
    CPaint* pCandidate = m_pCandidate;
    m_pCandidate = nullptr;
    return pCandidate;
}
