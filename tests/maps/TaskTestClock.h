// Fixes the time zone (two hours east of UTC, no summer time) and the time
// locale ("C") for the task tests, and restores them afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/base/DateTime.h"

class TaskTestClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) {
            m_bHadTz = true;
            m_strOldTz = tz;
        }
        setenv("TZ", "XST-2", 1);
        tzset();
        platform::SetTimeLocale("C");
    }

    void TearDown() override
    {
        if (m_bHadTz)
            setenv("TZ", m_strOldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        platform::SetTimeLocale(nullptr);
    }

private:
    bool m_bHadTz = false;
    std::string m_strOldTz;
};
