// Another program on the CLIPBOARD selection, played by a thread with an X
// connection of its own: it offers a list of targets and text under
// UTF8_STRING, or takes the selection and never answers.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace gtktest {

class CFakeSelectionOwner {
public:
    // Takes the selection on the display of DISPLAY; returns once it holds
    // it. Silent: requests go unanswered. Else TARGETS answers the given
    // names (and TARGETS), UTF8_STRING answers text, anything else is refused.
    CFakeSelectionOwner(std::vector<std::string> targets, std::string text, bool bSilent);
    ~CFakeSelectionOwner();
    CFakeSelectionOwner(const CFakeSelectionOwner&) = delete;
    CFakeSelectionOwner& operator=(const CFakeSelectionOwner&) = delete;

    bool Holds() const { return m_bHolds; }

private:
    void Serve();

    std::vector<std::string> m_targets;
    std::string m_text;
    bool m_bSilent = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bHolds{false};
    std::atomic<bool> m_bReady{false};
    std::thread m_thread;
};

}  // namespace gtktest
