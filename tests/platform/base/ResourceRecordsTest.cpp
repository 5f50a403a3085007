// Records compiled from tests/data/resources/test_resources.rc, loaded back
// through the chain: dialog templates (every control statement with its
// default styles, spelled here with the platform's own style macros), the
// dialog-init lists, raw data through FindResource, missing ids, the search
// order of modules and the check for ids that two modules define.
#include "platform/base/Resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/ResourceData.h"
#include "platform/user/ControlStyles.h"
#include "tests/data/resources/TestResourceIds.h"

namespace {

// Every control expected below carries these two bits, so the tables spell out only what differs
// from one control to the next.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

std::string Text(const platform::NameOrOrdinal& value)
{
    if (value.name != nullptr)
        return value.name;
    return value.ordinal != 0 ? "#" + std::to_string(value.ordinal) : "<none>";
}

TEST(ResourceRecords, DialogTemplateHoldsEveryControlAsWritten)
{
    // A null module searches the whole chain rather than one module.
    const platform::DialogResource* dialog = platform::FindDialogResource(nullptr, IDD_TEST_ALL);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->extended);
    EXPECT_EQ(dialog->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(dialog->x, 10);
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->cx, 240);
    EXPECT_EQ(dialog->cy, 180);
    EXPECT_STREQ(dialog->caption, "Every control");
    EXPECT_EQ(dialog->font.pointSize, 8);
    EXPECT_STREQ(dialog->font.face, "MS Shell Dlg");
    EXPECT_EQ(Text(dialog->menu), "<none>");

