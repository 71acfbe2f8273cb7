// The registration form's model and its savers on the reference-material model, headless.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ModeloDosAnexosTest.h"
#include "base/contacts/CaixaDeContatos.h"

namespace {

class CadastroDeAnexoTest : public ModeloDosAnexosTest
{
protected:
    void SetUp() override
    {
        ModeloDosAnexosTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        ModeloDosAnexosTest::TearDown();
    }
    CadastroDeAnexo &form() { return m->cadastro(); }
    void abrirCom(CadastroDeAnexo::Tipo tipo, const QString &endereco = QString())
    {
        m->abrirCadastro(tipo, endereco);
        ASSERT_TRUE(m->cadastrando());
    }
    // Waits for the reload a save starts.
    void assentar()
    {
        ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    }
    static void guardarTodos(const QList<Contato> &contatos)
    {
        ASSERT_TRUE(CaixaDeContatos::gravar(contatos));
    }
};

TEST_F(CadastroDeAnexoTest, TheFormOpensOnlyOverOneProject)
{
    abrir(std::nullopt);
    m->abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
    EXPECT_FALSE(m->cadastrando());
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(avisos, QStringList{"Para cadastrar, abra os anexos de um projeto: ⇧I."});

    abrir();
    m->setNaLista(true);
    m->setConfirmandoExclusao(QUrl("file:///x"));
    abrirCom(CadastroDeAnexo::Tipo::nota);
    EXPECT_FALSE(m->naLista());
    EXPECT_FALSE(m->confirmandoExclusao());
    EXPECT_EQ(form().tipo(), CadastroDeAnexo::Tipo::nota);
    EXPECT_EQ(form().contato().projetos, QStringList{"Obra"});
}

TEST_F(CadastroDeAnexoTest, AWebLinkOnTheClipboardPrefillsTheAddress)
{
    abrir();
    const struct
    {
        QString area;
        QString dado;
        QString endereco;
    } casos[] = {
        {"https://exemplo.org/x \n", "", "https://exemplo.org/x"},
        {"HTTP://Exemplo.org", "", "HTTP://Exemplo.org"},
        {"exemplo.org", "", ""},
        {"https://exemplo.org", "https://dado.org/y", "https://dado.org/y"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.area.toStdString());
        QGuiApplication::clipboard()->setText(c.area);
        abrirCom(CadastroDeAnexo::Tipo::link, c.dado);
        EXPECT_EQ(form().endereco(), LinksDoProjeto::normalizar(c.endereco).value_or(c.endereco));
    }
}

TEST_F(CadastroDeAnexoTest, ArrowsWalkTheSimilarContactsAndStopAtTheEnds)
{
    Contato ja = contato("ctt-0", "Ana Já");
    ja.projetos = {"Obra"};
    guardarTodos({contato("ctt-1", "Ana Alves"),
                  contato("ctt-2", "Ana Braga"),
                  contato("ctt-3", "Ana Costa"),
                  ja});
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::contato);
    Contato digitado = form().contato();
    digitado.nome = QStringLiteral("ana");
    form().setContato(digitado);
    ASSERT_EQ(form().parecidos().size(), 3) << "the one already in the project is left out";
    QList<std::optional<int>> vistos;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(form().andarNosParecidos(1));
        vistos.append(form().parecidoEmFoco());
    }
    EXPECT_EQ(vistos, (QList<std::optional<int>>{0, 1, 2, 2}));
    form().andarNosParecidos(-1);
    form().andarNosParecidos(-1);
    EXPECT_EQ(form().parecidoEmFoco(), 0);
    EXPECT_TRUE(form().andarNosParecidos(-1));
    EXPECT_EQ(form().parecidoEmFoco(), std::nullopt);
    EXPECT_TRUE(form().andarNosParecidos(-1));
    EXPECT_EQ(form().parecidoEmFoco(), std::nullopt);

    // Another channel keeps the list; another kind leaves the arrows to the field.
    form().andarNosParecidos(1);
    digitado = form().contato();
    digitado.canal = QStringLiteral("phone");
    form().setContato(digitado);
    EXPECT_EQ(form().parecidoEmFoco(), 0);
    const int trocas = form().trocouDeTipo();
    form().setTipo(CadastroDeAnexo::Tipo::nota);
    EXPECT_EQ(form().trocouDeTipo(), trocas + 1);
    EXPECT_EQ(form().parecidoEmFoco(), std::nullopt);
    EXPECT_FALSE(form().andarNosParecidos(1));
}

