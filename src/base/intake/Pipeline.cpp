#include "base/intake/Pipeline.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent>

#include "base/agents/Relvo.h"
#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/history/DemandsStore.h"
#include "base/history/RegistroManual.h"
#include "base/history/Texto.h"
#include "base/history/TextoParaLer.h"
#include "base/intake/DespachoNativo.h"
#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/links/Links.h"

namespace {

QString numero(qint64 n)
{
    return QString::number(n);
}

std::optional<Destination> destinoDaSessao(const QString &session, const QList<Destination> &among)
{
    for (const Destination &d : among) {
        if (d.session == session)
            return d;
    }
    return std::nullopt;
}

} // namespace

void porNaTriagem(ModeloDoPipeline &modelo, const EntradaDeTriagem &entrada)
{
    modelo.limparTriagemVelha();
    QList<EntradaDeTriagem> lista = modelo.triagem();
    for (EntradaDeTriagem &e : lista) {
        if (e.chave == entrada.chave) {
            e = entrada;
            modelo.definirTriagem(lista);
            return;
        }
    }
    lista.prepend(entrada);
    modelo.definirTriagem(lista);
}

void atualizarNaTriagem(ModeloDoPipeline &modelo,
                        const QString &chave,
                        const QString &texto,
                        EntradaDeTriagem::Fase fase)
{
    QList<EntradaDeTriagem> lista = modelo.triagem();
    for (EntradaDeTriagem &e : lista) {
        if (e.chave == chave) {
            e.texto = texto;
            e.fase = fase;
            modelo.definirTriagem(lista);
            return;
        }
    }
}

Pipeline::Pipeline(std::shared_ptr<ServicosDoPipeline> servicos,
                   ModeloDoPipeline *modelo,
                   QObject *parent)
    : QObject(parent)
    , m_servicos(servicos ? std::move(servicos) : std::make_shared<ServicosPadraoDoPipeline>())
    , m_modelo(modelo)
{}

Pipeline::~Pipeline() = default;

void Pipeline::rodarAoFundo(std::function<void()> trabalho, std::function<void()> depois)
{
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [watcher, depois = std::move(depois)] {
        watcher->deleteLater();
        depois();
    });
    watcher->setFuture(QtConcurrent::run(std::move(trabalho)));
}

QDateTime Pipeline::agora() const
{
    return m_servicos->agora();
}

QDate Pipeline::diaDaJanela() const
{
    const QDateTime local = agora().toLocalTime();
    if (!m_modelo)
        return local.date();
    if (const auto dia = m_modelo->diaDaThread())
        return *dia;
    return m_modelo->diaPendente().value_or(Agenda::hoje).data(local).date();
}

void Pipeline::notificar(const QString &title, const QString &body, bool sound) const
{
    m_servicos->notificar(title, body, sound);
}

QString Pipeline::fallbackName(const QList<Destination> &among) const
{
    return Destinations::resolveFallback(m_config.session, among);
}

QString Pipeline::tituloDaSessao(const QString &session, const QList<Destination> &among)
{
    if (const auto d = destinoDaSessao(session, among))
        return d->title.value_or(d->session);
    return session;
}

// --- the road of a request

