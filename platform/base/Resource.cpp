// The resource-module chain, the lookups by id and the string loaders.
#include "platform/base/Resource.h"

#include <algorithm>
#include <cstring>
#include <map>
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
    // The pointer is a function-local static, so the first caller, whichever library's constructor
    // that is, builds the vector. Callers get the live vector: adding or removing a module
    // invalidates iterators held over it.
    static auto* chain = new std::vector<const ResourceModule*>();
    return *chain;
}

// The text of a string, converted to the ANSI code page; false when missing.
bool LoadAnsi(UINT nID, std::string& out)
{
    const StringResource* resource = FindStringResource(nID);
    // The search has already stopped at the first module with the id, so an empty entry there
    // hides a non-empty one further down the chain.
    if (resource == nullptr || resource->length == 0)
        return false;
    // A character the code page cannot hold comes out as '?': the text is
    // still shown, as Windows shows it.
    Utf8ToAnsi(std::string_view(resource->text, resource->length), out);
    // True means a record with text was found; characters replaced in the conversion do not turn
    // it into a failure.
    return true;
}

}  // namespace

void RegisterResourceModule(const ResourceModule& module)
{
    auto& chain = Chain();
    // Identity is the module's address, not its name or order, so two modules with the same name
    // can both be in the chain.
    if (std::find(chain.begin(), chain.end(), &module) != chain.end())
        return;
    // The chain stays sorted by order at every insertion, and the lookups rely on that instead of
    // sorting. upper_bound lands after equal orders: with 1, 3, 3 in the chain, a new 3 goes last
    // and a 2 goes between the 1 and the first 3.
    auto at = std::upper_bound(chain.begin(), chain.end(), module.order,
                               [](int order, const ResourceModule* m) { return order < m->order; });
    chain.insert(at, &module);
}

void UnregisterResourceModule(const ResourceModule& module)
{
    auto& chain = Chain();
    // Does nothing for a module that is not in the chain, and keeps the order of the others.
    // Registrations are not counted, so one call removes a module however often it was registered.
    chain.erase(std::remove(chain.begin(), chain.end(), &module), chain.end());
}

namespace {

// The record of an id in one table sorted by id; null when missing.
template <typename Record>
const Record* FindInTable(const Record* table, size_t count, UINT nID)
{
    if (table == nullptr)
        return nullptr;
    const Record* end = table + count;
    // The binary search needs the table sorted by id. It yields the first record not below nID:
    // with ids 10, 20, 30, asking for 25 lands on 30, so the id must still be compared, and asking
    // for 40 lands on end, which must not be read.
    const Record* found =
        std::lower_bound(table, end, nID, [](const Record& r, UINT id) { return r.id < id; });
    return found != end && found->id == nID ? found : nullptr;
}

// The modules a lookup given hModule searches: the one it names, else all.
template <typename Visit>
const auto* SearchModules(HINSTANCE hModule, Visit visit)
{
    const auto& chain = Chain();
    // The handle is only compared with module addresses, never dereferenced, so any value may be
    // passed. Once it names a module, that module's answer is final: a null from it does not fall
    // through to the rest of the chain.
    for (const ResourceModule* module : chain) {
        if (hModule == ResourceModuleHandle(*module))
            return visit(*module);
    }
    for (const ResourceModule* module : chain) {
        if (const auto* found = visit(*module))
            return found;
    }
    // decltype does not evaluate its operand, so front() is not called on an empty chain; the
    // expression only supplies the pointer type for the null.
    return decltype(visit(*chain.front()))(nullptr);
}

bool TypeMatches(const CustomResource& resource, LPCTSTR type)
{
    // Tested first because ResourceNumber takes a null pointer for the number 0.
    if (type == nullptr)
        return false;
    UINT number = 0;
    // Numbered and named types never match each other. A text that is not a valid number, such as
    // "#" or "#70000", is compared as a type name instead.
    if (ResourceNumber(type, number))
        return resource.typeName == nullptr && resource.typeId == number;
    return resource.typeName != nullptr && CompareNoCaseAscii(resource.typeName, type) == 0;
}

}  // namespace

const StringResource* FindStringResource(UINT nID)
{
    for (const ResourceModule* module : Chain()) {
        if (const StringResource* found = FindInTable(module->strings, module->stringCount, nID))
            return found;
    }
    return nullptr;
}

std::vector<const ResourceModule*> RegisteredResourceModules()
{
    // Returns a copy, so the caller can walk it while modules come and go; the pointers in it
    // still refer to the modules themselves.
    return Chain();
}

bool ResourceNumber(LPCTSTR name, UINT& number)
{
    // A pointer value below 0x10000 is the number itself and must not be read as text. Null passes
    // this test too and gives 0, so callers that treat null as missing check for it beforehand.
    if (IS_INTRESOURCE(name)) {
        number = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
        return true;
    }
    if (name[0] != '#' || name[1] == '\0')
        return false;
    UINT value = 0;
    for (const char* p = name + 1; *p; ++p) {
        // Testing value before the multiplication keeps it from wrapping: it is at most 65535
        // here, so the next step gives at most 655359.
        if (*p < '0' || *p > '9' || value > 0xFFFF)
            return false;
        value = value * 10 + UINT(*p - '0');
    }
    // Catches a value that only the last digit pushed out of range: "#65536" leaves the loop with
    // 65536 and is refused, while "#65535" passes. number is left untouched on failure.
    if (value > 0xFFFF)
        return false;
    number = value;
    return true;
}

HINSTANCE ResourceModuleHandle(const ResourceModule& module)
{
    // The const_cast only fits the handle type; the handle serves as an identity to compare.
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceModule*>(&module));
}

