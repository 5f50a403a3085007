// The tests' own CUPS scheduler.
#include "tests/support/CupsScheduler.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cups/cups.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TestEnv.h"

namespace testsupport {

namespace {

// Runs a private cupsd as a child process out of a temporary folder and manages it with lpadmin
// and lpstat through the shell. Start writes the configuration, forks the scheduler, points
// CUPS_SERVER at its socket and waits for that socket; the commands inherit the variable, so
// queues are added, changed and waited for after Start. A positive m_pid marks a running
// scheduler, and Stop ends it and puts the former CUPS_SERVER back.
const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLpadmin = "/usr/sbin/lpadmin";

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

int Shell(const std::string& command)
{
    int rc = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. A command ended by a signal yields -1,
    // which the callers, testing for 0, take as failure.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

bool CupsScheduler::Available()
{
    return access(kCupsd, X_OK) == 0 && access(kLpadmin, X_OK) == 0;
}

std::string CupsScheduler::StandardPpd()
{
    // The cupsFilter line names the script that Start writes to bin/filter, so the two names must
    // stay the same.
    return R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Printer"
*ShortNickName: "Test Printer"
*NickName: "Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 kestrav-pass"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 300dpi/300 DPI: "<</HWResolution[300 300]>>setpagedevice"
*Resolution 600dpi/600 DPI: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
)PPD";
}

bool CupsScheduler::Start()
{
    if (m_pid > 0)
        return true;
    if (!Available())
        return false;
    m_strDir = testenv::MakeTempDir("cups");
    for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
        mkdir((m_strDir + "/" + sub).c_str(), 0755);
    const std::string& d = m_strDir;
    // The scheduler's programs, and a filter that hands the document on as
    // it is (no filter package is needed to print PDF into a file).
    mkdir((d + "/bin").c_str(), 0755);
    mkdir((d + "/bin/filter").c_str(), 0755);
    // ServerBin names a single folder, so the system's program folders are linked into it, while
    // filter stays a real folder that holds just the script below.
    for (const char* sub : {"backend", "daemon", "notifier", "cgi-bin", "monitor"})
        symlink((std::string("/usr/lib/cups/") + sub).c_str(), (d + "/bin/" + sub).c_str());
    // CUPS passes a filter the document's file name as sixth argument, or leaves it out and feeds
    // the document through standard input; the script takes both.
    Write(d + "/bin/filter/kestrav-pass",
          "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
    chmod((d + "/bin/filter/kestrav-pass").c_str(), 0755);
    Write(d + "/cups-files.conf",
          "ServerRoot " + d + "\nServerBin " + d + "/bin\nDataDir /usr/share/cups\n" + "RequestRoot " + d
              + "/spool\nTempDir " + d + "/tmp\nCacheDir " + d + "/cache\nStateDir " + d
              + "/state\nAccessLog " + d + "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d
              + "/log/page_log\nFileDevice Yes\n");
    // No login is asked for, so lpadmin can change queues without stopping at a password prompt.
    Write(d + "/cupsd.conf",
          "Listen " + d
              + "/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");

    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open((d + "/log/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        // With -f cupsd stays in the foreground, so the forked process is the scheduler itself and
        // Stop can signal and reap it by m_pid.
        execl(kCupsd, kCupsd, "-f", "-c", (d + "/cupsd.conf").c_str(), "-s", (d + "/cups-files.conf").c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and stream buffers
        // copied from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    if (pid < 0)
        return false;
    m_pid = pid;
    // The old value is copied before setenv replaces it; m_bHadServer tells an empty value from an
    // unset one.
    if (const char* old = std::getenv("CUPS_SERVER")) {
        m_bHadServer = true;
        m_strOldServer = old;
    }
    setenv("CUPS_SERVER", (d + "/cups.sock").c_str(), 1);
    cupsSetServer(nullptr);  // libcups keeps the server it read first
    // Bounded wait for the socket to appear.
    for (int i = 0; i < 100; ++i) {
        if (access((d + "/cups.sock").c_str(), F_OK) == 0)
            return true;
        int status;
        // The scheduler ended before its socket appeared. waitpid has reaped it, so m_pid is
        // cleared and Stop won't signal a process number that may be given out again.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return false;
}

void CupsScheduler::Stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status;
    // Gives cupsd 100 pauses of 20 ms, about 2 seconds, to end by itself; waitpid returns 0 while
    // it still runs.
    for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) != m_pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Signal 0 only asks whether the process exists. Once the loop has reaped it the call fails,
    // so SIGKILL is kept for a scheduler that outlasted the wait.
    if (kill(m_pid, 0) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
    if (m_bHadServer)
        setenv("CUPS_SERVER", m_strOldServer.c_str(), 1);
    else
        unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool CupsScheduler::Lpadmin(const std::string& args)
{
    // The shell splits args, so callers put single quotes around their values, and those must hold
    // no single quote themselves.
    return Shell(std::string(kLpadmin) + " " + args + " >>'" + m_strDir + "/log/lpadmin' 2>&1") == 0;
}

bool CupsScheduler::AddQueue(const std::string& name, const std::string& ppd)
{
    if (m_pid <= 0)
        return false;
    std::string ppdFile = m_strDir + "/" + name + ".ppd";
    Write(ppdFile, ppd.empty() ? StandardPpd() : ppd);
    // The scheduler writes jobs as its own unprivileged user.
    Write(DeviceFile(name), std::string());
    chmod(DeviceFile(name).c_str(), 0666);
    // After -p, -E enables the queue and lets it accept jobs; placed before, it would ask for
    // encryption instead.
    return Lpadmin("-p '" + name + "' -E -v 'file://" + DeviceFile(name) + "' -P '" + ppdFile + "'");
}

bool CupsScheduler::RemoveQueue(const std::string& name)
{
    return m_pid > 0 && Lpadmin("-x '" + name + "'");
}

bool CupsScheduler::SetDefault(const std::string& name)
{
    return m_pid > 0 && Lpadmin("-d '" + name + "'");
}

// The && in the command matters: a failing lpstat also prints nothing, and would otherwise pass
// for an empty queue.
bool CupsScheduler::WaitForJobs(const std::string& name, int nTimeoutMs)
{
    // Done when the scheduler answers and lists no unfinished job.
    const std::string command =
        "out=$(/usr/bin/lpstat -W not-completed -o '" + name + "' 2>/dev/null) && test -z \"$out\"";
    // Only the pauses count, not the time lpstat takes, so the real wait can be longer. 10000
    // allows 100 queries; zero or less returns false without asking.
    for (int waited = 0; waited < nTimeoutMs; waited += 100) {
        if (Shell(command) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace testsupport