void Pipeline::execute(const PedidoDeEntrega &entrada)
{
    const QString &transcript = entrada.transcript;
    const Opcional &audio = entrada.audio;
    const QString &source = entrada.source;
    const Opcional &forcedSession = entrada.forcedSession;
    const Opcional &parent = entrada.parent;
    const Opcional &thread = entrada.thread;
    const Opcional &titulo = entrada.titulo;
    const Opcional &triagem = entrada.triagem;
    const bool allowStart = entrada.allowStart;
    Completion completion = entrada.completion;
    const RegistroManual::Deteccao manual = RegistroManual::detectar(transcript);
    if (manual.manual) {
        registrarManual(manual.texto,
                        {.forcedSession = forcedSession,
                         .parent = parent,
                         .thread = thread,
                         .titulo = titulo,
                         .audio = audio},
                        triagem,
                        {});
        if (completion)
            completion(forcedSession.value_or(QStringLiteral("manual")), true);
        return;
    }

    PedidoEmCurso pedido;
    pedido.delegate = this;
    pedido.allowStart = allowStart;
    pedido.forcedSession = forcedSession;
    pedido.transcript = transcript;
    pedido.audio = audio;
    pedido.source = source;
    pedido.parent = parent;
    pedido.completion = std::move(completion);
    pedido.titulo = titulo;
    if (audio)
        pedido.audioName = QFileInfo(*audio).fileName();
    pedido.start = agora();

    pedido.destinations = m_servicos->destinos(m_config.destinations);
    QStringList itens;
    for (const Destination &d : std::as_const(pedido.destinations))
        itens << d.session + QStringLiteral(" [") + d.about + QLatin1Char(']');
    Log::write(QStringLiteral("destinos: ")
               + (itens.isEmpty() ? QStringLiteral("nenhum") : itens.join(QStringLiteral(", "))));

    const QList<History::Entry> recentes = m_servicos->recentes(1);
    pedido.previous = PreviousDictation::fromEntry(
        recentes.isEmpty() ? std::nullopt : std::optional(recentes.first()), pedido.start);
    if (pedido.previous)
        Log::write(QStringLiteral("continuidade: ") + pedido.previous->session
                   + QStringLiteral(" há ") + numero(pedido.previous->secondsAgo)
                   + QLatin1Char('s'));
    if (allowStart)
        pedido.startable = m_servicos->iniciaveis();

    std::optional<Destination> destinoForcado;
    if (forcedSession)
        destinoForcado = destinoDaSessao(*forcedSession, pedido.destinations);

    bool primeira = false;
    const std::optional<QString> doPai
        = parent ? DemandsStore::threadDaLinha(*parent) : std::nullopt;
    if (doPai) {
        pedido.thread = *doPai;
        pedido.demandaId = DemandsStore::proximaDemanda(pedido.thread, parent);
    } else {
        if (thread) {
            pedido.thread = *thread;
        } else {
            const QString projeto = destinoForcado
                                        ? destinoForcado->title.value_or(destinoForcado->session)
                                        : QStringLiteral("th");
            pedido.thread = DemandsStore::novaThread(projeto);
        }
        pedido.demandaId = DemandsStore::proximaDemanda(pedido.thread, parent);
        primeira = !parent && pedido.demandaId == pedido.thread + QStringLiteral(".1");
    }

    if (triagem) {
        pedido.triagem = triagem;
    } else if (primeira) {
        EntradaDeTriagem entrada;
        entrada.chave = pedido.thread;
        entrada.texto = transcript;
        entrada.origem = nomeDaOrigem(source);
        if (forcedSession) {
            entrada.fase = EntradaDeTriagem::Fase::entregando;
            entrada.rotulo
                = destinoForcado && destinoForcado->title ? *destinoForcado->title : *forcedSession;
        } else {
            entrada.fase = EntradaDeTriagem::Fase::roteando;
        }
        entrada.em = agora();
        if (m_modelo)
            porNaTriagem(*m_modelo, entrada);
        pedido.triagem = pedido.thread;
    }

    QString conclusao;
    if (m_config.notifyOnCompletion) {
        conclusao = m_config.completionTemplate;
        const quint16 ouvindo = m_servicos->portaDaApi();
        conclusao.replace(QStringLiteral("{port}"),
                          numero(ouvindo > 0 ? int(ouvindo) : m_config.debugPort));
        conclusao.replace(QStringLiteral("{demanda}"), pedido.demandaId);
        conclusao.replace(QStringLiteral("{thread}"), pedido.thread);
    }
    const QString entregue = m_config.senderPreamble
                             + instrucaoDeAgente(transcript, forcedSession, pedido.thread)
                             + transcript + conclusao;
    const QString pedidoPeloCanal = m_config.senderPreamble + transcript;

    if (m_config.agentesNativos) {
        despacharNativo(pedido, entregue);
        return;
    }
    if (m_config.entregarPorCanal && forcedSession) {
        const QList<LiveSession> vivas = m_servicos->sessoesVivas();
        for (const LiveSession &s : vivas) {
            if (s.name != *forcedSession)
                continue;
            if (s.pid) {
                if (const auto socket = m_servicos->socketDoCanal(*s.pid)) {
                    entregarPeloCanal(pedido, entregue, pedidoPeloCanal, *socket);
                    return;
                }
            }
            break;
        }
    } else if (!forcedSession && m_config.autoRoute && m_config.entregarPorCanal) {
        const QList<Canal::Anuncio> anuncios = m_servicos->anuncios();
        const bool algumVivo
            = std::any_of(anuncios.begin(), anuncios.end(), [](const auto &a) { return a.vivo; });
        if (algumVivo) {
            rotearEscolhendo(pedido, entregue, pedidoPeloCanal);
            return;
        }
    }
    rotaCompleta(pedido, entregue);
}

