#include "platform/UnixSocket.h"

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>

namespace Platform::UnixSocket {

Envio sendOnce(const QString &path, const QByteArray &bytes)
{
    Envio result;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    static_assert(sizeof address.sun_path == kMaxPath + 1);
    if (native.size() > kMaxPath) {
        result.tooLong = true;
        return result;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return result;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        result.connected = true;
        // MSG_NOSIGNAL: a peer that already hung up must not kill us with SIGPIPE.
        result.written = ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }
    ::close(fd);
    return result;
}

} // namespace Platform::UnixSocket
