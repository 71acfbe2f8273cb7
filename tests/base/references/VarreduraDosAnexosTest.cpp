// The reference-material model headless: opening and scanning, search and focus, caches.
#include <QImage>

#include "ModeloDosAnexosTest.h"
#include "base/contacts/CaixaDeContatos.h"

namespace {

using AnexoDaVarredura = AnexosDaThread::Anexo;

class VarreduraDosAnexosTest : public ModeloDosAnexosTest
{
protected:
    static ThreadManual manual(const QString &chave, const QString &projeto, qint64 segundos)
    {
        return {chave,
                QStringLiteral("Thread ") + chave,
                projeto,
                {QStringLiteral("registro de ") + chave},
                QDateTime::fromSecsSinceEpoch(segundos)};
    }
};

TEST_F(VarreduraDosAnexosTest, ListsContactsFirstThenNewestFirstWithThreadsAfterFilesOfTheirDate)
{
    arquivo("velho.txt", 100);
    arquivo("novo.txt", 300);
    arquivo("meio.pdf", 200);
    home.write("obra/reference/links.md", "- [Site](https://exemplo.org)\n");
    QFile links(ref("links.md"));
    ASSERT_TRUE(links.open(QIODevice::ReadWrite));
    ASSERT_TRUE(links.setFileTime(QDateTime::fromSecsSinceEpoch(50), QFile::FileModificationTime));
    links.close();
    Contato ana = contato("ctt-ana", "Ana");
    ana.canal = QStringLiteral("desconhecido");
    ana.endereco = QStringLiteral("https://chat.example/ana");
    const Contato semUrl = contato("ctt com espaço", "Sem URL");

    abrir(QStringLiteral("Obra"),
          {manual("obra-1", "Obra", 200), manual("casa-1", "Casa", 400)},
          {ana, semUrl});
    EXPECT_EQ(nomes(m->anexos()),
              (QStringList{"Ana", "novo.txt", "meio.pdf", "Thread obra-1", "velho.txt", "Site"}));
    EXPECT_EQ(m->filtrados(), m->anexos());
    const AnexoDaVarredura &primeiro = m->anexos().first();
    EXPECT_EQ(primeiro.url, QUrl("contato:ctt-ana"));
    EXPECT_EQ(primeiro.origem, QStringLiteral("contato"));
    EXPECT_EQ(primeiro.projeto, QStringLiteral("Obra"));
    EXPECT_EQ(primeiro.tamanho, QStringLiteral("Google Chat")) << "unknown channel with a link";
    EXPECT_EQ(m->ultimaVarredura("Obra")->size(), 5);
    EXPECT_EQ(m->manuaisAbertas().size(), 1);

    // All projects: no contacts, both folders, every manual thread, cached under "".
    arquivo("../../casa/reference/casa.txt", 500);
    abrir(std::nullopt, {manual("obra-1", "Obra", 200), manual("casa-1", "Casa", 400)});
    EXPECT_EQ(nomes(m->anexos()).mid(0, 3), (QStringList{"casa.txt", "Thread casa-1", "novo.txt"}));
    EXPECT_EQ(m->anexos().size(), 7);
    EXPECT_EQ(m->ultimaVarredura(QString())->size(), 7);
}

TEST_F(VarreduraDosAnexosTest, AScanOvertakenByANewerOneIsDroppedAndLeavesItsCacheAlone)
{
    arquivo("a1.txt");
    home.write("casa/reference/b1.txt", "b");
    abrir(QStringLiteral("Obra"));
    const QList<AnexoDaVarredura> antes = *m->ultimaVarredura("Obra");

    // Reopening lists the cached result at once, before its scan lands.
    arquivo("a2.txt", 2000);
    m->abrir(QStringLiteral("Obra"), {}, {});
    EXPECT_EQ(m->anexos(), antes);
    EXPECT_TRUE(m->varrendo());
    // Before Obra's scan can land (its result needs the event loop), Casa opens.
    m->abrir(QStringLiteral("Casa"), {}, {});
    QStringList vistas;
    QObject::connect(
        m.get(), &AnexosDaThread::listaMudou, m.get(), [&] { vistas += nomes(m->anexos()); });
    ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(nomes(m->anexos()), QStringList{"b1.txt"});
    EXPECT_FALSE(vistas.contains("a2.txt"));
    EXPECT_EQ(*m->ultimaVarredura("Obra"), antes);
}

TEST_F(VarreduraDosAnexosTest, OfTwoQuickReloadsOnlyTheSecondLands)
{
    Contato ana = contato("ctt-ana", "Ana", "+5511999990000");
    ana.projetos = {"Obra"};
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    abrir();
    ASSERT_EQ(nomes(m->anexos()), QStringList{});

    QStringList vistas;
    QObject::connect(m.get(), &AnexosDaThread::listaMudou, m.get(), [&] {
        vistas += nomes(m->anexos());
        EXPECT_TRUE(m->varrendo() || nomes(m->anexos()) == QStringList{"Bia"});
    });
    int mudancas = 0;
    m->aoMudarOMaterial = [&mudancas] { ++mudancas; };
    m->recarregar();
    Contato bia = contato("ctt-bia", "Bia", "+5511999990001");
    bia.projetos = {"Obra"};
    ASSERT_TRUE(CaixaDeContatos::gravar({bia}));
    m->recarregar();
    EXPECT_TRUE(m->varrendo());
    ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(vistas.contains("Ana"));
    EXPECT_EQ(nomes(m->anexos()), QStringList{"Bia"});
    EXPECT_EQ(mudancas, 2);

    // A closed screen does not reload.
    m->fechar();
    m->recarregar();
    EXPECT_FALSE(m->varrendo());
    EXPECT_EQ(mudancas, 2);
}

TEST_F(VarreduraDosAnexosTest, ABurstOfTypingFiltersOnceAndFocusesTheFirstHit)
{
    arquivo("notas.md", 300);
    arquivo("nota fiscal.pdf", 200);
    arquivo("plano.txt", 100);
    abrir();
    m->mover(2);
    const int antes = m->buscasFeitas();
    m->setBusca("n");
    m->setBusca("no");
    m->setBusca("not");
    EXPECT_EQ(m->filtrados().size(), 3) << "nothing is filtered before the pause";
    ASSERT_TRUE(ate([this] { return m->filtrados().size() == 2; }));
    EXPECT_EQ(m->buscasFeitas() - antes, 1);
    EXPECT_EQ(nomes(m->filtrados()), (QStringList{"notas.md", "nota fiscal.pdf"}));
    EXPECT_EQ(m->emFoco(), 0);

    m->mover(1);
    m->setBusca("");
    EXPECT_EQ(m->filtrados(), m->anexos()) << "emptied: everything at once";
    EXPECT_EQ(m->emFoco(), 0);
}

TEST_F(VarreduraDosAnexosTest, AScanKeepsTheFocusOnItsItemOrOnItsPlace)
{
    arquivo("c.txt", 300);
    arquivo("b.txt", 200);
    arquivo("a.txt", 100);
    abrir();
    focar("b.txt");
    arquivo("d.txt", 400);
    recarregarEEsperar();
    ASSERT_EQ(nomes(m->filtrados()), (QStringList{"d.txt", "c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("b.txt"));

    focar("a.txt");
    ASSERT_TRUE(QFile::remove(ref("a.txt")));
    recarregarEEsperar();
    EXPECT_EQ(m->emFoco(), 2) << "same place, capped at the end";

    // A pending focus wins over the current item, and clears the search.
    m->setBusca("zzz");
    recarregarEEsperar([](const AnexoDaVarredura &a) { return a.nome() == "d.txt"; });
    EXPECT_EQ(m->busca(), QString());
    EXPECT_EQ(m->atual()->nome(), QStringLiteral("d.txt"));

    m->mover(-1);
    EXPECT_EQ(m->emFoco(), 0);
    m->mover(10);
    EXPECT_EQ(m->emFoco(), 2);
}

TEST_F(VarreduraDosAnexosTest, ASearchResultForAnOlderListIsDropped)
{
    arquivo("alfa.txt", 200);
    arquivo("beta.txt", 100);
    abrir();
    m->setBusca("a");
    QList<QStringList> mostradas;
    QObject::connect(m.get(), &AnexosDaThread::listaMudou, m.get(), [&] {
        mostradas.append(nomes(m->filtrados()));
    });
    // The list changes twice before any search can finish; only the last list is searched.
    QList<AnexoDaVarredura> primeira = m->anexos();
    primeira[0].url = urlDe("alfa-velho.txt");
    m->setAnexos(primeira);
    QList<AnexoDaVarredura> segunda = m->anexos();
    segunda[0].url = urlDe("alfa-novo.txt");
    m->setAnexos(segunda);
    ASSERT_TRUE(ate([this] {
        return nomes(m->filtrados()) != QStringList{"alfa.txt", "beta.txt"};
    }));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(nomes(m->filtrados()), (QStringList{"alfa-novo.txt", "beta.txt"}));
    for (const QStringList &vista : std::as_const(mostradas))
        EXPECT_FALSE(vista.contains("alfa-velho.txt"));
}

TEST_F(VarreduraDosAnexosTest, ThumbnailsKeepTwelveAndAFailedImageIsNeverAskedAgain)
{
    QList<QUrl> imagens;
    for (int i = 0; i < 13; ++i) {
        const QString caminho = ref(QStringLiteral("img%1.png").arg(i));
        QImage(i == 0 ? 2400 : 4, i == 0 ? 600 : 4, QImage::Format_RGB32).save(caminho);
        imagens.append(QUrl::fromLocalFile(caminho));
    }
    QList<QUrl> guardadas;
    QObject::connect(m.get(), &AnexosDaThread::miniaturaGuardada, m.get(), [&](const QUrl &u) {
        guardadas.append(u);
    });
    for (int i = 0; i < 13; ++i) {
        m->pedirMiniatura(imagens[i]);
        m->pedirMiniatura(imagens[i]);
        ASSERT_TRUE(ate([&] { return guardadas.size() == i + 1; })) << i;
        if (i == 0) {
            EXPECT_EQ(m->miniatura(imagens[0]).size(), QSize(1200, 300));
        }
    }
    EXPECT_TRUE(m->miniatura(imagens[0]).isNull()) << "the first stored went first";
    for (int i = 1; i < 13; ++i)
        EXPECT_FALSE(m->miniatura(imagens[i]).isNull()) << i;

    home.write("obra/reference/quebrada.png", "não é imagem");
    const QUrl quebrada = urlDe("quebrada.png");
    m->pedirMiniatura(quebrada);
    ASSERT_TRUE(ate([&] { return m->semMiniatura().contains(quebrada); }));
    m->pedirMiniatura(quebrada);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(log().count("anexos: não consegui ler a imagem " + ref("quebrada.png")), 1);
}

TEST_F(VarreduraDosAnexosTest, PreviewsKeepFortyAndAreReadOnce)
{
    QList<QUrl> guardadas;
    QObject::connect(m.get(), &AnexosDaThread::previaGuardada, m.get(), [&](const QUrl &u) {
        guardadas.append(u);
    });
    QList<QUrl> textos;
    for (int i = 0; i < 41; ++i) {
        arquivo(QStringLiteral("t%1.txt").arg(i), 1000, QByteArray::number(i));
        textos.append(urlDe(QStringLiteral("t%1.txt").arg(i)));
    }
    m->pedirPrevia(textos[0], AnexosDaThread::Prioridade::usuario);
    m->pedirPrevia(textos[0], AnexosDaThread::Prioridade::usuario);
    ASSERT_TRUE(ate([&] { return guardadas.size() == 1; }));
    m->pedirPrevia(textos[0], AnexosDaThread::Prioridade::usuario);
    EXPECT_EQ(m->previaPronta(textos[0]), QStringLiteral("0"));
    for (int i = 1; i < 41; ++i) {
        m->pedirPrevia(textos[i], AnexosDaThread::Prioridade::utilidade);
        ASSERT_TRUE(ate([&] { return guardadas.size() == i + 1; })) << i;
    }
    EXPECT_FALSE(m->previaPronta(textos[0]));
    EXPECT_EQ(m->previaPronta(textos[40]), QStringLiteral("40"));
    EXPECT_EQ(m->previaPronta(textos[1]), QStringLiteral("1"));
}

TEST_F(VarreduraDosAnexosTest, AScanReadsAheadTheFirstTextPreviews)
{
    arquivo("a.md", 300, "# a");
    arquivo("b.pdf", 200);
    abrir();
    ASSERT_TRUE(ate([this] { return m->previaPronta(urlDe("a.md")).has_value(); }));
    EXPECT_EQ(*m->previaPronta(urlDe("a.md")), QStringLiteral("# a"));
    EXPECT_FALSE(m->previaPronta(urlDe("b.pdf")));
}

TEST_F(VarreduraDosAnexosTest, FilesOfOneExtensionShareAnIconAndFilesWithoutOneDoNot)
{
    m->icone(urlDe("a.txt"));
    m->icone(urlDe("B.TXT"));
    m->icone(urlDe("LEIAME"));
    m->icone(urlDe("Makefile"));
    m->icone(urlDe("Editor.app"));
    QStringList chaves = m->iconesGuardados();
    chaves.sort();
    EXPECT_EQ(
        chaves,
        (QStringList{ref("Editor.app"), ref("LEIAME"), ref("Makefile"), QStringLiteral("txt")}));
}

TEST_F(VarreduraDosAnexosTest, OpeningAndClosingAbandonARenameAndClosingKeepsTheRest)
{
    arquivo("a.txt");
    abrir();
    ASSERT_FALSE(m->comecarARenomear());
    m->setBusca("a");
    m->fechar();
    EXPECT_FALSE(m->aberta());
    EXPECT_FALSE(m->renomeando());
    EXPECT_EQ(m->nomeNovo(), QString());
    EXPECT_EQ(m->busca(), QStringLiteral("a"));
    EXPECT_EQ(m->anexos().size(), 1);

    ASSERT_FALSE(m->comecarARenomear());
    m->setConfirmandoExclusao(urlDe("a.txt"));
    m->setCadastrando(true);
    abrir();
    EXPECT_TRUE(m->aberta());
    EXPECT_FALSE(m->renomeando());
    EXPECT_EQ(m->busca(), QString());
    EXPECT_FALSE(m->confirmandoExclusao());
    EXPECT_FALSE(m->cadastrando());
}

TEST_F(VarreduraDosAnexosTest, TheOwnerWindowIsTheKeyWindowAtOpening)
{
    AnexosDaThread::numeroDaJanelaChave = [] { return std::optional<qint64>(7); };
    abrir();
    EXPECT_EQ(m->janelaDona(), 7);
    AnexosDaThread::numeroDaJanelaChave = {};
    abrir();
    EXPECT_FALSE(m->janelaDona());
}

} // namespace
