#pragma once

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// Runs `passo` in a child process with a tmpfs of `bytes` mounted on the folder `pasta` (which
// must exist), and answers what `passo` returned. Root mounts it in a mount namespace of the
// child's own; others in a user namespace. Nothing when the machine allows neither (a container
// without namespaces): the caller skips. The mount goes with the child, whatever happens.
inline std::optional<QByteArray>
noDiscoPequeno(const QString &pasta, unsigned bytes, const std::function<QByteArray()> &passo)
{
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0)
        return std::nullopt;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(canal[0]);
        ::close(canal[1]);
        return std::nullopt;
    }
    if (filho == 0) {
        ::close(canal[0]);
        const auto escrever = [](const char *caminho, const QByteArray &texto) {
            const int fd = ::open(caminho, O_WRONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        if (uid == 0) {
            if (::unshare(CLONE_NEWNS) != 0)
                ::_exit(77);
        } else {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0
                || !escrever("/proc/self/setgroups", "deny")
                || !escrever("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
                || !escrever("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
                ::_exit(77);
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (::mount("quenvar-teste", QFile::encodeName(pasta).constData(), "tmpfs", 0,
                    opcoes.constData())
            != 0)
            ::_exit(77);
        const QByteArray saida = passo();
        qsizetype feito = 0;
        while (feito < saida.size()) {
            const ssize_t n = ::write(canal[1], saida.constData() + feito, size_t(saida.size() - feito));
            if (n <= 0)
                ::_exit(1);
            feito += n;
        }
        ::_exit(0);
    }
    ::close(canal[1]);
    QByteArray lido;
    char bloco[4096];
    for (ssize_t n; (n = ::read(canal[0], bloco, sizeof bloco)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        lido.append(bloco, n);
    }
    ::close(canal[0]);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 77)
        return std::nullopt;
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return QByteArray("o processo do disco pequeno falhou");
    return lido;
}
