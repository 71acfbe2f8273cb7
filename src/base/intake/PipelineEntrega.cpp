// Direct delivery to a known destination, and starting a project's session first when none
// is running.

#include <QDir>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/history/RegistroManual.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/Pipeline.h"
#include "base/journal/Diario.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

constexpr double kEsperaDaSessao = 45.0;
constexpr double kIntervaloDaEspera = 0.5;
constexpr double kEsperaDoCanal = 20.0;

// The text without a manual record's marker.
QString semMarca(const QString &texto)
{
    const RegistroManual::Deteccao d = RegistroManual::detectar(texto);
    return d.manual ? d.texto : texto;
}

// A kept request's record: its parent, thread, title and audio, in `sessao` when one is named.
Pipeline::Manual registroDoPedido(const PedidoDeEntrega &pedido,
                                  const std::optional<QString> &sessao = std::nullopt)
{
    return {sessao, pedido.parent, pedido.thread, pedido.titulo, pedido.audio};
}

} // namespace

QString Pipeline::AlvoDireto::rotuloOuNome() const
{
    return rotulo.value_or(name);
}

void Pipeline::guardarEAvisar(const AlvoDireto &alvo,
                              const PedidoDeEntrega &pedido,
                              const QString &motivo)
{
    registrarManual(
        semMarca(pedido.transcript), registroDoPedido(pedido), std::nullopt, alvo.rotuloOuNome());
    notificar(::tr(QStringLiteral("Não entregue em %@"), alvo.name),
              traduzido(motivo)
                  + ::tr(QStringLiteral(" Guardei o texto na linha do tempo do projeto — abra a "
                                        "sessão e reenvie.")),
              true);
}

namespace {

// The request as it goes into the session found for it: a direct delivery starts nothing
// else and is told to no one.
PedidoDeEntrega naSessao(PedidoDeEntrega pedido, const QString &sessao)
{
    pedido.forcedSession = sessao;
    pedido.triagem.reset();
    pedido.allowStart = true;
    pedido.completion = {};
    return pedido;
}

} // namespace

void Pipeline::deliverDirect(const PedidoDeEntrega &pedido, const AlvoDireto &to)
{
    const RegistroManual::Deteccao manual = RegistroManual::detectar(pedido.transcript);
    const QString texto = manual.manual ? manual.texto : pedido.transcript;
    if (to.rotuloOuNome() == diario() || to.name == diario()) {
        const std::optional<QDate> doThread
            = pedido.thread ? Diario::diaDaThread(*pedido.thread) : std::nullopt;
        registrarNoDia(texto, doThread.value_or(diaDaJanela()), !pedido.thread);
        return;
    }
    // A project with no agent keeps what it gets as a record; a marked record is kept in the
    // target's session.
    if (to.semIA || manual.manual) {
        registrarManual(texto,
                        registroDoPedido(pedido, to.semIA ? std::nullopt : to.session),
                        std::nullopt,
                        to.rotuloOuNome());
        return;
    }
    if (to.session || m_config.agentesNativos) {
        execute(naSessao(pedido, to.session.value_or(to.name)));
        return;
    }
    if (m_config.agentesNoTmux && m_servicos->tmux()) {
        if (m_servicos->abrirSessao(to.directory, flagsDoProjeto(to.directory))) {
            Log::write(QStringLiteral("tmux: esperando ") + to.name
                       + QStringLiteral(" se registrar para entrega direta"));
            esperarESeguir(
                to, pedido, esperarPeloCanal(), QStringLiteral("A sessão não apareceu em 45s."));
            return;
        }
        Log::write(QStringLiteral("tmux: não subiu ") + to.name
                   + QStringLiteral(" — guardando o pedido na linha do tempo"));
        guardarEAvisar(to, pedido, QStringLiteral("Não consegui subir a sessão no tmux."));
        return;
    }
    if (m_servicos->relvoAtivo() && m_servicos->trocarProjeto(to.name)) {
        Log::write(QStringLiteral("abrindo sessão de ") + to.name
                   + QStringLiteral(" para entrega direta"));
        esperarESeguir(to, pedido, false, QStringLiteral("A sessão não abriu em 45s."));
        return;
    }
    Log::write(QStringLiteral("Relvo indisponível; não consigo abrir ") + to.name
               + QStringLiteral(" — guardando o pedido na linha do tempo"));
    guardarEAvisar(to, pedido, QStringLiteral("A sessão não está aberta e o Relvo não respondeu."));
}

