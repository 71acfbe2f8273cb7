#pragma once

#include <array>
#include <cstddef>

#include <QStringView>
#include <QtGlobal>

// Which pairs of neighbouring characters a text holds, a bit for each (pairs share a bit by a
// hash). A term lies in a text only when each of its pairs is there: a search passes by most
// long texts without looking through them. A bit set says "maybe", never "yes".
class ParesDeCaracteres
{
public:
    static constexpr size_t kBits = 2048;

    // The bit of a pair: the top 11 bits of a multiplicative hash.
    static size_t par(char16_t a, char16_t b)
    {
        return size_t((((quint32(a) << 16) | quint32(b)) * 2654435761u) >> 21);
    }

    void marcar(size_t par) { m_bits[par / 64] |= quint64(1) << (par % 64); }
    bool tem(size_t par) const { return m_bits[par / 64] & (quint64(1) << (par % 64)); }

    // Every pair of `texto`.
    void juntar(QStringView texto)
    {
        for (qsizetype k = 1; k < texto.size(); ++k)
            marcar(par(texto[k - 1].unicode(), texto[k].unicode()));
    }
    void juntar(const ParesDeCaracteres &outros)
    {
        for (size_t k = 0; k < m_bits.size(); ++k)
            m_bits[k] |= outros.m_bits[k];
    }

    // Whether every pair of the other is here.
    bool contem(const ParesDeCaracteres &termo) const
    {
        for (size_t k = 0; k < m_bits.size(); ++k) {
            if ((m_bits[k] & termo.m_bits[k]) != termo.m_bits[k])
                return false;
        }
        return true;
    }
    // Whether every pair of `termo` is here, looked up one by one: for a short term.
    bool contemOsDe(QStringView termo) const
    {
        for (qsizetype k = 1; k < termo.size(); ++k) {
            if (!tem(par(termo[k - 1].unicode(), termo[k].unicode())))
                return false;
        }
        return true;
    }

private:
    std::array<quint64, kBits / 64> m_bits{};
};
