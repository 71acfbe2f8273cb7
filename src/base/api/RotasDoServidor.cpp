#include "base/api/RotasDoServidor.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QUrl>

#include "base/api/CaminhosDaApi.h"
#include "base/api/DebugPage.h"
#include "base/api/NaPrincipal.h"
#include "base/api/RespostasDaApi.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/history/History.h"

using DebugHttp::Pedido;
using DebugHttp::Resposta;
using DebugHttp::tipoJson;
using DebugHttp::tipoJsonUtf8;

namespace {

const QString textoPlano = QStringLiteral("text/plain");
const QString textoPlanoUtf8 = QStringLiteral("text/plain; charset=utf-8");
const QString html = QStringLiteral("text/html; charset=utf-8");

Resposta faltou(const QString &mensagem)
{
    return DebugHttp::erro(RespostasDaApi::pedidoRuim, mensagem, tipoJson);
}

// A route that writes, while its hook is not set: nothing would be written.
Resposta semGancho()
{
    Resposta r = DebugHttp::erro(
        RespostasDaApi::indisponivel, QStringLiteral("app ainda subindo"), tipoJson);
    r.tenteDepois = 1;
    return r;
}

// With the file and why, when the history's last append failed.
QString naoGravouNoHistorico()
{
    const QString texto = QStringLiteral("não consegui gravar no histórico");
    const auto falha = History::falhaRecente();
    return falha ? texto + QStringLiteral(" (") + *falha + u')' : texto;
}

// The answer of a write that was made, telling beside it the thread's title that was not.
Resposta feitoSemTitulo(const Result<void> &titulo)
{
    if (titulo)
        return DebugHttp::ok();
    return DebugHttp::json(RespostasDaApi::ok,
                           QJsonObject{{QStringLiteral("ok"), true},
                                       {QStringLiteral("erroDoTitulo"), titulo.message()}},
                           tipoJson);
}

// A string field; any other JSON type counts as absent.
std::optional<QString> textoDoCorpo(const QJsonObject &corpo, const QString &chave)
{
    const QJsonValue valor = corpo.value(chave);
    if (!valor.isString())
        return std::nullopt;
    return valor.toString();
}

// A string field, trimmed, present only when something is left.
std::optional<QString> aparado(const QJsonObject &corpo, const QString &chave)
{
    const auto valor = textoDoCorpo(corpo, chave);
    if (!valor || valor->trimmed().isEmpty())
        return std::nullopt;
    return valor->trimmed();
}

// Trimmed when it is a string, kept even when nothing is left.
std::optional<QString> textoAparado(const QJsonObject &corpo, const QString &chave)
{
    const auto valor = textoDoCorpo(corpo, chave);
    if (!valor)
        return std::nullopt;
    return valor->trimmed();
}

std::optional<QString> naoVazio(const QJsonObject &corpo, const QString &chave)
{
    const auto valor = textoDoCorpo(corpo, chave);
    if (!valor || valor->isEmpty())
        return std::nullopt;
    return valor;
}

bool booleano(const QJsonObject &corpo, const QString &chave, bool padrao)
{
    const QJsonValue valor = corpo.value(chave);
    return valor.isBool() ? valor.toBool() : padrao;
}

QJsonValue ouNulo(const std::optional<QString> &valor)
{
    return valor ? QJsonValue(*valor) : QJsonValue(QJsonValue::Null);
}

QByteArray compacto(const QJsonValue &valor, const QByteArray &seFalhar)
{
    if (valor.isObject())
        return QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
    if (valor.isArray())
        return QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact);
    return seFalhar;
}

// The gate and the route table refuse alike, in this order.
std::optional<Resposta> recusa(const Pedido &pedido, quint16 porta)
{
    const QString proibido = QStringLiteral("403 Forbidden");
    const QString soLocal = QStringLiteral("só pelo endereço local");
    if (!DebugHttp::hostLocal(pedido.cabecalho))
        return DebugHttp::erro(proibido, soLocal, tipoJsonUtf8);
    if (!DebugHttp::origemAceita(pedido.metodo, pedido.cabecalho, porta))
        return DebugHttp::erro(proibido, soLocal, tipoJsonUtf8);
    if (pedido.metodo == QLatin1String("POST") && !DebugHttp::conteudoJson(pedido.cabecalho))
        return DebugHttp::erro(QStringLiteral("415 Unsupported Media Type"),
                               QStringLiteral("mande Content-Type: application/json"),
                               tipoJsonUtf8);
    return std::nullopt;
}

} // namespace

