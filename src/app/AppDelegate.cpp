#include "app/AppDelegate.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "app/EntradaDoDesktop.h"
#include "base/agents/AgenteDoTVX.h"
#include "base/agents/AgentePadrao.h"
#include "base/agents/Canal.h"
#include "base/agents/ConversaModel.h"
#include "base/agents/PedidosDoAgente.h"
#include "base/agents/ProcessosDosAgentes.h"
#include "base/agents/Relvo.h"
#include "base/agents/Sessions.h"
#include "base/agents/Sessoes.h"
#include "base/api/ApiDoAgente.h"
#include "base/api/CorpoDosGanchos.h"
#include "base/api/DebugServer.h"
#include "base/api/RetornoDoAgente.h"
#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/assistant/PrimeiraAbertura.h"
#include "base/assistant/RoteiroDoTerminal.h"
#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Engasgos.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/config/Vigia.h"
#include "base/contacts/ContatosDoSistema.h"
#include "base/core/Bipe.h"
#include "base/core/FileIO.h"
#include "base/core/PonteDoInbox.h"
#include "base/core/QuandoPronto.h"
#include "base/core/TeclaDaApi.h"
#include "base/history/Texto.h"
#include "base/intake/AppleTranscriber.h"
#include "base/intake/Attachments.h"
#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/EscolhaDeThread.h"
#include "base/intake/HotKeyCombo.h"
#include "base/intake/HotKeyManager.h"
#include "base/intake/Pipeline.h"
#include "base/intake/Transcription.h"
#include "base/journal/Agenda.h"
#include "base/journal/Diario.h"
#include "base/links/Links.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/projects/CriadorDeProjeto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/ProjetoNovo.h"
#include "base/projects/SugestaoDeProjeto.h"
#include "base/report/NoNoVim.h"
#include "base/settings/Preferencias.h"
#include "base/shell/Acordado.h"
#include "base/shell/Atualizacoes.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Instalacao.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/sync/Sincronia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/agents/JanelasDeAcompanhamento.h"
#include "gui/agents/ProcessosWindowController.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/intake/EscolhaDeThreadWindow.h"
#include "gui/intake/HUDController.h"
#include "gui/kanban/KanbanWindowController.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/teclas/Tecla.h"
#include "gui/navigation/Lancador.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/projects/SeletorDeEventoParaProjeto.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/shell/IconeDeStatus.h"
#include "gui/shell/KeyCaptureController.h"
#include "gui/shell/MenuPrincipal.h"
#include "gui/tasks/ImpressaoDoChecklist.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelDeArquivos.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/settings/AppSettings.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"
#include "platform/WindowRaiser.h"

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The text form of a list of localisations: ["en"].
QString listText(const QStringList &list)
{
    QStringList quoted;
    for (const QString &item : list)
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void agendarNoLaco(std::chrono::milliseconds atraso, std::function<void()> tarefa)
{
    QTimer::singleShot(atraso, QCoreApplication::instance(), std::move(tarefa));
}

constexpr double kArranqueRecente = 90.0;

std::optional<QString> semVazio(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

std::optional<QString> caminhoDe(const std::optional<QUrl> &url)
{
    return url ? std::optional<QString>(url->toLocalFile()) : std::nullopt;
}

Pipeline::AlvoDireto alvoDe(const Destinations::Pick &pick)
{
    return {pick.name, pick.directory, pick.session, pick.rotulo, pick.semIA};
}

DemandsWindowController::Modo modoDaJanela(const ModoSecundario &modo)
{
    using Modo = DemandsWindowController::Modo;
    switch (modo.tipo) {
    case ModoSecundario::Tipo::checklist:
        return Modo::checklist(modo.valor);
    case ModoSecundario::Tipo::visao:
        return Modo::visao(modo.valor, modo.etiquetas);
    case ModoSecundario::Tipo::etiqueta:
        return Modo::etiqueta(modo.valor);
    case ModoSecundario::Tipo::thread:
        return Modo::thread(modo.valor);
    case ModoSecundario::Tipo::dia:
        return Modo::dia(modo.dia);
    }
    return Modo::completa();
}

// A secondary window as the table keeps it: a main-window controller of that mode, with
// its own model.
class JanelaDoModo final : public JanelaSecundaria
{
public:
    explicit JanelaDoModo(const ModoSecundario &modo)
        : m_etiquetas(modo.etiquetas)
        , m_controlador(modoDaJanela(modo))
    {}
    void show() override { m_controlador.show(); }
    void fechar() override
    {
        if (QWidget *janela = m_controlador.window())
            janela->close();
    }
    QStringList etiquetasDaVisao() const override { return m_etiquetas; }
    DemandsModel *modelo() override { return &m_controlador.modelo(); }

private:
    QStringList m_etiquetas;
    DemandsWindowController m_controlador;
};

std::optional<Links::Alvo> alvoDoModelo(const AlvoDoLink &alvo)
{
    switch (alvo.tipo) {
    case AlvoDoLink::Tipo::Thread:
        return Links::Alvo::thread(alvo.valor);
    case AlvoDoLink::Tipo::Demanda:
        return Links::Alvo::demanda(alvo.valor);
    case AlvoDoLink::Tipo::Projeto:
        return Links::Alvo::projeto(alvo.valor);
    case AlvoDoLink::Tipo::Contato:
        return Links::Alvo::contato(alvo.valor);
    case AlvoDoLink::Tipo::Dia:
        if (const std::optional<Agenda> agenda = Agenda::fromRawValue(alvo.valor))
            return Links::Alvo::dia(*agenda);
        return std::nullopt;
    }
    return std::nullopt;
}

// A dictation started from the window reports to the main window's model.
class JanelaDoDitadoPrincipal final : public JanelaDoDitado
{
public:
    explicit JanelaDoDitadoPrincipal(DemandsModel &modelo)
        : m_modelo(modelo)
    {}
    void gravacaoComecou() override { m_modelo.gravacaoComecou(); }
    void transcricaoComecou() override { m_modelo.transcricaoComecou(); }
    void receberTranscricao(const QString &texto, const QString &audio) override
    {
        m_modelo.receberTranscricao(
            texto, audio.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(audio)));
    }
    void gravacaoTerminou() override { m_modelo.gravacaoTerminou(); }

private:
    DemandsModel &m_modelo;
};

} // namespace

AppDelegate::AppDelegate()
    : AppDelegate(Pecas{})
{}

