// CCommandLineInfo: what the program was asked to do at start, read from its
// arguments one at a time (CWinApp::ParseCommandLine): the shell command,
// the file it names, the printer of a print-to request and the embedded and
// automation starts.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Object.h"

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;

    // One argument: bFlag when it was a flag (pszParam then holds the word
    // without its "-" or "/"), bLast for the last argument.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    // Whether an argument is a flag: "-" or "/" followed by one of the known
    // words p, pt, dde, embedding, automation, unregister, unregserver (in
    // any case). Anything else, "/home/a.tvd" and "-x" among them, is a file.
    static BOOL IsFlagArgument(LPCTSTR pszArgument);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    // Unlike Windows: the first argument the ANSI code page cannot hold, with
    // '?' for what it lacks, so that a message can name it. It never reaches
    // ParseParam, since no file can be opened by a mangled name;
    // ProcessShellCommand reports it and ends the start.
    CString m_strUnreadableArgument;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};
