// A CUPS scheduler of the test's own: cupsd -f with its configuration,
// spool, cache and logs in a temporary folder, listening only on a socket
// there, with queues whose device is a file there. CUPS_SERVER and HOME
// point at it while it lives; it is ended by its process id, also when a
// test fails. Without cupsd the test is skipped (failed under CI=true).
#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

class CupsScheduler {
public:
    CupsScheduler() = default;
    ~CupsScheduler() { Stop(); }
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Whether cupsd and lpadmin are installed.
    static bool Available();

    // Starts the scheduler and waits (bounded) until it answers.
    bool Start();
    void Stop();
    bool IsRunning() const { return m_pid > 0; }

    // A queue printing into the file DeviceFile(name); its PPD has two papers
    // with margins and two resolutions unless ppd is given. The queue takes
    // PDF as it comes, so the device file holds the job's own document.
    bool AddQueue(const std::string& name, const std::string& ppd = std::string());
    bool RemoveQueue(const std::string& name);
    bool SetDefault(const std::string& name);
    std::string DeviceFile(const std::string& name) const { return m_strDir + "/" + name + ".out"; }
    // Waits (bounded) until the queue's jobs are done.
    bool WaitForJobs(const std::string& name, int nTimeoutMs = 10000);
    const std::string& Folder() const { return m_strDir; }

    // The PPD AddQueue uses by default: A4 (margins 18, 36, 18, 36 pt) and
    // Letter (18, 36, 18, 36 pt), 300 and 600 dpi with 600 the default.
    static std::string StandardPpd();

private:
    bool Lpadmin(const std::string& args);

    std::string m_strDir;
    std::string m_strOldServer;
    bool m_bHadServer = false;
    pid_t m_pid = -1;
};

}  // namespace testsupport