AppDelegate::AppDelegate(Pecas pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    Pecas &p = m_pecas;
    if (!p.servicos)
        p.servicos = servicosPadrao();
    if (!p.agendar)
        p.agendar = &agendarNoLaco;
    if (!p.segundosDesdeOArranque)
        p.segundosDesdeOArranque = [] { return AppDelegate::segundosDesdeOArranque(); };
    if (!p.acordado)
        p.acordado = &Acordado::shared();
    if (!p.instalarCaptura)
        p.instalarCaptura = &Log::instalarCaptura;
    if (!p.instalarEntradaDoDesktop)
        p.instalarEntradaDoDesktop = [] { EntradaDoDesktop::instalar(); };
    if (!p.garantirChaveDaSincronia)
        p.garantirChaveDaSincronia = [] {
            // Behind any work already queued: nothing waits for its answer.
            QThreadPool::globalInstance()->start([] { ChaveDaSincronia::garantirOsDoisLugares(); },
                                                 -1);
        };
    if (!p.iniciarInstalacao)
        p.iniciarInstalacao = [] { Instalacao::iniciar(); };
    if (!p.vigiarReferencias)
        p.vigiarReferencias = [] { ReferenciasLocais::vigiar(); };
    if (!p.iniciarSincronia)
        p.iniciarSincronia = [this] {
            Sincronia &sincronia = Sincronia::shared();
            sincronia.iniciar();
            // The account's session comes from the keychain after launch; the engine starts
            // once it is there.
            ContaDoVexhall &conta = ContaDoVexhall::shared();
            connect(&conta, &ContaDoVexhall::sessaoMudou, this, [&sincronia, &conta] {
                if (conta.sessao() && !sincronia.relogio())
                    sincronia.iniciar();
            });
        };
    if (!p.bipe)
        p.bipe = [] { QApplication::beep(); };
    if (!p.vigiarEngasgos)
        p.vigiarEngasgos = [] { Engasgos::vigiar(); };
    if (!p.iniciarVigia)
        p.iniciarVigia = [] { Vigia::shared().iniciar(); };
    // The server transcription signs in to the maker's server as the sync does.
    ServidorTranscriber::definirCredenciais([](auto responder) {
        Sincronia::Credenciais::obter([responder](const std::optional<Sincronia::Credenciais> &c) {
            if (!c) {
                responder(std::nullopt);
                return;
            }
            responder(ServidorTranscriber::Credenciais{c->base.toString(), c->token, c->conta});
        });
    });
    if (!p.mostrarNovoProjeto)
        p.mostrarNovoProjeto = [this](const QString &nome) { m_novoProjeto->show(nome); };
    if (!p.alerta) {
        p.alerta = [](const QString &mensagem, const QString &informativo) {
            Log::write(QStringLiteral("alerta: ") + mensagem + QStringLiteral(" — ") + informativo);
        };
    }

    // Every refusal in the application sounds the desktop's beep.
    Bipe::definir(p.bipe);

    // Settings once, then the controllers; nothing is shown.
    m_config = Config::load();
    m_recorder = std::make_unique<Recorder>(p.captura, p.agendar);
    m_hud = std::make_unique<HUDController>(p.agendar);
    DictationController::Ganchos ganchos;
    ganchos.execute = [this](PedidoDoDitado pedido) { execute(std::move(pedido)); };
    ganchos.iconeDoStatus = [this](bool gravando) {
        m_iconeGravando = gravando;
        redesenharIcone();
    };
    ganchos.rebuildMenu = [this] { rebuildMenu(); };
    ganchos.beep = &Bipe::tocar;
    m_ditado = std::make_unique<DictationController>(m_recorder.get(), m_hud.get(), ganchos);
    m_ditado->setConfig(m_config);

    const QPointer<AppDelegate> self(this);
    ServicosDoPipeline servicos;
    // Whoever reloads the settings for the pipeline refreshes the delegate's copy too.
    servicos.carregarConfig = [self] {
        const Config config = Config::load();
        if (self)
            self->adotarConfig(config);
        return config;
    };
    servicos.destinos = &Destinations::current;
    servicos.iniciaveis = &Destinations::startableProjectNames;
    servicos.linkDaThread = &Links::daThread;
    servicos.portaDaApi = [self]() -> quint16 {
        return self && self->m_debugServer ? self->m_debugServer->port() : 0;
    };
    servicos.showFailure = [self](const QString &mensagem) {
        if (self)
            self->m_ditado->showFailure(mensagem);
    };
    servicos.reportFailure = [self](const QString &mensagem) {
        if (self)
            self->m_ditado->reportFailure(mensagem);
    };
    servicos.perguntarThread = [self](const QString &projeto,
                                      const QString &texto,
                                      std::function<void(const std::optional<QString> &)> escolha) {
        if (self)
            self->perguntarThread(projeto, texto, std::move(escolha));
    };
    m_pipeline = std::make_unique<Pipeline>(std::move(servicos));
    m_pipeline->setConfig(m_config);
    m_escolhaDeThread = std::make_unique<EscolhaDeThreadController>();
    m_apiDoAgente = std::make_unique<ApiDoAgente>();
    DemandsModel::copiarParaAreaDeTransferencia = [](const QString &texto) {
        QClipboard *area = QGuiApplication::clipboard();
        area->clear();
        area->setText(texto);
    };
    PainelDeArquivos::instalar();
    // The window controller starts the first read in the background: start-up and the local
    // API never wait for the history.
    // A manual record rewritten in the user's Vim, in a terminal.
    DemandsModel::abrirNoVim = &NoNoVim::abrir;
    // Windows the command palette's rows open.
    DemandsModel::aoAbrirAgentes = [](const std::optional<LugarDoAgente> &lugar) {
        AgentesWindowController::compartilhado().show(lugar);
    };
    DemandsModel::aoAssociarEvento
        = [](const QString &projeto) { SeletorDeEventoParaProjeto::abrir(projeto); };
    DemandsModel::aoImprimirChecklist = [](const QString &projeto) {
        ImpressaoDoChecklist::imprimir(projeto, QApplication::activeWindow());
    };
    m_modeloPrincipal = std::make_unique<DemandsModel>(false);
    m_demands = std::make_unique<DemandsWindowController>(DemandsWindowController::Modo::completa(),
                                                          *m_modeloPrincipal);
    m_pipeline->setModelo(&m_modeloPrincipal->comoModeloDoPipeline());
    m_janelaDoDitado = std::make_unique<JanelaDoDitadoPrincipal>(*m_modeloPrincipal);
    m_ditado->janela = m_janelaDoDitado.get();
    m_menu = std::make_unique<QMenu>();

    JanelasSecundarias::Ganchos janelas;
    janelas.criar = p.criarJanelaSecundaria;
    if (!janelas.criar) {
        janelas.criar
            = [](const ModoSecundario &modo) { return std::make_unique<JanelaDoModo>(modo); };
    }
    janelas.ligar = [self](JanelaSecundaria &janela) {
        if (self && janela.modelo())
            self->ligarGanchos(*janela.modelo());
    };
    janelas.depois = [self](std::function<void()> tarefa) {
        if (self)
            QTimer::singleShot(0, self.data(), std::move(tarefa));
    };
    m_secundarias = std::make_unique<JanelasSecundarias>(std::move(janelas));
    m_textInput = std::make_unique<TextInputController>();
    m_compositor = std::make_unique<ComporDemandaWindowController>();
    m_processos = std::make_unique<ProcessosWindowController>(ProcessosDosAgentes::shared());
    m_lancador = std::make_unique<Lancador>();
    if (!p.alternarLancador)
        p.alternarLancador = [self] {
            if (self)
                self->m_lancador->alternar();
        };
    m_novoProjeto = std::make_unique<NovoProjetoWindowController>();
    m_novoProjeto->modelo().aoCriar = [self](const ProjetoNovo &projeto) {
        if (self)
            self->projetoCriado(projeto);
    };
    m_ajustes = std::make_unique<AjustesWindowController>(Preferencias::shared());
    m_primeiraAbertura = std::make_unique<PrimeiraAberturaWindowController>(
        [pecas = p.assistente] { return pecas ? *pecas : PecasDoAssistente::doSistema(); });
    if (!p.abrirAjustes)
        p.abrirAjustes = [self] {
            if (self)
                self->m_ajustes->show();
        };
    m_capturaDeTecla = std::make_unique<KeyCaptureController>(p.agendar);
    m_itemDeLogin
        = std::make_unique<ItemDeLogin>(ItemDeLogin::Pecas{p.itemDeLogin, p.executavel, p.alerta});
    // The main window's count of requests in progress decides what keep-awake holds.
    Acordado *acordado = p.acordado;
    DemandsModel::aoContarPedidosEmCurso = [acordado](int pedidos) {
        acordado->setPedidos(pedidos);
        acordado->reavaliar();
    };
    // The projects with a request in progress are the screens the prompt watcher reads.
    DemandsModel::aoMudarProjetosEmExecucao = [](const QSet<QString> &projetos) {
        PedidosDoAgente::shared().setProjetosEmExecucao(projetos);
    };
    m_inbox = std::make_unique<InboxPoller>();
    m_debugServer = std::make_unique<DebugServer>(p.servicos, p.limites);
}

AppDelegate::~AppDelegate()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("quenvar"));
    Bipe::definir({});
    m_ditado->janela = nullptr;
    DemandsModel::aoContarPedidosEmCurso = nullptr;
    DemandsModel::aoMudarProjetosEmExecucao = nullptr;
    DemandsModel::abrirNoVim = nullptr;
    DemandsModel::aoAbrirAgentes = nullptr;
    DemandsModel::aoAssociarEvento = nullptr;
    DemandsModel::aoImprimirChecklist = nullptr;
    m_pecas.acordado->aoMudarPrazo = nullptr;
}

double AppDelegate::segundosDesdeOArranque()
{
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return 1e9;
    bool ok = false;
    const double seconds = QString::fromLatin1(file.readLine()).section(u' ', 0, 0).toDouble(&ok);
    return ok ? seconds : 1e9;
}

QString AppDelegate::linhaDeInicio(const Config &config, bool login)
{
    return QStringLiteral("--- Quenvar iniciou (voz=") + config.hotkey + QStringLiteral(" texto=")
           + config.textHotkey + QStringLiteral(" autoRoute=") + boolText(config.autoRoute)
           + QStringLiteral(" login=") + boolText(login) + QStringLiteral(") ---");
}

AppDelegate::Phase AppDelegate::phase() const
{
    if (m_ditado->isFinalizing())
        return Phase::running;
    return m_ditado->phase() == DictationController::Phase::listening ? Phase::listening
                                                                      : Phase::idle;
}

void AppDelegate::recarregarConfig()
{
    adotarConfig(Config::load());
}

void AppDelegate::adotarConfig(const Config &config)
{
    m_config = config;
    m_ditado->setConfig(config);
    m_pipeline->setConfig(config);
}

void AppDelegate::execute(PedidoDoDitado pedido)
{
    m_pipeline->execute(pedido);
}

void AppDelegate::resend(const QString &text,
                         const QString &project,
                         const std::optional<QString> &recordedSession,
                         const std::optional<QString> &parent,
                         const QString &source,
                         const std::optional<QString> &thread,
                         const std::optional<QString> &audio)
{
    m_pipeline->resend(text, project, recordedSession, parent, source, thread, audio);
}

void AppDelegate::perguntarThread(const QString &projeto,
                                  const QString &texto,
                                  std::function<void(const std::optional<QString> &)> aoEscolher)
{
    // The panel is built the first time a record needs it.
    if (!m_janelaDaEscolha) {
        m_janelaDaEscolha = std::make_unique<EscolhaDeThreadWindow>(*m_escolhaDeThread);
        m_escolhaDeThread->setPainel(m_janelaDaEscolha.get());
    }
    m_escolhaDeThread->perguntar(projeto, texto, std::move(aoEscolher));
}

