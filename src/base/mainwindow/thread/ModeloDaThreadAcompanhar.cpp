// Following a request's agent, and the picture of the list that the local API serves.

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

void ModeloDaThread::acompanhar(const std::optional<Demanda> &demanda, const QString &origem)
{
    const std::optional<Demanda> d = demanda ? demanda : m_m.demandaAtual();
    if (d) {
        if (const auto achado = m_m.achar(d->chave)) {
            Log::write(QStringLiteral("demandas: acompanhar ") + d->referencia
                       + QStringLiteral(" no terminal (") + origem + QStringLiteral(")"));
            m_portas.agentes.aoSumonarSessao(achado->first.projeto);
            return;
        }
    }
    if (const auto projeto = m_m.projetoEmFoco()) {
        m_portas.agentes.aoSumonarSessao(*projeto);
        return;
    }
    Bipe::tocar();
}

void ModeloDaThread::acompanhar(const QString &referencia)
{
    // A request delivered a moment ago is known only after a read.
    m_m.leitura().recarregar();
    for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
        for (const Demanda &d : t.todas()) {
            if (d.referencia == referencia) {
                acompanhar(d, QStringLiteral("endpoint"));
                return;
            }
        }
    }
    Log::write(QStringLiteral("acompanhar: não achei a demanda ") + referencia);
}