RotasDoServidor::RotasDoServidor(GanchosDoServidor &ganchos,
                                 std::shared_ptr<ServicosDoServidor> servicos,
                                 QObject *principal,
                                 LimitesDoServidor limites)
    : m_ganchos(ganchos)
    , m_servicos(servicos ? std::move(servicos) : servicosPadrao())
    , m_principal(principal)
    , m_limites(std::move(limites))
{
    // No ceiling: a thread is kept for the next request, and one more is made only when every
    // kept one is waiting.
    m_pool.setMaxThreadCount(std::numeric_limits<int>::max());
    m_pool.setObjectName(QStringLiteral("rotas"));
}

bool RotasDoServidor::caminhoDoAgente(const QString &caminho)
{
    return CaminhosDaApi::doAgente.contains(caminho);
}

void RotasDoServidor::atender(const Pedido &pedido, const Responder &responder)
{
    if (caminhoDoAgente(pedido.caminho))
        atenderAgente(pedido, responder);
    else
        respond(pedido, responder);
}

template <typename G, typename... Args>
void RotasDoServidor::enfileirar(G &gancho, Args... args)
{
    NaPrincipal::enfileirar(m_principal, [&gancho, args...] {
        if (const auto funcao = gancho.get())
            funcao(args...);
    });
}

template <typename T>
std::optional<T> RotasDoServidor::naPrincipal(std::function<T()> funcao,
                                              std::chrono::milliseconds limite)
{
    return NaPrincipal::esperar<T>(
        m_principal, std::move(funcao), {limite, m_limites.relogio, &m_parando});
}

Resposta RotasDoServidor::semResposta(const QString &tipo) const
{
    if (m_parando)
        return DebugHttp::erro(RespostasDaApi::indisponivel, QStringLiteral("app saindo"), tipo);
    return DebugHttp::erro(QStringLiteral("504 Gateway Timeout"),
                           QStringLiteral("a interface não respondeu em 10 s"),
                           tipo);
}

Resposta RotasDoServidor::gravarNaPrincipal(std::function<bool()> escrita)
{
    const std::optional<bool> gravou = naPrincipal<bool>(std::move(escrita), m_limites.agente);
    if (!gravou)
        return semResposta(tipoJson);
    if (!*gravou)
        return DebugHttp::erro(RespostasDaApi::falhaInterna, naoGravouNoHistorico(), tipoJson);
    return DebugHttp::ok();
}

// ---- the agent gate ------------------------------------------------------------

