#include "base/missions/MarkdownDoTobrin.h"

namespace MarkdownDoTobrin {

namespace {

// One piece of the text before emphasis is resolved: plain text, code, a run of delimiter
// characters, or a link whose inside is already read.
struct Peca
{
    enum class Tipo { texto, delimitador, grupo };
    Tipo tipo = Tipo::texto;
    QString texto;
    bool codigo = false;
    QChar marca;
    int restantes = 0;
    int original = 0;
    bool abre = false;
    bool fecha = false;
    bool ativo = true;
    QList<Trecho> grupo;
    bool forte = false;
    bool enfase = false;
    bool riscado = false;
};

bool pontuacaoAscii(QChar c)
{
    static const QString sinais = QStringLiteral(R"(!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)");
    return c.unicode() < 128 && sinais.contains(c);
}

bool pontuacao(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

QString semEscapes(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'\\' && i + 1 < s.size() && pontuacaoAscii(s.at(i + 1)))
            ++i;
        r += s.at(i);
    }
    return r;
}

void acrescentar(QList<Trecho> &saida, const Trecho &t)
{
    if (t.texto.isEmpty())
        return;
    if (!saida.isEmpty() && saida.last().mesmoEstilo(t))
        saida.last().texto += t.texto;
    else
        saida.append(t);
}

class Leitor
{
public:
    Leitor(const QString &t, qsizetype inicio, qsizetype fim)
        : m_t(t)
        , m_inicio(inicio)
        , m_fim(fim)
    {}

    QList<Trecho> ler()
    {
        separar();
        resolverEnfase();
        return juntar();
    }

private:
    // Past the closing run of a code span opened by the backtick run at `i` of `n` ticks;
    // -1 when no run of exactly `n` closes it.
    qsizetype fimDoCodigo(qsizetype i, qsizetype n) const
    {
        qsizetype j = i + n;
        while (j < m_fim) {
            if (m_t.at(j) != u'`') {
                ++j;
                continue;
            }
            qsizetype k = j;
            while (k < m_fim && m_t.at(k) == u'`')
                ++k;
            if (k - j == n)
                return k;
            j = k;
        }
        return -1;
    }

    qsizetype corrida(qsizetype i, QChar c) const
    {
        qsizetype k = i;
        while (k < m_fim && m_t.at(k) == c)
            ++k;
        return k;
    }

    // The "]" that closes the "[" at `i`, brackets nested and code and escapes skipped; -1 for none.
    qsizetype fimDoRotulo(qsizetype i) const
    {
        int nivel = 0;
        qsizetype j = i;
        while (j < m_fim) {
            const QChar c = m_t.at(j);
            if (c == u'\\' && j + 1 < m_fim && pontuacaoAscii(m_t.at(j + 1))) {
                j += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype k = corrida(j, c);
                const qsizetype f = fimDoCodigo(j, k - j);
                j = f > 0 ? f : k;
                continue;
            }
            if (c == u'[')
                ++nivel;
            else if (c == u']' && --nivel == 0)
                return j;
            ++j;
        }
        return -1;
    }

    // The ")" ending the address that starts at `i` (just after "("); -1 when the address is
    // not one: empty, with white space, or unbalanced.
    qsizetype fimDoEndereco(qsizetype i) const
    {
        int nivel = 0;
        for (qsizetype j = i; j < m_fim; ++j) {
            const QChar c = m_t.at(j);
            if (c.isSpace())
                return -1;
            if (c == u'\\' && j + 1 < m_fim && pontuacaoAscii(m_t.at(j + 1))) {
                ++j;
                continue;
            }
            if (c == u'(')
                ++nivel;
            else if (c == u')' && nivel-- == 0)
                return j > i ? j : -1;
        }
        return -1;
    }

    void texto(const QString &s, bool codigo = false)
    {
        if (!codigo && !m_pecas.isEmpty() && m_pecas.last().tipo == Peca::Tipo::texto
            && !m_pecas.last().codigo) {
            m_pecas.last().texto += s;
            return;
        }
        Peca p;
        p.texto = s;
        p.codigo = codigo;
        m_pecas.append(p);
    }

