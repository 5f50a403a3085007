// The desktop host's sounds with the output replaced: the private copy in
// the runtime folder and its removal, the box types' event sounds, and the
// bell whenever nothing can play (no output, no runtime folder, an output
// that refuses).
#include "platform/host/gtk/DesktopSound.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/MessageBox.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using platform::gtkhost::CDesktopSound;
using platform::gtkhost::CSoundOutput;
using testenv::MakeTempDir;
using testenv::ReadFile;

// Plays nothing; keeps what it was asked, answers as told and ends each
// file at once or when the test says.
class CFakeOutput : public CSoundOutput {
public:
    // Reads the file's mode and contents during the call, because the copy may be gone by the time
    // the test looks. The callback is stored before it can run, since onEnd is empty once moved. A
    // refusing output both ends the sound at once and returns false, so the caller hears of the
    // failure twice.
    bool PlayFile(const std::string& path, std::function<void()> onEnd) override
    {
        files.push_back(path);
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        // A file whose status can't be read is recorded as mode 0 with empty contents, which keeps
        // the vectors in step with files.
        modes.push_back(ec ? 0 : static_cast<unsigned>(st.permissions()));
        contents.push_back(ec ? std::string() : ReadFile(path));
        ends.push_back(std::move(onEnd));
        if (!bPlays)
            ends.back()();
        return bPlays;
    }
    bool PlayEvent(const char* eventId) override
    {
        events.push_back(eventId);
        return bPlays;
    }

    bool bPlays = true;
    std::vector<std::string> files;
    std::vector<unsigned> modes;
    std::vector<std::string> contents;
    std::vector<std::function<void()>> ends;
    std::vector<std::string> events;
};

