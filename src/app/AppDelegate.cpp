#include "app/AppDelegate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

#include "app/EntradaDoDesktop.h"
#include "base/agents/Canal.h"
#include "base/agents/Sessoes.h"
#include "base/api/CorpoDosGanchos.h"
#include "base/api/DebugServer.h"
#include "base/api/RetornoDoAgente.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/HotKeyCombo.h"
#include "base/intake/HotKeyManager.h"
#include "base/intake/Sessions.h"
#include "base/projects/ListaDeProjetos.h"
#include "gui/intake/HUDController.h"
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

bool autostartLigado()
{
    return QFileInfo::exists(UserDefaults::configHome()
                             + QStringLiteral("/autostart/quenvar.desktop"));
}

void agendarNoLaco(std::chrono::milliseconds atraso, std::function<void()> tarefa)
{
    QTimer::singleShot(atraso, QCoreApplication::instance(), std::move(tarefa));
}

constexpr double kArranqueRecente = 90.0;
const QString kEsquemaDoCompartilhamento = QStringLiteral("tvxinboxmac");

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
    if (!p.itemDeLoginLigado)
        p.itemDeLoginLigado = &autostartLigado;
    if (!p.instalarCaptura)
        p.instalarCaptura = &Log::instalarCaptura;
    if (!p.instalarEntradaDoDesktop)
        p.instalarEntradaDoDesktop = [] { EntradaDoDesktop::instalar(); };
    if (!p.alerta) {
        p.alerta = [](const QString &mensagem, const QString &informativo) {
            Log::write(QStringLiteral("alerta: ") + mensagem + QStringLiteral(" — ") + informativo);
        };
    }

    // Settings once, then the controllers; nothing is shown.
    m_config = Config::load();
    m_recorder = std::make_unique<Recorder>(p.captura, p.agendar);
    m_hud = std::make_unique<HUDController>(p.agendar);
    DictationController::Ganchos ganchos;
    ganchos.execute = [this](PedidoDoDitado pedido) { execute(std::move(pedido)); };
    m_ditado = std::make_unique<DictationController>(m_recorder.get(), m_hud.get(), ganchos);
    m_debugServer = std::make_unique<DebugServer>(p.servicos, p.limites);
}

AppDelegate::~AppDelegate() = default;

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
    m_config = Config::load();
    m_ditado->setConfig(m_config);
}

void AppDelegate::execute(PedidoDoDitado pedido)
{
    // Stand-in until the request pipeline is here: the text is in the log, nothing is sent.
    Log::write(QStringLiteral("execute: o encaminhamento ainda não está ligado; "
                              "pedido de %1 não entregue")
                   .arg(pedido.source));
}

void AppDelegate::aplicacaoTerminouDeAbrir()
{
    if (m_iniciado)
        return;
    m_iniciado = true;
    const QPointer<AppDelegate> self(this);

    Log::write(linhaDeInicio(m_config, m_pecas.itemDeLoginLigado()));
    m_pecas.instalarCaptura();

    m_pecas.agendar(std::chrono::seconds(10), [self] {
        if (self)
            Canal::vigiar();
    });

    ligarGanchosDoDitado();
    registerHotKey();

    if (m_pecas.segundosDesdeOArranque() < kArranqueRecente) {
        Log::write(QStringLiteral("arranque junto com o sistema: a janela não abre sozinha"));
    } else {
        m_pecas.agendar(std::chrono::milliseconds(300), [self] {
            if (self)
                self->mostrarJanelaPrincipal();
        });
    }

    ligarGanchosDoServidor();
    m_debugServer->start(DebugServer::portaDaConfig(m_config.debugPort));
    Log::write(QStringLiteral("idioma: ") + Idioma::rawValue(Idioma::atual())
               + QStringLiteral(" · bundle ") + listText(Idioma::localizacoesPreferidas()));

    m_pecas.instalarEntradaDoDesktop();

    if (m_config.notifyOnDelivery) {
        Log::write(QStringLiteral("notificações: pedindo autorização"));
        Notifier::requestAuthorization();
    }
    Recorder::requestPermissions([self](Result<void> resposta) {
        if (self)
            self->permissaoRespondida(resposta);
    });
}

void AppDelegate::permissaoRespondida(const Result<void> &resposta)
{
    m_permissionsGranted = resposta.ok();
    m_ditado->setPermissionsGranted(m_permissionsGranted);
    if (m_permissionsGranted)
        Log::write(QStringLiteral("permissão de microfone concedida"));
    else
        Log::write(QStringLiteral("permissão negada: ") + resposta.message());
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
        if (self)
            self->m_hud->model().setLevel(nivel);
    };
}

void AppDelegate::aoAtalhoDeVoz()
{
    m_ditado->toggle();
}

