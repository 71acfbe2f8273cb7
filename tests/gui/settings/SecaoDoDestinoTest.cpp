// The destination section of the settings window and its routing-rules editor.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "gui/settings/JanelaDeAjustesDeTeste.h"

namespace {

using SecoesDosAjustes::Secao;

class SecaoDoDestinoTest : public JanelaDeAjustesTest
{
};

TEST_F(SecaoDoDestinoTest, AHandEditedModelSelectsNoSegmentUntilOneIsClicked)
{
    escrever(R"({"model": "gpt", "session": "Varnel"})");
    const QByteArray antes = arquivo();
    AjustesView &v = abrir(Secao::destino);
    const QStringList segmentos{
        QStringLiteral("haiku"), QStringLiteral("sonnet"), QStringLiteral("opus")};
    const auto marcados = [&] {
        QStringList out;
        for (const QString &s : segmentos) {
            auto *b = v.conteudo()->findChild<QAbstractButton *>(s);
            if (b && b->isChecked())
                out << s;
        }
        return out;
    };
    EXPECT_EQ(marcados(), QStringList());
    EXPECT_EQ(arquivo(), antes);

    QTest::mouseClick(v.conteudo()->findChild<QAbstractButton *>(QStringLiteral("sonnet")),
                      Qt::LeftButton);
    EXPECT_EQ(noArquivo().value(QStringLiteral("model")).toString(), QStringLiteral("sonnet"));
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("sonnet")});
    // Clicking the chosen segment keeps it chosen.
    QTest::mouseClick(v.conteudo()->findChild<QAbstractButton *>(QStringLiteral("sonnet")),
                      Qt::LeftButton);
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("sonnet")});

    auto *fixo = no<QLineEdit>(v, "session");
    ASSERT_TRUE(fixo);
    EXPECT_EQ(fixo->text(), QStringLiteral("Varnel"));
    fixo->selectAll();
    QTest::keyClick(fixo, Qt::Key_Backspace);
    EXPECT_TRUE(noArquivo().contains(QStringLiteral("session")));
    EXPECT_EQ(noArquivo().value(QStringLiteral("session")).toString(QStringLiteral("?")),
              QString());

    // Routing off: the sidebar says so, and the rules and their test stay usable.
    QTest::mouseClick(no<QAbstractButton>(v, "autoRoute"), Qt::LeftButton);
    EXPECT_FALSE(noArquivo().value(QStringLiteral("autoRoute")).toBool(true));
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::destino, preferencias().config()),
              QStringLiteral("fixo"));
    EXPECT_TRUE(no(v, "regras")->isEnabled());
    EXPECT_TRUE(no(v, "exemplo")->isEnabled());
}

TEST_F(SecaoDoDestinoTest, TheEditorLoadsWhenShownSavesOnlyOnSalvarAndShowsTheTestLine)
{
    escrever(QJsonDocument(QJsonObject{{QStringLiteral("dryRun"), true},
                                       {QStringLiteral("claudePath"),
                                        QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez")}})
                 .toJson());
    AjustesView &v = abrir(Secao::destino);
    auto *regras = no<QPlainTextEdit>(v, "regras");
    auto *situacao = no<QLabel>(v, "situacao");
    auto *restaurar = no<QPushButton>(v, "restaurarPadrao");
    auto *desfazer = no<QPushButton>(v, "desfazer");
    auto *salvar = no<QPushButton>(v, "salvar");
    ASSERT_TRUE(regras && situacao && restaurar && desfazer && salvar);
    const QString padrao = Config::defaultRoutingPromptTemplate();
    EXPECT_EQ(regras->toPlainText(), padrao);
    EXPECT_FALSE(restaurar->isEnabled());
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_FALSE(visivel(v, situacao));

    regras->moveCursor(QTextCursor::End);
    QTest::keyClicks(regras, QStringLiteral(" Sempre."));
    EXPECT_TRUE(visivel(v, situacao));
    EXPECT_EQ(situacao->text(), QStringLiteral("Alterado, ainda não salvo"));
    EXPECT_FALSE(visivel(v, no(v, "alerta")));
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_TRUE(restaurar->isEnabled());

    QString semMarcadores = regras->toPlainText();
    semMarcadores.remove(QStringLiteral("{startable}")).remove(QStringLiteral("{session}"));
    regras->setPlainText(semMarcadores);
    EXPECT_EQ(situacao->text(), QStringLiteral("Sem {session}, {startable}"));
    EXPECT_TRUE(visivel(v, no(v, "alerta")));
    EXPECT_TRUE(salvar->isEnabled());
    // Nothing reaches the file before "Salvar".
    EXPECT_NE(noArquivo().value(QStringLiteral("routingPromptTemplate")).toString(), semMarcadores);

    // The test: a blank example cannot run; one with text gives the dry-run line.
    auto *exemplo = no<QLineEdit>(v, "exemplo");
    auto *testar = no<QPushButton>(v, "testar");
    auto *resultado = no<QLabel>(v, "resultado");
    ASSERT_TRUE(exemplo && testar && resultado);
    EXPECT_EQ(testar->text(), QStringLiteral("Testar"));
    QTest::keyClicks(exemplo, QStringLiteral("   "));
    EXPECT_FALSE(testar->isEnabled());
    QTest::keyClick(exemplo, Qt::Key_Return);
    EXPECT_FALSE(visivel(v, resultado));
    QTest::keyClicks(exemplo, QStringLiteral("manda pro site"));
    EXPECT_TRUE(testar->isEnabled());
    QTest::keyClick(exemplo, Qt::Key_Return);
    EXPECT_TRUE(visivel(v, resultado));
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^→ \\[dry run\\] comando não executado   \\d+ ms   ⚠ não é uma "
                                   "sessão da lista$"))
                    .match(resultado->text())
                    .hasMatch())
        << resultado->text().toStdString();

    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(noArquivo().value(QStringLiteral("routingPromptTemplate")).toString(), semMarcadores);
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_EQ(situacao->text(), QStringLiteral("Sem {session}, {startable}"));

    // The built-in rules come back on screen only; "Desfazer" takes the saved ones again.
    QTest::mouseClick(restaurar, Qt::LeftButton);
    EXPECT_EQ(regras->toPlainText(), padrao);
    EXPECT_EQ(situacao->text(), QStringLiteral("Alterado, ainda não salvo"));
    EXPECT_EQ(noArquivo().value(QStringLiteral("routingPromptTemplate")).toString(), semMarcadores);
    QTest::mouseClick(desfazer, Qt::LeftButton);
    EXPECT_EQ(regras->toPlainText(), semMarcadores);
}

} // namespace
