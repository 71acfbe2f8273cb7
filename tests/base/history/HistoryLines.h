#pragma once

#include <optional>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "base/config/Config.h"
#include "base/history/History.h"

// Small builders for history lines written straight into the log, the way the application's
// writers shape them, so a test can state times and targets exactly.
namespace HistoryLines {

inline QString at(int minute, int second = 0)
{
    return QStringLiteral("2025-03-01T09:%1:%2Z")
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

struct Pedido
{
    Pedido(QString quando, QString oTexto = QStringLiteral("faça algo"))
        : at(std::move(quando))
        , texto(std::move(oTexto))
    {}

    QString at;
    QString texto;
    QString projeto = QStringLiteral("Site");
    std::optional<QString> session;
    std::optional<QString> thread = QStringLiteral("site-0001");
    std::optional<QString> demandaId;
    std::optional<QString> parent;
    QString source = QStringLiteral("voz");
    bool delivered = true;
    std::optional<QString> tituloDaThread;

    QJsonObject json() const
    {
        auto opt
            = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
        return QJsonObject{{QStringLiteral("at"), at},
                           {QStringLiteral("transcript"), texto},
                           {QStringLiteral("session"), session.value_or(projeto)},
                           {QStringLiteral("title"), projeto},
                           {QStringLiteral("delivered"), delivered},
                           {QStringLiteral("source"), source},
                           {QStringLiteral("parent"), opt(parent)},
                           {QStringLiteral("thread"), opt(thread)},
                           {QStringLiteral("demandaId"), opt(demandaId)},
                           {QStringLiteral("tituloDaThread"), opt(tituloDaThread)},
                           {QStringLiteral("command"), QJsonArray()},
                           {QStringLiteral("output"), QString()}};
    }
};

struct Relato
{
    Relato(QString quando,
           QString oTexto = QStringLiteral("feito"),
           std::optional<QString> alvo = std::nullopt)
        : at(std::move(quando))
        , texto(std::move(oTexto))
        , demanda(std::move(alvo))
    {}

    QString at;
    QString texto;
    std::optional<QString> demanda;
    QString projeto = QStringLiteral("Site");
    bool ok = true;
    QStringList links;

    QJsonObject json() const
    {
        QJsonObject o{{QStringLiteral("at"), at},
                      {QStringLiteral("kind"), QStringLiteral("report")},
                      {QStringLiteral("demanda"), demanda ? QJsonValue(*demanda) : QJsonValue()},
                      {QStringLiteral("transcript"), texto},
                      {QStringLiteral("session"), projeto},
                      {QStringLiteral("title"), projeto},
                      {QStringLiteral("delivered"), ok},
                      {QStringLiteral("source"), QStringLiteral("conclusão")}};
        if (!links.isEmpty())
            o.insert(QStringLiteral("links"), QJsonArray::fromStringList(links));
        return o;
    }
};

inline QJsonObject ack(const QString &at, const QString &demanda)
{
    return QJsonObject{{QStringLiteral("at"), at},
                       {QStringLiteral("kind"), QStringLiteral("ack")},
                       {QStringLiteral("demanda"), demanda},
                       {QStringLiteral("transcript"), QStringLiteral("recebido")},
                       {QStringLiteral("session"), QStringLiteral("Site")},
                       {QStringLiteral("title"), QStringLiteral("Site")},
                       {QStringLiteral("delivered"), true},
                       {QStringLiteral("source"), QStringLiteral("recebimento")}};
}

// A request of the thread "site-0001" reported at minute 5, and the rework of it that the
// pipeline kept at minute 10 when no session could be had: a manual line under the request,
// still opened by the window's rework header.
inline QList<QJsonObject> retrabalhoGuardado()
{
    Pedido pedido{at(1), QStringLiteral("arrume o site")};
    pedido.demandaId = QStringLiteral("site-0001.1");
    Pedido guardado{at(10),
                    QStringLiteral("Retrabalho da demanda site-0001.1 (thread site-0001).\n"
                                   "Pedido: \"arrume o site\"\n\nfaltou o rodapé")};
    guardado.source = QStringLiteral("manual");
    guardado.parent = at(1);
    guardado.demandaId = QStringLiteral("site-0001.2");
    return {pedido.json(),
            Relato{at(5), QStringLiteral("feito"), QStringLiteral("site-0001.1")}.json(),
            guardado.json()};
}

inline void escrever(const QList<QJsonObject> &linhas)
{
    for (const QJsonObject &o : linhas)
        History::gravar(o);
}

inline void escreverBytes(const QByteArray &bytes)
{
    Config::ensureDirectory();
    QFile f(History::caminho());
    f.open(QIODevice::Append);
    f.write(bytes);
}

} // namespace HistoryLines
