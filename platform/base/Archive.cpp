// CArchive: buffering over a CFile and the byte format of its values (see
// Archive.h). Loading starts with an empty buffer, so the first read fills it;
// storing collects values in the buffer and writes it out when it is full.
#include "platform/base/Archive.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/File.h"
#include "platform/base/Verify.h"

namespace {

constexpr int kMinBufSize = 128;
// Strings whose length the file cannot vouch for (pipes) are read in steps,
// so memory grows only with the bytes that actually arrive.
constexpr unsigned long long kReadStep = 64 * 1024;

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// UTF-16LE bytes to text in the ANSI code page. An unpaired surrogate becomes
// U+FFFD, and a character the code page lacks becomes '?'.
CString Utf16ToAnsi(const std::string& bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    };
    for (size_t i = 0; i < units; ++i) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(utf8, cp);
    }
    std::string ansi;
    platform::Utf8ToAnsi(utf8, ansi);
    return CString(std::string_view(ansi));
}

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_nMode(nMode), m_pFile(pFile)
{
    VERIFY(pFile != nullptr);
    if (nBufSize < kMinBufSize) {
        nBufSize = kMinBufSize;
        lpBuf = nullptr;
    }
    m_nBufSize = static_cast<UINT>(nBufSize);
    if (lpBuf) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    } else {
        m_pOwnBuffer = std::make_unique<BYTE[]>(m_nBufSize);
        m_lpBufStart = m_pOwnBuffer.get();
    }
    if (IsLoading()) {
        m_lpBufCur = m_lpBufMax = m_lpBufStart + m_nBufSize;
    } else {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + m_nBufSize;
    }
    if (pFile)
        m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (!m_pFile)
        return;
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException&) {
        // Lost by design: a destructor cannot report it.
    }
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckStoring() const
{
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::CheckAttached() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsLoading()) {
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<LONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax;
    } else {
        UINT pending = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        // Emptied first, so a failed write is not repeated by Close.
        m_lpBufCur = m_lpBufStart;
        if (pending > 0)
            m_pFile->Write(m_lpBufStart, pending);
    }
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    try {
        Flush();
    } catch (CException&) {
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    CheckLoading();
    CheckAttached();
    UINT unread = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (unread > 0 && m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, unread);
    UINT available = unread;
    nBytesNeeded = std::min(nBytesNeeded, m_nBufSize);
    while (available < nBytesNeeded) {
        UINT n = m_pFile->Read(m_lpBufStart + available, m_nBufSize - available);
        if (n == 0)
            break;
        available += n;
    }
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + available;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = std::min(nMax, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    if (done > 0)
        std::memcpy(out, m_lpBufCur, done);
    m_lpBufCur += done;
    if (done == nMax)
        return done;
    CheckAttached();
    // Whole buffers' worth go straight from the file to the caller.
    UINT direct = (nMax - done) / m_nBufSize * m_nBufSize;
    while (direct > 0) {
        UINT n = m_pFile->Read(out + done, direct);
        if (n == 0)
            return done;
        done += n;
        direct -= n;
    }
    while (done < nMax) {
        FillBuffer(nMax - done);
        UINT n = std::min(nMax - done, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
        if (n == 0)
            break;
        std::memcpy(out + done, m_lpBufCur, n);
        m_lpBufCur += n;
        done += n;
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    CheckAttached();
    auto* in = static_cast<const BYTE*>(lpBuf);
    if (nMax <= static_cast<UINT>(m_lpBufMax - m_lpBufCur)) {
        if (nMax > 0)
            std::memcpy(m_lpBufCur, in, nMax);
        m_lpBufCur += nMax;
        return;
    }
    Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    std::memcpy(m_lpBufCur, in, nMax);
    m_lpBufCur += nMax;
}

void CArchive::PutBytes(const BYTE* bytes, UINT n)
{
    CheckStoring();
    CheckAttached();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < n)
        Flush();
    std::memcpy(m_lpBufCur, bytes, n);
    m_lpBufCur += n;
}

void CArchive::GetBytes(BYTE* bytes, UINT n)
{
    CheckLoading();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < n) {
        CheckAttached();
        FillBuffer(n);
        if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < n)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    std::memcpy(bytes, m_lpBufCur, n);
    m_lpBufCur += n;
}

// Little-endian values, whatever the host's byte order.
namespace {

template<typename T>
void ToLittleEndian(T value, BYTE* out)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>(value >> (8 * i));
}

template<typename T>
T FromLittleEndian(const BYTE* in)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(in[i]) << (8 * i)));
    return value;
}

}  // namespace

