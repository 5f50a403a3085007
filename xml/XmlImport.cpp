// The import of an exchange file as a new open document: the parse, which
// makes the document and fills it, then the passes after the parse. Every
// path ends with the lists emptied and the progress gone; a failure closes
// the import's own document without a prompt and is told once.
#include <new>

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/PathUtil.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/XmlIds.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportProgress.h"
#include "xml/XmlParse.h"

namespace {

CString FormatResource(UINT nId, const CString& strArgument)
{
    CString strFormat;
    strFormat.LoadString(nId);
    CString text;
    text.Format(strFormat, static_cast<const char*>(strArgument));
    return text;
}

// Runs the passes after the parse; the text of what stopped them, empty
// when they ran to the end. A cancel is told by nobody.
CString RunFailureText(const CString& strPath, bool& bCancelled, const std::function<void()>& run)
{
    CString strCause;
    try {
        run();
        return CString();
    } catch (CCancelException&) {
        bCancelled = true;
        return CString();
    } catch (const base_excp& e) {
        strCause = e.GetText();
    } catch (CException& e) {
        strCause = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        strCause = "Not enough memory.";
    }
    CString text = FormatResource(IDS_XML_IMPORT_FAILED, strPath);
    if (!strCause.IsEmpty())
        text += "\n" + strCause;
    return text;
}

}  // namespace

void CXMLArch::SetImportMode(int nMode)
{
    m_nImportMode = nMode;
}

bool CXMLArch::Import(CVelmoraApp* pApp, CString strPath)
{
    if (strPath.IsEmpty() && AskOpenFileName(strPath) != Answer::Chosen)
        return false;

    m_pImport = std::make_unique<CXMLImportState>();
    CXMLImportState& st = *m_pImport;
    st.strFilePath = strPath;
    st.pApp = pApp;
    st.nImportMode = m_nImportMode;
    CXMLImportProgress progress;
    st.pProgress = &progress;
    CXMLImportBuilder builder(st);
    builder.CreateLists();

    const bool bParsed = ParseFile(strPath, builder);
    const XmlParseResult& result = *m_pParseResult;
    st.report.nWarnings = result.nWarnings;
    st.report.nInvalidObjects = result.nInvalidObjects;
    st.report.nTotalLines = result.nTotalLines;

    CString strFailure;
    bool bCancelled = false;
    if (bParsed && st.pDoc == nullptr) {
        // The root was no exchange document: nothing was made.
        strFailure = FormatResource(IDS_XML_NOT_EXCHANGE_FILE, strPath);
    } else if (bParsed) {
        strFailure = RunFailureText(strPath, bCancelled, [&] {
            CVelmoraDoc& doc = *st.pDoc;
            builder.SaveConnectorGeometry();
            builder.ProcessResources();
            doc.SetModifiedFlag(TRUE);
            doc.ResetPages();
            builder.RenumberMasterGroups();
            builder.RestoreConnectorGeometry();
            doc.PrepareLoadedDocument(1);
            progress.ShowPostBuild();
            builder.ApplyDeferredValues();
            // Saving must not write the native format over the exchange
            // file: the document stays untitled, named after the file.
            doc.SetTitle(GetFileBaseName(strPath));
            doc.SetModifiedFlag(TRUE);
            if (pApp != nullptr) {
                pApp->AddToRecentFileList(strPath);
                if (const std::unique_ptr<CFtpLocation>& pOrigin = pApp->FtpOrigin())
                    doc.SetFtpLocation(*pOrigin);
            }
        });
    }
    const bool bSucceeded = bParsed && strFailure.IsEmpty() && !bCancelled;

    builder.FreeImportLists();
    progress.Hide(st.report);
    st.pProgress = nullptr;
    st.report.bSucceeded = bSucceeded;
    if (!bSucceeded) {
        if (st.pDoc != nullptr) {
            st.pDoc->SetModifiedFlag(FALSE);
            st.pDoc->OnCloseDocument();
        }
        st.pDoc = nullptr;
        if (!strFailure.IsEmpty())
            AfxMessageBox(strFailure, MB_OK | MB_ICONEXCLAMATION);
    }
    CString strWarnings = result.strWarnings;
    // A parse that failed was told in its own message: no summary of a
    // document that was never read follows it.
    if (!bCancelled && bParsed)
        ShowImportResult(st.report, strWarnings);
    return bSucceeded;
}
