#include "base/mainwindow/ProjetosNovos.h"

#include <QMutex>
#include <QStringList>

#include "base/core/FileIO.h"
#include "platform/UserDefaults.h"

namespace ProjetosNovos {

namespace {
const QString kChaveDosProjetosNovos = QStringLiteral("tarefas.projetosNovos");

// The list as last read, with the preferences file it came from and that file's signature:
// the tasks column asks after every reload, and a read of the preferences opens and parses
// the whole file. The key is only ever written at once (never left pending), so the file
// holds what a read would answer.
struct ListaLida
{
    QString arquivo;
    std::optional<QString> assinatura;
    std::optional<QStringList> lista;
};
QMutex g_travaDosNovos;
std::optional<ListaLida> g_novosLidos;

std::optional<QStringList> listaDosNovos()
{
    const QString arquivo = UserDefaults::filePath();
    const std::optional<QString> assinatura = Utils::IO::assinatura(arquivo);
    {
        QMutexLocker trava(&g_travaDosNovos);
        if (g_novosLidos && g_novosLidos->arquivo == arquivo
            && g_novosLidos->assinatura == assinatura)
            return g_novosLidos->lista;
    }
    std::optional<QStringList> lida = UserDefaults::stringList(kChaveDosProjetosNovos);
    // Kept only while the file is still the one looked at before the read.
    if (Utils::IO::assinatura(arquivo) == assinatura) {
        QMutexLocker trava(&g_travaDosNovos);
        g_novosLidos = ListaLida{arquivo, assinatura, lida};
    }
    return lida;
}

void gravarNovos(const QStringList &nomes)
{
    UserDefaults::setStringList(kChaveDosProjetosNovos, nomes);
    QMutexLocker trava(&g_travaDosNovos);
    g_novosLidos.reset();
}
} // namespace

void marcar(const QString &projeto)
{
    QStringList nomes = listaDosNovos().value_or(QStringList());
    if (nomes.contains(projeto))
        return;
    nomes.append(projeto);
    gravarNovos(nomes);
}

void esquecer(const QString &projeto)
{
    std::optional<QStringList> nomes = listaDosNovos();
    if (!nomes || !nomes->contains(projeto))
        return;
    nomes->removeOne(projeto);
    gravarNovos(*nomes);
}

bool contem(const std::optional<QString> &projeto)
{
    if (!projeto)
        return false;
    return listaDosNovos().value_or(QStringList()).contains(*projeto);
}

} // namespace ProjetosNovos
