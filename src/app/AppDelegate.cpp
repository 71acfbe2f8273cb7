#include "app/AppDelegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include "app/ModosDaLinhaDeComando.h"
#include "base/api/DebugServer.h"
#include "base/assistant/RoteiroDoTerminal.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/contacts/ContatosDoSistema.h"
#include "base/core/Bipe.h"
#include "base/core/PonteDoInbox.h"
#include "base/history/History.h"
#include "base/intake/Pipeline.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/shell/Acordado.h"
#include "base/sync/ContaDoVexhall.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/widgets/FechamentoPeloTeclado.h"
#include "gui/widgets/LeituraDasFontes.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Repintura.h"
#include "inbox/facade/InboxEmbutido.h"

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

constexpr double kArranqueRecente = 90.0;

} // namespace

AppDelegate::AppDelegate()
    : AppDelegate(Pecas{})
{}

AppDelegate::AppDelegate(Pecas pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    Pecas &p = m_pecas;
    FechamentoPeloTeclado::instalar();
    PapelAcessivel::instalar();
    Repintura::instalar();
    if (!p.servicos)
        p.servicos = servicosPadrao();
    if (!p.ambiente)
        p.ambiente = std::make_shared<AmbienteDoSistema>();
    if (!p.acordado)
        p.acordado = &Acordado::shared();
    if (!p.janelas)
        p.janelas = std::make_shared<JanelasDoDelegado>(*this);
    // The sync key, the installation ping, the references' scan and the sync itself, and the
    // server transcription's sign-in.
    m_sincronia = std::make_unique<FiacaoDaSincronia>(*this);

    // Every refusal in the application sounds the desktop's beep.
    Bipe::definir([ambiente = p.ambiente] { ambiente->bipe(); });
    CapturaDaTela::definirAviso([this](const QString &mensagem, const QString &informativo) {
        aviso(mensagem, informativo);
    });

    // The system's fonts listed now, off the main thread: the first window that measures a
    // text would list them in its opening turn.
    m_fontes = LeituraDasFontes::comecar();

    // Settings once, then the controllers; nothing is shown.
    m_config = Config::load();
    m_ditado = std::make_unique<FiacaoDoDitado>(*this);
    m_agentes = std::make_unique<FiacaoDosAgentes>(*this);
    m_tarefas = std::make_unique<FiacaoDasTarefas>(*this);
    m_janela = std::make_unique<FiacaoDaJanelaPrincipal>(*this);
    m_quadroEMapa = std::make_unique<FiacaoDoQuadroEDoMapa>(*this);
    m_bandeja = std::make_unique<FiacaoDaBandeja>(*this);
    m_ajustes = std::make_unique<FiacaoDosAjustes>(*this);
    m_agentes->ligarPedidosEmCurso();
    m_inbox = std::make_unique<FiacaoDoInbox>(*this);
    m_missoes = std::make_unique<FiacaoDasMissoes>(*this);
    m_api = std::make_unique<FiacaoDaApiLocal>(*this);
}

AppDelegate::~AppDelegate()
{
    Bipe::definir({});
    CapturaDaTela::definirAviso({});
    m_fontes.waitForFinished();
    // The units go in the reverse of their order; each undoes the hooks it set.
}

AppDelegate::Agendar AppDelegate::agendador()
{
    return [ambiente = m_pecas.ambiente](std::chrono::milliseconds atraso,
                                         std::function<void()> fazer) {
        ambiente->agendar(atraso, std::move(fazer));
    };
}

void AppDelegate::aviso(const QString &mensagem, const QString &informativo)
{
    if (!m_segurandoAvisos) {
        ambiente().aviso(mensagem, informativo);
        return;
    }
    m_avisosGuardados.push_back([ambiente = m_pecas.ambiente, mensagem, informativo] {
        ambiente->aviso(mensagem, informativo);
    });
}

void AppDelegate::perguntar(const QString &mensagem,
                            const QString &informativo,
                            const QString &botao,
                            std::function<void()> aoAceitar)
{
    if (!m_segurandoAvisos) {
        ambiente().perguntar(mensagem, informativo, botao, std::move(aoAceitar));
        return;
    }
    m_avisosGuardados.push_back(
        [ambiente = m_pecas.ambiente, mensagem, informativo, botao, aoAceitar] {
            ambiente->perguntar(mensagem, informativo, botao, aoAceitar);
        });
}

QString AppDelegate::linhaDeInicio(const Config &config, bool login)
{
    return QStringLiteral("--- Quenvar iniciou (voz=") + config.hotkey + QStringLiteral(" texto=")
           + config.textHotkey + QStringLiteral(" autoRoute=") + boolText(config.autoRoute)
           + QStringLiteral(" login=") + boolText(login) + QStringLiteral(") ---");
}

AppDelegate::Phase AppDelegate::phase() const
{
    const DictationController &ditado = this->ditado();
    if (ditado.isFinalizing())
        return Phase::running;
    return ditado.phase() == DictationController::Phase::listening ? Phase::listening : Phase::idle;
}

void AppDelegate::recarregarConfig()
{
    adotarConfig(Config::load());
}

void AppDelegate::adotarConfig(const Config &config)
{
    m_config = config;
    ditado().setConfig(config);
    pipeline().setConfig(config);
}

quint16 AppDelegate::portaDaApi() const
{
    return m_api ? m_api->servidor().port() : 0;
}

