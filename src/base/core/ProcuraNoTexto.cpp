#include "base/core/ProcuraNoTexto.h"

#include <bit>
#include <cstring>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Higher is rarer: the letters of lower-case running text by falling frequency; anything else
// (digits, signs, accented letters) rarest.
int raridade(char16_t c)
{
    static const QString comuns = QStringLiteral(" aeosrnidmtculpvgqbfhzjxkwy");
    const qsizetype i = comuns.indexOf(QChar(c));
    return i < 0 ? 1000 : int(i);
}

// Whether the text's `n` units at `texto` are the needle's, each of them with the bits of
// `caixa` under it set.
bool iguaisSemCaixa(const char *texto, const char *agulha, const char *caixa, qsizetype n)
{
    for (qsizetype j = 0; j < n; ++j) {
        if (char(texto[j] | caixa[j]) != agulha[j])
            return false;
    }
    return true;
}

// Where `c1` lies at `p1` from a place and `c2` at `p2`, the whole needle is compared there.
// `T` is the unit of both texts: char16_t for UTF-16, char for Latin-1 and UTF-8. With `caixa`
// (bytes only), each byte of the text is read with the bits of the needle's byte in `caixa`
// set: the case bit under the needle's small letters.
template <typename T>
bool procurarPorDoisRaros(const T *texto,
                          qsizetype tamanhoDoTexto,
                          const T *agulha,
                          qsizetype n,
                          qsizetype p1,
                          qsizetype p2,
                          const char *caixa = nullptr)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 2);
    const T c1 = agulha[p1];
    const T c2 = agulha[p2];
    const T m1 = caixa ? T(caixa[p1]) : T(0);
    const T m2 = caixa ? T(caixa[p2]) : T(0);
    const size_t bytes = size_t(n) * sizeof(T);
    const auto iguaisEm = [&](qsizetype i) {
        if constexpr (sizeof(T) == 1) {
            if (caixa)
                return iguaisSemCaixa(texto + i, agulha, caixa, n);
        }
        return std::memcmp(texto + i, agulha, bytes) == 0;
    };
    // The last place where a match can start.
    const qsizetype ultimo = tamanhoDoTexto - n;
    qsizetype i = 0;
#if defined(__SSE2__)
    constexpr qsizetype passo = 16 / qsizetype(sizeof(T));
    const auto iguais = [](__m128i a, __m128i b) {
        if constexpr (sizeof(T) == 2)
            return _mm_cmpeq_epi16(a, b);
        else
            return _mm_cmpeq_epi8(a, b);
    };
    const __m128i v1 = sizeof(T) == 2 ? _mm_set1_epi16(short(c1)) : _mm_set1_epi8(char(c1));
    const __m128i v2 = sizeof(T) == 2 ? _mm_set1_epi16(short(c2)) : _mm_set1_epi8(char(c2));
    const __m128i w1 = sizeof(T) == 2 ? _mm_set1_epi16(short(m1)) : _mm_set1_epi8(char(m1));
    const __m128i w2 = sizeof(T) == 2 ? _mm_set1_epi16(short(m2)) : _mm_set1_epi8(char(m2));
    // A step's places start at i; the last character it reads is at most the text's last.
    for (; i + passo <= ultimo + 1; i += passo) {
        const __m128i a = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i + p1)), w1);
        const __m128i b = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i + p2)), w2);
        // A bit for each byte of each place where both characters lie.
        auto bits = unsigned(_mm_movemask_epi8(_mm_and_si128(iguais(a, v1), iguais(b, v2))));
        while (bits != 0) {
            const int byte = std::countr_zero(bits);
            if (iguaisEm(i + byte / int(sizeof(T))))
                return true;
            bits &= ~((sizeof(T) == 2 ? 3u : 1u) << byte);
        }
    }
#endif
    for (; i <= ultimo; ++i) {
        if (T(texto[i + p1] | m1) == c1 && T(texto[i + p2] | m2) == c2 && iguaisEm(i))
            return true;
    }
    return false;
}

