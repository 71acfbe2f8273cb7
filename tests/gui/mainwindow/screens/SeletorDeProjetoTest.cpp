#include "gui/mainwindow/screens/SeletorDeProjeto.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "support/DesenhoDoWidget.h"

namespace {

constexpr int kProjetos = 60;

class SeletorDeProjetoTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        QStringList projetos;
        for (int i = 0; i < kProjetos; ++i)
            projetos.append(QStringLiteral("Projeto %1").arg(i, 2, 10, QLatin1Char('0')));
        // Wider than the card: every row of the list takes its width.
        projetos.insert(40,
                        QStringLiteral("Projeto de nome comprido que não cabe na largura do "
                                       "seletor e alarga a lista inteira"));
        modelo->setProjetos(projetos);
        modelo->setFiltroProjeto(QStringLiteral("Projeto 07"));
        hospede.resize(1180, 820);
        hospede.show();
    }

    std::unique_ptr<SeletorDeProjeto> abrir()
    {
        auto s = std::make_unique<SeletorDeProjeto>(modelo->daLista(), &hospede);
        s->setGeometry(hospede.rect());
        s->show();
        assentar();
        return s;
    }

    // Each turn measures at least one row not built: as many turns as rows leave none.
    static void assentar()
    {
        for (int i = 0; i < kProjetos + 20; ++i)
            QApplication::processEvents();
    }

    static QScrollArea *rolagem(SeletorDeProjeto &s) { return s.findChild<QScrollArea *>(); }

    static std::string rotulosVistos(SeletorDeProjeto &s)
    {
        QStringList out;
        QWidget *vista = rolagem(s)->viewport();
        for (QWidget *l : s.linhas()) {
            if (!l->isVisibleTo(&s))
                continue;
            const QRect onde(l->mapTo(vista, QPoint(0, 0)), l->size());
            if (!onde.intersects(vista->rect()))
                continue;
            QString texto = l->findChild<QLabel *>(QStringLiteral("rotulo"))->text();
            if (l->property("destacada").toBool())
                texto += QStringLiteral(" *");
            if (l->findChild<QWidget *>(QStringLiteral("marcado")))
                texto += QStringLiteral(" ✓");
            out.append(texto);
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    QWidget hospede;
};

// The selector kept open through keys draws its list as one opened on the same state.
TEST_F(SeletorDeProjetoTest, KeysDrawTheListAsAFreshlyOpenedSelector)
{
    modelo->daLista().abrirSeletorDeProjeto();
    auto s = abrir();
    const auto digitar = [this](const QString &texto) {
        return std::function<void()>([this, texto] { modelo->daLista().setBuscaProjeto(texto); });
    };
    const auto descer = [this](int vezes) {
        return std::function<void()>([this, vezes] {
            for (int i = 0; i < vezes; ++i)
                modelo->daLista().moverNoSeletor(1);
        });
    };
    const struct
    {
        const char *passo;
        std::function<void()> fazer;
    } passos[] = {
        {"the whole list", [] {}},
        {"down past the rows in view", descer(30)},
        {"one more row down", descer(1)},
        {"a query", digitar(QStringLiteral("projeto 0"))},
        {"down to the checked project", descer(7)},
        {"a narrower query", digitar(QStringLiteral("projeto 07"))},
        {"the query taken back", digitar(QStringLiteral("projeto"))},
        {"down to the long name", descer(45)},
        {"nothing matches", digitar(QStringLiteral("zzz"))},
        {"the field emptied", digitar(QString())},
        {"a task to move", [this] { modelo->setMigrandoParaProjeto(QStringLiteral("t-1")); }},
        {"no task to move", [this] { modelo->setMigrandoParaProjeto(std::nullopt); }},
        {"the checked project filtered no more", [this] { modelo->setFiltroProjeto({}); }},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        p.fazer();
        assentar();
        auto fresco = abrir();
        EXPECT_EQ(rotulosVistos(*s), rotulosVistos(*fresco));
        EXPECT_FALSE(rotulosVistos(*s).empty());
        EXPECT_EQ(s->cartao()->geometry(), fresco->cartao()->geometry());
        QScrollArea *r = rolagem(*s);
        QScrollArea *f = rolagem(*fresco);
        EXPECT_EQ(r->verticalScrollBar()->value(), f->verticalScrollBar()->value());
        EXPECT_EQ(r->verticalScrollBar()->maximum(), f->verticalScrollBar()->maximum());
        EXPECT_EQ(r->widget()->size(), f->widget()->size());
        EXPECT_EQ(desenhoDoWidget(r), desenhoDoWidget(f));
    }
}

// Moving down the list keeps the highlighted row in view, however far it goes.
TEST_F(SeletorDeProjetoTest, TheHighlightedRowStaysInView)
{
    modelo->daLista().abrirSeletorDeProjeto();
    auto s = abrir();
    QWidget *vista = rolagem(*s)->viewport();
    for (int passo = 1; passo <= kProjetos + 10; ++passo) {
        modelo->daLista().moverNoSeletor(1);
        assentar();
        QWidget *destacada = nullptr;
        for (QWidget *l : s->linhas()) {
            if (l->isVisibleTo(s.get()) && l->property("destacada").toBool())
                destacada = l;
        }
        ASSERT_TRUE(destacada) << passo;
        // The rows are as wide as the long name: only the list's height holds the whole row.
        const QRect onde(destacada->mapTo(vista, QPoint(0, 0)), destacada->size());
        EXPECT_GE(onde.top(), 0) << passo;
        EXPECT_LE(onde.bottom(), vista->rect().bottom()) << passo;
        EXPECT_EQ(onde.left(), 0) << passo;
    }
}

} // namespace
