#include "base/mainwindow/DemandsModel.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include "base/api/ModeloDaApi.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Monotonico.h"
#include "base/history/DemandsStore.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/report/MedidaDaEdicao.h"
#include "base/taskcolumn/TeclasDasTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TaskStoreSignals.h"
#include "platform/UserDefaults.h"

namespace {

using ListasDeTarefas::kDiario;

} // namespace

QString TiposDaJanela::nome(Foco foco)
{
    switch (foco) {
    case Foco::lista:
        return QStringLiteral("lista");
    case Foco::demandas:
        return QStringLiteral("demandas");
    case Foco::tarefas:
        return QStringLiteral("tarefas");
    }
    return {};
}

int TiposDaJanela::GrupoDeProjeto::comVoce() const
{
    int n = 0;
    for (const ThreadDeDemandas &t : threads) {
        if (t.aguardandoVoce() != 0)
            ++n;
    }
    return n;
}

TiposDaJanela::Ambiente TiposDaJanela::Ambiente::padrao()
{
    Ambiente a;
    a.agora = [] { return QDateTime::currentDateTime(); };
    a.milissegundos = [] { return Monotonico::milissegundos(); };
    a.agendar = [](QObject *dono, int ms, std::function<void()> acao) {
        auto adiado = std::make_shared<Adiado>(ms);
        QTimer::singleShot(ms, dono, [adiado, acao = std::move(acao)] {
            if (!adiado->cancelado())
                acao();
        });
        return adiado;
    };
    a.aoFundo
        = [](QObject *dono, std::function<Leitura()> trabalho, std::function<void(Leitura)> volta) {
              // The watcher belongs to the owner: a window closed meanwhile receives nothing.
              auto *observador = new QFutureWatcher<Leitura>(dono);
              QObject::connect(observador,
                               &QFutureWatcher<Leitura>::finished,
                               dono,
                               [observador, volta = std::move(volta)] {
                                   // Taken, not copied: a copy left in the future was the last
                                   // owner of what the model lets go, freed on this thread.
                                   volta(observador->future().takeResult());
                                   observador->deleteLater();
                               });
              QThreadPool *pool = QThreadPool::globalInstance();
              observador->setFuture(QtConcurrent::run(pool, std::move(trabalho)));
          };
    a.emSegundoPlano
        = [](QObject *dono, std::function<void()> trabalho, std::function<void()> volta) {
              auto *observador = new QFutureWatcher<void>(dono);
              QObject::connect(observador,
                               &QFutureWatcher<void>::finished,
                               dono,
                               [observador, volta = std::move(volta)] {
                                   volta();
                                   observador->deleteLater();
                               });
              observador->setFuture(
                  QtConcurrent::run(QThreadPool::globalInstance(), std::move(trabalho)));
          };
    a.lerThreads = [] { return LeituraDaJanela::lerThreads(); };
    a.assinatura = [] { return DemandsStore::assinatura(ListaDeProjetos::caminho()); };
    return a;
}

DemandsModel::DemandsModel(bool carregar, const PortasDoModelo &portas, QObject *parent)
    : DemandsModel(carregar, portas, Ambiente::padrao(), parent)
{}

DemandsModel::DemandsModel(bool carregar,
                           const PortasDoModelo &portas,
                           Ambiente ambiente,
                           QObject *parent)
    : QObject(parent)
    , m_portas(portas)
    , m_ambiente(std::move(ambiente))
{
    // A part left unset takes the real one.
    const Ambiente padrao = Ambiente::padrao();
    if (!m_ambiente.agora)
        m_ambiente.agora = padrao.agora;
    if (!m_ambiente.milissegundos)
        m_ambiente.milissegundos = padrao.milissegundos;
    if (!m_ambiente.agendar)
        m_ambiente.agendar = padrao.agendar;
    if (!m_ambiente.aoFundo)
        m_ambiente.aoFundo = padrao.aoFundo;
    if (!m_ambiente.emSegundoPlano)
        m_ambiente.emSegundoPlano = padrao.emSegundoPlano;
    if (!m_ambiente.lerThreads)
        m_ambiente.lerThreads = padrao.lerThreads;
    if (!m_ambiente.assinatura)
        m_ambiente.assinatura = padrao.assinatura;
    m_leitura = std::make_unique<LeituraDaJanela>(*this);
    m_desfazer = std::make_unique<DesfazerDaJanela>(*this);
    m_cargaDasTarefas = std::make_unique<CargaDasTarefas>(*this);
    m_revisao = std::make_unique<ModeloDaRevisao>(*this);
    m_etiquetas = std::make_unique<ModeloDasEtiquetas>(*this);
    m_contatos = std::make_unique<ModeloDosContatos>(*this);
    m_projeto = std::make_unique<ModeloDoProjeto>(*this);
    m_tarefas = std::make_unique<ModeloDasTarefasDaJanela>(*this);
    construir(carregar);
}

