#include "gui/widgets/EstiloDaThread.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "base/core/Contraste.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace EstiloDaThread {

QFont fonte(qreal pontos, QFont::Weight peso)
{
    QFont f;
    f.setPointSizeF(pontos * 0.75);
    f.setWeight(peso);
    return f;
}

QIcon icone(const QString &simbolo, const QColor &cor, int lado)
{
    return SimbolosDaJanela::icone(simbolo, cor, lado);
}

QLabel *simbolo(const QString &nome, const QColor &cor, int lado, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QStringLiteral("simbolo"));
    l->setProperty("simbolo", nome);
    l->setPixmap(icone(nome, cor, lado).pixmap(lado, lado));
    l->setFixedSize(lado, lado);
    return l;
}

QLabel *
simbolo(const QString &nome, VistaDaLista::Cor c, const QWidget *base, int lado, QWidget *pai)
{
    QLabel *l = simbolo(nome, cor(c, base), lado, pai);
    Repintura::aoMudarAPaleta(
        l, [=] { l->setPixmap(icone(nome, cor(c, base), lado).pixmap(lado, lado)); });
    return l;
}

QColor cor(VistaDaLista::Cor c, const QWidget *w)
{
    return SimbolosDaJanela::cor(c, w->palette());
}

QWidget *linha(qreal opacidade, QWidget *pai)
{
    auto *l = new QWidget(pai);
    l->setFixedHeight(1);
    l->setAutoFillBackground(true);
    Repintura::aoMudarAPaleta(l, [l, opacidade] {
        QPalette pal = l->palette();
        QColor c = pal.color(QPalette::WindowText);
        c.setAlphaF(float(opacidade));
        pal.setColor(QPalette::Window, c);
        l->setPalette(pal);
    });
    return l;
}

void pintar(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

void pintar(QWidget *w, VistaDaLista::Cor c, const QWidget *base)
{
    Repintura::aoMudarAPaleta(w, [w, c, base] { pintar(w, cor(c, base)); });
}

void darIcone(QAbstractButton *b,
              const QString &simbolo,
              VistaDaLista::Cor c,
              const QWidget *base,
              int lado)
{
    Repintura::aoMudarAPaleta(b, [=] { b->setIcon(icone(simbolo, cor(c, base), lado)); });
}

void destacar(QPushButton *botao, bool vermelho)
{
    // Its face follows the palette's highlight (or red) as the scheme changes; the active one,
    // which a window in the background greys.
    Repintura::aoMudarAPaleta(botao, [botao, vermelho] {
        QPalette pal = botao->palette();
        const QColor fundo
            = Contraste::faceDeBotao(vermelho ? cor(VistaDaLista::Cor::vermelho, botao)
                                              : pal.color(QPalette::Active, QPalette::Highlight),
                                     Qt::white);
        pal.setColor(QPalette::Button, fundo);
        pal.setColor(QPalette::ButtonText, QColor(Qt::white));
        botao->setPalette(pal);
    });
    botao->setProperty("proeminente", true);
    botao->setProperty("vermelho", vermelho);
    const QString simbolo = botao->property("simbolo").toString();
    if (!simbolo.isEmpty())
        botao->setIcon(icone(simbolo, QColor(Qt::white), 12));
}

} // namespace EstiloDaThread
