#include "base/tasks/Flags.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

class FlagsTest : public HomeTest
{
protected:
    QString caminho() const { return home.file(".quenvar/flags.json"); }
    QJsonObject arquivo() const
    {
        return QJsonDocument::fromJson(home.read(".quenvar/flags.json")).object();
    }
    QByteArray log() const
    {
        Log::flush();
        return home.read(".quenvar/quenvar.log");
    }
    // Creates flags named in order through the panel's ⌘N.
    void criar(Flags &flags, const QStringList &nomes)
    {
        for (const QString &nome : nomes) {
            flags.setBusca(nome);
            flags.criar();
        }
    }
    QStringList nomes(const QList<Flag> &lista)
    {
        QStringList out;
        for (const Flag &f : lista)
            out.append(f.nome);
        return out;
    }
};

} // namespace

TEST_F(FlagsTest, NewFlagsTakeThePaletteInTurnAndTheNinthWrapsToRed)
{
    Flags flags(caminho());
    criar(flags, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    const QList<Flag> &lista = flags.dados().flags;
    ASSERT_EQ(lista.size(), 9);
    EXPECT_EQ(lista[0].cor, "vermelho");
    EXPECT_EQ(lista[1].cor, "laranja");
    EXPECT_EQ(lista[7].cor, "cinza");
    EXPECT_EQ(lista[8].cor, "vermelho");
    EXPECT_TRUE(QRegularExpression("^flg-[0-9a-f]{8}$").match(lista[0].id).hasMatch());
    EXPECT_EQ(flags.destacada(), 8);
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag i criada."));
    // The file has every key, even empty ones.
    EXPECT_EQ(arquivo().value("flags").toArray().size(), 9);
    EXPECT_TRUE(arquivo().value("threads").isObject());
    EXPECT_TRUE(arquivo().value("nos").isObject());
}

TEST_F(FlagsTest, CreatingTrimsTheNameAndRefusesBlankAndDuplicateNames)
{
    Flags flags(caminho());
    criar(flags, {"  Revisar\n"});
    EXPECT_EQ(flags.dados().flags.value(0).nome, "Revisar");

    criar(flags, {"REVISAR"});
    EXPECT_EQ(flags.aviso(), QStringLiteral("Já existe a flag Revisar."));
    criar(flags, {"   "});
    EXPECT_EQ(flags.aviso(), QStringLiteral("Digite o nome da flag e ⌘N."));
    // Accents count: this one is new.
    criar(flags, {"Revisár"});
    EXPECT_EQ(flags.dados().flags.size(), 2);
}

TEST_F(FlagsTest, CreatingWithATargetPutsTheFlagOnIt)
{
    Flags flags(caminho());
    flags.abrir(AlvoDaFlag::thread("t1"));
    criar(flags, {"urgente"});
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag urgente posta."));
    EXPECT_EQ(nomes(flags.daThread("t1")), QStringList{"urgente"});
    EXPECT_EQ(flags.destacada(), 0);
    EXPECT_TRUE(flags.busca().isEmpty());
}

TEST_F(FlagsTest, ReturnTogglesOnTheTargetAndTheLastFlagOffRemovesTheKey)
{
    Flags flags(caminho());
    criar(flags, {"a", "b"});
    flags.abrir(AlvoDaFlag::no("n1"));
    flags.confirmar();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag a posta."));
    EXPECT_TRUE(flags.estaPosta(flags.dados().flags[0]));
    EXPECT_EQ(arquivo().value("nos").toObject().value("n1").toArray().size(), 1);

    flags.confirmar();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag a tirada."));
    EXPECT_FALSE(arquivo().value("nos").toObject().contains("n1"));
    EXPECT_TRUE(log().contains("flags: a posta em no(\"n1\")"));
    EXPECT_TRUE(log().contains("flags: a tirada de no(\"n1\")"));

    flags.abrir(std::nullopt);
    flags.confirmar();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Sem thread ou nó em foco — aqui é só a gestão."));
    EXPECT_TRUE(flags.dados().nos.isEmpty());
}

TEST_F(FlagsTest, SearchFoldsCaseAndAccentsAndReturnWithoutAMatchCreates)
{
    Flags flags(caminho());
    criar(flags, {"Revisão", "Outra"});
    flags.setDestacada(1);
    flags.setBusca("  revisao ");
    EXPECT_EQ(nomes(flags.filtradas()), QStringList{"Revisão"});
    EXPECT_EQ(flags.destacada(), 0);

    flags.setBusca("nada disso");
    EXPECT_FALSE(flags.flagDestacada());
    flags.confirmar();
    EXPECT_EQ(nomes(flags.dados().flags), (QStringList{"Revisão", "Outra", "nada disso"}));
}

TEST_F(FlagsTest, DeletingTakesTwoPressesAndMovingOrTypingCancels)
{
    Flags flags(caminho());
    criar(flags, {"a", "b"});
    flags.alternar(flags.dados().flags[0], AlvoDaFlag::thread("t1"));
    flags.alternar(flags.dados().flags[0], AlvoDaFlag::thread("t2"));
    flags.alternar(flags.dados().flags[1], AlvoDaFlag::thread("t2"));
    flags.alternar(flags.dados().flags[0], AlvoDaFlag::no("n1"));

    flags.setDestacada(0);
    flags.apagarDestacada();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Apagar a (posta em 3)? ⌘⌫ de novo confirma."));
    EXPECT_EQ(flags.confirmandoApagar(), flags.dados().flags[0].id);
    flags.mover(1);
    EXPECT_FALSE(flags.confirmandoApagar());
    flags.mover(-1);
    flags.apagarDestacada();
    flags.setBusca("a");
    EXPECT_FALSE(flags.confirmandoApagar());
    flags.setBusca("");

    flags.apagarDestacada();
    flags.apagarDestacada();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag a apagada."));
    EXPECT_EQ(nomes(flags.dados().flags), QStringList{"b"});
    EXPECT_EQ(arquivo().value("threads").toObject(),
              (QJsonObject{{"t2", QJsonArray{flags.dados().flags[0].id}}}));
    EXPECT_TRUE(arquivo().value("nos").toObject().isEmpty());

    // The only flag left, on nothing else once taken off t2: no suffix, highlight stays at 0.
    flags.alternar(flags.dados().flags[0], AlvoDaFlag::thread("t2"));
    flags.apagarDestacada();
    EXPECT_EQ(flags.aviso(), QStringLiteral("Apagar b? ⌘⌫ de novo confirma."));
    flags.apagarDestacada();
    EXPECT_TRUE(flags.dados().flags.isEmpty());
    EXPECT_EQ(flags.destacada(), 0);
}

TEST_F(FlagsTest, DeletingTheLastRowHighlightsTheNewLastRow)
{
    Flags flags(caminho());
    criar(flags, {"a", "b", "c"});
    ASSERT_EQ(flags.destacada(), 2);
    flags.apagarDestacada();
    flags.apagarDestacada();
    EXPECT_EQ(flags.destacada(), 1);
}

TEST_F(FlagsTest, TabStepsThroughThePaletteAndAnUnknownColourCountsAsRed)
{
    home.write(".quenvar/flags.json",
               R"({"flags": [{"id": "flg-1", "nome": "x", "cor": "cinza"},
                             {"id": "flg-2", "nome": "y", "cor": "turquesa"}],
                   "threads": {}, "nos": {}})");
    Flags flags(caminho());
    const struct
    {
        int linha;
        int passo;
        const char *cor;
    } cases[] = {{0, +1, "vermelho"}, {0, -1, "cinza"}, {0, -1, "rosa"}, {1, +1, "laranja"}};
    for (const auto &c : cases) {
        flags.setDestacada(c.linha);
        flags.proximaCor(c.passo);
        EXPECT_EQ(flags.dados().flags[c.linha].cor, QString::fromUtf8(c.cor));
    }
    EXPECT_EQ(arquivo().value("flags").toArray()[1].toObject().value("cor").toString(), "laranja");
}

