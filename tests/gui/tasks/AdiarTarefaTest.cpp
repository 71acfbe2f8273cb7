#include "gui/tasks/AdiarTarefa.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/config/OrdemDaData.h"
#include "gui/mainwindow/AdotanteDeTeste.h"
#include "support/TestHome.h"

class AdiarTarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        OrdemDaData::definirParaTeste(false);
        // Thursday 13 November 2025.
        popover = std::make_unique<AdiarTarefa>(modelo, QStringLiteral("tar-1"), [] {
            return QDateTime(QDate(2025, 11, 13), QTime(11, 0));
        });
        popover->setAgendar([this](int, std::function<void()> f) { adiados.append(std::move(f)); });
        popover->show();
    }
    void TearDown() override { OrdemDaData::definirParaTeste(std::nullopt); }

    QString previa() const { return popover->previa()->text(); }

    AdotanteDeTeste modelo;
    std::unique_ptr<AdiarTarefa> popover;
    QList<std::function<void()>> adiados;
};

TEST_F(AdiarTarefaTest, ThePreviewNamesTheDayOnly)
{
    EXPECT_EQ(popover->titulo()->text(), QStringLiteral("Comprar pão"));
    EXPECT_EQ(previa(), QStringLiteral("Vazio tira a data."));
    digitar(popover->campo(), QStringLiteral("amanhã 9h"));
    EXPECT_EQ(previa(), QStringLiteral("Para 14/11/25 - Sex"));
    popover->campo()->setText(QStringLiteral("   "));
    EXPECT_EQ(previa(), QStringLiteral("Vazio tira a data."));
    popover->campo()->setText(QStringLiteral("quando der"));
    EXPECT_EQ(previa(), QStringLiteral("Não reconhecido ainda."));
    EXPECT_TRUE(modelo.chamadas.isEmpty()) << "typing changes nothing";
    // It asked for the keyboard once more on the next turn.
    EXPECT_EQ(adiados.size(), 1);
}

TEST_F(AdiarTarefaTest, TheModelsMessageStaysRedUntilTheNextConfirmation)
{
    modelo.resposta = QStringLiteral("Não reconhecido: “quando der”.");
    QTest::keyClicks(popover->campo(), QStringLiteral("quando der"));
    QTest::keyClick(popover->campo(), Qt::Key_Return);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("adiar(tar-1, quando der)")});
    EXPECT_EQ(previa(), QStringLiteral("Não reconhecido: “quando der”."));
    EXPECT_EQ(modelo.adiando(), QStringLiteral("tar-1")) << "the popover stays open";
    QTest::keyClicks(popover->campo(), QStringLiteral("!"));
    EXPECT_EQ(previa(), QStringLiteral("Não reconhecido: “quando der”."));

    popover->campo()->setText(QStringLiteral("amanhã"));
    popover->adiar()->click();
    EXPECT_FALSE(popover->erro());
    EXPECT_EQ(previa(), QStringLiteral("Para 14/11/25 - Sex"));
    EXPECT_FALSE(modelo.adiando()) << "the model closed it";
}

TEST_F(AdiarTarefaTest, EscapeAndCancelCloseWithoutPostponing)
{
    digitar(popover->campo(), QStringLiteral("amanhã"));
    QTest::keyClick(popover->campo(), Qt::Key_Escape);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("setAdiando(nil)")});
    modelo.chamadas.clear();
    popover->cancelar()->click();
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("setAdiando(nil)")});
}

TEST_F(AdiarTarefaTest, ATitleWithMarkupShowsAsWritten)
{
    modelo.tituloDaTarefa = QStringLiteral("<b>x</b>");
    AdiarTarefa outro(modelo, QStringLiteral("tar-1"), [] { return QDateTime::currentDateTime(); });
    outro.show();
    EXPECT_EQ(outro.titulo()->text(), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(mostraComoEscrito(outro.titulo()));
    EXPECT_TRUE(mostraComoEscrito(outro.previa()));
}
