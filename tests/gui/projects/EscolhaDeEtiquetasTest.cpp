#include "gui/projects/EscolhaDeEtiquetas.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include "base/tasks/Etiquetas.h"
#include "support/TestHome.h"

namespace {

class EscolhaDeEtiquetasTest : public HomeTest
{
protected:
    std::unique_ptr<EscolhaDeEtiquetas> abrir()
    {
        auto e = std::make_unique<EscolhaDeEtiquetas>(
            EscolhaDeEtiquetas::Escolhidas{[this] { return escolhidas; },
                                           [this](const QStringList &l) {
                                               escolhidas = l;
                                               ++escritas;
                                           }});
        e->resize(576, 300);
        e->show();
        QApplication::processEvents();
        return e;
    }
    static QList<QAbstractButton *> fichas(const EscolhaDeEtiquetas &e)
    {
        QList<QAbstractButton *> out;
        for (QAbstractButton *b : e.findChildren<QAbstractButton *>(QStringLiteral("ficha"))) {
            if (b->isVisibleTo(&e))
                out.append(b);
        }
        return out;
    }
    static QAbstractButton *ficha(const EscolhaDeEtiquetas &e, const QString &nome)
    {
        for (QAbstractButton *b : fichas(e)) {
            if (b->text() == nome)
                return b;
        }
        return nullptr;
    }

    QStringList escolhidas;
    int escritas = 0;
};

} // namespace

TEST_F(EscolhaDeEtiquetasTest, WithoutTagsOnlyTheInvitationShows)
{
    auto e = abrir();
    EXPECT_TRUE(e->findChild<QLabel *>(QStringLiteral("semEtiquetas"))->isVisible());
    EXPECT_EQ(e->findChild<QLabel *>(QStringLiteral("semEtiquetas"))->text(),
              QStringLiteral("Nenhuma etiqueta ainda — crie pondo #nome numa tarefa."));
    EXPECT_FALSE(e->findChild<QScrollArea *>(QStringLiteral("etiquetas"))->isVisible());
    EXPECT_FALSE(e->findChild<QLabel *>(QStringLiteral("legenda"))->isVisible());
    EXPECT_TRUE(fichas(*e).isEmpty());
}

TEST_F(EscolhaDeEtiquetasTest, ClicksAddInOrderAndRemoveEveryCopy)
{
    for (const char *nome : {"casa", "urgente", "leitura"})
        ASSERT_TRUE(Etiquetas::criar(QString::fromLatin1(nome)));
    auto e = abrir();
    ASSERT_EQ(fichas(*e).size(), 3);
    auto *legenda = e->findChild<QLabel *>(QStringLiteral("legenda"));
    EXPECT_EQ(legenda->text(),
              QStringLiteral("Escolha uma ou mais — entra a tarefa que tiver qualquer uma delas."));
    const QImage antes = e->grab().toImage();

    ficha(*e, QStringLiteral("urgente"))->click();
    ficha(*e, QStringLiteral("casa"))->click();
    EXPECT_EQ(escolhidas, (QStringList{"urgente", "casa"}));
    EXPECT_EQ(legenda->text(),
              QStringLiteral("2 escolhidas — entra a tarefa que tiver qualquer uma delas."));
    EXPECT_NE(e->grab().toImage(), antes);

    escolhidas = {"casa", "velha", "casa"};
    e->atualizar();
    EXPECT_EQ(legenda->text().left(1), QStringLiteral("3"));
    ficha(*e, QStringLiteral("casa"))->click();
    EXPECT_EQ(escolhidas, QStringList{"velha"});
    EXPECT_EQ(escritas, 3);
    // Several chips share a row.
    EXPECT_EQ(ficha(*e, QStringLiteral("casa"))->y(), ficha(*e, QStringLiteral("leitura"))->y());
}
