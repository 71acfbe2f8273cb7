#include "base/navigation/LinksDoLancador.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/FileIO.h"

std::optional<LinkDoLancador> LinkDoLancador::fromJson(const QJsonObject &objeto)
{
    const QJsonValue id = objeto.value(QStringLiteral("id"));
    const QJsonValue nome = objeto.value(QStringLiteral("nome"));
    const QJsonValue url = objeto.value(QStringLiteral("url"));
    const QJsonValue palavras = objeto.value(QStringLiteral("palavras"));
    if (!id.isString() || !nome.isString() || !url.isString() || !palavras.isString())
        return std::nullopt;
    return LinkDoLancador{id.toString(), nome.toString(), url.toString(), palavras.toString()};
}

QJsonObject LinkDoLancador::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("nome"), nome},
                       {QStringLiteral("palavras"), palavras},
                       {QStringLiteral("url"), url}};
}

namespace LinksDoLancador {

namespace {

// Read by the launcher's preparation ahead on the pool too.
QMutex travaDaCasaDosLinks;

QString &casaDosLinks()
{
    static QString pasta;
    return pasta;
}

std::optional<QList<LinkDoLancador>> decodificarLinksDoLancador(const QByteArray &bytes)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<LinkDoLancador> links;
    for (const QJsonValue &v : doc.array()) {
        const std::optional<LinkDoLancador> link
            = v.isObject() ? LinkDoLancador::fromJson(v.toObject()) : std::nullopt;
        if (!link)
            return std::nullopt;
        links.append(*link);
    }
    return links;
}

bool temEspaco(const QString &texto)
{
    return texto.contains(QLatin1Char(' '));
}

} // namespace

QString casa()
{
    const QMutexLocker locker(&travaDaCasaDosLinks);
    const QString &pasta = casaDosLinks();
    return pasta.isEmpty() ? QDir::homePath() : pasta;
}

void definirCasa(const QString &pasta)
{
    const QMutexLocker locker(&travaDaCasaDosLinks);
    casaDosLinks() = pasta;
}

QString caminho()
{
    return QDir(casa()).filePath(QStringLiteral(".quenvar/links.json"));
}

Leitura lerComEstado()
{
    std::optional<Lembrados> nenhum;
    return lerComEstado(nenhum);
}

Leitura lerComEstado(std::optional<Lembrados> &lembrados)
{
    const ArquivoIlegivel::Leitura lida
        = ArquivoIlegivel::ler(caminho(), [&lembrados](const QByteArray &bytes) {
              if (lembrados && lembrados->bytes == bytes)
                  return true;
              std::optional<QList<LinkDoLancador>> links = decodificarLinksDoLancador(bytes);
              if (!links)
                  return false;
              lembrados = Lembrados{bytes, std::move(*links)};
              return true;
          });
    switch (lida.estado) {
    case ArquivoIlegivel::Leitura::Estado::ausente:
        return {};
    case ArquivoIlegivel::Leitura::Estado::vazio:
        return {{}, Estado::lido, std::nullopt};
    case ArquivoIlegivel::Leitura::Estado::ilegivel:
        return {{}, Estado::ilegivel, lida.falha};
    case ArquivoIlegivel::Leitura::Estado::lido:
        break;
    }
    // The decoder accepted these bytes, and kept what they gave.
    return {lembrados ? lembrados->links : QList<LinkDoLancador>{}, Estado::lido, std::nullopt};
}

QList<LinkDoLancador> ler()
{
    return lerComEstado().links;
}

bool gravar(const QList<LinkDoLancador> &links)
{
    // A links.json that exists but does not decode holds the person's links: never replaced.
    if (const Leitura atual = lerComEstado(); atual.falha) {
        ArquivoIlegivel::recusar(QStringLiteral("lançador"), *atual.falha);
        return false;
    }
    QJsonArray lista;
    for (const LinkDoLancador &link : links)
        lista.append(link.toJson());
    const QByteArray bytes = QJsonDocument(lista).toJson(QJsonDocument::Indented);
    Utils::IO::ensureFolder(QDir(casa()).filePath(QStringLiteral(".quenvar")));
    return bool(Utils::IO::saveToFile(caminho(), bytes));
}

std::optional<QUrl> endereco(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || temEspaco(t))
        return std::nullopt;
    const QUrl comoEsta(t, QUrl::StrictMode);
    if (comoEsta.isValid() && !comoEsta.scheme().isEmpty()) {
        static const QStringList conhecidos{QStringLiteral("http"),
                                            QStringLiteral("https"),
                                            QStringLiteral("file"),
                                            QStringLiteral("mailto")};
        if (conhecidos.contains(comoEsta.scheme().toLower()) || t.contains(QStringLiteral("://")))
            return comoEsta;
    }
    static const QRegularExpression host(QStringLiteral(R"(^[^/\s]+\.[a-z]{2,}(:\d+)?(/.*)?\z)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const bool local = t.startsWith(QStringLiteral("localhost"));
    if (!local && !host.match(t).hasMatch())
        return std::nullopt;
    const QUrl completo((local ? QStringLiteral("http://") : QStringLiteral("https://")) + t,
                        QUrl::StrictMode);
    if (!completo.isValid() || completo.host().isEmpty())
        return std::nullopt;
    return completo;
}

} // namespace LinksDoLancador
