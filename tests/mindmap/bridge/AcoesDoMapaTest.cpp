#include "mindmap/bridge/AcoesDoMapa.h"

#include "base/tasks/TagsDaTarefa.h"
#include "mindmap/bridge/MapaDeTeste.h"

class AcoesDoMapaTest : public MapaDeTeste
{
protected:
    void SetUp() override
    {
        MapaDeTeste::SetUp();
        Tarefa t = linhaDeTeste("tar-t", "T");
        t.vence = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
        gravarLista({linhaDeTeste("tar-h", "H", std::nullopt, true), t});
        acoes.aoMudar = [this] { ++recargas; };
        acoes.aoGarantirDia = [this](const Tarefa &t) { garantidos.append(t.id); };
    }
    QStringList mapaMental() const
    {
        QStringList linhas;
        for (const QString &l : home.linhasDoLog()) {
            if (l.startsWith(QStringLiteral("mapa mental: ")))
                linhas.append(l);
        }
        return linhas;
    }

    TagsDaTarefa etiquetas;
    AcoesDoMapa acoes{kProjeto, &etiquetas};
    int recargas = 0;
    QStringList garantidos;
};

TEST_F(AcoesDoMapaTest, PostponeReadsThePhrase)
{
    struct Caso
    {
        const char *frase;
        std::optional<QDateTime> vence;
        std::optional<bool> comHora;
    };
    const QDateTime amanha = agoraDasTarefas.date().addDays(1).startOfDay();
    const Caso casos[] = {
        {"  amanhã ", amanha, std::nullopt},
        {"amanhã 9h30", amanha.addSecs(9 * 3600 + 30 * 60), true},
        {"", std::nullopt, std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.frase);
        acoes.setAdiando(QStringLiteral("tar-t"));
        EXPECT_EQ(acoes.adiar(QStringLiteral("tar-t"), QString::fromUtf8(caso.frase)),
                  std::nullopt);
        const Tarefa t = *linhaGuardada("tar-t");
        EXPECT_EQ(t.vence, caso.vence);
        EXPECT_EQ(t.comHora, caso.comHora);
        EXPECT_EQ(acoes.adiando(), std::nullopt);
    }
    EXPECT_EQ(recargas, 3);
    EXPECT_EQ(garantidos.size(), 3);
    EXPECT_EQ(mapaMental(),
              (QStringList{"mapa mental: “T” adiada para amanhã",
                           "mapa mental: “T” adiada para amanhã 9h30",
                           "mapa mental: “T” adiada para sem data"}));
}

TEST_F(AcoesDoMapaTest, PostponeThatCannotBeDoneSaysWhy)
{
    acoes.setAdiando(QStringLiteral("tar-t"));
    EXPECT_EQ(acoes.adiar(QStringLiteral("tar-t"), QStringLiteral("xyz")),
              QStringLiteral("Não reconhecido: “xyz”."));
    EXPECT_EQ(linhaGuardada("tar-t")->vence, QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
    EXPECT_EQ(acoes.adiando(), QStringLiteral("tar-t"));
    EXPECT_EQ(acoes.adiar(QStringLiteral("tar-nada"), QString()),
              QStringLiteral("Tarefa não encontrada."));
    EXPECT_EQ(recargas, 0);
    EXPECT_TRUE(mapaMental().isEmpty());
}

TEST_F(AcoesDoMapaTest, AskingAnActionOpensItsPopoverOrThePicker)
{
    acoes.pedir(AcaoDoMapa::adiar, QStringLiteral("tar-t"));
    EXPECT_EQ(acoes.adiando(), QStringLiteral("tar-t"));
    acoes.pedir(AcaoDoMapa::migrar, QStringLiteral("tar-t"));
    EXPECT_EQ(acoes.migrando(), QStringLiteral("tar-t"));

    acoes.pedir(AcaoDoMapa::etiquetas, QStringLiteral("tar-t"));
    EXPECT_TRUE(acoes.etiquetando());
    EXPECT_TRUE(etiquetas.aberta());
    EXPECT_TRUE(etiquetas.noPainel());
    EXPECT_EQ(etiquetas.tarefaId(), QStringLiteral("tar-t"));
    ASSERT_TRUE(etiquetas.aoMudar);
    etiquetas.aoMudar();
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(bipes, 0);
}

TEST_F(AcoesDoMapaTest, AHeaderOrAMissingTaskTakesNoAction)
{
    for (const AcaoDoMapa acao : {AcaoDoMapa::etiquetas, AcaoDoMapa::adiar, AcaoDoMapa::migrar}) {
        acoes.pedir(acao, QStringLiteral("tar-h"));
        acoes.pedir(acao, QStringLiteral("tar-nada"));
    }
    EXPECT_EQ(bipes, 6);
    EXPECT_FALSE(etiquetas.aberta());
    EXPECT_FALSE(acoes.etiquetando());
    EXPECT_EQ(acoes.adiando(), std::nullopt);
    EXPECT_EQ(acoes.migrando(), std::nullopt);
}

TEST_F(AcoesDoMapaTest, MovingToAnotherProject)
{
    acoes.setMigrando(QStringLiteral("tar-t"));
    acoes.migrarParaProjeto(QStringLiteral("tar-t"), QStringLiteral("P"));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(acoes.migrando(), QStringLiteral("tar-t"));

    acoes.migrarParaProjeto(QStringLiteral("tar-t"), QStringLiteral("Q"));
    EXPECT_FALSE(linhaGuardada("tar-t"));
    EXPECT_TRUE(linhaGuardada("tar-t", QStringLiteral("Q")));
    EXPECT_EQ(acoes.migrando(), std::nullopt);
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(mapaMental(), QStringList{"mapa mental: tarefa tar-t de P → Q"});
}

TEST_F(AcoesDoMapaTest, ANewThreadGetsTheTaskAndLeavesTheRow)
{
    QStringList recebido;
    acoes.aoMigrarParaThread = [&](const QString &p, const QString &t, const QString &texto) {
        recebido = {p, t, texto};
    };
    const QByteArray antes = home.read(QStringLiteral(".quenvar/tarefas.json"));
    acoes.setMigrando(QStringLiteral("tar-t"));
    acoes.migrarParaThreadNova(QStringLiteral("tar-t"));
    EXPECT_EQ(recebido,
              (QStringList{"P", "T", linhaGuardada("tar-t")->pedidoDeThread(kProjeto, true)}));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), antes);
    EXPECT_EQ(acoes.migrando(), std::nullopt);
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(mapaMental(), QStringList{"mapa mental: “T” virou thread nova em P"});

    // Gone, or nothing to hand it to: a beep and nothing done.
    acoes.migrarParaThreadNova(QStringLiteral("tar-nada"));
    acoes.aoMigrarParaThread = nullptr;
    acoes.setMigrando(QStringLiteral("tar-t"));
    acoes.migrarParaThreadNova(QStringLiteral("tar-t"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(acoes.migrando(), QStringLiteral("tar-t"));
}
