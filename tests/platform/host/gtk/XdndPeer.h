// The other process of the XDND tests: this test program started again on
// the same X server (DISPLAY is inherited) with a role, which it plays in
// one top-level window at kPeerRect, writing what happened as "xdnd: ..."
// lines on its output. Roles: a drop target, a drag source of our own, and
// a plain GTK window that drags a file list (no host of ours).
#pragma once

#include <string>

#include "platform/base/WinTypes.h"
#include "tests/support/XServer.h"

namespace gtktest {

// The private format dragged between processes, and its bytes.
constexpr const char* kXdndFormat = "Kestrav Xdnd Sample";
std::string XdndPayload();
// The text dragged beside it (code page 1252).
constexpr const char* kXdndText = "dragged caf\xe9";

// Where the peer's window lies (screen).
constexpr RECT kPeerRect{700, 200, 1000, 500};

// Starts the peer. role: "target <answer>" (answers the hexadecimal
// effect, or a copy with Ctrl and a move with Shift held), "source
// <allowed>" (drags on a press with those effects), "files <uri>..." (a
// GTK drag source of text/uri-list). The peer ends once its role is played
// out; its exit code is 0 when it played it through.
void StartXdndPeer(testenv::CChildProcess& peer, const std::string& role);
// The peer's "xdnd: " lines so far, each without that prefix.
std::vector<std::string> XdndLines(testenv::CChildProcess& peer);
// Whether a line starting with prefix came.
bool HasXdndLine(testenv::CChildProcess& peer, const std::string& prefix, std::string* pLine = nullptr);

}  // namespace gtktest
