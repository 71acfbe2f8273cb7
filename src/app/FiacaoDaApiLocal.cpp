#include "app/FiacaoDaApiLocal.h"

#include <QJsonObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include "app/AppDelegate.h"
#include "base/agents/ConversaModel.h"
#include "base/api/ApiDoAgente.h"
#include "base/api/CorpoDosGanchos.h"
#include "base/api/DebugServer.h"
#include "base/api/GanchosDoPipeline.h"
#include "base/api/RespostasDaApi.h"
#include "base/api/RetornoDoAgente.h"
#include "base/history/History.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/agents/JanelasDeAcompanhamento.h"
#include "inbox/facade/InboxEmbutido.h"

FiacaoDaApiLocal::FiacaoDaApiLocal(AppDelegate &app)
    : m_app(app)
    , m_apiDoAgente(std::make_unique<ApiDoAgente>())
    , m_servidor(std::make_unique<DebugServer>(app.pecas().servicos, app.pecas().limites))
{}

FiacaoDaApiLocal::~FiacaoDaApiLocal() = default;

void FiacaoDaApiLocal::ligarGanchosDoServidor()
{
    const QPointer<AppDelegate> self(&m_app);
    // The main window's model: its hooks.
    m_app.ligarGanchos();
    // The dictation, record, journal, resend and delete routes, and the list's snapshot.
    GanchosDoPipeline doPipeline = ganchosDoPipeline(m_app.pipeline());
    m_servidor->ligar({
        .onRetranscribe =
            [self](const QString &nome) {
                if (!self)
                    return;
                CorpoDosGanchos::retranscrever(nome, [self](const QString &caminho) {
                    self->recarregarConfig();
                    self->ditado().transcribe(caminho);
                });
            },
        .onDictate = std::move(doPipeline.onDictate),
        // Read on the server's thread; the poller outlives the server.
        .inboxSnapshot = [inbox = &m_app.inbox()] { return inbox->snapshot(); },
        .onResend = std::move(doPipeline.onResend),
        .onAcompanhar =
            [self](const QString &referencia) {
                if (self)
                    self->modeloPrincipal().daThread().acompanhar(referencia);
            },
        // The acknowledgement is kept even when the application is on its way out. It is
        // written on the server's thread; the window's reload comes after, on the main one.
        .onAck = RetornoDoAgente::ganchoDeConfirmacao(
            &m_app,
            [self] {
                if (self)
                    self->modeloPrincipal().leitura().recarregarHistoricoAoFundo();
            }),
        .onRegistroDoDia = std::move(doPipeline.onRegistroDoDia),
        .onRegistro = std::move(doPipeline.onRegistro),
        .onFiltro =
            [self](const std::optional<QString> &projeto) {
                if (self)
                    self->modeloPrincipal().setFiltroProjeto(projeto);
            },
        .onApagarRegistro = std::move(doPipeline.onApagarRegistro),
        .onTecla =
            [self](const QString &tecla, bool shift, bool cmd, bool alt) {
                if (self)
                    self->teclaDaApi(tecla, shift, cmd, alt);
            },
        .estadoDaLista = std::move(doPipeline.estadoDaLista),
        .onLink =
            [self](const AlvoDoLink &alvo) {
                if (!self)
                    return;
                if (alvo.tipo != AlvoDoLink::Tipo::Contato)
                    self->fiacaoDaJanelaPrincipal().mostrar();
                self->fiacaoDaJanelaPrincipal().irPara(alvo);
            },
        // Needs nothing of the delegate: the conversations outlive it.
        .onConversa =
            [](const QString &pasta, const QString &texto, bool acompanhar) {
                ConversaModel *conversa = ConversasVivas::daPasta(pasta);
                if (!conversa)
                    return;
                if (acompanhar)
                    JanelasDeAcompanhamento::shared().abrir(conversa);
                conversa->setRascunho(texto);
                conversa->enviar();
            },
        .onAgente =
            [self](const QString &metodo,
                   const QString &rota,
                   const QMap<QString, QString> &consulta,
                   const QJsonObject &corpo) {
                if (!self)
                    return RespostasDaApi::appSaindo();
                Q_ASSERT(QThread::currentThread() == self->thread());
                return self->apiDoAgente().atender(metodo, rota, consulta, corpo);
            },
        // The task calls run beside the server, through the task file's owner, never on the
        // main thread; the window hears of their changes once they are written.
        .onTarefasDoAgente = &ApiDoAgente::tarefaNaFila,
        .onReport =
            [self](const History::Relato &relato) {
                if (!self)
                    return false;
                return RetornoDoAgente::relatar(relato, [self] {
                    if (self)
                        self->modeloPrincipal().leitura().recarregarHistoricoAoFundo();
                });
            },
    });
}

void FiacaoDaApiLocal::ligarApiDoAgente()
{
    DemandsModel &modelo = m_app.modeloPrincipal();
    // The API watches the model's life: once it is gone the thread routes answer 503.
    m_apiDoAgente->definirModelo(&modelo.comoModeloDaApi(), &modelo);
    const QPointer<AppDelegate> self(&m_app);
    m_apiDoAgente->pedir
        = [self](const QString &texto, const QString &projeto, const QString &thread) {
              if (!self)
                  return;
              self->recarregarConfig();
              self->pipeline().resend({.transcript = texto,
                                       .source = QStringLiteral("agente"),
                                       .thread = thread,
                                       .projeto = projeto});
          };
    m_apiDoAgente->registrar = [self](const QString &projeto,
                                      const QString &texto,
                                      const std::optional<QString> &thread,
                                      const std::optional<QString> &titulo) {
        if (!self)
            return RespostasDaApi::appSaindo();
        const Pipeline::RespostaDaApi r
            = self->pipeline().registrarPelaAPI(projeto, texto, thread, std::nullopt, titulo);
        return RespostaDoAgente{r.status, r.corpo};
    };
}

void FiacaoDaApiLocal::iniciar()
{
    m_servidor->start(DebugServer::portaDaConfig(m_app.config().debugPort));
    // A free port (0) or one out of range is known only once the server listens, and the
    // inbox's dictations and hand-offs must reach the port actually taken.
    if (m_servidor->port() != 0)
        EnderecoLocal::porta = m_servidor->port();
    // The agents' first task write would otherwise encode every row of the store.
    QThreadPool::globalInstance()->start([] { CaixaDeTarefas::prepararEscritas(); });
}