void RotasDoServidor::atenderAgente(const Pedido &pedido, const Responder &responder)
{
    const auto responder_ = [&](const QString &status, const QJsonValue &corpo) {
        responder(Resposta{status, compacto(corpo, QByteArrayLiteral("{}")), tipoJsonUtf8});
    };
    if (const auto negado = recusa(pedido, m_porta)) {
        responder(*negado);
        return;
    }
    QJsonObject corpo;
    if (pedido.metodo == QLatin1String("POST")) {
        const QJsonDocument documento = QJsonDocument::fromJson(pedido.corpo);
        if (!documento.isObject()) {
            responder_(RespostasDaApi::pedidoRuim,
                       QJsonObject{{QStringLiteral("error"),
                                    QStringLiteral("corpo precisa ser um objeto JSON")}});
            return;
        }
        corpo = documento.object();
        if (const auto campo = DebugHttp::campoComSubstitutoSolto(corpo)) {
            responder_(
                RespostasDaApi::pedidoRuim,
                QJsonObject{
                    {QStringLiteral("error"),
                     QStringLiteral("%1 tem meio par substituto sem o seu par").arg(*campo)}});
            return;
        }
    }
    const qsizetype interrogacao = pedido.alvo.indexOf(u'?');
    QString rota = interrogacao < 0 ? pedido.alvo : pedido.alvo.left(interrogacao);
    if (rota.isEmpty())
        rota = pedido.alvo.mid(interrogacao + 1);
    const QMap<QString, QString> consulta = DebugHttp::consulta(pedido.alvo);

    const auto apresentando
        = QJsonObject{{QStringLiteral("error"), QStringLiteral("app ainda subindo")}};
    if (!m_ganchos.onAgente) {
        responder(
            Resposta{RespostasDaApi::indisponivel, compacto(apresentando, {}), tipoJsonUtf8, 1});
        return;
    }
    const QString metodo = pedido.metodo;
    auto &gancho = m_ganchos.onAgente;
    std::function<RespostaDoAgente()> chamada
        = [&gancho, metodo, rota, consulta, corpo, apresentando] {
              if (const auto funcao = gancho.get())
                  return funcao(metodo, rota, consulta, corpo);
              return RespostaDoAgente{RespostasDaApi::indisponivel, apresentando, 1};
          };
    const auto responderCom = [responder](const std::optional<RespostaDoAgente> &resposta,
                                          const Resposta &semResposta) {
        if (!resposta)
            return responder(semResposta);
        responder(Resposta{resposta->status,
                           compacto(resposta->corpo, QByteArrayLiteral("{}")),
                           tipoJsonUtf8,
                           resposta->tenteDepois});
    };
    if (NaPrincipal::estaNaPrincipal()) {
        responderCom(chamada(), semResposta(tipoJsonUtf8));
        return;
    }
    // The task calls never wait for the main thread: the task file's owner puts them in
    // line here, in the order they came, and they are answered beside the server once
    // their change is in the file; the window is told afterwards.
    const auto tarefas = rota == CaminhosDaApi::tarefas && (metodo == u"GET" || metodo == u"POST")
                             ? m_ganchos.onTarefasDoAgente.get()
                             : nullptr;
    if (tarefas) {
        if (m_parando) {
            responder(semResposta(tipoJsonUtf8));
            return;
        }
        aoLado([resposta = tarefas(metodo, consulta, corpo), responderCom] {
            responderCom(resposta ? std::optional(resposta()) : std::nullopt,
                         DebugHttp::erro(RespostasDaApi::indisponivel,
                                         QStringLiteral("app saindo"),
                                         tipoJsonUtf8));
        });
        return;
    }
    // Queued here, so the calls reach the main thread in the order they came; the answer is
    // waited for beside the server, which reads the next requests meanwhile. A 504 means the
    // change was not made: a call still queued when the limit passes is withdrawn, so an agent
    // that tries again does not make it twice.
    const auto caixa = NaPrincipal::enviar<RespostaDoAgente>(m_principal, std::move(chamada));
    aoLado([this, caixa, responderCom] {
        const auto resposta
            = caixa
                  ? NaPrincipal::aguardar(*caixa, {m_limites.agente, m_limites.relogio, &m_parando})
                  : std::nullopt;
        responderCom(resposta, semResposta(tipoJsonUtf8));
    });
}

void RotasDoServidor::aoLado(std::function<void()> espera)
{
    {
        const std::lock_guard lock(m_mutexDasEsperas);
        ++m_esperas;
    }
    m_pool.start([this, espera = std::move(espera)] {
        espera();
        // The last touch of this object: its destructor waits for the count to reach zero.
        const std::lock_guard lock(m_mutexDasEsperas);
        --m_esperas;
        m_semEsperas.notify_all();
    });
}

void RotasDoServidor::foraDoServidor(std::function<Resposta()> rota, const Responder &responder)
{
    if (NaPrincipal::estaNaPrincipal()) {
        responder(rota());
        return;
    }
    // Nothing is begun once the server is going away: the caller is told, nothing is written.
    if (m_parando) {
        responder(semResposta(tipoJson));
        return;
    }
    aoLado([rota = std::move(rota), responder] { responder(rota()); });
}

RotasDoServidor::~RotasDoServidor()
{
    // A call still queued is withdrawn at once; one already begun ran on the main thread,
    // which is here now, so every wait ends.
    m_parando = true;
    std::unique_lock lock(m_mutexDasEsperas);
    m_semEsperas.wait(lock, [this] { return m_esperas == 0; });
}

// ---- the route table -----------------------------------------------------------

