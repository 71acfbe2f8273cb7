#include "base/history/TextoUtf8.h"

#include <cstring>

TextoUtf8::TextoUtf8(const QString &texto)
    : m_texto(texto)
    , m_emTexto(true)
{}

TextoUtf8::TextoUtf8(const char *utf8)
    : TextoUtf8(QString::fromUtf8(utf8))
{}

TextoUtf8 TextoUtf8::deUtf8Valido(QByteArrayView bytes)
{
    TextoUtf8 t;
    t.m_utf8 = bytes.toByteArray();
    return t;
}

QString TextoUtf8::toString() const
{
    return m_emTexto ? m_texto : QString::fromUtf8(m_utf8);
}

namespace {

bool comecaCom(QByteArrayView texto, QByteArrayView prefixo)
{
    return texto.size() >= prefixo.size()
           && std::memcmp(texto.data(), prefixo.data(), size_t(prefixo.size())) == 0;
}

} // namespace

bool TextoUtf8::startsWith(QLatin1StringView prefixo) const
{
    if (m_emTexto)
        return m_texto.startsWith(prefixo);
    // A prefix of code points is a prefix of their UTF-8 bytes.
    bool ascii = true;
    for (const char c : prefixo)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        return comecaCom(m_utf8, QByteArrayView(prefixo.data(), prefixo.size()));
    return comecaCom(m_utf8, QString(prefixo).toUtf8());
}

bool TextoUtf8::startsWith(const QString &prefixo) const
{
    if (m_emTexto)
        return m_texto.startsWith(prefixo);
    return comecaCom(m_utf8, prefixo.toUtf8());
}

bool operator==(const TextoUtf8 &a, const TextoUtf8 &b)
{
    if (!a.m_emTexto && !b.m_emTexto)
        return a.m_utf8 == b.m_utf8;
    return a.toString() == b.toString();
}

bool operator==(const TextoUtf8 &a, const QString &b)
{
    return a.m_emTexto ? a.m_texto == b : a.toString() == b;
}