// Sets XDG_RUNTIME_DIR (or unsets it, for null) while it lives.
class ScopedRuntimeDir {
public:
    explicit ScopedRuntimeDir(const char* dir)
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Remembers whether the variable existed, so that an unset one isn't restored as an empty
        // one.
        m_bHad = old != nullptr;
        // Copies the text, because the pointer from getenv may not survive the setenv or unsetenv
        // below.
        m_old = old != nullptr ? old : "";
        if (dir != nullptr)
            setenv("XDG_RUNTIME_DIR", dir, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    ~ScopedRuntimeDir()
    {
        if (m_bHad)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // A copy would restore the environment a second time when it is destroyed.
    ScopedRuntimeDir(const ScopedRuntimeDir&) = delete;
    ScopedRuntimeDir& operator=(const ScopedRuntimeDir&) = delete;

private:
    bool m_bHad = false;
    std::string m_old;
};

// Holds a zero byte in the middle, so a copy cut short at a terminator would fail the contents
// check.
const std::vector<BYTE> kWave = {'R', 'I', 'F', 'F', 1, 2, 3, 0, 'W', 'A', 'V', 'E'};

TEST(DesktopSound, PlaysAPrivateCopyAndRemovesItWhenDone)
{
    const std::string dir = MakeTempDir("desktop-sound");
    ScopedRuntimeDir runtime(dir.c_str());
    auto output = std::make_unique<CFakeOutput>();
    // Taken before the move below; the object stays at the same address when its ownership passes
    // to sound.
    CFakeOutput& fake = *output;
    int nBells = 0;
    CDesktopSound sound(std::move(output), [&] { ++nBells; });
    sound.PlayWave(kWave.data(), kWave.size());
    ASSERT_EQ(fake.files.size(), 1u);
    EXPECT_EQ(fs::path(fake.files[0]).parent_path(), fs::path(dir));
    EXPECT_EQ(fake.modes[0], 0600u) << "only the user reads it";
    EXPECT_EQ(fake.contents[0], std::string(kWave.begin(), kWave.end()));
    EXPECT_TRUE(fs::exists(fake.files[0])) << "kept while it plays";
    // The first sound hasn't ended yet, so both copies must exist side by side under different
    // names.
    sound.PlayWave(kWave.data(), kWave.size());
    ASSERT_EQ(fake.files.size(), 2u);
    EXPECT_NE(fake.files[0], fake.files[1]) << "each sound its own copy";
    // Runs the stored callbacks by hand; the files must be gone after this, not when PlayWave
    // returns.
    for (auto& end : fake.ends)
        end();
    EXPECT_FALSE(fs::exists(fake.files[0]));
    EXPECT_FALSE(fs::exists(fake.files[1]));
    EXPECT_EQ(nBells, 0);
}

TEST(DesktopSound, RingsTheBellWhenNothingCanPlay)
{
    const std::string dir = MakeTempDir("desktop-sound-bell");
    struct Case {
        const char* name;
        const char* runtimeDir;
        bool bOutput;
        bool bPlays;
    };
    // A null runtimeDir unsets the variable. The two rows that use dir have a usable folder and
    // fail for lack of a willing output; the other three have a willing output but no usable
    // folder.
    const std::vector<Case> cases = {
        {"no sound server", dir.c_str(), true, false},
        {"no runtime folder", nullptr, true, true},
        {"a runtime folder that is not there", "/nonexistent/kestrav", true, true},
        {"a relative runtime folder", "run", true, true},
        {"built without an output", dir.c_str(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRuntimeDir runtime(c.runtimeDir);
        auto output = std::make_unique<CFakeOutput>();
        output->bPlays = c.bPlays;
        CFakeOutput* pFake = output.get();
        int nBells = 0;
        // Without an output, the fake stays owned by the local pointer and sound gets null.
        CDesktopSound sound(c.bOutput ? std::move(output) : nullptr, [&] { ++nBells; });
        sound.PlayWave(kWave.data(), kWave.size());
        // Exactly one bell, even in the refusing row, where the end callback runs and PlayFile
        // also returns false.
        EXPECT_EQ(nBells, 1);
        if (c.bOutput) {
            // The list may be empty when the sound fails before reaching the output; then this
            // checks nothing and the bell count alone decides.
            for (const std::string& path : pFake->files)
                EXPECT_FALSE(fs::exists(path)) << "a refused copy is removed";
        }
    }
    // Checked after every row has run, so it also catches leftovers under names the fake was never
    // given.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(DesktopSound, BoxTypesPlayTheThemeEventsOrTheBell)
{
    struct Case {
        UINT type;
        const char* event;
    };
    // The icon bits choose the event and the button bits don't matter: MB_ICONHAND | MB_YESNO is
    // 0x14 and still gives dialog-error. With all bits set, the icon part is 0xF0, which matches
    // none of the four icons, so the bell event is expected.
    const std::vector<Case> cases = {
        {MB_ICONHAND, "dialog-error"},
        {MB_ICONQUESTION, "dialog-question"},
        {MB_ICONEXCLAMATION, "dialog-warning"},
        {MB_ICONASTERISK, "dialog-information"},
        {MB_OK, "bell"},
        {0xFFFFFFFFu, "bell"},
        {MB_ICONHAND | MB_YESNO, "dialog-error"},
    };
    for (bool bPlays : {true, false}) {
        auto output = std::make_unique<CFakeOutput>();
        output->bPlays = bPlays;
        CFakeOutput& fake = *output;
        int nBells = 0;
        CDesktopSound sound(std::move(output), [&] { ++nBells; });
        for (const Case& c : cases)
            sound.Beep(c.type);
        // Holds in both passes, since the fake records an event before refusing it. It must stop
        // the test on failure, as the loop below indexes events by case.
        ASSERT_EQ(fake.events.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(fake.events[i], cases[i].event) << i;
        // A refused event falls back to the bell once per call, so seven cases give seven bells,
        // the "bell" event included.
        EXPECT_EQ(nBells, bPlays ? 0 : static_cast<int>(cases.size()));
    }
}

}  // namespace