void AppDelegate::registerHotKey()
{
    HotKeyManager &manager = m_pecas.atalhos ? *m_pecas.atalhos : HotKeyManager::shared();
    manager.unregisterAll();
    QStringList falhas;
    const QPointer<AppDelegate> self(this);
    const bool ok = manager.registerHotKey(m_config.hotkey, [self] {
        if (self)
            self->aoAtalhoDeVoz();
    });
    Log::write(QStringLiteral("atalho de voz ") + m_config.hotkey + QStringLiteral(": ")
               + (ok ? QStringLiteral("registrado") : QStringLiteral("FALHOU")));
    if (!ok)
        falhas << HotKeyCombo::display(m_config.hotkey);
    // The text panel, the inbox capture, screen capture and the launcher are not in this
    // build: their keys stay free for other programs.
    if (falhas.isEmpty())
        return;
    m_pecas.alerta(::tr("Não consegui registrar %@", falhas.join(traduzido(QStringLiteral(" e ")))),
                   traduzido(QStringLiteral(
                       "O atalho pode estar em uso por outro app, ou a combinação em "
                       "~/.quenvar/config.json é inválida. Edite \"hotkey\" ou \"textHotkey\" e "
                       "use \"Recarregar config\" no menu.")));
}

bool AppDelegate::reabrir()
{
    mostrarJanelaPrincipal();
    return true;
}

void AppDelegate::aoEncerrar()
{
    HotKeyManager &manager = m_pecas.atalhos ? *m_pecas.atalhos : HotKeyManager::shared();
    manager.unregisterAll();
}

void AppDelegate::aviso(const QString &texto)
{
    if (m_pecas.aviso)
        m_pecas.aviso(texto);
    else
        Log::write(QStringLiteral("aviso: ") + texto);
}

QString AppDelegate::flagsDoProjeto(const QString &pasta)
{
    for (const QJsonObject &entrada : ListaDeProjetos::brutos()) {
        if (entrada.value(QStringLiteral("directory")).toString() != pasta)
            continue;
        const QJsonValue flags = entrada.value(QStringLiteral("flags"));
        if (flags.isString())
            return flags.toString();
        break;
    }
    return QStringLiteral("--dangerously-skip-permissions");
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

void AppDelegate::mostrarJanelaPrincipal()
{
    if (m_pecas.mostrarJanelaPrincipal)
        m_pecas.mostrarJanelaPrincipal();
    else
        Log::write(QStringLiteral("janela principal: ainda não disponível nesta versão"));
}

bool AppDelegate::irPara(const AlvoDoLink &alvo)
{
    if (m_pecas.irPara)
        return m_pecas.irPara(alvo);
    Log::write(QStringLiteral("link: %1 fica para a janela principal, que ainda não existe")
                   .arg(alvo.valor));
    return false;
}

std::optional<AlvoDoLink> AppDelegate::alvoDoLink(const QUrl &url) const
{
    return m_pecas.servicos->alvoDoLink(url);
}

void AppDelegate::abrir(const QList<QUrl> &urls)
{
    QList<QUrl> arquivos;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            arquivos << url;
    if (!arquivos.isEmpty())
        abrirComAnexos(arquivos, QStringLiteral("Abrir com / Dock"));

    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            continue;
        if (url.scheme() == kEsquemaDoCompartilhamento) {
            Log::write(QStringLiteral("inbox: chegou um compartilhamento"));
            Log::write(QStringLiteral("inbox: o inbox embutido ainda não existe nesta versão"));
            continue;
        }
        // Parsed into a target and nothing else: a link never runs anything.
        const std::optional<AlvoDoLink> alvo = alvoDoLink(url);
        if (!alvo) {
            Log::write(QStringLiteral("link: não entendi ") + url.toString(QUrl::FullyEncoded));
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
    if (m_pecas.mostrarPainelDeTexto)
        m_pecas.mostrarPainelDeTexto();
    else
        Log::write(QStringLiteral("painel de texto: ainda não disponível nesta versão"));
    if (m_pecas.anexarAoPainel)
        for (const QUrl &url : std::as_const(existentes))
            m_pecas.anexarAoPainel(url);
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
    s.onLink = [self](const AlvoDoLink &alvo) {
        if (!self)
            return;
        if (alvo.tipo != AlvoDoLink::Tipo::Contato)
            self->mostrarJanelaPrincipal();
        self->irPara(alvo);
    };
    s.onAck = [self](const QString &demanda,
                     const std::optional<QString> &thread,
                     const std::optional<QString> &projeto) {
        if (self)
            RetornoDoAgente::confirmar(demanda, thread, projeto);
    };
    s.onReport = [self](const QString &projeto,
                        const QString &resumo,
                        bool ok,
                        const std::optional<QString> &demanda,
                        const std::optional<QString> &thread,
                        const QStringList &links) {
        if (self)
            RetornoDoAgente::relatar(projeto, resumo, ok, demanda, thread, links);
    };
    s.onDictate = [self](const QString &texto,
                         const QString &origem,
                         const QString &thread,
                         const std::optional<QString> &titulo) {
        if (!self)
            return;
        Log::write(CorpoDosGanchos::linhaDoTexto(texto, origem, thread, titulo));
        self->recarregarConfig();
        PedidoDoDitado pedido;
        pedido.transcript = texto;
        pedido.source = origem;
        pedido.thread = thread;
        pedido.titulo = titulo;
        pedido.allowStart = true;
        self->execute(std::move(pedido));
    };
}
