#pragma once

#include <algorithm>
#include <mutex>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/core/Bipe.h"
#include "base/projects/ListaDeProjetos.h"
#include "platform/DesktopOpener.h"
#include "support/TestHome.h"

// Projects, events and a desktop for the views between calendar events and projects.
namespace EventosDeTeste {

using Evento = AgendaDoGoogle::Evento;

// A calendar client's sender that never reaches a network: it records the day each request
// asks for and answers as an unreachable service.
class PedidosDaAgenda
{
public:
    PedidosDaAgenda() = default;
    // No send of the pool may outlive the record it writes to.
    ~PedidosDaAgenda() { QThreadPool::globalInstance()->waitForDone(); }
    PedidosDaAgenda(const PedidosDaAgenda &) = delete;
    PedidosDaAgenda &operator=(const PedidosDaAgenda &) = delete;

    AgendaDoGoogle::Envio envio()
    {
        return [this](const HttpRequest &r) {
            const std::lock_guard lock(m_mutex);
            m_dias.append(QUrlQuery(QUrl(r.url)).queryItemValue(QStringLiteral("date")));
            return Result<HttpResponse>(HttpResponse{0, {}, QStringLiteral("sem rede")});
        };
    }
    // The days asked since the last call, in date order, once every send has run.
    QStringList tirar()
    {
        QThreadPool::globalInstance()->waitForDone();
        const std::lock_guard lock(m_mutex);
        QStringList dias = m_dias;
        m_dias.clear();
        std::sort(dias.begin(), dias.end());
        return dias;
    }
    // Gives the client a key, so that its asks leave.
    static void darChave(const TestHome &home)
    {
        home.write(QStringLiteral(".quenvar/agenda.key"), "k");
    }
    AgendaDoGoogle::Pecas pecas(AgendaDoGoogle::Relogio relogio)
    {
        return {std::move(relogio), QStringLiteral("https://agenda.invalid"), envio()};
    }

private:
    std::mutex m_mutex;
    QStringList m_dias;
};

inline Evento
evento(const QString &id, const QString &resumo, const QDateTime &inicio, const QDateTime &fim)
{
    Evento e;
    e.id = id;
    e.summary = resumo;
    e.start = inicio.toUTC().toString(Qt::ISODate);
    e.end = fim.toUTC().toString(Qt::ISODate);
    return e;
}

inline Evento diaInteiro(const QString &id, const QString &resumo, const QDate &dia)
{
    Evento e;
    e.id = id;
    e.summary = resumo;
    e.allDay = true;
    e.start = dia.toString(Qt::ISODate);
    e.end = dia.addDays(1).toString(Qt::ISODate);
    return e;
}

// Registers the projects (name and calendar keywords), each with its own folder.
inline void registrar(const TestHome &home, const QList<QPair<QString, QStringList>> &projetos)
{
    QList<QJsonObject> registro;
    for (const auto &[nome, palavras] : projetos) {
        const QString pasta = home.file(QStringLiteral("p/") + nome);
        QDir().mkpath(pasta);
        home.write(QStringLiteral("p/") + nome + QStringLiteral("/.quenvar.json"),
                   QJsonDocument(QJsonObject{{QStringLiteral("palavrasDaAgenda"),
                                              QJsonArray::fromStringList(palavras)}})
                       .toJson());
        registro.append({{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}});
    }
    ASSERT_FALSE(ListaDeProjetos::gravar(registro));
}

// The desktop, recording what it is asked to open; and the beeps.
class Desktop final : public DesktopOpener::Backend
{
public:
    Desktop()
    {
        DesktopOpener::setBackendForTesting(this);
        Bipe::definir([this] { ++bipes; });
    }
    ~Desktop() override
    {
        DesktopOpener::setBackendForTesting(nullptr);
        Bipe::definir({});
    }
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url.toString());
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &) override { return false; }
    QStringList abertos;
    int bipes = 0;
};

} // namespace EventosDeTeste
