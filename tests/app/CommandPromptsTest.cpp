// Command prompts and the strings beside them: the frame shows the string of
// a command's id as its prompt, so a string the code loads for another use
// must not sit on the id of any command of the program's menus or keys, and
// a command without a prompt of its own shows none.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Resource.h"
#include "platform/mfc/CmdUI.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"

namespace {

// Every command of every registered module's menus and accelerator tables.
std::set<UINT> MenuAndKeyCommands()
{
    std::set<UINT> commands;
    for (const platform::ResourceModule* pModule : platform::RegisteredResourceModules()) {
        for (size_t i = 0; i < pModule->menuCount; ++i) {
            const platform::MenuResource& menu = pModule->menus[i];
            for (size_t j = 0; j < menu.itemCount; ++j) {
                if (menu.items[j].id != 0)
                    commands.insert(menu.items[j].id);
            }
        }
        for (size_t i = 0; i < pModule->acceleratorCount; ++i) {
            const platform::AcceleratorTableResource& table = pModule->accelerators[i];
            for (size_t j = 0; j < table.entryCount; ++j)
                commands.insert(table.entries[j].cmd);
        }
    }
    return commands;
}

TEST(CommandPrompts, StringsOfOtherUsesSitOnNoCommand)
{
    ASSERT_NE(platform::FindResourceModule("kestrav"), nullptr);
    ASSERT_NE(platform::FindResourceModule("maps"), nullptr);
    ASSERT_NE(platform::FindResourceModule("document"), nullptr);
    const std::set<UINT> commands = MenuAndKeyCommands();
    ASSERT_TRUE(commands.count(ID_INSERT_LEGEND) != 0) << "the map menus are registered";

    struct Row {
        const char* id;
        UINT nID;
        const char* text;
    };
    const Row rows[] = {
        {"solution categories", IDS_SF_CATEGORIES, "Who What Where When Why How Etc."},
        {"situational analysis", IDS_SF_SITUATIONAL_ANALYSIS, "Situational\nAnalysis"},
        {"default theme", IDS_THEME_DEFAULT, "Default"},
        {"not a template", IDS_NOT_A_TEMPLATE, "This isn't a Tavolen template file."},
        {"workspace not saved", IDS_CANNOT_SAVE_WORKSPACE, "Cannot save the workspace"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString strText;
        ASSERT_TRUE(AfxLoadString(row.nID, strText));
        EXPECT_EQ(strText, CString(row.text));
        EXPECT_EQ(commands.count(row.nID), 0u) << "string " << row.nID << " is a command's prompt too";
    }
}

// Insert Legend and Detach Object have no prompt; their neighbours' own.
TEST(CommandPrompts, CommandsWithoutAPromptShowNone)
{
    struct Row {
        const char* id;
        UINT nID;
        const char* prompt;
    };
    const Row rows[] = {
        {"insert legend", ID_INSERT_LEGEND, ""},
        {"detach object", ID_DETACH_OBJECT, ""},
        {"sort branches", ID_SORT_BRANCHES, "Sorts the branches"},
        {"change map style", ID_CHANGE_MAP_STYLE, "Gives the map another style"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString strPrompt;
        AfxLoadMessageString(row.nID, strPrompt);
        EXPECT_EQ(strPrompt, CString(row.prompt));
    }
}

}  // namespace
