#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/calendar/AgendaDoGoogle.h"

// What the views of calendar events beside projects show, decided without widgets: the time
// labels, the project picker's options, the event menu and the event picker's window.
namespace VistaDosEventos {

using Evento = AgendaDoGoogle::Evento;

// "hoje" or "amanhã" or the weekday with day and month, then the start's time unless the
// event lasts all day; empty when the start does not read.
QString quando(const Evento &evento, const QDateTime &agora);
// The weekday with day and month, in the interface language.
QString dia(const QDate &data);
// The user said no to it.
bool recusado(const Evento &evento);
// The calendar's name and the place, as far as the event has them, joined by " · ".
QString ajuda(const Evento &evento);
// The event's page, only when it is a web address.
std::optional<QUrl> endereco(const Evento &evento);

// --- the project picker of one event

// None stands for "Nenhum projeto". Without a search: none, then every project; with one,
// the projects whose name begins with it, then those that hold it elsewhere.
QList<std::optional<QString>> opcoes(const QString &busca, const QStringList &projetos);
// The line of the series' manual link (after the none line); else the none line.
int destaqueInicial(const QStringList &projetos, const std::optional<QString> &ligado);
// "Evento avulso", or that the choice covers every occurrence of the series.
QString alcance(const Evento &evento);
QString vazioDoSeletor(const QString &busca);

// What choosing a project (none: no project) does to an event whose series' manual link is
// `ligado`: choosing nothing or the linked project again removes the link.
enum class Escolha { ligar, desligar };
Escolha escolha(const std::optional<QString> &opcao, const std::optional<QString> &ligado);

// --- the event's context menu

struct ItemDoMenu
{
    enum class Tipo { ligar, desligar, pelasPalavras };
    Tipo tipo = Tipo::ligar;
    QString texto;

    bool operator==(const ItemDoMenu &) const = default;
};
// `manual`: the series' manual link; `projeto`: the event's project by either source.
QList<ItemDoMenu> menu(const std::optional<QString> &manual, const std::optional<QString> &projeto);

// --- the event picker of one project

inline constexpr int kDiasDaJanela = 14;
QList<QDate> diasDaJanela(const QDate &aPartirDe);
// The window's events, one line per series at its first listed occurrence, day by day and
// by start within a day; with the window starting today, those already over are left out.
// Only the summary is searched.
QList<Evento> eventosDaJanela(const QMap<QString, AgendaDoGoogle::Dia> &dias,
                              const QDate &aPartirDe,
                              const QDateTime &agora,
                              const QString &busca);
// "d1 a d2 · evento que se repete vai com a série inteira".
QString periodo(const QDate &aPartirDe);
QString vazioDaJanela(const QString &busca);

} // namespace VistaDosEventos
