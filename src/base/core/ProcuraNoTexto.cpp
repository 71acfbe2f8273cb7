#include "base/core/ProcuraNoTexto.h"

#include <bit>
#include <cstring>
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

// Where `c1` lies at `p1` from a place and `c2` at `p2`, the whole needle is compared there.
// `T` is the unit of both texts: char16_t for UTF-16, char for Latin-1.
template <typename T>
bool procurarPorDoisRaros(const T *texto,
                          qsizetype tamanhoDoTexto,
                          const T *agulha,
                          qsizetype n,
                          qsizetype p1,
                          qsizetype p2)
{
    const T c1 = agulha[p1];
    const T c2 = agulha[p2];
    const size_t bytes = size_t(n) * sizeof(T);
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
    // A step's places start at i; the last character it reads is at most the text's last.
    for (; i + passo <= ultimo + 1; i += passo) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i + p1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i + p2));
        // A bit for each byte of each place where both characters lie.
        auto bits = unsigned(_mm_movemask_epi8(_mm_and_si128(iguais(a, v1), iguais(b, v2))));
        while (bits != 0) {
            const int byte = std::countr_zero(bits);
            if (std::memcmp(texto + i + byte / int(sizeof(T)), agulha, bytes) == 0)
                return true;
            bits &= ~((sizeof(T) == 2 ? 3u : 1u) << byte);
        }
    }
#endif
    for (; i <= ultimo; ++i) {
        if (texto[i + p1] == c1 && texto[i + p2] == c2
            && std::memcmp(texto + i, agulha, bytes) == 0)
            return true;
    }
    return false;
}

} // namespace

ProcuraNoTexto::ProcuraNoTexto(QString agulha)
    : m_agulha(std::move(agulha))
{
    int maisRaro = -1;
    int segundo = -1;
    for (qsizetype i = 0; i < m_agulha.size(); ++i) {
        const int r = raridade(m_agulha.at(i).unicode());
        if (r > maisRaro) {
            segundo = maisRaro;
            m_segunda = m_posicao;
            maisRaro = r;
            m_posicao = i;
        } else if (r > segundo) {
            segundo = r;
            m_segunda = i;
        }
        if (m_agulha.at(i).unicode() > 0xff)
            m_cabeEmLatin1 = false;
    }
    if (m_agulha.size() < 2)
        m_segunda = m_posicao;
    if (m_cabeEmLatin1)
        m_latin1 = m_agulha.toLatin1();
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
