#include "gui/shell/IconeDeStatus.h"

#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "base/shell/MenuDeStatus.h"
#include "support/TestHome.h"

namespace {

ItemDoMenu acao(const QString &titulo, ItemDoMenu::Acao a, const QVariant &valor = {})
{
    ItemDoMenu item;
    item.titulo = titulo;
    item.acao = a;
    item.valor = valor;
    return item;
}

QImage imagem(bool gravando, bool cafe, bool escuro)
{
    return IconeDeStatus::imagem(gravando, cafe, escuro).pixmap(QSize(36, 36)).toImage();
}

bool temVermelho(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 128 && c.red() > 200 && c.green() < 100)
                return true;
        }
    return false;
}

} // namespace

TEST(IconeDeStatus, TheMenuIsRebuiltWholeAndHandsTheChosenEntryOn)
{
    ItemDoMenu sessoes;
    sessoes.tipo = ItemDoMenu::Tipo::submenu;
    sessoes.titulo = QStringLiteral("Sessões");
    sessoes.submenu
        = {acao(QStringLiteral("○ Casa"), ItemDoMenu::Acao::irParaSessao, QStringLiteral("Casa"))};
    ItemDoMenu sair = acao(QStringLiteral("Sair do Tarvix"), ItemDoMenu::Acao::quit);
    sair.tecla = QStringLiteral("q");

    QMenu menu;
    QList<ItemDoMenu> escolhidos;
    const auto aoEscolher = [&](const ItemDoMenu &item) { escolhidos << item; };
    for (int vez = 0; vez < 2; ++vez)
        IconeDeStatus::preencher(menu,
                                 {ItemDoMenu::rotulo(QStringLiteral("Permissões pendentes")),
                                  ItemDoMenu::separador(),
                                  sessoes,
                                  sair},
                                 aoEscolher);

    const QList<QAction *> acoes = menu.actions();
    ASSERT_EQ(acoes.size(), 4);
    EXPECT_FALSE(acoes[0]->isEnabled());
    EXPECT_TRUE(acoes[1]->isSeparator());
    ASSERT_TRUE(acoes[2]->menu());
    EXPECT_EQ(acoes[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    acoes[2]->menu()->actions().first()->trigger();
    acoes[3]->trigger();
    ASSERT_EQ(escolhidos.size(), 2);
    EXPECT_EQ(escolhidos[0].valor.toString(), QStringLiteral("Casa"));
    EXPECT_EQ(escolhidos[1].acao, ItemDoMenu::Acao::quit);
}

TEST(IconeDeStatus, RecordingTurnsTheIconRedAndKeepAwakeDrawsAnotherOne)
{
    EXPECT_FALSE(temVermelho(imagem(false, false, true)));
    EXPECT_TRUE(temVermelho(imagem(true, false, true)));
    EXPECT_TRUE(temVermelho(imagem(true, true, false)));
    EXPECT_NE(imagem(false, true, true), imagem(false, false, true));
    // Light and dark panels get icons of different colours.
    EXPECT_NE(imagem(false, false, true), imagem(false, false, false));
}

class IconeDeStatusComCasa : public HomeTest
{
};

// The stored hot keys use the Mac's signs; the tray's menu names them as the grab does on a
// Linux keyboard (cmd is Super, ctrl is Ctrl).
TEST_F(IconeDeStatusComCasa, TheTrayMenuNamesItsHotKeysAsALinuxKeyboardDoes)
{
    EstadoDoMenu e;
    e.permissionsGranted = true;
    e.hotkey = QStringLiteral("cmd+f11");
    e.textHotkey = QStringLiteral("cmd+shift+6");
    e.anotacaoHotkey = QStringLiteral("ctrl+shift+f9");
    e.lancadorHotkey = QStringLiteral("alt+space");
    e.agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0));

    QMenu menu;
    IconeDeStatus::preencher(menu, MenuDeStatus::montar(e), [](const ItemDoMenu &) {});

    QStringList textos;
    std::function<void(const QMenu &)> ler = [&](const QMenu &m) {
        for (const QAction *a : m.actions()) {
            textos << a->text();
            if (a->menu())
                ler(*a->menu());
        }
    };
    ler(menu);
    const QString tudo = textos.join(u'\n');
    for (const QChar sinal : {u'⌘', u'⌥', u'⌃', u'⇧'})
        EXPECT_FALSE(tudo.contains(sinal)) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Super+F11"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Super+Shift+6"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Ctrl+Shift+F9"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Alt+Space"))) << tudo.toStdString();
}
