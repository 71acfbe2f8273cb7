#include "base/tasks/DetalheDaTarefa.h"

#include <QStringList>

#include "base/config/Idioma.h"
#include "base/tasks/Tarefa.h"

namespace DetalheDaTarefa {

std::optional<QString> detalhe(const Tarefa &tarefa)
{
    QStringList partes;
    for (const QString &tag : tarefa.tags.value_or(QStringList()))
        partes.append(QLatin1Char('#') + tag);
    if (tarefa.vence) {
        const QString formato = tarefa.comHora.value_or(false) ? QStringLiteral("dd/MM HH:mm")
                                                               : QStringLiteral("dd/MM");
        partes.append(QStringLiteral("⏲ ")
                      + Idioma::localeDaInterface().toString(tarefa.vence->toLocalTime(), formato));
    }
    if (partes.isEmpty())
        return std::nullopt;
    return partes.join(QLatin1Char(' '));
}

} // namespace DetalheDaTarefa
