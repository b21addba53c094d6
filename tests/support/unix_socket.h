#pragma once
// Whether a server of the tests' or the benchmark's own answers on its Unix socket yet.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

namespace velmor::test {

inline bool UnixSocketAnswers(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace velmor::test