void AppDelegate::ligarGanchos(DemandsModel &modelo)
{
    const QPointer<AppDelegate> self(this);

    modelo.aoAbrirChecklist = [self](const QString &projeto) {
        if (self)
            self->m_secundarias->abrirChecklist(projeto);
    };
    modelo.aoAbrirEtiqueta = [self](const QString &etiqueta) {
        if (self)
            self->m_secundarias->abrirEtiqueta(etiqueta);
    };
    modelo.aoAbrirThreadEmFoco = [self](const QString &chave) {
        if (self)
            self->m_secundarias->abrirThreadEmFoco(chave);
    };
    modelo.aoAbrirDiaEmFoco = [self](const QDateTime &dia) {
        if (self)
            self->m_secundarias->abrirDiaEmFoco(dia.toLocalTime().date());
    };
    modelo.aoIrNaJanelaPrincipal = [self](const std::function<void(DemandsModel &)> &acao) {
        if (!self)
            return;
        self->mostrarJanelaPrincipal();
        acao(*self->m_modeloPrincipal);
    };
    modelo.aoAbrirContato = [](const Contato &contato) { return contato.abrir(); };
    modelo.aoSumonarSessao = [self](const QString &projeto) {
        if (self)
            self->sumonarSessao(projeto);
    };
    modelo.aoNovoProjeto = [self](const QString &nome) {
        if (self)
            self->m_pecas.mostrarNovoProjeto(nome);
    };
    modelo.aoAbrirAjustes = [self] {
        if (self)
            self->abrirAjustes();
    };
    const QPointer<DemandsModel> este(&modelo);
    modelo.aoAbrirAssistente = [self] {
        if (self)
            self->m_primeiraAbertura->show();
    };
    modelo.aoAbrirProcessos = [self] {
        if (self)
            self->abrirProcessos();
    };
    modelo.aoAbrirPlanejamento = [self, este](const QDateTime &dia) {
        if (self && este)
            self->abrirPlanejamento(*este, dia);
    };
    modelo.aoAbrirMapaMental = [self, este](const QString &projeto) {
        if (self && este)
            self->abrirMapaMental(*este, projeto);
    };
    modelo.aoAbrirKanban = [self, este](const QString &projeto) {
        if (self && este)
            self->abrirKanban(*este, projeto);
    };
    modelo.aoAbrirImagem
        = [](const QString &arquivo, const QString &demanda, const QString &titulo) {
              return JanelasDeImagem::shared().abrir(arquivo, demanda, titulo);
          };
    m_textInput->ganchos.onNovoProjeto = [self] {
        if (!self)
            return;
        self->m_textInput->hide(false);
        self->m_pecas.mostrarNovoProjeto(QString());
    };
    modelo.aoCriarProjetoSugerido = [self](const ProjetoSugerido &sugestao,
                                           const ProjetoNovo &projeto) -> std::optional<QString> {
        if (!self)
            return traduzido(QStringLiteral("Não consegui criar o projeto."));
        return self->criarProjetoSugerido(sugestao, projeto);
    };
    modelo.aoNovaDemanda = [self](const std::optional<QString> &projeto) {
        if (!self)
            return;
        // Pinned to the window's project when it is one of the destinations.
        if (projeto) {
            if (const auto pick = Destinations::pick(*projeto, Destinations::picks())) {
                self->m_textInput->show(*pick);
                return;
            }
        }
        self->m_textInput->show();
    };
    modelo.aoNovaDemandaGrande = [self](const std::optional<QString> &projeto) {
        if (self)
            self->m_compositor->abrir(QString(), std::nullopt, projeto);
    };

    // A registry that does not read is kept as it is; the person learns which file and why.
    if (const Result<int> trazidos = ListaDeProjetos::trazerDoRelvo(); !trazidos)
        Notifier::post(QStringLiteral("Tarvix"), trazidos.message(), false);

    modelo.aoRegistrarNoDia = [self](const QString &texto, const QDateTime &dia, bool focar) {
        if (self)
            self->m_pipeline->registrarNoDia(texto, dia.toLocalTime().date(), focar);
    };
    modelo.aoCriarThreadManual = [self](const QString &projeto,
                                        const QString &chave,
                                        const std::optional<QString> &titulo,
                                        const QString &texto) {
        if (self)
            self->m_pipeline->gravarManual(
                texto, projeto, std::nullopt, std::nullopt, chave, titulo, std::nullopt, false);
    };
    modelo.aoMigrarTarefa
        = [self](const QString &projeto, const QString &titulo, const QString &texto) {
              if (self)
                  self->migrarTarefa(projeto, titulo, texto);
          };
    modelo.aoDespacharNoKanban = [self](const QString &projeto,
                                        const QString &chave,
                                        const std::optional<QString> &titulo,
                                        const QString &texto,
                                        bool manual) {
        if (self)
            self->despacharNoKanban(projeto, chave, titulo, texto, manual);
    };
    modelo.aoEnviarAoOrquestrador = [self](const QString &texto, const QString &titulo) {
        if (self)
            self->m_pipeline->execute(texto,
                                      std::nullopt,
                                      QStringLiteral("tarefa"),
                                      std::nullopt,
                                      std::nullopt,
                                      std::nullopt,
                                      semVazio(titulo));
    };

    // The acknowledgement is kept even when the application is on its way out.
    m_debugServer->onAck = [self](const QString &demanda,
                                  const std::optional<QString> &thread,
                                  const std::optional<QString> &projeto) {
        return RetornoDoAgente::confirmar(demanda, thread, projeto, [self] {
            if (self)
                self->m_modeloPrincipal->recarregarAoFundo();
        });
    };
    // Needs nothing of the delegate: the conversations outlive it.
    m_debugServer->onConversa = [](const QString &pasta, const QString &texto, bool acompanhar) {
        ConversaModel *conversa = ConversasVivas::daPasta(pasta);
        if (!conversa)
            return;
        if (acompanhar)
            JanelasDeAcompanhamento::shared().abrir(conversa);
        conversa->setRascunho(texto);
        conversa->enviar();
    };

    modelo.aoAlternarGravacao = [self] {
        if (self)
            self->alternarGravacao();
    };
    modelo.aoCancelarGravacao = [self] {
        if (self && self->m_ditado->ditadoDaJanela)
            self->m_ditado->cancel();
    };
    modelo.aoDespacharNova
        = [self](const QString &projeto, const QString &texto, const std::optional<QUrl> &audio) {
              if (!self)
                  return;
              self->recarregarConfig();
              self->resend(texto,
                           projeto,
                           std::nullopt,
                           std::nullopt,
                           QStringLiteral("voz"),
                           std::nullopt,
                           caminhoDe(audio));
          };
    modelo.aoRotear = [self](const QString &texto, const std::optional<QUrl> &audio) {
        if (self)
            self->m_pipeline->execute(texto, caminhoDe(audio), QStringLiteral("voz"));
    };

    modelo.aoDespachar = [self](const QString &projeto,
                                const QString &sessao,
                                const QString &texto,
                                const std::optional<QString> &pai,
                                const QString &origem,
                                const QString &thread,
                                const std::optional<QUrl> &audio) {
        if (!self)
            return;
        self->recarregarConfig();
        self->resend(
            texto, projeto, semVazio(sessao), pai, origem, semVazio(thread), caminhoDe(audio));
    };
}

void AppDelegate::alternarGravacao()
{
    switch (phase()) {
    case Phase::idle:
        m_ditado->ditadoDaJanela = true;
        m_ditado->startListening();
        break;
    case Phase::listening:
        m_ditado->finishAndSend();
        break;
    case Phase::running:
        Bipe::tocar();
        break;
    }
}

void AppDelegate::migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto)
{
    if (const std::optional<Destinations::Pick> pick = Destinations::pick(projeto)) {
        m_pipeline->deliverDirect(texto,
                                  alvoDe(*pick),
                                  std::nullopt,
                                  QStringLiteral("tarefa"),
                                  std::nullopt,
                                  std::nullopt,
                                  semVazio(titulo));
        return;
    }
    m_pipeline->execute(texto,
                        std::nullopt,
                        QStringLiteral("tarefa"),
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        semVazio(titulo));
}

void AppDelegate::despacharNoKanban(const QString &projeto,
                                    const QString &chave,
                                    const std::optional<QString> &titulo,
                                    const QString &texto,
                                    bool manual)
{
    if (manual) {
        if (texto.isEmpty()) {
            Log::write(QStringLiteral("registro manual vazio; nada a gravar"));
            return;
        }
        m_pipeline->gravarManual(
            texto, projeto, std::nullopt, std::nullopt, chave, titulo, std::nullopt, false);
        return;
    }
    if (const std::optional<Destinations::Pick> pick = Destinations::pick(projeto)) {
        m_pipeline->deliverDirect(texto,
                                  alvoDe(*pick),
                                  std::nullopt,
                                  QStringLiteral("tarefa"),
                                  chave,
                                  std::nullopt,
                                  titulo);
        return;
    }
    m_pipeline->execute(
        texto, std::nullopt, QStringLiteral("tarefa"), std::nullopt, std::nullopt, chave, titulo);
}

void AppDelegate::aplicacaoTerminouDeAbrir()
{
    if (m_iniciado)
        return;
    m_iniciado = true;
    const QPointer<AppDelegate> self(this);

    m_pecas.vigiarEngasgos();
    m_ajustes->aoDescobrirTecla = [self](AlvoDoAtalho alvo) {
        if (self)
            self->discover(alvo);
    };
    Preferencias::shared().aoGravar = [self] {
        if (self)
            self->reloadConfig();
    };
    m_pecas.vigiarReferencias();
    m_pecas.garantirChaveDaSincronia();
    Log::write(linhaDeInicio(m_config, m_itemDeLogin->ligado()));
    m_pecas.instalarCaptura();
    decidirPrimeiraAbertura();
    buildStatusItem();
    // In mode "todos", the contacts that have no card yet get one.
    ContatosDoSistema::espelharTodos();
    construirMenuPrincipal();

    m_pecas.iniciarVigia();
    PedidosDoAgente::shared().vigiar();
    m_pecas.agendar(std::chrono::seconds(3), [self] {
        if (self)
            AgentePadrao::vigiar();
    });
    m_pecas.agendar(std::chrono::seconds(10), [self] {
        if (self)
            Canal::vigiar();
    });

    ligarGanchosDoDitado();
    ligarPaineisDeTexto();
    m_lancador->aoAbrirProjeto = [self](const QString &nome) {
        if (!self)
            return;
        self->mostrarJanelaPrincipal();
        self->m_modeloPrincipal->aplicarEscolhaDoSeletor(
            DemandsModel::OpcaoDaPaleta::projeto(nome));
    };
    // The settings window edits the inbox's own settings through the bridge.
    AppSettings::instalarNaPonte();
    ligarInbox();
    registerHotKey();
    m_itemDeLogin->reconciliar(m_config.openAtLogin);

    if (m_pecas.segundosDesdeOArranque() < kArranqueRecente) {
        Log::write(QStringLiteral("arranque junto com o sistema: a janela não abre sozinha"));
    } else if (m_assistenteNaAbertura) {
        Log::write(QStringLiteral("primeira abertura: a janela principal espera o assistente"));
    } else {
        m_pecas.agendar(std::chrono::milliseconds(300), [self] {
            if (self)
                self->mostrarJanelaPrincipal();
        });
    }

    ligarGanchosDoServidor();
    ligarMissoes(PendenciasDoTobrin::shared());
    Log::write(AgenteDoTVX::instalar());
    ligarJanelasDeImagem();
    ligarApiDoAgente();
    m_debugServer->start(DebugServer::portaDaConfig(m_config.debugPort));
    // A free port (0) or one out of range is known only once the server listens, and the
    // inbox's dictations and hand-offs must reach the port actually taken.
    if (m_debugServer->port() != 0)
        EnderecoLocal::porta = m_debugServer->port();
    Log::write(QStringLiteral("idioma: ") + Idioma::rawValue(Idioma::atual())
               + QStringLiteral(" · bundle ") + listText(Idioma::localizacoesPreferidas()));
    startInboxPolling();

    m_pecas.instalarEntradaDoDesktop();

    // Today's calendar events, fetched early for the lists that will show them.
    AgendaDoGoogle::shared().pedir(QDateTime::currentDateTime(), false);

    // The notifier writes its own "pedindo autorização" line.
    if (m_config.notifyOnDelivery)
        Notifier::requestAuthorization();
    Recorder::requestPermissions([self](Result<void> resposta) {
        if (self)
            self->permissaoRespondida(resposta);
    });
}

