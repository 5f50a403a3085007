// Starting the GTK host without a usable X display: no host, and a message
// that names DISPLAY.
#include "platform/host/gtk/GtkHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets DISPLAY for a scope.
class DisplayVariable {
public:
    explicit DisplayVariable(const char* value)
    {
        if (const char* old = std::getenv("DISPLAY"))
            m_old = old;
        if (value != nullptr)
            setenv("DISPLAY", value, 1);
        else
            unsetenv("DISPLAY");
    }
    ~DisplayVariable()
    {
        if (m_old)
            setenv("DISPLAY", m_old->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace

TEST(GtkStart, WithoutADisplayNothingStartsAndTheMessageNamesDisplay)
{
    struct Row {
        const char* id;
        const char* display;  // null: unset
    };
    const Row rows[] = {
        {"unset", nullptr},
        {"empty", ""},
        // A display number no server has: a socket path that cannot exist.
        {"no server", ":65000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DisplayVariable display(row.display);
        std::string error;
        EXPECT_EQ(platform::CGtkHost::Start(error), nullptr);
        EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
        EXPECT_EQ(platform::CGtkHost::Get(), nullptr);
    }
}
