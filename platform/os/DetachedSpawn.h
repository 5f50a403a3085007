// A program started apart from us: its standard input on /dev/null, no
// descriptor of ours past standard error, a session of its own, no signal
// blocked and the default action for those we may ignore (ignored signals
// survive exec). Everything is prepared when the object is made, so Spawn
// allocates nothing and may run in a child between fork and exit.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

class CDetachedSpawn {
public:
    // argv[0] is looked up in PATH.
    explicit CDetachedSpawn(const std::vector<std::string>& argv);
    ~CDetachedSpawn();
    CDetachedSpawn(const CDetachedSpawn&) = delete;
    CDetachedSpawn& operator=(const CDetachedSpawn&) = delete;

    // Starts the program; 0 with its pid, else the error number.
    int Spawn(pid_t* pPid) const;

private:
    std::vector<std::string> m_argv;
    std::vector<char*> m_args;
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

}  // namespace platform