void Pipeline::executarSemAbrir(const PedidoEmCurso &pedido, const Opcional &sessao)
{
    execute({.transcript = pedido.transcript,
             .audio = pedido.audio,
             .source = pedido.source,
             .forcedSession = sessao,
             .parent = pedido.parent,
             .thread = pedido.thread,
             .triagem = pedido.triagem,
             .allowStart = false,
             .completion = pedido.completion});
}

Runner::Completion Pipeline::aoTerminar(const PedidoEmCurso &pedido)
{
    return [pedido](Result<Runner::Outcome> resultado) {
        if (Pipeline *self = pedido.delegate.data())
            self->concluirEntrega(resultado, pedido);
    };
}

void Pipeline::rotaCompleta(const PedidoEmCurso &pedido, const QString &entregue)
{
    rotaCompleta(pedido, entregue, m_config);
}

void Pipeline::rotaCompleta(const PedidoEmCurso &pedido,
                            const QString &entregue,
                            const Config &config)
{
    m_servicos->rodarClaude(config,
                            {.transcript = entregue,
                             .destinations = pedido.destinations,
                             .previous = pedido.previous,
                             .startable = pedido.startable,
                             .forcedSession = pedido.forcedSession},
                            aoTerminar(pedido));
}

void Pipeline::entregarPeloCanal(const PedidoEmCurso &pedido,
                                 const QString &entregue,
                                 const QString &pedidoPeloCanal,
                                 const QString &socket)
{
    const Config config = m_config;
    emSegundoPlano<Canal::Entrega>(
        [servicos = m_servicos,
         pedidoPeloCanal,
         demanda = pedido.demandaId,
         thread = pedido.thread,
         socket] { return servicos->entregarNoCanal(pedidoPeloCanal, demanda, thread, socket); },
        [this, pedido, entregue, socket, config](const Canal::Entrega &e) {
            const QString sessao = pedido.forcedSession.value_or(QString());
            logDoCanal(sessao, pedido.demandaId, e);
            if (e.ok) {
                Runner::Outcome outcome;
                outcome.command = QStringList{QStringLiteral("canal"), socket};
                outcome.exitCode = 0;
                outcome.stdoutText = QStringLiteral("OK ") + sessao;
                concluirEntrega(outcome, pedido);
                return;
            }
            // The settings as they were when the request came in.
            rotaCompleta(pedido, entregue, config);
        });
}

void Pipeline::logDoCanal(const QString &sessao,
                          const QString &demanda,
                          const Canal::Entrega &e) const
{
    Log::write(QStringLiteral("canal: ") + sessao + QStringLiteral(" — ") + demanda
               + QLatin1Char(' ')
               + (e.ok ? QStringLiteral("entregue em ") + numero(e.ms) + QStringLiteral(" ms")
                       : QStringLiteral("recusado (") + e.detalhe
                             + QStringLiteral("); vai pelo claude -p")));
}

void Pipeline::despacharNativo(const PedidoEmCurso &pedido, const QString &entregue)
{
    m_servicos->despacharNativo(m_config,
                                {pedido.transcript,
                                 entregue,
                                 pedido.forcedSession,
                                 pedido.demandaId,
                                 pedido.thread,
                                 pedido.destinations,
                                 pedido.previous},
                                aoTerminar(pedido));
}

// --- the outcome