void AppDelegate::decidirPrimeiraAbertura()
{
    const QString concluida = AssistenteDaPrimeiraAbertura::kConcluida;
    if (UserDefaults::boolean(concluida).value_or(false))
        return;
    const ContaDoVexhall &conta = m_pecas.conta ? *m_pecas.conta : ContaDoVexhall::shared();
    if (PrimeiraAbertura::temDados(conta.sessao().has_value())) {
        UserDefaults::setValue(concluida, true);
        Log::write(QStringLiteral("primeira abertura: este Mac já tinha dados — assistente "
                                  "dispensado"));
        return;
    }
    Log::write(QStringLiteral("primeira abertura: mostrando o assistente"));
    m_primeiraAbertura->show();
    const QPointer<AppDelegate> self(this);
    m_primeiraAbertura->aoTerminar = [self] {
        if (!self)
            return;
        self->mostrarJanelaPrincipal();
        if (const std::optional<QString> nome = self->m_primeiraAbertura->projetoCriado()) {
            self->m_modeloPrincipal->recarregar();
            self->irPara(AlvoDoLink{AlvoDoLink::Tipo::Projeto, *nome});
        }
    };
    m_assistenteNaAbertura = true;
}

void AppDelegate::permissaoRespondida(const Result<void> &resposta)
{
    m_permissionsGranted = resposta.ok();
    m_ditado->setPermissionsGranted(m_permissionsGranted);
    if (m_permissionsGranted) {
        Log::write(QStringLiteral("permissão de microfone concedida"));
    } else {
        Log::write(QStringLiteral("permissão negada: ") + resposta.message());
        if (m_statusItem)
            m_statusItem->setToolTip(resposta.message());
    }
    rebuildMenu();
}

void AppDelegate::ligarGanchosDoDitado()
{
    const QPointer<AppDelegate> self(this);
    m_hud->onReturn = [self] {
        if (self)
            self->m_ditado->finishAndSend();
    };
    m_hud->onEscape = [self] {
        if (self)
            self->m_ditado->cancel();
    };
    m_recorder->onLevel = [self](float nivel) {
        if (!self)
            return;
        self->m_hud->model().setLevel(nivel);
        // Small changes are dropped so the window does not redraw for every buffer.
        MedidorDaGravacao *medidor = self->m_modeloPrincipal->medidor();
        if (self->m_ditado->ditadoDaJanela && medidor && std::abs(medidor->nivel() - nivel) > 0.03F)
            medidor->setNivel(nivel);
    };
}

void AppDelegate::ligarInbox()
{
    const QPointer<AppDelegate> self(this);
    // The inbox cards and keys open a thread through the desktop with our own link: it comes
    // back to this process, the path that reads such links from outside.
    QDesktopServices::setUrlHandler(QStringLiteral("quenvar"), this, "abrirLinkProprio");
    InboxEmbutido::registrar = [](const QString &texto) { Log::write(texto); };
    InboxEmbutido::usaTranscricaoLocal
        = [] { return Config::lerSemGravar().transcritor == QLatin1String("apple"); };
    InboxEmbutido::transcreverNoMac = [](const QUrl &audio,
                                         const InboxEmbutido::RespostaDaTranscricao &resposta) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [audio, resposta] {
                AppleTranscriber::transcribe(
                    audio.toLocalFile(),
                    Config::lerSemGravar().locale,
                    {},
                    [resposta](Result<QString> r) {
                        if (!r.ok())
                            Log::write(QStringLiteral("inbox: transcrição local falhou — ")
                                       + r.message());
                        if (resposta)
                            resposta(r.ok() ? std::optional<QString>(r.value()) : std::nullopt);
                    });
            },
            Qt::QueuedConnection);
    };
    InboxEmbutido::aoAbrirAjustes = [self] {
        if (self)
            self->abrirAjustes();
    };
    InboxEmbutido::aoAnotarImagem = [](const QUrl &imagem, const QString &titulo) {
        return JanelasDeImagem::shared().abrirCaptura(imagem.toLocalFile(), titulo);
    };
    InboxEmbutido::aoMudarAjustes = [self] {
        if (!self)
            return;
        self->registerHotKey();
        self->rebuildMenu();
    };
    InboxEmbutido::iniciar(m_config.debugPort);
    Log::write(QStringLiteral("inbox embutido: ")
               + (InboxEmbutido::configurado() ? QStringLiteral("ligado")
                                               : QStringLiteral("sem token, desligado")));
}

void AppDelegate::aoAtalhoDeVoz()
{
    m_ditado->toggle();
}

HotKeyManager &AppDelegate::atalhos()
{
    return m_pecas.atalhos ? *m_pecas.atalhos : HotKeyManager::shared();
}

void AppDelegate::indisponivel(const QString &oQue)
{
    // Never a silent control. From the tray or a hot key the main window shows, so its
    // notice is read.
    mostrarJanelaPrincipal();
    m_modeloPrincipal->indisponivel(oQue);
}

void AppDelegate::abrirAjustes()
{
    m_pecas.abrirAjustes();
}

void AppDelegate::registerHotKey()
{
    HotKeyManager &manager = atalhos();
    manager.unregisterAll();
    QStringList falhas;
    const QPointer<AppDelegate> self(this);
    const auto registrar
        = [&](const QString &nome, const QString &spec, std::function<void()> acao) {
              const bool ok = manager.registerHotKey(spec, std::move(acao));
              Log::write(nome + u' ' + spec + QStringLiteral(": ")
                         + (ok ? QStringLiteral("registrado") : QStringLiteral("FALHOU")));
              if (!ok)
                  falhas << NomesDasTeclas::naTela(HotKeyCombo::display(spec),
                                                   NomesDasTeclas::Teclado::atalhoGlobal);
          };

    registrar(QStringLiteral("atalho de voz"), m_config.hotkey, [self] {
        if (self)
            self->aoAtalhoDeVoz();
    });
    if (!m_config.textHotkey.isEmpty()) {
        registrar(QStringLiteral("atalho de texto"), m_config.textHotkey, [self] {
            if (self)
                self->alternarPainelDeTexto();
        });
    }
    const QString captura = m_config.capturaHotkey;
    InboxEmbutido::setAtalhoDaCaptura(captura.isEmpty() ? QString()
                                                        : HotKeyCombo::comoApertar(captura));
    if (PonteDoInbox::configurado() && !captura.isEmpty()) {
        registrar(
            QStringLiteral("atalho da captura"), captura, [] { InboxEmbutido::alternarCaptura(); });
    }
    if (!m_config.anotacaoHotkey.isEmpty()) {
        registrar(QStringLiteral("atalho da captura de tela"), m_config.anotacaoHotkey, [self] {
            if (self)
                CapturaDaTela::capturar();
        });
    }
    if (!m_config.lancadorHotkey.isEmpty()) {
        registrar(QStringLiteral("atalho do lançador"), m_config.lancadorHotkey, [self] {
            if (self)
                self->m_pecas.alternarLancador();
        });
    }

    if (falhas.isEmpty())
        return;
    m_pecas.alerta(::tr("Não consegui registrar %@", falhas.join(traduzido(QStringLiteral(" e ")))),
                   traduzido(QStringLiteral(
                       "O atalho pode estar em uso por outro app, ou a combinação em "
                       "~/.quenvar/config.json é inválida. Edite \"hotkey\" ou \"textHotkey\" e "
                       "use \"Recarregar config\" no menu.")));
}

