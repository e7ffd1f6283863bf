#pragma once
// Folders that cannot be written and disks that are full, for the tests of
// the game's files. Tests run as root in CI, and root writes into any
// folder: NotRoot makes the process another user while it lives.

#include <sys/resource.h>
#include <unistd.h>

#include <QtGlobal>

#include <csignal>

namespace vq::test {

class NotRoot {
public:
    NotRoot() {
        if (geteuid() == 0)
            m_was = seteuid(65534) == 0; // nobody
    }
    ~NotRoot() {
        if (m_was && seteuid(0) != 0)
            qFatal("cannot become root again");
    }
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

private:
    bool m_was = false;
};

// While it lives, no file of the process grows past `bytes`: the disk is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit low = m_old;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

} // namespace vq::test
