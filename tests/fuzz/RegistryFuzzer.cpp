// Fuzz target: the text of a registry store. Whatever it holds, reading it
// either fails (the store left empty) or gives a store whose text reads back
// to the same store, whose names keep the limits and whose values enumerate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/RegistryStore.h"

namespace {

using platform::CRegistryStore;

void RequireSound(const CRegistryStore::Key& key, size_t nDepth)
{
    if (key.bDeleted || nDepth > 100000)
        std::abort();
    for (const CRegistryStore::Value& value : key.values) {
        if (value.name.size() > CRegistryStore::kMaxValueName
            || value.data.size() > CRegistryStore::kMaxValueSize)
            std::abort();
    }
    for (const auto& [name, pSub] : key.subKeys) {
        if (name.empty() || name.size() > CRegistryStore::kMaxKeyName || pSub == nullptr)
            std::abort();
        RequireSound(*pSub, nDepth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRegistryStore store;
    if (!store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!store.Root().subKeys.empty() || !store.Root().values.empty())
            std::abort();
        return 0;
    }
    RequireSound(store.Root(), 0);
    const std::string text = store.Text();
    CRegistryStore again;
    if (!again.LoadText(text) || again.Text() != text)
        std::abort();
    return 0;
}