TEST_F(CadastroDeAnexoTest, ReturnOnASimilarContactBringsItIntoTheProject)
{
    guardarTodos({contato("ctt-1", "Ana Alves", "+5511999990000")});
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::contato);
    Contato digitado = form().contato();
    digitado.nome = QStringLiteral("Ana");
    form().setContato(digitado);
    form().andarNosParecidos(1);
    m->confirmarCadastro();
    EXPECT_FALSE(m->cadastrando());
    EXPECT_EQ(avisos.last(), QStringLiteral("Ana Alves agora está em Obra."));
    assentar();
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Ana Alves"));
    EXPECT_EQ(CaixaDeContatos::todos().first().projetos, QStringList{"Obra"});
    EXPECT_TRUE(log().contains("contatos: ctt-1 trazido para Obra, pelos anexos"));
}

TEST_F(CadastroDeAnexoTest, ANewContactWithAKnownNumberLinksTheExistingOne)
{
    guardarTodos({contato("ctt-1", "Ana Alves", "+5511987654321")});
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::contato);
    Contato digitado = form().contato();
    digitado.nome = QStringLiteral("Outra Pessoa");
    digitado.notas = QStringLiteral("não deve ser gravado");
    form().setContato(digitado);
    form().setNumero("+55 11 98765-4321");
    m->confirmarCadastro();
    EXPECT_EQ(avisos.last(), QStringLiteral("Ana Alves agora está em Obra."));
    const QList<Contato> todos = CaixaDeContatos::todos();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos.first().nome, QStringLiteral("Ana Alves"));
    EXPECT_EQ(todos.first().notas, QString());
    EXPECT_EQ(todos.first().projetos, QStringList{"Obra"});

    // A number nobody has: a new record, born in the project.
    abrirCom(CadastroDeAnexo::Tipo::contato);
    digitado = form().contato();
    digitado.nome = QStringLiteral("Bia");
    form().setContato(digitado);
    form().setNumero("+55 11 91234-5678");
    m->confirmarCadastro();
    EXPECT_EQ(avisos.last(), QStringLiteral("Contato Bia guardado em Obra."));
    assentar();
    EXPECT_EQ(CaixaDeContatos::doProjeto("Obra").size(), 2);
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Bia"));

    // A refusal keeps the form open with its reason.
    abrirCom(CadastroDeAnexo::Tipo::contato);
    m->confirmarCadastro();
    EXPECT_TRUE(m->cadastrando());
    EXPECT_TRUE(form().erro().has_value());
}

TEST_F(CadastroDeAnexoTest, AContactStoreThatCannotBeWrittenKeepsTheFormOpen)
{
    home.write(".quenvar/contatos.json", "{ não é json");
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::contato);
    Contato digitado = form().contato();
    digitado.nome = QStringLiteral("Bia");
    form().setContato(digitado);
    form().setNumero("+55 11 91234-5678");
    avisos.clear();
    m->confirmarCadastro();
    EXPECT_TRUE(m->cadastrando());
    EXPECT_TRUE(form().erro().value_or(QString()).startsWith(home.file(".quenvar/contatos.json")
                                                             + QStringLiteral(" está ilegível (")));
    EXPECT_EQ(avisos, QStringList{});
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(home.read(".quenvar/contatos.json"), "{ não é json");

    m->trazerContato(contato("ctt-9", "Caio"));
    EXPECT_TRUE(m->cadastrando());
    EXPECT_EQ(avisos, QStringList{});
    EXPECT_EQ(bipes, 2);
}

TEST_F(CadastroDeAnexoTest, ALinkAlreadyInTheFileIsFocusedNotWrittenAgain)
{
    home.write("obra/reference/links.md", "- [Site](https://exemplo.org)\n");
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::link);
    form().setEndereco("https://exemplo.org");
    m->confirmarCadastro();
    EXPECT_FALSE(m->cadastrando());
    EXPECT_EQ(avisos.last(), QStringLiteral("Esse link já estava em Obra."));
    EXPECT_EQ(home.read("obra/reference/links.md"), "- [Site](https://exemplo.org)\n");
    assentar();
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Site"));

    abrirCom(CadastroDeAnexo::Tipo::link);
    form().setEndereco("https://novo.org/a");
    form().setTitulo("Novo");
    m->setBusca("zzz");
    m->confirmarCadastro();
    EXPECT_EQ(avisos.last(), QStringLiteral("Link Novo guardado em Obra."));
    EXPECT_EQ(m->busca(), QString()) << "the new item cannot hide behind the search";
    assentar();
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Novo"));

    abrirCom(CadastroDeAnexo::Tipo::link);
    form().setEndereco("não é link");
    m->confirmarCadastro();
    EXPECT_TRUE(m->cadastrando());
    EXPECT_EQ(form().erro(), LinksDoProjeto::descricao(LinksDoProjeto::Erro::enderecoInvalido));
}

