// RecordingOpener: while it lives, the desktop opener hands each argument
// vector it would launch to this object instead of starting xdg-open, and
// answers that the launch succeeded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/os/Opener.h"

namespace testenv {

class RecordingOpener {
public:
    RecordingOpener()
        : m_previous(platform::SetOpenerForTests([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return platform::kOpenLaunched;
        }))
    {
    }
    ~RecordingOpener() { platform::SetOpenerForTests(std::move(m_previous)); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::vector<std::vector<std::string>> calls;

private:
    platform::OpenerForTests m_previous;
};

}  // namespace testenv
