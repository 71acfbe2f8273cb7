#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

// A widget and its children drawn on a clear ground, without the window's background a grab
// lays under them: a row that fills its own background shows.
inline QImage desenhoDoWidget(QWidget *w)
{
    QImage imagem(w->size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    w->render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}
