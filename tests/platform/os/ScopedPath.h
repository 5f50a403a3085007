// The search path of the os tests: PATH set for the lifetime of an object,
// so that a test chooses which programs the platform finds.
#pragma once

#include <cstdlib>
#include <string>

namespace ostest {

class ScopedPath {
public:
    explicit ScopedPath(const std::string& path)
    {
        const char* old = std::getenv("PATH");
        m_hadOld = old != nullptr;
        m_old = old ? old : "";
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath()
    {
        if (m_hadOld)
            setenv("PATH", m_old.c_str(), 1);
        else
            unsetenv("PATH");
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

}  // namespace ostest