void AppDelegate::aplicacaoTerminouDeAbrir()
{
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_segurandoAvisos = true;
    const QPointer<AppDelegate> self(this);

    ambiente().vigiarEngasgos();
    m_ajustes->ligar();
    ambiente().vigiarReferencias();
    ambiente().garantirChaveDaSincronia();
    Log::write(linhaDeInicio(m_config, itemDeLogin().ligado()));
    // A history whose last line lost its end (a crash, a full disk) is told before anything
    // is appended to it.
    (void)History::conferirFim();
    // A config.json that does not read is told at once, with what the application runs on.
    if (const auto recusada = Config::leituraRecusada())
        Notifier::post(QStringLiteral("Tarvix"), Config::aviso(*recusada), false);
    ambiente().instalarCaptura();
    m_ajustes->decidirPrimeiraAbertura();
    m_bandeja->buildStatusItem();
    // In mode "todos", the contacts that have no card yet get one.
    ContatosDoSistema::espelharTodos();
    m_bandeja->construirMenuPrincipal();

    ambiente().iniciarVigia();
    m_agentes->vigiar();

    m_ditado->ligarGanchos();
    m_ditado->ligarPaineisDeTexto();
    m_bandeja->ligarLancador();
    m_ajustes->instalarAjustesDoInbox();
    m_inbox->ligar();

    bool janelaAbre = false;
    if (ambiente().segundosDesdeOArranque() < kArranqueRecente) {
        Log::write(QStringLiteral("arranque junto com o sistema: a janela não abre sozinha"));
    } else if (m_ajustes->assistenteNaAbertura()) {
        Log::write(QStringLiteral("primeira abertura: a janela principal espera o assistente"));
    } else {
        janelaAbre = true;
        ambiente().agendar(std::chrono::milliseconds(300), [self] {
            if (!self)
                return;
            self->fiacaoDaJanelaPrincipal().mostrar();
            self->soltarAvisos();
        });
    }

    m_api->ligarGanchosDoServidor();
    m_missoes->ligar(PendenciasDoTobrin::shared());
    m_ditado->ligarJanelasDeImagem();
    m_api->ligarApiDoAgente();
    m_api->iniciar();
    m_janela->liberarLeituras();
    // After the listen: the desktop's shortcut service may take its time to answer, and what
    // it refuses is told without holding anything.
    m_ditado->registerHotKey();
    m_ajustes->mostrarAssistenteDecidido();
    // A first launch writes these files and waits for the disk: nothing before the listen
    // needs them.
    itemDeLogin().reconciliar(m_config.openAtLogin);
    m_agentes->instalarAgenteDoTVX();
    Log::write(QStringLiteral("idioma: ") + Idioma::rawValue(Idioma::atual())
               + QStringLiteral(" · bundle ") + listText(Idioma::localizacoesPreferidas()));
    m_inbox->iniciarSondagem();

    ambiente().instalarEntradaDoDesktop();

    m_tarefas->pedirAgendaDeHoje();

    // The notifier writes its own "pedindo autorização" line.
    if (m_config.notifyOnDelivery)
        Notifier::requestAuthorization();
    Recorder::requestPermissions([self](Result<void> resposta) {
        if (self)
            self->permissaoRespondida(resposta);
    });
    if (!janelaAbre)
        soltarAvisos();
}

void AppDelegate::soltarAvisos()
{
    m_segurandoAvisos = false;
    std::vector<std::function<void()>> guardados;
    guardados.swap(m_avisosGuardados);
    for (const std::function<void()> &mostrar : guardados)
        mostrar();
}

bool AppDelegate::executarAcao(const QString &acao)
{
    std::optional<AlvoDoAtalho> alvo;
    for (const ModosDaLinhaDeComando::AcaoDaLinha &a : ModosDaLinhaDeComando::acoes())
        if (a.nome == acao)
            alvo = a.alvo;
    if (!alvo)
        return false;
    Log::write(QStringLiteral("ação pela linha de comando: ") + acao);
    switch (*alvo) {
    case AlvoDoAtalho::ditado:
        m_ditado->aoAtalhoDeVoz();
        break;
    case AlvoDoAtalho::texto:
        m_ditado->alternarPainelDeTexto();
        break;
    case AlvoDoAtalho::captura:
        if (PonteDoInbox::configurado())
            InboxEmbutido::alternarCaptura();
        else
            m_janela->indisponivel(QStringLiteral("Captura do inbox"));
        break;
    case AlvoDoAtalho::anotacao:
        CapturaDaTela::capturar();
        break;
    case AlvoDoAtalho::lancador:
        janelas().alternarLancador();
        break;
    }
    return true;
}

void AppDelegate::permissaoRespondida(const Result<void> &resposta)
{
    m_permissionsGranted = resposta.ok();
    ditado().setPermissionsGranted(m_permissionsGranted);
    if (m_permissionsGranted) {
        Log::write(QStringLiteral("permissão de microfone concedida"));
    } else {
        Log::write(QStringLiteral("permissão negada: ") + resposta.message());
        m_bandeja->setDica(resposta.message());
    }
    rebuildMenu();
}

bool AppDelegate::reabrir()
{
    m_janela->mostrar();
    return true;
}

void AppDelegate::aoEncerrar()
{
    m_inbox->encerrar();
    m_ditado->atalhos().unregisterAll();
    // The assistant's launch scripts are of this session only.
    RoteiroDoTerminal::removerTodos();
}

void AppDelegate::reloadConfig()
{
    recarregarConfig();
    registerHotKey();
    itemDeLogin().reconciliar(m_config.openAtLogin);
    rebuildMenu();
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
            m_sincronia->conta().receberRetorno(texto);
            continue;
        }
        // Parsed into a target and nothing else: a link never runs anything.
        const std::optional<AlvoDoLink> alvo = m_pecas.servicos->alvoDoLink(url);
        if (!alvo) {
            Log::write(QStringLiteral("link: não entendi ") + texto);
            continue;
        }
        if (alvo->tipo != AlvoDoLink::Tipo::Contato)
            m_janela->mostrar();
        m_janela->irPara(*alvo);
    }
}