bool Pipeline::esperarPeloCanal() const
{
    return m_config.entregarPorCanal && !m_servicos->argumentosDoCanal().isEmpty();
}

std::function<std::optional<LiveSession>()> Pipeline::esperaDaSessao(const QString &pasta,
                                                                     bool comCanal) const
{
    return [servicos = m_servicos, pasta, comCanal] {
        auto sessao = servicos->esperarSessao(pasta, kEsperaDaSessao, kIntervaloDaEspera);
        if (sessao && comCanal)
            servicos->esperarCanal(sessao->name, kEsperaDoCanal);
        return sessao;
    };
}

void Pipeline::esperarESeguir(const AlvoDireto &pick,
                              const PedidoDeEntrega &pedido,
                              bool comCanal,
                              const QString &motivo)
{
    emSegundoPlano<std::optional<LiveSession>>(
        esperaDaSessao(pick.directory, comCanal),
        [=, this](const std::optional<LiveSession> &sessao) {
            if (sessao) {
                execute(naSessao(pedido, sessao->name));
                return;
            }
            Log::write(QStringLiteral("sessão de ") + pick.name
                       + QStringLiteral(" não apareceu em 45s — guardando o pedido na linha do "
                                        "tempo"));
            guardarEAvisar(pick, pedido, motivo);
        });
}

void Pipeline::startProject(const RelvoProject &project, const PedidoEmCurso &pedido)
{
    const auto marca = m_servicos->marcaDoProjeto(project.directory);
    if (marca && !marca->comIA) {
        Log::write(
            project.name
            + QStringLiteral(" é projeto sem IA: guardando registro em vez de abrir sessão"));
        registrarManual(semMarca(pedido.transcript),
                        {.parent = pedido.parent, .thread = pedido.thread, .audio = pedido.audio},
                        pedido.triagem,
                        project.name);
        if (pedido.completion)
            pedido.completion(project.name, true);
        return;
    }
    Log::write(QStringLiteral("iniciando sessão de ") + project.name + QStringLiteral(" em ")
               + project.directory);
    const auto seguir = [=, this](const Opcional &sessao) { executarSemAbrir(pedido, sessao); };
    if (m_config.agentesNativos) {
        seguir(project.name);
        return;
    }
    if (m_config.agentesNoTmux && m_servicos->tmux()
        && m_servicos->abrirSessao(project.directory, flagsDoProjeto(project.directory))) {
        Log::write(QStringLiteral("tmux: esperando ") + project.name
                   + QStringLiteral(" se registrar para entrega direta"));
        emSegundoPlano<std::optional<LiveSession>>(
            esperaDaSessao(project.directory, esperarPeloCanal()),
            [=](const std::optional<LiveSession> &sessao) {
                if (sessao) {
                    Log::write(QStringLiteral("sessão ") + sessao->name
                               + QStringLiteral(" pronta em ") + project.name);
                    seguir(sessao->name);
                } else {
                    Log::write(QStringLiteral("sessão de ") + project.name
                               + QStringLiteral(" não apareceu em 45s; roteando de novo"));
                    seguir(std::nullopt);
                }
            });
        return;
    }
    if (!m_servicos->relvoAtivo() || !m_servicos->trocarProjeto(project.name)) {
        Log::write(QStringLiteral("Relvo indisponível; entregando sem abrir a sessão"));
        seguir(std::nullopt);
        return;
    }
    emSegundoPlano<std::optional<LiveSession>>(
        esperaDaSessao(project.directory, false), [=](const std::optional<LiveSession> &sessao) {
            if (sessao)
                Log::write(QStringLiteral("sessão ") + sessao->name + QStringLiteral(" pronta em ")
                           + project.name);
            else
                Log::write(QStringLiteral("sessão de ") + project.name
                           + QStringLiteral(" não apareceu em 45s; entregando mesmo assim"));
            seguir(std::nullopt);
        });
}

QString Pipeline::flagsDoProjeto(const QString &pasta) const
{
    return Projetos::flagsNoRegistro(m_servicos->registroBruto(), pasta);
}
