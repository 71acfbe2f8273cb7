#include "gui/mainwindow/Encaixe.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "base/config/Log.h"
#include "base/history/Texto.h"

namespace {

QScreen *telaDe(const QWidget *janela)
{
    QScreen *tela = janela->screen();
    return tela ? tela : QGuiApplication::primaryScreen();
}

} // namespace

namespace Encaixe {

int alturaDaLista(const QList<Tarefa> &itens)
{
    int altura = 64;
    for (const Tarefa &t : itens) {
        if (t.ehCabecalho()) {
            altura += 52;
            continue;
        }
        altura += 40;
        const bool segundaLinha
            = t.vence.has_value() || t.repeticao().has_value() || (t.tags && !t.tags->isEmpty());
        if (segundaLinha)
            altura += 20;
        altura += 20 * int(std::max<qsizetype>(0, Texto::caracteres(t.titulo) - 1) / 62);
    }
    return altura;
}

void encaixarChecklist(QWidget *janela, const QList<Tarefa> &itens, const QString &titulo)
{
    QScreen *tela = telaDe(janela);
    if (!tela) {
        janela->resize(750, std::max(janela->minimumHeight(), alturaDaLista(itens)));
        return;
    }
    encaixarChecklist(janela, itens, titulo, tela->availableGeometry());
}

void encaixarChecklist(QWidget *janela,
                       const QList<Tarefa> &itens,
                       const QString &titulo,
                       const QRect &area)
{
    const int pedida = alturaDaLista(itens);
    const int altura = std::max(janela->minimumHeight(), pedida);
    janela->resize(750, altura);
    const int h = std::min(janela->height(), area.height());
    const int w = janela->width();
    const int x = area.x() + int(std::lround((area.width() - w) * 0.5));
    const int y = area.y() + int(std::lround((area.height() - h) * 0.5));
    janela->setGeometry(x, y, w, h);
    Log::write(QStringLiteral("checklist %1: %2 itens → janela 750×%3 (pedia %4)")
                   .arg(titulo,
                        QString::number(itens.size()),
                        QString::number(janela->height()),
                        QString::number(pedida)));
}

QRect areaDeTrabalho(const QRect &disponivel, const QRect &tela, bool wayland)
{
    if (!wayland || disponivel != tela)
        return disponivel;
    const int dw = int(std::lround(tela.width() * 0.05));
    const int dh = int(std::lround(tela.height() * 0.05));
    return tela.adjusted(dw, dh, -dw, -dh);
}

void encaixarNaTela(QWidget *janela)
{
    if (QScreen *tela = telaDe(janela))
        encaixarNaTela(janela,
                       areaDeTrabalho(tela->availableGeometry(),
                                      tela->geometry(),
                                      QGuiApplication::platformName().startsWith(u"wayland")));
}

void encaixarNaTela(QWidget *janela, const QRect &area)
{
    // The window manager's frame, once known, counts against the area too: the title bar
    // must not go over a panel's strip.
    const QMargins moldura
        = janela->windowHandle() ? janela->windowHandle()->frameMargins() : QMargins();
    const int mw = moldura.left() + moldura.right();
    const int mh = moldura.top() + moldura.bottom();
    const double fator = area.width() >= 2500 ? 0.8 : 1.0;
    const int w = std::max(janela->minimumWidth(), int(std::lround(area.width() * fator)) - mw);
    const int h = std::max(janela->minimumHeight(), area.height() - mh);
    Log::write(QStringLiteral("janela: tela %1×%2 → %3×%4 (%5% da largura)")
                   .arg(QString::number(area.width()),
                        QString::number(area.height()),
                        QString::number(w),
                        QString::number(h),
                        QString::number(int(std::lround(fator * 100)))));
    const int x = area.x() + int(std::lround((area.width() - w - mw) * 0.5));
    janela->resize(w, h);
    // A window's position is its frame's.
    janela->move(x, area.y() + area.height() - h - mh);
}

bool cabeNaTela(const QWidget *janela)
{
    QScreen *tela = telaDe(janela);
    return !tela || tela->availableGeometry().contains(janela->frameGeometry());
}

} // namespace Encaixe
