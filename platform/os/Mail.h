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
// a shell. TRUE when it was started; FALSE (the user told, 61840) when
// xdg-email is missing or could not start. A later exit 3 shows 61840,
// any other failing exit 61842.
BOOL SendFileByMail(const CString& path);

// Tests: while set, SendFileByMail hands the argument vector to this
// function and takes its result as the launcher's exit code instead of
// starting anything. An empty function restores the real launcher. Returns
// the previous one.
using MailerForTests = std::function<int(const std::vector<std::string>& argv)>;
MailerForTests SetMailerForTests(MailerForTests mailer);

}  // namespace platform
