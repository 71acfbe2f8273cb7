// Reading what a routing run did, the labels of request sources and the routing rounds.

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>

#include "base/agents/AgentesComFuncao.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/history/Texto.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/Pipeline.h"

namespace {

// The last non-empty line of a run's output, trimmed.
QString ultimaLinha(const QString &saida)
{
    const QStringList partes = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = partes.size() - 1; i >= 0; --i) {
        const QString linha = partes.at(i).trimmed();
        if (!linha.isEmpty())
            return linha;
    }
    return {};
}

bool igualSemCaixa(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a.toLower(), b.toLower()) == 0;
}

// The destination a name stands for: its exact session first, then session or title in
// any case.
std::optional<QString> viva(const QString &nome, const QList<Destination> &among)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    for (const Destination &d : among) {
        if (d.session == n)
            return d.session;
    }
    for (const Destination &d : among) {
        if (igualSemCaixa(d.session, n) || igualSemCaixa(d.title.value_or(d.session), n))
            return d.session;
    }
    return std::nullopt;
}

} // namespace

QString Pipeline::nomeDaOrigem(const QString &source)
{
    // Read in the list beside a request on its way in, so in the person's language; a phone
    // is named as one, whatever system it runs.
    if (source == u"voz")
        return ::tr(QStringLiteral("ditado neste computador"));
    if (source == u"texto")
        return ::tr(QStringLiteral("escrito neste computador"));
    if (source == u"iphone" || source == u"android-voz")
        return ::tr(QStringLiteral("ditado no celular"));
    if (source == u"iphone-texto" || source == u"android-texto")
        return ::tr(QStringLiteral("escrito no celular"));
    if (source == u"iphone-compartilhar" || source == u"android-compartilhar")
        return ::tr(QStringLiteral("compartilhado do celular"));
    if (source == u"tvx-inbox" || source == u"tvx-inbox-ditado")
        return ::tr(QStringLiteral("vindo do TVX Inbox"));
    if (source == u"reenvio")
        return ::tr(QStringLiteral("reenvio"));
    return source;
}

Pipeline::ResultadoDaEntrega Pipeline::deliveryResult(const Runner::Outcome &outcome,
                                                      const QList<Destination> &among,
                                                      const QString &fallback) const
{
    const bool saiuBem = outcome.exitCode == 0;
    if (!m_config.autoRoute)
        return {m_config.session, saiuBem, {}};
    if (m_config.dryRun)
        return {QStringLiteral("auto"), saiuBem, {}};

    const QString linha = ultimaLinha(outcome.stdoutText);
    if (linha.startsWith(QLatin1String("OK "))) {
        const QString nome = linha.mid(3);
        if (const auto sessao = viva(nome, among))
            return {*sessao, true, {}};
        return {
            fallback,
            false,
            ::tr(QStringLiteral("disse ter entregue em \"%@\", que não é sessão aberta"), nome)};
    }
    if (linha.startsWith(QLatin1String("FALHOU ")))
        return {fallback, false, linha.mid(7)};
    if (const auto sessao = viva(linha, among))
        return {*sessao, saiuBem, QStringLiteral("sem confirmação")};
    if (const auto narrada = entregaNarrada(outcome.stdoutText, among)) {
        Log::write(QStringLiteral("roteador respondeu em prosa; entrega lida de: ")
                   + Texto::primeiros(narrada->second, 120));
        return {narrada->first, true, QStringLiteral("confirmação em prosa")};
    }
    if (!linha.isEmpty())
        return {
            fallback,
            false,
            ::tr(QStringLiteral("resposta fora do combinado: %@"), Texto::primeiros(linha, 60))};
    return {fallback, false, ::tr(QStringLiteral("o roteador não disse o que fez"))};
}

