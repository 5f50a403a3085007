// CArchiveEx: the buffered binary stream of the native files (see
// ArchiveEx.h), with the string functions that go with it.
#include "engine/cells/ArchiveEx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"

CArchiveEx::CArchiveEx(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : CArchiveBuffer(pFile, nMode, nBufSize, lpBuf)
{
}

DWORD CArchiveEx::GetRemaining() const
{
    const uint64_t nRemaining = GetRemainingBytes();
    return nRemaining > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(nRemaining);
}

void CArchiveEx::WriteByte(BYTE value)
{
    WriteValue(value, 1);
}

BYTE CArchiveEx::ReadByte()
{
    return static_cast<BYTE>(ReadValue(1));
}

void CArchiveEx::WriteWord(WORD value)
{
    WriteValue(value, 2);
}

WORD CArchiveEx::ReadWord()
{
    return static_cast<WORD>(ReadValue(2));
}

void CArchiveEx::WriteInt(int32_t value)
{
    WriteUInt(static_cast<uint32_t>(value));
}

int32_t CArchiveEx::ReadInt()
{
    return static_cast<int32_t>(ReadUInt());
}

void CArchiveEx::WriteUInt(uint32_t value)
{
    WriteValue(value, 4);
}

uint32_t CArchiveEx::ReadUInt()
{
    return static_cast<uint32_t>(ReadValue(4));
}

void CArchiveEx::WriteDouble(double value)
{
    WriteValue(std::bit_cast<uint64_t>(value), 8);
}

double CArchiveEx::ReadDouble()
{
    return std::bit_cast<double>(ReadValue(8));
}

void CArchiveEx::WriteChars(LPCSTR pszText)
{
    if (!pszText)
        return;
    // The byte length, whatever the code page: counting characters in a
    // double-byte code page would write fewer bytes than the count the
    // caller stores, and the reader would lose its place.
    Write(pszText, static_cast<UINT>(std::strlen(pszText)));
}

void CArchiveEx::ReadChars(LPSTR pBuffer, int n)
{
    // |n| computed without overflow for the most negative n.
    const UINT nCount = n < 0 ? 0u - static_cast<UINT>(n) : static_cast<UINT>(n);
    for (UINT i = 0; i < nCount; ++i)
        pBuffer[i] = static_cast<char>(ReadByte());
    pBuffer[nCount] = '\0';
}

void CArchiveEx::Skip(DWORD nCount)
{
    BYTE scratch[512];
    while (nCount != 0) {
        const UINT nRead = Read(scratch, std::min<DWORD>(nCount, sizeof scratch));
        if (nRead == 0)
            break;
        nCount -= nRead;
    }
}

void CArchiveEx::WriteHGlobal(HGLOBAL hBlock)
{
    if (!hBlock) {
        WriteInt(-1);
        return;
    }
    const size_t nSize = GlobalSize(hBlock);
    // The size field is 32-bit and -1 means "no block".
    if (nSize > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    WriteInt(static_cast<int32_t>(nSize));
    const void* pData = GlobalLock(hBlock);
    try {
        Write(pData, static_cast<UINT>(nSize));
    } catch (...) {
        GlobalUnlock(hBlock);
        throw;
    }
    GlobalUnlock(hBlock);
}

BOOL CArchiveEx::ReadHGlobal(HGLOBAL& hBlock)
{
    hBlock = nullptr;
    const int32_t nSize = ReadInt();
    if (nSize == -1)
        return TRUE;
    // Sizes are checked before anything is allocated, so that a damaged
    // file cannot ask for a huge block. A negative size is a block that
    // cannot be allocated: FALSE, and nothing more is read. A size beyond the
    // end of the file is a short read: the rest of the file is consumed, as
    // reading the block would have done, and the result is FALSE.
    if (nSize < 0)
        return FALSE;
    const DWORD nBytes = static_cast<DWORD>(nSize);
    if (nBytes > GetRemaining()) {
        Skip(nBytes);
        return FALSE;
    }
    HGLOBAL hNew = GlobalAlloc(GMEM_FIXED, nBytes);
    if (!hNew)
        return FALSE;
    void* pData = GlobalLock(hNew);
    UINT nRead = 0;
    try {
        nRead = Read(pData, nBytes);
    } catch (...) {
        GlobalUnlock(hNew);
        GlobalFree(hNew);
        throw;
    }
    GlobalUnlock(hNew);
    if (nRead != nBytes) {
        GlobalFree(hNew);
        return FALSE;
    }
    hBlock = hNew;
    return TRUE;
}

CArchiveEx& CArchiveEx::WriteFileAlias(CFileAliasBlock& alias)
{
    WriteHGlobal(alias.GetFileAlias());
    return *this;
}

CArchiveEx& CArchiveEx::ReadFileAlias(CFileAliasBlock& alias)
{
    HGLOBAL hBlock = nullptr;
    if (ReadHGlobal(hBlock))
        alias.SetFileAlias(hBlock);
    return *this;
}

void ArchiveWriteString(CArchiveEx& ar, const CString& str)
{
    const int nLength = str.GetLength();
    ar.WriteInt(nLength);
    ar.Write(static_cast<LPCTSTR>(str), static_cast<UINT>(nLength));
}

void ArchiveReadString(CArchiveEx& ar, CString& str)
{
    const int32_t nLength = ar.ReadInt();
    if (nLength < 0)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFileName());
    // Checked against what remains of the file before anything is allocated,
    // so that a damaged length cannot ask for a huge temporary.
    const std::string text = ar.ReadExactly(static_cast<uint64_t>(nLength));
    str = text.c_str();
}
