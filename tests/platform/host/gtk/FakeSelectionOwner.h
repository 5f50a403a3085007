// Another program on the CLIPBOARD selection, played by a thread with an X
// connection of its own: it offers a list of targets, text under UTF8_STRING
// and data under one more target sent in INCR pieces, or takes the selection
// and never answers (at all, or for the data, or after some pieces).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace gtktest {

class CFakeSelectionOwner {
public:
    // How the data target is answered: INCR announcing a size, then pieces of
    // kPieceBytes (as many as asked, SIZE_MAX for no end), then the empty
    // piece that ends it or silence.
    struct Data {
        std::string target;  // empty: no data target
        bool bSilent = false;
        size_t nAnnounced = 0;
        size_t nPieces = 0;
        bool bEnds = true;
    };
    static constexpr size_t kPieceBytes = size_t(256) << 10;

    // Takes the selection on the display of DISPLAY; returns once it holds
    // it. Silent: requests go unanswered. Else TARGETS answers the given
    // names (and TARGETS), UTF8_STRING answers text, the data's target as
    // data says, and anything else is refused.
    CFakeSelectionOwner(std::vector<std::string> targets, std::string text, bool bSilent, Data data);
    CFakeSelectionOwner(std::vector<std::string> targets, std::string text, bool bSilent);
    ~CFakeSelectionOwner();
    CFakeSelectionOwner(const CFakeSelectionOwner&) = delete;
    CFakeSelectionOwner& operator=(const CFakeSelectionOwner&) = delete;

    bool Holds() const { return m_bHolds; }
    // The data's pieces sent so far (the empty one not counted).
    size_t PiecesSent() const { return m_nPiecesSent; }

private:
    void Serve();

    std::vector<std::string> m_targets;
    std::string m_text;
    bool m_bSilent = false;
    Data m_data;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bHolds{false};
    std::atomic<bool> m_bReady{false};
    std::atomic<size_t> m_nPiecesSent{0};
    std::thread m_thread;
};

}  // namespace gtktest
