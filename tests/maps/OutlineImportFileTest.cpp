// Importing outline files through a recording host: documents, titles,
// Cancel mid-file, and the files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maps/OutlineImportFile.h"
#include "platform/base/Exceptions.h"

namespace {

// Feeds outline files to ImportOutlineFile and checks what it asks of its host. The host builds
// nothing: it notes each call with its argument as a string, so comparing the whole list checks
// the arguments and the order at once. The fixture writes the input bytes into a temporary folder.
// For a file of several maps the expected path is a new map, its frame remembered, then title and
// build for each map, and at the end the first frame on top and the FTP origin.
class CRecordingHost : public COutlineImportHost {
public:
    bool NewMap() override
    {
        m_calls.push_back("new");
        // Compares first, then counts down. Starting at 0 the first call is refused and later ones
        // succeed; starting at 1 it is the second. The default of -1 only moves away from 0, so
        // nothing is refused.
        return m_nRefuse-- != 0;
    }
    void SetMapTitle(const CString& s) override { m_calls.push_back("title " + std::string(s)); }
    void BuildMap(std::string_view text) override
    {
        m_calls.push_back("build " + std::string(text));
        // The call is recorded before the throw, so a cancelled build still shows in the list. The
        // count starts at 0 and rises, so the default of -1 never matches.
        if (++m_nBuilt == m_nCancelAt)
            throw CCancelException();
    }
    void CloseMap() override { m_calls.push_back("close"); }
    void RememberFirstFrame() override { m_calls.push_back("remember"); }
    void BringFirstFrameToTop() override { m_calls.push_back("top"); }
    void GiveFtpOrigin() override { m_calls.push_back("ftp"); }
    void Report(const CString& s) override { m_calls.push_back("report " + std::string(s)); }

    std::vector<std::string> m_calls;
    int m_nCancelAt = -1;
    int m_nBuilt = 0;
    int m_nRefuse = -1;  // NewMap refuses the call that finds it at 0
};

class OutlineImportFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("outline_import_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    CString Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path p = m_dir / name;
        // Binary mode puts line ends and NUL bytes on disk unchanged. The temporary stream closes
        // with the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return CString(p.c_str());
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(OutlineImportFile, MapsAndTitles)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> calls;
    };
    // The title is the file name without its last extension, so two.maps.txt gives two.maps. A
    // number follows only when the file holds several maps, and only then is the first frame
    // remembered and brought to the top.
    const Case cases[] = {
        {"plan.txt", "A\r\n\tB\r\n", {"new", "title plan", "build A\r\tB\r", "ftp"}},
        {"two.maps.txt",
         "A\n>>New Map\nB\n>>New Map\nC",
         {"new", "remember", "title two.maps1", "build A\r", "new", "title two.maps2", "build B\r", "new",
          "title two.maps3", "build C", "top", "ftp"}},
        // A file beginning with the marker: an empty first map.
        {"lead",
         ">>New Map\nA",
         {"new", "remember", "title lead1", "build ", "new", "title lead2", "build A", "top", "ftp"}},
        // A marker on the last line ends the file there.
        {"last.txt", "A\n>>New Map tail", {"new", "title last", "build A\r", "ftp"}},
        {"markers.txt", ">>New Map", {"new", "title markers", "build ", "ftp"}},
    };
    for (const Case& c : cases) {
        CRecordingHost host;
        ImportOutlineFile(host, Write(c.name, c.bytes));
        EXPECT_EQ(host.m_calls, c.calls) << c.name;
    }
}

TEST_F(OutlineImportFile, CancelClosesThatMapAndStops)
{
    CRecordingHost host;
    // The second build throws: map B is closed, map A stays, and C is never started. The closing
    // top and ftp calls are missing too.
    host.m_nCancelAt = 2;
    ImportOutlineFile(host, Write("c.txt", "A\n>>New Map\nB\n>>New Map\nC\n"));
    EXPECT_EQ(host.m_calls,
              (std::vector<std::string>{"new", "remember", "title c1", "build A\r", "new", "title c2",
                                        "build B\r", "close"}));
}

TEST_F(OutlineImportFile, DocumentRefusedGoesOnWithTheNext)
{
    CRecordingHost host;
    host.m_nRefuse = 0;
    ImportOutlineFile(host, Write("r.txt", "A\n>>New Map\nB"));
    // The refused first map gets no title or build. The second is still called r2, so the number
    // is the place in the file and not a count of maps opened. The first frame is neither
    // remembered nor raised.
    EXPECT_EQ(host.m_calls, (std::vector<std::string>{"new", "new", "title r2", "build B", "ftp"}));
}

TEST_F(OutlineImportFile, FilesRefusedNamingThem)
{
    const CString empty = Write("empty.txt", "");
    // The explicit length of 3 is needed, as a string built from the literal alone would stop at
    // the NUL and hold just A.
    const CString nul = Write("nul.txt", std::string("A\0B", 3));
    const CString missing((m_dir / "missing.txt").c_str());
    struct Case {
        CString path;
        std::string start;
    };
    const Case cases[] = {
        {empty, "The file " + std::string(empty) + " is empty"},
        {nul, "The file " + std::string(nul) + " is not a text outline"},
        {missing, "Cannot open the file " + std::string(missing) + "."},
    };
    for (const Case& c : cases) {
        CRecordingHost host;
        ImportOutlineFile(host, c.path);
        // One call in all means that the file was turned down before any map was created. It also
        // guards the index below.
        ASSERT_EQ(host.m_calls.size(), 1u) << c.path;
        EXPECT_EQ(host.m_calls[0].rfind("report " + c.start, 0), 0u) << host.m_calls[0];
    }
}

TEST_F(OutlineImportFile, OverSixtyFourMebibytesRefused)
{
    const std::filesystem::path p = m_dir / "big.txt";
    {
        // The inner block closes the stream, so the byte is written out before the file is
        // resized.
        std::ofstream out(p, std::ios::binary);
        out << "A";
    }
    // One byte over the limit, 67108865 in all. The added part reads as NUL bytes, so expecting
    // the size message also shows that size is judged before content.
    std::filesystem::resize_file(p, 64ull * 1024 * 1024 + 1);
    CRecordingHost host;
    ImportOutlineFile(host, CString(p.c_str()));
    ASSERT_EQ(host.m_calls.size(), 1u);
    EXPECT_NE(host.m_calls[0].find("too large"), std::string::npos);
}
