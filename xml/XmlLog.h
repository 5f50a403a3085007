// CXMLLog: the parse log the reader fills, one for the process. It lives in
// the program's folder of state files ($XDG_STATE_HOME/kestrav, made when
// missing); when the name cannot be created there, the names with the first
// character replaced by "0" to "9" are tried in turn.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base/String.h"

class CXMLLog {
public:
    static constexpr const char* kLogName = "_xmlparse.log";

    CXMLLog() = default;
    ~CXMLLog();
    CXMLLog(const CXMLLog&) = delete;
    CXMLLog& operator=(const CXMLLog&) = delete;

    // The process's log.
    static CXMLLog& Get();

    // Null with the log open: nothing (false). Otherwise Open.
    bool Start(const char* pszName);
    // Opens the log under the name in the log folder, or under the first
    // numbered name that works, and writes the start line; false when none
    // does or the name is null. The caller's name is never changed.
    bool Open(const char* pszName);
    bool IsOpen() const { return m_pFile != nullptr; }
    // The file system path of the open log (empty when closed).
    const std::string& GetPath() const { return m_strPath; }

    CXMLLog& operator<<(const char* psz);
    CXMLLog& operator<<(int nValue);

    // Writes the finish line when open, then closes.
    void Finish();
    void Close();

    // The folder the log goes to, made when missing; empty when the
    // desktop names none.
    static std::string Folder();

private:
    FILE* m_pFile = nullptr;
    std::string m_strPath;
};
