#pragma once

#include <cstring>
#include <optional>

#include <zlib.h>

#include <QByteArray>
#include <QList>

// Builds ustar archives and gzip members in memory, for the tests of the theme archive
// reader (link zlib where it is used).
namespace ArquivoTar {

struct Entrada
{
    QByteArray nome;
    QByteArray dados;
    char tipo = '0';
    QByteArray prefixo;
    // The twelve bytes of the size field as written; by default the size in octal.
    std::optional<QByteArray> campoDeTamanho;
};

inline QByteArray cabecalho(const Entrada &e)
{
    QByteArray bloco(512, '\0');
    std::memcpy(bloco.data(), e.nome.constData(), size_t(qMin<qsizetype>(e.nome.size(), 100)));
    const QByteArray tamanho = e.campoDeTamanho.value_or(
        QByteArray::number(e.dados.size(), 8).rightJustified(11, '0') + '\0');
    std::memcpy(
        bloco.data() + 124, tamanho.constData(), size_t(qMin<qsizetype>(tamanho.size(), 12)));
    bloco[156] = e.tipo;
    std::memcpy(bloco.data() + 257,
                "ustar\0"
                "00",
                8);
    std::memcpy(
        bloco.data() + 345, e.prefixo.constData(), size_t(qMin<qsizetype>(e.prefixo.size(), 155)));
    return bloco;
}

// The entries, each padded to whole blocks, then `blocosFinais` zero blocks.
inline QByteArray tar(const QList<Entrada> &entradas, int blocosFinais = 2)
{
    QByteArray saida;
    for (const Entrada &e : entradas) {
        saida += cabecalho(e);
        saida += e.dados;
        saida += QByteArray((512 - e.dados.size() % 512) % 512, '\0');
    }
    saida += QByteArray(512 * blocosFinais, '\0');
    return saida;
}

inline QByteArray gzip(const QByteArray &dados)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

} // namespace ArquivoTar
