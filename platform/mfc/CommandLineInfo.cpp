// CCommandLineInfo: the class library's reading of the program's arguments.
#include "platform/mfc/CommandLineInfo.h"

#include <cstring>

namespace {

// Sorts arguments into a shell command, file and printer names and start modes, which build up in
// the members from call to call. IsFlagArgument tells flags from plain text, and ParseParam then
// takes the arguments in order. A new flag word needs both an entry here and a branch in
// ParseParamFlag.
const char* const kFlagWords[] = {"p", "pt", "dde", "embedding", "automation", "unregister", "unregserver"};

}  // namespace

BOOL CCommandLineInfo::IsFlagArgument(LPCTSTR pszArgument)
{
    if (pszArgument == nullptr || (pszArgument[0] != '-' && pszArgument[0] != '/'))
        return FALSE;
    // Whole words are compared: "/P" matches "p", while "/path" matches nothing and counts as a
    // file.
    for (const char* pszWord : kFlagWords)
        if (CompareNoCaseAscii(pszArgument + 1, pszWord) == 0)
            return TRUE;
    return FALSE;
}

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // Runs after the argument is stored, so a file name given last is already seen.
    ParseLast(bLast);
}

// A later command replaces an earlier one; an unknown word changes nothing.
void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    if (CompareNoCaseAscii(pszParam, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (CompareNoCaseAscii(pszParam, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (CompareNoCaseAscii(pszParam, "unregister") == 0
               || CompareNoCaseAscii(pszParam, "unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (CompareNoCaseAscii(pszParam, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (CompareNoCaseAscii(pszParam, "embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (CompareNoCaseAscii(pszParam, "automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    // The first plain argument is the file; a print-to request takes the
    // next three as printer, driver and port.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // Only the default command is promoted: "a.txt" alone becomes FileOpen, but after "/p" it
    // stays FilePrint.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}
