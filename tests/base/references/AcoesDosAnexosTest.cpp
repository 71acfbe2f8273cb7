// The reference-material model's actions on one item and its renaming, headless.
#include "ModeloDosAnexosTest.h"
#include "support/PortasDeTeste.h"

namespace {

using AnexoDasAcoes = AnexosDaThread::Anexo;

class AcoesDosAnexosTest : public ModeloDosAnexosTest
{
protected:
    QString lixo(const QString &nome) const
    {
        return home.file(QStringLiteral(".local/share/Trash/files/") + nome);
    }
    AnexoDasAcoes item(const QString &nome) const
    {
        for (const AnexoDasAcoes &a : m->anexos()) {
            if (a.nome() == nome)
                return a;
        }
        ADD_FAILURE() << "no item " << nome.toStdString();
        return {};
    }
    static ThreadManual threadDaObra()
    {
        return {QStringLiteral("obra-0001"),
                QStringLiteral("Reunião"),
                QStringLiteral("Obra"),
                {QStringLiteral("pauta")},
                QDateTime::fromSecsSinceEpoch(500)};
    }
};

TEST_F(AcoesDosAnexosTest, TwoPressesOnTheSameFileSendItToTheTrash)
{
    arquivo("notas.md", 300);
    arquivo("outro.txt", 200);
    abrir();
    focar("notas.md");
    EXPECT_EQ(m->pedirExclusao(),
              QStringLiteral("d de novo manda notas.md para o Lixo · esc desiste"));
    EXPECT_EQ(m->confirmandoExclusao(), urlDe("notas.md"));
    focar("outro.txt");
    EXPECT_EQ(m->pedirExclusao(),
              QStringLiteral("d de novo manda outro.txt para o Lixo · esc desiste"));
    focar("notas.md");
    EXPECT_EQ(m->pedirExclusao(),
              QStringLiteral("d de novo manda notas.md para o Lixo · esc desiste"));
    EXPECT_TRUE(QFile::exists(ref("notas.md")));
    EXPECT_EQ(m->pedirExclusao(), QStringLiteral("notas.md foi para o Lixo (Obra)."));
    EXPECT_FALSE(m->confirmandoExclusao());
    EXPECT_FALSE(QFile::exists(ref("notas.md")));
    EXPECT_TRUE(QFile::exists(lixo("notas.md")));
    EXPECT_EQ(nomes(m->filtrados()), QStringList{"outro.txt"});
    EXPECT_EQ(nomes(m->anexos()), QStringList{"outro.txt"});
    EXPECT_EQ(m->emFoco(), 0);
    EXPECT_FALSE(m->varrendo()) << "no rescan for a file";
    EXPECT_TRUE(log().contains("anexos: " + ref("notas.md") + " foi para o Lixo"));
    EXPECT_EQ(bipes, 0);

    // The menu's "Mover para o Lixo" needs no second press; a file gone meanwhile fails.
    ASSERT_TRUE(QFile::remove(ref("outro.txt")));
    const QString falha = m->mandarParaOLixo(item("outro.txt"));
    EXPECT_TRUE(falha.startsWith("Não consegui apagar outro.txt: ")) << falha.toStdString();
    EXPECT_EQ(bipes, 1);
}

TEST_F(AcoesDosAnexosTest, TwoPressesOnALinkTakeItsLineOutAndRescan)
{
    home.write("obra/reference/links.md",
               "# Links\n- [Site](https://exemplo.org)\n- [Doc](https://doc.org)\n");
    abrir();
    int mudancas = 0;
    m->aoMudarOMaterial = [&mudancas] { ++mudancas; };
    focar("Site");
    EXPECT_EQ(m->pedirExclusao(), QStringLiteral("d de novo tira Site de links.md · esc desiste"));
    EXPECT_EQ(m->pedirExclusao(), QStringLiteral("Site saiu de links.md (Obra)."));
    EXPECT_TRUE(m->varrendo());
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(home.read("obra/reference/links.md"), "# Links\n- [Doc](https://doc.org)\n");
    ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    EXPECT_FALSE(nomes(m->anexos()).contains("Site"));
    EXPECT_TRUE(log().contains("anexos: link da linha 1 saiu de " + ref("links.md")));
}

TEST_F(AcoesDosAnexosTest, ContactsAndThreadsRefuseWhatOnlyFilesDo)
{
    abrir(QStringLiteral("Obra"), {threadDaObra()}, {contato("ctt-ana", "Ana")});
    ASSERT_EQ(nomes(m->anexos()), (QStringList{"Ana", "Reunião"}));
    const struct
    {
        QString nome;
        QString exclusao;
        QString renomear;
    } casos[] = {
        {"Ana", "Contato se apaga no ⌘J.", "Contato se edita no ⌘J."},
        {"Reunião",
         "Thread não se apaga daqui — ⏎ abre, e lá o d d apaga.",
         "Thread se renomeia na janela: ⏎ abre."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        focar(c.nome);
        const int antes = bipes;
        EXPECT_EQ(m->pedirExclusao(), c.exclusao);
        EXPECT_EQ(m->comecarARenomear(), c.renomear);
        EXPECT_EQ(m->mandarParaOLixo(*m->atual()), QStringLiteral("Só arquivo vai para o Lixo."));
        EXPECT_EQ(m->converterEmThread(*m->atual()),
                  QStringLiteral("Só arquivo de texto vira thread."));
        EXPECT_EQ(bipes, antes + 4);
        EXPECT_FALSE(m->confirmandoExclusao());
        EXPECT_FALSE(m->renomeando());
    }

    m->setBusca("zzz");
    ASSERT_TRUE(ate([this] { return m->filtrados().isEmpty(); }));
    EXPECT_EQ(m->pedirExclusao(), QStringLiteral("Nada em foco."));
    EXPECT_EQ(m->comecarARenomear(), QStringLiteral("Nada em foco."));
}

TEST_F(AcoesDosAnexosTest, RenamingAFileEditsItsBaseNameAndKeepsItListedFirst)
{
    arquivo("notas.md", 300);
    arquivo("nota velha.txt", 200);
    abrir();
    int mudancas = 0;
    m->aoMudarOMaterial = [&mudancas] { ++mudancas; };
    m->setBusca("nota");
    ASSERT_TRUE(ate([this] { return m->buscasFeitas() == 1 && m->filtrados().size() == 2; }));
    focar("notas.md");
    EXPECT_EQ(m->comecarARenomear(), std::nullopt);
    EXPECT_EQ(m->renomeando(), urlDe("notas.md"));
    EXPECT_EQ(m->nomeNovo(), QStringLiteral("notas"));

    m->setNomeNovo("");
    EXPECT_EQ(m->confirmarRenomear(),
              QStringLiteral("Não consegui renomear notas.md: Nome vazio, com barra ou começando "
                             "com ponto não serve."));
    EXPECT_EQ(m->renomeando(), urlDe("notas.md")) << "stays open to be corrected";
    EXPECT_EQ(bipes, 1);

    m->setNomeNovo(" plano \n");
    EXPECT_EQ(m->confirmarRenomear(), QStringLiteral("notas.md agora se chama plano.md."));
    EXPECT_FALSE(m->renomeando());
    EXPECT_TRUE(QFile::exists(ref("plano.md")));
    EXPECT_FALSE(m->varrendo()) << "a file rename needs no scan";
    EXPECT_EQ(mudancas, 1);
    // The next list shown is the search of the changed list.
    bool buscou = false;
    QObject::connect(m.get(), &AnexosDaThread::listaMudou, m.get(), [&buscou] { buscou = true; });
    ASSERT_TRUE(ate([&buscou] { return buscou; }));
    EXPECT_EQ(m->buscasFeitas(), 2);
    EXPECT_EQ(nomes(m->filtrados()), (QStringList{"plano.md", "nota velha.txt"}))
        << "no longer matches, still shown first";
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("plano.md"));
    EXPECT_TRUE(log().contains("anexos: " + ref("notas.md") + " → plano.md"));

    // The same name closes the rename without a word; a new search drops the pin.
    focar("plano.md");
    ASSERT_FALSE(m->comecarARenomear());
    EXPECT_EQ(m->confirmarRenomear(), QString());
    m->setBusca("velha");
    ASSERT_TRUE(ate([this] { return m->filtrados().size() == 1; }));
    EXPECT_EQ(nomes(m->filtrados()), QStringList{"nota velha.txt"});
}

TEST_F(AcoesDosAnexosTest, RenamingAFolderKeepsItsWholeNameAndRescans)
{
    QDir().mkpath(ref("fotos.2024"));
    arquivo("fotos.2024/a.png", 100);
    abrir();
    focar("fotos.2024");
    ASSERT_FALSE(m->comecarARenomear());
    EXPECT_EQ(m->nomeNovo(), QStringLiteral("fotos.2024"));
    m->setNomeNovo("fotos");
    EXPECT_EQ(m->confirmarRenomear(), QStringLiteral("fotos.2024 agora se chama fotos."));
    EXPECT_TRUE(m->varrendo());
    ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    EXPECT_TRUE(QFile::exists(ref("fotos/a.png")));
    EXPECT_EQ(item("a.png").url, urlDe("fotos/a.png"));

    // A gone item closes the rename.
    focar("a.png");
    ASSERT_FALSE(m->comecarARenomear());
    m->setAnexos({});
    EXPECT_EQ(m->confirmarRenomear(), QStringLiteral("Esse item não está mais na lista."));
    EXPECT_FALSE(m->renomeando());
}

TEST_F(AcoesDosAnexosTest, RenamingALinkChangesItsTitleInLinksMd)
{
    home.write("obra/reference/links.md", "- [Site](https://exemplo.org) — loja\n");
    abrir();
    focar("Site");
    ASSERT_FALSE(m->comecarARenomear());
    EXPECT_EQ(m->nomeNovo(), QStringLiteral("Site"));
    m->setNomeNovo("Loja");
    EXPECT_EQ(m->confirmarRenomear(), QStringLiteral("Site agora se chama Loja."));
    EXPECT_TRUE(home.read("obra/reference/links.md").startsWith("- [Loja](https://exemplo.org)"));
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("Loja"));
    EXPECT_EQ(m->atual()->link->endereco, QStringLiteral("https://exemplo.org"));
}

