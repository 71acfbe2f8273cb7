#include "base/settings/AjustesRoteamento.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThreadPool>

#include "base/settings/Preferencias.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

const QString kFalso = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");

class AjustesRoteamentoTest : public HomeTest
{
protected:
    AjustesRoteamentoTest() { qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path())); }
    ~AjustesRoteamentoTest() override { qunsetenv("FAKE_CLAUDE_DIR"); }

    void escrever(const QJsonObject &o) const
    {
        home.write(QStringLiteral(".quenvar/config.json"), QJsonDocument(o).toJson());
    }
    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/config.json")); }

    static void esperar(const AjustesRoteamento &e)
    {
        ASSERT_TRUE(ateQue([&e] { return !e.testando(); }));
    }
};

QString semMarcadores(QString texto, const QStringList &marcadores)
{
    for (const QString &m : marcadores)
        texto.remove(m);
    return texto;
}

TEST_F(AjustesRoteamentoTest, TheButtonsAndTheStatusFollowTheTextAgainstTheSavedAndBuiltInRules)
{
    const QString padrao = Config::defaultRoutingPromptTemplate();
    Preferencias p;
    AjustesRoteamento e(p);

    // Nothing to undo or save before the saved rules are in.
    EXPECT_FALSE(e.carregou());
    EXPECT_FALSE(e.mudou());
    EXPECT_FALSE(e.podeDesfazer());
    EXPECT_FALSE(e.podeSalvar());

    e.carregar();
    EXPECT_EQ(e.texto(), padrao);
    EXPECT_FALSE(e.podeRestaurar());
    EXPECT_FALSE(e.podeSalvar());
    EXPECT_EQ(e.situacao(), std::nullopt);

    // Missing placeholders come in the fixed order, and never block saving.
    e.setTexto(semMarcadores(padrao, {QStringLiteral("{startable}"), QStringLiteral("{session}")}));
    EXPECT_EQ(e.situacao(), QStringLiteral("Sem {session}, {startable}"));
    EXPECT_EQ(e.faltando(),
              (QStringList{QStringLiteral("{session}"), QStringLiteral("{startable}")}));
    EXPECT_TRUE(e.podeSalvar());
    EXPECT_TRUE(e.podeRestaurar());

    // The saved rules are the built-in ones: restoring leaves nothing unsaved.
    e.restaurarPadrao();
    EXPECT_EQ(e.texto(), padrao);
    EXPECT_FALSE(e.mudou());
    EXPECT_FALSE(e.podeRestaurar());
    EXPECT_EQ(e.situacao(), std::nullopt);

    e.setTexto(QStringLiteral("{destinations} {session} {startable} e mais"));
    EXPECT_EQ(e.situacao(), QStringLiteral("Alterado, ainda não salvo"));
    // Showing the editor again keeps what is being edited.
    e.carregar();
    EXPECT_EQ(e.texto(), QStringLiteral("{destinations} {session} {startable} e mais"));
    e.desfazer();
    EXPECT_EQ(e.texto(), padrao);
    EXPECT_FALSE(e.podeDesfazer());
}

TEST_F(AjustesRoteamentoTest, SavingWritesOnlyTheRulesIntoTheFileReadAfreshAndCountsGraphemes)
{
    escrever({{QStringLiteral("model"), QStringLiteral("gpt")}});
    Preferencias p;
    AjustesRoteamento e(p);
    e.carregar();
    // Edited by hand after the window read the file.
    escrever({{QStringLiteral("model"), QStringLiteral("gpt")},
              {QStringLiteral("session"), QStringLiteral("Mão")}});
    Config::load().save();
    QJsonObject esperado = QJsonDocument::fromJson(arquivo()).object();

    // 2 user-perceived characters, then 34: 40 UTF-16 units in all.
    const QString texto = QStringLiteral("👍🏽e\u0301{destinations}{session}{startable}");
    e.setTexto(texto);
    ASSERT_TRUE(e.salvar());
    esperado.insert(QStringLiteral("routingPromptTemplate"), texto);
    EXPECT_EQ(QJsonDocument::fromJson(arquivo()).object(), esperado);
    EXPECT_EQ(p.config().routingPromptTemplate, texto);
    EXPECT_FALSE(e.mudou());
    EXPECT_TRUE(home.linhasDoLog().contains(
        QStringLiteral("ajustes: regras de roteamento salvas (36 caracteres)")));

    // A file that does not decode is not written over, and nothing is logged as saved.
    home.write(QStringLiteral(".quenvar/config.json"), "{oops");
    e.setTexto(QStringLiteral("outra {destinations}"));
    EXPECT_FALSE(e.salvar());
    EXPECT_EQ(arquivo(), "{oops");
    EXPECT_TRUE(e.mudou());
    EXPECT_EQ(home.linhasDoLog().filter(QStringLiteral("regras de roteamento salvas")).size(), 1);
}

