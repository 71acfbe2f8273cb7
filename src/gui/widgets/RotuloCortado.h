#pragma once

#include <optional>

#include <QFont>
#include <QLabel>
#include <QString>

// A one-line label that cuts its text at the end (or where `setCorte` says), with "…", when
// it is narrower than the text; it never asks for more width than a few characters.
class RotuloCortado : public QLabel
{
    Q_OBJECT

public:
    explicit RotuloCortado(const QString &texto = {}, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    void setCorte(Qt::TextElideMode corte);
    // The text as drawn at the current width.
    QString mostrado() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The width of "…" in the label's font, measured once per font.
    int larguraDasReticencias() const;

private:
    // What the kept measures follow from besides the text: the font at the screen's resolution.
    bool mesmaFonte() const;

    Qt::TextElideMode m_corte = Qt::ElideRight;
    mutable QFont m_fonte;
    mutable int m_dpi = 0;
    mutable int m_reticencias = -1;
    // The text drawn for the last text, width and cut: a row drawn again (highlighted, moved)
    // cuts the same text to the same width.
    struct Mostrado
    {
        QString texto;
        int largura = -1;
        Qt::TextElideMode corte = Qt::ElideRight;
        QString cortado;
    };
    mutable std::optional<Mostrado> m_mostrado;
};
