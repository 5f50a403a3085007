// The set-up of a program started apart from us, shared by the desktop
// opener and the mail launcher.
#include "platform/os/DetachedSpawn.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

CDetachedSpawn::CDetachedSpawn(const std::vector<std::string>& argv)
    : m_argv(argv)
{
    // The loop takes references because the pointers must lead into the strings m_argv owns; they
    // hold as long as m_argv is not changed.
    for (std::string& arg : m_argv)
        m_args.push_back(arg.data());
    // posix_spawnp finds the end of the arguments by this null pointer.
    m_args.push_back(nullptr);

    posix_spawn_file_actions_init(&m_actions);
    posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closes descriptors from 3 up; standard output and standard error stay shared with us.
    posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    posix_spawnattr_init(&m_attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&m_attributes, &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&m_attributes, &defaults);
    // The mask and the default set above take effect only through their flags.
    posix_spawnattr_setflags(&m_attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
}

CDetachedSpawn::~CDetachedSpawn()
{
    posix_spawnattr_destroy(&m_attributes);
    posix_spawn_file_actions_destroy(&m_actions);
}

int CDetachedSpawn::Spawn(pid_t* pPid) const
{
    pid_t pid = -1;
    // The error comes back as the return value, and *pPid is left untouched on failure. Despite
    // its new session the program remains our child, so reaping it falls to the caller.
    const int error = posix_spawnp(&pid, m_args[0], &m_actions, &m_attributes, m_args.data(), environ);
    if (error == 0 && pPid != nullptr)
        *pPid = pid;
    return error;
}

}  // namespace platform
