#include "base/taskcolumn/TeclasDasTarefas.h"

#include <QDir>
#include <QJsonObject>

#include "base/core/Bipe.h"
#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

Tarefa linhaDeTecla(const QString &id, bool feita = false, bool secao = false)
{
    Tarefa t;
    t.id = id;
    t.titulo = id;
    if (secao)
        t.tipo = Tarefa::Tipo::cabecalho;
    if (feita)
        t.concluidaEm = QDateTime::currentDateTimeUtc();
    return t;
}

// Records every operation as one word, and keeps the fields the keys read and write.
class AlvoFalso : public AlvoDasTeclasDasTarefas
{
public:
    QStringList feito;
    std::optional<QString> migrando, confirmando, projeto = QStringLiteral("Casa");
    bool armado = false, umChecklist = false;
    QString aviso, emFoco;
    QList<Tarefa> linhas;

    std::optional<QString> migrandoTarefa() const override { return migrando; }
    void setMigrandoTarefa(const std::optional<QString> &id) override { migrando = id; }
    std::optional<QString> confirmandoExclusaoDeTarefa() const override { return confirmando; }
    void setConfirmandoExclusaoDeTarefa(const std::optional<QString> &id) override
    {
        confirmando = id;
    }
    bool recomecando() const override { return armado; }
    void setRecomecando(bool a) override { armado = a; }
    void setAviso(const QString &a) override { aviso = a; }
    std::optional<Tarefa> tarefaAtual() const override
    {
        for (const Tarefa &t : linhas) {
            if (t.id == emFoco)
                return t;
        }
        return std::nullopt;
    }
    QList<Tarefa> tarefas() const override { return linhas; }
    void setTarefaEmFoco(const QString &id) override { emFoco = id; }
    std::optional<QString> primeiroItem() const override
    {
        for (const Tarefa &t : linhas) {
            if (!t.ehCabecalho())
                return t.id;
        }
        return std::nullopt;
    }
    bool somenteTarefas() const override { return umChecklist; }
    std::optional<QString> projetoDaColuna() const override { return projeto; }

    void migrarParaThreadAberta() override { feito << "aberta"; }
    void migrarParaThreadNova() override { feito << "nova"; }
    void escolherProjetoDaMigracao() override { feito << "escolherProjeto"; }
    void desfazerNoPainel() override { feito << "desfazer"; }
    void refazerNoPainel() override { feito << "refazer"; }
    void moverTarefa(int passo) override
    {
        feito << QStringLiteral("mover%1").arg(passo);
        // Moving the highlight clears a pending delete.
        confirmando.reset();
        const int i = int(std::distance(
            linhas.cbegin(), std::find_if(linhas.cbegin(), linhas.cend(), [this](const Tarefa &t) {
                return t.id == emFoco;
            })));
        if (i + passo >= 0 && i + passo < linhas.size())
            emFoco = linhas[i + passo].id;
    }
    void moverTarefaNaOrdem(int passo) override { feito << QStringLiteral("ordem%1").arg(passo); }
    void pedirMigracao() override { feito << "migrar"; }
    void abrirEdicaoDaTarefa() override { feito << "editar"; }
    void abrirKanban() override { feito << "kanban"; }
    void abrirEtiquetasDaTarefa() override { feito << "etiquetas"; }
    void alternarConclusaoDaTarefa() override { feito << "concluir"; }
    void abrirCriacaoDeTarefa(bool cabecalho) override
    {
        feito << (cabecalho ? "criarSecao" : "criar");
    }
    void apagarTarefa(const QString &id) override { feito << "apagar:" + id; }
    void abrirAdiamento() override { feito << "adiar"; }
    void desmarcarConcluidas(const QString &origem) override { feito << "desmarcar:" + origem; }
    void irParaOProjetoDaTarefa() override { feito << "projeto"; }
    void abrirLinkDaTarefa() override { feito << "link"; }
    void abrirFiltroDeTarefas() override { feito << "filtro"; }
    void abrirComandos() override { feito << "comandos"; }
    void identarTarefa(int passo) override { feito << QStringLiteral("identar%1").arg(passo); }
    void voltarParaLista() override { feito << "lista"; }
};

} // namespace

