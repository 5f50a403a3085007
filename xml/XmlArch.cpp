// The exchange object's export: the file dialogs, the output's life and the
// element forms every writer uses.
#include "xml/XmlArch.h"

#include "document/VelmoraDoc.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/WinApp.h"
#include "resources/XmlIds.h"
#include "xml/XmlImportState.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlOutput.h"
#include "xml/XmlParse.h"
#include "xml/XmlText.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

CString FileFilter()
{
    CString strFilter;
    strFilter.LoadString(IDS_XML_FILE_FILTER);
    return strFilter;
}

// strName changes only when the user confirms; after any other ending it still holds what the
// caller passed. An open dialog starts without a proposed name.
CXMLArch::Answer RunFileDialog(BOOL bOpen, CString& strName, DWORD dwFlags)
{
    CFileDialog dlg(bOpen, "*.tvx", bOpen ? nullptr : static_cast<LPCTSTR>(strName), dwFlags, FileFilter(),
                    nullptr);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
        strName = dlg.GetPathName();
        return CXMLArch::Answer::Chosen;
    }
    return nResult == IDCANCEL ? CXMLArch::Answer::Cancelled : CXMLArch::Answer::Other;
}

}  // namespace

CXMLArch::CXMLArch()
    : m_pParseResult(std::make_unique<XmlParseResult>())
    , m_pImport(std::make_unique<CXMLImportState>())
{
}

// Defined here and not in the header, because the unique_ptr members need the complete types to
// delete them and the header only declares those types.
CXMLArch::~CXMLArch() = default;

