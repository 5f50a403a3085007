// Fuzz target: a sound played from memory. The block is what PlaySound is
// given with SND_MEMORY: its RIFF header tells its length, which the caller
// vouches for, so the input is padded with zeros up to that length (a
// header claiming more than a megabyte past the input is not played). The
// sound goes to the headless host, which must get exactly a block that the
// check takes, or nothing; and to the desktop's sound, whose private copy
// for the sound server must hold the same bytes and be gone afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/host/gtk/DesktopSound.h"
#include "platform/os/Sound.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "SoundFuzzer: %s\n", what);
    std::abort();
}

constexpr size_t kMaxPadding = 1 << 20;

// The sound server: reads the copy it is handed and lets it go at once.
class CReadingOutput : public platform::gtkhost::CSoundOutput {
public:
    explicit CReadingOutput(std::vector<BYTE>& played)
        : m_played(played)
    {
    }
    bool PlayFile(const std::string& path, std::function<void()> onEnd) override
    {
        std::ifstream in(path, std::ios::binary);
        m_played.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        m_strPath = path;
        onEnd();
        return true;
    }
    bool PlayEvent(const char*) override { return false; }
    const std::string& LastPath() const { return m_strPath; }

private:
    std::vector<BYTE>& m_played;
    std::string m_strPath;
};

platform::CTestDriver& Driver()
{
    static platform::CTestDriver* pDriver = [] {
        char szDir[] = "/tmp/kestrav-soundfuzz-XXXXXX";
        if (mkdtemp(szDir) != nullptr)
            ::setenv("XDG_RUNTIME_DIR", szDir, 1);
        return new platform::CTestDriver;
    }();
    return *pDriver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CTestDriver& driver = Driver();
    if (size < 8)
        return 0;
    std::vector<BYTE> block(data, data + size);
    if (block[0] == 'R' && block[1] == 'I' && block[2] == 'F' && block[3] == 'F') {
        const uint64_t nLength = 8
            + (static_cast<uint64_t>(block[4]) | static_cast<uint64_t>(block[5]) << 8
               | static_cast<uint64_t>(block[6]) << 16 | static_cast<uint64_t>(block[7]) << 24);
        if (nLength > size + kMaxPadding)
            return 0;
        if (nLength > size)
            block.resize(static_cast<size_t>(nLength), 0);
    }

    driver.Host().ClearPlayedWaves();
    const BOOL bPlayed =
        PlaySound(reinterpret_cast<LPCTSTR>(block.data()), nullptr, SND_MEMORY | SND_NODEFAULT);
    const auto& waves = driver.Host().GetPlayedWaves();
    if (!bPlayed) {
        if (!waves.empty())
            Fail("a refused block was played");
        return 0;
    }
    if (waves.size() != 1)
        Fail("a block taken was not played once");
    const std::vector<BYTE>& wave = waves.front();
    if (wave.size() > block.size() || !std::equal(wave.begin(), wave.end(), block.begin()))
        Fail("the host got other bytes than the block's");
    if (!platform::CheckWaveBlock(wave.data(), wave.size()))
        Fail("the host got a block the check refuses");

    std::vector<BYTE> copied;
    auto pOutput = std::make_unique<CReadingOutput>(copied);
    CReadingOutput& output = *pOutput;
    bool bBell = false;
    platform::gtkhost::CDesktopSound sound(std::move(pOutput), [&bBell] { bBell = true; });
    sound.PlayWave(wave.data(), wave.size());
    if (!bBell) {
        if (copied != wave)
            Fail("the sound server's copy differs from the block");
        struct stat st;
        if (::stat(output.LastPath().c_str(), &st) == 0)
            Fail("the private copy was left behind");
    }
    driver.Host().ClearPlayedWaves();
    return 0;
}
