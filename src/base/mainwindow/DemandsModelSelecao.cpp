// The selection in the thread list, the focused column, and the panel completed after a read.

#include <algorithm>

#include <QPointer>

#include "base/config/Log.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "platform/UserDefaults.h"

namespace {

constexpr int kPainelAdiadoMs = 600;
constexpr int kPainelDepoisDaPrimeiraMs = 500;

} // namespace

std::optional<ThreadDeDemandas> DemandsModel::atual()
{
    if (m_e.diaPendente)
        return std::nullopt;
    if (m_e.threadFixa) {
        for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
            if (t.chave == *m_e.threadFixa)
                return t;
        }
        return std::nullopt;
    }
    const ListaMontada lista = daLista().listaMontada();
    if (m_e.selecionada) {
        const auto it = lista.posicoes.constFind(*m_e.selecionada);
        if (it != lista.posicoes.constEnd())
            return lista.visiveis.at(*it);
    }
    if (lista.visiveis.isEmpty())
        return std::nullopt;
    return lista.visiveis.first();
}

std::optional<Demanda> DemandsModel::demandaAtual()
{
    const auto thread = atual();
    if (!thread)
        return std::nullopt;
    if (m_e.foco == Foco::demandas && m_e.demandaEmFoco) {
        for (const Demanda &d : thread->todas()) {
            if (d.chave == *m_e.demandaEmFoco)
                return d;
        }
    }
    return thread->ultima();
}

std::optional<QString> DemandsModel::primeiroItem() const
{
    const QList<Tarefa> lista = tarefas();
    for (const Tarefa &t : lista) {
        if (!t.ehCabecalho())
            return t.id;
    }
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first().id;
}

std::optional<QString> DemandsModel::projetoEmFoco()
{
    if (m_e.filtroProjeto)
        return m_e.filtroProjeto;
    if (const auto thread = atual())
        return thread->projeto;
    return std::nullopt;
}

std::optional<QString> DemandsModel::projetoDe(const std::optional<QString> &tarefa)
{
    if (tarefa) {
        const auto it = m_tarefas->projetoDaTarefa().constFind(*tarefa);
        if (it != m_tarefas->projetoDaTarefa().constEnd())
            return *it;
    }
    if (m_e.etiquetaDaJanela)
        return QStringLiteral("#") + *m_e.etiquetaDaJanela;
    return projetoEmFoco();
}

QString DemandsModel::nomeDaThread(const QString &chave) const
{
    for (const ThreadDeDemandas &t : m_e.threads) {
        if (t.chave == chave)
            return t.titulo;
    }
    return chave;
}

void DemandsModel::selecionar(const std::optional<QString> &chave, const QString &motivo)
{
    // Selecting today's day means it exists now: its first-line field has done its work.
    if (m_e.registroNovoNoDia && chave == Diario::chaveDaThread(m_ambiente.agora()))
        setRegistroNovoNoDia(false);
    if (m_e.diaPendente && chave)
        setDiaPendente(std::nullopt);
    m_e.motivoDaSelecao = motivo;
    setSelecionada(chave);
}

void DemandsModel::aoMudarSelecionada(const std::optional<QString> &anterior)
{
    if (m_e.threadFixa && m_e.selecionada != m_e.threadFixa) {
        setSelecionada(m_e.threadFixa);
        return;
    }
    if (m_e.selecionada == anterior)
        return;
    if (!m_e.threadFixa) {
        // Stored at every change while the window walks the list: never waiting for the disk.
        UserDefaults::setValueSemEsperar(QStringLiteral("demandas.selecionada"),
                                         m_e.selecionada ? QVariant(*m_e.selecionada) : QVariant());
    }
    Log::write(QStringLiteral("seleção: ") + anterior.value_or(QStringLiteral("nil"))
               + QStringLiteral(" → ") + m_e.selecionada.value_or(QStringLiteral("nil"))
               + QStringLiteral(" (") + m_e.motivoDaSelecao + QStringLiteral(")"));
    m_e.motivoDaSelecao = QStringLiteral("?");
    adiarPainelCompleto();
    // Unfiltered, the tasks column follows the selected thread's project.
    if (!m_e.filtroProjeto)
        m_cargaDasTarefas->carregarTarefas();
}

void DemandsModel::corrigirSelecao()
{
    const ListaMontada lista = daLista().listaMontada();
    if (m_e.selecionada && lista.posicoes.contains(*m_e.selecionada))
        return;
    const QList<ThreadDeDemandas> &visiveis = lista.visiveis;
    selecionar(visiveis.isEmpty() ? std::nullopt : std::optional<QString>(visiveis.first().chave),
               QStringLiteral("filtro deixou de casar"));
}

std::optional<ThreadDeDemandas> DemandsModel::vizinha(std::optional<int> posicao)
{
    const QList<ThreadDeDemandas> visiveis = daLista().listaMontada().visiveis;
    if (visiveis.isEmpty())
        return std::nullopt;
    if (!posicao)
        return visiveis.first();
    const int i = std::clamp(*posicao - 1, 0, int(visiveis.size()) - 1);
    return visiveis.at(i);
}

void DemandsModel::selecionarVizinha(std::optional<int> posicao)
{
    const auto vizinho = vizinha(posicao);
    if (!vizinho) {
        selecionar(std::nullopt, QStringLiteral("a lista ficou vazia"));
        setFoco(Foco::lista);
        return;
    }
    selecionar(vizinho->chave, QStringLiteral("vizinha de quem saiu"));
    setDemandaEmFoco(std::nullopt);
}

void DemandsModel::aoMudarFoco()
{
    // A one-thread window has only the timeline.
    if (m_e.threadFixa && m_e.foco != Foco::demandas) {
        setFoco(Foco::demandas);
        return;
    }
    if (m_e.foco == Foco::tarefas && m_e.tarefasRecolhidas)
        setTarefasRecolhidas(false);
    if (m_e.foco != Foco::lista) {
        if (m_completarPainel)
            m_completarPainel->cancelar();
        if (!m_e.painelCompleto)
            setPainelCompleto(true);
    }
}

void DemandsModel::adiarPainelCompleto()
{
    if (m_completarPainel)
        m_completarPainel->cancelar();
    if (m_e.foco != Foco::lista) {
        setPainelCompleto(true);
        return;
    }
    // Walking the list restarts the wait: the heavy panel is drawn once the selection rests.
    if (m_e.painelCompleto)
        setPainelCompleto(false);
    QPointer<DemandsModel> eu(this);
    m_completarPainel = m_ambiente.agendar(this, kPainelAdiadoMs, [eu] {
        if (eu)
            eu->setPainelCompleto(true);
    });
}

void DemandsModel::abrirAosPoucos()
{
    setPainelCompleto(false);
    QPointer<DemandsModel> eu(this);
    m_leitura->aoPrimeiraLeitura = [eu] {
        if (!eu)
            return;
        eu->m_completarPainel = eu->m_ambiente.agendar(eu, kPainelDepoisDaPrimeiraMs, [eu] {
            if (eu)
                eu->setPainelCompleto(true);
        });
    };
}