class TeclasDasTarefasTest : public HomeTest
{
protected:
    AlvoFalso alvo;
    // The pending g action, fired by the test in place of the 0.45 s timer.
    std::function<void()> pendente;
    int atraso = 0;
    int bipes = 0;
    TeclasDasTarefas teclas{alvo, [this](int ms, std::function<void()> acao) {
                                atraso = ms;
                                pendente = std::move(acao);
                                return [this] { pendente = {}; };
                            }};

    void SetUp() override
    {
        HomeTest::SetUp();
        Bipe::definir([this] { ++bipes; });
        alvo.linhas = {linhaDeTecla("s1", false, true),
                       linhaDeTecla("a"),
                       linhaDeTecla("b", true),
                       linhaDeTecla("c", true),
                       linhaDeTecla("s2", false, true)};
        alvo.emFoco = "a";
    }
    void TearDown() override
    {
        Bipe::definir({});
        HomeTest::TearDown();
    }

    bool tecla(const char *t, bool vim = false)
    {
        return teclas.teclaNasTarefas(QString::fromUtf8(t), vim);
    }
};

TEST_F(TeclasDasTarefasTest, PlainKeysReachTheirOperations)
{
    struct Case
    {
        const char *tecla;
        const char *operacao;
    } cases[] = {
        {"j", "mover1"},   {"k", "mover-1"},   {"J", "ordem1"}, {"K", "ordem-1"},
        {"m", "migrar"},   {"e", "editar"},    {"b", "kanban"}, {"t", "etiquetas"},
        {"x", "concluir"}, {" ", "concluir"},  {"o", "criar"},  {"p", "adiar"},
        {"U", "link"},     {"l", "link"},      {"/", "filtro"}, {".", "comandos"},
        {">", "identar1"}, {"<", "identar-1"}, {"\t", "lista"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tecla);
        alvo.feito.clear();
        EXPECT_TRUE(tecla(c.tecla));
        EXPECT_EQ(alvo.feito, QStringList{c.operacao});
    }
    alvo.feito.clear();
    EXPECT_TRUE(tecla("O"));
    EXPECT_FALSE(tecla("u"));
    EXPECT_FALSE(tecla("z"));
    EXPECT_TRUE(alvo.feito.isEmpty());

    alvo.umChecklist = true;
    EXPECT_TRUE(tecla("\t"));
    EXPECT_EQ(alvo.feito, QStringList{"identar1"});
}

TEST_F(TeclasDasTarefasTest, TheMigrateChoiceTakesEveryKey)
{
    alvo.migrando = "a";
    EXPECT_TRUE(tecla("j"));
    EXPECT_TRUE(tecla("t"));
    EXPECT_TRUE(tecla("n"));
    EXPECT_TRUE(tecla("p"));
    EXPECT_EQ(alvo.feito, (QStringList{"aberta", "nova", "escolherProjeto"}));
    EXPECT_EQ(alvo.emFoco, "a");
}

TEST_F(TeclasDasTarefasTest, SingleGWaitsForASecondKey)
{
    // g then j: the highlight moves and the jump never happens.
    EXPECT_TRUE(tecla("g"));
    EXPECT_EQ(atraso, TeclasDasTarefas::esperaDoG);
    EXPECT_TRUE(teclas.gPendente());
    EXPECT_TRUE(tecla("j"));
    EXPECT_FALSE(pendente);
    EXPECT_FALSE(teclas.gPendente());
    EXPECT_EQ(alvo.feito, QStringList{"mover1"});
    EXPECT_EQ(alvo.emFoco, "b");

    // g g: the first row that is not a section, with the pending states cleared.
    alvo.confirmando = "b";
    tecla("g");
    tecla("g");
    EXPECT_FALSE(pendente);
    EXPECT_EQ(alvo.emFoco, "a");
    EXPECT_FALSE(alvo.confirmando);

    // g alone: the jump fires once, when the wait is over.
    alvo.feito.clear();
    tecla("g");
    ASSERT_TRUE(pendente);
    std::exchange(pendente, {})();
    EXPECT_EQ(alvo.feito, QStringList{"projeto"});
    EXPECT_FALSE(teclas.gPendente());
    // A later g starts a new wait rather than going to the top.
    tecla("g");
    EXPECT_TRUE(pendente);
    EXPECT_EQ(alvo.feito, QStringList{"projeto"});
}