TEST_F(AjustesRoteamentoTest, ADryRunShowsItsLineWithTheClockTimeAndWritesNothing)
{
    escrever({{QStringLiteral("dryRun"), true},
              {QStringLiteral("autoRoute"), false},
              {QStringLiteral("claudePath"), kFalso}});
    const QByteArray antes = arquivo();
    QList<qint64> leituras{5'000'000'000, 5'042'999'999};
    Preferencias p;
    AjustesRoteamento e(p, [&leituras] { return leituras.takeFirst(); });
    e.carregar();
    e.setTexto(QStringLiteral("não salvas {destinations} {session} {startable}"));

    e.setExemplo(QStringLiteral(" \n "));
    EXPECT_FALSE(e.podeTestar());
    e.testar();
    EXPECT_EQ(e.resultado(), std::nullopt);

    e.setExemplo(QStringLiteral("  manda pro site  "));
    EXPECT_TRUE(e.podeTestar());
    e.testar();
    EXPECT_FALSE(e.testando());
    EXPECT_EQ(
        e.resultado(),
        QStringLiteral("→ [dry run] comando não executado   42 ms   ⚠ não é uma sessão da lista"));
    EXPECT_EQ(arquivo(), antes);
}

TEST_F(AjustesRoteamentoTest, ARunUsesTheRulesOnScreenWithRoutingOffAndOneTestRunsAtATime)
{
    escrever({{QStringLiteral("autoRoute"), false},
              {QStringLiteral("claudePath"), kFalso},
              {QStringLiteral("routingPromptTemplate"),
               QStringLiteral("salvas {destinations} {session} {startable}")}});
    home.write(QStringLiteral("saida"), "pensando...\n  INICIAR Loja Nova  \n\n   \n");
    const QByteArray antes = arquivo();
    Preferencias p;
    AjustesRoteamento e(p);
    e.carregar();
    e.setTexto(QStringLiteral("REGRAS DA TELA {destinations} {session} {startable}"));
    e.setExemplo(QStringLiteral("primeiro"));
    e.testar();
    EXPECT_TRUE(e.testando());
    EXPECT_FALSE(e.podeTestar());
    EXPECT_EQ(e.resultado(), QStringLiteral("escolhendo entre 0 sessões…"));
    e.setExemplo(QStringLiteral("segundo"));
    e.testar();
    esperar(e);

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^→ INICIAR Loja Nova   \\d+ ms$"))
                    .match(e.resultado().value_or(QString()))
                    .hasMatch())
        << e.resultado().value_or(QString()).toStdString();
    QThreadPool::globalInstance()->waitForDone();
    const QString args = QString::fromUtf8(home.read(QStringLiteral("args")));
    EXPECT_TRUE(args.contains(QStringLiteral("REGRAS DA TELA")));
    EXPECT_FALSE(args.contains(QStringLiteral("salvas")));
    EXPECT_TRUE(args.contains(QStringLiteral("primeiro")));
    EXPECT_FALSE(args.contains(QStringLiteral("segundo")));
    EXPECT_EQ(arquivo(), antes);
}

TEST_F(AjustesRoteamentoTest, NoCommandLineFailsAtOnceAndAnEditorGoneDropsItsAnswer)
{
    escrever({{QStringLiteral("claudePath"), QString()}});
    Preferencias p;
    {
        AjustesRoteamento e(p);
        e.setExemplo(QStringLiteral("oi"));
        e.testar();
        EXPECT_EQ(e.resultado(),
                  QStringLiteral("falhou: Binário do claude não encontrado. Defina claudePath em "
                                 "~/.quenvar/config.json."));
        EXPECT_FALSE(e.testando());
    }

    escrever({{QStringLiteral("claudePath"), kFalso}});
    auto *e = new AjustesRoteamento(p);
    e->setExemplo(QStringLiteral("oi"));
    e->testar();
    ASSERT_TRUE(e->testando());
    delete e;
    QThreadPool::globalInstance()->waitForDone();
    // The answer arrives for an editor that no longer exists.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST_F(AjustesRoteamentoTest, TheAnswerIsTheLastLineWithTextAndCountsWhenItNamesADestination)
{
    const struct
    {
        QString saida;
        QString resposta;
    } linhas[] = {
        {QString(), QStringLiteral("(vazio)")},
        {QStringLiteral("\n   \n\n"), QStringLiteral("(vazio)")},
        {QStringLiteral("primeira\n  site-a1  \n\n \n"), QStringLiteral("site-a1")},
        {QStringLiteral("\tuma só\r\n"), QStringLiteral("uma só")},
    };
    for (const auto &l : linhas) {
        SCOPED_TRACE(l.saida.toStdString());
        EXPECT_EQ(AjustesRoteamento::resposta(l.saida), l.resposta);
    }

    const QList<Destination> destinos{{QStringLiteral("site-a1"), QStringLiteral("o site"), {}}};
    const struct
    {
        QString resposta;
        bool valida;
    } respostas[] = {
        {QStringLiteral("site-a1"), true},
        {QStringLiteral("Site-A1"), false},
        {QStringLiteral("site-a1 "), false},
        {QStringLiteral("iniciar Loja Nova"), true},
        {QStringLiteral("INICIAR"), true},
        {QStringLiteral("NENHUM"), false},
        {QStringLiteral("(vazio)"), false},
    };
    for (const auto &r : respostas) {
        SCOPED_TRACE(r.resposta.toStdString());
        EXPECT_EQ(AjustesRoteamento::respostaValida(r.resposta, destinos), r.valida);
    }
}

} // namespace
