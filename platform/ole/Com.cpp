// Identity comparison, the identities of the standard interfaces, and the
// task allocator that hands out names in STATSTG.

#include "platform/ole/Com.h"

#include <cstdlib>
#include <cstring>

#include "platform/ole/DataObject.h"
#include "platform/ole/Storage.h"

bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

namespace {
// The standard interfaces share one tail: {xxxxxxxx-0000-0000-C000-000000000046}.
constexpr GUID StandardIid(DWORD first)
{
    return {first, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}
}  // namespace

const IID IID_IUnknown = StandardIid(0x00000000);
const IID IID_IStorage = StandardIid(0x0000000B);
const IID IID_IStream = StandardIid(0x0000000C);
const IID IID_IEnumSTATSTG = StandardIid(0x0000000D);
const IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IEnumFORMATETC = StandardIid(0x00000103);
const IID IID_IDataObject = StandardIid(0x0000010E);
const IID IID_IDropSource = StandardIid(0x00000121);
const IID IID_IDropTarget = StandardIid(0x00000122);

void* CoTaskMemAlloc(size_t cb)
{
    return std::malloc(cb == 0 ? 1 : cb);
}

void CoTaskMemFree(void* pv)
{
    std::free(pv);
}
