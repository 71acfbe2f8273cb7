// icone-em-png SVG SIZE OUT: draws the SVG into a SIZE x SIZE PNG, for the icon theme's fixed
// sizes. A build step: no window system is needed.
#include <cstdio>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: icone-em-png SVG SIZE OUT\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    bool numero = false;
    const int lado = QString::fromLocal8Bit(argv[2]).toInt(&numero);
    const QString saida = QString::fromLocal8Bit(argv[3]);
    QSvgRenderer desenho(svg);
    if (!numero || lado <= 0 || !desenho.isValid()) {
        std::fprintf(stderr, "icone-em-png: cannot draw %s at %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        desenho.render(&pintor);
    }
    if (!imagem.save(saida, "PNG")) {
        std::fprintf(stderr, "icone-em-png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
