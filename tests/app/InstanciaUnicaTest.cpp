#include "app/InstanciaUnica.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtConcurrent>

#include "support/AteQue.h"
#include "support/TestHome.h"

class InstanciaNaPastaTest : public HomeTest
{
};

TEST_F(InstanciaNaPastaTest, ArgumentsBecomeLinksAsTheyAreAndFilesRelativeToTheCurrentFolder)
{
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    const QStringList urls
        = InstanciaUnica::urlsDosArgumentos({QStringLiteral("quenvar://thread/ab%20c"),
                                             QStringLiteral("notas.txt"),
                                             QStringLiteral("/tmp/x y.png"),
                                             QStringLiteral("--opcao"),
                                             QStringLiteral(""),
                                             QStringLiteral("file:///tmp/a.txt"),
                                             QStringLiteral("TVXINBOXMAC://share?x=1")});
    QDir::setCurrent(atual);
    ASSERT_EQ(urls.size(), 5);
    EXPECT_EQ(urls[0], QStringLiteral("quenvar://thread/ab%20c"));
    EXPECT_EQ(QUrl(urls[0]).path(), QStringLiteral("/ab c"));
    EXPECT_EQ(QUrl(urls[1]), QUrl::fromLocalFile(home.file(QStringLiteral("notas.txt"))));
    EXPECT_EQ(QUrl(urls[2]).toLocalFile(), QStringLiteral("/tmp/x y.png"));
    EXPECT_EQ(QUrl(urls[3]).toLocalFile(), QStringLiteral("/tmp/a.txt"));
    // The scheme keeps the case it was typed in.
    EXPECT_EQ(urls[4], QStringLiteral("TVXINBOXMAC://share?x=1"));
}

TEST(InstanciaUnicaTest, MessagesRoundTripAndAnythingElseReadsAsNothing)
{
    const QStringList urls{
        QStringLiteral("QUENVAR://t/k"),
        QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")).toString(QUrl::FullyEncoded)};
    EXPECT_EQ(InstanciaUnica::lerMensagem(InstanciaUnica::mensagem(urls)), urls);
    EXPECT_EQ(InstanciaUnica::lerMensagem(InstanciaUnica::mensagem({})), QStringList{});
    EXPECT_EQ(InstanciaUnica::lerMensagem("abrir"), std::nullopt);
    EXPECT_EQ(InstanciaUnica::lerMensagem(R"({"abrir": "quenvar://t/k"})"), std::nullopt);
    // Entries that are no URL are dropped, the rest kept.
    EXPECT_EQ(InstanciaUnica::lerMensagem(R"({"abrir": [3, "sem-esquema", "quenvar://t/k"]})"),
              QStringList{QStringLiteral("quenvar://t/k")});
    // A hot key's action goes with an empty list; only the known ones are read.
    const QByteArray ditar = InstanciaUnica::mensagem({}, QStringLiteral("ditar"));
    EXPECT_EQ(InstanciaUnica::lerMensagem(ditar), QStringList{});
    EXPECT_EQ(InstanciaUnica::lerAcao(ditar), QStringLiteral("ditar"));
    EXPECT_EQ(InstanciaUnica::lerAcao(InstanciaUnica::mensagem(urls)), QString());
    EXPECT_EQ(InstanciaUnica::lerAcao(R"({"abrir": [], "acao": "rm -rf"})"), QString());
}

TEST_F(InstanciaNaPastaTest, ALaterProcessHandsItsListToTheRunningOne)
{
    const QString socket = InstanciaUnica::caminhoDoSocket();
    EXPECT_TRUE(socket.startsWith(home.path() + QStringLiteral("/.run/quenvar/")));
    EXPECT_EQ(QFileInfo(QFileInfo(socket).absolutePath()).permissions() & 0x0077, 0);

    InstanciaUnica sozinha;
    EXPECT_FALSE(sozinha.entregarAOutra({}, std::chrono::milliseconds(500)));

    // A socket file left by a process that died does not keep the next one from listening.
    {
        QFile sobra(socket);
        ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    }
    InstanciaUnica primeira;
    ASSERT_TRUE(primeira.ouvir());
    QList<QStringList> recebidos;
    QObject::connect(
        &primeira, &InstanciaUnica::pedido, [&](const QStringList &u) { recebidos << u; });

    const QStringList urls{QStringLiteral("quenvar://thread/k1")};
    // The later process blocks on its side; the running one answers from its event loop.
    QFuture<bool> entregue = QtConcurrent::run([urls] {
        InstanciaUnica segunda;
        return segunda.entregarAOutra(urls);
    });
    ASSERT_TRUE(ateQue([&] { return entregue.isFinished(); }));
    EXPECT_TRUE(entregue.result());
    ASSERT_TRUE(ateQue([&] { return !recebidos.isEmpty(); }));
    EXPECT_EQ(recebidos.first(), urls);

    QFuture<bool> vazio = QtConcurrent::run([] {
        InstanciaUnica segunda;
        return segunda.entregarAOutra({});
    });
    ASSERT_TRUE(ateQue([&] { return vazio.isFinished() && recebidos.size() == 2; }));
    EXPECT_TRUE(vazio.result());
    EXPECT_TRUE(recebidos.last().isEmpty());

    // An action reaches its own signal, not the list's (which would bring the window up).
    QStringList acoes;
    QObject::connect(&primeira, &InstanciaUnica::acao, [&](const QString &a) { acoes << a; });
    QFuture<bool> acao = QtConcurrent::run([] {
        InstanciaUnica segunda;
        return segunda.entregarAOutra({}, std::chrono::seconds(3), QStringLiteral("lancador"));
    });
    ASSERT_TRUE(ateQue([&] { return acao.isFinished() && !acoes.isEmpty(); }));
    EXPECT_TRUE(acao.result());
    EXPECT_EQ(acoes, QStringList{QStringLiteral("lancador")});
    EXPECT_EQ(recebidos.size(), 2);
}

TEST_F(InstanciaNaPastaTest, ARunningInstanceThatAnswersLateStillTakesTheList)
{
    // A running instance busy past the limit: it takes the connection at once and answers
    // only once the later process has waited longer than the limit.
    QLocalServer ocupada;
    ASSERT_TRUE(ocupada.listen(InstanciaUnica::caminhoDoSocket()));
    const std::chrono::milliseconds limite(200);
    QFuture<bool> entregue = QtConcurrent::run([limite] {
        InstanciaUnica segunda;
        return segunda.entregarAOutra({QStringLiteral("quenvar://thread/k1")}, limite);
    });
    QLocalSocket *conexao = nullptr;
    ASSERT_TRUE(ateQue([&] {
        if (!conexao)
            conexao = ocupada.nextPendingConnection();
        return conexao && conexao->canReadLine();
    }));
    EXPECT_EQ(InstanciaUnica::lerMensagem(conexao->readLine()),
              QStringList{QStringLiteral("quenvar://thread/k1")});
    // The later process waits for the answer since it sent the line, before it was read here;
    // twice the limit after the reading is past the limit however slow the machine is.
    QElapsedTimer desdeALeitura;
    desdeALeitura.start();
    ateQue([&] { return desdeALeitura.elapsed() > 2 * limite.count(); });
    conexao->write("ok\n");
    conexao->flush();
    ASSERT_TRUE(ateQue([&] { return entregue.isFinished(); }));
    EXPECT_TRUE(entregue.result());
}
