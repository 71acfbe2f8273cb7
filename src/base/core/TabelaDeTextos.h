#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace Utils::Tabela {

// A hash of bytes taken a word at a time: for tables that live while one read or one build
// runs, where Qt's general hash of a short text costs more than the rest of the lookup.
inline quint64 hashDeBytes(const void *dados, size_t n)
{
    const char *p = static_cast<const char *>(dados);
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 v;
        std::memcpy(&v, p + i, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    quint64 v = 0;
    if (i < n)
        std::memcpy(&v, p + i, n - i);
    h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

// Texts to values: an open table of small slots over the entries in the order they came, so a
// lookup that misses reads one slot, and the entries cost no more than they hold. `Chave` is
// std::string (UTF-8 bytes, found by std::string_view) or QString (found by QStringView, kept
// as the caller's copy so its characters are shared).
template <class Chave, class Valor>
class TabelaDeTextos
{
public:
    using Vista = std::conditional_t<std::is_same_v<Chave, QString>, QStringView, std::string_view>;

    // Room for `n` entries without a rehash; the entries themselves grow as they come.
    void reserve(size_t n)
    {
        if (2 * n > m_slots.size())
            refazer(capacidadePara(n));
    }
    void clear()
    {
        m_entradas.clear();
        m_slots.clear();
    }
    size_t size() const { return m_entradas.size(); }

    // The value of `chave`; nullptr when absent.
    const Valor *achar(Vista chave) const
    {
        if (m_slots.empty())
            return nullptr;
        const quint64 h = hash(chave);
        for (size_t i = size_t(h) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot s = m_slots[i];
            if (s.entrada == 0)
                return nullptr;
            const Entrada &e = m_entradas[s.entrada - 1];
            if (s.marca == quint32(h >> 32) && e.hash == h && Vista(e.chave) == chave)
                return &e.valor;
        }
    }

    // The value of `chave`, made by `fazer()` when absent. The reference lasts until the next
    // entry is added.
    template <class Fazer>
    Valor &valor(const Chave &chave, const Fazer &fazer)
    {
        return valorDe(
            Vista(chave), [&] { return chave; }, fazer);
    }
    template <class Fazer>
    Valor &valor(Vista chave, const Fazer &fazer)
    {
        return valorDe(
            chave,
            [&] {
                if constexpr (std::is_same_v<Chave, QString>)
                    return chave.toString();
                else
                    return Chave(chave);
            },
            fazer);
    }

private:
    struct Slot
    {
        // The entry's place plus one; 0 for an empty slot.
        quint32 entrada = 0;
        // The hash's upper half, so a miss seldom reads an entry.
        quint32 marca = 0;
    };
    struct Entrada
    {
        quint64 hash;
        Chave chave;
        Valor valor;
    };

    static quint64 hash(Vista v)
    {
        if constexpr (std::is_same_v<Chave, QString>)
            return hashDeBytes(v.utf16(), size_t(v.size()) * sizeof(char16_t));
        else
            return hashDeBytes(v.data(), v.size());
    }
    static size_t capacidadePara(size_t n)
    {
        size_t c = 64;
        while (c < 2 * n)
            c *= 2;
        return c;
    }
    void refazer(size_t capacidade)
    {
        m_slots.assign(capacidade, Slot{});
        for (size_t k = 0; k < m_entradas.size(); ++k)
            colocar(m_entradas[k].hash, k);
    }
    void colocar(quint64 h, size_t k)
    {
        size_t i = size_t(h) & (m_slots.size() - 1);
        while (m_slots[i].entrada != 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = Slot{quint32(k + 1), quint32(h >> 32)};
    }

    template <class Copiar, class Fazer>
    Valor &valorDe(Vista chave, const Copiar &copiar, const Fazer &fazer)
    {
        if (m_slots.empty())
            refazer(capacidadePara(1));
        const quint64 h = hash(chave);
        size_t i = size_t(h) & (m_slots.size() - 1);
        for (;; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot s = m_slots[i];
            if (s.entrada == 0)
                break;
            Entrada &e = m_entradas[s.entrada - 1];
            if (s.marca == quint32(h >> 32) && e.hash == h && Vista(e.chave) == chave)
                return e.valor;
        }
        m_entradas.push_back(Entrada{h, copiar(), fazer()});
        if (2 * m_entradas.size() > m_slots.size())
            refazer(capacidadePara(m_entradas.size()));
        else
            m_slots[i] = Slot{quint32(m_entradas.size()), quint32(h >> 32)};
        return m_entradas.back().valor;
    }

    std::vector<Slot> m_slots;
    std::vector<Entrada> m_entradas;
};

} // namespace Utils::Tabela
