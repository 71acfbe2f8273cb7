#include "base/agents/PedidoDoAgente.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString fixture(const QString &name)
{
    QFile file(QStringLiteral(QUENVAR_TEST_FIXTURES "/screens/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString lines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// A question screen around the given option lines.
QString question(const QStringList &options, const QString &last = QStringLiteral("Esc to cancel"))
{
    QStringList screen{QStringLiteral("Pick one?")};
    screen += options;
    screen.append(last);
    return lines(screen);
}

using Opcao = PedidoDoAgente::Opcao;

} // namespace

TEST(PedidoDoAgente, ThePermissionScreenReadsWithItsSubjectDetailAndOptions)
{
    const QString screen = fixture(QStringLiteral("permissao-bash.txt"));
    const auto pedido = PedidoDoAgente::ler(screen);
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->tipo, PedidoDoAgente::Tipo::permissao);
    EXPECT_EQ(pedido->assunto, QStringLiteral("Comando no terminal"));
    EXPECT_EQ(pedido->pergunta, QStringLiteral("Do you want to proceed?"));
    EXPECT_EQ(pedido->detalhe,
              (QStringList{QStringLiteral("Bash command"),
                           QStringLiteral("npm test"),
                           QStringLiteral("Run the test suite")}));
    EXPECT_EQ(pedido->opcoes,
              (QList<Opcao>{{QStringLiteral("1"), QStringLiteral("Permitir"), std::nullopt, false},
                            {QStringLiteral("2"),
                             QStringLiteral("Permitir sempre"),
                             QStringLiteral("npm test"),
                             false},
                            {QStringLiteral("3"), QStringLiteral("Negar"), std::nullopt, true}}));
    EXPECT_EQ(pedido->id(),
              QStringLiteral("Do you want to proceed?\nBash command\nnpm test\nRun the test suite\n"
                             "1\n2\n3"));
    EXPECT_EQ(PedidoDoAgente::ler(screen), pedido);

    EXPECT_FALSE(PedidoDoAgente::ler(QString(screen).replace(QChar(0x276F), QLatin1Char(' '))));
    QStringList withoutLast = screen.trimmed().split(QLatin1Char('\n'));
    withoutLast.removeLast();
    EXPECT_FALSE(PedidoDoAgente::ler(lines(withoutLast)));
}

TEST(PedidoDoAgente, AQuestionDropsTheFreeTextChoicesAndKeepsItsKeys)
{
    const auto pedido = PedidoDoAgente::ler(fixture(QStringLiteral("pergunta.txt")));
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->tipo, PedidoDoAgente::Tipo::pergunta);
    EXPECT_EQ(pedido->assunto, QStringLiteral("Banco de dados"));
    EXPECT_EQ(pedido->pergunta, QStringLiteral("Which database should we use?"));
    EXPECT_EQ(pedido->detalhe, QStringList{QStringLiteral("\u2610 Banco de dados")});
    EXPECT_EQ(
        pedido->opcoes,
        (QList<Opcao>{{QStringLiteral("1"), QStringLiteral("PostgreSQL"), std::nullopt, false},
                      {QStringLiteral("2"), QStringLiteral("SQLite"), std::nullopt, false}}));

    const auto skipped = PedidoDoAgente::ler(question({QStringLiteral("\u276F 1. Yes"),
                                                       QStringLiteral("2. Yes, and switch to auto"),
                                                       QStringLiteral("3. Type something."),
                                                       QStringLiteral("4. Later")}));
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->opcoes,
              (QList<Opcao>{{QStringLiteral("1"), QStringLiteral("Yes"), std::nullopt, false},
                            {QStringLiteral("4"), QStringLiteral("Later"), std::nullopt, false}}));
}

