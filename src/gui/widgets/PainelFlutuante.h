#pragma once

#include <functional>

#include <QColor>
#include <QImage>
#include <QWidget>

// A floating panel window: frameless, a tool window kept above the others and (unless told
// otherwise) shown on every desktop, without a window shadow, on the one rounded floating
// background. Where the desktop composites, the background is translucent; without a
// compositor the panel is opaque and cut to its shape (see FundoFlutuante).
class PainelFlutuante : public QWidget
{
    Q_OBJECT

public:
    explicit PainelFlutuante(qreal raio, QWidget *parent = nullptr);

    // Whether the desktop composites, asked at every showing; tests force either answer.
    // A seam for tests, which force either answer; asked at each showing.
    std::function<bool()> comComposicao;

    bool opaco() const { return m_opaco; }
    qreal raio() const { return m_raio; }
    // On by default: the window manager is asked at each showing to keep the panel on every
    // desktop (X11 only).
    void setEmTodasAsAreas(bool sim) { m_emTodasAsAreas = sim; }

signals:
    // The window stopped being the active one (a click into another window).
    void desativado();

protected:
    // The background's 1-pixel edge.
    virtual QColor corDaBorda() const;

    bool event(QEvent *evento) override;
    bool nativeEvent(const QByteArray &tipo, void *mensagem, qintptr *resultado) override;
    void paintEvent(QPaintEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void recortar();
    const QImage &fundo();

    qreal m_raio;
    bool m_opaco = false;
    bool m_emTodasAsAreas = true;
    // The background drawn once for the window's size, colours and kind: the painter hands a
    // rounded shape as tall as the window to its pool of threads, a copy of an image it does
    // not. What it was drawn for tells when to draw it again.
    QImage m_fundo;
    QColor m_corDoFundo;
    QColor m_bordaDoFundo;
    bool m_fundoOpaco = false;
};
