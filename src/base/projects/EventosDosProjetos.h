#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/calendar/AgendaDoGoogle.h"

// To which project a calendar event belongs: a link the user made by hand for the event's
// series (kept in eventos-dos-projetos.json in the data folder), else the first project, in
// registry order, whose calendar keywords the event's title contains.
class EventosDosProjetos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EventosDosProjetos)

public:
    using Evento = AgendaDoGoogle::Evento;
    using Relogio = std::function<QDateTime()>;

    struct Ligacao
    {
        // The project's name when the link was made; renames are translated on reading.
        QString projeto;
        // The summary when linked, for whoever reads the file.
        std::optional<QString> titulo;
        // The event when linked: lists it even when its day is not in the calendar's cache.
        std::optional<Evento> evento;

        bool operator==(const Ligacao &) const = default;
    };

    // Reads the links file now (a missing or unreadable one gives no links).
    explicit EventosDosProjetos(AgendaDoGoogle &agenda,
                                Relogio relogio = {},
                                QObject *parent = nullptr);

    // The process's links, over the process's calendar client, created on first use.
    static EventosDosProjetos &shared();
    // Drops the process's links (each test has its own home).
    static void redefinirParaTeste();

    static QString caminho();

    const QMap<QString, Ligacao> &ligacoes() const { return m_ligacoes; }
    int versaoDasRegras() const { return m_versaoDasRegras; }
    void setVersaoDasRegras(int versao);
    const std::optional<QDateTime> &regrasLidasEm() const { return m_regrasLidasEm; }
    // None makes the next lookup read the keyword rules again.
    void setRegrasLidasEm(const std::optional<QDateTime> &quando) { m_regrasLidasEm = quando; }

    // The manual link first, else the first matching keyword rule. Reads the rules when the
    // last reading is 60 s old or more.
    std::optional<QString> projeto(const Evento &evento);
    // The project of the series' manual link under its current name; never reads the rules.
    std::optional<QString> ligacaoManual(const Evento &evento) const;
    // The project's events from today's cached day on and from its links' copies, without
    // those ended before `agora`, each once, by start (all-day first among equal starts).
    QList<Evento> eventos(const QString &doProjeto, const QDateTime &agora);

    // Links the event's whole series to the project, replacing any earlier link.
    void ligar(const Evento &evento, const QString &projeto);
    // Removes the series' manual link; with none, nothing is written or logged.
    void desligar(const Evento &evento);

    // The registered projects that are neither archived nor of another kind than an ordinary
    // project (a project whose metadata cannot be read is kept), in file-browser order.
    // Reads the registry and every metadata file on each call.
    static QStringList projetosParaEscolher();
    // The keywords trimmed and folded, empty ones left out.
    static QStringList palavras(const QStringList &palavras);
    // The trimmed, non-empty pieces of a comma-separated text.
    static QStringList separar(const QString &texto);

    // The links file's form (sorted keys, "/" escaped) and its strict reading: one faulty
    // link makes the whole file unreadable.
    static QByteArray codificado(const QMap<QString, Ligacao> &ligacoes);
    static std::optional<QMap<QString, Ligacao>> decodificado(const QByteArray &bytes);

signals:
    // The links or the rules' version changed.
    void mudou();

private:
    struct Regra
    {
        QString projeto;
        QStringList palavras;
    };

    QDateTime agora() const;
    void lerRegrasSePreciso();
    void gravar();

    AgendaDoGoogle &m_agenda;
    Relogio m_relogio;
    QMap<QString, Ligacao> m_ligacoes;
    int m_versaoDasRegras = 0;
    QList<Regra> m_regras;
    QHash<QString, QString> m_renomeados;
    std::optional<QDateTime> m_regrasLidasEm;
};
