// For a scope, no file can be opened: the limit on open descriptors is lowered to the
// lowest free one, so every open fails with EMFILE (for root too) until the scope ends.
// Gives a file that exists but cannot be opened for the moment, and can be again later.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

class ScopedNoFreeDescriptors {
public:
    ScopedNoFreeDescriptors()
    {
        if (getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
            return;
        const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowest < 0)
            return;
        close(lowest);
        struct rlimit none = m_saved;
        none.rlim_cur = rlim_t(lowest);
        m_active = setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~ScopedNoFreeDescriptors()
    {
        if (m_active)
            setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    ScopedNoFreeDescriptors(const ScopedNoFreeDescriptors&) = delete;
    ScopedNoFreeDescriptors& operator=(const ScopedNoFreeDescriptors&) = delete;

    // FALSE when the limit could not be lowered (the test cannot go on then).
    bool IsActive() const { return m_active; }

private:
    struct rlimit m_saved {};
    bool m_active = false;
};
