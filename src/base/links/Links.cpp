#include "base/links/Links.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QUrl>

#include "base/core/Strings.h"
#include "base/history/Texto.h"

namespace {

// What a URL path may hold as it is, beyond letters, digits and "-._~".
const QByteArray kPathAllowed = QByteArrayLiteral("!$&'()*+,/:=@");

QString withPayload(const QString &prefix, const QString &payload)
{
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(payload, kPathAllowed));
}

// One more round of percent-decoding; nothing when a "%" is not followed by two hex digits
// or the bytes are no UTF-8.
std::optional<QString> decodedOnce(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) != '%') {
            bytes.append(utf8.at(i));
            continue;
        }
        const int high = i + 1 < utf8.size() ? Utils::Strings::valorHex(utf8.at(i + 1)) : -1;
        const int low = i + 2 < utf8.size() ? Utils::Strings::valorHex(utf8.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString result = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

QString withoutEndSlashes(const QString &path)
{
    return Utils::Strings::trimmedOf(path, u"/");
}

} // namespace

namespace Links {

bool Alvo::operator==(const Alvo &other) const
{
    if (tipo != other.tipo)
        return false;
    return tipo == Tipo::dia ? agenda == other.agenda : valor == other.valor;
}

std::optional<Alvo> Alvo::fromUrl(const QUrl &url)
{
    if (url.scheme().toLower() != u"quenvar")
        return std::nullopt;
    // International host names come back in their ASCII form ("xn--dirio-yqa" for diário).
    const QString host
        = QUrl::fromAce(url.host(QUrl::FullyEncoded).toLatin1(), QUrl::IgnoreIDNWhitelist)
              .toLower();
    const QString chave
        = decodedOnce(withoutEndSlashes(url.path(QUrl::FullyDecoded))).value_or(QString());

    const auto named = [&](Tipo tipo) -> std::optional<Alvo> {
        if (chave.isEmpty())
            return std::nullopt;
        return Alvo{tipo, chave};
    };
    if (host == u"thread" || host == u"t" || host == u"assunto")
        return named(Tipo::thread);
    if (host == u"demanda" || host == u"d" || host == u"pedido")
        return named(Tipo::demanda);
    if (host == u"projeto" || host == u"p")
        return named(Tipo::projeto);
    if (host == u"contato")
        return named(Tipo::contato);
    if (host == u"dia" || host == u"diario" || host == u"diário") {
        // "Amanhã", "AMANHA" and "amanha" all name tomorrow.
        const std::optional<Agenda> agenda = Agenda::fromRawValue(Texto::dobrar(chave).toLower());
        if (!agenda)
            return std::nullopt;
        return dia(*agenda);
    }
    if (host.isEmpty())
        return std::nullopt;
    // A link without a kind, such as quenvar://abcd-1f2e: a thread, or a request when the
    // payload has a dot.
    const QString payload = chave.isEmpty() ? host : host + QLatin1Char('/') + chave;
    return payload.contains(QLatin1Char('.')) ? demanda(payload) : thread(payload);
}

std::optional<Alvo> Alvo::fromString(const QString &link)
{
    const QUrl url(link);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return fromUrl(url);
}

QString daThread(const QString &chave)
{
    return withPayload(QStringLiteral("quenvar://thread/"), chave);
}

QString daDemanda(const QString &referencia)
{
    return withPayload(QStringLiteral("quenvar://demanda/"), referencia);
}

QString doProjeto(const QString &nome)
{
    return withPayload(QStringLiteral("quenvar://projeto/"), nome);
}

QString doContato(const QString &id)
{
    return withPayload(QStringLiteral("quenvar://contato/"), id);
}

} // namespace Links
