// The tasks column: which rows it shows, the hour timer and the Diary day in view.

#include <algorithm>
#include <cmath>

#include <QPointer>

#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"

QList<Tarefa> DemandsModel::tarefas() const
{
    const TarefasMostradas mostrada(*this);
    const QList<Tarefa> &carregadas = m_tarefas->tarefasCarregadas();
    const auto primeiraFora = std::find_if_not(carregadas.cbegin(), carregadas.cend(), mostrada);
    // Every row shown, as a list without a search or done rows mostly is: the loaded rows
    // themselves, shared, rather than a copy of each.
    if (primeiraFora == carregadas.cend())
        return carregadas;
    QList<Tarefa> out(carregadas.cbegin(), primeiraFora);
    for (auto it = std::next(primeiraFora); it != carregadas.cend(); ++it) {
        if (mostrada(*it))
            out.append(*it);
    }
    return out;
}

QList<Tarefa> DemandsModel::tarefasEsperandoAHora() const
{
    const QDateTime agora = m_ambiente.agora();
    QList<Tarefa> out;
    for (const Tarefa &t : m_tarefas->tarefasCarregadas()) {
        if (TarefasMostradas::esperaAHora(t, agora))
            out.append(t);
    }
    return out;
}

QHash<QString, QString> DemandsModel::comecoDeProjeto() const
{
    // A list of one project has no project headers: no rows to look at.
    if (m_tarefas->projetoDaTarefa().isEmpty())
        return {};
    return VistaDasTarefas::comecoDeProjeto(tarefas(), m_tarefas->projetoDaTarefa());
}

void DemandsModel::agendarProximaHora()
{
    if (m_relogioDaHora)
        m_relogioDaHora->cancelar();
    std::optional<QDateTime> proxima;
    for (const Tarefa &t : tarefasEsperandoAHora()) {
        if (!proxima || *t.vence < *proxima)
            proxima = t.vence;
    }
    if (!proxima)
        return;
    const double segundos
        = std::max(double(m_ambiente.agora().msecsTo(*proxima)) / 1000.0 + 0.5, 1.0);
    QPointer<DemandsModel> eu(this);
    m_relogioDaHora = m_ambiente.agendar(this, int(std::llround(segundos * 1000)), [eu] {
        if (!eu)
            return;
        emit eu->anunciou();
        eu->agendarProximaHora();
    });
}

std::optional<QDate> DemandsModel::diaDaThread()
{
    if (m_e.diaDaJanela)
        return m_e.diaDaJanela->toLocalTime().date();
    std::optional<QString> chave;
    if (const auto thread = atual())
        chave = thread->chave;
    else if (m_e.diaPendente)
        chave = Diario::chaveDaThread(m_e.diaPendente->data(m_ambiente.agora()));
    if (!chave)
        return std::nullopt;
    return Diario::diaDaThread(*chave);
}

bool DemandsModel::mostrarConcluidasNoDia(const QDate &dia) const
{
    if (!m_e.mostrarConcluidasNasTarefas)
        return false;
    const qint64 distancia = m_ambiente.agora().toLocalTime().date().daysTo(dia);
    return distancia >= -1 && distancia <= 1;
}

const QStringList &DemandsModel::projetosDasThreads()
{
    if (m_versaoDosProjetos != m_versaoDasThreads) {
        m_projetosDasThreads = LeituraDaJanela::projetosDe(m_e.threads);
        m_versaoDosProjetos = m_versaoDasThreads;
    }
    return m_projetosDasThreads;
}

void DemandsModel::abrirDiasDasTarefasMarcadas()
{
    const QDate hoje = m_ambiente.agora().toLocalTime().date();
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    QSet<QString> vistos;
    for (const QList<Tarefa> &lista : mapa) {
        for (const Tarefa &t : lista) {
            if (t.migradaEm || t.concluidaEm || t.ehCabecalho() || !t.vence)
                continue;
            const QDate dia = t.vence->toLocalTime().date();
            if (dia < hoje)
                continue;
            const QString chave = Diario::chaveDaThread(dia);
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            daNavegacao().garantirDiaDaTarefa(t);
        }
    }
}