void Pipeline::concluirEntrega(const Result<Runner::Outcome> &resultado,
                               const PedidoEmCurso &pedido)
{
    if (!pedido.delegate)
        return;

    // The request's row in the history, under the session it went to (or would have).
    const auto linhaDoPedido
        = [&pedido](const QString &sessao, const QString &titulo, bool entregue) {
              History::Pedido linha;
              linha.transcript = pedido.transcript;
              linha.session = sessao;
              linha.title = titulo;
              linha.delivered = entregue;
              linha.source = pedido.source;
              linha.audio = pedido.audioName;
              linha.parent = pedido.parent;
              linha.at = pedido.start;
              linha.thread = pedido.thread;
              linha.demandaId = pedido.demandaId;
              linha.tituloDaThread = pedido.titulo;
              return linha;
          };

    if (!resultado.ok()) {
        const QString fallback = fallbackName(pedido.destinations);
        History::Pedido linha = linhaDoPedido(fallback, fallback, false);
        linha.command = QStringList{m_config.claudePath}
                        + Runner::arguments(m_config,
                                            {.transcript = pedido.transcript,
                                             .destinations = pedido.destinations,
                                             .previous = pedido.previous,
                                             .startable = pedido.startable,
                                             .forcedSession = pedido.forcedSession});
        linha.output = resultado.message();
        History::append(linha);
        if (pedido.triagem && m_modelo)
            m_modelo->fecharTriagem(*pedido.triagem);
        m_servicos->showFailure(resultado.message());
        // A producer that waits for the answer (the phone inbox) must hear of the failure too.
        if (pedido.completion)
            pedido.completion(fallback, false);
        return;
    }

    const Runner::Outcome &outcome = resultado.value();
    if (pedido.allowStart && !pedido.forcedSession) {
        const PedidoDeAbertura abertura = startRequest(outcome);
        if (abertura.tipo == PedidoDeAbertura::Tipo::projeto) {
            startProject(*abertura.projeto, pedido);
            return;
        }
        if (abertura.tipo == PedidoDeAbertura::Tipo::inexistente) {
            const QString fallback = fallbackName(pedido.destinations);
            Log::write(QStringLiteral("INICIAR ") + abertura.nome
                       + QStringLiteral(": não existe no Relvo — nada foi criado; entregando em ")
                       + fallback);
            notificar(
                ::tr(QStringLiteral("Não entregue em %@"), abertura.nome),
                ::tr(QStringLiteral("Projeto não existe. Mandei para %@ — crie o projeto pelo "
                                    "assistente se quiser um lugar próprio."),
                     fallback),
                true);
            executarSemAbrir(pedido, fallback);
            return;
        }
    }

    const QString fallback = fallbackName(pedido.destinations);
    ResultadoDaEntrega r = deliveryResult(outcome, pedido.destinations, fallback);
    if (pedido.forcedSession)
        r.session = *pedido.forcedSession;
    const QString titulo = tituloDaSessao(r.session, pedido.destinations);

    History::Pedido linha = linhaDoPedido(r.session, titulo, r.delivered);
    linha.command = outcome.command;
    linha.exitCode = outcome.exitCode;
    linha.output = outcome.exitCode != 0 ? outcome.stderrText : outcome.stdoutText;
    History::append(linha);
    if (pedido.triagem && m_modelo)
        m_modelo->fecharTriagem(*pedido.triagem);

    Log::write(QStringLiteral("claude exit=") + numero(outcome.exitCode)
               + QStringLiteral(" sessão=") + r.session + QStringLiteral(" entregue=")
               + (r.delivered ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(' ')
               + r.detail);
    Log::write(QStringLiteral("saída bruta: ") + outcome.stdoutText.trimmed());

    if (outcome.exitCode != 0) {
        QString mensagem = outcome.stderrText.trimmed();
        if (mensagem.isEmpty())
            mensagem = ::tr(QStringLiteral("claude saiu com código %@"), numero(outcome.exitCode));
        m_servicos->reportFailure(mensagem);
        if (pedido.completion)
            pedido.completion(r.session, false);
        return;
    }
    if (r.delivered) {
        Log::write(QStringLiteral("entregue em ") + r.session);
        if (m_config.notifyOnDelivery)
            notificar(titulo, TextoParaLer::numaLinha(pedido.transcript), false);
        if (pedido.completion)
            pedido.completion(r.session, true);
        if (m_modelo)
            m_modelo->recarregarAoFundo();
        return;
    }
    Log::write(QStringLiteral("não entregue em ") + r.session + QStringLiteral(": ") + r.detail);
    if (r.session == ::tr(QStringLiteral("Sem projeto")) && !pedido.parent)
        sugerirProjeto(pedido.transcript, pedido.demandaId, pedido.thread);
    notificar(::tr(QStringLiteral("Não entregue em %@"), titulo), r.detail, true);
    if (pedido.completion)
        pedido.completion(r.session, false);
}