CArchive& CArchive::operator<<(BYTE by)
{
    PutBytes(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    BYTE b[2];
    ToLittleEndian<uint16_t>(w, b);
    PutBytes(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(int i)
{
    return *this << static_cast<unsigned>(i);
}

CArchive& CArchive::operator<<(unsigned u)
{
    BYTE b[4];
    ToLittleEndian<uint32_t>(u, b);
    PutBytes(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(short s)
{
    return *this << static_cast<WORD>(s);
}

CArchive& CArchive::operator<<(char ch)
{
    return *this << static_cast<BYTE>(ch);
}

CArchive& CArchive::operator<<(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return *this << static_cast<unsigned>(bits);
}

CArchive& CArchive::operator<<(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    BYTE b[8];
    ToLittleEndian<uint64_t>(bits, b);
    PutBytes(b, 8);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    GetBytes(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE b[2];
    GetBytes(b, 2);
    w = FromLittleEndian<uint16_t>(b);
    return *this;
}

CArchive& CArchive::operator>>(int& i)
{
    unsigned u;
    *this >> u;
    i = static_cast<int>(u);
    return *this;
}

CArchive& CArchive::operator>>(unsigned& u)
{
    BYTE b[4];
    GetBytes(b, 4);
    u = FromLittleEndian<uint32_t>(b);
    return *this;
}

CArchive& CArchive::operator>>(short& s)
{
    WORD w;
    *this >> w;
    s = static_cast<short>(w);
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    BYTE by;
    *this >> by;
    ch = static_cast<char>(by);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    unsigned bits;
    *this >> bits;
    std::memcpy(&f, &bits, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    BYTE b[8];
    GetBytes(b, 8);
    uint64_t bits = FromLittleEndian<uint64_t>(b);
    std::memcpy(&d, &bits, 8);
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    std::string line;
    bool any = false;
    for (;;) {
        if (m_lpBufCur == m_lpBufMax) {
            if (!m_pFile)
                break;
            FillBuffer(1);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        any = true;
        UINT avail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        auto* nl = static_cast<BYTE*>(std::memchr(m_lpBufCur, '\n', avail));
        BYTE* stop = nl ? nl : m_lpBufMax;
        line.append(reinterpret_cast<const char*>(m_lpBufCur), static_cast<size_t>(stop - m_lpBufCur));
        if (nl) {
            m_lpBufCur = nl + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            break;
        }
        m_lpBufCur = m_lpBufMax;
    }
    rString = CString(std::string_view(line));
    return any ? TRUE : FALSE;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

bool CArchive::RemainingBytes(unsigned long long& remaining) const
{
    if (!m_pFile)
        return false;
    try {
        unsigned long long length = m_pFile->GetLength();
        unsigned long long position = m_pFile->GetPosition();
        remaining = static_cast<unsigned long long>(m_lpBufMax - m_lpBufCur) +
                    (length > position ? length - position : 0);
        return true;
    } catch (CException&) {
        return false;
    }
}

std::string CArchive::ReadExactly(unsigned long long nBytes)
{
    CheckLoading();
    unsigned long long remaining = 0;
    bool known = RemainingBytes(remaining);
    // Checked before anything is allocated: a damaged length must not cost
    // memory that the file could never fill.
    if ((known && nBytes > remaining) || nBytes > static_cast<unsigned long long>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    std::string bytes;
    if (known) {
        bytes.resize(static_cast<size_t>(nBytes));
        if (Read(bytes.data(), static_cast<UINT>(nBytes)) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        return bytes;
    }
    while (bytes.size() < nBytes) {
        size_t step = static_cast<size_t>(std::min(kReadStep, nBytes - bytes.size()));
        size_t at = bytes.size();
        bytes.resize(at + step);
        if (Read(bytes.data() + at, static_cast<UINT>(step)) != step)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    return bytes;
}

CArchive& operator<<(CArchive& ar, const CString& string)
{
    DWORD length = static_cast<DWORD>(string.GetLength());
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    ar.Write(string.str().data(), length);
    return ar;
}

CArchive& operator<<(CArchive& ar, LPCTSTR psz)
{
    return ar << CString(psz);
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    // The length form; 0xFF 0xFFFE announces UTF-16 text and repeats the form
    // with the length in characters.
    unsigned long long charSize = 1;
    unsigned long long length;
    BYTE by;
    ar >> by;
    if (by < 0xFF) {
        length = by;
    } else {
        WORD w;
        ar >> w;
        if (w == 0xFFFE) {
            charSize = 2;
            ar >> by;
            if (by < 0xFF) {
                length = by;
            } else {
                ar >> w;
                length = w;
            }
        } else {
            length = w;
        }
        if (length == 0xFFFF) {
            DWORD dw;
            ar >> dw;
            length = dw;
        }
    }
    std::string bytes = ar.ReadExactly(length * charSize);
    string = charSize == 2 ? Utf16ToAnsi(bytes) : CString(std::string_view(bytes));
    return ar;
}