void RotasDoServidor::respond(const Pedido &pedido, const Responder &responder)
{
    if (const auto negado = recusa(pedido, m_porta)) {
        responder(*negado);
        return;
    }
    const QString &caminho = pedido.caminho;
    const QString &metodo = pedido.metodo;
    // Body bytes pass through UTF-8 text first, as the route table receives them.
    const auto corpo
        = [&] { return DebugHttp::objetoDoCorpo(QString::fromUtf8(pedido.corpo).toUtf8()); };

    if (metodo == QLatin1String("POST")) {
        // No file can hold half of a surrogate pair: refused before any route writes it.
        if (const auto campo = DebugHttp::campoComSubstitutoSolto(corpo()))
            return responder(
                faltou(QStringLiteral("%1 tem meio par substituto sem o seu par").arg(*campo)));
        if (caminho == CaminhosDaApi::ditar || caminho == CaminhosDaApi::ditarNaApi)
            return responder(rotaDoTexto(corpo()));
        if (caminho == CaminhosDaApi::registro)
            return responder(rotaDoRegistro(corpo()));
        if (caminho == CaminhosDaApi::mudancas)
            return rotaDasMudancas(corpo(), responder);
        if (caminho == CaminhosDaApi::apagarRegistro)
            return responder(rotaDeApagar(corpo()));
        if (caminho == CaminhosDaApi::registroDoDia) {
            const auto textoDoDia = naoVazio(corpo(), QStringLiteral("texto"));
            if (!textoDoDia)
                return responder(faltou(QStringLiteral("campo texto ausente")));
            const auto registrar = m_ganchos.onRegistroDoDia.get();
            if (!registrar)
                return responder(semGancho());
            // Written off the main thread; answered once the line is in the history.
            return foraDoServidor(
                [registrar, texto = *textoDoDia] {
                    return registrar(texto) ? DebugHttp::ok()
                                            : DebugHttp::erro(RespostasDaApi::falhaInterna,
                                                              naoGravouNoHistorico(),
                                                              tipoJson);
                },
                responder);
        }
        if (caminho == CaminhosDaApi::filtro) {
            enfileirar(m_ganchos.onFiltro, naoVazio(corpo(), QStringLiteral("projeto")));
            return responder(DebugHttp::ok());
        }
        if (caminho == CaminhosDaApi::tecla) {
            const QJsonObject valores = corpo();
            const auto tecla = naoVazio(valores, QStringLiteral("c"));
            if (!tecla)
                return responder(faltou(QStringLiteral("campo c ausente")));
            enfileirar(m_ganchos.onTecla,
                       *tecla,
                       booleano(valores, QStringLiteral("shift"), false),
                       booleano(valores, QStringLiteral("cmd"), false),
                       booleano(valores, QStringLiteral("alt"), false));
            return responder(DebugHttp::ok());
        }
        if (caminho == CaminhosDaApi::ack || caminho == CaminhosDaApi::recebido)
            return foraDoServidor([this, c = corpo()] { return rotaDoRecebimento(c); }, responder);
        if (caminho == CaminhosDaApi::acompanhar) {
            const auto demanda = naoVazio(corpo(), QStringLiteral("demanda"));
            if (!demanda)
                return responder(faltou(QStringLiteral("campo demanda ausente")));
            enfileirar(m_ganchos.onAcompanhar, *demanda);
            return responder(DebugHttp::ok());
        }
        if (caminho == CaminhosDaApi::conversa)
            return responder(rotaDaConversa(corpo()));
        if (caminho == CaminhosDaApi::relato)
            return responder(rotaDoRelato(corpo()));
        if (caminho == CaminhosDaApi::reenvio)
            return responder(rotaDoReenvio(corpo()));
        if (caminho == CaminhosDaApi::retranscrever) {
            const auto audio = textoDoCorpo(corpo(), QStringLiteral("audio"));
            // The empty name would be the recordings folder itself.
            if (!audio || audio->isEmpty() || audio->contains(u'/')
                || audio->contains(QLatin1String("..")))
                return responder(faltou(QStringLiteral("áudio inválido")));
            enfileirar(m_ganchos.onRetranscribe, *audio);
            return responder(DebugHttp::ok());
        }
    }
    if (metodo == QLatin1String("GET")) {
        if (CaminhosDaApi::ehLink(caminho))
            return responder(rotaDoLink(caminho));
        if (caminho == CaminhosDaApi::situacaoDasThreads) {
            const QStringList ids = DebugHttp::idsDaConsulta(pedido.alvo);
            if (ids.isEmpty())
                return responder(faltou(QStringLiteral("parâmetro ids ausente")));
            return foraDoServidor(
                [servicos = m_servicos, ids] {
                    const Result<QJsonObject> situacao = servicos->situacao(ids);
                    if (!situacao)
                        return DebugHttp::erro(
                            RespostasDaApi::indisponivel, situacao.message(), tipoJson);
                    return Resposta{RespostasDaApi::ok,
                                    compacto(*situacao, QByteArrayLiteral("{}")),
                                    tipoJsonUtf8};
                },
                responder);
        }
    }
    if (caminho == CaminhosDaApi::diagnostico)
        return responder(Resposta{RespostasDaApi::ok, DebugPage::diagnostico().toUtf8(), html});
    if (caminho == CaminhosDaApi::estado)
        return responder(Resposta{RespostasDaApi::ok, state(), tipoJsonUtf8});
    if (caminho == CaminhosDaApi::canais)
        return responder(Resposta{RespostasDaApi::ok,
                                  compacto(m_servicos->estadoDoCanal(), QByteArrayLiteral("[]")),
                                  tipoJsonUtf8});
    if (caminho == CaminhosDaApi::interface)
        return responder(rotaDaInterface());
    if (caminho.startsWith(CaminhosDaApi::prefixoDoAudio))
        return responder(rotaDoAudio(caminho));
    // A route that is there, asked with a method it does not take.
    if (metodo != QLatin1String("POST") && CaminhosDaApi::soPost.contains(caminho))
        return responder(
            DebugHttp::erro(RespostasDaApi::metodoErrado,
                            QStringLiteral("%1 não vale em %2; use POST").arg(metodo, caminho),
                            tipoJson));
    if (metodo != QLatin1String("GET") && metodo != QLatin1String("HEAD")
        && (caminho == CaminhosDaApi::situacaoDasThreads || CaminhosDaApi::ehLink(caminho)))
        return responder(
            DebugHttp::erro(RespostasDaApi::metodoErrado,
                            QStringLiteral("%1 não vale em %2; use GET").arg(metodo, caminho),
                            tipoJson));
    responder(
        Resposta{RespostasDaApi::naoAchado, QStringLiteral("não encontrado").toUtf8(), textoPlano});
}

