// The document's XML export reaches the writer through its hook, installed
// as this library loads.
#include <new>

#include "document/ExportHooks.h"
#include "document/VelmoraDoc.h"
#include "platform/base/Exceptions.h"
#include "platform/user/MessageBox.h"
#include "resources/XmlIds.h"
#include "xml/XmlArch.h"
#include "xml/XmlExportHook.h"

namespace {

// Writes the file; a failure is told as "Problem in export!" and a second
// line naming the file and the cause.
BOOL ExportDocument(CVelmoraDoc& doc, const CString& strPath)
{
    CString strCause;
    try {
        CXMLArch arch;
        arch.Export(&doc, strPath);
        return TRUE;
    } catch (const base_excp& e) {
        strCause = e.GetText();
    } catch (const CException& e) {
        strCause = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        strCause.Empty();
    }
    // Causes that do not name the file get its name in front.
    if (strCause.Find(strPath) < 0)
        strCause = strPath + (strCause.IsEmpty() ? CString(": not enough memory.") : ": " + strCause);
    CString strText;
    strText.LoadString(IDS_XML_EXPORT_PROBLEM);
    AfxMessageBox(strText + "\n" + strCause, MB_OK | MB_ICONERROR);
    return FALSE;
}

const bool s_bInstalled = (GetExportHooks().xmlWriter = &ExportDocument, true);

}  // namespace

// Puts the writer back behind the export (tests reset the hooks).
void InstallXmlExportHook()
{
    GetExportHooks().xmlWriter = &ExportDocument;
}
