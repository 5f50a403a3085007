// Fuzz target: the hyperlink part of a shape's record (flags, link type,
// addresses, page, file aliases) read at the input's file version, then
// written at the present version and read back (the bytes must come out the
// same), and copied as the hyperlink dialog copies it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/shapes/Hyperlink.h"
#include "tests/fuzz/ArchiveFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_archive;
    int nVersion = 0;
    if (!SplitInput(data, size, nVersion))
        return 0;
    std::unique_ptr<CHyperlink> pLink;
    if (!ReadBytes(data, size, [&](CArchiveEx& ar) { pLink = CHyperlink::Read(ar, nVersion); }))
        return 0;

    // The page travels as its index in the file; here the page read is the
    // index written.
    const int32_t nPage = pLink != nullptr ? pLink->m_nPage : 0;
    const std::string first =
        StoreBytes([&](CArchiveEx& ar) { CHyperlink::Write(ar, pLink.get(), kStoreVersion, nPage); });
    RequireSettledStore(
        first,
        [nPage](const std::string& bytes, std::string& stored) {
            std::unique_ptr<CHyperlink> pAgain;
            if (!ReadBytes(AsInput(bytes), bytes.size(),
                           [&](CArchiveEx& ar) { pAgain = CHyperlink::Read(ar, kStoreVersion); }))
                return false;
            stored = StoreBytes(
                [&](CArchiveEx& ar) { CHyperlink::Write(ar, pAgain.get(), kStoreVersion, nPage); });
            return true;
        },
        "hyperlink");

    if (pLink != nullptr) {
        CHyperlink copy;
        copy.Copy(*pLink);
    }
    return 0;
}
