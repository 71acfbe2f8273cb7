#include "base/history/TextoUtf8.h"

#include <cstring>

TextoUtf8::TextoUtf8(const QString &texto)
    : m_dados(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2)
    , m_emTexto(true)
{}

TextoUtf8::TextoUtf8(const char *utf8)
    : TextoUtf8(QString::fromUtf8(utf8))
{}

TextoUtf8 TextoUtf8::deUtf8Valido(QByteArrayView bytes)
{
    TextoUtf8 t;
    t.m_dados = bytes.toByteArray();
    return t;
}

QString TextoUtf8::toString() const
{
    return m_emTexto ? unidades().toString() : QString::fromUtf8(m_dados);
}

qsizetype TextoUtf8::size() const
{
    if (m_emTexto)
        return m_dados.size() / 2;
    // Every character starts with one non-continuation byte; one of four bytes takes two units.
    qsizetype unidades = 0;
    for (const char c : m_dados) {
        const uchar b = uchar(c);
        unidades += (b & 0xC0) != 0x80;
        unidades += b >= 0xF0;
    }
    return unidades;
}

QString TextoUtf8::left(qsizetype n) const
{
    if (m_emTexto)
        return unidades().left(n).toString();
    // A character takes at most 3 bytes per unit, so whole characters in 3n + 3 bytes give
    // n units before the one the cut may split.
    const qsizetype bytes = n < 0 || n >= (m_dados.size() - 3) / 3 ? m_dados.size() : 3 * n + 3;
    return QString::fromUtf8(QByteArrayView(m_dados).first(bytes)).left(n);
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
        return unidades().startsWith(prefixo);
    // A prefix of code points is a prefix of their UTF-8 bytes.
    bool ascii = true;
    for (const char c : prefixo)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        return comecaCom(m_dados, QByteArrayView(prefixo.data(), prefixo.size()));
    return comecaCom(m_dados, QString(prefixo).toUtf8());
}

bool TextoUtf8::startsWith(const QString &prefixo) const
{
    if (m_emTexto)
        return unidades().startsWith(prefixo);
    return comecaCom(m_dados, prefixo.toUtf8());
}

namespace {

// Copies of one read or one model share their data, the usual case when a reload is compared
// with what it replaces.
template <typename Texto>
bool mesmosDados(const Texto &a, const Texto &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

bool operator==(const TextoUtf8 &a, const TextoUtf8 &b)
{
    if (a.m_emTexto != b.m_emTexto)
        return a.toString() == b.toString();
    return mesmosDados(a.m_dados, b.m_dados);
}

bool operator==(const TextoUtf8 &a, const QString &b)
{
    return a.m_emTexto ? a.unidades() == QStringView(b) : a.toString() == b;
}
