#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

class QJsonValue;

// The local API's own HTTP/1.1: each request read whole and answered; the connection stays open
// for the next one when the request asked nothing else and its end is known.
namespace DebugHttp {

// Buffered bytes beyond this are answered 413 and the connection closed (decimal, not MiB).
constexpr qsizetype limiteDoPedido = 4'000'000;
constexpr qsizetype maximoPorLeitura = 65536;

struct Pedido
{
    QString metodo;
    QString alvo;      // the request target as it stood, query included
    QString caminho;   // the target before the first "?"
    QString cabecalho; // request line and header lines
    QByteArray corpo;  // every body byte received, even past Content-Length, unless `manter`
    // An HTTP/1.1 request that did not ask to close and whose end is known: the body is exactly
    // Content-Length bytes and what follows is the next request.
    bool manter = false;

    bool operator==(const Pedido &) const = default;
};

struct Resposta
{
    QString status; // "200 OK"
    QByteArray corpo;
    QString tipo;
    // Seconds a client should wait before asking again ("Retry-After"), when given.
    std::optional<int> tenteDepois = std::nullopt;

    bool operator==(const Resposta &) const = default;
};

// What the bytes received so far amount to.
enum class Leitura {
    Incompleto,   // read on
    Fechar,       // cancel the connection without answering (nothing was sent)
    Interrompido, // the peer stopped sending before the request was whole: 400
    GrandeDemais, // past limiteDoPedido: 413
    Malformado,   // a later request on a kept connection that is no request: 400
    Pronto,
};

// Incremental reader of one request. Searches for the blank line only in bytes not yet
// searched and reads the head once, so a request arriving in many chunks stays linear.
class Leitor
{
public:
    Leitor() = default;
    // The reader of a later request on a kept connection, starting with what came after the
    // last one. Empty lines before it are skipped; a request line that is not one is refused.
    explicit Leitor(QByteArray seguinte);

    Leitura acrescentar(const QByteArray &bytes);
    // The peer finished sending: what was not complete by now never will be.
    Leitura terminou();

    const Pedido &pedido() const { return m_pedido; }
    qsizetype tamanho() const { return m_buffer.size(); }
    // The bytes after a kept request: the start of the next.
    const QByteArray &restante() const { return m_restante; }

private:
    Leitura avaliar(bool fim);

    QByteArray m_buffer;
    qsizetype m_procurado = 0;
    qsizetype m_fimDoCabecalho = -1;
    qint64 m_tamanhoDoCorpo = 0;
    Pedido m_pedido;
    QByteArray m_restante;
    bool m_seguinte = false;
};

QStringList linhas(const QString &cabecalho);
qint64 contentLength(const QString &cabecalho);
// The first header line (request line skipped) whose lower-cased name is `nome`.
std::optional<QString> cabecalho(const QString &cabecalho, const QString &nome);
QString caminhoDe(const QString &alvo);

// The response head byte for byte, then the body; "Connection: keep-alive" when the
// connection stays open for the next request.
QByteArray escrever(const Resposta &resposta, bool manter = false);

// Host names only the loopback machine ("127.0.0.1" or "localhost", any port, any case).
bool hostLocal(const QString &cabecalho);
// A browser page elsewhere may post to a loopback port; only requests that change nothing
// (GET, HEAD) or come with no Origin or our own origin pass.
bool origemAceita(const QString &metodo, const QString &cabecalho, quint16 porta);
bool conteudoJson(const QString &cabecalho);

// The agent gate's query: "+" is a space, percent escapes decoded, a later key wins.
QMap<QString, QString> consulta(const QString &alvo);
// "ids=" of the query, comma separated, pieces trimmed of spaces and tabs.
QStringList idsDaConsulta(const QString &alvo);
// Percent-decodes UTF-8; nothing when an escape is malformed or the bytes are not UTF-8.
std::optional<QString> decodificar(const QString &texto);

// The first field (its key, "[i]" for an array's member) of the value whose text or key holds
// half of a surrogate pair, which no UTF-8 file can hold; nothing when all are whole.
std::optional<QString> campoComSubstitutoSolto(const QJsonValue &valor);

// The body as a JSON object; empty when it is not JSON or not an object.
QJsonObject objetoDoCorpo(const QByteArray &corpo);
// Strings of an array (or a lone string), trimmed, empty ones dropped.
QStringList listaDeTextos(const QJsonValue &valor);
// Absolute paths of existing regular files among the array's strings.
QStringList caminhosDeAnexos(const QJsonValue &valor);

// JSON answer helpers. Keys of objects come out sorted; slashes are not escaped.
Resposta json(const QString &status, const QJsonObject &objeto, const QString &tipo);
Resposta erro(const QString &status, const QString &mensagem, const QString &tipo);
Resposta ok();
// The answers to a request that cannot be read: cut short, or too large.
Resposta interrompido();
Resposta grandeDemais();
Resposta malformado();

extern const QString tipoJson;     // "application/json"
extern const QString tipoJsonUtf8; // "application/json; charset=utf-8"

} // namespace DebugHttp
