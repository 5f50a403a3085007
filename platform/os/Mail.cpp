// The mail launcher.
#include "platform/os/Mail.h"

#include <utility>

namespace platform {

namespace {

MailerForTests& TestMailer()
{
    static MailerForTests mailer;
    return mailer;
}

}  // namespace

BOOL SendFileByMail(const CString& path)
{
    // FIXME(exports): start xdg-email and reap it from the loop.
    (void)path;
    return FALSE;
}

MailerForTests SetMailerForTests(MailerForTests mailer)
{
    return std::exchange(TestMailer(), std::move(mailer));
}

}  // namespace platform