TEST_F(FlagsTest, RenameAppliesOnReturnAndEmptyOrEscapeKeepsTheOldName)
{
    Flags flags(caminho());
    criar(flags, {"velha", "outra"});
    flags.setDestacada(0);
    flags.comecarRenome();
    EXPECT_EQ(flags.busca(), "velha");
    EXPECT_EQ(flags.aviso(), QStringLiteral("Escreva o nome novo e ⏎ · esc cancela"));
    flags.setBusca(" nova ");
    flags.confirmar();
    EXPECT_EQ(flags.dados().flags[0].nome, "nova");
    EXPECT_EQ(flags.aviso(), QStringLiteral("Flag renomeada para nova."));
    EXPECT_FALSE(flags.renomeando());
    EXPECT_TRUE(flags.busca().isEmpty());

    flags.comecarRenome();
    flags.setBusca("");
    flags.confirmar();
    EXPECT_EQ(flags.dados().flags[0].nome, "nova");

    flags.comecarRenome();
    flags.setBusca("outra coisa");
    flags.cancelarRenome();
    EXPECT_EQ(flags.dados().flags[0].nome, "nova");
    EXPECT_TRUE(flags.busca().isEmpty());

    // A duplicate name is accepted by a rename.
    flags.comecarRenome();
    flags.setBusca("outra");
    flags.confirmar();
    EXPECT_EQ(nomes(flags.dados().flags), (QStringList{"outra", "outra"}));
}

