// A first map made as a user makes it, on the program's own X server and
// only through keys: the start dialog's Blank Document, branches added and
// typed (Ctrl+Space keeps the theme selected, Enter adds a sibling,
// Shift+Enter a child), Arrange Map, a theme chosen in Format Map, the map
// saved, closed, opened again, exported as a PNG picture, and File > Exit.
// The saved map must hold every typed text, the picture must be a real PNG
// of the map and the program must end with 0. Pictures of the screen are
// written for a person to look at (KESTRAV_JOURNEY_SHOTS names the folder).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app_gtk/ProgramFixture.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr int kJourneyScreenWidth = 1280;
constexpr int kJourneyScreenHeight = 1024;

class MapJourneyTest : public appgtk::CProgramTest {
protected:
    void SetUp() override
    {
        StartServer(kJourneyScreenWidth, kJourneyScreenHeight);
        // A first start shows the start dialog.
        testenv::WriteFile(m_dir + "/config/kestrav/kestrav.ini", "[Default values]\nShowStartDlg=1\n");
        const char* pszShots = std::getenv("KESTRAV_JOURNEY_SHOTS");
        m_shots = pszShots != nullptr ? pszShots : m_dir;
    }

    // Keys as a person presses them, with a pause after each group so that
    // the program has drawn what the next one acts on.
    static bool Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> args;
        for (const std::string& key : keys)
            args.insert(args.end(), {"key", key, "sleep", "0.4"});
        return Xdotool(args);
    }

    // xdotool's type takes every argument after it as text.
    static bool Type(const std::string& text)
    {
        return Xdotool({"type", "--delay", "40", text}) && Xdotool({"sleep", "0.3"});
    }

    // A branch added by the keys, its text typed and the edit ended by Enter.
    static bool Branch(const std::string& key, const std::string& text)
    {
        return Keys({key}) && Type(text) && Keys({"Return"});
    }

    // Waits until the file exists with some bytes, for at most 30 s.
    static bool WaitForFile(const std::string& path)
    {
        for (int i = 0; i < 300; ++i) {
            std::error_code error;
            if (fs::exists(path, error) && fs::file_size(path, error) > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void Shot(const std::string& name) const
    {
        const RECT rc{0, 0, kJourneyScreenWidth, kJourneyScreenHeight};
        testenv::SavePng(ReadScreen(rc), kJourneyScreenWidth, kJourneyScreenHeight,
                         m_shots + "/" + name + ".png");
    }

    std::string m_shots;
};

// The width and height a PNG file's header gives; 0 x 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& bytes)
{
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, kSignature.size(), kSignature) != 0
        || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24)
            | (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16)
            | (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8)
            | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST_F(MapJourneyTest, AFirstMapMadeByKeysIsSavedReopenedExportedAndTheProgramEnds)
{
    const std::string map = m_dir + "/trip.tvd";
    const std::string picture = m_dir + "/trip.png";
    const std::vector<std::string> texts = {"Travel", "Budget", "Places", "Food", "Markets", "Cafes"};

    testenv::CChildProcess program;
    ASSERT_TRUE(StartProgram(program, {}));
    // The pointer rests away from the dialog's buttons, which light up under it.
    ASSERT_TRUE(Xdotool({"mousemove", "1", "1"}));
    ASSERT_FALSE(WaitForWindow("^Start$", &program).empty()) << program.Output();
    // Blank Document is the dialog's default button.
    ASSERT_TRUE(Keys({"Return"}));
    // A new map with a central theme opens the Branch Wizard; it is closed
    // to type the branches straight on the map.
    if (!WaitForWindow("Branch Wizard", &program).empty())
        ASSERT_TRUE(Keys({"Escape"}));
    ASSERT_FALSE(WaitForWindow("Orbita1", &program).empty()) << program.Output();

    // Three main branches with the theme kept selected, then a fourth with
    // a child and the child's sibling.
    ASSERT_TRUE(Branch("ctrl+space", texts[0]));
    ASSERT_TRUE(Branch("ctrl+space", texts[1]));
    ASSERT_TRUE(Branch("ctrl+space", texts[2]));
    ASSERT_TRUE(Branch("Return", texts[3]));
    ASSERT_TRUE(Branch("shift+Return", texts[4]));
    ASSERT_TRUE(Branch("Return", texts[5]));
    Shot("journey-typed");

    // Arrange > Arrange Map > Radiational, then Format > Format Map... with
    // the theme Rectangular (its list has the focus; R picks it).
    ASSERT_TRUE(Keys({"Escape", "alt+a", "Return", "Return"}));
    // On a loaded machine the keys can reach the arrangement's progress box
    // while it is up, and nothing opens: they are typed again, as a user
    // would.
    bool bFormatMap = false;
    for (int nTry = 0; nTry < 3 && !bFormatMap; ++nTry) {
        ASSERT_TRUE(Keys({"alt+o", "Return"}));
        bFormatMap = !WaitForWindow("Format Map", &program).empty();
    }
    ASSERT_TRUE(bFormatMap) << program.Output();
    ASSERT_TRUE(Keys({"r", "Return"}));
    Shot("journey-themed");

    // Saved under a name typed into the file dialog, closed, opened again.
    ASSERT_TRUE(Keys({"ctrl+s"}));
    ASSERT_FALSE(WaitForWindow("Save As", &program).empty()) << program.Output();
    ASSERT_TRUE(Type(map) && Keys({"Return"}));
    ASSERT_TRUE(WaitForFile(map)) << program.Output();
    ASSERT_TRUE(Keys({"alt+f", "c"}));
    ASSERT_TRUE(Keys({"ctrl+o"}));
    ASSERT_FALSE(WaitForWindow("^Open$", &program).empty()) << program.Output();
    ASSERT_TRUE(Type(map) && Keys({"Return"}));
    ASSERT_FALSE(WaitForWindow("\\[trip\\]", &program).empty()) << program.Output();

    // File > Export > Graphic File..., a name ending in .png, then the
    // picture's properties as proposed.
    ASSERT_TRUE(Keys({"alt+f", "e", "Right", "g"}));
    ASSERT_FALSE(WaitForWindow("Save As", &program).empty()) << program.Output();
    ASSERT_TRUE(Type(picture) && Keys({"Return"}));
    ASSERT_FALSE(WaitForWindow("Picture Properties", &program).empty()) << program.Output();
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(WaitForFile(picture)) << program.Output();
    Shot("journey-reopened");

    // File > Exit: nothing is left to save, so the program ends at once.
    ASSERT_TRUE(Keys({"alt+f", "x"}));
    ASSERT_TRUE(program.Wait(30000)) << program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << program.Output();

    const std::string saved = testenv::ReadFile(map);
    for (const std::string& text : texts)
        EXPECT_NE(saved.find(text), std::string::npos) << text << " is not in the saved map";
    std::vector<appgtk::MapBox> shapes;
    ASSERT_TRUE(appgtk::ReadBoxMap(map, shapes));
    // The theme and the six branches, each a shape of the page.
    EXPECT_GE(shapes.size(), texts.size() + 1);

    // The picture is of the map: wider than tall, as a radial map of six
    // branches is, and larger than a few letters.
    const auto [cx, cy] = PngSize(testenv::ReadFile(picture));
    EXPECT_GT(cx, 200u);
    EXPECT_GT(cy, 80u);
}

}  // namespace