Resposta RotasDoServidor::rotaDoTexto(const QJsonObject &corpo)
{
    auto textoDoPedido = aparado(corpo, QStringLiteral("text"));
    if (!textoDoPedido)
        return faltou(QStringLiteral("campo text ausente ou vazio"));
    const QString origem
        = textoDoCorpo(corpo, QStringLiteral("source")).value_or(QStringLiteral("desconhecido"));
    const QStringList anexos = DebugHttp::caminhosDeAnexos(corpo.value(QStringLiteral("anexos")));
    const QString completo = *textoDoPedido + m_servicos->blocoDeAnexos(anexos);
    const QString thread = aparado(corpo, QStringLiteral("thread"))
                               .value_or(m_servicos->novaThread(QStringLiteral("th")));
    auto titulo = textoDoCorpo(corpo, QStringLiteral("titulo"));
    if (!titulo)
        titulo = textoDoCorpo(corpo, QStringLiteral("title"));
    if (titulo)
        titulo = Utils::Strings::nilSeVazio(titulo->trimmed());
    enfileirar(m_ganchos.onDictate, completo, origem, thread, titulo);
    return DebugHttp::json(RespostasDaApi::ok,
                           QJsonObject{{QStringLiteral("ok"), true},
                                       {QStringLiteral("thread"), thread},
                                       {QStringLiteral("link"), m_servicos->linkDaThread(thread)}},
                           tipoJson);
}

Resposta RotasDoServidor::rotaDoRegistro(const QJsonObject &corpo)
{
    const auto projeto = aparado(corpo, QStringLiteral("projeto"));
    const auto textoDoRegistro = aparado(corpo, QStringLiteral("texto"));
    if (!projeto || !textoDoRegistro)
        return faltou(QStringLiteral("campos obrigatórios: projeto e texto"));
    const auto thread = naoVazio(corpo, QStringLiteral("thread"));
    const auto pai = naoVazio(corpo, QStringLiteral("pai"));
    const auto titulo = naoVazio(corpo, QStringLiteral("titulo"));
    const auto registrar = m_ganchos.onRegistro.get();
    if (!registrar)
        return DebugHttp::erro(
            RespostasDaApi::indisponivel, QStringLiteral("registro indisponível"), tipoJson);
    const auto resposta = naPrincipal<RespostaDoGancho>(
        [registrar, p = *projeto, t = *textoDoRegistro, thread, pai, titulo] {
            return registrar(p, t, thread, pai, titulo);
        },
        m_limites.agente);
    if (!resposta)
        return semResposta(tipoJson);
    return DebugHttp::json(resposta->status, resposta->corpo, tipoJson);
}

