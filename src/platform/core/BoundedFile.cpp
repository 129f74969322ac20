#include "platform/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace flume {

std::string readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once and can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    struct stat st {};
    std::string error;
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = "is a directory, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file (a device or a pipe)";
    } else {
        const std::string tooLarge = "is larger than the " + std::to_string(maxBytes) + " bytes such a file may hold";
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
            error = tooLarge;
        } else {
            // The file may grow while it is read: never more than the limit and one byte.
            text.resize(maxBytes + 1);
            std::size_t got = 0;
            while (got < text.size()) {
                const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    error = std::string("cannot be read: ") + std::strerror(errno);
                    break;
                }
                if (n == 0) break;
                got += static_cast<std::size_t>(n);
            }
            text.resize(got);
            if (error.empty() && got > maxBytes) error = tooLarge;
        }
    }
    ::close(fd);
    if (!error.empty()) text.clear();
    return error;
}

}  // namespace flume