    void separar()
    {
        qsizetype i = m_inicio;
        while (i < m_fim) {
            const QChar c = m_t.at(i);
            if (c == u'\\' && i + 1 < m_fim && pontuacaoAscii(m_t.at(i + 1))) {
                texto(m_t.at(i + 1));
                i += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype k = corrida(i, c);
                const qsizetype f = fimDoCodigo(i, k - i);
                if (f < 0) {
                    texto(m_t.mid(i, k - i));
                    i = k;
                    continue;
                }
                QString dentro = m_t.mid(k, f - (k - i) - k);
                if (dentro.size() > 2 && dentro.startsWith(u' ') && dentro.endsWith(u' ')
                    && !dentro.trimmed().isEmpty())
                    dentro = dentro.mid(1, dentro.size() - 2);
                texto(dentro, true);
                i = f;
                continue;
            }
            if (c == u'[') {
                const qsizetype fecho = fimDoRotulo(i);
                if (fecho > 0 && fecho + 1 < m_fim && m_t.at(fecho + 1) == u'(') {
                    const qsizetype fim = fimDoEndereco(fecho + 2);
                    if (fim > 0) {
                        Peca p;
                        p.tipo = Peca::Tipo::grupo;
                        QString endereco = m_t.mid(fecho + 2, fim - fecho - 2);
                        endereco = semEscapes(endereco);
                        p.grupo = Leitor(m_t, i + 1, fecho).ler();
                        for (Trecho &t : p.grupo)
                            t.link = endereco;
                        m_pecas.append(p);
                        i = fim + 1;
                        continue;
                    }
                }
                texto(c);
                ++i;
                continue;
            }
            if (c == u'*' || c == u'_' || c == u'~') {
                const qsizetype k = corrida(i, c);
                const int n = int(k - i);
                if (c == u'~' && n != 2) {
                    texto(m_t.mid(i, n));
                    i = k;
                    continue;
                }
                const QChar antes = i > m_inicio ? m_t.at(i - 1) : QChar(u' ');
                const QChar depois = k < m_fim ? m_t.at(k) : QChar(u' ');
                const bool esquerda
                    = !depois.isSpace()
                      && (!pontuacao(depois) || antes.isSpace() || pontuacao(antes));
                const bool direita
                    = !antes.isSpace()
                      && (!pontuacao(antes) || depois.isSpace() || pontuacao(depois));
                Peca p;
                p.tipo = Peca::Tipo::delimitador;
                p.marca = c;
                p.restantes = n;
                p.original = n;
                if (c == u'_') {
                    p.abre = esquerda && (!direita || pontuacao(antes));
                    p.fecha = direita && (!esquerda || pontuacao(depois));
                } else {
                    p.abre = esquerda;
                    p.fecha = direita;
                }
                m_pecas.append(p);
                i = k;
                continue;
            }
            texto(c);
            ++i;
        }
    }

    void resolverEnfase()
    {
        for (qsizetype f = 0; f < m_pecas.size(); ++f) {
            Peca &fecho = m_pecas[f];
            if (fecho.tipo != Peca::Tipo::delimitador || !fecho.fecha)
                continue;
            while (fecho.ativo && fecho.restantes > 0) {
                qsizetype a = f - 1;
                for (; a >= 0; --a) {
                    const Peca &p = m_pecas.at(a);
                    if (p.tipo != Peca::Tipo::delimitador || !p.ativo || !p.abre || p.restantes == 0
                        || p.marca != fecho.marca)
                        continue;
                    if (fecho.marca == u'~' && (p.restantes != 2 || fecho.restantes != 2))
                        continue;
                    // A run that may both open and close pairs only when the lengths allow it.
                    if ((p.fecha || fecho.abre) && (p.original + fecho.original) % 3 == 0
                        && !(p.original % 3 == 0 && fecho.original % 3 == 0))
                        continue;
                    break;
                }
                if (a < 0)
                    break;
                Peca &abertura = m_pecas[a];
                const int usados = fecho.marca == u'~'                               ? 2
                                   : abertura.restantes >= 2 && fecho.restantes >= 2 ? 2
                                                                                     : 1;
                for (qsizetype k = a + 1; k < f; ++k) {
                    Peca &p = m_pecas[k];
                    if (fecho.marca == u'~')
                        p.riscado = true;
                    else if (usados == 2)
                        p.forte = true;
                    else
                        p.enfase = true;
                    // Runs inside a closed pair can no longer pair with runs outside it.
                    if (p.tipo == Peca::Tipo::delimitador)
                        p.ativo = false;
                }
                abertura.restantes -= usados;
                fecho.restantes -= usados;
            }
        }
    }

    QList<Trecho> juntar() const
    {
        QList<Trecho> saida;
        for (const Peca &p : m_pecas) {
            if (p.tipo == Peca::Tipo::grupo) {
                for (Trecho t : p.grupo) {
                    t.forte = t.forte || p.forte;
                    t.enfase = t.enfase || p.enfase;
                    t.riscado = t.riscado || p.riscado;
                    acrescentar(saida, t);
                }
                continue;
            }
            const QString s
                = p.tipo == Peca::Tipo::delimitador ? QString(p.restantes, p.marca) : p.texto;
            acrescentar(saida, Trecho{s, p.forte, p.enfase, p.codigo, p.riscado, QString()});
        }
        return saida;
    }

    const QString &m_t;
    qsizetype m_inicio;
    qsizetype m_fim;
    QList<Peca> m_pecas;
};

} // namespace

QList<Trecho> inline_(const QString &texto)
{
    return Leitor(texto, 0, texto.size()).ler();
}

} // namespace MarkdownDoTobrin
