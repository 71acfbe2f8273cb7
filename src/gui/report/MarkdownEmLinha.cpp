#include "gui/report/MarkdownEmLinha.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace MarkdownEmLinha {

namespace {

bool pontuacaoAscii(QChar c)
{
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

bool branco(QChar c)
{
    return c.isSpace();
}

class Leitor
{
public:
    explicit Leitor(const QString &s)
        : m_s(s)
    {}

    Destaque::Atribuido ler(qsizetype de, qsizetype ate, const QTextCharFormat &formato) const
    {
        Destaque::Atribuido out;
        QString buffer;
        auto despejar = [&] {
            if (!buffer.isEmpty()) {
                anexar(out, {buffer, formato});
                buffer.clear();
            }
        };
        auto juntar = [&](const Destaque::Atribuido &parte) {
            despejar();
            for (const Destaque::Corrida &c : parte)
                anexar(out, c);
        };

        qsizetype i = de;
        while (i < ate) {
            const QChar c = m_s.at(i);
            if (c == QLatin1Char('\\') && i + 1 < ate && pontuacaoAscii(m_s.at(i + 1))) {
                buffer += m_s.at(i + 1);
                i += 2;
                continue;
            }
            if (c == QLatin1Char('`')) {
                const qsizetype k = corrida(i, ate, c);
                const qsizetype fecho = acharCrases(i + k, ate, k);
                if (fecho < 0) {
                    buffer += m_s.mid(i, k);
                    i += k;
                    continue;
                }
                QString codigo = m_s.mid(i + k, fecho - i - k);
                if (codigo.size() >= 2 && codigo.startsWith(QLatin1Char(' '))
                    && codigo.endsWith(QLatin1Char(' ')) && !codigo.trimmed().isEmpty())
                    codigo = codigo.mid(1, codigo.size() - 2);
                QTextCharFormat f = formato;
                const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                f.setFontFamilies(mono.families());
                f.setFontFixedPitch(true);
                juntar({{codigo, f}});
                i = fecho + k;
                continue;
            }
            if (c == QLatin1Char('[')) {
                if (const auto link = lerLink(i, ate)) {
                    QTextCharFormat f = formato;
                    f.setAnchor(true);
                    f.setAnchorHref(link->destino);
                    juntar(ler(link->textoDe, link->textoAte, f));
                    i = link->fim;
                    continue;
                }
            }
            if (c == QLatin1Char('<')) {
                static const QRegularExpression autolink(
                    QStringLiteral("\\G<([A-Za-z][A-Za-z0-9+.\\-]{1,31}:[^<>\\s]*)>"));
                const QRegularExpressionMatch m = autolink.match(m_s.left(ate), i);
                if (m.hasMatch()) {
                    QTextCharFormat f = formato;
                    f.setAnchor(true);
                    f.setAnchorHref(m.captured(1));
                    juntar({{m.captured(1), f}});
                    i = m.capturedEnd();
                    continue;
                }
            }
            if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~')) {
                const qsizetype k = corrida(i, ate, c);
                if (const auto enfase = lerEnfase(i, ate, c, k, formato)) {
                    juntar(enfase->corridas);
                    i = enfase->fim;
                    continue;
                }
                buffer += m_s.mid(i, k);
                i += k;
                continue;
            }
            buffer += c;
            ++i;
        }
        despejar();
        return out;
    }

private:
    struct Link
    {
        qsizetype textoDe;
        qsizetype textoAte;
        QString destino;
        qsizetype fim;
    };

    struct Enfase
    {
        Destaque::Atribuido corridas;
        qsizetype fim;
    };

    static void anexar(Destaque::Atribuido &out, const Destaque::Corrida &c)
    {
        if (c.texto.isEmpty())
            return;
        if (!out.isEmpty() && out.last().formato == c.formato)
            out.last().texto += c.texto;
        else
            out.append(c);
    }

    qsizetype corrida(qsizetype i, qsizetype ate, QChar c) const
    {
        qsizetype k = 0;
        while (i + k < ate && m_s.at(i + k) == c)
            ++k;
        return k;
    }

    qsizetype acharCrases(qsizetype de, qsizetype ate, qsizetype k) const
    {
        qsizetype j = de;
        while (j < ate) {
            if (m_s.at(j) == QLatin1Char('`')) {
                const qsizetype n = corrida(j, ate, QLatin1Char('`'));
                if (n == k)
                    return j;
                j += n;
            } else {
                ++j;
            }
        }
        return -1;
    }

    std::optional<Link> lerLink(qsizetype i, qsizetype ate) const
    {
        int profundidade = 0;
        qsizetype j = i;
        qsizetype fechaTexto = -1;
        while (j < ate) {
            const QChar c = m_s.at(j);
            if (c == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (c == QLatin1Char('`')) {
                const qsizetype k = corrida(j, ate, c);
                const qsizetype fecho = acharCrases(j + k, ate, k);
                j = fecho < 0 ? j + k : fecho + k;
                continue;
            }
            if (c == QLatin1Char('['))
                ++profundidade;
            else if (c == QLatin1Char(']') && --profundidade == 0) {
                fechaTexto = j;
                break;
            }
            ++j;
        }
        if (fechaTexto < 0 || fechaTexto + 1 >= ate || m_s.at(fechaTexto + 1) != QLatin1Char('('))
            return std::nullopt;
        int parenteses = 0;
        qsizetype k = fechaTexto + 1;
        qsizetype fechaDestino = -1;
        while (k < ate) {
            const QChar c = m_s.at(k);
            if (c == QLatin1Char('\\')) {
                k += 2;
                continue;
            }
            if (c == QLatin1Char('('))
                ++parenteses;
            else if (c == QLatin1Char(')') && --parenteses == 0) {
                fechaDestino = k;
                break;
            }
            ++k;
        }
        if (fechaDestino < 0)
            return std::nullopt;
        QString destino = m_s.mid(fechaTexto + 2, fechaDestino - fechaTexto - 2).trimmed();
        static const QRegularExpression titulo(QStringLiteral("\\s+(\"[^\"]*\"|'[^']*')$"));
        destino.remove(titulo);
        if (destino.startsWith(QLatin1Char('<')) && destino.endsWith(QLatin1Char('>')))
            destino = destino.mid(1, destino.size() - 2);
        for (const QChar c : std::as_const(destino)) {
            if (c.isSpace())
                return std::nullopt;
        }
        return Link{i + 1, fechaTexto, destino, fechaDestino + 1};
    }

    bool podeAbrir(qsizetype i, qsizetype k, qsizetype ate, QChar c) const
    {
        if (i + k >= ate || branco(m_s.at(i + k)))
            return false;
        if (c == QLatin1Char('_') && i > 0 && m_s.at(i - 1).isLetterOrNumber())
            return false;
        return true;
    }

    bool podeFechar(qsizetype j, qsizetype k, qsizetype ate, QChar c) const
    {
        if (j == 0 || branco(m_s.at(j - 1)))
            return false;
        if (c == QLatin1Char('_') && j + k < ate && m_s.at(j + k).isLetterOrNumber())
            return false;
        return true;
    }

    // The first closing run of exactly `k` delimiters after an opening one at i.
    qsizetype acharFecho(qsizetype i, qsizetype ate, QChar c, qsizetype k) const
    {
        qsizetype j = i + k;
        while (j < ate) {
            const QChar x = m_s.at(j);
            if (x == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (x == QLatin1Char('`')) {
                const qsizetype n = corrida(j, ate, x);
                const qsizetype fecho = acharCrases(j + n, ate, n);
                j = fecho < 0 ? j + n : fecho + n;
                continue;
            }
            if (x == c) {
                const qsizetype n = corrida(j, ate, c);
                // A single delimiter skips whole pairs inside it ("*a **b** c*").
                const bool fecha
                    = j > i + k && podeFechar(j, k, ate, c) && (n == k || (k > 1 && n > k));
                if (fecha)
                    return j;
                j += n;
                continue;
            }
            ++j;
        }
        return -1;
    }

    std::optional<Enfase> lerEnfase(
        qsizetype i, qsizetype ate, QChar c, qsizetype run, const QTextCharFormat &formato) const
    {
        const bool til = c == QLatin1Char('~');
        QList<qsizetype> tentativas;
        if (til) {
            if (run == 2)
                tentativas = {2};
        } else if (run >= 3) {
            tentativas = {3, 2, 1};
        } else {
            tentativas = {run};
        }
        for (const qsizetype k : std::as_const(tentativas)) {
            if (!podeAbrir(i, k, ate, c))
                continue;
            const qsizetype fecho = acharFecho(i, ate, c, k);
            if (fecho < 0)
                continue;
            QTextCharFormat f = formato;
            if (til) {
                f.setFontStrikeOut(true);
            } else {
                if (k >= 2)
                    f.setFontWeight(QFont::Bold);
                if (k != 2)
                    f.setFontItalic(true);
            }
            return Enfase{ler(i + k, fecho, f), fecho + k};
        }
        return std::nullopt;
    }

    const QString &m_s;
};

} // namespace

Destaque::Atribuido interpretar(const QString &texto, const QTextCharFormat &base)
{
    return Leitor(texto).ler(0, texto.size(), base);
}

} // namespace MarkdownEmLinha