const ResourceModule* FindResourceModule(const char* name)
{
    for (const ResourceModule* module : Chain()) {
        if (name != nullptr && std::strcmp(module->name, name) == 0)
            return module;
    }
    return nullptr;
}

const DialogResource* FindDialogResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(
        hModule, [nID](const ResourceModule& m) { return FindInTable(m.dialogs, m.dialogCount, nID); });
}

const DialogInitResource* FindDialogInitResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(hModule, [nID](const ResourceModule& m) {
        return FindInTable(m.dialogInits, m.dialogInitCount, nID);
    });
}

const BitmapResource* FindBitmapResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(
        hModule, [nID](const ResourceModule& m) { return FindInTable(m.bitmaps, m.bitmapCount, nID); });
}

const IconGroupResource* FindIconGroupResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(
        hModule, [nID](const ResourceModule& m) { return FindInTable(m.iconGroups, m.iconGroupCount, nID); });
}

const CursorResource* FindCursorResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(
        hModule, [nID](const ResourceModule& m) { return FindInTable(m.cursors, m.cursorCount, nID); });
}

const MenuResource* FindMenuResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(hModule,
                         [nID](const ResourceModule& m) { return FindInTable(m.menus, m.menuCount, nID); });
}

const AcceleratorTableResource* FindAcceleratorTableResource(HINSTANCE hModule, UINT nID)
{
    return SearchModules(hModule, [nID](const ResourceModule& m) {
        return FindInTable(m.accelerators, m.acceleratorCount, nID);
    });
}

const CustomResource* FindCustomResource(HINSTANCE hModule, LPCTSTR type, UINT nID)
{
    return SearchModules(hModule, [type, nID](const ResourceModule& m) -> const CustomResource* {
        // A linear scan, because custom tables are sorted by type before id and a binary search on
        // id alone would not work.
        for (size_t i = 0; m.customs != nullptr && i < m.customCount; ++i) {
            if (m.customs[i].id == nID && TypeMatches(m.customs[i], type))
                return &m.customs[i];
        }
        return nullptr;
    });
}

CString ResourceText(const char* utf8, size_t length)
{
    if (utf8 == nullptr)
        return CString();
    std::string text;
    Utf8ToAnsi(std::string_view(utf8, length), text);
    return CString(std::string_view(text));
}

CString ResourceText(const char* utf8)
{
    return ResourceText(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
}

std::vector<std::string> FindDuplicateResources()
{
    // kind and id -> the modules that define it, in chain order.
    std::map<std::pair<std::string, UINT>, std::vector<std::string>> owners;
    auto add = [&owners](const std::string& kind, const auto* table, size_t count,
                         const ResourceModule& module) {
        // One name is added per record, so the count of names equals the count of modules only
        // while no table repeats an id.
        for (size_t i = 0; table != nullptr && i < count; ++i)
            owners[{kind, table[i].id}].push_back(module.name);
    };
    for (const ResourceModule* module : Chain()) {
        add("string", module->strings, module->stringCount, *module);
        add("dialog", module->dialogs, module->dialogCount, *module);
        add("dialog-init", module->dialogInits, module->dialogInitCount, *module);
        add("bitmap", module->bitmaps, module->bitmapCount, *module);
        add("icon", module->iconGroups, module->iconGroupCount, *module);
        add("cursor", module->cursors, module->cursorCount, *module);
        add("menu", module->menus, module->menuCount, *module);
        add("accelerators", module->accelerators, module->acceleratorCount, *module);
        for (size_t i = 0; module->customs != nullptr && i < module->customCount; ++i) {
            const CustomResource& custom = module->customs[i];
            // Numbered types get a kind of their own, such as "type 10", so equal ids under
            // different types are not reported as duplicates.
            std::string kind = custom.typeName != nullptr ? std::string(custom.typeName)
                                                          : "type " + std::to_string(custom.typeId);
            owners[{kind, custom.id}].push_back(module->name);
        }
    }
    std::vector<std::string> duplicates;
    // The map is ordered by kind, then id, so the report comes out in the same order whatever the
    // registration order.
    for (const auto& [key, modules] : owners) {
        if (modules.size() < 2)
            continue;
        std::string line = key.first + " " + std::to_string(key.second) + ":";
        for (size_t i = 0; i < modules.size(); ++i)
            line += (i == 0 ? " " : ", ") + modules[i];
        duplicates.push_back(std::move(line));
    }
    return duplicates;
}

ResourceModuleRegistrar::ResourceModuleRegistrar(const ResourceModule& module)
    : m_module(module)
{
    RegisterResourceModule(m_module);
}

ResourceModuleRegistrar::~ResourceModuleRegistrar()
{
    // Uses the same address the constructor registered, which is what the removal looks for.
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
    // Without room for even the terminator the buffer is not touched. Past this test nBufferMax is
    // at least 1, so the subtraction below cannot wrap.
    if (lpBuffer == nullptr || nBufferMax <= 0)
        return 0;
    std::string text;
    if (!platform::LoadAnsi(uID, text)) {
        lpBuffer[0] = '\0';
        return 0;
    }
    // The limit counts converted bytes, not characters: a 12-byte text and an nBufferMax of 8 copy
    // 7 bytes, put the zero at index 7 and return 7. An nBufferMax of 1 stores just the zero and
    // returns 0, the same result as a missing string.
    const size_t count = std::min(text.size(), static_cast<size_t>(nBufferMax) - 1);
    std::memcpy(lpBuffer, text.data(), count);
    lpBuffer[count] = '\0';
    return static_cast<int>(count);
}