TEST_F(AcoesDosAnexosTest, AMarkdownFileBecomesAThreadListedRightBelowIt)
{
    arquivo("notas.md", 300, "# Notas\ncorpo");
    arquivo("ata.pdf", 200);
    arquivo("grande.txt", 100, QByteArray(1048577, 'a'));
    abrir();
    QStringList pedidos;
    m->aoConverterEmThread
        = [&pedidos](const QString &nome,
                     const QString &conteudo,
                     const QString &projeto,
                     const QString &origem) -> std::optional<std::pair<QString, QString>> {
        pedidos.append(QStringList{nome, conteudo, projeto, origem}.join('|'));
        return std::pair{QStringLiteral("obra-0007"), QStringLiteral("Notas")};
    };
    EXPECT_EQ(m->converterEmThread(item("notas.md")),
              QStringLiteral("notas.md virou a thread \"Notas\" em Obra — o arquivo continua nas "
                             "referências."));
    EXPECT_EQ(pedidos, QStringList{"notas.md|# Notas\ncorpo|Obra|" + ref("notas.md")});
    EXPECT_EQ(nomes(m->anexos()), (QStringList{"notas.md", "Notas", "ata.pdf", "grande.txt"}));
    const AnexoDasAcoes thread = m->anexos().at(1);
    EXPECT_EQ(thread.url, QUrl("quenvar://thread/obra-0007"));
    EXPECT_EQ(thread.origem, QStringLiteral("thread manual"));
    EXPECT_EQ(thread.tamanho, QStringLiteral("13 caracteres"));

    EXPECT_EQ(m->converterEmThread(item("ata.pdf")),
              QStringLiteral("Só arquivo de texto vira thread."));
    EXPECT_EQ(m->converterEmThread(item("grande.txt")),
              QStringLiteral("grande.txt não virou thread."));
    EXPECT_TRUE(log().contains("anexos: " + ref("grande.txt")
                               + " tem 1048577 bytes — grande demais para virar thread"));
    EXPECT_EQ(pedidos.size(), 1);
    m->aoConverterEmThread
        = [](const QString &, const QString &, const QString &, const QString &) {
              return std::optional<std::pair<QString, QString>>();
          };
    EXPECT_EQ(m->converterEmThread(item("notas.md")), QStringLiteral("notas.md não virou thread."));
    EXPECT_EQ(bipes, 3);
}