void AppDelegate::discover(AlvoDoAtalho alvo)
{
    // The application's own keys must reach the panel as plain key presses.
    atalhos().unregisterAll();
    const QPointer<AppDelegate> self(this);
    m_capturaDeTecla->begin(
        [self] {
            if (self)
                self->registerHotKey();
        },
        [self, alvo](quint32 keyCode, quint64 flags) {
            if (!self)
                return;
            const QString spec = HotKeyCombo::spec(keyCode, flags);
            Log::write(QStringLiteral("tecla capturada: keyCode %1, flags %2 → %3")
                           .arg(QString::number(keyCode), QString::number(flags), spec));
            const auto gravar = [alvo, &spec](Config &config) {
                switch (alvo) {
                case AlvoDoAtalho::ditado:
                    config.hotkey = spec;
                    break;
                case AlvoDoAtalho::texto:
                    config.textHotkey = spec;
                    break;
                case AlvoDoAtalho::captura:
                    config.capturaHotkey = spec;
                    break;
                case AlvoDoAtalho::anotacao:
                    config.anotacaoHotkey = spec;
                    break;
                case AlvoDoAtalho::lancador:
                    config.lancadorHotkey = spec;
                    break;
                }
            };
            // An unreadable config.json keeps its bytes; the old hot keys come back.
            if (const auto falha = Preferencias::gravarNoArquivo(gravar)) {
                Preferencias::shared().recusou(*falha);
                self->registerHotKey();
                return;
            }
            const Config config = Config::load();
            Preferencias::shared().setConfig(config);
            self->adotarConfig(config);
            self->registerHotKey();
            self->rebuildMenu();
            self->m_pecas.alerta(
                Alvos::nome(alvo) + QStringLiteral(": ") + HotKeyCombo::display(spec),
                ::tr(QStringLiteral("Gravado como \"%@\" em ~/.quenvar/config.json."), spec));
        });
}

void AppDelegate::construirMenuPrincipal()
{
    if (m_menuPrincipal)
        return;
    const QPointer<AppDelegate> self(this);
    MenuPrincipal::Ganchos ganchos;
    ganchos.openSettings = [self] {
        if (!self)
            return;
        ItemDoMenu ajustes;
        ajustes.acao = ItemDoMenu::Acao::openSettings;
        self->executar(ajustes);
    };
    m_menuPrincipal = std::make_unique<MenuPrincipal>(std::move(ganchos));
    m_menuPrincipal->instalarEmTodas();
}

bool AppDelegate::reabrir()
{
    mostrarJanelaPrincipal();
    return true;
}

void AppDelegate::aoEncerrar()
{
    InboxEmbutido::aoEncerrar();
    atalhos().unregisterAll();
    // The assistant's launch scripts are of this session only.
    RoteiroDoTerminal::removerTodos();
}

void AppDelegate::aviso(const QString &texto)
{
    m_modeloPrincipal->setAviso(texto);
}

QString AppDelegate::flagsDoProjeto(const QString &pasta)
{
    return Projetos::flagsDoProjeto(pasta);
}

void AppDelegate::sumonarSessao(const QString &projeto)
{
    if (!m_config.agentesNoTmux || !Sessoes::tmux()) {
        aviso(traduzido(QStringLiteral(
            "Ligue \"Subir agentes no tmux\" nos ajustes (⌘,) para chamar a janela.")));
        return;
    }
    QList<LiveSession> interativas;
    for (const LiveSession &sessao : Sessions::live())
        if (sessao.kind == QLatin1String("interactive"))
            interativas << sessao;

    QString padrao = Config::load().session;
    while (!padrao.isEmpty() && (padrao.front() == u' ' || padrao.front() == u'\t'))
        padrao.remove(0, 1);
    while (!padrao.isEmpty() && (padrao.back() == u' ' || padrao.back() == u'\t'))
        padrao.chop(1);
    std::optional<LiveSession> daPadrao;
    if (Destinations::normalizarProjeto(projeto, padrao) == padrao) {
        const QString prefixo = padrao.toLower() + u'-';
        for (const LiveSession &sessao : std::as_const(interativas)) {
            if (sessao.name.compare(padrao, Qt::CaseInsensitive) == 0
                || sessao.name.toLower().startsWith(prefixo)) {
                daPadrao = sessao;
                break;
            }
        }
    }

    QString pasta;
    if (const auto registro = ListaDeProjetos::registro(projeto))
        pasta = registro->pasta;
    else if (daPadrao)
        pasta = daPadrao->cwd;
    if (pasta.isEmpty()) {
        aviso(::tr("Não achei a pasta de %@.", projeto));
        return;
    }

    const QString nome = Sessoes::nome(pasta);
    const Sessoes::Saida existe
        = Sessoes::rodar({QStringLiteral("has-session"), QStringLiteral("-t"), u'=' + nome});
    if (existe.saiu != 0) {
        // The agent may run in a terminal of its own, outside tmux: bring that one forward.
        const auto fora = std::find_if(interativas.cbegin(),
                                       interativas.cend(),
                                       [&](const auto &s) { return s.cwd == pasta; });
        if (fora != interativas.cend() && fora->pid) {
            if (const auto app = Sessoes::appQueSegura(*fora->pid)) {
                if (const auto falha = Platform::WindowRaiser::raise(app->pid))
                    Log::write(QStringLiteral("sumonar: não trouxe a janela — ") + *falha);
                const QString nomeDoApp
                    = app->nome.isEmpty() ? QStringLiteral("terminal") : app->nome;
                Log::write(QStringLiteral("sumonar: %1 roda fora do tmux (%2 no %3) — trouxe o app")
                               .arg(projeto, fora->name, nomeDoApp));
                aviso(::tr("%@ roda no %@, fora do tmux — trouxe a janela dele para a frente.",
                           projeto,
                           nomeDoApp));
                return;
            }
        }
    }
    const QString sessao = Sessoes::abrir(pasta, flagsDoProjeto(pasta)).value_or(nome);
    if (const auto falha = Sessoes::sumonar(sessao))
        aviso(*falha);
    else
        aviso(::tr("Abrindo a sessão de %@ no terminal.", projeto));
}

void AppDelegate::projetoCriado(const ProjetoNovo &projeto)
{
    const QString nome = projeto.titulo.trimmed();
    ProjetosNovos::marcar(nome);
    m_novoProjeto->esconder();
    m_modeloPrincipal->recarregar();
    mostrarJanelaPrincipal();
    if (irPara(AlvoDoLink{AlvoDoLink::Tipo::Projeto, nome}))
        aviso(::tr(QStringLiteral("Projeto %@ criado."), nome));
}

std::optional<QString> AppDelegate::criarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                         const ProjetoNovo &projeto)
{
    if (const auto erro = CriadorDeProjeto::criar(projeto))
        return traduzido(*erro);
    const QString nome = projeto.titulo.trimmed();
    ProjetosNovos::marcar(nome);
    m_modeloPrincipal->recarregar();
    Log::write(QStringLiteral("projeto sugerido: ") + nome
               + QStringLiteral(" criado — mandando o pedido de ") + sugestao.demanda);
    // The request the suggestion came from, by its reference; its own text when none has it.
    std::optional<QString> pai;
    for (const ThreadDeDemandas &thread : m_modeloPrincipal->threads()) {
        for (const Demanda &d : thread.todas()) {
            if (d.referencia == sugestao.demanda) {
                pai = d.chave;
                break;
            }
        }
        if (pai)
            break;
    }
    resend(sugestao.pedido,
           nome,
           std::nullopt,
           pai.value_or(sugestao.demanda),
           QStringLiteral("projeto sugerido"),
           std::nullopt,
           std::nullopt);
    return std::nullopt;
}

void AppDelegate::mostrarJanelaPrincipal()
{
    if (m_pecas.mostrarJanelaPrincipal)
        m_pecas.mostrarJanelaPrincipal();
    else
        m_demands->show();
}

bool AppDelegate::irPara(const AlvoDoLink &alvo)
{
    if (m_pecas.irPara)
        return m_pecas.irPara(alvo);
    const std::optional<Links::Alvo> destino = alvoDoModelo(alvo);
    if (!destino) {
        Log::write(QStringLiteral("link: não entendi o dia ") + alvo.valor);
        return false;
    }
    return m_modeloPrincipal->irPara(*destino);
}

void AppDelegate::teclaDaApi(const QString &tecla, bool shift, bool cmd, bool alt)
{
    QWidget *janela = m_demands->window();
    if (!janela)
        return;
    const Tecla registro = Tecla::daApi(TeclaDaApi::de(tecla, shift, cmd, alt));
    if (m_demands->tratar(registro))
        return;
    // What the window's own handling leaves goes to the widget as if typed.
    Qt::KeyboardModifiers mods;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (cmd)
        mods |= Qt::ControlModifier;
    if (alt)
        mods |= Qt::AltModifier;
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    const int chave = Teclas::qtDe(registro.codigo)
                          .value_or(registro.caracteres.isEmpty()
                                        ? int(Qt::Key_unknown)
                                        : int(registro.caracteres.at(0).toUpper().unicode()));
    QKeyEvent aperto(QEvent::KeyPress, chave, mods, registro.caracteres);
    QCoreApplication::sendEvent(alvo, &aperto);
}

std::optional<AlvoDoLink> AppDelegate::alvoDoLink(const QUrl &url) const
{
    return m_pecas.servicos->alvoDoLink(url);
}

void AppDelegate::abrir(const QList<QUrl> &urls)
{
    QStringList textos;
    for (const QUrl &url : urls)
        textos << url.toString(QUrl::FullyEncoded);
    abrirEntregues(textos);
}

void AppDelegate::abrirLinkProprio(const QUrl &url)
{
    abrir({url});
}

