// What the property sheet tests share: page templates made in code, and the
// log that their pages write what the sheet asks of them to.
#pragma once

#include <string>
#include <vector>

#include "platform/base/ResourceRecords.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/WindowTypes.h"
#include "tests/support/DialogResources.h"

namespace mfctest {

// A page's template with its one control: a captioned child, disabled until
// the sheet shows it.
inline platform::DialogResource Page(UINT nID, const char* caption,
                                     const platform::DialogControlResource* controls, SHORT cx, SHORT cy)
{
    return testdialog::Dialog(nID, WS_CHILD | WS_CAPTION | WS_DISABLED, caption, controls, 1, cx, cy);
}

// What the pages and sheets did, in order; each test clears it first.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> s_events;
    return s_events;
}

inline std::string Joined(const std::vector<std::string>& events)
{
    std::string out;
    for (const std::string& e : events)
        out += e + "; ";
    return out;
}

}  // namespace mfctest
