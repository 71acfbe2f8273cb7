#include "base/mainwindow/ProjetosNovos.h"

#include <QStringList>

#include "platform/UserDefaults.h"

namespace ProjetosNovos {

namespace {
const QString kChaveDosProjetosNovos = QStringLiteral("tarefas.projetosNovos");
} // namespace

void marcar(const QString &projeto)
{
    QStringList lista = UserDefaults::stringList(kChaveDosProjetosNovos).value_or(QStringList());
    if (lista.contains(projeto))
        return;
    lista.append(projeto);
    UserDefaults::setStringList(kChaveDosProjetosNovos, lista);
}

void esquecer(const QString &projeto)
{
    std::optional<QStringList> lista = UserDefaults::stringList(kChaveDosProjetosNovos);
    if (!lista || !lista->contains(projeto))
        return;
    lista->removeOne(projeto);
    UserDefaults::setStringList(kChaveDosProjetosNovos, *lista);
}

bool contem(const std::optional<QString> &projeto)
{
    if (!projeto)
        return false;
    return UserDefaults::stringList(kChaveDosProjetosNovos)
        .value_or(QStringList())
        .contains(*projeto);
}

} // namespace ProjetosNovos
