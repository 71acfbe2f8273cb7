#include "base/api/Http.h"

#include <algorithm>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringDecoder>

#include "base/core/Strings.h"
#include "base/net/StatusDaResposta.h"

namespace DebugHttp {

const QString tipoJson = QStringLiteral("application/json");
const QString tipoJsonUtf8 = QStringLiteral("application/json; charset=utf-8");

namespace {

const QByteArray separador("\r\n\r\n");

// Splits at the first `sep` only, dropping empty pieces (so ":x" gives one piece "x").
QStringList dividirUmaVez(const QString &texto, QChar sep)
{
    const qsizetype at = texto.indexOf(sep);
    QStringList pecas;
    if (at < 0) {
        if (!texto.isEmpty())
            pecas << texto;
        return pecas;
    }
    const QString antes = texto.left(at);
    const QString depois = texto.mid(at + 1);
    if (!antes.isEmpty())
        pecas << antes;
    if (!depois.isEmpty())
        pecas << depois;
    return pecas;
}

// Name and value of a header line, when the line splits into exactly two pieces.
std::optional<std::pair<QString, QString>> campo(const QString &linha)
{
    const QStringList pecas = dividirUmaVez(linha, u':');
    if (pecas.size() != 2)
        return std::nullopt;
    return std::pair{Utils::Strings::trimmedSpacesAndTabs(pecas[0]).toLower(),
                     Utils::Strings::trimmedSpacesAndTabs(pecas[1])};
}

bool algarismosSo(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
}

// Whether the connection can carry another request after this one: HTTP/1.1, no "close",
// and an end the reader knows (one plain Content-Length, no other framing). A HEAD answer
// carries its body, so its end would not be where the client looks for it.
bool podeManter(const QStringList &linhasDoCabecalho, const QStringList &partes)
{
    if (partes.size() != 3 || partes[2] != QLatin1String("HTTP/1.1")
        || partes[0] == QLatin1String("HEAD"))
        return false;
    int comprimentos = 0;
    for (qsizetype i = 1; i < linhasDoCabecalho.size(); ++i) {
        const auto par = campo(linhasDoCabecalho[i]);
        if (!par)
            continue;
        if (par->first == QLatin1String("transfer-encoding"))
            return false;
        if (par->first == QLatin1String("content-length")
            && (++comprimentos > 1 || !algarismosSo(par->second)))
            return false;
        if (par->first == QLatin1String("connection"))
            for (const QString &opcao : par->second.split(u','))
                if (opcao.trimmed().compare(QLatin1String("close"), Qt::CaseInsensitive) == 0)
                    return false;
    }
    return true;
}

// A request line as a later request on a kept connection must have it.
bool linhaDePedido(const QStringList &partes)
{
    return partes.size() == 3 && !partes[0].isEmpty() && partes[1].startsWith(u'/')
           && partes[2].startsWith(QLatin1String("HTTP/1."));
}

bool temSubstitutoSolto(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

// ---- reading -------------------------------------------------------------------

Leitor::Leitor(QByteArray seguinte)
    : m_buffer(std::move(seguinte))
    , m_seguinte(true)
{}

Leitura Leitor::acrescentar(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    return avaliar(false);
}

Leitura Leitor::terminou()
{
    return avaliar(true);
}

Leitura Leitor::avaliar(bool fim)
{
    if (m_buffer.size() > limiteDoPedido)
        return Leitura::GrandeDemais;
    if (m_seguinte && m_fimDoCabecalho < 0 && m_procurado == 0) {
        // Blank lines between requests are no request.
        qsizetype brancos = 0;
        while (brancos < m_buffer.size()
               && (m_buffer.at(brancos) == '\r' || m_buffer.at(brancos) == '\n'))
            ++brancos;
        m_buffer.remove(0, brancos);
    }
    // A peer that sent nothing asked nothing.
    const Leitura cortado = m_buffer.isEmpty() ? Leitura::Fechar : Leitura::Interrompido;
    if (m_fimDoCabecalho < 0) {
        const qsizetype desde = qMax<qsizetype>(0, m_procurado - (separador.size() - 1));
        const qsizetype at = m_buffer.indexOf(separador, desde);
        if (at < 0) {
            m_procurado = m_buffer.size();
            return fim ? cortado : Leitura::Incompleto;
        }
        m_fimDoCabecalho = at;
        m_pedido.cabecalho = QString::fromUtf8(m_buffer.left(at));
        // The head is complete: later chunks only add body bytes.
        m_tamanhoDoCorpo = contentLength(m_pedido.cabecalho);
    }
    const qsizetype inicioDoCorpo = m_fimDoCabecalho + separador.size();
    if (m_buffer.size() - inicioDoCorpo < m_tamanhoDoCorpo)
        return fim ? cortado : Leitura::Incompleto;

    const QStringList todas = linhas(m_pedido.cabecalho);
    if (todas.isEmpty())
        return Leitura::Interrompido;
    const QStringList partes = todas.first().split(u' ', Qt::SkipEmptyParts);
    // After a kept answer, bytes that are no request mean the client and the server no longer
    // agree where requests begin.
    if (m_seguinte && !linhaDePedido(partes))
        return Leitura::Malformado;
    m_pedido.metodo = partes.value(0, QStringLiteral("GET"));
    m_pedido.alvo = partes.value(1, QStringLiteral("/"));
    m_pedido.caminho = caminhoDe(m_pedido.alvo);
    m_pedido.manter = podeManter(todas, partes);
    if (m_pedido.manter) {
        m_pedido.corpo = m_buffer.mid(inicioDoCorpo, m_tamanhoDoCorpo);
        m_restante = m_buffer.mid(inicioDoCorpo + m_tamanhoDoCorpo);
    } else {
        m_pedido.corpo = m_buffer.mid(inicioDoCorpo);
    }
    return Leitura::Pronto;
}

QStringList linhas(const QString &cabecalho)
{
    return cabecalho.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

qint64 contentLength(const QString &cabecalho)
{
    for (const QString &linha : linhas(cabecalho)) {
        const auto par = campo(linha);
        if (!par || par->first != QLatin1String("content-length"))
            continue;
        bool ok = false;
        const qint64 valor = par->second.toLongLong(&ok, 10);
        return ok ? valor : 0;
    }
    return 0;
}

std::optional<QString> cabecalho(const QString &cabecalho, const QString &nome)
{
    const QStringList todas = linhas(cabecalho);
    for (qsizetype i = 1; i < todas.size(); ++i) {
        const auto par = campo(todas[i]);
        if (par && par->first == nome)
            return par->second;
    }
    return std::nullopt;
}

QString caminhoDe(const QString &alvo)
{
    const QStringList pecas = alvo.split(u'?', Qt::SkipEmptyParts);
    return pecas.isEmpty() ? alvo : pecas.first();
}

// ---- writing -------------------------------------------------------------------

QByteArray escrever(const Resposta &resposta, bool manter)
{
    QByteArray bytes
        = QStringLiteral("HTTP/1.1 %1\r\nContent-Type: %2\r\nContent-Length: %3\r\n")
              .arg(resposta.status, resposta.tipo, QString::number(resposta.corpo.size()))
              .toUtf8();
    if (resposta.tenteDepois)
        bytes += "Retry-After: " + QByteArray::number(*resposta.tenteDepois) + "\r\n";
    bytes += manter ? QByteArrayLiteral("Cache-Control: no-store\r\nConnection: keep-alive\r\n\r\n")
                    : QByteArrayLiteral("Cache-Control: no-store\r\nConnection: close\r\n\r\n");
    bytes += resposta.corpo;
    return bytes;
}

// ---- checks --------------------------------------------------------------------

bool hostLocal(const QString &head)
{
    const QString host = cabecalho(head, QStringLiteral("host")).value_or(QString());
    const QString nome = host.split(u':', Qt::SkipEmptyParts).value(0).toLower();
    return nome == QLatin1String("127.0.0.1") || nome == QLatin1String("localhost");
}

bool origemAceita(const QString &metodo, const QString &head, quint16 porta)
{
    if (metodo == QLatin1String("GET") || metodo == QLatin1String("HEAD"))
        return true;
    const auto origem = cabecalho(head, QStringLiteral("origin"));
    if (!origem)
        return true;
    const QString propria = QStringLiteral(":%1").arg(porta);
    const QString valor = origem->toLower();
    return valor == QLatin1String("http://127.0.0.1") + propria
           || valor == QLatin1String("http://localhost") + propria;
}

bool conteudoJson(const QString &head)
{
    return cabecalho(head, QStringLiteral("content-type"))
        .value_or(QString())
        .toLower()
        .startsWith(QLatin1String("application/json"));
}

// ---- values --------------------------------------------------------------------

std::optional<QString> campoComSubstitutoSolto(const QJsonValue &valor)
{
    if (valor.isString())
        return temSubstitutoSolto(valor.toString()) ? std::optional(QString()) : std::nullopt;
    if (valor.isArray()) {
        const QJsonArray lista = valor.toArray();
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (const auto dentro = campoComSubstitutoSolto(lista.at(i)))
                return QStringLiteral("[%1]").arg(i) + *dentro;
        return std::nullopt;
    }
    if (valor.isObject()) {
        const QJsonObject objeto = valor.toObject();
        for (auto it = objeto.begin(); it != objeto.end(); ++it) {
            if (temSubstitutoSolto(it.key()))
                return it.key();
            if (const auto dentro = campoComSubstitutoSolto(it.value()))
                return dentro->isEmpty() || dentro->startsWith(u'[') ? it.key() + *dentro
                                                                     : it.key() + u'.' + *dentro;
        }
    }
    return std::nullopt;
}

std::optional<QString> decodificar(const QString &texto)
{
    const QByteArray entrada = texto.toUtf8();
    QByteArray bytes;
    bytes.reserve(entrada.size());
    for (qsizetype i = 0; i < entrada.size(); ++i) {
        const char c = entrada.at(i);
        if (c != '%') {
            bytes.append(c);
            continue;
        }
        if (i + 2 >= entrada.size())
            return std::nullopt;
        const int alto = Utils::Strings::valorHex(entrada.at(i + 1));
        const int baixo = Utils::Strings::valorHex(entrada.at(i + 2));
        if (alto < 0 || baixo < 0)
            return std::nullopt;
        bytes.append(char(alto * 16 + baixo));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString resultado = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return resultado;
}

QMap<QString, QString> consulta(const QString &alvo)
{
    QMap<QString, QString> resultado;
    const QStringList partes = dividirUmaVez(alvo, u'?');
    if (partes.size() < 2)
        return resultado;
    const QString &texto = partes[1];
    const auto decodificado = [](const QString &parte) {
        QString comEspacos = parte;
        comEspacos.replace(u'+', u' ');
        return decodificar(comEspacos).value_or(parte);
    };
    for (const QString &peca : texto.split(u'&', Qt::SkipEmptyParts)) {
        const QStringList chaveValor = dividirUmaVez(peca, u'=');
        if (chaveValor.isEmpty())
            continue;
        resultado.insert(decodificado(chaveValor[0]),
                         chaveValor.size() > 1 ? decodificado(chaveValor[1]) : QString());
    }
    return resultado;
}

QStringList idsDaConsulta(const QString &alvo)
{
    const qsizetype interrogacao = alvo.indexOf(u'?');
    if (interrogacao < 0)
        return {};
    for (const QString &peca : alvo.mid(interrogacao + 1).split(u'&', Qt::SkipEmptyParts)) {
        if (!peca.startsWith(QLatin1String("ids=")))
            continue;
        const auto valor = decodificar(peca.mid(4));
        if (!valor)
            return {};
        QStringList ids;
        for (const QString &id : valor->split(u','))
            if (const QString limpo = Utils::Strings::trimmedSpacesAndTabs(id); !limpo.isEmpty())
                ids << limpo;
        return ids;
    }
    return {};
}

QJsonObject objetoDoCorpo(const QByteArray &corpo)
{
    const QJsonDocument documento = QJsonDocument::fromJson(corpo);
    return documento.isObject() ? documento.object() : QJsonObject();
}

QStringList listaDeTextos(const QJsonValue &valor)
{
    QStringList brutos;
    if (valor.isArray()) {
        for (const QJsonValue &elemento : valor.toArray())
            if (elemento.isString())
                brutos << elemento.toString();
    } else if (valor.isString()) {
        brutos << valor.toString();
    }
    QStringList resultado;
    for (const QString &texto : std::as_const(brutos))
        if (const QString limpo = texto.trimmed(); !limpo.isEmpty())
            resultado << limpo;
    return resultado;
}

QStringList caminhosDeAnexos(const QJsonValue &valor)
{
    QStringList resultado;
    if (!valor.isArray())
        return resultado;
    for (const QJsonValue &elemento : valor.toArray()) {
        const QString caminho = elemento.toString();
        if (!elemento.isString() || !caminho.startsWith(u'/'))
            continue;
        const QFileInfo info(caminho);
        if (info.exists() && !info.isDir())
            resultado << caminho;
    }
    return resultado;
}

// ---- answers -------------------------------------------------------------------

Resposta json(const QString &status, const QJsonObject &objeto, const QString &tipo)
{
    return {status, QJsonDocument(objeto).toJson(QJsonDocument::Compact), tipo};
}

Resposta erro(const QString &status, const QString &mensagem, const QString &tipo)
{
    return json(status, QJsonObject{{QStringLiteral("error"), mensagem}}, tipo);
}

Resposta ok()
{
    return {StatusDaResposta::ok, QByteArrayLiteral("{\"ok\":true}"), tipoJson};
}

Resposta interrompido()
{
    return erro(StatusDaResposta::pedidoRuim,
                QStringLiteral("pedido incompleto: a conexão terminou antes do fim do pedido"),
                tipoJson);
}

Resposta grandeDemais()
{
    return erro(StatusDaResposta::grandeDemais,
                QStringLiteral("pedido maior que %1 bytes").arg(limiteDoPedido),
                tipoJson);
}

Resposta malformado()
{
    return erro(StatusDaResposta::pedidoRuim,
                QStringLiteral("pedido malformado: a linha do pedido não é método, alvo e versão"),
                tipoJson);
}

} // namespace DebugHttp
