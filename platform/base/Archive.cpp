// CArchive: the byte format of the class library's archive (see Archive.h):
// values, counts, the CString length forms and text lines. The buffering over
// the file is CArchiveBuffer's.
#include "platform/base/Archive.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/CodePage.h"

namespace {

// UTF-16LE bytes to text in the ANSI code page. An unpaired surrogate becomes
// U+FFFD, and a character the code page lacks becomes '?'.
CString Utf16ToAnsi(const std::string& bytes)
{
    // ReadExactly is asked for twice the character count, so the byte count is even here and the
    // division drops nothing.
    std::u16string units(bytes.size() / 2, u'\0');
    // Each byte passes through BYTE first, because a signed char of 0x80 or more would sign-extend
    // and set the unit's high bits. The bytes 0xAC 0x20 give 0x20AC.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i])
                                         | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    std::string ansi;
    platform::Utf8ToAnsi(platform::Utf16ToUtf8(units), ansi);
    return CString(std::string_view(ansi));
}

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : CArchiveBuffer(pFile, nMode, nBufSize, lpBuf)
{
}

// This body runs before the base destructor, which finds no file after Abort and so skips its
// Close.
CArchive::~CArchive()
{
    // Otherwise the buffer's own destructor closes, flushing.
    if (GetFile() && (m_nMode & bNoFlushOnDelete))
        Abort();
}

CArchive& CArchive::operator<<(BYTE by)
{
    WriteValue(by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    WriteValue(w, 2);
    return *this;
}

CArchive& CArchive::operator<<(int i)
{
    // The conversion is modulo 2^32, so -1 is stored as FF FF FF FF and operator>>(int&) gets it
    // back.
    return *this << static_cast<unsigned>(i);
}

CArchive& CArchive::operator<<(unsigned u)
{
    WriteValue(u, 4);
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
    // The bit pattern is written, not a converted number: 1.0f is 0x3F800000 and is stored as 00
    // 00 80 3F.
    WriteValue(std::bit_cast<uint32_t>(f), 4);
    return *this;
}

CArchive& CArchive::operator<<(double d)
{
    WriteValue(std::bit_cast<uint64_t>(d), 8);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    by = static_cast<BYTE>(ReadValue(1));
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    w = static_cast<WORD>(ReadValue(2));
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
    u = static_cast<unsigned>(ReadValue(4));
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
    f = std::bit_cast<float>(static_cast<uint32_t>(ReadValue(4)));
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    d = std::bit_cast<double>(ReadValue(8));
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFF marks the long form, so it cannot stand for itself: 65534 takes two bytes, 65535
    // takes six.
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
    // When storing, the range between the two pointers is free space, which the loop would
    // otherwise take for text.
    CheckLoading();
    std::string line;
    bool any = false;
    for (;;) {
        if (m_lpBufCur == m_lpBufMax) {
            // Detach leaves both pointers equal, so a closed archive ends here like an exhausted
            // file instead of throwing from FillBuffer.
            if (!m_pFile)
                break;
            FillBuffer(1);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        // Set before the search, so that an empty line returns TRUE with an empty string.
        any = true;
        UINT avail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        auto* nl = static_cast<BYTE*>(std::memchr(m_lpBufCur, '\n', avail));
        BYTE* stop = nl ? nl : m_lpBufMax;
        // A line longer than the buffer is gathered piece by piece over several fills.
        line.append(reinterpret_cast<const char*>(m_lpBufCur), static_cast<size_t>(stop - m_lpBufCur));
        if (nl) {
            m_lpBufCur = nl + 1;
            // The '\r' is taken from the gathered line, not the buffer, so a "\r\n" split between
            // two fills is still recognised. A last line without '\n' keeps its '\r'.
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

CArchive& operator<<(CArchive& ar, const CString& string)
{
    DWORD length = static_cast<DWORD>(string.GetLength());
    // A length of 254 is stored as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00. 65534
    // needs the long form because the reader takes 0xFFFE for the UTF-16 mark.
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
    // 64 bits wide, so that doubling a 32-bit character count cannot wrap.
    unsigned long long length;
    BYTE by;
    ar >> by;
    if (by < 0xFF) {
        length = by;
    } else {
        WORD w;
        ar >> w;
        // Three UTF-16 characters arrive as FF FE FF 03 and then six bytes.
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
        // Serves both text forms: after the UTF-16 mark, w may also have held 0xFFFF.
        if (length == 0xFFFF) {
            DWORD dw;
            ar >> dw;
            length = dw;
        }
    }
    // Throws before the assignment below when the file is too short, so the caller's string keeps
    // its old value.
    std::string bytes = ar.ReadExactly(length * charSize);
    string = charSize == 2 ? Utf16ToAnsi(bytes) : CString(std::string_view(bytes));
    return ar;
}
