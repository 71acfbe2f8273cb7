#include "app/FiacaoDosAgentes.h"

#include <algorithm>

#include <QPointer>

#include "app/AjudasDaFiacao.h"
#include "app/AppDelegate.h"
#include "base/agents/AgenteDoTVX.h"
#include "base/agents/AgentePadrao.h"
#include "base/agents/Canal.h"
#include "base/agents/PedidosDoAgente.h"
#include "base/agents/ProcessosDosAgentes.h"
#include "base/agents/Relvo.h"
#include "base/agents/Sessions.h"
#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"
#include "base/links/Links.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/shell/Acordado.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/agents/ProcessosWindowController.h"
#include "platform/WindowRaiser.h"

using Fiacao::alvoDe;
using Fiacao::semVazio;

namespace {

// The pipeline's services as the application adds to them: the delegate's settings, the API's
// live port, the dictation's failure reporters and the thread chooser. Once the delegate is
// gone each answers as a machine without a window would.
class ServicosDoPipelineNaAplicacao final : public ServicosPadraoDoPipeline
{
public:
    explicit ServicosDoPipelineNaAplicacao(AppDelegate &app)
        : m_app(&app)
    {}

    // Whoever reloads the settings for the pipeline refreshes the delegate's copy too.
    Config carregarConfig() override
    {
        const Config config = Config::load();
        if (m_app)
            m_app->adotarConfig(config);
        return config;
    }
    quint16 portaDaApi() override { return m_app ? m_app->portaDaApi() : 0; }
    void showFailure(const QString &mensagem) override
    {
        if (m_app)
            m_app->ditado().showFailure(mensagem);
    }
    void reportFailure(const QString &mensagem) override
    {
        if (m_app)
            m_app->ditado().reportFailure(mensagem);
    }
    void perguntarThread(const QString &projeto,
                         const QString &texto,
                         std::function<void(const Opcional &)> escolha) override
    {
        if (m_app)
            m_app->fiacaoDoDitado().perguntarThread(projeto, texto, std::move(escolha));
    }

private:
    QPointer<AppDelegate> m_app;
};

} // namespace

FiacaoDosAgentes::FiacaoDosAgentes(AppDelegate &app)
    : m_app(app)
{
    m_pipeline = std::make_unique<Pipeline>(std::make_shared<ServicosDoPipelineNaAplicacao>(app));
    m_pipeline->setConfig(app.config());
    m_processos = std::make_unique<ProcessosWindowController>(ProcessosDosAgentes::shared());
}

FiacaoDosAgentes::~FiacaoDosAgentes() {}

void FiacaoDosAgentes::ligarPedidosEmCurso()
{
    m_acordado = m_app.pecas().acordado;
}

void FiacaoDosAgentes::contarPedidosEmCurso(int pedidos)
{
    // The main window's count of requests in progress decides what keep-awake holds.
    if (!m_acordado)
        return;
    m_acordado->setPedidos(pedidos);
    m_acordado->reavaliar();
}

void FiacaoDosAgentes::mudarProjetosEmExecucao(const QSet<QString> &projetos)
{
    // The projects with a request in progress are the screens the prompt watcher reads.
    if (m_acordado)
        PedidosDoAgente::shared().setProjetosEmExecucao(projetos);
}

void FiacaoDosAgentes::vigiar()
{
    const QPointer<AppDelegate> self(&m_app);
    PedidosDoAgente::shared().vigiar();
    m_app.ambiente().agendar(std::chrono::seconds(3), [self] {
        if (self)
            AgentePadrao::vigiar();
    });
    m_app.ambiente().agendar(std::chrono::seconds(10), [self] {
        if (self)
            Canal::vigiar();
    });
}

void FiacaoDosAgentes::instalarAgenteDoTVX()
{
    Log::write(AgenteDoTVX::instalar());
}

void FiacaoDosAgentes::execute(PedidoDeEntrega pedido)
{
    m_pipeline->execute(pedido);
}

void FiacaoDosAgentes::migrarTarefa(const QString &projeto,
                                    const QString &titulo,
                                    const QString &texto)
{
    PedidoDeEntrega pedido;
    pedido.transcript = texto;
    pedido.source = QStringLiteral("tarefa");
    pedido.titulo = semVazio(titulo);
    if (const std::optional<Destinations::Pick> pick = Destinations::pick(projeto)) {
        m_pipeline->deliverDirect(pedido, alvoDe(*pick));
        return;
    }
    m_pipeline->execute(pedido);
}

void FiacaoDosAgentes::despacharNoKanban(const QString &projeto,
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
        m_pipeline->gravarManual(texto, projeto, {.thread = chave, .titulo = titulo}, false);
        return;
    }
    PedidoDeEntrega pedido;
    pedido.transcript = texto;
    pedido.source = QStringLiteral("tarefa");
    pedido.thread = chave;
    pedido.titulo = titulo;
    if (const std::optional<Destinations::Pick> pick = Destinations::pick(projeto)) {
        m_pipeline->deliverDirect(pedido, alvoDe(*pick));
        return;
    }
    m_pipeline->execute(pedido);
}

QString FiacaoDosAgentes::flagsDoProjeto(const QString &pasta)
{
    return Projetos::flagsDoProjeto(pasta);
}

void FiacaoDosAgentes::sumonarSessao(const QString &projeto)
{
    const auto aviso
        = [this](const QString &texto) { m_app.fiacaoDaJanelaPrincipal().aviso(texto); };
    if (!m_app.config().agentesNoTmux || !Sessoes::tmux()) {
        // The setting by its name in the language shown.
        aviso(::tr(QStringLiteral("Ligue “%@” nos ajustes (Ctrl+,) para chamar a janela."),
                   traduzido(QStringLiteral("Subir agentes no tmux"))));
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
                const auto falha = Platform::WindowRaiser::raise(app->pid);
                const QString nomeDoApp
                    = app->nome.isEmpty() ? QStringLiteral("terminal") : app->nome;
                if (falha) {
                    Log::write(QStringLiteral("sumonar: não trouxe a janela — ") + *falha);
                    aviso(::tr("%@ roda no %@, fora do tmux, e o desktop não deixou trazer a "
                               "janela dele para a frente: procure-a na lista de janelas.",
                               projeto,
                               nomeDoApp));
                    return;
                }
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

void FiacaoDosAgentes::irParaSessao(const QString &nome)
{
    const QString titulo = ::tr("Não entregue em %@", nome);
    if (m_app.config().agentesNoTmux && Sessoes::tmux()) {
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

void FiacaoDosAgentes::abrirProcessos()
{
    m_processos->show();
}

void FiacaoDosAgentes::abrirAgentes()
{
    AgentesWindowController::compartilhado().show(std::nullopt);
}
