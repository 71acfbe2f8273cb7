#include "base/core/Dobra.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include <QHash>
#include <QLocale>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Dobra {

namespace {

// An ASCII character other than A-Z folds to itself in every locale (no marks, no case), which
// is most of what the search and the palettes fold; the rest goes through the whole rule.
bool dobraEmSiMesmo(char16_t c)
{
    return c < 0x80 && !(c >= u'A' && c <= u'Z');
}

// Where the run of units from `i` that fold to themselves ends; eight at a time where it can.
qsizetype fimDoTrechoQueSeDobraEmSi(const char16_t *u, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i ultimoAscii = _mm_set1_epi16(0x7F);
    const __m128i letraA = _mm_set1_epi16(short(u'A'));
    const __m128i letrasDepoisDoA = _mm_set1_epi16(25);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
        // Zero where the unit is ASCII; zero where it is A-Z (c - 'A' in 0..25, unsigned).
        const __m128i ascii = _mm_cmpeq_epi16(_mm_subs_epu16(c, ultimoAscii), zero);
        const __m128i maiuscula = _mm_cmpeq_epi16(
            _mm_subs_epu16(_mm_sub_epi16(c, letraA), letrasDepoisDoA), zero);
        const auto emSi = unsigned(_mm_movemask_epi8(_mm_andnot_si128(maiuscula, ascii)));
        if (emSi != 0xFFFFu)
            return i + std::countr_zero(~emSi & 0xFFFFu) / 2;
    }
#endif
    while (i < n && dobraEmSiMesmo(u[i]))
        ++i;
    return i;
}

// The whole rule for one character (a code point, or a lone surrogate as it is): its
// compatibility decomposition without marks, lower-cased by the locale.
QString dobraDoCaractere(QStringView caractere, const QLocale &locale)
{
    const QString decomposto = caractere.toString().normalized(QString::NormalizationForm_KD);
    QString base;
    for (const QChar c : decomposto) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing
            || cat == QChar::Mark_SpacingCombining)
            continue;
        base.append(c);
    }
    return locale.toLower(base);
}

// The rule depends on the character and the locale alone, so each thread keeps the answers it
// worked out for the current locale: long texts repeat the same few accented letters.
struct DobrasGuardadas
{
    // The first 256 code points, where the accented letters of most texts lie, by place.
    std::array<QString, 256> latim;
    std::array<bool, 256> temLatim{};
    QHash<char32_t, QString> outros;
};

// The thread's answers for `locale`, forgotten when the locale changed since the last text.
DobrasGuardadas &dobrasDaThread(const QLocale &locale)
{
    struct Guardadas
    {
        QLocale locale;
        DobrasGuardadas dobras;
    };
    thread_local Guardadas guardadas;
    if (guardadas.locale != locale) {
        guardadas.locale = locale;
        guardadas.dobras.temLatim.fill(false);
        guardadas.dobras.outros.clear();
    }
    return guardadas.dobras;
}

const QString &dobraGuardada(DobrasGuardadas &guardadas,
                             char32_t cp,
                             QStringView caractere,
                             const QLocale &locale)
{
    if (cp < guardadas.latim.size()) {
        if (!guardadas.temLatim[cp]) {
            guardadas.latim[cp] = dobraDoCaractere(caractere, locale);
            guardadas.temLatim[cp] = true;
        }
        return guardadas.latim[cp];
    }
    auto it = guardadas.outros.constFind(cp);
    if (it == guardadas.outros.constEnd()) {
        // Bounded: a text of unusual characters must not grow the table without end.
        if (guardadas.outros.size() >= 4096)
            guardadas.outros.clear();
        it = guardadas.outros.insert(cp, dobraDoCaractere(caractere, locale));
    }
    return *it;
}

// Folds `texto` into `dobrado` (empty on entry), whose first `feitos` units are known to fold
// to themselves. The units are written in place: most characters fold to one unit, so the
// folded text seldom outgrows the original's length.
void dobrarEm(const QString &texto,
              qsizetype feitos,
              QString &dobrado,
              QList<qsizetype> *origem,
              QList<qsizetype> *fim)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.utf16());
    const qsizetype n = texto.size();
    if (n == 0)
        return;
    if (origem) {
        origem->reserve(n);
        fim->reserve(n);
    }
    dobrado.resize(n);
    char16_t *saida = reinterpret_cast<char16_t *>(dobrado.data());
    qsizetype escritos = 0;
    const auto escrever = [&](const char16_t *de, qsizetype quantos) {
        if (escritos + quantos > dobrado.size()) {
            dobrado.resize(std::max(escritos + quantos, dobrado.size() * 2));
            saida = reinterpret_cast<char16_t *>(dobrado.data());
        }
        std::memcpy(saida + escritos, de, size_t(quantos) * sizeof(char16_t));
        escritos += quantos;
    };
    // Taken at the first character that needs the rule: a text that folds to itself asks
    // nothing of the locale.
    std::optional<QLocale> locale;
    DobrasGuardadas *guardadas = nullptr;
    qsizetype i = 0;
    while (i < n) {
        // A run that folds to itself is copied whole.
        const qsizetype ate = fimDoTrechoQueSeDobraEmSi(u, i == 0 ? feitos : i, n);
        if (ate > i) {
            escrever(u + i, ate - i);
            if (origem) {
                for (qsizetype k = i; k < ate; ++k) {
                    origem->append(k);
                    fim->append(k + 1);
                }
            }
            i = ate;
            continue;
        }
        if (!locale) {
            locale.emplace();
            guardadas = &dobrasDaThread(*locale);
        }
        const qsizetype inicio = i;
        const char32_t cp
            = QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])
                  ? QChar::surrogateToUcs4(u[i], u[i + 1])
                  : char32_t(u[i]);
        i += QChar::requiresSurrogates(cp) ? 2 : 1;
        const QString &base
            = dobraGuardada(*guardadas, cp, QStringView(u + inicio, i - inicio), *locale);
        if (base.size() == 1 && escritos < dobrado.size())
            saida[escritos++] = base.front().unicode();
        else
            escrever(reinterpret_cast<const char16_t *>(base.utf16()), base.size());
        if (origem) {
            for (qsizetype k = 0; k < base.size(); ++k) {
                origem->append(inicio);
                fim->append(i);
            }
        }
    }
    dobrado.truncate(escritos);
}

} // namespace

Texto dobrar(const QString &texto)
{
    Texto out;
    dobrarEm(texto, 0, out.dobrado, &out.origem, &out.fim);
    return out;
}

QString simples(const QString &texto)
{
    // A text that folds to itself is shared, not copied.
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.utf16());
    const qsizetype n = texto.size();
    const qsizetype i = fimDoTrechoQueSeDobraEmSi(u, 0, n);
    if (i == n)
        return texto;
    QString out;
    dobrarEm(texto, i, out, nullptr, nullptr);
    return out;
}

QList<Achado> ocorrencias(const QString &texto, const QString &termo)
{
    QList<Achado> out;
    const QString agulha = simples(termo);
    if (agulha.isEmpty())
        return out;
    const Texto palheiro = dobrar(texto);
    qsizetype de = 0;
    while (true) {
        const qsizetype k = palheiro.dobrado.indexOf(agulha, de);
        if (k < 0)
            break;
        const qsizetype inicio = palheiro.origem.at(k);
        const qsizetype fim = palheiro.fim.at(k + agulha.size() - 1);
        out.append(Achado{inicio, fim - inicio});
        de = k + agulha.size();
    }
    return out;
}

} // namespace Dobra
