#include "gui/planner/MenuDeAcoesDaGrade.h"

#include <QLabel>
#include <QTest>

#include "base/planner/PlanoDeTeste.h"
#include "gui/widgets/CardParts.h"

namespace {

class MenuDeAcoesDaGradeTest : public PlanoDeTeste
{
protected:
    // Varnel's task tar-1 on the grid at 09:00 and an event of someone else at 10:00.
    PlanejamentoModelo &diaComBloco()
    {
        CaixaDeTarefas::gravar(
            {{QStringLiteral("Varnel"),
              {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
        PlanoDoDia plano;
        plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
        escreverPlano(plano);
        PlanejamentoModelo &m = abrir();
        naAgenda({eventoAs(QStringLiteral("ev-1"), "10:00", "11:00")});
        return m;
    }

    // The menu as the grid shows it: a child of a view already on screen.
    MenuDeAcoesDaGrade &menu(PlanejamentoModelo &m, const QString &id)
    {
        m.setNaGrade(id);
        m.abrirMenuDaGrade();
        fundo = std::make_unique<QWidget>();
        fundo->resize(400, 480);
        fundo->show();
        vista = new MenuDeAcoesDaGrade(&m, id, fundo.get());
        vista->move(40, 20);
        vista->show();
        return *vista;
    }
    // Every row lies inside the menu, above its footer.
    static bool cabe(const MenuDeAcoesDaGrade &v)
    {
        const QWidget *rodape = v.findChild<QWidget *>(QStringLiteral("rodapeDoMenu"));
        for (const QWidget *l : v.linhas()) {
            if (!l->isVisible() || !v.rect().contains(l->geometry())
                || l->geometry().bottom() > rodape->geometry().top())
                return false;
        }
        return v.rect().contains(rodape->geometry());
    }

    static QString texto(QWidget *w, const char *nome)
    {
        auto *l = w->findChild<QLabel *>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("(nada)");
    }
    static QList<int> destacadas(const MenuDeAcoesDaGrade &v)
    {
        QList<int> r;
        for (int i = 0; i < v.linhas().size(); ++i) {
            if (v.linhas().at(i)->property("destacada").toBool())
                r.append(i);
        }
        return r;
    }
    static QColor cor(QWidget *linha)
    {
        return linha->findChild<QLabel *>(QStringLiteral("rotuloDaLinha"))
            ->palette()
            .color(QPalette::WindowText);
    }

    void TearDown() override
    {
        fundo.reset();
        PlanoDeTeste::TearDown();
    }

    std::unique_ptr<QWidget> fundo;
    QPointer<MenuDeAcoesDaGrade> vista;
};

} // namespace

TEST_F(MenuDeAcoesDaGradeTest, ShowsTheTitleTheRowsAndTheFooterAndFollowsTheHighlight)
{
    PlanejamentoModelo &m = diaComBloco();
    MenuDeAcoesDaGrade &v = menu(m, QStringLiteral("tar-1"));
    EXPECT_EQ(v.width(), 290);
    EXPECT_EQ(texto(&v, "tituloDoMenu"), QStringLiteral("Tarefa tar-1"));
    EXPECT_EQ(texto(&v, "rodapeDoMenu"), QStringLiteral("j k anda · Enter faz · esc fecha"));
    ASSERT_EQ(v.linhas().size(), m.acoesDaGrade(QStringLiteral("tar-1")).size());
    EXPECT_EQ(texto(v.linhas().first(), "rotuloDaLinha"), QStringLiteral("Editar…"));
    EXPECT_EQ(texto(v.linhas().first(), "teclaDaLinha"), QStringLiteral("e e"));
    // "Marcar como livre" has no key to show.
    EXPECT_FALSE(v.linhas().at(1)->findChild<QLabel *>(QStringLiteral("teclaDaLinha")));
    EXPECT_EQ(v.findChildren<QWidget *>(QStringLiteral("divisorDoMenu")).size(), 1);
    EXPECT_EQ(destacadas(v), QList<int>({0}));

    // The apagar row is red, highlighted or not; the others are not.
    QWidget *apagar = v.linhas().last();
    EXPECT_EQ(texto(apagar, "rotuloDaLinha"), QStringLiteral("Apagar…"));
    EXPECT_EQ(cor(apagar), CardParts::vermelho());
    EXPECT_NE(cor(v.linhas().first()), CardParts::vermelho());
    m.setMenuEmFoco(int(v.linhas().size()) - 1);
    EXPECT_EQ(destacadas(v), QList<int>({int(v.linhas().size()) - 1}));
    EXPECT_EQ(cor(v.linhas().last()), CardParts::vermelho());

    // A highlight outside the rows marks none.
    m.setMenuEmFoco(40);
    EXPECT_TRUE(destacadas(v).isEmpty());
    m.setMenuEmFoco(-1);
    EXPECT_TRUE(destacadas(v).isEmpty());

    // The rows follow the model, and the menu grows with them.
    EXPECT_TRUE(cabe(v));
    m.alternarLancamento(QStringLiteral("tar-1"));
    EXPECT_TRUE(cabe(v));
    EXPECT_EQ(texto(v.linhas().at(2), "rotuloDaLinha"), QStringLiteral("Não lançar na agenda"));
    EXPECT_EQ(texto(v.linhas().at(v.linhas().size() - 2), "rotuloDaLinha"),
              QStringLiteral("Sincronizar…"));
}

TEST_F(MenuDeAcoesDaGradeTest, AnEventsHeaderIsItsTitleAndItsKeysAreNamedForThisKeyboard)
{
    PlanejamentoModelo &m = diaComBloco();
    MenuDeAcoesDaGrade &v = menu(m, QStringLiteral("evento:ev-1"));
    EXPECT_EQ(texto(&v, "tituloDoMenu"), QStringLiteral("Evento ev-1"));
    EXPECT_EQ(texto(v.linhas().at(2), "rotuloDaLinha"), QStringLiteral("Associar a um projeto…"));
    EXPECT_EQ(texto(v.linhas().at(2), "teclaDaLinha"), QStringLiteral("Shift+P"));

    // No title and no event: an empty header.
    MenuDeAcoesDaGrade sumido(&m, QStringLiteral("plano-sumido"));
    EXPECT_EQ(texto(&sumido, "tituloDoMenu"), QString());
    EXPECT_EQ(sumido.linhas().size(), 3);
}

TEST_F(MenuDeAcoesDaGradeTest, AClickClosesTheMenuAndThenRunsTheRowEvenOnItsMargin)
{
    PlanejamentoModelo &m = diaComBloco();
    MenuDeAcoesDaGrade &v = menu(m, QStringLiteral("tar-1"));
    std::optional<std::optional<QString>> menuAoRodar;
    QObject::connect(&m, &PlanejamentoModelo::mudou, &m, [&] {
        if (m.migrando() && !menuAoRodar)
            menuAoRodar = m.menuDaGrade();
    });
    QWidget *migrar = nullptr;
    for (QWidget *l : v.linhas()) {
        if (texto(l, "rotuloDaLinha") == QStringLiteral("Migrar…"))
            migrar = l;
    }
    ASSERT_TRUE(migrar);
    // Two points in from the edge: beside the highlight, still the row.
    QTest::mouseClick(migrar, Qt::LeftButton, Qt::NoModifier, QPoint(2, migrar->height() / 2));
    EXPECT_EQ(m.migrando(), QStringLiteral("tar-1"));
    ASSERT_TRUE(menuAoRodar);
    EXPECT_EQ(*menuAoRodar, std::nullopt);
    EXPECT_FALSE(m.menuDaGrade());

    // A row that takes the item off the grid; the grid drops the menu as it closes.
    m.setMigrando(std::nullopt);
    m.abrirMenuDaGrade();
    QWidget *tirar = nullptr;
    for (QWidget *l : v.linhas()) {
        if (texto(l, "rotuloDaLinha") == QStringLiteral("Tirar do horário"))
            tirar = l;
    }
    ASSERT_TRUE(tirar);
    const QPointer<MenuDeAcoesDaGrade> aberto = vista;
    QObject::connect(&m, &PlanejamentoModelo::mudou, aberto, [&m, aberto] {
        if (!m.menuDaGrade() && aberto)
            aberto->deleteLater();
    });
    QTest::mouseClick(tirar, Qt::LeftButton);
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-1")));
    EXPECT_FALSE(m.menuDaGrade());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aberto);
}
