#include "gui/shell/IconeDeStatus.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include "gui/widgets/NomesDasTeclas.h"

namespace {

void desenharMicrofone(QPainter &p, const QColor &cor)
{
    p.setPen(QPen(cor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(6.5, 2, 5, 9), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    QPainterPath arco;
    arco.moveTo(4, 8.5);
    arco.cubicTo(4, 15, 14, 15, 14, 8.5);
    p.drawPath(arco);
    p.drawLine(QPointF(9, 13.5), QPointF(9, 16));
    p.drawLine(QPointF(6.5, 16), QPointF(11.5, 16));
}

void desenharXicara(QPainter &p, const QColor &cor)
{
    p.setPen(QPen(cor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cor);
    QPainterPath copo;
    copo.moveTo(3, 7);
    copo.lineTo(13, 7);
    copo.lineTo(12, 14);
    copo.cubicTo(11.5, 15.5, 4.5, 15.5, 4, 14);
    copo.closeSubpath();
    p.drawPath(copo);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(11, 8, 5, 4.5), -90 * 16, 180 * 16);
    // The steam tells it apart from the microphone at tray size.
    p.drawLine(QPointF(6, 2), QPointF(6, 5));
    p.drawLine(QPointF(9.5, 2), QPointF(9.5, 5));
    p.drawLine(QPointF(1.5, 16.5), QPointF(14.5, 16.5));
}

QPixmap desenhar(bool gravando, bool cafe, bool painelEscuro, int escala)
{
    QPixmap pixmap(18 * escala, 18 * escala);
    pixmap.setDevicePixelRatio(escala);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = gravando ? QColor(0xFF, 0x3B, 0x30)
                                : (painelEscuro ? QColor(Qt::white) : QColor(0x1E, 0x1E, 0x1E));
    if (cafe)
        desenharXicara(p, cor);
    else
        desenharMicrofone(p, cor);
    return pixmap;
}

void adicionar(QMenu &menu,
               const QList<ItemDoMenu> &itens,
               const std::function<void(const ItemDoMenu &)> &aoEscolher)
{
    for (const ItemDoMenu &item : itens) {
        // The menu's titles carry the global hot keys in the stored signs; the grab maps them
        // to a Linux keyboard's keys, and so must what the user reads.
        const QString titulo
            = NomesDasTeclas::naTela(item.titulo, NomesDasTeclas::Teclado::atalhoGlobal);
        switch (item.tipo) {
        case ItemDoMenu::Tipo::separador:
            menu.addSeparator();
            break;
        case ItemDoMenu::Tipo::rotulo:
            menu.addAction(titulo)->setEnabled(false);
            break;
        case ItemDoMenu::Tipo::submenu:
            adicionar(*menu.addMenu(titulo), item.submenu, aoEscolher);
            break;
        case ItemDoMenu::Tipo::acao: {
            QAction *acao = menu.addAction(titulo);
            if (!item.tecla.isEmpty())
                acao->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + item.tecla));
            if (!item.dica.isEmpty())
                acao->setToolTip(item.dica);
            QObject::connect(
                acao, &QAction::triggered, acao, [item, aoEscolher] { aoEscolher(item); });
            break;
        }
        }
    }
}

} // namespace

namespace IconeDeStatus {

QIcon imagem(bool gravando, bool cafe, bool painelEscuro)
{
    QIcon icone;
    for (int escala : {1, 2})
        icone.addPixmap(desenhar(gravando, cafe, painelEscuro, escala));
    return icone;
}

bool painelEscuro()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void preencher(QMenu &menu,
               const QList<ItemDoMenu> &itens,
               const std::function<void(const ItemDoMenu &)> &aoEscolher)
{
    // Submenus are children of the menu: clearing the actions alone would keep them.
    for (QMenu *sub : menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    menu.clear();
    menu.setToolTipsVisible(true);
    adicionar(menu, itens, aoEscolher);
}

} // namespace IconeDeStatus
