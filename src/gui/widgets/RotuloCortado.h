#pragma once

#include <QLabel>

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

private:
    Qt::TextElideMode m_corte = Qt::ElideRight;
};