std::optional<std::pair<QString, QString>> Pipeline::entregaNarrada(const QString &text,
                                                                    const QList<Destination> &among)
{
    static const QStringList entregas{
        QStringLiteral("entregue"),
        QStringLiteral("entreguei"),
        QStringLiteral("encaminhada"),
        QStringLiteral("encaminhei"),
        QStringLiteral("enviada"),
        QStringLiteral("enviei"),
        QStringLiteral("repassada"),
        QStringLiteral("repassei"),
        QStringLiteral("delivered"),
        QStringLiteral("sent"),
        QStringLiteral("foi entregue"),
        QStringLiteral("enfileirada"),
        QStringLiteral("enfileirei"),
        QStringLiteral("na fila"),
        QStringLiteral("queued"),
        QStringLiteral("em fila"),
    };
    static const QStringList falhas{
        QStringLiteral("não consegui"),
        QStringLiteral("nao consegui"),
        QStringLiteral("não foi possível"),
        QStringLiteral("nao foi possivel"),
        QStringLiteral("falhou"),
        QStringLiteral("não entreguei"),
        QStringLiteral("nao entreguei"),
        QStringLiteral("erro ao enviar"),
    };
    QString limpo = text;
    limpo.remove(QLatin1Char('*'));
    static const QRegularExpression separadores(QStringLiteral("[.!?\\n]"));
    const QStringList frases = limpo.split(separadores);
    for (const QString &frase : frases) {
        const QString baixa = frase.toLower();
        const auto contem = [&baixa](const QString &p) { return baixa.contains(p); };
        if (!std::any_of(entregas.begin(), entregas.end(), contem)
            || std::any_of(falhas.begin(), falhas.end(), contem))
            continue;
        for (const Destination &d : among) {
            const QString sessao = d.session.toLower();
            const QString titulo = d.title.value_or(d.session).toLower();
            if ((!sessao.isEmpty() && baixa.contains(sessao))
                || (!titulo.isEmpty() && baixa.contains(titulo)))
                return std::pair{d.session, Texto::aparaEspacos(frase)};
        }
    }
    return std::nullopt;
}

Pipeline::PedidoDeAbertura Pipeline::startRequest(const Runner::Outcome &outcome) const
{
    const QString linha = ultimaLinha(outcome.stdoutText);
    if (linha.isEmpty() || !linha.toUpper().startsWith(QLatin1String("INICIAR ")))
        return {};
    const QString nome = linha.mid(8);
    PedidoDeAbertura pedido;
    if (auto projeto = m_servicos->projetoDoRelvo(nome)) {
        pedido.tipo = PedidoDeAbertura::Tipo::projeto;
        pedido.projeto = std::move(projeto);
    } else {
        pedido.tipo = PedidoDeAbertura::Tipo::inexistente;
    }
    pedido.nome = nome;
    return pedido;
}

void Pipeline::sugerirProjeto(const QString &pedido, const QString &demanda, const QString &thread)
{
    m_servicos->sugestaoDeProjeto(
        pedido,
        demanda,
        m_config,
        [self = QPointer<Pipeline>(this), demanda, thread](const Opcional &sugestao) {
            if (!self || !sugestao)
                return;
            // The suggestion comes on its own: the thread shows it, and only a failure to
            // keep it is told.
            const Registro r = self->escreverManual(*sugestao,
                                                    ::tr(QStringLiteral("Sem projeto")),
                                                    {.parent = demanda, .thread = thread});
            if (!r.gravado)
                self->mostrarRegistro(r, true);
            else if (self->m_modelo)
                self->m_modelo->recarregarHistoricoAoFundo();
        });
}

QString Pipeline::instrucaoDeAgente(const QString &texto,
                                    const Opcional &forcedSession,
                                    const QString &thread) const
{
    if (AgentesComFuncao::citados(texto).isEmpty())
        return {};
    std::optional<QString> pasta;
    if (forcedSession) {
        for (const LiveSession &s : m_servicos->sessoesVivas()) {
            if (s.name == *forcedSession) {
                pasta = s.cwd;
                break;
            }
        }
        if (!pasta) {
            for (const QJsonObject &entrada : m_servicos->registroBruto()) {
                if (entrada.value(QStringLiteral("name")).toString() == *forcedSession) {
                    const QJsonValue dir = entrada.value(QStringLiteral("directory"));
                    if (dir.isString())
                        pasta = dir.toString();
                    break;
                }
            }
        }
    }
    if (!pasta && m_modelo) {
        for (const ThreadDeDemandas &t : m_modelo->threads()) {
            if (t.chave != thread)
                continue;
            if (const auto entrada = m_servicos->registroDoProjeto(t.projeto))
                pasta = entrada->pasta;
            break;
        }
    }
    const QList<AgenteComFuncao> agentes
        = pasta ? AgentesComFuncao::disponiveis(QString(), *pasta) : AgentesComFuncao::globais();
    return AgentesComFuncao::instrucao(texto, agentes);
}

