// Fuzz target: the readers of the values the program keeps in the registry
// store, whatever the store's file came to hold: the themes, the quick
// symbols' texts, the picture libraries' list, the Find/Replace options and
// histories, the text-note window's placement and the brainstorm's time.
// The input is a list of values, each a key (a byte choosing one of the
// keys those readers open), a type byte, a name (its length byte, then its
// bytes) and data (two length bytes, little-endian, then the bytes). They
// are written as the store's file, the store is read again, and every
// reader runs; what they read must be sound where they promise it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/FindReplaceDlg.h"
#include "library/TextNotePlacement.h"
#include "maps/FormatMapList.h"
#include "maps/IdeaOutline.h"
#include "maps/PictureChooser.h"
#include "maps/QuickSymbols.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryStore.h"
#include "platform/user/MessageBox.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "RegistryValuesFuzzer: %s\n", what);
    std::abort();
}

// The keys the readers open (two themes, so that a value a theme lacks
// comes from the one before).
constexpr const char* kKeys[] = {
    "Software\\Dunmoor\\Tavolen\\Orbita\\FormatMap\\Classic",
    "Software\\Dunmoor\\Tavolen\\Orbita\\FormatMap\\Night",
    "Software\\Dunmoor\\Orbita\\QuickSymbols",
    "Software\\Dunmoor\\Orbita",
    "Software\\Dunmoor\\Tavolen\\Orbita",
    "Software\\Dunmoor\\Tavolen\\Orbita\\FINDREPLACEDATA",
};

// Once per process: the headless host, every message box answered, and
// the store's file in a folder of the process.
void PrepareProcess()
{
    static platform::CTestDriver* pDriver = [] {
        char szDir[] = "/tmp/kestrav-registryvalues-XXXXXX";
        if (mkdtemp(szDir) != nullptr) {
            ::setenv("XDG_CONFIG_HOME", szDir, 1);
            std::filesystem::create_directories(std::string(szDir) + "/kestrav");
        }
        auto* p = new platform::CTestDriver;
        p->AnswerEveryMessageBox([](const CString&, const CString&, UINT) { return IDOK; });
        return p;
    }();
    (void)pDriver;
}

// The store the input describes; false when it describes none.
bool BuildStore(const uint8_t* data, size_t size, platform::CRegistryStore& store)
{
    using platform::CRegistryStore;
    size_t at = 0;
    while (at + 3 <= size) {
        const char* pszKey = kKeys[data[at] % (sizeof kKeys / sizeof kKeys[0])];
        const uint32_t nType = data[at + 1] % 8;
        const size_t nName = data[at + 2];
        at += 3;
        if (size - at < nName + 2)
            break;
        const std::string_view name(reinterpret_cast<const char*>(data + at), nName);
        at += nName;
        const size_t nData = data[at] | (data[at + 1] << 8);
        at += 2;
        if (size - at < nData)
            break;
        const std::string_view bytes(reinterpret_cast<const char*>(data + at), nData);
        at += nData;
        std::vector<std::string> names;
        if (!CRegistryStore::SplitPath(pszKey, names))
            return false;
        const std::shared_ptr<CRegistryStore::Key> pKey = CRegistryStore::Find(store.RootPtr(), names, true);
        if (pKey == nullptr)
            return false;
        pKey->SetValue(name, nType, bytes);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareProcess();
    platform::CRegistryStore store;
    if (!BuildStore(data, size, store))
        return 0;
    {
        // Written plainly: the store reads whatever file it finds, and a
        // save that waits for the disk would make each input take long.
        const std::string text = store.Text();
        std::ofstream out(platform::GetRegistryStorePath(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            Fail("the store's file cannot be written");
    }
    platform::ResetRegistryForTests();

    CFormatMapList themes;
    LoadThemeSettings(themes);
    if (themes.GetCount() == 0)
        Fail("no theme, not even the default one");

    ResetAllQuickSymbolNames();
    LoadQuickSymbols();
    for (int i = 0; i < 64; ++i)
        GetQuickSymbolName(i);
    ResetAllQuickSymbolNames();

    {
        CWnd host;
        CPictureChooser chooser(host, nullptr, FALSE);
        chooser.LoadCustomLibs();
    }

    {
        CFindReplaceDlg dlg(nullptr, nullptr);
        dlg.LoadOptions();
    }

    CTextNotePlacement placement;
    if (placement.Read()) {
        if ((placement.m_bVisible != 0 && placement.m_bVisible != 1)
            || (placement.m_bDocked != 0 && placement.m_bDocked != 1)
            || placement.m_nWidth < CTextNotePlacement::kMinWidth
            || placement.m_nHeight < CTextNotePlacement::kMinHeight)
            Fail("the text-note placement read is not sound");
    }

    if (ReadBrainstormSeconds() > kMaxBrainstormSeconds)
        Fail("a brainstorm time beyond its limit");
    return 0;
}
