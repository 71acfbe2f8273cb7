#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include "base/config/ArquivoIlegivel.h"

// One of the user's own launcher links, as links.json holds it.
struct LinkDoLancador
{
    QString id;
    QString nome;
    // As the user typed it; the address rule completes a missing scheme.
    QString url;
    QString palavras;

    bool operator==(const LinkDoLancador &) const = default;

    // All four keys must be texts.
    static std::optional<LinkDoLancador> fromJson(const QJsonObject &objeto);
    QJsonObject toJson() const;
};

// The launcher's links file (~/.quenvar/links.json) and the one rule that tells a web address
// from other text.
namespace LinksDoLancador {

// The folder under which ".quenvar/links.json" is resolved: the user's home unless replaced.
QString casa();
void definirCasa(const QString &pasta);
QString caminho();

enum class Estado {
    lido,     // the file decoded (or was empty of links)
    ausente,  // there is no file
    ilegivel, // the file exists but cannot be read or decoded
};

struct Leitura
{
    QList<LinkDoLancador> links;
    Estado estado = Estado::ausente;
    std::optional<ArquivoIlegivel::Falha> falha; // why, when ilegivel
};

// The links in file order; an empty list on any failure (one bad element spoils them all).
QList<LinkDoLancador> ler();
// The same, telling a missing file from one that does not decode.
Leitura lerComEstado();

// The bytes a reader last decoded and the links they gave.
struct Lembrados
{
    QByteArray bytes;
    QList<LinkDoLancador> links;
};
// `lerComEstado` for a reader that reads the file again and again: the bytes it decoded last
// time are not decoded again, and give the very list they gave.
Leitura lerComEstado(std::optional<Lembrados> &lembrados);
// The whole list, pretty-printed with sorted keys, replacing the file atomically; creates
// the folder. False when the file was not written, and when a file is there that does not
// decode: that one is never written over (`lerComEstado` says why).
bool gravar(const QList<LinkDoLancador> &links);

// The web address a text stands for, completed with "https://" (or "http://" for
// localhost); nothing when the text is no address.
std::optional<QUrl> endereco(const QString &texto);

} // namespace LinksDoLancador
