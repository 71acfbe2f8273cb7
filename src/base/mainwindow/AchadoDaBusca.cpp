#include "base/mainwindow/AchadoDaBusca.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "base/core/Dobra.h"

namespace {

constexpr int kAntesDoTrecho = 50;
constexpr int kDepoisDoTrecho = 110;

// Where each user-perceived character of the text starts, with the text's end last.
QList<qsizetype> inicioDosCaracteres(const QString &texto)
{
    QList<qsizetype> limites{0};
    QTextBoundaryFinder passo(QTextBoundaryFinder::Grapheme, texto);
    while (passo.toNextBoundary() > 0)
        limites.append(passo.position());
    if (limites.last() != texto.size())
        limites.append(texto.size());
    return limites;
}

} // namespace

AchadoDaBusca::Alvo AchadoDaBusca::Alvo::tarefa(const QString &id, const QString &projeto)
{
    Alvo a;
    a.tipo = Tipo::tarefa;
    a.id = id;
    a.projeto = projeto;
    return a;
}

AchadoDaBusca::Alvo AchadoDaBusca::Alvo::demanda(const QString &referencia)
{
    Alvo a;
    a.tipo = Tipo::demanda;
    a.referencia = referencia;
    return a;
}

AchadoDaBusca::Alvo AchadoDaBusca::Alvo::material(const QUrl &url,
                                                  const std::optional<QString> &endereco)
{
    Alvo a;
    a.tipo = Tipo::material;
    a.url = url;
    a.endereco = endereco;
    return a;
}

AchadoDaBusca::Termos AchadoDaBusca::Termos::de(const QStringList &palavras, const QString &frase)
{
    Termos t;
    t.palavras = palavras;
    t.frase = frase;
    for (const QString &p : palavras) {
        t.comEspaco.append(QLatin1Char(' ') + p);
        t.procuras.emplace_back(p);
        t.procurasComEspaco.emplace_back(t.comEspaco.constLast());
    }
    t.procuraDaFrase = ProcuraNoTexto(frase);
    return t;
}

std::optional<AchadoDaBusca::Pontuacao> AchadoDaBusca::pontuar(const QStringList &palavras,
                                                               const QString &frase) const
{
    return pontuar(Termos::de(palavras, frase));
}

std::optional<AchadoDaBusca::Pontuacao> AchadoDaBusca::pontuar(const Termos &termos) const
{
    Pontuacao p;
    for (size_t k = 0; k < termos.procuras.size(); ++k) {
        const ProcuraNoTexto &palavra = termos.procuras[k];
        if (palavra.em(tituloDobrado)) {
            const bool comeco = tituloDobrado.startsWith(palavra.agulha())
                                || termos.procurasComEspaco[k].em(tituloDobrado);
            p.pontos += comeco ? 30 : 20;
        } else if (palavra.em(textoDobrado)) {
            p.pontos += 8;
            p.noCorpo = true;
        } else if (palavra.em(projetoDobrado)) {
            p.pontos += 5;
        } else {
            return std::nullopt;
        }
    }
    if (termos.procuraDaFrase.em(tituloDobrado))
        p.pontos += 40;
    if (termos.procuraDaFrase.em(textoDobrado)) {
        p.pontos += 25;
        p.noCorpo = true;
    }
    if (alvo.tipo == Alvo::Tipo::tarefa)
        p.pontos += 3;
    if (concluida)
        p.pontos -= 6;
    return p;
}

QStringList AchadoDaBusca::palavras(const QString &texto)
{
    QStringList out;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const bool branco = i == texto.size() || texto.at(i).isSpace();
        if (branco && inicio >= 0) {
            out.append(texto.mid(inicio, i - inicio));
            inicio = -1;
        } else if (!branco && inicio < 0) {
            inicio = i;
        }
    }
    return out;
}

QString AchadoDaBusca::dobrar(const QString &texto)
{
    return Dobra::simples(texto);
}

std::optional<QString> AchadoDaBusca::primeiroEndereco(const QString &texto)
{
    static const QRegularExpression padrao(
        QStringLiteral("[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s)\\]>]+"));
    const QRegularExpressionMatch m = padrao.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(0);
}

std::optional<QString> AchadoDaBusca::trecho(const QStringList &termos) const
{
    if (texto.isEmpty() || termos.isEmpty())
        return std::nullopt;
    std::optional<Dobra::Achado> achado;
    for (const QString &p : termos) {
        const QList<Dobra::Achado> em = Dobra::ocorrencias(texto, p);
        if (!em.isEmpty()) {
            achado = em.first();
            break;
        }
    }
    if (!achado)
        return std::nullopt;

    const QList<qsizetype> limites = inicioDosCaracteres(texto);
    const qsizetype caracteres = limites.size() - 1;
    // The characters holding the word's first and last units.
    const auto caractereEm = [&](qsizetype unidade) {
        const auto it = std::upper_bound(limites.cbegin(), limites.cend(), unidade);
        return qsizetype(it - limites.cbegin()) - 1;
    };
    const qsizetype primeiro = caractereEm(achado->inicio);
    const qsizetype ultimo
        = caractereEm(achado->inicio + std::max<qsizetype>(achado->tamanho, 1) - 1);
    const qsizetype de = std::max<qsizetype>(0, primeiro - kAntesDoTrecho);
    const qsizetype ate = std::min(caracteres, ultimo + 1 + kDepoisDoTrecho);

    const QString janela = texto.mid(limites.at(de), limites.at(ate) - limites.at(de));
    QString out = palavras(janela).join(QLatin1Char(' '));
    if (de > 0)
        out.prepend(QChar(0x2026));
    if (ate < caracteres)
        out.append(QChar(0x2026));
    return out;
}
