// Sending a file by mail: a new message in the desktop's mail program with
// the file as its only attachment, through xdg-email. The launcher is not
// waited on (some mail programs keep it running); the message loop reaps it
// when it ends and reports a failure then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/String.h"

namespace platform {

// Starts "xdg-email --attach <absolute path>" as an argument vector, never
// a shell (path: a program path, ANSI code page, '\' or '/'; a relative one
// is taken from the current directory, whole). TRUE when it was started;
// FALSE (the user told, 61840) when xdg-email is missing or could not
// start. A later exit 3 shows 61840, any other failing exit or a signal
// 61842; exit 0 nothing.
BOOL SendFileByMail(const CString& path);

// The argument vector SendFileByMail starts for a path.
std::vector<std::string> MailArguments(const CString& path);

// How many launchers the loop still watches (started, not yet reaped).
int PendingMailLaunchers();

// Tests: while set, SendFileByMail hands the argument vector to this
// function and takes its result as the launcher's exit code instead of
// starting anything (127: xdg-email is missing), reported at once. An empty function restores the real
// launcher. Returns the previous one.
using MailerForTests = std::function<int(const std::vector<std::string>& argv)>;
MailerForTests SetMailerForTests(MailerForTests mailer);

}  // namespace platform
