// CPsOutput: the text stream every part of the PostScript writer writes
// through. Numbers are formatted in the C locale whatever the desktop's
// language, every '\n' goes out as CR LF (the form of the system's EPS and
// PostScript files, the same bytes on any host), and the file replaces its
// target only when it was written completely.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/SaveFile.h"
#include "platform/base/WinTypes.h"

class CPsOutput {
public:
    CPsOutput() = default;
    CPsOutput(const CPsOutput&) = delete;
    CPsOutput& operator=(const CPsOutput&) = delete;
    // An output still open is abandoned: the target stays as it was.
    ~CPsOutput();

    // Starts a new output for the program path (a temporary file in the
    // target's folder); false when that folder cannot take it. An output
    // still open is abandoned first.
    bool Open(LPCTSTR pszPath);
    bool IsOpen() const { return m_file.GetStream() != nullptr; }

    // printf formats without the locale ("%g" of 1e-5 is "1e-005", as the
    // system's run-time library writes it). Nothing happens while closed.
    void Printf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // The text as it stands, each '\n' written as CR LF.
    void Write(std::string_view text);
    // The text and a line end.
    void Line(std::string_view text);

    // Flushes and closes the file and renames it over the target. False when
    // a write failed, the output was not open or the rename failed; the
    // target is then unchanged and the temporary file removed.
    bool Close();
    // Drops the output; the target stays as it was.
    void Abandon();
    // Why the last Open or Close failed (the file and the system's cause),
    // for the caller's message.
    const CFileException& GetLastError() const { return m_lastError; }

private:
    CSaveFile m_file;
    CFileException m_lastError;
    std::string m_strLine;  // reused for every formatted write
};
