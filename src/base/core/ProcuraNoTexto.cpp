#include "base/core/ProcuraNoTexto.h"

#include <cstring>
#include <utility>

namespace {

// Higher is rarer: the letters of lower-case running text by falling frequency; anything else
// (digits, signs, accented letters) rarest.
int raridade(char16_t c)
{
    static const QString comuns = QStringLiteral(" aeosrnidmtculpvgqbfhzjxkwy");
    const qsizetype i = comuns.indexOf(QChar(c));
    return i < 0 ? 1000 : int(i);
}

} // namespace

ProcuraNoTexto::ProcuraNoTexto(QString agulha)
    : m_agulha(std::move(agulha))
{
    int maisRaro = -1;
    for (qsizetype i = 0; i < m_agulha.size(); ++i) {
        const int r = raridade(m_agulha.at(i).unicode());
        if (r > maisRaro) {
            maisRaro = r;
            m_posicao = i;
        }
    }
}

bool ProcuraNoTexto::em(QStringView palheiro) const
{
    const qsizetype n = m_agulha.size();
    if (n == 0)
        return true;
    if (palheiro.size() < n)
        return false;
    const char16_t *texto = palheiro.utf16();
    const char16_t c = m_agulha.at(m_posicao).unicode();
    const char *base = reinterpret_cast<const char *>(texto);
    const char *p = reinterpret_cast<const char *>(texto + m_posicao);
    // One past the last place where the rare character of a whole match can lie.
    const char *fim = reinterpret_cast<const char *>(texto + (palheiro.size() - n) + m_posicao + 1);
    const size_t tamanho = size_t(n) * sizeof(char16_t);
    while (p < fim) {
        p = static_cast<const char *>(std::memchr(p, int(c & 0xff), size_t(fim - p)));
        if (!p)
            return false;
        const qsizetype deslocamento = p - base;
        // A hit on the second byte of a character is no hit.
        if (deslocamento % 2 != 0) {
            ++p;
            continue;
        }
        const qsizetype i = deslocamento / 2;
        if (texto[i] == c && std::memcmp(texto + i - m_posicao, m_agulha.constData(), tamanho) == 0)
            return true;
        p += 2;
    }
    return false;
}
