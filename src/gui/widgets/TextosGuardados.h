#pragma once

#include <memory>

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

class QPainter;
class QTextLayout;

// What a painter's one-line texts measure, elide and lay out to, kept by everything they follow
// from (the text, the painter's font, its device's resolution and pixel ratio, the layout
// direction), so a list that draws the same few rows at every frame shapes each text once. Every
// answer is the one the painter would give: `largura` is the font metrics' horizontal advance,
// `cortado` their elided text, and `desenhar` draws the pixels `QPainter::drawText` draws, with
// the same layout placed the same way. A text or flags that make more than one plain line of
// that layout (wrapping, tabs, line breaks, mnemonics, trailing spaces, decorated fonts) are
// drawn by the painter itself.
class TextosGuardados
{
public:
    TextosGuardados();
    ~TextosGuardados();
    TextosGuardados(const TextosGuardados &) = delete;
    TextosGuardados &operator=(const TextosGuardados &) = delete;

    // p.fontMetrics().horizontalAdvance(texto)
    int largura(const QPainter &p, const QString &texto);
    // p.fontMetrics().elidedText(texto, modo, largura)
    QString cortado(const QPainter &p, const QString &texto, Qt::TextElideMode modo, int largura);
    // p.drawText(area, flags, texto)
    void desenhar(QPainter &p, const QRectF &area, int flags, const QString &texto);
    // The same drawing where this class lays it out, saying so; nothing drawn and false where
    // only the painter (or the widget's own drawing) can draw it.
    bool desenharSePuder(QPainter &p, const QRectF &area, int flags, const QString &texto);

    // The texts of the labels that draw their line themselves: a list's rows are labels given
    // the next rows' texts, which come back in other labels. Main thread only, like the labels.
    static TextosGuardados &dosRotulos();

    // How many texts were laid out rather than found kept (tests watch it).
    int dispostos() const { return m_dispostos; }

    struct Chave
    {
        QString texto;
        // The font as asked, as fonts compare; the resolution it was resolved at is apart.
        QFont fonte;
        int dpi = 0;
        qreal razao = 1;
        int direcao = 0;
        int modo = 0;
        int largura = 0;

        bool operator==(const Chave &) const = default;
    };

private:
    struct Disposto;
    Chave chave(const QPainter &p, const QString &texto) const;
    const Disposto &disposto(const QPainter &p, const QString &texto, Qt::LayoutDirection direcao);

    QHash<Chave, int> m_larguras;
    QHash<Chave, QString> m_cortados;
    QHash<Chave, std::shared_ptr<const Disposto>> m_disposicoes;
    int m_dispostos = 0;
};

size_t qHash(const TextosGuardados::Chave &c, size_t semente = 0);