TEST_F(AcoesDosAnexosTest, OpeningGoesThroughTheOneOpener)
{
    arquivo("ata.pdf", 300);
    const QString programa = home.makeExecutable("obra/reference/instalar.sh");
    home.write("obra/reference/links.md", "- [Site](https://exemplo.org)\n- [Ruim](ftp://a b)\n");
    abrir(QStringLiteral("Obra"), {threadDaObra()}, {});

    m->abrirNoApp(item("ata.pdf"));
    m->abrirNoApp(item("instalar.sh"));
    m->abrirNoApp(item("Site"));
    EXPECT_EQ(desktop.abertos,
              (QList<QUrl>{
                  urlDe("ata.pdf"), QUrl::fromLocalFile(programa), QUrl("https://exemplo.org")}));
    EXPECT_EQ(desktop.mostrados, QStringList{programa}) << "a script is shown, never run";
    EXPECT_TRUE(m->aberta());

    m->abrirNoApp(item("Ruim"));
    EXPECT_EQ(avisos.last(),
              QStringLiteral("Não consegui abrir Ruim: o endereço “ftp://a b” não é um link."));
    EXPECT_EQ(bipes, 1);

    std::optional<Links::Alvo> alvo;
    m->aoIrPara = [&alvo](const Links::Alvo &a) { alvo = a; };
    m->abrirNoApp(item("Reunião"));
    EXPECT_EQ(alvo, Links::Alvo::thread("obra-0001"));
    EXPECT_FALSE(m->aberta());

    desktop.mostrados.clear();
    m->mostrarNoFinder(item("Site"));
    m->mostrarNoFinder(item("ata.pdf"));
    m->mostrarNoFinder(item("Reunião"));
    EXPECT_EQ(desktop.mostrados, (QStringList{ref("links.md"), ref("ata.pdf")}));
    EXPECT_EQ(bipes, 2);
}