TEST_F(CadastroDeAnexoTest, NotesNeedATitleOrAText)
{
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::nota);
    form().setTituloDaNota("  ");
    form().setTextoDaNota("\n ");
    m->confirmarCadastro();
    EXPECT_EQ(form().erro(), QStringLiteral("Escreva um título ou o texto da nota."));
    EXPECT_TRUE(m->cadastrando());

    form().setTituloDaNota(" Pauta ");
    m->confirmarCadastro();
    EXPECT_FALSE(m->cadastrando());
    EXPECT_EQ(avisos.last(), QStringLiteral("Nota Pauta.md guardada em reference/."));
    assentar();
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Pauta.md"));
}

TEST_F(CadastroDeAnexoTest, FilesAreCopiedAndCountedAndNothingNewBeeps)
{
    home.write("fora/um.txt", "1");
    home.write("fora/dois.txt", "2");
    home.write("fora/tres.txt", "3");
    const QUrl um = QUrl::fromLocalFile(home.file("fora/um.txt"));
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::arquivo);
    m->receberArquivos({um});
    EXPECT_FALSE(m->cadastrando());
    EXPECT_EQ(avisos.last(), QStringLiteral("um.txt guardado em reference/."));
    assentar();
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("um.txt"));

    m->receberArquivos({QUrl::fromLocalFile(home.file("fora/dois.txt")),
                        QUrl::fromLocalFile(home.file("fora/tres.txt"))});
    EXPECT_EQ(avisos.last(), QStringLiteral("2 arquivos guardados em reference/."));
    assentar();

    abrirCom(CadastroDeAnexo::Tipo::arquivo);
    const int antes = bipes;
    m->receberArquivos({urlDe("um.txt")});
    EXPECT_EQ(avisos.last(), QStringLiteral("Nada novo para guardar em reference/."));
    EXPECT_EQ(bipes, antes + 1);
    EXPECT_TRUE(m->cadastrando());
}

TEST_F(CadastroDeAnexoTest, DropsCopyFilesAndTurnAnAddressIntoALinkForm)
{
    home.write("fora/um.txt", "1");
    abrir();
    m->receberSoltos({QUrl("https://exemplo.org/a"),
                      QUrl::fromLocalFile(home.file("fora/um.txt")),
                      QUrl("https://exemplo.org/b")});
    EXPECT_TRUE(QFile::exists(ref("um.txt")));
    EXPECT_FALSE(m->cadastrando());
    assentar();

    m->receberSoltos({QUrl("https://exemplo.org/a"), QUrl("https://exemplo.org/b")});
    EXPECT_TRUE(m->cadastrando());
    EXPECT_EQ(form().tipo(), CadastroDeAnexo::Tipo::link);
    EXPECT_EQ(form().endereco(), QStringLiteral("https://exemplo.org/a"));
}

TEST_F(CadastroDeAnexoTest, PastingTakesFilesFirstThenALink)
{
    home.write("fora/um.txt", "1");
    abrir();
    auto *dados = new QMimeData;
    dados->setUrls({QUrl::fromLocalFile(home.file("fora/um.txt"))});
    dados->setText("https://exemplo.org");
    QGuiApplication::clipboard()->setMimeData(dados);
    EXPECT_TRUE(m->colar());
    EXPECT_TRUE(QFile::exists(ref("um.txt")));
    assentar();

    QGuiApplication::clipboard()->setText("só texto");
    EXPECT_FALSE(m->colar()) << "left to the search field";
    const int antes = bipes;
    m->colarPeloMenu();
    EXPECT_EQ(avisos.last(),
              QStringLiteral("Nada para colar: copie um arquivo, uma imagem ou um link."));
    EXPECT_EQ(bipes, antes + 1);

    QGuiApplication::clipboard()->setText("https://exemplo.org/c");
    m->colarPeloMenu();
    EXPECT_TRUE(m->cadastrando());
    EXPECT_EQ(form().endereco(), QStringLiteral("https://exemplo.org/c"));
}

TEST_F(CadastroDeAnexoTest, TheFileKindSavesThroughTheOpenPanel)
{
    home.write("fora/um.txt", "1");
    abrir();
    abrirCom(CadastroDeAnexo::Tipo::arquivo);
    std::function<void(const QList<QUrl> &)> pronto;
    AnexosDaThread::mostrarPainelDeArquivos
        = [&pronto](QObject *, std::function<void(const QList<QUrl> &)> f) { pronto = f; };
    m->confirmarCadastro();
    AnexosDaThread::mostrarPainelDeArquivos = {};
    ASSERT_TRUE(pronto);
    pronto({QUrl::fromLocalFile(home.file("fora/um.txt"))});
    EXPECT_EQ(avisos.last(), QStringLiteral("um.txt guardado em reference/."));
    assentar();

    // Chosen after the model went away: dropped.
    m.reset();
    pronto({QUrl::fromLocalFile(home.file("fora/um.txt"))});
}

} // namespace