void AppDelegate::abrirEntregues(const QStringList &entregues)
{
    QList<std::pair<QString, QUrl>> urls;
    QList<QUrl> arquivos;
    for (const QString &texto : entregues) {
        const QUrl url(texto);
        urls.append({texto, url});
        if (url.isLocalFile())
            arquivos << url;
    }
    if (!arquivos.isEmpty())
        abrirComAnexos(arquivos, QStringLiteral("Abrir com / Dock"));

    for (const auto &[texto, url] : std::as_const(urls)) {
        if (url.isLocalFile())
            continue;
        // The scheme as it was handed in: parsing lowers its case, and the share hand-over
        // is only ever written in lower case.
        if (texto.startsWith(InboxEmbutido::esquemaDoCompartilhamento + u':')) {
            Log::write(QStringLiteral("inbox: chegou um compartilhamento"));
            InboxEmbutido::consumirCompartilhamento();
            continue;
        }
        // The sign-in redirect carries a code: it goes to the account, never to the log.
        if (ContaDoVexhall::ehRetorno(texto)) {
            (m_pecas.conta ? *m_pecas.conta : ContaDoVexhall::shared()).receberRetorno(texto);
            continue;
        }
        // Parsed into a target and nothing else: a link never runs anything.
        const std::optional<AlvoDoLink> alvo = alvoDoLink(url);
        if (!alvo) {
            Log::write(QStringLiteral("link: não entendi ") + texto);
            continue;
        }
        if (alvo->tipo != AlvoDoLink::Tipo::Contato)
            mostrarJanelaPrincipal();
        irPara(*alvo);
    }
}

void AppDelegate::abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem)
{
    // What another program hands in becomes an attachment only when it is there.
    QList<QUrl> existentes;
    QStringList nomes;
    for (const QUrl &url : arquivos) {
        const QString caminho = url.toLocalFile();
        if (caminho.isEmpty() || !QFileInfo::exists(caminho)) {
            Log::write(QStringLiteral("anexos: %1 não existe, ignorado").arg(caminho));
            continue;
        }
        existentes << url;
        nomes << url.fileName();
    }
    if (existentes.isEmpty())
        return;
    Log::write(QStringLiteral("anexos por ") + origem + QStringLiteral(": ")
               + nomes.join(QStringLiteral(", ")));
    recarregarConfig();
    m_textInput->show();
    m_textInput->model().attach(existentes);
}

void AppDelegate::alternarPainelDeTexto()
{
    Log::write(QStringLiteral("atalho de texto acionado"));
    if (m_textInput->visivel())
        m_textInput->hide(false);
    else
        m_textInput->show();
}

void AppDelegate::abrirProcessos()
{
    m_processos->show();
}

void AppDelegate::abrirKanban(DemandsModel &modelo, const QString &projeto)
{
    QPointer<KanbanWindowController> quadro = m_quadros.value(projeto);
    if (!quadro) {
        quadro = new KanbanWindowController(projeto,
                                            modelo.ligacoesDoKanban(projeto),
                                            KanbanWindowController::threadsDe(modelo),
                                            AmbienteDoKanban::padrao(),
                                            this);
        m_quadros.insert(projeto, quadro);
    }
    const QPointer<AppDelegate> self(this);
    const QPointer<KanbanWindowController> fechado = quadro;
    quadro->aoFechar = [self, projeto, fechado] {
        if (self && self->m_quadros.value(projeto) == fechado)
            self->m_quadros.remove(projeto);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    };
    quadro->show();
    Log::write(QStringLiteral("kanban: abriu ") + projeto);
}

void AppDelegate::abrirMapaMental(DemandsModel &modelo, const QString &projeto)
{
    QPointer<MapaMentalWindowController> mapa = m_mapas.value(projeto);
    if (!mapa) {
        mapa = new MapaMentalWindowController(projeto, this);
        m_mapas.insert(projeto, mapa);
    }
    const QPointer<AppDelegate> self(this);
    const QPointer<MapaMentalWindowController> fechado = mapa;
    mapa->aoFechar = [self, projeto, fechado] {
        if (self && self->m_mapas.value(projeto) == fechado)
            self->m_mapas.remove(projeto);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    };
    const QPointer<DemandsModel> principal(&modelo);
    mapa->acoes().aoGarantirDia = [principal](const Tarefa &tarefa) {
        if (principal)
            principal->garantirDiaDaTarefa(tarefa);
    };
    mapa->acoes().aoMigrarParaThread
        = [principal](const QString &projeto, const QString &titulo, const QString &pedido) {
              if (principal && principal->aoMigrarTarefa)
                  principal->aoMigrarTarefa(projeto, titulo, pedido);
          };
    mapa->show();
    Log::write(QStringLiteral("mapa mental: abriu ") + projeto);
}

void AppDelegate::abrirPlanejamento(DemandsModel &modelo, const QDateTime &dia)
{
    const QString chave = Diario::chaveDaThread(dia);
    QPointer<PlanejamentoWindowController> plano = m_planejamentos.value(chave);
    if (!plano)
        plano = new PlanejamentoWindowController(dia, {}, this);
    m_planejamentos.insert(chave, plano);
    const QPointer<DemandsModel> principal(&modelo);
    plano->modelo().aoGarantirDia = [principal](const Tarefa &tarefa) {
        if (principal)
            principal->garantirDiaDaTarefa(tarefa);
    };
    plano->modelo().aoMigrarParaThread
        = [principal](const QString &projeto, const QString &titulo, const QString &pedido) {
              if (principal && principal->aoMigrarTarefa)
                  principal->aoMigrarTarefa(projeto, titulo, pedido);
          };
    const QPointer<AppDelegate> self(this);
    const QPointer<PlanejamentoWindowController> fechado = plano;
    plano->aoFechar = [self, chave, fechado] {
        if (self && self->m_planejamentos.value(chave) == fechado)
            self->m_planejamentos.remove(chave);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    };
    plano->show();
    Log::write(QStringLiteral("planejamento: abriu ") + chave);
}

void AppDelegate::abrirAgentes()
{
    AgentesWindowController::compartilhado().show(std::nullopt);
}

void AppDelegate::abrirCompositor()
{
    m_compositor->abrir(QString(), std::nullopt, std::nullopt);
}

void AppDelegate::ligarPaineisDeTexto()
{
    const QPointer<AppDelegate> self(this);
    m_textInput->ganchos.onSubmit
        = [self](const QString &texto, const std::optional<Destinations::Pick> &destino) {
              if (self)
                  self->enviarDoPainel(texto, destino);
          };
    m_textInput->ganchos.onExpandir
        = [self](const QString &texto, const std::optional<Destinations::Pick> &destino) {
              if (self)
                  self->m_compositor->abrir(texto, destino, std::nullopt);
          };
    m_compositor->ganchos.aoEnviar = [self](const QString &titulo,
                                            const QString &texto,
                                            const std::optional<Destinations::Pick> &destino,
                                            const QList<QUrl> &anexos) {
        if (self)
            self->enviarDoCompositor(titulo, texto, destino, anexos);
    };
}

void AppDelegate::enviarDoPainel(const QString &texto,
                                 const std::optional<Destinations::Pick> &destino)
{
    recarregarConfig();
    const int tamanho = Texto::caracteres(texto);
    if (destino) {
        Log::write(QStringLiteral("comando por texto: %1 chars, destino fixo %2, thread nova")
                       .arg(QString::number(tamanho), destino->name));
        m_pipeline->deliverDirect(texto,
                                  alvoDe(*destino),
                                  std::nullopt,
                                  QStringLiteral("texto"),
                                  std::nullopt,
                                  std::nullopt,
                                  std::nullopt);
        return;
    }
    Log::write(QStringLiteral("comando por texto: %1 chars, destino pela IA").arg(tamanho));
    m_pipeline->execute(texto, std::nullopt, QStringLiteral("texto"));
}

void AppDelegate::enviarDoCompositor(const QString &titulo,
                                     const QString &texto,
                                     const std::optional<Destinations::Pick> &destino,
                                     const QList<QUrl> &anexos)
{
    recarregarConfig();
    const QString completo = texto + Attachments::promptBlock(anexos);
    const std::optional<QString> assunto = semVazio(titulo.trimmed());
    QString linha = QStringLiteral("compositor: %1").arg(Texto::caracteres(completo));
    linha += destino ? QStringLiteral(" chars para ") + destino->name
                     : QStringLiteral(" chars, destino pela IA");
    if (assunto)
        linha += QStringLiteral(" · título \"") + *assunto + u'"';
    Log::write(linha);
    if (destino) {
        m_pipeline->deliverDirect(completo,
                                  alvoDe(*destino),
                                  std::nullopt,
                                  QStringLiteral("texto"),
                                  std::nullopt,
                                  std::nullopt,
                                  assunto);
        return;
    }
    m_pipeline->execute(completo,
                        std::nullopt,
                        QStringLiteral("texto"),
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        assunto);
}

void AppDelegate::ligarMissoes(PendenciasDoTobrin &missoes)
{
    const QPointer<AppDelegate> self(this);
    missoes.threadsDoProjeto = [self](const QString &projeto) {
        QList<PendenciasDoTobrin::ThreadDoProjeto> saida;
        if (!self)
            return saida;
        QList<ThreadDeDemandas> abertas;
        for (const ThreadDeDemandas &t : self->m_modeloPrincipal->threads()) {
            if (t.projeto == projeto && t.estado == EstadoDaThread::aberta)
                abertas.append(t);
        }
        std::stable_sort(abertas.begin(), abertas.end(), [](const auto &a, const auto &b) {
            return a.ultimaEm > b.ultimaEm;
        });
        for (const ThreadDeDemandas &t : std::as_const(abertas))
            saida.append({t.chave, t.titulo});
        return saida;
    };
    missoes.registrarNaThread = [self](const QString &projeto,
                                       const std::optional<QString> &thread,
                                       const QString &titulo,
                                       const QString &texto) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        // The title names only a thread made for the record.
        const Pipeline::Registro r
            = self->m_pipeline->gravarManual(texto,
                                             projeto,
                                             std::nullopt,
                                             std::nullopt,
                                             thread,
                                             thread ? std::nullopt : std::optional<QString>(titulo),
                                             std::nullopt,
                                             false);
        if (!r.gravado)
            return std::nullopt;
        return r.thread;
    };
}