Resposta RotasDoServidor::rotaDeApagar(const QJsonObject &corpo)
{
    const auto demanda = naoVazio(corpo, QStringLiteral("demanda"));
    if (!demanda)
        return faltou(QStringLiteral("campo demanda ausente"));
    const auto apagar = m_ganchos.onApagarRegistro.get();
    if (!apagar)
        return semGancho();
    const std::optional<Result<void>> resultado
        = naPrincipal<Result<void>>([apagar, d = *demanda] { return apagar(d); }, m_limites.agente);
    if (!resultado)
        return semResposta(tipoJson);
    if (resultado->ok())
        return DebugHttp::ok();
    // The failure's code is its status: a record that is not there, or a store that did not
    // take the change (named with the file and why).
    const int codigo = resultado->code();
    const QString status = codigo == 404   ? RespostasDaApi::naoAchado
                           : codigo == 503 ? RespostasDaApi::indisponivel
                                           : RespostasDaApi::falhaInterna;
    return DebugHttp::erro(status, resultado->message(), tipoJson);
}

Resposta RotasDoServidor::rotaDoRecebimento(const QJsonObject &corpo)
{
    const auto demanda = aparado(corpo, QStringLiteral("demanda"));
    if (!demanda)
        return faltou(QStringLiteral("campo demanda ausente"));
    const auto thread = textoDoCorpo(corpo, QStringLiteral("thread"));
    const auto projeto = textoDoCorpo(corpo, QStringLiteral("project"));
    const auto titulo = textoDoCorpo(corpo, QStringLiteral("titulo"));
    const auto confirmar = m_ganchos.onAck.get();
    if (!confirmar)
        return semGancho();
    // Written here, off the main thread, and answered once the line is in the history, so a
    // status asked for next sees it; the hook hands the window its reload. The title goes in
    // first, and only with the acknowledgement.
    const Result<void> tituloGravado = titulo && thread && !thread->isEmpty()
                                           ? m_servicos->gravarTituloDoAgente(*titulo, *thread)
                                           : Result<void>();
    if (!confirmar(*demanda, thread, projeto))
        return DebugHttp::erro(RespostasDaApi::falhaInterna, naoGravouNoHistorico(), tipoJson);
    return feitoSemTitulo(tituloGravado);
}

Resposta RotasDoServidor::rotaDoRelato(const QJsonObject &corpo)
{
    const auto resumo = aparado(corpo, QStringLiteral("summary"));
    if (!resumo)
        return faltou(QStringLiteral("campo summary ausente"));
    const QString projeto = textoDoCorpo(corpo, QStringLiteral("project"))
                                .value_or(traduzido(QStringLiteral("Quenvar")));
    const bool ok = booleano(corpo, QStringLiteral("ok"), true);
    const auto demanda = textoAparado(corpo, QStringLiteral("demanda"));
    const auto thread = textoAparado(corpo, QStringLiteral("thread"));
    const auto titulo = textoDoCorpo(corpo, QStringLiteral("titulo"));
    const auto relatar = m_ganchos.onReport.get();
    if (!relatar)
        return semGancho();
    const auto tituloDaThread = titulo && thread && !thread->isEmpty() ? titulo : std::nullopt;
    const History::Relato relato{
        .projeto = projeto,
        .resumo = *resumo,
        .ok = ok,
        .demanda = demanda,
        .thread = thread,
        .links = DebugHttp::listaDeTextos(corpo.value(QStringLiteral("links"))),
    };
    auto tituloGravado = std::make_shared<Result<void>>();
    Resposta resposta = gravarNaPrincipal(
        [servicos = m_servicos, relatar, tituloDaThread, tituloGravado, relato] {
            if (tituloDaThread)
                *tituloGravado = servicos->gravarTituloDoAgente(*tituloDaThread, *relato.thread);
            return relatar(relato);
        });
    // Read only once the main thread ran the write: a call that timed out was withdrawn.
    if (resposta.status == RespostasDaApi::ok)
        return feitoSemTitulo(*tituloGravado);
    return resposta;
}

