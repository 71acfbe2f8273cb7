#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "base/mainwindow/VistaDaLista.h"

class QPainter;

// The system symbols the windows name ("archivebox.fill", "eye.circle.fill", ...): one table
// from those names to an icon of the desktop theme, with a bundled drawing where the theme
// has none. Both are tinted with the colour asked for.
namespace SimbolosDaJanela {

// Every symbol name of the table.
QStringList nomes();
// The theme icon standing for a symbol name; empty for none.
QString nomeNoTema(const QString &nome);
// The bundled drawing of a symbol name (a resource path); empty for none.
QString arquivoEmbutido(const QString &nome);

// The symbol in its colour, `lado` logical pixels square; null for an unknown name.
QPixmap figura(const QString &nome, const QColor &cor, int lado, qreal escala = 1.0);
// The same as an icon for buttons and actions, drawn sharp on screens scaled up to twice.
QIcon icone(const QString &nome, const QColor &cor, int lado);
void desenhar(QPainter &p, const QRectF &caixa, const QString &nome, const QColor &cor);

// The colour a list colour names, in the given palette.
QColor cor(VistaDaLista::Cor cor, const QPalette &paleta);

// A symbol as a widget of its own, sized after a text of `pontos` points beside it.
class Simbolo final : public QWidget
{
    Q_OBJECT

public:
    Simbolo(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent = nullptr);

    const QString &nome() const { return m_nome; }
    qreal pontos() const { return m_pontos; }
    void setNome(const QString &nome);
    QColor cor() const { return m_cor; }
    void setCor(const QColor &cor);
    // 0 draws nothing but keeps the symbol's place.
    qreal opacidade() const { return m_opacidade; }
    void setOpacidade(qreal opacidade);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_nome;
    qreal m_pontos;
    QColor m_cor;
    qreal m_opacidade = 1;
};

} // namespace SimbolosDaJanela
