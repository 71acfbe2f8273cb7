#include "base/tasks/DetalheDaTarefa.h"

#include <QStringList>

#include "base/config/Idioma.h"
#include "base/config/Traducao.h"
#include "base/core/HoraLocal.h"
#include "base/tasks/Tarefa.h"

namespace DetalheDaTarefa {

namespace {

template<typename ParaLocal>
std::optional<QString> montarDetalhe(const Tarefa &tarefa, ParaLocal &&paraLocal, bool falado = false)
{
    QStringList partes;
    for (const QString &tag : tarefa.tags.value_or(QStringList()))
        partes.append(QLatin1Char('#') + tag);
    if (tarefa.vence) {
        const QString formato = tarefa.comHora.value_or(false) ? QStringLiteral("dd/MM HH:mm")
                                                               : QStringLiteral("dd/MM");
        const QString data
            = Idioma::localeDaInterface().toString(paraLocal(*tarefa.vence), formato);
        partes.append(falado ? ::tr(QStringLiteral("vence %@"), data) : QStringLiteral("⏲ ") + data);
    }
    if (partes.isEmpty())
        return std::nullopt;
    return partes.join(QLatin1Char(' '));
}

} // namespace

std::optional<QString> detalhe(const Tarefa &tarefa)
{
    return montarDetalhe(tarefa, [](const QDateTime &t) { return t.toLocalTime(); });
}

std::optional<QString> detalhe(const Tarefa &tarefa, HoraLocal &hora)
{
    return montarDetalhe(tarefa, [&hora](const QDateTime &t) { return hora.local(t); });
}

std::optional<QString> detalheFalado(const Tarefa &tarefa)
{
    return montarDetalhe(
        tarefa, [](const QDateTime &t) { return t.toLocalTime(); }, true);
}

} // namespace DetalheDaTarefa
