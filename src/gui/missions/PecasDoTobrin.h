#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class QLayout;
class QVBoxLayout;

// Small pieces every view of the missions panel shares. Colours are functions read at paint
// time, so a palette change between light and dark redraws them right.
namespace PecasDoTobrin {

using Cor = std::function<QColor(const QWidget *)>;

// The palette's tones, as colour functions.
Cor primario(qreal opacidade = 1);
Cor secundario(qreal opacidade = 1);
Cor destaque(qreal opacidade = 1);
Cor espera(qreal opacidade = 1);
Cor ok(qreal opacidade = 1);
Cor fundoDeControle();
Cor fundoDeTexto();

// A rounded box behind its children, with a 1-point border drawn inside it; a radius below 0
// makes a capsule.
class Caixa : public QWidget
{
public:
    Caixa(qreal raio, Cor fundo, Cor borda, QWidget *parent);
    void setCores(Cor fundo, Cor borda);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal m_raio;
    Cor m_fundo;
    Cor m_borda;
};

// Takes a rebuilt part out of its layout; it goes at the next turn of the event loop, so a
// part whose own button led here is not destroyed under it. `w` ends null.
void descartar(QLayout *layout, QWidget *&w);
// A new part under `pai` laid out as a column without margins.
QVBoxLayout *coluna(QWidget *&w, QWidget *pai, int espaco = 0);

// A 1-point bar across the width in primary at 10 %.
QWidget *regua(QWidget *parent);

// Text on a rounded shape (a capsule when `raio` is below 0): score chips, suggestion chips,
// found values and the waiting pill. It is a button, so a chip can be clicked.
class Capsula final : public QAbstractButton
{
public:
    struct Estilo
    {
        qreal pontos = 12;
        QFont::Weight peso = QFont::Normal;
        Cor texto;
        Cor fundo;
        Cor borda;
    };
    Capsula(
        const QString &texto, qreal raio, int margemH, int margemV, Estilo estilo, QWidget *parent);
    void setEstilo(Estilo estilo);
    const Estilo &estilo() const { return m_estilo; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont fonte() const;

    qreal m_raio;
    int m_margemH;
    int m_margemV;
    Estilo m_estilo;
};

// A label in one tone; the tone is read again on a palette change.
class Rotulo : public QLabel
{
public:
    Rotulo(const QString &texto, qreal pontos, QFont::Weight peso, Cor cor, QWidget *parent);
    void setCor(Cor cor);

protected:
    void changeEvent(QEvent *evento) override;

private:
    void pintar();
    Cor m_cor;
};

// The agent's light markdown: selectable, wrapping, bold in the primary colour over the
// label's own tone, links opened only when they are web addresses.
class TextoDoTobrin final : public QLabel
{
public:
    TextoDoTobrin(
        const QString &markdown, qreal pontos, QFont::Weight peso, Cor cor, QWidget *parent);
    const QString &markdown() const { return m_markdown; }

protected:
    void changeEvent(QEvent *evento) override;

private:
    void montar();
    QString m_markdown;
    Cor m_cor;
    bool m_montando = false;
};

// The web address a text makes (http or https, with a host); nothing for any other text.
// Addresses come from the service and from thread records, so anything else (files, custom
// schemes) is never handed to the desktop.
std::optional<QUrl> enderecoDaWeb(const QString &texto);
// Hands a web address to the desktop's browser; anything else is ignored.
void abrir(const QString &texto);

// A flat button that looks like a link.
QAbstractButton *botaoDeLink(const QString &texto, qreal pontos, QWidget *parent);
// A small bordered push button, never a default one.
QAbstractButton *botao(const QString &texto, QWidget *parent);

// A notice: the warning symbol in the waiting colour for an error, the check in the done
// colour otherwise, then the wrapping text, in the primary colour or in the symbol's.
QWidget *
aviso(const QString &texto, bool erro, qreal pontos, QWidget *parent, bool textoNaCor = false);

// The symbol as a small widget of `lado` points in a colour read at paint time.
QWidget *simbolo(const QString &nome, int lado, Cor cor, QWidget *parent);

} // namespace PecasDoTobrin

namespace PecasDoTobrin {

// A borderless text field that grows from `minimo` to `maximo` lines and scrolls beyond;
// Return sends (Shift+Return breaks the line).
class CampoQueCresce final : public QPlainTextEdit
{
    Q_OBJECT

public:
    CampoQueCresce(
        const QString &placeholder, qreal pontos, int minimo, int maximo, QWidget *parent);

    QString texto() const { return toPlainText(); }
    // Replaces the text, caret at its end.
    void setTexto(const QString &texto);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void enviado();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    int m_minimo;
    int m_maximo;
};

// A colour as opaque as the ground it lies on, for rich text that takes no opacity.
QColor sobre(const QColor &cor, const QColor &fundo);

} // namespace PecasDoTobrin