CXMLArch::Answer CXMLArch::AskSaveFileName(CString& strName)
{
    return RunFileDialog(FALSE, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
}

CXMLArch::Answer CXMLArch::AskOpenFileName(CString& strName)
{
    return RunFileDialog(TRUE, strName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
}

bool CXMLArch::Export(CVelmoraDoc* pDoc, CString strPath)
{
    if (strPath.IsEmpty()) {
        CString strTitle = pDoc->GetDrawing()->GetTitle();
        strPath = (strTitle.IsEmpty() ? CString("untitled") : strTitle) + ".tvx";
        // Only Cancelled ends the export. After Other, strPath still holds the proposed name, such
        // as "untitled.tvx", and writing goes on with it.
        if (AskSaveFileName(strPath) == Answer::Cancelled)
            return false;
    }
    CWaitCursor wait;
    m_pOwnedOutput = std::make_unique<CXMLOutput>(strPath);
    if (!m_pOwnedOutput->IsOpen()) {
        // The message is copied first, since the reset destroys the object that supplies it.
        const CString strError = m_pOwnedOutput->GetOpenError();
        m_pOwnedOutput.reset();
        throw ErrOpenFile(strError);
    }
    m_pOutput = m_pOwnedOutput.get();
    try {
        WriteDocument(pDoc);
    } catch (...) {
        // A drawing the writer refuses leaves the target as it was and no
        // temporary file, as a failed write does.
        m_pOutput = nullptr;
        m_pOwnedOutput.reset();
        throw;
    }
    m_pOutput->Close();
    m_pOutput = nullptr;
    m_pOwnedOutput.reset();
    return true;
}

void CXMLArch::WriteDocument(CVelmoraDoc* pDoc)
{
    // Every element form appends through m_pOut, so it has to point at this output's buffer before
    // the first one runs.
    m_pOut = &m_pOutput->Buffer();
    m_pDoc = pDoc;
    m_pDrawing = pDoc->GetDrawing();
    // OpenStart raises the level before it indents, so -1 puts the root element at level 0. An
    // export that threw leaves the level wherever it stopped, which is why it is set again here.
    m_nLevel = -1;
    // One flag for each value that MarkColorUsed can produce with its 0xFF mask.
    m_UsedColors.assign(256, false);
    // The clearing at the end of this method is skipped when a writer throws, so leftovers of such
    // an export are dropped here.
    m_Faces.clear();
    m_FontMap.clear();
    m_Hyperlinks.clear();
    m_Pictures.clear();

    *m_pOut += "<?xml version='";
    *m_pOut += "1.0";
    *m_pOut += "' encoding='";
    *m_pOut += "utf-8";
    *m_pOut += "' ?>\r\n\r\n";
    OpenStart("TavolenDocument");
    Attribute("Version", "101");
    CloseStart();
    WriteDocumentProperties();
    WriteLayers();
    WritePages();
    // Has to follow the pages: colours are marked and font faces entered as the writers meet them,
    // so the tables are not complete earlier.
    WriteTables();
    WriteResources();
    EndContainer("TavolenDocument");
    m_pOutput->Written();

    m_Pictures.clear();
    m_Hyperlinks.clear();
    m_Faces.clear();
    m_FontMap.clear();
    m_pDrawing = nullptr;
    m_pDoc = nullptr;
}

// Element forms. A container's start raises the level and takes its
// indentation; its end takes the level's indentation and lowers it; value
// and empty elements sit one level deeper than the current one.

void CXMLArch::Indent(int nLevel)
{
    // The test also keeps a negative level from turning into a huge count in the cast. Level 2
    // gives 8 spaces.
    if (nLevel > 0)
        m_pOut->append(static_cast<std::size_t>(nLevel) * 4, ' ');
}

void CXMLArch::OpenStart(const char* pszName)
{
    // Leaves the tag open so that attributes can follow; CloseStart must come before any content.
    // Each call needs its EndContainer, or everything after it is indented too deep.
    ++m_nLevel;
    Indent(m_nLevel);
    *m_pOut += '<';
    *m_pOut += pszName;
}

void CXMLArch::CloseStart()
{
    *m_pOut += '>';
    *m_pOut += kLineEnd;
}

void CXMLArch::EndContainer(const char* pszName)
{
    Indent(m_nLevel);
    *m_pOut += "</";
    *m_pOut += pszName;
    *m_pOut += '>';
    *m_pOut += kLineEnd;
    // Lowered only after the indentation, so the end tag lines up with its start tag. With the
    // root at 0, a container inside it is indented by 4 and that container's values by 8.
    --m_nLevel;
    m_pOutput->Written();
}

// The value goes out as it stands; text from the document belongs in AttributeText, which converts
// it.
void CXMLArch::Attribute(const char* pszName, std::string_view value)
{
    *m_pOut += ' ';
    *m_pOut += pszName;
    *m_pOut += "='";
    *m_pOut += value;
    *m_pOut += '\'';
}

void CXMLArch::AttributeInt(const char* pszName, long long nValue)
{
    *m_pOut += ' ';
    *m_pOut += pszName;
    *m_pOut += "='";
    xmlform::AppendInt(*m_pOut, nValue);
    *m_pOut += '\'';
}

void CXMLArch::AttributeText(const char* pszName, const CString& strValue)
{
    *m_pOut += ' ';
    *m_pOut += pszName;
    *m_pOut += "='";
    ToXmlTextAppend(*m_pOut, strValue);
    *m_pOut += '\'';
}

void CXMLArch::ValueStart(const char* pszName)
{
    // Indents one step deeper without touching m_nLevel, so a value needs no EndContainer;
    // ValueEnd closes it on the same line.
    Indent(m_nLevel + 1);
    *m_pOut += '<';
    *m_pOut += pszName;
}

void CXMLArch::ValueEnd(const char* pszName)
{
    *m_pOut += "</";
    *m_pOut += pszName;
    *m_pOut += '>';
    *m_pOut += kLineEnd;
}

void CXMLArch::ValueRaw(const char* pszName, std::string_view value)
{
    ValueStart(pszName);
    *m_pOut += '>';
    *m_pOut += value;
    ValueEnd(pszName);
}

void CXMLArch::ValueInt(const char* pszName, long long nValue)
{
    ValueStart(pszName);
    *m_pOut += '>';
    xmlform::AppendInt(*m_pOut, nValue);
    ValueEnd(pszName);
}

void CXMLArch::ValueUnsigned(const char* pszName, long long nValue)
{
    // The cast to 32 bits makes a negative value its unsigned counterpart: -1 is written as
    // 4294967295.
    ValueInt(pszName, static_cast<long long>(static_cast<uint32_t>(nValue)));
}

void CXMLArch::ValueGeneral(const char* pszName, double dValue)
{
    ValueStart(pszName);
    *m_pOut += '>';
    xmlform::AppendGeneral(*m_pOut, dValue);
    ValueEnd(pszName);
}

void CXMLArch::ValueFlag(const char* pszName, bool bValue)
{
    ValueRaw(pszName, bValue ? "TRUE" : "FALSE");
}

void CXMLArch::ValueText(const char* pszName, const CString& strValue)
{
    ValueStart(pszName);
    *m_pOut += '>';
    ToXmlTextAppend(*m_pOut, strValue);
    ValueEnd(pszName);
}

void CXMLArch::ContentLine(std::string_view text)
{
    Indent(m_nLevel + 1);
    *m_pOut += text;
    *m_pOut += kLineEnd;
}
