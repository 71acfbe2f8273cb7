#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/core/Bipe.h"
#include "base/projects/ListaDeProjetos.h"
#include "platform/DesktopOpener.h"
#include "support/TestHome.h"

// Projects, events and a desktop for the views between calendar events and projects.
namespace EventosDeTeste {

using Evento = AgendaDoGoogle::Evento;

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
