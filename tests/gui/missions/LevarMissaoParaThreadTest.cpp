#include "gui/missions/LevarMissaoParaThread.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "CenaDoTobrin.h"
#include "base/missions/MissaoNoRegistro.h"

namespace testes_de_levar_para_thread {
namespace {

class LevarMissaoParaThreadTest : public CenaDoTobrin
{
protected:
    LevarMissaoParaThreadTest()
    {
        QByteArray projetos = "[";
        for (int i = 12; i >= 1; --i)
            projetos += QStringLiteral(R"({"name": "Obra %1", "directory": "/tmp/obra%1"},)")
                            .arg(i)
                            .toUtf8();
        projetos += R"({"name": "Coração", "directory": "/tmp/c"}])";
        home.write(QStringLiteral(".config/quenvar/projects.json"), projetos);
        missao.missao = QStringLiteral("Tinta");
        missao.grupo = QStringLiteral("g1");
    }

    LevarMissaoParaThread *mostrar()
    {
        auto *l = new LevarMissaoParaThread(
            missao,
            *modelo,
            [this](const std::optional<std::pair<QString, bool>> &a) {
                ++terminos;
                aviso = a;
            },
            &janela);
        auto *v = new QVBoxLayout(&janela);
        v->addWidget(l);
        janela.show();
        return l;
    }

    QStringList projetosNaTela(LevarMissaoParaThread *l) const
    {
        QStringList nomes;
        for (QAbstractButton *b : l->findChildren<QAbstractButton *>()) {
            if (b->objectName().startsWith(QLatin1String("projeto:")) && !b->isHidden())
                nomes << b->text();
        }
        return nomes;
    }

    RegistrosDoTobrin::Missao missao;
    int terminos = 0;
    std::optional<std::pair<QString, bool>> aviso;
};

} // namespace

TEST_F(LevarMissaoParaThreadTest, ListsEightProjectsAndTheFoldedSearchNarrowsThem)
{
    LevarMissaoParaThread *l = mostrar();
    EXPECT_EQ(
        projetosNaTela(l),
        (QStringList{
            "Coração", "Obra 1", "Obra 2", "Obra 3", "Obra 4", "Obra 5", "Obra 6", "Obra 7"}));
    auto *busca = CenaDoTobrin::filho<QLineEdit>(l, QStringLiteral("buscaDeProjeto"));
    QTest::keyClicks(busca, QStringLiteral("CORACAO"));
    EXPECT_EQ(projetosNaTela(l), QStringList{"Coração"});
}

TEST_F(LevarMissaoParaThreadTest, AThreadOfTheProjectReceivesTheMissionAndTheBoardGetsTheNotice)
{
    QList<PendenciasDoTobrin::ThreadDoProjeto> abertas;
    for (int i = 0; i < 15; ++i)
        abertas.append({QStringLiteral("t%1").arg(i), QStringLiteral("Thread %1").arg(i)});
    modelo->threadsDoProjeto = [&](const QString &projeto) {
        return projeto == u"Obra 2" ? abertas : QList<PendenciasDoTobrin::ThreadDoProjeto>();
    };
    QStringList gravados;
    modelo->registrarNaThread = [&](const QString &projeto,
                                    const std::optional<QString> &thread,
                                    const QString &titulo,
                                    const QString &texto) -> std::optional<QString> {
        gravados << projeto << thread.value_or("-") << titulo << texto;
        return thread;
    };
    LevarMissaoParaThread *l = mostrar();
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("projeto:Obra 2"))->click();
    EXPECT_EQ(l->projeto(), QStringLiteral("Obra 2"));
    EXPECT_EQ(l->tituloNovo(), QStringLiteral("Tinta"));
    int threads = 0;
    for (QAbstractButton *b : l->findChildren<QAbstractButton *>())
        threads += b->objectName().startsWith(QLatin1String("thread:")) && !b->isHidden();
    EXPECT_EQ(threads, 10);
    EXPECT_EQ(CenaDoTobrin::filho(l, QStringLiteral("thread:t10")), nullptr);

    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("thread:t3"))->click();
    EXPECT_EQ(gravados, (QStringList{"Obra 2", "t3", "Thread 3", MissaoNoRegistro::texto(missao)}));
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->first,
              QStringLiteral("Resumo da missão gravado na thread “Thread 3” (Obra 2)."));
    EXPECT_FALSE(aviso->second);
    EXPECT_TRUE(
        home.linhasDoLog().contains(QStringLiteral("tobrin: missão g1 levada para t3 (Obra 2)")));
}

TEST_F(LevarMissaoParaThreadTest, WithoutTheHooksANewThreadFailsWithItsNoticeAndNoLogLine)
{
    LevarMissaoParaThread *l = mostrar();
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("projeto:Obra 1"))->click();
    EXPECT_NE(CenaDoTobrin::filho(l, QStringLiteral("nenhumaThread")), nullptr);
    auto *titulo = CenaDoTobrin::filho<QLineEdit>(l, QStringLiteral("tituloNovo"));
    auto *criar = CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("criarThread"));
    titulo->selectAll();
    QTest::keyClicks(titulo, QStringLiteral("   "));
    EXPECT_FALSE(criar->isEnabled());
    QTest::keyClicks(titulo, QStringLiteral("Tinta da sala "));
    ASSERT_TRUE(criar->isEnabled());
    criar->click();
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->first, QStringLiteral("Não consegui gravar na thread."));
    EXPECT_TRUE(aviso->second);
    for (const QString &linha : home.linhasDoLog())
        EXPECT_FALSE(linha.contains(QLatin1String("levada para"))) << linha.toStdString();

    // "trocar projeto" goes back keeping the title; "Cancelar" ends without a notice.
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("trocarProjeto"))->click();
    EXPECT_FALSE(l->projeto());
    EXPECT_EQ(l->tituloNovo(), QStringLiteral("   Tinta da sala "));
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("cancelar"))->click();
    EXPECT_EQ(terminos, 2);
    EXPECT_FALSE(aviso);
}

TEST_F(LevarMissaoParaThreadTest, AWriteThatTakesTheViewAwayStillReportsAndLogs)
{
    LevarMissaoParaThread *l = nullptr;
    modelo->registrarNaThread = [&](const QString &,
                                    const std::optional<QString> &,
                                    const QString &,
                                    const QString &) -> std::optional<QString> {
        // The main window's reload shows another thread and drops the cards.
        delete l;
        return QStringLiteral("t-nova");
    };
    l = mostrar();
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("projeto:Obra 1"))->click();
    CenaDoTobrin::filho<QAbstractButton>(l, QStringLiteral("criarThread"))->click();
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->first, QStringLiteral("Resumo da missão gravado na thread “Tinta” (Obra 1)."));
    EXPECT_TRUE(home.linhasDoLog().contains(
        QStringLiteral("tobrin: missão g1 levada para t-nova (Obra 1)")));
}

} // namespace testes_de_levar_para_thread
