#pragma once

#include <QByteArray>
#include <QString>

// Plain stream connections over Unix-domain sockets.
namespace Platform::UnixSocket {

// A socket path may hold this many bytes; the address keeps one more for the final zero.
constexpr qsizetype kMaxPath = 107;

struct Envio
{
    bool tooLong = false; // the path does not fit an address: nothing was tried
    bool connected = false;
    qint64 written = -1; // what the one write call returned
};

// Connects to the socket, writes the bytes in one call and closes.
Envio sendOnce(const QString &path, const QByteArray &bytes);

} // namespace Platform::UnixSocket