Resposta RotasDoServidor::rotaDaConversa(const QJsonObject &corpo)
{
    const auto pasta = textoDoCorpo(corpo, QStringLiteral("pasta"));
    const auto mensagem = aparado(corpo, QStringLiteral("text"));
    if (!pasta || !mensagem)
        return faltou(QStringLiteral("pasta e text são obrigatórios"));
    // Without background conversations nothing would take the message: say so, never "ok".
    if (!m_ganchos.onConversa)
        return DebugHttp::erro(RespostasDaApi::indisponivel,
                               QStringLiteral("conversas em segundo plano indisponíveis"),
                               tipoJson);
    enfileirar(m_ganchos.onConversa,
               *pasta,
               *mensagem,
               booleano(corpo, QStringLiteral("acompanhar"), false));
    return DebugHttp::ok();
}

Resposta RotasDoServidor::rotaDoReenvio(const QJsonObject &corpo)
{
    const auto textoDoPedido = aparado(corpo, QStringLiteral("text"));
    if (!textoDoPedido)
        return faltou(QStringLiteral("campo text ausente"));
    const auto sessao = naoVazio(corpo, QStringLiteral("session"));
    const QString destino
        = textoDoCorpo(corpo, QStringLiteral("title")).value_or(sessao.value_or(QString()));
    enfileirar(m_ganchos.onResend, *textoDoPedido, destino, sessao);
    return DebugHttp::ok();
}

Resposta RotasDoServidor::rotaDoLink(const QString &caminho)
{
    const QString tipo = caminho.startsWith(CaminhosDaApi::linkDaThread) ? QStringLiteral("thread")
                         : caminho.startsWith(CaminhosDaApi::linkDoProjeto)
                             ? QStringLiteral("projeto")
                             : QStringLiteral("demanda");
    const QString valor = DebugHttp::decodificar(caminho.mid(3)).value_or(QString());
    const Resposta semAlvo{
        RespostasDaApi::pedidoRuim, QStringLiteral("link sem alvo").toUtf8(), textoPlanoUtf8};
    if (valor.isEmpty())
        return semAlvo;
    QUrl url;
    url.setScheme(QStringLiteral("quenvar"));
    url.setHost(tipo);
    url.setPath(u'/' + valor, QUrl::DecodedMode);
    const auto alvo = url.isValid() ? m_servicos->alvoDoLink(url) : std::nullopt;
    if (!alvo)
        return semAlvo;
    enfileirar(m_ganchos.onLink, *alvo);
    return Resposta{RespostasDaApi::ok, DebugPage::abrindo(valor).toUtf8(), html};
}

Resposta RotasDoServidor::rotaDaInterface()
{
    if (!m_ganchos.estadoDaLista)
        return DebugHttp::erro(
            RespostasDaApi::indisponivel, QStringLiteral("janela fechada"), tipoJson);
    auto &gancho = m_ganchos.estadoDaLista;
    const auto retrato = naPrincipal<QJsonObject>(
        [&gancho] {
            const auto funcao = gancho.get();
            return funcao ? funcao() : QJsonObject();
        },
        m_limites.interface);
    if (!retrato)
        return DebugHttp::erro(
            RespostasDaApi::indisponivel, QStringLiteral("interface ocupada"), tipoJson);
    return DebugHttp::json(RespostasDaApi::ok, *retrato, tipoJsonUtf8);
}

Resposta RotasDoServidor::rotaDoAudio(const QString &caminho)
{
    const QString nome = DebugHttp::decodificar(caminho.mid(7)).value_or(QString());
    if (nome.contains(u'/') || nome.contains(QLatin1String("..")))
        return Resposta{RespostasDaApi::pedidoRuim, {}, textoPlano};
    const QString arquivo = Config::directory() + QStringLiteral("/audio/") + nome;
    const auto bytes = QFileInfo(arquivo).isFile() ? Utils::IO::readFile(arquivo)
                                                   : Result<QByteArray>::failure(QString());
    if (!bytes)
        return Resposta{RespostasDaApi::naoAchado, {}, textoPlano};
    return Resposta{RespostasDaApi::ok, *bytes, QStringLiteral("audio/mp4")};
}

void RotasDoServidor::rotaDasMudancas(const QJsonObject &corpo, const Responder &responder)
{
    const QJsonValue valor = corpo.value(QStringLiteral("mudancas"));
    const QJsonArray mudancas = valor.toArray();
    const bool lista
        = valor.isArray() && std::all_of(mudancas.begin(), mudancas.end(), [](const QJsonValue &m) {
              return m.isObject();
          });
    if (!lista) {
        responder(faltou(QStringLiteral("mudancas precisa ser uma lista")));
        return;
    }
    // The sync engine answers when it is done; the server goes on meanwhile.
    NaPrincipal::enfileirar(m_principal, [servicos = m_servicos, mudancas, responder] {
        servicos->enviarMudancas(
            mudancas, [responder](const QString &status, const QJsonObject &obj) {
                responder(Resposta{status, compacto(obj, QByteArrayLiteral("{}")), tipoJson});
            });
    });
}

