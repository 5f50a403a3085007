// CPsOutput: locale-free formatting and CR LF line ends over a file that
// replaces its target on a successful close.
#include "engine/render/PostScriptOutput.h"

#include <cstdarg>
#include <cstdio>

#include "platform/base/Printf.h"

CPsOutput::~CPsOutput()
{
    Abandon();
}

bool CPsOutput::Open(LPCTSTR pszPath)
{
    m_file.Abort();
    return m_file.Open(pszPath, &m_lastError) != FALSE;
}

void CPsOutput::Printf(const char* pszFormat, ...)
{
    if (!IsOpen())
        return;
    m_strLine.clear();
    va_list args;
    va_start(args, pszFormat);
    platform::VFormatAppend(m_strLine, pszFormat, args);
    va_end(args);
    Write(m_strLine);
}

void CPsOutput::Write(std::string_view text)
{
    FILE* f = m_file.GetStream();
    if (!f)
        return;
    // Write errors are not checked here: the stream remembers them and Close
    // reports them, so a full disk costs one failed export, not a crash.
    size_t begin = 0;
    while (begin < text.size()) {
        size_t nl = text.find('\n', begin);
        if (nl == std::string_view::npos) {
            std::fwrite(text.data() + begin, 1, text.size() - begin, f);
            break;
        }
        if (nl > begin)
            std::fwrite(text.data() + begin, 1, nl - begin, f);
        std::fwrite("\r\n", 1, 2, f);
        begin = nl + 1;
    }
}

void CPsOutput::Line(std::string_view text)
{
    Write(text);
    Write("\n");
}

bool CPsOutput::Close()
{
    return m_file.Commit(&m_lastError) != FALSE;
}

void CPsOutput::Abandon()
{
    m_file.Abort();
}
