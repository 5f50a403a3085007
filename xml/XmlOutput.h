// CXMLOutput: the writer's output, a file replaced through the project's save
// helper. Text is gathered in memory and handed to the file in large pieces;
// every write and the commit are checked, and a failure leaves the old file
// as it was and no temporary file behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/SaveFile.h"
#include "platform/base/String.h"

class CXMLOutput {
public:
    // Starts the save of the file; an empty path opens nothing. IsOpen says
    // whether it worked, GetOpenError why not.
    explicit CXMLOutput(const CString& strPath);
    // A save that was not committed is dropped: the target stays as it was.
    ~CXMLOutput();
    CXMLOutput(const CXMLOutput&) = delete;
    CXMLOutput& operator=(const CXMLOutput&) = delete;

    BOOL IsOpen() const { return m_bOpen; }
    const CString& GetPath() const { return m_strPath; }
    // The failure of the open: the file's name and the cause.
    const CString& GetOpenError() const { return m_strOpenError; }

    // Appends to the pending text (nothing when not open). Doubles take the
    // general form of 6 significant digits.
    CXMLOutput& operator<<(std::string_view text);
    CXMLOutput& operator<<(const char* psz) { return *this << std::string_view(psz); }
    // A character as itself, not as its number.
    CXMLOutput& operator<<(char c) { return *this << std::string_view(&c, 1); }
    CXMLOutput& operator<<(int nValue);
    CXMLOutput& operator<<(unsigned int nValue);
    CXMLOutput& operator<<(double dValue);
    // The pending text, for writers that format in place; call Written after.
    std::string& Buffer() { return m_Buffer; }
    // Hands the pending text to the file once enough has gathered.
    void Written()
    {
        if (m_Buffer.size() >= kFlushSize)
            Flush();
    }

    // Hands the pending text to the file; throws ErrWriteFile on failure.
    void Flush();
    // Flushes and makes the new file the target; throws ErrWriteFile on
    // failure, the target then being as it was. Closed afterwards.
    void Close();
    // Drops the new content.
    void Abort();

private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    [[noreturn]] void FailWrite(int nError);

    CString m_strPath;
    CString m_strOpenError;
    CSaveFile m_File;
    std::string m_Buffer;
    BOOL m_bOpen = FALSE;
};