TEST_F(FlagsTest, MovingWrapsAtBothEnds)
{
    Flags flags(caminho());
    flags.mover(1);
    EXPECT_EQ(flags.destacada(), 0);
    criar(flags, {"a", "b", "c"});
    flags.mover(1);
    EXPECT_EQ(flags.destacada(), 0);
    flags.mover(-1);
    EXPECT_EQ(flags.destacada(), 2);
}

TEST_F(FlagsTest, QueriesResolveIdsInTheOrderPutAndSkipUnknownOnes)
{
    home.write(".quenvar/flags.json",
               R"({"flags": [{"id": "f1", "nome": "um", "cor": "azul"},
                             {"id": "f2", "nome": "dois", "cor": "verde"}],
                   "threads": {"t": ["f2", "sumiu", "f1"]}, "nos": {"n": ["f1"]}})");
    Flags flags(caminho());
    EXPECT_EQ(nomes(flags.daThread("t")), (QStringList{"dois", "um"}));
    EXPECT_EQ(nomes(flags.doNo("n")), QStringList{"um"});
    EXPECT_TRUE(flags.daThread("outra").isEmpty());
    EXPECT_FALSE(flags.estaPosta(flags.dados().flags[0]));
}

TEST_F(FlagsTest, AFileMissingAKeyLoadsAsNothingAndIsNeverWrittenOver)
{
    const QByteArray semNos
        = R"({"flags": [{"id": "f1", "nome": "um", "cor": "azul"}], "threads": {}})";
    home.write(".quenvar/flags.json", semNos);
    Flags flags(caminho());
    EXPECT_TRUE(flags.dados().flags.isEmpty());
    criar(flags, {"nova"});
    EXPECT_EQ(home.read(".quenvar/flags.json"), semNos);
    EXPECT_TRUE(log().contains("flags: arquivo ilegível — não gravei por cima ("));
    // Not written, so not shown; the notice names the file and why.
    EXPECT_TRUE(flags.dados().flags.isEmpty());
    ASSERT_TRUE(flags.aviso());
    EXPECT_TRUE(flags.aviso()->startsWith(caminho() + QStringLiteral(" está ilegível (")))
        << flags.aviso()->toStdString();

    flags.abrir(std::nullopt);
    EXPECT_TRUE(flags.dados().flags.isEmpty());
}

TEST_F(FlagsTest, OpeningRereadsTheFileAndResetsThePanel)
{
    Flags flags(caminho());
    int mudou = 0;
    QObject::connect(&flags, &Flags::mudou, &flags, [&] { ++mudou; });
    criar(flags, {"a"});
    flags.setBusca("x");
    flags.fechar();
    EXPECT_FALSE(flags.aberta());
    EXPECT_EQ(flags.busca(), "x");

    home.write(".quenvar/flags.json",
               R"({"flags": [{"id": "f9", "nome": "de fora", "cor": "roxo"}],
                   "threads": {}, "nos": {}})");
    flags.abrir(AlvoDaFlag::thread("t"));
    EXPECT_TRUE(flags.aberta());
    EXPECT_EQ(nomes(flags.dados().flags), QStringList{"de fora"});
    EXPECT_TRUE(flags.busca().isEmpty());
    EXPECT_FALSE(flags.aviso());
    EXPECT_EQ(flags.alvo(), AlvoDaFlag::thread("t"));
    EXPECT_GT(mudou, 0);
}
