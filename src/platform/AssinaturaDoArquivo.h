#pragma once

#include <cerrno>
#include <optional>

#include <sys/stat.h>

#include <QByteArray>

// A file as one stat saw it, to tell at the next look whether it changed: a save puts a new
// file in its place (another inode), and any write moves its times or size. "Nothing there"
// is a signature too.
struct AssinaturaDoArquivo
{
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = 0;
    struct timespec modificado = {};
    struct timespec mudado = {};

    bool operator==(const AssinaturaDoArquivo &o) const
    {
        const auto igual = [](const struct timespec &a, const struct timespec &b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return existe == o.existe && dispositivo == o.dispositivo && inode == o.inode
               && tamanho == o.tamanho && igual(modificado, o.modificado)
               && igual(mudado, o.mudado);
    }

    // Nothing when the path could not be looked at for another reason than its absence.
    static std::optional<AssinaturaDoArquivo> de(const QByteArray &nativo)
    {
        struct stat st;
        if (::stat(nativo.constData(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return AssinaturaDoArquivo{};
            return std::nullopt;
        }
        return AssinaturaDoArquivo{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
};