TEST(PedidoDoAgente, ScreensWithoutAWaitingPromptReadAsNothing)
{
    // Option 1 may stand at most 38 lines above the last one.
    auto distant = [](int fillers) {
        QStringList screen{
            QStringLiteral("Pick?"), QStringLiteral("\u276F 1. A"), QStringLiteral("2. B")};
        for (int i = 0; i < fillers; ++i)
            screen.append(QStringLiteral("filler"));
        screen.append(QStringLiteral("Esc to cancel"));
        return lines(screen);
    };
    EXPECT_TRUE(PedidoDoAgente::ler(distant(36)));

    const struct
    {
        const char *why;
        QString screen;
    } cases[] = {
        {"no Esc to cancel",
         question({QStringLiteral("\u276F 1. A"), QStringLiteral("2. B")}, QStringLiteral("done"))},
        {"no option 1", question({QStringLiteral("\u276F 2. A"), QStringLiteral("3. B")})},
        {"a single option", question({QStringLiteral("\u276F 1. A")})},
        {"no cursor mark", question({QStringLiteral("1. A"), QStringLiteral("2. B")})},
        {"no space after the full stop",
         question({QStringLiteral("\u276F 1.A"), QStringLiteral("2. B")})},
        {"option 1 more than 38 lines up", distant(37)},
        {"nothing above option 1",
         lines({QStringLiteral(""),
                QStringLiteral("\u276F 1. A"),
                QStringLiteral("2. B"),
                QStringLiteral("Esc to cancel")})},
        {"only blank lines", QStringLiteral("\n \n\t\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(PedidoDoAgente::ler(c.screen));
    }
}

TEST(PedidoDoAgente, TheOptionBlockAndTheLastLineAreFoundPastGapsAndBlanks)
{
    // Trailing blank lines, carriage returns, a wrapped description and a blank line between
    // options, and the cursor written right against the number.
    const QString screen = QStringLiteral("Continue?\r\n\u276F1. Go on\r\n   because it helps\n\n"
                                          "  2. Stop\n Esc to cancel  \r\n\n   \n");
    const auto pedido = PedidoDoAgente::ler(screen);
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->pergunta, QStringLiteral("Continue?"));
    ASSERT_EQ(pedido->opcoes.size(), 2);
    EXPECT_EQ(pedido->opcoes.at(0).rotulo, QStringLiteral("Go on"));
    EXPECT_EQ(pedido->opcoes.at(1).tecla, QStringLiteral("2"));
    EXPECT_TRUE(pedido->detalhe.isEmpty());
    EXPECT_TRUE(pedido->assunto.isEmpty());
}

TEST(PedidoDoAgente, DetailLinesStopAtARuleSkipNoiseAndAreCut)
{
    const QString rule(10, QChar(0x2500));
    QStringList screen{QStringLiteral("kept out"), rule};
    screen.append(QString(300, QLatin1Char('a')));
    for (int i = 2; i <= 13; ++i)
        screen.append(QStringLiteral("linha %1").arg(i));
    screen += {QStringLiteral("Tip: use auto mode"),
               QStringLiteral("choose \"switch to auto mode\" below"),
               QStringLiteral("this will automatically block this request"),
               QStringLiteral(" \u2500\u254C\u2500 "),
               QStringLiteral("Do you want to edit?"),
               QStringLiteral("\u276F 1. Yes"),
               QStringLiteral("2. Yes, and don't ask again"),
               QStringLiteral("3. No"),
               QStringLiteral("Esc to cancel")};
    const auto pedido = PedidoDoAgente::ler(lines(screen));
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->detalhe.size(), 12);
    EXPECT_EQ(pedido->detalhe.first(), QString(240, QLatin1Char('a')));
    EXPECT_EQ(pedido->detalhe.last(), QStringLiteral("linha 12"));
    EXPECT_EQ(pedido->assunto, QString(300, QLatin1Char('a')));
    EXPECT_EQ(pedido->opcoes.at(1),
              (Opcao{QStringLiteral("2"), QStringLiteral("Permitir sempre"), std::nullopt, false}));
    EXPECT_TRUE(pedido->opcoes.at(2).nega);

    // A rule right above the question leaves no detail and no subject.
    const auto bare = PedidoDoAgente::ler(lines({QStringLiteral("Create file"),
                                                 rule,
                                                 QStringLiteral("Do you want to create x?"),
                                                 QStringLiteral("\u276F 1. Yes"),
                                                 QStringLiteral("2. Maybe later"),
                                                 QStringLiteral("Esc to cancel")}));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->detalhe.isEmpty());
    EXPECT_TRUE(bare->assunto.isEmpty());
    EXPECT_EQ(bare->opcoes.at(1).rotulo, QStringLiteral("Maybe later"));
}
