// Fuzz target: compound files. The input is a file's bytes; it is opened as
// a storage, every storage is walked and every stream read to its end, and
// the whole tree is copied into a storage in memory. Whatever the bytes hold
// (chains that loop or leave the file, directory cycles, sizes beyond the
// bytes), the open either fails with a storage error or gives streams no
// longer than the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/ole/Storage.h"

namespace {

std::u16string Ole(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A file of this process for the input (the storage functions take paths).
const std::string& InputPath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrav-storage-fuzz-"
            + std::to_string(::getpid());
    }();
    return path;
}

void Walk(IStorage* pStorage, size_t nLimit, int depth)
{
    if (depth > 300)
        std::abort();  // the reader bounds nesting
    CComPtr<IEnumSTATSTG> elements;
    if (FAILED(pStorage->EnumElements(0, nullptr, 0, elements.Receive())))
        std::abort();
    STATSTG stat;
    ULONG fetched = 0;
    while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        if (stat.type == STGTY_STREAM) {
            if (stat.cbSize.QuadPart > nLimit)
                std::abort();
            CComPtr<IStream> stream;
            if (FAILED(pStorage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                            stream.Receive())))
                std::abort();
            char buffer[4096];
            ULONG n = 0;
            uint64_t total = 0;
            while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &n)) && n > 0)
                total += n;
            if (total != stat.cbSize.QuadPart)
                std::abort();
        } else {
            CComPtr<IStorage> child;
            if (FAILED(pStorage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                             nullptr, 0, child.Receive())))
                std::abort();
            Walk(child.Get(), nLimit, depth + 1);
        }
        CoTaskMemFree(stat.pwcsName);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written)
        return 0;
    const std::u16string name = Ole(InputPath());
    const HRESULT isStorage = StgIsStorageFile(name.c_str());
    CComPtr<IStorage> root;
    const HRESULT hr =
        StgOpenStorage(name.c_str(), nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, root.Receive());
    if (SUCCEEDED(hr)) {
        if (isStorage != S_OK)
            std::abort();
        Walk(root.Get(), size, 0);
        CComPtr<IStorage> copy;
        if (FAILED(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                    copy.Receive()))
            || FAILED(root->CopyTo(0, nullptr, nullptr, copy.Get())))
            std::abort();
    } else if (hr != STG_E_INVALIDHEADER && hr != STG_E_DOCFILECORRUPT) {
        std::abort();
    }
    std::remove(InputPath().c_str());
    return 0;
}
