#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "base/calendar/AgendaDoGoogle.h"

class DateFormatter;

// What the compact list of one day's calendar events shows at a given moment, decided
// without widgets: the rows with their marks, the header's failure text and the past
// events hidden behind the header's button.
namespace ListaDoDia {

using Evento = AgendaDoGoogle::Evento;

struct Linha
{
    Evento evento;
    // "dia todo", or the readable ones of start and end joined by an en dash.
    QString hora;
    bool acontecendo = false; // start <= now < end
    bool terminou = false;    // the end lies before now
    bool recusado = false;
    // The calendar's mark: its icon, else a bullet.
    QString marca;
    QString dica;

    bool esmaecida() const { return terminou || recusado; }
    double opacidade() const { return esmaecida() ? 0.45 : 1.0; }
};

struct Conteudo
{
    // Nothing at all is shown for a day without events and without a failure.
    bool visivel = false;
    // The header's failure text, when the last fetch failed.
    std::optional<QString> aviso;
    // The events that ended more than an hour ago; the button shows only when there are some.
    int passados = 0;
    QList<Linha> linhas;
};

// `eventos` as the client holds them (none: the day was never fetched), `falha` the day's
// failure text.
Conteudo montar(const std::optional<QList<Evento>> &eventos,
                const std::optional<QString> &falha,
                const QDateTime &agora,
                bool mostraPassados);
Linha linha(const Evento &evento, const QDateTime &agora);

// The label and tooltip of the button that shows or hides the past events.
QString textoDoBotao(int passados, bool mostraPassados);
QString dicaDoBotao(bool mostraPassados);

// The shared "HHmm" time formatter of the lists, in the interface locale.
const DateFormatter &hora();

// The next start of a minute after the moment.
QDateTime proximoMinuto(const QDateTime &agora);

} // namespace ListaDoDia

// "agendaMostraPassados": whether the day lists show the events that ended more than an
// hour ago. One value for every list of every window; a change reaches them all.
class MostraPassados final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MostraPassados)

public:
    static MostraPassados &shared();

    bool valor() const;
    void setValor(bool valor);

signals:
    void mudou(bool valor);

private:
    MostraPassados() = default;
};
