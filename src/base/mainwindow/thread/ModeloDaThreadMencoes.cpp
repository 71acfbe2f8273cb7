// "@" mentions of role agents while typing in the composer.

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

void ModeloDaThread::atualizarAgentesSugeridos()
{
    std::optional<ThreadDeDemandas> thread;
    if (m_m.m_e.compositorNoFoco && !m_e.comentarioNoRodape
        && AgentesComFuncao::emDigitacao(m_e.novaNaThread)) {
        thread = m_m.atual();
        if (thread && thread->manual())
            thread.reset();
    }
    if (!thread) {
        m_e.agentesDaThread.reset();
        if (!m_e.agentesSugeridos.isEmpty())
            setAgentesSugeridos({});
        return;
    }

    if (!m_e.agentesDaThread || m_e.agentesDaThread->chave != thread->chave) {
        QList<AgenteComFuncao> lista;
        if (const auto registro = ListaDeProjetos::registro(thread->projeto)) {
            lista = AgentesComFuncao::disponiveis(registro->nome, registro->pasta);
        } else {
            lista
                = AgentesComFuncao::lista(AgentesComFuncao::pastaGlobal(), LugarDoAgente::global());
        }
        m_e.agentesDaThread = AgentesDaThread{thread->chave, lista};
    }

    const QList<AgenteComFuncao> oferta
        = AgentesComFuncao::sugestoes(m_e.novaNaThread, m_e.agentesDaThread->lista);
    if (oferta == m_e.agentesSugeridos)
        return;
    setAgentesSugeridos(oferta);
    setAgenteSugerido(0);
}

void ModeloDaThread::aplicarAgenteSugerido()
{
    if (m_e.agenteSugerido < 0 || m_e.agenteSugerido >= m_e.agentesSugeridos.size())
        return;
    const AgenteComFuncao agente = m_e.agentesSugeridos.at(m_e.agenteSugerido);
    QString texto = m_e.novaNaThread;
    const qsizetype arroba = texto.lastIndexOf(QLatin1Char('@'));
    if (AgentesComFuncao::emDigitacao(texto) && arroba >= 0)
        texto = texto.left(arroba) + QLatin1Char('@') + AgentesComFuncao::limparNome(agente.nome)
                + QLatin1Char(' ');
    setNovaNaThread(texto);
    setAgentesSugeridos({});
    setAgenteSugerido(0);
}

void ModeloDaThread::moverAgenteSugerido(int passo)
{
    const int n = int(m_e.agentesSugeridos.size());
    if (n == 0)
        return;
    setAgenteSugerido(((m_e.agenteSugerido + passo) % n + n) % n);
}

void ModeloDaThread::fecharAgentesSugeridos()
{
    setAgentesSugeridos({});
    setAgenteSugerido(0);
}
