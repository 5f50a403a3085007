// The seeds of the registry fuzz target: stores as the program writes them
// (the quick-symbol texts, themes whose names differ only in case, the
// format-map themes, every type of value). The corpus must hold what the store writes now: a changed text
// form fails here until the seeds are written again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/os/RegistryStore.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using platform::CRegistryStore;

// Builds registry stores in memory, takes the text each one writes, and holds those texts against
// the files in the corpus. RegistrySeeds returns a map from file name to text, made from a fresh
// store per seed so that no key leaks from one into another. The test loads each text into a new
// store and expects the same text back; this runs in both modes, and a text that fails to load is
// not written. After that, the environment variable decides whether the text is saved or compared
// byte for byte.
std::map<std::string, std::string> RegistrySeeds()
{
    std::map<std::string, std::string> seeds;
    const std::vector<std::string> app = {"Software", "Velmora", "Kestrav"};
    {
        CRegistryStore store;
        std::vector<std::string> path = app;
        path.push_back("QuickSymbols");
        auto pKey = CRegistryStore::Find(store.RootPtr(), path, true);
        // The explicit length keeps the ending zero byte as part of the data: six letters and the
        // zero make 7. Built from the bare literal, the string would stop before it.
        pKey->SetValue("0", 1, std::string("Urgent\0", 7));
        pKey->SetValue("12", 1, std::string("Call \"Ann\" & Bob\0", 18));
        // The bytes 0xE9 lie above 0x7F, so this seed carries text that is not plain ASCII.
        pKey->SetValue("45", 1, std::string("Neuf \xE9t\xE9\0", 10));
        seeds["quicksymbols.reg"] = store.Text();
    }
    {
        CRegistryStore store;
        // Each name is created below the same Themes key, and the punctuation in the third has to
        // come back unchanged from the text form.
        for (const char* pszTheme : {"Ocean", "ocean", "Forest]%"}) {
            std::vector<std::string> path = app;
            path.push_back("Themes");
            path.push_back(pszTheme);
            auto pKey = CRegistryStore::Find(store.RootPtr(), path, true);
            // The last of the four bytes is zero, so the length must be given; read as
            // little-endian, the value is 0x00FFC080.
            pKey->SetValue("Fill", 4, std::string("\x80\xC0\xFF\x00", 4));
            pKey->SetValue("Pattern", 3, std::string("\x01\x00\xFE", 3));
        }
        seeds["themes.reg"] = store.Text();
    }
    {
        // Format-map themes as the settings writer stores them, and as it
        // would not: values out of range or of another type, a missing font
        // name, an empty one, a name of 255 characters.
        CRegistryStore store;
        const std::vector<std::string> themes = {"Software", "Dunmoor", "Tavolen", "Orbita", "FormatMap"};
        // Packs a number into four bytes, lowest first, whatever the byte order of the machine: 44
        // becomes 2C 00 00 00.
        auto dword = [](uint32_t n) {
            const char bytes[4] = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                                   static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
            return std::string(bytes, 4);
        };
        const char* const numbers[] = {"sub_alignment",        "sub_bold",           "sub_code_page",
                                       "sub_font_size",        "sub_italic",         "sub_line_color",
                                       "sub_line_style",       "sub_line_width",     "sub_shape",
                                       "sub_strikeout",        "sub_text_back",      "sub_text_fore",
                                       "sub_text_transparent", "sub_underline",      "topic_alignment",
                                       "topic_bold",           "topic_code_page",    "topic_fill_back",
                                       "topic_fill_fore",      "topic_fill_pattern", "topic_font_size",
                                       "topic_italic",         "topic_line_color",   "topic_line_style",
                                       "topic_line_width",     "topic_shape",        "topic_strikeout",
                                       "topic_text_back",      "topic_text_fore",    "topic_text_transparent",
                                       "topic_underline"};
        std::vector<std::string> path = themes;
        path.push_back("Star");
        auto pStar = CRegistryStore::Find(store.RootPtr(), path, true);
        uint32_t n = 0;
        // The values run 0, 1, 2 and start again: sub_alignment gets 0, sub_bold 1, sub_code_page
        // 2, sub_font_size 0. Adding or moving a name shifts the values after it and so changes
        // the seed.
        for (const char* pszName : numbers)
            pStar->SetValue(pszName, 4, dword(n++ % 3));
        pStar->SetValue("sub_font_name", 1, std::string("Arial\0", 6));
        pStar->SetValue("topic_font_name", 1, std::string("Times New Roman\0", 16));
        // Only the last part of the path is replaced, so the next key has the same parent and a
        // name that differs from Star only in case.
        path.back() = "star";
        auto pOdd = CRegistryStore::Find(store.RootPtr(), path, true);
        pOdd->SetValue("topic_fill_pattern", 4, dword(44));
        pOdd->SetValue("topic_font_size", 4, dword(0xFFFFFFFF));
        // Text under a name that the first theme stores as a number; topic_shape below does the
        // same with a single binary byte.
        pOdd->SetValue("sub_line_color", 1, std::string("7\0", 2));
        pOdd->SetValue("sub_font_name", 1, std::string("\0", 1));
        pOdd->SetValue("topic_shape", 3, std::string("\x0A", 1));
        // The longest theme name here, with a 300-byte font name that has no ending zero.
        path.back() = std::string(255, 'n');
        CRegistryStore::Find(store.RootPtr(), path, true)
            ->SetValue("topic_font_name", 1, std::string(300, 'f'));
        seeds["formatmaps.reg"] = store.Text();
    }
    {
        // The picture chooser's custom sets: paths each ending in a zero
        // byte, an empty one among them, the last one without its zero.
        CRegistryStore store;
        const std::vector<std::string> orbita = {"Software", "Dunmoor", "Orbita"};
        auto pKey = CRegistryStore::Find(store.RootPtr(), orbita, true);
        // The 46 bytes are 20 and a zero, the lone zero of the empty path, 15 and a zero, then 8
        // for the cut path. One more would take in the literal's own zero and end the last path.
        pKey->SetValue("CUSTOM_LIBS", 3,
                       std::string("/home/a/Sets/One.tvl\0\0C:\\Libs\\Two.tvl\0/tmp/cut", 46));
        seeds["customlibs.reg"] = store.Text();
    }
    {
        CRegistryStore store;
        // A value with an empty name and no data, placed on the root itself.
        store.Root().SetValue("", 1, std::string());
        store.Root().SetValue("none", 0, std::string());
        store.Root().SetValue("multi", 7, std::string("a\0b\0\0", 5));
        // Creates a key that holds no values.
        CRegistryStore::Find(store.RootPtr(), {"Empty"}, true);
        seeds["types.reg"] = store.Text();
    }
    return seeds;
}

TEST(RegistrySeeds, TheCorpusHoldsWhatTheStoreWrites)
{
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / "Registry";
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, text] : RegistrySeeds()) {
        SCOPED_TRACE(name);
        CRegistryStore store;
        ASSERT_TRUE(store.LoadText(text));
        EXPECT_EQ(store.Text(), text);
        const fs::path path = folder / name;
        if (bWrite) {
            // Binary mode keeps the line ends as the store wrote them, which the byte comparison
            // relies on.
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == text) << "write the seeds again (see the top of this file)";
    }
}

}  // namespace
