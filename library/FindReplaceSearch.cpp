// The search driver and the list of maps (stubs until they land).
#include "library/FindReplaceSearch.h"

#include "document/VelmoraDoc.h"

// Carries a button press through the virtual control hooks a derived dialog overrides, and owns
// the map records, whose destruction frees the documents they hold privately.
CFindReplaceSearch::CFindReplaceSearch(CVelmoraView* pView)
    : m_pView(pView)
{
}

CFindReplaceSearch::~CFindReplaceSearch() = default;

void CFindReplaceSearch::RunSearch(int, int)
{
    // Reading comes first: writing first would overwrite what the user has just typed with the
    // older option values.
    ReadSearchControls();
    WriteSearchControls();
}

void CFindReplaceSearch::ClearSearchDocs()
{
    // Destroying the owning pointers runs each record's destructor, so pointers into m_arrDocs
    // dangle afterwards.
    m_arrDocs.clear();
}

BOOL CFindReplaceSearch::AddCurrentDocument()
{
    return FALSE;
}

int CFindReplaceSearch::SearchDocument(CSearchDoc**, int, int)
{
    return 0;
}

std::unique_ptr<CSearchDoc> CFindReplaceSearch::OpenSearchDocument(const CString&, int, const CString&)
{
    return nullptr;
}

BOOL CFindReplaceSearch::LoadSearchDocument(CSearchDoc&, CString&)
{
    return FALSE;
}

int CFindReplaceSearch::ShowSearchDocument(CSearchDoc**, CVelmoraView**, CPaint**, int)
{
    return 0;
}

int CFindReplaceSearch::ScanFolder(const CString&, int)
{
    return 0;
}

CSearchDoc::~CSearchDoc()
{
    // A shown document outlives its record; deleting a null pointer does nothing, so an unloaded
    // record needs no test.
    if (!m_bShown)
        delete m_pDoc;
}

void CSearchDoc::ReleasePrivate()
{
}
bool CSearchDoc::IsSameFile(const CSearchDoc&) const
{
    return false;
}
bool CSearchDoc::IsSameFile(const CString&) const
{
    return false;
}
void CSearchDoc::TakeIdentity()
{
}

CString MakeFullPath(const CString&)
{
    return CString();
}