void AppDelegate::ligarGanchosDoServidor()
{
    const QPointer<AppDelegate> self(this);
    DebugServer &s = *m_debugServer;

    s.onRetranscribe = [self](const QString &nome) {
        if (!self)
            return;
        CorpoDosGanchos::retranscrever(nome, [self](const QString &caminho) {
            self->recarregarConfig();
            self->m_ditado->transcribe(caminho);
        });
    };
    s.onAcompanhar = [self](const QString &referencia) {
        if (self)
            self->m_modeloPrincipal->acompanhar(referencia);
    };
    s.onLink = [self](const AlvoDoLink &alvo) {
        if (!self)
            return;
        if (alvo.tipo != AlvoDoLink::Tipo::Contato)
            self->mostrarJanelaPrincipal();
        self->irPara(alvo);
    };
    // The main window's model: its hooks, and the server's acknowledgement.
    ligarGanchos(*m_modeloPrincipal);
    s.onReport = [self](const QString &projeto,
                        const QString &resumo,
                        bool ok,
                        const std::optional<QString> &demanda,
                        const std::optional<QString> &thread,
                        const QStringList &links) {
        if (!self)
            return false;
        return RetornoDoAgente::relatar(projeto, resumo, ok, demanda, thread, links, [self] {
            if (self)
                self->m_modeloPrincipal->recarregarAoFundo();
        });
    };
    // Read on the server's thread; the poller outlives the server.
    s.inboxSnapshot = [inbox = m_inbox.get()] { return inbox->snapshot(); };
    // The dictation, record, journal, resend and delete routes, and the list's snapshot.
    m_pipeline->instalarGanchos(s);
}

void AppDelegate::ligarJanelasDeImagem()
{
    JanelasDeImagem &janelas = JanelasDeImagem::shared();
    const QPointer<AppDelegate> self(this);
    janelas.aoEnviar
        = [self](const QString &demanda, const QString &texto, const QList<QUrl> &anexos) {
              return self
                     && self->m_modeloPrincipal->enviarRetrabalhoDaImagem(demanda, texto, anexos);
          };
    janelas.inboxPronto = [self] { return self && PonteDoInbox::configurado(); };
    // The embedded inbox's upload of the file with the note, answered on the main thread.
    janelas.aoEnviarAoInbox = [self](const QString &imagem,
                                     const QString &nota,
                                     const JanelaDeImagem::RespostaDoInbox &resposta) {
        if (!self) {
            resposta(false);
            return;
        }
        Utils::Async::quandoPronto(self.data(),
                                   InboxEmbutido::enviar(imagem, nota),
                                   [resposta](bool aceitou) { resposta(aceitou); });
    };
    janelas.aoPedirComImagem = [self](const QString &imagem, const QString &texto) {
        if (!self)
            return;
        self->recarregarConfig();
        const QString completo
            = (texto.isEmpty() ? QStringLiteral("Captura de tela enviada ao orquestrador.") : texto)
              + Attachments::promptBlock({QUrl::fromLocalFile(imagem)});
        Log::write(QStringLiteral("captura de tela: %1 chars ao orquestrador")
                       .arg(Texto::caracteres(completo)));
        self->m_pipeline->execute(completo, std::nullopt, QStringLiteral("texto"));
    };
    janelas.projetoAtivo = [self]() -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const std::optional<QString> emFoco = self->m_modeloPrincipal->projetoEmFoco();
        if (!emFoco || *emFoco == ListasDeTarefas::kDiario)
            return std::nullopt;
        const std::optional<Destinations::Pick> destino = Destinations::pick(*emFoco);
        if (!destino || destino->name == ListasDeTarefas::kDiario)
            return std::nullopt;
        return destino->label();
    };
    janelas.aoEnviarAoProjeto
        = [self](const QString &imagem, const QString &texto, const QString &projeto) {
              if (!self)
                  return;
              self->recarregarConfig();
              const QString completo
                  = (texto.isEmpty()
                         ? QStringLiteral("Captura de tela anotada, enviada para este projeto.")
                         : texto)
                    + Attachments::promptBlock({QUrl::fromLocalFile(imagem)});
              Log::write(QStringLiteral("captura de tela: %1 chars a %2")
                             .arg(QString::number(Texto::caracteres(completo)), projeto));
              if (const std::optional<Destinations::Pick> destino = Destinations::pick(projeto)) {
                  self->m_pipeline->deliverDirect(completo,
                                                  alvoDe(*destino),
                                                  std::nullopt,
                                                  QStringLiteral("texto"),
                                                  std::nullopt,
                                                  std::nullopt,
                                                  std::nullopt);
                  return;
              }
              self->resend(completo,
                           projeto,
                           std::nullopt,
                           std::nullopt,
                           QStringLiteral("texto"),
                           std::nullopt,
                           std::nullopt);
          };
    m_apiDoAgente->definirJanelas(&janelas, &janelas);
}

void AppDelegate::ligarApiDoAgente()
{
    // The API watches the model's life: once it is gone the thread routes answer 503.
    m_apiDoAgente->definirModelo(&m_modeloPrincipal->comoModeloDaApi(), m_modeloPrincipal.get());
    const QPointer<AppDelegate> self(this);
    m_apiDoAgente->pedir
        = [self](const QString &texto, const QString &projeto, const QString &thread) {
              if (!self)
                  return;
              self->recarregarConfig();
              self->resend(texto,
                           projeto,
                           std::nullopt,
                           std::nullopt,
                           QStringLiteral("agente"),
                           thread,
                           std::nullopt);
          };
    m_apiDoAgente->registrar = [self](const QString &projeto,
                                      const QString &texto,
                                      const std::optional<QString> &thread,
                                      const std::optional<QString> &titulo) {
        if (!self)
            return RespostaDoAgente{
                QStringLiteral("503 Service Unavailable"),
                QJsonObject{{QStringLiteral("error"), QStringLiteral("app saindo")}}};
        const Pipeline::RespostaDaApi r
            = self->m_pipeline->registrarPelaAPI(projeto, texto, thread, std::nullopt, titulo);
        return RespostaDoAgente{r.status, r.corpo};
    };
    m_debugServer->onAgente = [self](const QString &metodo,
                                     const QString &rota,
                                     const QMap<QString, QString> &consulta,
                                     const QJsonObject &corpo) {
        if (!self)
            return RespostaDoAgente{
                QStringLiteral("503 Service Unavailable"),
                QJsonObject{{QStringLiteral("error"), QStringLiteral("app saindo")}}};
        Q_ASSERT(QThread::currentThread() == self->thread());
        return self->m_apiDoAgente->atender(metodo, rota, consulta, corpo);
    };
    m_debugServer->onFiltro = [self](const std::optional<QString> &projeto) {
        if (self)
            self->m_modeloPrincipal->setFiltroProjeto(projeto);
    };
    m_debugServer->onTecla = [self](const QString &tecla, bool shift, bool cmd, bool alt) {
        if (self)
            self->teclaDaApi(tecla, shift, cmd, alt);
    };
}

void AppDelegate::buildStatusItem()
{
    if (m_statusItem)
        return;
    // Without a tray there is no button: the menu is still kept and filled.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_statusItem = std::make_unique<QSystemTrayIcon>();
        m_statusItem->setContextMenu(m_menu.get());
        redesenharIcone();
        // A click opens the same menu the context click does.
        connect(m_statusItem.get(),
                &QSystemTrayIcon::activated,
                this,
                [this](QSystemTrayIcon::ActivationReason motivo) {
                    if (motivo == QSystemTrayIcon::Trigger)
                        m_menu->popup(QCursor::pos());
                });
        m_statusItem->show();
    }
    const QPointer<AppDelegate> self(this);
    m_pecas.acordado->aoMudarPrazo = [self] {
        if (self)
            self->redesenharIcone();
    };
    connect(m_menu.get(), &QMenu::aboutToShow, this, &AppDelegate::rebuildMenu);
    // The hook is in place, so a resumed period shows the cup from the first draw.
    m_pecas.acordado->retomarPrazo();
    m_pecas.iniciarInstalacao();
    Atualizacoes::iniciar();
    rebuildMenu();
}

void AppDelegate::redesenharIcone()
{
    if (m_statusItem)
        m_statusItem->setIcon(
            IconeDeStatus::imagem(m_iconeGravando,
                                  m_pecas.acordado->descricaoDoPrazo().has_value(),
                                  IconeDeStatus::painelEscuro()));
}

EstadoDoMenu AppDelegate::estadoDoMenu() const
{
    EstadoDoMenu e;
    e.permissionsGranted = m_permissionsGranted;
    e.hotkey = m_config.hotkey;
    e.textHotkey = m_config.textHotkey;
    e.capturaHotkey = m_config.capturaHotkey;
    e.anotacaoHotkey = m_config.anotacaoHotkey;
    e.lancadorHotkey = m_config.lancadorHotkey;
    e.inboxConfigurado = PonteDoInbox::configurado();
    e.sessoes = Sessions::live();
    e.projetos = ListaDeProjetos::todos();
    e.agora = QDateTime::currentDateTime();
    e.manualAte = m_pecas.acordado->manualAte();
    e.descricaoDoPrazo = m_pecas.acordado->descricaoDoPrazo();
    e.recentes = History::recent(3);
    e.atualizacoes = Atualizacoes::itemDoMenu();
    e.option = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    return e;
}

void AppDelegate::rebuildMenu()
{
    const QPointer<AppDelegate> self(this);
    IconeDeStatus::preencher(
        *m_menu, MenuDeStatus::montar(estadoDoMenu()), [self](const auto &item) {
            if (self)
                self->executar(item);
        });
}

void AppDelegate::abrirArquivoDoUsuario(const QString &caminho)
{
    DesktopOpener::open(QUrl::fromLocalFile(caminho));
}