TEST_F(AcoesDosAnexosTest, CopyingTakesAContactsPhoneElseItsChatElseItsName)
{
    Contato fone = contato("ctt-1", "Ana", "+5511999990000");
    fone.endereco = QStringLiteral("https://chat.example/ana");
    Contato chat = contato("ctt-2", "Bia");
    chat.endereco = QStringLiteral("https://chat.example/bia");
    const Contato nome = contato("ctt-3", "Caio");
    home.write("obra/reference/links.md", "- [Site](https://exemplo.org)\n");
    arquivo("ata.pdf", 300);
    abrir(QStringLiteral("Obra"), {threadDaObra()}, {fone, chat, nome});
    const struct
    {
        QString item;
        QString copiado;
    } casos[] = {
        {"Ana", "+5511999990000"},
        {"Bia", "https://chat.example/bia"},
        {"Caio", "Caio"},
        {"Site", "https://exemplo.org"},
        {"Reunião", "quenvar://thread/obra-0001"},
        {"ata.pdf", ref("ata.pdf")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item.toStdString());
        focar(c.item);
        m->copiarCaminho();
        EXPECT_EQ(copiado, c.copiado);
    }
}

TEST_F(AcoesDosAnexosTest, TheLastWindowModelToPrepareTheScreenGetsItsNotices)
{
    PortasDeTeste portas;
    DemandsModel primeira(false, portas);
    DemandsModel segunda(false, portas);
    AnexosDaThread &shared = AnexosDaThread::shared();
    primeira.dasReferencias().prepararAnexos();
    segunda.dasReferencias().prepararAnexos();
    shared.abrir(std::nullopt, {}, {});
    shared.abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
    EXPECT_EQ(segunda.aviso(), QStringLiteral("Para cadastrar, abra os anexos de um projeto: ⇧I."));
    EXPECT_EQ(primeira.aviso(), std::nullopt);
    shared.fechar();
    EXPECT_TRUE(ate([&shared] { return !shared.varrendo(); }));
}

} // namespace
