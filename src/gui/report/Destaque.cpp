#include "gui/report/Destaque.h"

#include <algorithm>

#include <QColor>
#include <QFontDatabase>

#include "base/core/Dobra.h"

namespace Destaque {

namespace {

// Splits the runs so that a run boundary falls at `posicao`; answers the index of the run
// that starts there (or the count when it is the end).
qsizetype cortarEm(Atribuido &a, qsizetype posicao)
{
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const qsizetype tamanho = a.at(i).texto.size();
        if (posicao == inicio)
            return i;
        if (posicao < inicio + tamanho) {
            Corrida resto{a.at(i).texto.mid(posicao - inicio), a.at(i).formato};
            a[i].texto.truncate(posicao - inicio);
            a.insert(i + 1, resto);
            return i + 1;
        }
        inicio += tamanho;
    }
    return a.size();
}

} // namespace

QString textoDe(const Atribuido &atribuido)
{
    QString out;
    for (const Corrida &c : atribuido)
        out += c.texto;
    return out;
}

void marcar(Atribuido &atribuido, const std::optional<QString> &termo)
{
    if (!termo || termo->isEmpty())
        return;
    const QList<Dobra::Achado> achados = Dobra::ocorrencias(textoDe(atribuido), *termo);
    QColor amarelo(Qt::yellow);
    amarelo.setAlphaF(0.45f);
    for (const Dobra::Achado &achado : achados) {
        const qsizetype de = cortarEm(atribuido, achado.inicio);
        const qsizetype ate = cortarEm(atribuido, achado.inicio + achado.tamanho);
        for (qsizetype i = de; i < ate; ++i)
            atribuido[i].formato.setBackground(amarelo);
    }
}

void numerarLinks(Atribuido &atribuido, const QHash<QString, int> &dicas)
{
    if (dicas.isEmpty())
        return;
    struct Ponto
    {
        qsizetype posicao;
        int numero;
    };
    QList<Ponto> pontos;

    // A link's run ends where the next run carries another address or none.
    qsizetype posicao = 0;
    for (qsizetype i = 0; i < atribuido.size(); ++i) {
        const Corrida &c = atribuido.at(i);
        posicao += c.texto.size();
        if (!c.formato.isAnchor())
            continue;
        const QString href = c.formato.anchorHref();
        const bool continua = i + 1 < atribuido.size() && atribuido.at(i + 1).formato.isAnchor()
                              && atribuido.at(i + 1).formato.anchorHref() == href;
        if (!continua && dicas.contains(href))
            pontos.append({posicao, dicas.value(href)});
    }

    const QString texto = textoDe(atribuido);
    for (auto it = dicas.cbegin(); it != dicas.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        qsizetype de = 0;
        while (true) {
            const qsizetype k = texto.indexOf(it.key(), de);
            if (k < 0)
                break;
            const qsizetype fim = k + it.key().size();
            const bool jaTem = std::any_of(
                pontos.cbegin(), pontos.cend(), [fim](const Ponto &p) { return p.posicao == fim; });
            if (!jaTem)
                pontos.append({fim, it.value()});
            de = fim;
        }
    }

    std::stable_sort(pontos.begin(), pontos.end(), [](const Ponto &a, const Ponto &b) {
        return a.posicao > b.posicao;
    });
    QTextCharFormat selo;
    selo.setBackground(QColor(Qt::yellow));
    selo.setForeground(QColor(Qt::black));
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setPointSize(11);
    fonte.setBold(true);
    selo.setFont(fonte);
    for (const Ponto &p : std::as_const(pontos)) {
        const qsizetype i = cortarEm(atribuido, p.posicao);
        atribuido.insert(
            i, Corrida{QLatin1Char(' ') + QString::number(p.numero) + QLatin1Char(' '), selo});
    }
}

} // namespace Destaque
