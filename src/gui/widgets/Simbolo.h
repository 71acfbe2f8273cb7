#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A small tinted symbol named as the interface names them ("flag", "checkmark.circle.fill").
// The desktop theme's icon is used where the theme has one; otherwise the shape is drawn here.
class Simbolo final : public QWidget
{
    Q_OBJECT

public:
    Simbolo(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent = nullptr);

    const QString &nome() const { return m_nome; }
    void setNome(const QString &nome);
    QColor cor() const { return m_cor; }
    void setCor(const QColor &cor);
    // 0 draws nothing but keeps the symbol's place.
    qreal opacidade() const { return m_opacidade; }
    void setOpacidade(qreal opacidade);

    // The theme icon standing for a symbol name, or an empty text for none.
    static QString nomeNoTema(const QString &nome);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void desenhar(class QPainter &p, const QRectF &caixa) const;

    QString m_nome;
    qreal m_pontos;
    QColor m_cor;
    qreal m_opacidade = 1;
};
