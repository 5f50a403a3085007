// Running part of a test in a forked child, as this user or as one without
// privileges. The tests run as root in CI, where every folder is writable:
// to see what an ordinary user meets (a folder it may not write, a read-only
// file) the child drops to "nobody" first. A child also shows what a crash
// or a resource limit leaves behind without disturbing the test program.
#pragma once

#include <functional>
#include <string>

namespace testenv {

// The user and group an unprivileged child runs as ("nobody").
constexpr unsigned kUnprivilegedId = 65534;

// Exit statuses of the helpers themselves; a body returns 0..249.
constexpr int kChildDied = 255;        // killed by a signal, or threw
constexpr int kChildCannotDrop = 254;  // could not give up root

// Runs body in a forked child and returns its exit status (body's result).
// The child ends with _exit: nothing of the test program runs after the
// body, so report through the result, not with gtest assertions.
int RunInChild(const std::function<int()>& body);

// The same as a user without privileges: a root process drops to
// kUnprivilegedId (user and group, no supplementary groups) first, and
// checks that root cannot be regained; any other user runs the body as it
// is. What the body must reach has to be searchable by others (see
// LetOthersSearch). The running test says so in its output ("[ UNPRIV ]")
// and records the property "unprivileged" with the user it ran as.
int RunUnprivileged(const std::function<int()>& body);

// Lets other users search the folder and every folder above it that this
// user owns (adds the execute bits for group and others), so that an
// unprivileged child can reach files below it.
void LetOthersSearch(const std::string& folder);

}  // namespace testenv
