#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/planner/RespostaDoEvento.h"

class QWidget;

// The user's reply to an event, as a small mark: accepted, declined, maybe, not answered.
namespace RespostaDoEvento {

struct Marca
{
    QString simbolo;
    QColor cor;
    QString dica;
};

// The reply's appearance with the window's colours; nothing for any other reply, or none.
std::optional<Marca> marca(const std::optional<QString> &resposta);
// The mark at 9.5 pt, named "respostaDoEvento"; null when there is no mark.
QWidget *criar(const AgendaDoGoogle::Evento &evento, QWidget *parent);

} // namespace RespostaDoEvento
