// The one keyboard layout: the user's language in both words of its handle,
// the same for every thread, and activating it (or the previous or next one)
// changes nothing.
#include "platform/user/KeyboardLayout.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/Locale.h"

namespace {

class KeyboardLayout : public ::testing::Test {
protected:
    void TearDown() override { platform::SetProcessCodePage(0); }
};

uintptr_t ValueOf(HKL hkl)
{
    return reinterpret_cast<uintptr_t>(hkl);
}

}  // namespace

TEST_F(KeyboardLayout, OneLayoutOfTheUsersLanguage)
{
    const struct {
        UINT cp;
        WORD lang;
    } rows[] = {{1252, 0x0409}, {1251, 0x0419}, {1253, 0x0408}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cp);
        platform::SetProcessCodePage(row.cp);
        const WORD lang = LANGIDFROMLCID(GetUserDefaultLCID());
        const HKL hkl = GetKeyboardLayout(0);
        EXPECT_EQ(ValueOf(hkl), static_cast<uintptr_t>(MAKELONG(lang, lang)));
        EXPECT_EQ(LOWORD(ValueOf(hkl)), row.lang);
        EXPECT_EQ(GetKeyboardLayout(1234), hkl) << "every thread has it";
    }
}

TEST_F(KeyboardLayout, ActivatingChangesNothing)
{
    const HKL hkl = GetKeyboardLayout(0);
    EXPECT_EQ(ActivateKeyboardLayout(hkl, KLF_REORDER), hkl);
    EXPECT_EQ(ActivateKeyboardLayout(reinterpret_cast<HKL>(static_cast<uintptr_t>(HKL_NEXT)), 0), hkl);
    EXPECT_EQ(ActivateKeyboardLayout(reinterpret_cast<HKL>(static_cast<uintptr_t>(HKL_PREV)), 0), hkl);
    EXPECT_EQ(ActivateKeyboardLayout(reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04070407)), 0), nullptr)
        << "no such layout";
    EXPECT_EQ(GetKeyboardLayout(0), hkl);
}