TEST_F(TeclasDasTarefasTest, DeleteAsksForASecondD)
{
    tecla("d");
    EXPECT_EQ(alvo.confirmando, "a");
    EXPECT_TRUE(alvo.feito.isEmpty());
    tecla("j");
    tecla("d");
    EXPECT_EQ(alvo.confirmando, "b");
    tecla("d");
    EXPECT_EQ(alvo.feito, (QStringList{"mover1", "apagar:b"}));

    alvo.emFoco.clear();
    alvo.confirmando = "b";
    tecla("d");
    EXPECT_FALSE(alvo.confirmando);
}

TEST_F(TeclasDasTarefasTest, CapitalGGoesToTheLastTask)
{
    alvo.migrando.reset();
    alvo.confirmando = "a";
    tecla("G");
    EXPECT_EQ(alvo.emFoco, "c");
    EXPECT_FALSE(alvo.confirmando);
    alvo.linhas = {linhaDeTecla("s1", false, true)};
    tecla("G");
    EXPECT_EQ(alvo.emFoco, "s1");
}

TEST_F(TeclasDasTarefasTest, RestartOutsideAChecklistBeeps)
{
    for (const std::optional<QString> &projeto : {std::optional<QString>{},
                                                  std::optional<QString>{"#casa"},
                                                  std::optional<QString>{"Casa"}}) {
        alvo.projeto = projeto;
        bipes = 0;
        EXPECT_TRUE(tecla("r"));
        EXPECT_EQ(bipes, 1);
        EXPECT_EQ(alvo.aviso, "\"r\" recomeça um checklist — este projeto não é um.");
    }
    tecla("R", true);
    EXPECT_EQ(alvo.aviso, "\"⇧R\" recomeça um checklist — este projeto não é um.");
    EXPECT_FALSE(alvo.feito.contains("desmarcar:checklist"));
}

TEST_F(TeclasDasTarefasTest, RestartPreviewsThenUnchecks)
{
    const QString pasta = home.file(QStringLiteral("projects/mercado"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("projects/mercado/.quenvar.json"), R"({"tipo":"checklist"})");
    ASSERT_FALSE(ListaDeProjetos::gravar({QJsonObject{{"name", "Mercado"}, {"directory", pasta}}}));
    alvo.projeto = "Mercado";

    tecla("r");
    EXPECT_EQ(alvo.aviso, "r de novo desmarca 2 itens · esc cancela");
    EXPECT_TRUE(alvo.armado);
    // Escape (the dispatch) or any other key disarms it; the next r previews again.
    tecla("j");
    EXPECT_FALSE(alvo.armado);
    tecla("r");
    EXPECT_TRUE(alvo.feito.filter("desmarcar").isEmpty());
    tecla("r");
    EXPECT_EQ(alvo.feito.filter("desmarcar"), QStringList{"desmarcar:checklist"});
    EXPECT_FALSE(alvo.armado);

    // In vim mode r is redo, u undo, and the restart moves to capital R.
    alvo.feito.clear();
    EXPECT_TRUE(tecla("r", true));
    EXPECT_TRUE(tecla("u", true));
    EXPECT_EQ(alvo.feito, (QStringList{"refazer", "desfazer"}));
    tecla("R", true);
    EXPECT_EQ(alvo.aviso, "⇧R de novo desmarca 2 itens · esc cancela");
    tecla("R", true);
    EXPECT_EQ(alvo.feito.last(), "desmarcar:checklist");

    alvo.projeto = "Sem projeto";
    alvo.linhas = {linhaDeTecla("a")};
    tecla("r");
    EXPECT_EQ(alvo.aviso, "Nada marcado para desmarcar.");
    EXPECT_FALSE(alvo.armado);
}