    // The fields follow the control record, except that text holds what Text() returns, so an
    // icon's ordinal appears as "#21200". The 0xFFFF in the ltext row is -1 cut to 16 bits.
    struct Case {
        const char* id;
        const char* className;
        const char* text;
        DWORD controlId;
        SHORT x, y, cx, cy;
        // Some of the styles named in the rows, such as SS_LEFT, ES_LEFT and BS_PUSHBUTTON, have
        // the value 0. They document the row but add no bit that the comparison could miss.
        DWORD style;
    };
    // clang-format off
    const Case cases[] = {
        {"ltext", "Static", "&Name:", 0xFFFF, 7, 7, 40, 8, kChild | SS_LEFT | WS_GROUP},
        {"rtext", "Static", "Right", IDC_TEST_RTEXT, 50, 7, 40, 8, kChild | SS_RIGHT | WS_GROUP},
        {"ctext", "Static", "Centre", IDC_TEST_CTEXT, 95, 7, 40, 8, kChild | SS_CENTER | WS_GROUP | SS_NOPREFIX},
        {"pushbutton", "Button", "Push", IDC_TEST_PUSH, 7, 20, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
        {"defpushbutton", "Button", "OK", 1, 60, 20, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"checkbox", "Button", "Check", IDC_TEST_CHECK, 7, 40, 50, 10, kChild | BS_CHECKBOX | WS_TABSTOP},
        {"autocheckbox", "Button", "Auto check", IDC_TEST_AUTOCHECK, 60, 40, 50, 10,
         kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
        {"state3", "Button", "Three", IDC_TEST_STATE3, 7, 52, 50, 10, kChild | BS_3STATE | WS_TABSTOP},
        {"auto3state", "Button", "Auto three", IDC_TEST_AUTO3STATE, 60, 52, 50, 10,
         kChild | BS_AUTO3STATE | WS_TABSTOP},
        {"radiobutton", "Button", "Radio", IDC_TEST_RADIO, 7, 64, 50, 10, kChild | BS_RADIOBUTTON | WS_TABSTOP},
        {"autoradiobutton", "Button", "Auto radio", IDC_TEST_AUTORADIO, 60, 64, 50, 10,
         kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
        {"groupbox", "Button", "Group", IDC_TEST_GROUP, 5, 36, 110, 42, kChild | BS_GROUPBOX},
        {"edittext", "Edit", "<none>", IDC_TEST_EDIT, 120, 7, 100, 14,
         kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {"combobox-droplist", "ComboBox", "<none>", IDC_TEST_COMBO, 120, 25, 100, 60,
         kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
        {"listbox", "ListBox", "<none>", IDC_TEST_LIST, 120, 45, 100, 40, kChild | LBS_NOTIFY | WS_BORDER},
        {"scrollbar", "ScrollBar", "<none>", IDC_TEST_SCROLL, 7, 90, 100, 10, kChild | SBS_HORZ},
        {"icon", "Static", "#21200", IDC_TEST_ICON, 200, 90, 0, 0, kChild | SS_ICON},
        {"control-other-class", "msctls_trackbar32", "", IDC_TEST_SLIDER, 7, 105, 100, 15,
         kChild | 0x0001 | WS_TABSTOP},
        {"control-picture-ordinal", "Static", "#21100", IDC_TEST_PICTURE, 120, 105, 13, 7, kChild | SS_BITMAP},
        {"not-removes-a-default", "Button", "No tab", IDC_TEST_NOTAB, 7, 125, 50, 14,
         kChild | BS_PUSHBUTTON | WS_DISABLED},
        {"combobox-kind-replaces-default", "ComboBox", "<none>", IDC_TEST_COMBO2, 120, 125, 100, 60,
         kChild | CBS_DROPDOWN | WS_TABSTOP},
    };
    // clang-format on
    ASSERT_EQ(dialog->controlCount, std::size(cases));
    // Controls are matched by position, so their order is checked too. The count asserted above
    // ends the test on a mismatch, which keeps this index within both arrays.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const platform::DialogControlResource& control = dialog->controls[i];
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(control.className, c.className);
        EXPECT_EQ(Text(control.text), c.text);
        EXPECT_EQ(control.id, c.controlId);
        EXPECT_EQ(control.x, c.x);
        EXPECT_EQ(control.y, c.y);
        EXPECT_EQ(control.cx, c.cx);
        EXPECT_EQ(control.cy, c.cy);
        // Styles are sets of bits, so a failure also prints both values in hexadecimal, where a
        // missing flag is easier to spot.
        EXPECT_EQ(control.style, c.style) << std::hex << control.style << " != " << c.style;
        EXPECT_EQ(control.exStyle, 0u);
        // The plain template format has no field for help ids, so zero is the only value to expect
        // here.
        EXPECT_EQ(control.helpId, 0u);
    }
}

TEST(ResourceRecords, ExtendedTemplateKeepsFontMenuClassAndHelpIds)
{
    const platform::DialogResource* dialog = platform::FindDialogResource(nullptr, IDD_TEST_EX);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->style, DS_SETFONT | WS_CHILD);
    EXPECT_EQ(dialog->exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(dialog->helpId, 4242u);
    // The record holds the caption as UTF-8 and ResourceText converts it: the two bytes c3 a9
    // become the single byte e9. The chain test further down compares the same caption
    // unconverted.
    EXPECT_EQ(platform::ResourceText(dialog->caption), "Extended Caf\xe9");  // code page 1252
    EXPECT_EQ(dialog->font.pointSize, 9);
    EXPECT_EQ(dialog->font.weight, 700);
    EXPECT_EQ(dialog->font.italic, 1);
    EXPECT_EQ(dialog->font.charset, 0);
    EXPECT_STREQ(dialog->font.face, "Tahoma");
    // The menu is given by number and the window class by name, so the two lines take both
    // branches of Text().
    EXPECT_EQ(Text(dialog->menu), "#" + std::to_string(IDR_TEST_MENU));
    EXPECT_EQ(Text(dialog->windowClass), "TestDialogClass");
    ASSERT_EQ(dialog->controlCount, 2u);
    EXPECT_EQ(dialog->controls[0].style, kChild | BS_AUTOCHECKBOX | WS_TABSTOP);
    EXPECT_EQ(dialog->controls[0].exStyle, WS_EX_CLIENTEDGE);
    // The two controls have different help ids, so a value read from the wrong control would show.
    EXPECT_EQ(dialog->controls[0].helpId, 77u);
    EXPECT_EQ(dialog->controls[1].style, kChild | ES_NUMBER | WS_TABSTOP);  // NOT WS_BORDER
    EXPECT_EQ(dialog->controls[1].helpId, 88u);

    // No STYLE: a popup with a border and a system menu; no FONT: no face.
    const platform::DialogResource* plain = platform::FindDialogResource(nullptr, IDD_TEST_EMPTY);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    // A missing font is a null face, not an empty string, so callers have to test the pointer
    // before using it.
    EXPECT_EQ(plain->font.face, nullptr);
    EXPECT_EQ(plain->controlCount, 0u);
}

TEST(ResourceRecords, DialogInitListsKeepTheirOrder)
{
    // The lists of all the dialog's combo boxes are in one record, and each item names the control
    // it belongs to.
    const platform::DialogInitResource* init = platform::FindDialogInitResource(nullptr, IDD_TEST_ALL);
    ASSERT_NE(init, nullptr);
    struct Case {
        WORD control;
        const char* text;  // in code page 1252
    };
    // Items are compared by index, so both the grouping by control and the order within a list
    // must hold. "No" after "One" would fail if the strings were sorted.
    const Case cases[] = {{IDC_TEST_COMBO, "One"},
                          {IDC_TEST_COMBO, "No"},
                          {IDC_TEST_COMBO, "Caf\xe9"},
                          {IDC_TEST_COMBO2, "Four"},
                          {IDC_TEST_COMBO2, "Five"}};
    ASSERT_EQ(init->itemCount, std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const platform::DialogInitItem& item = init->items[i];
        EXPECT_EQ(item.controlId, cases[i].control);
        EXPECT_EQ(item.message, DLGINIT_CB_ADDSTRING);
        // This has to stop the test: with a size of 0 the unsigned subtraction below would wrap
        // round and index far outside the data.
        ASSERT_GT(item.data.size, 0u);
        // The size counts the terminating zero, which is what allows the data to be passed on as a
        // C string in the next check.
        EXPECT_EQ(item.data.data[item.data.size - 1], '\0');
        EXPECT_EQ(platform::ResourceText(item.data.data), cases[i].text);
    }
    // A dialog without such a block gives null rather than a record with no items.
    EXPECT_EQ(platform::FindDialogInitResource(nullptr, IDD_TEST_EX), nullptr);
}

// Goes through the usual sequence of load, lock and size, and copies by length because the data
// may contain zero bytes. A failed lock gives the marker "<null>", since a std::string must not be
// built from a null pointer. platform::ResourceBytes, used further down, is a type and not this
// function.
std::string ResourceBytes(HRSRC resource)
{
    HGLOBAL loaded = LoadResource(nullptr, resource);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    return data ? std::string(data, SizeofResource(nullptr, resource)) : "<null>";
}

TEST(ResourceRecords, RawResourcesThroughFindResource)
{
    // The length is passed explicitly because the first byte is zero and would otherwise end the
    // string at once. With the question marks in hex, the sequence cannot be read as a trigraph.
    const std::string file("\0\1\2\xff\x80\x7f\0\x22\x5c\x3f\x3f\x3dtail\r\n", 18);
    // The literal is split after \x56 because a hex escape takes every hex digit that follows, and
    // would swallow the letters a and b.
    const std::string inline_("\1\0\x34\x12\xbc\x9a\x78\x56"
                              "ab\xe9\0",
                              12);
    struct Case {
        const char* id;
        // Name and type can carry a small number in place of a pointer, as MAKEINTRESOURCE makes
        // them, so they must not be printed or read as text. That is why each row has a separate
        // id for the trace.
        LPCTSTR name;
        LPCTSTR type;
        std::string expected;
    };
    // The rows reach a resource by different spellings: "#21400" equals the number 21400, "#300"
    // equals type 300, and a type name matches whatever its case.
    const Case cases[] = {
        {"named-type", MAKEINTRESOURCE(IDR_TEST_DATA), "KDATA", file},
        {"named-type-folds-case", MAKEINTRESOURCE(IDR_TEST_DATA), "kData", file},
        {"name-as-number-text", "#21400", "KDATA", file},
        {"numbered-type", MAKEINTRESOURCE(IDR_TEST_NUMBERED), MAKEINTRESOURCE(300), file},
        {"numbered-type-as-text", MAKEINTRESOURCE(IDR_TEST_NUMBERED), "#300", file},
        {"rcdata-inline", MAKEINTRESOURCE(IDR_TEST_INLINE), RT_RCDATA, inline_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HRSRC resource = FindResource(nullptr, c.name, c.type);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(ResourceBytes(resource), c.expected);
    }

    // RT_BITMAP gives the DIB: the file without its 14-byte header.
    HRSRC bitmap = FindResource(nullptr, MAKEINTRESOURCE(IDB_TEST_8), RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    // The record keeps the complete bitmap file, so the DIB has to equal that file from byte 14
    // onwards.
    const platform::BitmapResource* record = platform::FindBitmapResource(nullptr, IDB_TEST_8);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ResourceBytes(bitmap), std::string(record->file.data + 14, record->file.size - 14));
    // The file signature shows that the record really starts with the header that FindResource
    // leaves out.
    EXPECT_EQ(std::string(record->file.data, 2), "BM");
}

TEST(ResourceRecords, MissingIdsAndWrongKindsGiveNull)
{
    struct Case {
        const char* id;
        LPCTSTR name;
        LPCTSTR type;
    };
    // Most rows pair an id that exists with a type it was not compiled under, so a lookup that
    // ignored the type would fail here. "#21400x" must not be cut to 21400, and the symbol
    // IDR_TEST_DATA is no name at run time, when only its number is left.
    const Case cases[] = {
        {"missing-id", MAKEINTRESOURCE(IDB_TEST_MISSING), RT_BITMAP},
        {"other-type", MAKEINTRESOURCE(IDR_TEST_DATA), "OTHER"},
        {"numbered-as-named", MAKEINTRESOURCE(IDR_TEST_NUMBERED), "KDATA"},
        {"rcdata-not-custom", MAKEINTRESOURCE(IDR_TEST_DATA), RT_RCDATA},
        {"string-name", "IDR_TEST_DATA", "KDATA"},
        {"bad-number-text", "#21400x", "KDATA"},
        {"null-type", MAKEINTRESOURCE(IDR_TEST_DATA), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr);
    }
    // Each kind of resource has its own lookup function, so each needs its own check for a missing
    // id.
    EXPECT_EQ(platform::FindDialogResource(nullptr, IDD_TEST_MISSING), nullptr);
    EXPECT_EQ(platform::FindBitmapResource(nullptr, IDB_TEST_MISSING), nullptr);
    EXPECT_EQ(platform::FindIconGroupResource(nullptr, IDB_TEST_MISSING), nullptr);
    EXPECT_EQ(platform::FindCursorResource(nullptr, IDB_TEST_MISSING), nullptr);

    // A made-up handle fails instead of being read.
    const platform::ResourceBytes fake{"abc", 3};
    // The handle points at a well-formed object of the right type that belongs to no module. It
    // can be refused only by checking that it is a known record, not by looking at its contents.
    // The const_cast is needed because reinterpret_cast cannot remove const.
    auto* made = reinterpret_cast<HRSRC>(const_cast<platform::ResourceBytes*>(&fake));
    EXPECT_EQ(LoadResource(nullptr, made), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, made), 0u);
}

// Modules made in code around the compiled test script (order 3).
const char kProgramBytes[] = "program";
// The id and type repeat those in the test script on purpose, to create a clash. The size 7 leaves
// out the terminating zero of "program".
const platform::CustomResource kProgramCustoms[] = {{"KDATA", 0, IDR_TEST_DATA, {kProgramBytes, 7}}};
// Fills in only the id and caption, which is enough for lookups, and leaves the rest at its
// defaults. The callers pass string literals, which outlive the static tables built from them.
platform::DialogResource Dialog(UINT id, const char* caption)
{
    platform::DialogResource dialog;
    dialog.id = id;
    dialog.caption = caption;
    return dialog;
}

const platform::DialogResource kProgramDialogs[] = {Dialog(IDD_TEST_EX, "program's")};
// Order 0 puts this module ahead of the test script. The counts are written by hand and must
// follow the arrays when entries are added.
const platform::ResourceModule kProgramModule = {.name = "kestrav",
                                                 .order = 0,
                                                 .dialogs = kProgramDialogs,
                                                 .dialogCount = 1,
                                                 .customs = kProgramCustoms,
                                                 .customCount = 1};
// The first entry clashes with both other modules; the second has an id that no other module
// defines.
const platform::DialogResource kLateDialogs[] = {Dialog(IDD_TEST_EX, "late"),
                                                 Dialog(IDD_TEST_MISSING, "only late")};
const platform::ResourceModule kLateModule = {
    .name = "late", .order = 4, .dialogs = kLateDialogs, .dialogCount = 2};

TEST(ResourceRecords, LookupsSearchTheChainInOrderOrOneModule)
{
    // The registrars keep both modules in the chain until the test ends. The duplicate check below
    // expects no clashes at its start, so it relies on them being removed again.
    platform::ResourceModuleRegistrar program(kProgramModule);
    platform::ResourceModuleRegistrar late(kLateModule);
    // All three modules define this dialog, at orders 0, 3 and 4, and the lowest order wins. The
    // next lookup misses in the first two and goes on to the last.
    EXPECT_STREQ(platform::FindDialogResource(nullptr, IDD_TEST_EX)->caption, "program's");
    EXPECT_STREQ(platform::FindDialogResource(nullptr, IDD_TEST_MISSING)->caption, "only late");
    EXPECT_EQ(ResourceBytes(FindResource(nullptr, MAKEINTRESOURCE(IDR_TEST_DATA), "KDATA")), "program");

    // A module's handle searches that module alone.
    const platform::ResourceModule* script = platform::FindResourceModule("test_resources");
    ASSERT_NE(script, nullptr);
    HINSTANCE scriptHandle = platform::ResourceModuleHandle(*script);
    // Given the script's handle, the lookup skips the program's dialog although that comes first
    // in the chain.
    EXPECT_STREQ(platform::FindDialogResource(scriptHandle, IDD_TEST_EX)->caption, "Extended Caf\xc3\xa9");
    EXPECT_EQ(platform::FindDialogResource(scriptHandle, IDD_TEST_MISSING), nullptr);
    // The dialog exists in the script, but a lookup with a module's handle does not fall back to
    // the rest of the chain.
    EXPECT_EQ(platform::FindDialogResource(platform::ResourceModuleHandle(kLateModule), IDD_TEST_ALL),
              nullptr);
    // 18 bytes is the script's file; the program's entry under the same id has 7.
    EXPECT_EQ(ResourceBytes(FindResource(scriptHandle, MAKEINTRESOURCE(IDR_TEST_DATA), "KDATA")).size(), 18u);
}

TEST(ResourceRecords, DuplicateCheckNamesKindIdAndModules)
{
    // This runs before the clashing modules are added, so it checks the real set of modules linked
    // into the test program.
    EXPECT_EQ(platform::FindDuplicateResources(), std::vector<std::string>{})
        << "the registered modules collide";
    {
        // The inner block limits the clashing modules to this one check.
        platform::ResourceModuleRegistrar program(kProgramModule);
        platform::ResourceModuleRegistrar late(kLateModule);
        // The whole list is compared, so the order of the entries matters as well as the order of
        // the module names, which follows the search order. The dialog found only in the late
        // module is not listed, since a single definition is no clash.
        EXPECT_EQ(platform::FindDuplicateResources(),
                  (std::vector<std::string>{"KDATA 21400: kestrav, test_resources",
                                            "dialog 21001: kestrav, test_resources, late"}));
    }
    // Different kinds may share an id: a dialog and its dialog-init block.
    EXPECT_NE(platform::FindDialogResource(nullptr, IDD_TEST_ALL), nullptr);
    EXPECT_NE(platform::FindDialogInitResource(nullptr, IDD_TEST_ALL), nullptr);
}

}  // namespace