void DemandsModel::construir(bool carregar)
{
    // Initial values go straight into the fields: restoring runs no change hook, so the
    // restored filter records no navigation and nothing is saved back.
    m_e.revisaoIncluiEmDia
        = UserDefaults::boolean(QStringLiteral("revisaoIncluiEmDia")).value_or(false);
    m_e.tarefasRecolhidas
        = UserDefaults::boolean(QStringLiteral("tarefasRecolhidas")).value_or(false);
    m_e.mostrarConcluidasNasTarefas
        = UserDefaults::boolean(QStringLiteral("mostrarConcluidasNasTarefas")).value_or(true);
    // A window never starts filtered on the Diary group.
    if (const auto filtro = UserDefaults::string(QStringLiteral("demandas.filtroProjeto"));
        filtro && *filtro != kDiario)
        m_e.filtroProjeto = *filtro;

    m_lista = std::make_unique<ModeloDaColunaDaLista>(*this, m_portas.janelas);
    m_thread = std::make_unique<ModeloDaThread>(*this, m_portas);
    m_estadoDosComandos = new EstadoDosComandos(this);
    construirBusca();
    construirNavegacao();
    construirComandos();
    construirReferencias();

    if (carregar)
        m_leitura->recarregar();

    // A notice from this very model is its own change, already shown.
    m_observadorDeFora = connect(TaskStoreSignals::instance(),
                                 &TaskStoreSignals::mudaramDeFora,
                                 this,
                                 [this](const QObject *remetente) {
                                     if (remetente != this)
                                         m_cargaDasTarefas->tarefasMudaramDeFora();
                                 });
}

void DemandsModel::setRevisaoIncluiEmDia(bool inclui)
{
    if (trocar(m_e.revisaoIncluiEmDia, inclui, Campo::revisaoIncluiEmDia))
        m_revisao->incluiEmDiaMudou(inclui);
}

void DemandsModel::indisponivel(const QString &tela)
{
    Bipe::tocar();
    setAviso(::tr(QStringLiteral("%@: ainda não disponível nesta versão."), traduzido(tela)));
    Log::write(tela + QStringLiteral(": ainda não disponível nesta versão"));
}

DemandsModel::~DemandsModel()
{
    disconnect(m_observadorDeFora);
    for (const auto &adiado : {m_completarPainel, m_relogioDaHora, m_gNasTarefas}) {
        if (adiado)
            adiado->cancelar();
    }
}

// ---------------------------------------------------------------- fields with hooks

void DemandsModel::setThreads(QList<ThreadDeDemandas> threads, std::optional<ListaDaLeitura> pronta)
{
    m_e.threads = std::move(threads);
    ++m_versaoDasThreads;
    // In place before anyone hears of the change, so no one builds the list again here.
    if (pronta) {
        m_lista->m_listaGuardada = ModeloDaColunaDaLista::ListaGuardada{
            m_lista->assinaturaDaLista(), std::move(pronta->lista)};
        ModeloDaColunaDaLista::registrarRepetidas(pronta->repetidas);
        m_projetosDasThreads = std::move(pronta->projetos);
        m_versaoDosProjetos = m_versaoDasThreads;
    }
    emit mudou(Campo::threads);
}

void DemandsModel::setSelecionada(const std::optional<QString> &chave)
{
    const std::optional<QString> anterior = m_e.selecionada;
    trocar(m_e.selecionada, chave, Campo::selecionada);
    aoMudarSelecionada(anterior);
}

void DemandsModel::setFoco(Foco foco)
{
    trocar(m_e.foco, foco, Campo::foco);
    aoMudarFoco();
}

void DemandsModel::setFiltro(const QString &filtro)
{
    if (trocar(m_e.filtro, filtro, Campo::filtro))
        corrigirSelecao();
}

void DemandsModel::setTarefasRecolhidas(bool recolhidas)
{
    if (!trocar(m_e.tarefasRecolhidas, recolhidas, Campo::tarefasRecolhidas))
        return;
    UserDefaults::setValueSemEsperar(QStringLiteral("tarefasRecolhidas"), recolhidas);
    if (recolhidas && m_e.foco == Foco::tarefas)
        setFoco(atual() ? Foco::demandas : Foco::lista);
}

void DemandsModel::setMostrarConcluidasNasTarefas(bool mostrar)
{
    trocar(m_e.mostrarConcluidasNasTarefas, mostrar, Campo::mostrarConcluidasNasTarefas);
    UserDefaults::setValueSemEsperar(QStringLiteral("mostrarConcluidasNasTarefas"), mostrar);
    m_tarefas->setConcluidaAgora(std::nullopt);
    if (diaDaThread())
        m_cargaDasTarefas->carregarTarefas();
    if (m_e.tarefaEmFoco) {
        for (const Tarefa &t : tarefas()) {
            if (t.id == *m_e.tarefaEmFoco)
                return;
        }
    }
    setTarefaEmFoco(primeiroItem());
}

void DemandsModel::setTarefaEmFoco(const std::optional<QString> &id)
{
    trocar(m_e.tarefaEmFoco, id, Campo::tarefaEmFoco);
    // The row completed a moment ago goes once the focus leaves it.
    if (m_tarefas->concluidaAgora() && m_tarefas->concluidaAgora() != m_e.tarefaEmFoco)
        m_tarefas->setConcluidaAgora(std::nullopt);
}

void DemandsModel::setEditandoNo(const std::optional<QString> &chave)
{
    trocar(m_e.editandoNo, chave, Campo::editandoNo);
    if (!chave)
        MedidaDaEdicao::fechar();
}

void DemandsModel::setFiltroProjeto(const std::optional<QString> &projeto)
{
    const std::optional<QString> anterior = m_e.filtroProjeto;
    trocar(m_e.filtroProjeto, projeto, Campo::filtroProjeto);
    m_navegacao->aoMudarFiltroProjeto(anterior);
}

void DemandsModel::setDiaFixado(const std::optional<QString> &chave)
{
    if (trocar(m_e.diaFixado, chave, Campo::diaFixado))
        corrigirSelecao();
}
