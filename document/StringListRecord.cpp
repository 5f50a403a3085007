// The string list after a map in the class library's form.
#include "document/StringListRecord.h"

#include <cstdint>

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

namespace {

// Far more libraries than a map ever names; a larger count is damage.
constexpr int32_t kMaxStrings = 65536;

}  // namespace

void SerializeStringList(CArchive& ar, std::vector<CString>& list)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(list.size());
        for (const CString& str : list)
            ar << str;
        return;
    }
    int nCount = 0;
    try {
        ar >> nCount;
    } catch (CArchiveException&) {
        // Older data ends with the map: no list.
        return;
    }
    // Every string takes at least its one length byte.
    if (nCount < 0 || nCount > kMaxStrings || static_cast<uint64_t>(nCount) > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < nCount; ++i) {
        CString str;
        ar >> str;
        list.push_back(str);
    }
}
