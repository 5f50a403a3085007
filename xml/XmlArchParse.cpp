// The exchange object's import entry: one parse of a file, its failure
// shown to the user.
#include "xml/XmlArch.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

bool CXMLArch::ParseFile(const CString& strPath, CXMLBuilder& builder)
{
    XmlParseOptions options;
    if (m_nTextLimit != 0)
        options.nTextLimit = m_nTextLimit;
    *m_pParseResult = ParseXmlFile(strPath, builder, CXMLLog::Get(), options);
    if (!m_pParseResult->bOk)
        ReportParseError(m_pParseResult->error, strPath);
    return m_pParseResult->bOk;
}
