// The PDF readers of the printing tests (see the header).
#include "tests/support/PdfTools.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a command-line program with its standard output on a pipe and collects the text until the
// program closes it. The PDF functions build on that by running pdfinfo and parsing its report.
extern char** environ;

namespace testenv {

std::string ToolOutput(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return {};
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0)
        return {};
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    const int nError = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (nError == 0) {
        char buffer[4096];
        ssize_t nRead;
        // Reading comes before waitpid: a child that prints more than the pipe holds would block
        // in its write and never exit. The loop ends because the parent has closed its own write
        // end.
        while ((nRead = ::read(fds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(nRead));
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(fds[0]);
    return out;
}

std::string PdfInfo(const std::string& path)
{
    return ToolOutput({"pdfinfo", path});
}

int PdfPageCount(const std::string& path)
{
    const std::string info = PdfInfo(path);
    const size_t at = info.find("Pages:");
    int nPages = -1;
    // The blank in the format matches any run of spaces, so "Pages:          12" gives 12. An
    // empty report, as when pdfinfo cannot be started, gives -1.
    if (at == std::string::npos || std::sscanf(info.c_str() + at, "Pages: %d", &nPages) != 1)
        return -1;
    return nPages;
}

}  // namespace testenv
