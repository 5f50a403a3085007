// (stub: the progress window and the result dialog; replaced as they are built)
#include "xml/XmlImportProgress.h"

#include "xml/XmlImportState.h"

class CXMLProgressDlg {};

CXMLImportProgress::CXMLImportProgress() = default;
CXMLImportProgress::~CXMLImportProgress() = default;

void CXMLImportProgress::Show()
{
}
void CXMLImportProgress::ShowLine(int /*nLine*/)
{
}
void CXMLImportProgress::ShowPostBuild()
{
}
void CXMLImportProgress::Hide(CXMLImportReport& /*report*/)
{
}
bool CXMLImportProgress::IsShown() const
{
    return false;
}

void ShowImportResult(const CXMLImportReport& /*report*/, CString& strWarnings)
{
    strWarnings.Empty();
}