// ---- state and log -------------------------------------------------------------

QByteArray RotasDoServidor::state()
{
    const Config config = Config::load();
    const QJsonObject ajustes{
        {QStringLiteral("hotkey"), config.hotkey},
        {QStringLiteral("locale"), config.locale},
        {QStringLiteral("model"), config.model},
        {QStringLiteral("autoRoute"), config.autoRoute},
        {QStringLiteral("fallback"), config.session},
        {QStringLiteral("microphone"),
         config.inputDeviceUID.isEmpty() ? QStringLiteral("padrão do sistema")
                                         : config.inputDeviceUID},
        {QStringLiteral("vocabulary"), QJsonArray::fromStringList(config.contextualStrings)},
    };
    QJsonArray destinos;
    for (const Destination &destino : m_servicos->destinos(config.destinations))
        destinos.append(
            QJsonObject{{QStringLiteral("session"), destino.session},
                        {QStringLiteral("about"), destino.about},
                        {QStringLiteral("title"), destino.title.value_or(destino.session)}});
    QJsonArray sessoes;
    for (const SessaoViva &sessao : m_servicos->sessoesVivas())
        sessoes.append(QJsonObject{{QStringLiteral("name"), sessao.name},
                                   {QStringLiteral("cwd"), sessao.cwd},
                                   {QStringLiteral("kind"), sessao.kind},
                                   {QStringLiteral("status"), sessao.status}});
    QJsonArray historico;
    for (const EntradaDoHistorico &entrada : m_servicos->historicoRecente(40))
        historico.append(QJsonObject{
            {QStringLiteral("at"), entrada.at.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("transcript"), entrada.transcript},
            {QStringLiteral("session"), entrada.session},
            {QStringLiteral("title"), entrada.title},
            {QStringLiteral("source"), entrada.source},
            {QStringLiteral("kind"), entrada.kind},
            {QStringLiteral("delivered"), entrada.delivered},
            {QStringLiteral("audio"), ouNulo(entrada.audio)},
            {QStringLiteral("prompt"), ouNulo(entrada.prompt)},
            {QStringLiteral("chars"), int(Utils::Strings::graphemeCount(entrada.transcript))},
        });
    const auto inbox = m_ganchos.inboxSnapshot.get();
    const QJsonObject estado{
        {QStringLiteral("config"), ajustes},
        {QStringLiteral("destinations"), destinos},
        {QStringLiteral("startable"), QJsonArray::fromStringList(m_servicos->projetosIniciaveis())},
        {QStringLiteral("sessions"), sessoes},
        {QStringLiteral("history"), historico},
        {QStringLiteral("inbox"),
         inbox ? inbox() : QJsonObject{{QStringLiteral("configured"), false}}},
        {QStringLiteral("log"), QJsonArray::fromStringList(logTail(300))},
    };
    return compacto(estado, QByteArrayLiteral("{}"));
}

QStringList RotasDoServidor::logTail(int lines)
{
    // The log only grows: read back from its end until enough whole lines are in hand.
    QFile arquivo(Log::caminho());
    if (lines <= 0 || !arquivo.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 bloco = 64 * 1024;
    qint64 inicio = arquivo.size();
    QByteArray cauda;
    QList<QByteArray> pecas;
    for (;;) {
        const qint64 tamanho = qMin(bloco, inicio);
        inicio -= tamanho;
        if (!arquivo.seek(inicio))
            return {};
        cauda.prepend(arquivo.read(tamanho));
        pecas = cauda.split('\n');
        // Until the start of the file is reached, the first piece may be part of a line.
        if (inicio > 0)
            pecas.removeFirst();
        pecas.removeIf([](const QByteArray &peca) { return peca.isEmpty(); });
        if (inicio == 0 || pecas.size() >= lines)
            break;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QStringList resultado;
    for (qsizetype i = pecas.size() - 1; i >= 0 && resultado.size() < lines; --i) {
        QString linha = decoder.decode(pecas[i]);
        if (decoder.hasError())
            return {};
        resultado << linha;
    }
    return resultado;
}