// The needle's rarest place and its second rarest, by `raridadeEm`; a needle of one character
// has the same place twice.
template <typename Raridade>
std::pair<qsizetype, qsizetype> duasMaisRaras(qsizetype tamanho, Raridade raridadeEm)
{
    qsizetype posicao = 0;
    qsizetype segunda = 0;
    int maisRaro = -1;
    int segundo = -1;
    for (qsizetype i = 0; i < tamanho; ++i) {
        const int r = raridadeEm(i);
        if (r > maisRaro) {
            segundo = maisRaro;
            segunda = posicao;
            maisRaro = r;
            posicao = i;
        } else if (r > segundo) {
            segundo = r;
            segunda = i;
        }
    }
    if (tamanho < 2)
        segunda = posicao;
    return {posicao, segunda};
}

} // namespace

ProcuraNoTexto::ProcuraNoTexto(QString agulha)
    : m_agulha(std::move(agulha))
{
    std::tie(m_posicao, m_segunda) = duasMaisRaras(
        m_agulha.size(), [this](qsizetype i) { return raridade(m_agulha.at(i).unicode()); });
    for (const QChar c : std::as_const(m_agulha)) {
        if (c.unicode() > 0xff)
            m_cabeEmLatin1 = false;
    }
    if (m_cabeEmLatin1)
        m_latin1 = m_agulha.toLatin1();

    m_utf8 = m_agulha.toUtf8();
    m_caixa = QByteArray(m_utf8.size(), '\0');
    for (qsizetype i = 0; i < m_utf8.size(); ++i) {
        const char c = m_utf8.at(i);
        if (c >= 'a' && c <= 'z')
            m_caixa[i] = 0x20;
        if (c >= 'A' && c <= 'Z')
            m_temMaiusculaAscii = true;
    }
    // The bytes of a character beyond ASCII are rarest.
    std::tie(m_posicaoUtf8, m_segundaUtf8) = duasMaisRaras(
        m_utf8.size(), [this](qsizetype i) { return raridade(char16_t(uchar(m_utf8.at(i)))); });
}

bool ProcuraNoTexto::em(QStringView palheiro) const
{
    const qsizetype n = m_agulha.size();
    if (n == 0)
        return true;
    if (palheiro.size() < n)
        return false;
    return procurarPorDoisRaros(palheiro.utf16(),
                                palheiro.size(),
                                reinterpret_cast<const char16_t *>(m_agulha.utf16()),
                                n,
                                m_posicao,
                                m_segunda);
}

bool ProcuraNoTexto::em(QLatin1StringView palheiro) const
{
    const qsizetype n = m_agulha.size();
    if (n == 0)
        return true;
    if (!m_cabeEmLatin1 || palheiro.size() < n)
        return false;
    return procurarPorDoisRaros(
        palheiro.data(), palheiro.size(), m_latin1.constData(), n, m_posicao, m_segunda);
}

bool ProcuraNoTexto::noInicio(QStringView palheiro) const
{
    const qsizetype n = m_agulha.size();
    return palheiro.size() >= n
           && std::memcmp(palheiro.utf16(), m_agulha.utf16(), size_t(n) * sizeof(char16_t)) == 0;
}

bool ProcuraNoTexto::noInicio(QLatin1StringView palheiro) const
{
    const qsizetype n = m_agulha.size();
    return m_cabeEmLatin1 && palheiro.size() >= n
           && std::memcmp(palheiro.data(), m_latin1.constData(), size_t(n)) == 0;
}

bool ProcuraNoTexto::emUtf8SemCaixaAscii(QByteArrayView utf8) const
{
    const qsizetype n = m_utf8.size();
    if (n == 0)
        return true;
    if (m_temMaiusculaAscii || utf8.size() < n)
        return false;
    return procurarPorDoisRaros(utf8.data(),
                                utf8.size(),
                                m_utf8.constData(),
                                n,
                                m_posicaoUtf8,
                                m_segundaUtf8,
                                m_caixa.constData());
}