void AppDelegate::executar(const ItemDoMenu &item)
{
    using Acao = ItemDoMenu::Acao;
    switch (item.acao) {
    case Acao::nenhuma:
        break;
    case Acao::toggleFromMenu:
        m_ditado->toggle();
        break;
    case Acao::textFromMenu:
        Log::write(QStringLiteral("comando por texto pelo menu"));
        m_textInput->show();
        break;
    case Acao::capturarNoInbox:
        InboxEmbutido::abrirCaptura();
        break;
    case Acao::capturarTela:
        CapturaDaTela::capturar();
        break;
    case Acao::abrirLancador:
        m_lancador->abrir();
        break;
    case Acao::openDemands:
        mostrarJanelaPrincipal();
        break;
    case Acao::irParaSessao:
        if (item.valor.typeId() == QMetaType::QString)
            irParaSessao(item.valor.toString());
        break;
    case Acao::abrirAgendaDeHoje: {
        mostrarJanelaPrincipal();
        DemandsModel &modelo = *m_modeloPrincipal;
        // Before the window's first read the day would look empty.
        const QString hoje = Diario::chaveDaThread(QDateTime::currentDateTime());
        const QList<ThreadDeDemandas> &lidas = modelo.threads();
        if (std::none_of(lidas.cbegin(), lidas.cend(), [&](const ThreadDeDemandas &t) {
                return t.chave == hoje;
            }))
            modelo.recarregar();
        modelo.abrirDia(Agenda::hoje);
        break;
    }
    case Acao::manterAcordado:
        if (item.valor.typeId() == QMetaType::Double)
            m_pecas.acordado->manter(item.valor.toDouble());
        break;
    case Acao::desligarAcordado:
        m_pecas.acordado->manter(std::nullopt);
        break;
    case Acao::copyTranscript:
        if (item.valor.typeId() == QMetaType::QString)
            DemandsModel::copiarParaAreaDeTransferencia(item.valor.toString());
        break;
    case Acao::openSettings:
        abrirAjustes();
        break;
    case Acao::verificarAtualizacoes:
        Atualizacoes::verificarAtualizacoes();
        break;
    case Acao::openConfig:
        Config::load();
        abrirArquivoDoUsuario(Config::directory() + QStringLiteral("/config.json"));
        break;
    case Acao::openHistory: {
        const QString caminho = History::caminho();
        if (!QFileInfo::exists(caminho)) {
            Config::ensureDirectory();
            if (const Result<void> escrito = Utils::IO::saveToFile(caminho, QByteArray());
                !escrito) {
                // Opening a file that is not there would fail without a word.
                Log::write(QStringLiteral("histórico: não consegui criar o history.jsonl — ")
                           + escrito.message());
                Notifier::post(traduzido(QStringLiteral("Não consegui criar o histórico")),
                               escrito.message(),
                               true);
                break;
            }
        }
        abrirArquivoDoUsuario(caminho);
        break;
    }
    case Acao::openLog:
        if (!QFileInfo::exists(Log::caminho()))
            Log::write(QStringLiteral("log criado"));
        Log::flush();
        abrirArquivoDoUsuario(Log::caminho());
        break;
    case Acao::testNotification:
        Notifier::post(QStringLiteral("Tarvix"),
                       traduzido(QStringLiteral(
                           "Se você está lendo isto, a notificação de entrega funciona.")),
                       false);
        break;
    case Acao::openDebug:
        if (m_debugServer->port() != 0)
            DesktopOpener::open(
                QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_debugServer->port())));
        break;
    case Acao::reloadConfig:
        reloadConfig();
        break;
    case Acao::quit:
        QCoreApplication::quit();
        break;
    }
}

void AppDelegate::irParaSessao(const QString &nome)
{
    const QString titulo = ::tr("Não entregue em %@", nome);
    if (m_config.agentesNoTmux && Sessoes::tmux()) {
        if (const auto registro = ListaDeProjetos::registro(nome)) {
            const QString sessao = Sessoes::abrir(registro->pasta, flagsDoProjeto(registro->pasta))
                                       .value_or(Sessoes::nome(registro->pasta));
            if (const auto falha = Sessoes::sumonar(sessao))
                Notifier::post(titulo, *falha, true);
            return;
        }
    }
    if (Relvo::isRunning() && Relvo::switchToProject(nome)) {
        Log::write(QStringLiteral("menu: abrindo/focando a sessão de ") + nome);
        return;
    }
    Notifier::post(titulo, traduzido(QStringLiteral("O Relvo não respondeu.")), true);
}

void AppDelegate::reloadConfig()
{
    recarregarConfig();
    registerHotKey();
    m_itemDeLogin->reconciliar(m_config.openAtLogin);
    rebuildMenu();
}

// ---- the phone inbox ------------------------------------------------------------------------

void AppDelegate::startInboxPolling()
{
    if (m_config.inboxPollSeconds <= 0)
        return;
    const QPointer<AppDelegate> self(this);
    m_inbox->onRecording = [self](const QString &id,
                                  const QString &audio,
                                  const QString &origem,
                                  InboxPoller::Completion done) {
        if (self)
            self->gravacaoDoInbox(id, audio, origem, std::move(done));
    };
    m_inbox->onText = [self](const QString &id,
                             const QString &texto,
                             const QString &origem,
                             InboxPoller::Completion done) {
        if (self)
            self->textoDoInbox(id, texto, origem, std::move(done));
    };
    m_inbox->start(m_config.inboxPollSeconds);
    CaixaDeTarefas::juntarChavesOrfas();
    m_pecas.iniciarSincronia();
}

void AppDelegate::porNaTriagemDoInbox(const QString &id,
                                      const QString &texto,
                                      const QString &origem,
                                      EntradaDeTriagem::Fase fase)
{
    ModeloDoPipeline *modelo = m_pipeline->modelo();
    if (!modelo)
        return;
    EntradaDeTriagem entrada;
    entrada.chave = id;
    entrada.texto = texto;
    entrada.origem = Pipeline::nomeDaOrigem(origem);
    entrada.fase = fase;
    entrada.em = QDateTime::currentDateTimeUtc();
    porNaTriagem(*modelo, entrada);
}

void AppDelegate::fecharTriagemDoInbox(const QString &id)
{
    if (ModeloDoPipeline *modelo = m_pipeline->modelo())
        modelo->fecharTriagem(id);
}

void AppDelegate::entregarDoInbox(const QString &id,
                                  const QString &texto,
                                  const std::optional<QString> &audio,
                                  const QString &origem,
                                  InboxPoller::Completion done)
{
    const QPointer<AppDelegate> self(this);
    m_pipeline->execute(texto,
                        audio,
                        origem,
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        id,
                        true,
                        [self, id, done](const QString &destino, bool entregue) {
                            if (self)
                                self->fecharTriagemDoInbox(id);
                            done(destino, entregue);
                        });
}

void AppDelegate::gravacaoDoInbox(const QString &id,
                                  const QString &audio,
                                  const QString &origem,
                                  InboxPoller::Completion done)
{
    porNaTriagemDoInbox(id, QString(), origem, EntradaDeTriagem::Fase::transcrevendo);
    const DictationController::Ganchos &ganchos = m_ditado->ganchos();
    const std::optional<double> duracao = ganchos.duracao(audio);
    if (duracao && *duracao < m_config.minimumSeconds) {
        Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" ignorado — ")
                   + QString::number(*duracao, 'f', 1) + QStringLiteral("s"));
        fecharTriagemDoInbox(id);
        done(QStringLiteral("curta demais"), false);
        return;
    }
    const QStringList vocabulario = m_ditado->vocabulary();
    Log::write(QStringLiteral("inbox: transcrevendo ") + id);
    const bool naMaquina = m_config.transcritor == u"apple";
    const DictationController::Engine motor = naMaquina               ? ganchos.apple
                                              : m_config.chavePropria ? ganchos.openAI
                                                                      : ganchos.servidor;
    const QPointer<AppDelegate> self(this);
    motor(audio,
          m_config.locale,
          vocabulario,
          [self, id, audio, origem, done, naMaquina, vocabulario](const Result<QString> &r) {
              if (!self) {
                  done(QString(), false);
                  return;
              }
              if (!r || r.value().isEmpty()) {
                  self->m_ditado->transcriptionFailed(
                      r ? ::tr("O transcritor devolveu vazio.") : r.message(), audio);
                  self->fecharTriagemDoInbox(id);
                  done(QString(), false);
                  return;
              }
              const QString texto = r.value();
              if (!naMaquina && OpenAITranscriber::looksLikeVocabularyEcho(texto, vocabulario)) {
                  Log::write(QStringLiteral("inbox: ") + id
                             + QStringLiteral(" ignorada — a transcrição é o próprio vocabulário"));
                  Notifier::post(::tr("Não entregue em %@", ::tr("Ditado ignorado")),
                                 ::tr("Não houve fala reconhecível no áudio do celular."),
                                 true);
                  self->fecharTriagemDoInbox(id);
                  done(QStringLiteral("sem fala"), false);
                  return;
              }
              Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" → ") + texto);
              if (ModeloDoPipeline *modelo = self->m_pipeline->modelo())
                  atualizarNaTriagem(*modelo, id, texto, EntradaDeTriagem::Fase::roteando);
              self->entregarDoInbox(id, texto, audio, origem, done);
          });
}

void AppDelegate::textoDoInbox(const QString &id,
                               const QString &texto,
                               const QString &origem,
                               InboxPoller::Completion done)
{
    Log::write(QStringLiteral("inbox: texto ") + id + QStringLiteral(" de ") + origem
               + QStringLiteral(": ") + QString::number(Texto::caracteres(texto))
               + QStringLiteral(" chars"));
    recarregarConfig();
    porNaTriagemDoInbox(id, texto, origem, EntradaDeTriagem::Fase::roteando);
    entregarDoInbox(id, texto, std::nullopt, origem, std::move(done));
}
