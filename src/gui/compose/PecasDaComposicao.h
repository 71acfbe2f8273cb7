#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QWidget>

class QLabel;
class QMimeData;

// Small pieces the two composing windows share: their fonts, colours, symbols as icons,
// capsules and clickable list rows.
namespace Composicao {

QFont fonte(qreal pontos, QFont::Weight peso = QFont::Normal);
QFont fonteFixa(qreal pontos, QFont::Weight peso = QFont::Normal);
QColor comOpacidade(const QColor &cor, qreal opacidade);
QColor secundaria(const QPalette &paleta);
QColor terciaria(const QPalette &paleta);
QColor quaternaria(const QPalette &paleta);
QColor teal();
QColor verde();
QColor laranja();
void pintarTexto(QLabel *rotulo, const QColor &cor);
// Whether a drag carries at least one file (a folder counts as one).
bool temArquivos(const QMimeData *dados);
// A named symbol drawn into an icon.
QIcon icone(const QString &nome, qreal pontos, const QColor &cor);

// A capsule filled with one colour and, when given, edged with another.
class Capsula : public QWidget
{
public:
    explicit Capsula(const QColor &fundo, QWidget *parent = nullptr, const QColor &borda = {});

    void setCores(const QColor &fundo, const QColor &borda = {});
    QColor fundo() const { return m_fundo; }
    bool tracejada = false;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fundo;
    QColor m_borda;
};

// One row of a picker: the whole row is clickable and tinted with the accent when highlighted.
class LinhaDaLista : public QWidget
{
public:
    explicit LinhaDaLista(QWidget *parent = nullptr);

    // Set by the one strip that lays the chip, rebuilt with it rather than rewired.
    std::function<void()> aoClicar;
    qreal opacidadeDoDestaque = 0.22;
    // The highlight's corner radius; 0 fills the whole row.
    qreal raio = 0;
    bool destacada() const { return m_destacada; }
    void setDestacada(bool destacada);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_destacada = false;
};

} // namespace Composicao
