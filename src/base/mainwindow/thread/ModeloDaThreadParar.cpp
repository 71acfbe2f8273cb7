// Stopping an agent at work on a request, with a report of what it had done.

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include "base/agents/Canal.h"
#include "base/agents/Interrupcao.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/History.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

namespace {

constexpr int kEsperaDepoisDoEscMs = 2000;

} // namespace

ModeloDaThread::ServicosDaParada ModeloDaThread::ServicosDaParada::padrao()
{
    ServicosDaParada s;
    s.interromper = &Interrupcao::interromper;
    s.relato = &Interrupcao::relato;
    s.esperar = [] { QThread::msleep(kEsperaDepoisDoEscMs); };
    s.aoFundo = [](std::function<void()> trabalho) {
        QThreadPool::globalInstance()->start(std::move(trabalho));
    };
    // Back on the main thread through the application, so that the report is written even
    // when the window closed meanwhile.
    s.naPrincipal = [](std::function<void()> acao) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), std::move(acao), Qt::QueuedConnection);
    };
    s.sessaoSemCanal
        = [](const QString &pasta) { return Canal::sessaoSemCanal(pasta).has_value(); };
    return s;
}

void ModeloDaThread::setServicosDaParada(ServicosDaParada servicos)
{
    m_parada = std::move(servicos);
}

const ModeloDaThread::ServicosDaParada &ModeloDaThread::parada()
{
    if (!m_parada)
        m_parada = ServicosDaParada::padrao();
    return *m_parada;
}

void ModeloDaThread::pararExecucao(const std::optional<Demanda> &qual)
{
    const std::optional<Demanda> demanda = qual ? qual : m_m.demandaAtual();
    const auto thread = m_m.atual();
    if (!demanda || demanda->estado != EstadoDemanda::aguardando || !thread || thread->manual()) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(
            QStringLiteral("Só dá para parar um pedido que o agente ainda está fazendo.")));
        return;
    }
    const QString projeto = thread->projeto;
    const auto registro = ListaDeProjetos::registro(projeto);
    if (!registro) {
        // Without a folder there is no session to stop.
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("Não achei a pasta de %@."), projeto));
        return;
    }
    if (m_e.confirmandoParada != demanda->chave) {
        setConfirmandoParada(demanda->chave);
        m_m.setAviso(
            ::tr(QStringLiteral("⌘. de novo (ou \"Parar mesmo?\") interrompe o agente de %@ "
                                "· esc desiste"),
                 projeto));
        return;
    }

    setConfirmandoParada(std::nullopt);
    QSet<QString> parando = m_e.parando;
    parando.insert(demanda->chave);
    setParando(parando);
    m_m.setAviso(::traduzido(QStringLiteral("Interrompendo e levantando o que foi feito…")));

    const ServicosDaParada servicos = parada();
    const QString pasta = registro->pasta;
    const QString chave = demanda->chave;
    const QString referencia = demanda->referencia;
    const QDateTime pedidoEm = demanda->em;
    const QString daThread = thread->chave;
    QPointer<DemandsModel> eu(&m_m);
    const auto largar = [eu, chave] {
        if (!eu)
            return;
        QSet<QString> resto = eu->daThread().parando();
        resto.remove(chave);
        eu->daThread().setParando(resto);
    };

    servicos.aoFundo([=] {
        const std::optional<QString> sessao = servicos.interromper(pasta);
        if (!sessao) {
            servicos.naPrincipal([=] {
                largar();
                Bipe::tocar();
                if (eu)
                    eu->setAviso(::tr(
                        QStringLiteral("Não achei a sessão de %@ no tmux — nada foi interrompido."),
                        projeto));
            });
            return;
        }
        servicos.esperar();
        const QString resumo = servicos.relato(pasta, *sessao, pedidoEm);
        servicos.naPrincipal([=] {
            History::appendReport({
                .projeto = projeto,
                .resumo = resumo,
                .ok = false,
                .demanda = referencia,
                .thread = daThread,
            });
            Log::write(QStringLiteral("interrupção: ") + referencia
                       + QStringLiteral(" relatado com o levantamento"));
            if (!eu)
                return;
            largar();
            eu->leitura().recarregar();
            eu->setAviso(::traduzido(
                QStringLiteral("Interrompido — o que foi feito está no relato do nó.")));
        });
    });
}

void ModeloDaThread::conferirSessaoSemCanal()
{
    m_m.setPastaComSessaoSemCanal(std::nullopt);
    if (!Config::load().entregarPorCanal || !Canal::instalado())
        return;
    const std::optional<QString> chave = m_m.m_e.etiquetaDaJanela
                                             ? QStringLiteral("#") + *m_m.m_e.etiquetaDaJanela
                                             : m_m.projetoEmFoco();
    if (!chave)
        return;
    const auto registro = ListaDeProjetos::registro(*chave);
    if (!registro)
        return;
    const ServicosDaParada servicos = parada();
    const QString pasta = registro->pasta;
    QPointer<DemandsModel> eu(&m_m);
    servicos.aoFundo([=] {
        if (!servicos.sessaoSemCanal(pasta))
            return;
        servicos.naPrincipal([=] {
            if (!eu)
                return;
            eu->setPastaComSessaoSemCanal(pasta);
            // The open palette gains the row that reopens the session with the channel.
            eu->dosComandos().renovarComandosAbertos();
        });
    });
}
