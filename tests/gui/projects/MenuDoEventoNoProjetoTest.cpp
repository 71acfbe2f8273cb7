#include "gui/projects/MenuDoEventoNoProjeto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>

#include "EventosDeTeste.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/SimbolosDaJanela.h"

using namespace EventosDeTeste;

namespace {

struct Item
{
    QString texto;
    bool ativo;
    bool operator==(const Item &) const = default;
};

std::vector<Item> itens(const QMenu &menu)
{
    std::vector<Item> out;
    for (QAction *a : menu.actions())
        out.push_back({a->text(), a->isEnabled()});
    return out;
}

void PrintTo(const Item &i, std::ostream *os)
{
    *os << i.texto.toStdString() << (i.ativo ? "" : " (inactive)");
}

class MenuDoEventoNoProjetoTest : public HomeTest
{
protected:
    AgendaDoGoogle agenda;
    EventosDosProjetos ligacoes{agenda};
    Evento e = evento(QStringLiteral("sync_20250114"),
                      QStringLiteral("Daily sync"),
                      QDateTime(QDate(2025, 1, 14), QTime(9, 0)),
                      QDateTime(QDate(2025, 1, 14), QTime(9, 15)));
};

} // namespace

TEST_F(MenuDoEventoNoProjetoTest, ItemsFollowTheSourceOfTheEventsProject)
{
    registrar(home, {{QStringLiteral("Time"), {QStringLiteral("daily")}}});
    int ligar = 0;
    {
        QMenu menu;
        MenuDoEventoNoProjeto::preencher(&menu, e, ligacoes, [&] { ++ligar; });
        EXPECT_EQ(itens(menu),
                  (std::vector<Item>{{QStringLiteral("Ligar a projeto…"), true},
                                     {QStringLiteral("Em Time pelas palavras do título"), false}}));
        menu.actions().at(0)->trigger();
        EXPECT_EQ(ligar, 1);
    }
    ligacoes.ligar(e, QStringLiteral("Outro"));
    {
        QMenu menu;
        MenuDoEventoNoProjeto::preencher(&menu, e, ligacoes, [&] { ++ligar; });
        EXPECT_EQ(itens(menu),
                  (std::vector<Item>{{QStringLiteral("Ligar a projeto…"), true},
                                     {QStringLiteral("Desligar de Outro"), true}}));
        menu.actions().at(1)->trigger();
        EXPECT_FALSE(ligacoes.ligacaoManual(e));
    }
    e.summary = QStringLiteral("Almoço");
    QMenu menu;
    MenuDoEventoNoProjeto::preencher(&menu, e, ligacoes, [&] { ++ligar; });
    EXPECT_EQ(itens(menu), (std::vector<Item>{{QStringLiteral("Ligar a projeto…"), true}}));
}

TEST_F(MenuDoEventoNoProjetoTest, TheBadgeDrawsItsFolderASizeAndAHalfBelowItsName)
{
    ProjetoDoEvento selo(QStringLiteral("Obra"), 10);
    selo.show();
    EXPECT_EQ(selo.simbolo()->nome(), QStringLiteral("folder"));
    EXPECT_DOUBLE_EQ(selo.simbolo()->pontos(), 8.5);
    EXPECT_DOUBLE_EQ(selo.nome()->font().pointSizeF(), Composicao::fonte(10).pointSizeF());
    EXPECT_EQ(selo.nome()->text(), QStringLiteral("Obra"));
    EXPECT_EQ(selo.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Something is drawn: the picture is not one flat colour.
    const QImage imagem = selo.grab().toImage();
    QSet<QRgb> cores;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            cores.insert(imagem.pixel(x, y));
    EXPECT_GT(cores.size(), 2);
}
