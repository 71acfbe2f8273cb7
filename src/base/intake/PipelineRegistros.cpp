// Manual records, journal days, records asked through the local API, resends and the hooks
// of the local server.

#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QRegularExpression>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/history/Texto.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/Pipeline.h"
#include "base/journal/Diario.h"
#include "base/net/StatusDaResposta.h"

namespace {

QJsonValue ouNuloNoRegistro(const std::optional<QString> &valor)
{
    return valor ? QJsonValue(*valor) : QJsonValue(QJsonValue::Null);
}

QString caracteresDoRegistro(const QString &texto)
{
    return QString::number(Texto::caracteres(texto));
}

// A session name without a short hyphenated suffix ("loja-d7" -> "loja"), lower-cased.
QString normalizado(const QString &nome)
{
    static const QRegularExpression sufixo(QStringLiteral("-[0-9a-z]{2,4}\\z"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString n = nome;
    n.remove(sufixo);
    return n.toLower();
}

Pipeline::RespostaDaApi erro(const QString &status, const QString &mensagem)
{
    return {status, QJsonObject{{QStringLiteral("error"), mensagem}}};
}

// A record's number is taken from the history and its line appended as one step: one written
// on the local server's thread and one written here never take the same number.
QMutex &travaDosRegistros()
{
    static QMutex trava;
    return trava;
}

} // namespace

QString Pipeline::chaveDoDia(const QDate &dia)
{
    return Diario::chaveDaThread(dia);
}

QString Pipeline::tituloDoDia(const QDate &dia)
{
    return Diario::tituloDoDia(dia);
}

Pipeline::Registro
Pipeline::escreverManual(const QString &texto, const QString &projeto, const Manual &manual) const
{
    const Opcional &parent = manual.parent;
    const Opcional &audio = manual.audio;
    Registro registro;
    QMutexLocker trava(&travaDosRegistros());
    const Opcional doPai = parent ? DemandsStore::threadDaLinha(*parent) : std::nullopt;
    if (doPai)
        registro.thread = *doPai;
    else if (manual.thread)
        registro.thread = *manual.thread;
    else
        registro.thread = DemandsStore::novaThread(projeto);
    registro.demanda = DemandsStore::proximaDemanda(registro.thread, parent);

    QJsonObject linha;
    linha.insert(QStringLiteral("at"), History::formatarData(agora()));
    linha.insert(QStringLiteral("transcript"), texto);
    linha.insert(QStringLiteral("session"), manual.forcedSession.value_or(projeto));
    linha.insert(QStringLiteral("title"), projeto);
    linha.insert(QStringLiteral("delivered"), true);
    linha.insert(QStringLiteral("source"), QStringLiteral("manual"));
    linha.insert(QStringLiteral("parent"), ouNuloNoRegistro(parent));
    linha.insert(QStringLiteral("thread"), registro.thread);
    linha.insert(QStringLiteral("demandaId"), registro.demanda);
    linha.insert(QStringLiteral("tituloDaThread"), ouNuloNoRegistro(manual.titulo));
    linha.insert(
        QStringLiteral("audio"),
        ouNuloNoRegistro(audio ? std::optional(QFileInfo(*audio).fileName()) : std::nullopt));
    linha.insert(QStringLiteral("command"), QJsonArray());
    linha.insert(QStringLiteral("exitCode"), QJsonValue(QJsonValue::Null));
    linha.insert(QStringLiteral("output"),
                 QStringLiteral("registro manual — nada foi enviado a agente nenhum"));
    registro.gravado = History::gravar(linha);
    trava.unlock();

    Log::write(QStringLiteral("registro manual: ") + caracteresDoRegistro(texto)
               + QStringLiteral(" chars em ") + registro.thread + QStringLiteral(" · ") + projeto
               + (registro.gravado ? QString() : QStringLiteral(" — não gravado")));
    return registro;
}

void Pipeline::mostrarRegistro(const Registro &registro, bool aoFundo)
{
    if (!m_modelo)
        return;
    if (aoFundo)
        m_modelo->recarregarHistoricoAoFundo();
    else
        m_modelo->recarregar();
    m_modelo->definirAviso(
        registro.gravado ? ::tr(QStringLiteral("Registro manual guardado em %@."), registro.thread)
                         : ::tr(QStringLiteral("Não consegui guardar o registro manual.")));
}

Pipeline::Registro Pipeline::gravarManual(const QString &texto,
                                          const QString &projeto,
                                          const Manual &manual,
                                          bool aoFundo)
{
    const Registro registro = escreverManual(texto, projeto, manual);
    mostrarRegistro(registro, aoFundo);
    return registro;
}

void Pipeline::registrarManual(const QString &texto,
                               const Manual &manual,
                               const Opcional &triagem,
                               const Opcional &projeto)
{
    const Opcional &forcedSession = manual.forcedSession;
    if (texto.isEmpty()) {
        Log::write(QStringLiteral("registro manual vazio; nada a gravar"));
        return;
    }
    Opcional nome = projeto;
    if (!nome && forcedSession) {
        for (const Destination &d : m_servicos->destinos(m_config.destinations)) {
            if (d.session == *forcedSession) {
                nome = d.title.value_or(d.session);
                break;
            }
        }
    }
    if (!nome && m_modelo)
        nome = m_modelo->filtroProjeto();
    if (!nome)
        nome = m_servicos->carregarConfig().session.trimmed();

    if (manual.thread || manual.parent) {
        gravarManual(texto, *nome, manual, false);
        if (triagem && m_modelo)
            m_modelo->fecharTriagem(*triagem);
        return;
    }
    if (triagem && m_modelo)
        m_modelo->fecharTriagem(*triagem);
    m_servicos->perguntarThread(
        *nome,
        texto,
        [self = QPointer<Pipeline>(this), texto, nome = *nome, manual](const Opcional &escolhida) {
            if (!self)
                return;
            Manual naEscolhida = manual;
            naEscolhida.thread = escolhida;
            self->gravarManual(texto, nome, naEscolhida, false);
        });
}

bool Pipeline::registrarNoDia(const QString &texto, const QDate &em, bool focar, bool avisar)
{
    const QString chave = chaveDoDia(em);
    const Registro r
        = escreverManual(texto, diario(), {.thread = chave, .titulo = tituloDoDia(em)});
    if (avisar || !r.gravado)
        mostrarRegistro(r, !focar);
    else if (m_modelo)
        m_modelo->recarregarHistoricoAoFundo();
    if (focar && m_modelo) {
        m_modelo->limparDiaPendente();
        m_modelo->selecionar(chave, QStringLiteral("registro do dia"));
    }
    return r.gravado;
}

Pipeline::RespostaDaApi Pipeline::registrarPelaAPI(const QString &projeto,
                                                   const QString &texto,
                                                   const Opcional &thread,
                                                   const Opcional &pai,
                                                   const Opcional &titulo)
{
    QString nome;
    const bool ehDiario = Dobra::simples(projeto).toLower() == Dobra::simples(diario()).toLower();
    if (ehDiario) {
        nome = diario();
    } else {
        const auto entrada = m_servicos->registroDoProjeto(projeto);
        if (!entrada) {
            // A registry that is there and does not read may well hold the project.
            if (const auto falha = ListaDeProjetos::lidosSemSemear().falha) {
                ArquivoIlegivel::recusar(QStringLiteral("projetos"), *falha);
                return erro(StatusDaResposta::indisponivel,
                            QStringLiteral("registro de projetos ilegível (%1: %2)")
                                .arg(falha->arquivo, falha->motivo));
            }
            return erro(StatusDaResposta::naoAchado,
                        QStringLiteral("projeto ") + projeto + QStringLiteral(" não encontrado"));
        }
        nome = entrada->nome;
    }

    const QList<ThreadDeDemandas> threads
        = m_modelo ? m_modelo->threads() : QList<ThreadDeDemandas>();
    Opcional chave;
    Opcional pais;
    Opcional tituloUsado = titulo;
    if (pai) {
        const ThreadDeDemandas *achada = nullptr;
        for (const ThreadDeDemandas &t : threads) {
            for (const Demanda &d : t.todas()) {
                if (d.referencia == *pai) {
                    achada = &t;
                    pais = d.chave;
                    break;
                }
            }
            if (achada)
                break;
        }
        if (!achada)
            return erro(StatusDaResposta::naoAchado,
                        QStringLiteral("demanda ") + *pai + QStringLiteral(" não encontrada"));
        if (achada->projeto != nome)
            return erro(StatusDaResposta::conflito,
                        QStringLiteral("a demanda ") + *pai + QStringLiteral(" é do projeto ")
                            + achada->projeto + QStringLiteral(", não de ") + nome);
        chave = achada->chave;
    } else if (thread) {
        const auto it = std::find_if(
            threads.begin(), threads.end(), [&](const auto &t) { return t.chave == *thread; });
        if (it == threads.end())
            return erro(StatusDaResposta::naoAchado,
                        QStringLiteral("thread ") + *thread + QStringLiteral(" não encontrada"));
        if (it->projeto != nome)
            return erro(StatusDaResposta::conflito,
                        QStringLiteral("a thread ") + *thread + QStringLiteral(" é do projeto ")
                            + it->projeto + QStringLiteral(", não de ") + nome);
        chave = it->chave;
    } else if (ehDiario) {
        const QDate hoje = agora().toLocalTime().date();
        chave = chaveDoDia(hoje);
        tituloUsado = tituloDoDia(hoje);
    }

    const Registro r = gravarManual(
        texto, nome, {.parent = pais, .thread = chave, .titulo = tituloUsado}, false);
    if (!r.gravado)
        return erro(StatusDaResposta::falhaInterna,
                    QStringLiteral("não consegui gravar o registro")
                        + (History::falhaRecente()
                               ? QStringLiteral(" (") + *History::falhaRecente() + u')'
                               : QString()));
    if (ehDiario && m_modelo)
        m_modelo->marcarRegistroNovoNoDia();
    Log::write(QStringLiteral("api: registro manual em ") + r.thread + QStringLiteral(" (")
               + r.demanda + QStringLiteral(") · ") + nome);
    return {StatusDaResposta::ok,
            QJsonObject{{QStringLiteral("ok"), true},
                        {QStringLiteral("projeto"), nome},
                        {QStringLiteral("thread"), r.thread},
                        {QStringLiteral("demanda"), r.demanda},
                        {QStringLiteral("link"), m_servicos->linkDaThread(r.thread)}}};
}

void Pipeline::resend(const PedidoDeEntrega &pedido)
{
    const QString &text = pedido.transcript;
    const QString &project = pedido.projeto;
    if (project == diario()) {
        registrarNoDia(text, diaDaJanela(), true);
        return;
    }
    if (const std::optional<Destinations::Pick> pick = m_servicos->destinoDoReenvio(project)) {
        Log::write(QStringLiteral("reenvio: ") + caracteresDoRegistro(text)
                   + QStringLiteral(" chars → ") + pick->name + QLatin1Char(' ')
                   + (pick->session ? QStringLiteral("(") + *pick->session + QStringLiteral(")")
                                    : QStringLiteral("(sessão a abrir)")));
        deliverDirect(
            pedido,
            AlvoDireto{pick->name, pick->directory, pick->session, pick->rotulo, pick->semIA});
        return;
    }

    QList<LiveSession> interativas;
    for (const LiveSession &s : m_servicos->sessoesVivas()) {
        if (s.kind == QLatin1String("interactive"))
            interativas << s;
    }
    QStringList candidatos{project};
    if (pedido.sessaoGravada)
        candidatos << *pedido.sessaoGravada;
    for (const QString &candidato : std::as_const(candidatos)) {
        std::optional<QString> achada;
        for (const LiveSession &s : std::as_const(interativas)) {
            if (s.name == candidato) {
                achada = s.name;
                break;
            }
        }
        if (!achada) {
            const QString alvo = normalizado(candidato);
            for (const LiveSession &s : std::as_const(interativas)) {
                const QString n = normalizado(s.name);
                if (!alvo.isEmpty() && !n.isEmpty() && n == alvo) {
                    achada = s.name;
                    break;
                }
            }
        }
        if (achada) {
            Log::write(QStringLiteral("reenvio: ") + caracteresDoRegistro(text)
                       + QStringLiteral(" chars → sessão ") + *achada + QStringLiteral(" (por ")
                       + candidato + QLatin1Char(')'));
            execute({.transcript = text,
                     .source = QStringLiteral("reenvio"),
                     .forcedSession = *achada,
                     .parent = pedido.parent});
            return;
        }
    }
    Log::write(QStringLiteral("reenvio: destino ") + project
               + QStringLiteral(" não existe mais e nenhuma sessão viva corresponde"));
    notificar(
        ::tr(QStringLiteral("Reenvio falhou")),
        ::tr(QStringLiteral("%@ não está aberto. Use o comando por texto para escolher o destino."),
             project),
        true);
}

// --- hooks

void Pipeline::onDictate(const QString &text,
                         const QString &source,
                         const QString &thread,
                         const Opcional &titulo)
{
    QString linha = QStringLiteral("texto recebido de ") + source + QStringLiteral(": ")
                    + caracteresDoRegistro(text) + QStringLiteral(" chars · thread ") + thread;
    if (titulo)
        linha += QStringLiteral(" · título \"") + *titulo + QLatin1Char('"');
    Log::write(linha);
    m_config = m_servicos->carregarConfig();
    execute({.transcript = text,
             .source = source,
             .thread = thread.isEmpty() ? std::nullopt : Opcional(thread),
             .titulo = titulo});
}

bool Pipeline::onRegistroDoDia(const QString &texto)
{
    const QDate dia = agora().toLocalTime().date();
    const Registro registro
        = escreverManual(texto, diario(), {.thread = chaveDoDia(dia), .titulo = tituloDoDia(dia)});
    QMetaObject::invokeMethod(
        this,
        [this, registro] {
            mostrarRegistro(registro, true);
            if (m_modelo)
                m_modelo->marcarRegistroNovoNoDia();
        },
        Qt::QueuedConnection);
    return registro.gravado;
}

QList<std::pair<QString, QString>> Pipeline::threadsDoProjeto(const QString &projeto) const
{
    QList<ThreadDeDemandas> abertas;
    if (m_modelo) {
        for (const ThreadDeDemandas &t : m_modelo->threads()) {
            if (t.projeto == projeto && t.estado == EstadoDaThread::aberta)
                abertas << t;
        }
    }
    std::stable_sort(abertas.begin(), abertas.end(), [](const auto &a, const auto &b) {
        return a.ultimaEm > b.ultimaEm;
    });
    QList<std::pair<QString, QString>> pares;
    for (const ThreadDeDemandas &t : std::as_const(abertas))
        pares.append({t.chave, t.titulo});
    return pares;
}

Pipeline::Opcional Pipeline::registrarNaThread(const QString &projeto,
                                               const Opcional &thread,
                                               const QString &titulo,
                                               const QString &texto)
{
    const Registro r
        = gravarManual(texto,
                       projeto,
                       {.thread = thread, .titulo = thread ? std::nullopt : Opcional(titulo)},
                       false);
    if (!r.gravado)
        return std::nullopt;
    return r.thread;
}