void Pipeline::rotearEscolhendo(const PedidoEmCurso &pedido,
                                const QString &entregue,
                                const QString &pedidoPeloCanal)
{
    QElapsedTimer relogio;
    relogio.start();
    const Config config = m_config;
    const QPointer<Pipeline> self(this);
    const auto ms = [relogio] { return QString::number(relogio.elapsed()); };
    const auto completa = [self, pedido, entregue, ms](const QString &motivo) {
        Log::write(QStringLiteral("roteamento: ") + motivo + QStringLiteral(" em ") + ms()
                   + QStringLiteral(" ms — vai pela rodada completa"));
        if (self)
            self->rotaCompleta(pedido, entregue);
    };
    m_servicos->rodarClaude(
        config,
        {.transcript = pedido.transcript,
         .destinations = pedido.destinations,
         .previous = pedido.previous,
         .startable = pedido.startable,
         .soEscolher = true},
        [self, pedido, entregue, pedidoPeloCanal, config, ms, completa](
            Result<Runner::Outcome> resultado) {
            if (!self)
                return;
            if (!resultado.ok() || resultado->exitCode != 0) {
                completa(QStringLiteral("a escolha falhou"));
                return;
            }
            const Runner::Outcome escolha = resultado.value();
            const QString linha = ultimaLinha(escolha.stdoutText);
            if (linha.toUpper().startsWith(QLatin1String("INICIAR"))) {
                Log::write(QStringLiteral("roteamento: ") + linha + QStringLiteral(" em ") + ms()
                           + QStringLiteral(" ms"));
                self->concluirEntrega(escolha, pedido);
                return;
            }
            std::optional<QString> sessao;
            for (const Destination &d : pedido.destinations) {
                if (d.session == linha) {
                    sessao = d.session;
                    break;
                }
            }
            if (!sessao) {
                for (const Destination &d : pedido.destinations) {
                    if (d.session.compare(linha, Qt::CaseInsensitive) == 0) {
                        sessao = d.session;
                        break;
                    }
                }
            }
            if (!sessao) {
                Log::write(QStringLiteral("roteamento: resposta fora da lista (")
                           + Texto::primeiros(linha, 60) + QStringLiteral(") em ") + ms()
                           + QStringLiteral(" ms — vai pela rodada completa"));
                self->rotaCompleta(pedido, entregue);
                return;
            }
            Log::write(QStringLiteral("roteamento: escolheu ") + *sessao + QStringLiteral(" em ")
                       + ms() + QStringLiteral(" ms"));
            std::optional<QString> socket;
            for (const LiveSession &s : self->m_servicos->sessoesVivas()) {
                if (s.name != *sessao)
                    continue;
                if (s.pid)
                    socket = self->m_servicos->socketDoCanal(*s.pid);
                break;
            }
            if (!socket) {
                self->rodadaNaSessao(pedido, entregue, *sessao, config);
                return;
            }
            self->emSegundoPlano<Canal::Entrega>(
                [servicos = self->m_servicos,
                 pedidoPeloCanal,
                 demanda = pedido.demandaId,
                 thread = pedido.thread,
                 socket = *socket] {
                    return servicos->entregarNoCanal(pedidoPeloCanal, demanda, thread, socket);
                },
                [self, pedido, entregue, config, escolha, sessao = *sessao, socket = *socket](
                    const Canal::Entrega &e) {
                    self->logDoCanal(sessao, pedido.demandaId, e);
                    if (!e.ok) {
                        self->rodadaNaSessao(pedido, entregue, sessao, config);
                        return;
                    }
                    Runner::Outcome outcome;
                    outcome.command
                        = escolha.command
                          + QStringList{QStringLiteral("→"), QStringLiteral("canal"), socket};
                    outcome.stdoutText = QStringLiteral("OK ") + sessao;
                    self->concluirEntrega(outcome, pedido);
                });
        });
}

void Pipeline::rodadaNaSessao(const PedidoEmCurso &pedido,
                              const QString &entregue,
                              const QString &sessao,
                              const Config &config)
{
    const QPointer<Pipeline> self(this);
    m_servicos->rodarClaude(config,
                            {.transcript = entregue,
                             .destinations = pedido.destinations,
                             .previous = pedido.previous,
                             .startable = pedido.startable,
                             .forcedSession = sessao},
                            [self, pedido, sessao](Result<Runner::Outcome> resultado) {
                                if (!self)
                                    return;
                                if (resultado.ok() && resultado->exitCode == 0) {
                                    Runner::Outcome outcome = resultado.value();
                                    outcome.stdoutText = QStringLiteral("OK ") + sessao;
                                    self->concluirEntrega(outcome, pedido);
                                    return;
                                }
                                self->concluirEntrega(resultado, pedido);
                            });
}
