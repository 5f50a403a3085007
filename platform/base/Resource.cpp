// The resource-module chain and the string loaders.
#include "platform/base/Resource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"

namespace platform {

namespace {

// Modules register from static constructors of other shared libraries, so
// the chain is built on first use and never destroyed: a library unloaded
// after this one's statics are gone may still unregister.
std::vector<const ResourceModule*>& Chain()
{
    static auto* chain = new std::vector<const ResourceModule*>();
    return *chain;
}

// The text of a string, converted to the ANSI code page; false when missing.
bool LoadAnsi(UINT nID, std::string& out)
{
    const StringResource* resource = FindStringResource(nID);
    if (resource == nullptr || resource->length == 0)
        return false;
    // A character the code page cannot hold comes out as '?': the text is
    // still shown, as Windows shows it.
    Utf8ToAnsi(std::string_view(resource->text, resource->length), out);
    return true;
}

}  // namespace

void RegisterResourceModule(const ResourceModule& module)
{
    auto& chain = Chain();
    if (std::find(chain.begin(), chain.end(), &module) != chain.end())
        return;
    auto at = std::upper_bound(chain.begin(), chain.end(), module.order,
                               [](int order, const ResourceModule* m) { return order < m->order; });
    chain.insert(at, &module);
}

void UnregisterResourceModule(const ResourceModule& module)
{
    auto& chain = Chain();
    chain.erase(std::remove(chain.begin(), chain.end(), &module), chain.end());
}

const StringResource* FindStringResource(UINT nID)
{
    for (const ResourceModule* module : Chain()) {
        const StringResource* begin = module->strings;
        const StringResource* end = begin + module->stringCount;
        if (begin == nullptr)
            continue;
        const StringResource* found =
            std::lower_bound(begin, end, nID, [](const StringResource& s, UINT id) { return s.id < id; });
        if (found != end && found->id == nID)
            return found;
    }
    return nullptr;
}

ResourceModuleRegistrar::ResourceModuleRegistrar(const ResourceModule& module)
    : m_module(module)
{
    RegisterResourceModule(m_module);
}

ResourceModuleRegistrar::~ResourceModuleRegistrar()
{
    UnregisterResourceModule(m_module);
}

}  // namespace platform

BOOL AfxLoadString(UINT nID, CString& rString)
{
    std::string text;
    if (!platform::LoadAnsi(nID, text)) {
        rString.Empty();
        return FALSE;
    }
    rString = CString(std::string_view(text));
    return TRUE;
}

int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int nBufferMax)
{
    if (lpBuffer == nullptr || nBufferMax <= 0)
        return 0;
    std::string text;
    if (!platform::LoadAnsi(uID, text)) {
        lpBuffer[0] = '\0';
        return 0;
    }
    const size_t count = std::min(text.size(), static_cast<size_t>(nBufferMax) - 1);
    std::memcpy(lpBuffer, text.data(), count);
    lpBuffer[count] = '\0';
    return static_cast<int>(count);
}
