// Moving the keyboard between the list, the timeline and the tasks column.

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

QList<Demanda> DemandsModel::ordemVisivel(const ThreadDeDemandas &thread) const
{
    QList<Demanda> out;
    for (const Demanda::NoNivel &no : thread.emOrdem()) {
        if (!no.demanda.arquivada || m_e.mostrarArquivadas)
            out.append(no.demanda);
    }
    return out;
}

void DemandsModel::entrarNaThread()
{
    if (m_completarPainel)
        m_completarPainel->cancelar();
    if (!m_e.painelCompleto)
        setPainelCompleto(true);
    const auto thread = atual();
    if (!thread) {
        if (m_e.diaPendente) {
            m_thread->setPedirFocoNoDia(true);
            setAviso(::traduzido(QStringLiteral("Escreva a primeira linha do dia.")));
            return;
        }
        Bipe::tocar();
        return;
    }
    const QList<Demanda> visiveis = ordemVisivel(*thread);
    if (visiveis.isEmpty()) {
        m_thread->setPedirFocoNoCompositor(true);
        setAviso(::traduzido(
            thread->manual() ? QStringLiteral("Escreva o primeiro registro (esc volta à lista).")
                             : QStringLiteral("Escreva a primeira demanda (esc volta à lista).")));
        return;
    }
    setFoco(Foco::demandas);
    // The first unseen report waits for the user; without one, the latest record.
    QString alvo = visiveis.last().chave;
    for (const Demanda &d : thread->ativas()) {
        if (d.estado == EstadoDemanda::emRevisao && !d.vista) {
            alvo = d.chave;
            break;
        }
    }
    setDemandaEmFoco(alvo);
    setAviso(::traduzido(QStringLiteral("⌘L volta para a lista.")));
}

void DemandsModel::voltarParaLista()
{
    m_thread->setBuscaNosNos(std::nullopt);
    m_thread->setDicasDeLink({});
    m_thread->setUltimaBuscaNosNos(std::nullopt);
    setFoco(Foco::lista);
    setDemandaEmFoco(std::nullopt);
    setAviso(std::nullopt);
    revisarVisibilidadeDasTarefas();
}

void DemandsModel::voltarParaDemandas()
{
    const auto thread = atual();
    const QList<Demanda> visiveis = thread ? ordemVisivel(*thread) : QList<Demanda>();
    if (visiveis.isEmpty()) {
        voltarParaLista();
        return;
    }
    setFoco(Foco::demandas);
    // A focused record stays focused even when it is archived and hidden.
    bool naThread = false;
    if (m_e.demandaEmFoco) {
        for (const Demanda &d : thread->todas()) {
            if (d.chave == *m_e.demandaEmFoco) {
                naThread = true;
                break;
            }
        }
    }
    if (!naThread)
        setDemandaEmFoco(visiveis.last().chave);
    setAviso(std::nullopt);
    revisarVisibilidadeDasTarefas();
}

void DemandsModel::selecionarNoPeloClique(const QString &chave)
{
    // An open editor keeps the keyboard.
    if (m_e.editandoNo || m_e.escrevendoEm)
        return;
    if (m_e.foco != Foco::demandas)
        setFoco(Foco::demandas);
    if (m_e.demandaEmFoco != chave)
        setDemandaEmFoco(chave);
    setPedirTecladoNaJanela(true);
}

void DemandsModel::alternarColunaDeTarefas()
{
    setTarefasRecolhidas(!m_e.tarefasRecolhidas);
    setAviso(::traduzido(m_e.tarefasRecolhidas
                             ? QStringLiteral("Tarefas recolhidas. ⌥⌘T abre de novo.")
                             : QStringLiteral("Tarefas à vista.")));
}

void DemandsModel::revisarVisibilidadeDasTarefas()
{
    if (m_e.foco == Foco::tarefas)
        return;
    setMostrarTarefas(m_e.filtroProjeto || !m_tarefas->tarefasCarregadas().isEmpty()
                      || ProjetosNovos::contem(chaveDaJanela()));
}

std::optional<QString> DemandsModel::chaveDaJanela()
{
    if (m_e.etiquetaDaJanela)
        return QStringLiteral("#") + *m_e.etiquetaDaJanela;
    return projetoEmFoco();
}
