#include "base/core/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

namespace Utils::IO {

namespace {

// The whole content into the descriptor and onto the disk; the error's code, or 0.
int writeAllAndSync(int fd, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace

Result<void> saveToFile(const QString &path, const QByteArray &data, struct stat *written)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a size limit) is seen here and the file is
    // left as it was; buffered, the commit could replace it with the part that was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result<void>::failure(file.errorString());
    if (file.write(data) != data.size())
        return Result<void>::failure(file.errorString());
    // The rename keeps the inode, size and modification time, so the temporary file's status
    // is the replaced file's, with no window for another writer in between.
    if (written && ::fstat(file.handle(), written) != 0)
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), errno);
    if (!file.commit())
        return Result<void>::failure(file.errorString());
    return {};
}

Result<void> saveToPrivateFile(const QString &path, const QByteArray &data, struct stat *written)
{
    const auto failure = [](int code) {
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(code)), code);
    };
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    // QTemporaryFile creates its file exclusively with mode 0600, so no other user can open
    // it before or while the secret is in it (a descriptor opened early would keep reading).
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return Result<void>::failure(temp.errorString());
    const int fd = int(temp.handle());
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        return failure(errno);
    if (const int code = writeAllAndSync(fd, data))
        return failure(code);
    if (written && ::fstat(fd, written) != 0)
        return failure(errno);
    if (::rename(QFile::encodeName(temp.fileName()).constData(),
                 QFile::encodeName(target).constData())
        != 0)
        return failure(errno);
    temp.setAutoRemove(false);
    return {};
}

Result<bool> createFile(const QString &path, const QByteArray &data)
{
    const auto failure = [](int code) {
        return Result<bool>::failure(QString::fromLocal8Bit(std::strerror(code)), code);
    };
    const QByteArray target = QFile::encodeName(path);
    // The content goes into a file of its own first; only a whole file is put at the path.
    QByteArray temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = target + ".novo-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno);
    }
    if (fd < 0)
        return failure(EEXIST);
    const auto discard = [&](int code) {
        ::close(fd);
        ::unlink(temp.constData());
        return failure(code);
    };
    if (const int code = writeAllAndSync(fd, data))
        return discard(code);
    ::close(fd);
    int r = ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: a hard link fails the same way on a file that is there.
        r = ::link(temp.constData(), target.constData());
        const int code = errno;
        ::unlink(temp.constData());
        errno = code;
    }
    if (r != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        if (code == EEXIST)
            return false;
        return failure(code);
    }
    return true;
}

Result<QByteArray> readFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.exists())
        return Result<QByteArray>::failure(QStringLiteral("arquivo inexistente"), ENOENT);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(file.errorString(), EACCES);
    if (maxSize >= 0 && file.size() > maxSize)
        return Result<QByteArray>::failure(QStringLiteral("arquivo grande demais"), EFBIG);
    QByteArray data = maxSize >= 0 ? file.read(maxSize + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString(), EIO);
    if (maxSize >= 0 && data.size() > maxSize)
        return Result<QByteArray>::failure(QStringLiteral("arquivo grande demais"), EFBIG);
    return data;
}

std::optional<QString> assinatura(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    const auto instante = [](const struct timespec &t) {
        return QString::number(qint64(t.tv_sec)) + QLatin1Char('.')
               + QStringLiteral("%1").arg(qint64(t.tv_nsec), 9, 10, QLatin1Char('0'));
    };
    return QStringLiteral("%1:%2:%3:%4")
        .arg(QString::number(qint64(st.st_size)),
             instante(st.st_mtim),
             QString::number(quint64(st.st_ino)),
             instante(st.st_ctim));
}

bool ensureFolder(const QString &path, QFileDevice::Permissions permissions)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, permissions);
    return true;
}

namespace {

// Where the last line of the open file starts, when the byte before `fim` is not a line break.
std::optional<qint64> inicioDaLinhaRasgada(int fd, qint64 fim)
{
    if (fim <= 0)
        return std::nullopt;
    char ultimo = 0;
    if (::pread(fd, &ultimo, 1, fim - 1) != 1 || ultimo == '\n')
        return std::nullopt;
    char bloco[4096];
    for (qint64 ate = fim - 1; ate > 0;) {
        const qint64 de = qMax<qint64>(0, ate - qint64(sizeof bloco));
        const ssize_t n = ::pread(fd, bloco, size_t(ate - de), de);
        if (n <= 0)
            break;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (bloco[i] == '\n')
                return de + i + 1;
        ate = de;
    }
    return 0;
}

} // namespace

std::optional<qint64> linhaRasgada(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    const auto inicio = ::fstat(fd, &st) == 0 ? inicioDaLinhaRasgada(fd, st.st_size) : std::nullopt;
    ::close(fd);
    return inicio;
}

Result<void> appendToFile(const QString &path, const QByteArray &data, std::optional<qint64> *rasgada)
{
    const auto falha = [](int code) {
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(code)), code);
    };
    if (rasgada)
        rasgada->reset();
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return falha(errno);
    // Other appenders (another of our processes) wait, so the end seen here is where these
    // bytes go and a rollback cuts only them.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return falha(code);
    }
    const qint64 fim = st.st_size;
    QByteArray bytes = data;
    if (const auto inicio = inicioDaLinhaRasgada(fd, fim)) {
        bytes.prepend('\n');
        if (rasgada)
            *rasgada = inicio;
    }
    qint64 written = 0;
    int failure = 0;
    // One write for the whole line keeps concurrent appenders from interleaving;
    // the loop only finishes a write the kernel cut short.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            break;
        }
        written += n;
    }
    // A part of the line is no line: taken back, so no reader takes it for one and the file
    // holds what it held. Should that fail, the part stays as a torn line the next append
    // starts after.
    if (failure && written > 0)
        (void)::ftruncate(fd, fim);
    ::close(fd);
    if (failure)
        return falha(failure);
    return {};
}

namespace {

qint64 assentadoNoSistema(const struct statfs &fs)
{
    switch (fs.f_type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return kAssentadoNoDiscoNs;
    default:
        return kAssentadoNs;
    }
}

} // namespace

qint64 assentadoNs(int fd)
{
    struct statfs fs;
    return ::fstatfs(fd, &fs) == 0 ? assentadoNoSistema(fs) : kAssentadoNs;
}

qint64 assentadoNs(const QString &caminho)
{
    struct statfs fs;
    return ::statfs(QFile::encodeName(caminho).constData(), &fs) == 0 ? assentadoNoSistema(fs)
                                                                      : kAssentadoNs;
}

} // namespace Utils::IO
