#include "base/intake/ServicosDoPipeline.h"

#include "base/agents/Relvo.h"
#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/intake/DespachoNativo.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/links/Links.h"

Config ServicosPadraoDoPipeline::carregarConfig()
{
    return Config::load();
}

QDateTime ServicosPadraoDoPipeline::agora()
{
    return QDateTime::currentDateTimeUtc();
}

QList<Destination> ServicosPadraoDoPipeline::destinos(const QList<Destination> &overrides)
{
    return Destinations::current(overrides);
}

QStringList ServicosPadraoDoPipeline::iniciaveis()
{
    return Destinations::startableProjectNames();
}

QList<LiveSession> ServicosPadraoDoPipeline::sessoesVivas()
{
    return Sessions::live();
}

QList<History::Entry> ServicosPadraoDoPipeline::recentes(int limit)
{
    return History::recent(limit);
}

std::optional<ListaDeProjetos::Resumo>
ServicosPadraoDoPipeline::registroDoProjeto(const QString &nome)
{
    return ListaDeProjetos::registro(nome);
}

QList<QJsonObject> ServicosPadraoDoPipeline::registroBruto()
{
    return ListaDeProjetos::brutos();
}

std::optional<MarcaDoProjeto> ServicosPadraoDoPipeline::marcaDoProjeto(const QString &pasta)
{
    return MarcaDoProjeto::ler(pasta);
}

std::optional<RelvoProject> ServicosPadraoDoPipeline::projetoDoRelvo(const QString &nome)
{
    return Relvo::project(nome);
}

std::optional<Destinations::Pick> ServicosPadraoDoPipeline::destinoDoReenvio(const QString &project)
{
    return Destinations::pick(project);
}

QString ServicosPadraoDoPipeline::linkDaThread(const QString &thread)
{
    return Links::daThread(thread);
}

quint16 ServicosPadraoDoPipeline::portaDaApi()
{
    // Not listening as far as the pipeline knows: the agent is told the configured port.
    return 0;
}

QList<Canal::Anuncio> ServicosPadraoDoPipeline::anuncios()
{
    return Canal::anuncios();
}

std::optional<QString> ServicosPadraoDoPipeline::socketDoCanal(qint32 pid)
{
    return Canal::socket(pid);
}

Canal::Entrega ServicosPadraoDoPipeline::entregarNoCanal(const QString &texto,
                                                         const QString &demanda,
                                                         const QString &thread,
                                                         const QString &socket)
{
    return Canal::entregar(texto, demanda, thread, socket);
}

void ServicosPadraoDoPipeline::esperarCanal(const QString &sessao, double limite)
{
    Canal::esperar(sessao, limite);
}

QStringList ServicosPadraoDoPipeline::argumentosDoCanal()
{
    return Canal::argumentos();
}

std::optional<QString> ServicosPadraoDoPipeline::tmux()
{
    return Sessoes::tmux();
}

std::optional<QString> ServicosPadraoDoPipeline::abrirSessao(const QString &pasta,
                                                             const QString &flags)
{
    return Sessoes::abrir(pasta, flags);
}

bool ServicosPadraoDoPipeline::relvoAtivo()
{
    return Relvo::isRunning();
}

bool ServicosPadraoDoPipeline::trocarProjeto(const QString &nome)
{
    return Relvo::switchToProject(nome);
}

std::optional<LiveSession>
ServicosPadraoDoPipeline::esperarSessao(const QString &pasta, double limite, double intervalo)
{
    return Relvo::waitForSession(pasta, limite, intervalo);
}

void ServicosPadraoDoPipeline::rodarClaude(const Config &config,
                                           const Runner::Pedido &pedido,
                                           Runner::Completion completion)
{
    Runner::run(config, pedido, std::move(completion));
}

void ServicosPadraoDoPipeline::despacharNativo(const Config &config,
                                               const PedidoNativo &pedido,
                                               Runner::Completion aoTerminar)
{
    // The dispatch copies what it needs before it answers, so it need not outlive the call.
    const DespachoNativo despacho([config] { return config; });
    despacho.despacharNativo(pedido, std::move(aoTerminar));
}

void ServicosPadraoDoPipeline::sugestaoDeProjeto(const QString &pedido,
                                                 const QString &demanda,
                                                 const Config &config,
                                                 std::function<void(const Opcional &)> aoSugerir)
{
    // The proposal is kept as the text of a manual record.
    SugestaoDeProjeto::gerar(
        pedido,
        demanda,
        config,
        [aoSugerir = std::move(aoSugerir)](std::optional<ProjetoSugerido> sugestao) {
            aoSugerir(sugestao ? Opcional(SugestaoNoRegistro::texto(*sugestao)) : std::nullopt);
        });
}

void ServicosPadraoDoPipeline::notificar(const QString &title, const QString &body, bool sound)
{
    Notifier::post(title, body, sound);
}

void ServicosPadraoDoPipeline::showFailure(const QString &) {}

void ServicosPadraoDoPipeline::reportFailure(const QString &mensagem)
{
    Log::write(QStringLiteral("falha: ") + mensagem);
}

void ServicosPadraoDoPipeline::perguntarThread(const QString &,
                                               const QString &,
                                               std::function<void(const Opcional &)> aoEscolher)
{
    // Without a chooser (no window yet) the record opens a thread of its own.
    aoEscolher(std::nullopt);
}
