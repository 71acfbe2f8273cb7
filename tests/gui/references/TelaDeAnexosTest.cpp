#include "gui/references/TelaDeAnexos.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include "AnexosNaJanela.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "gui/mainwindow/thread/CompositorDaThread.h"
#include "gui/references/ListaDosAnexos.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/CampoVim.h"

namespace {

class TelaDeAnexosTest : public AnexosNaJanela
{
protected:
    static QStringList teclasDoRodape(const TelaDeAnexos &tela)
    {
        QStringList out;
        for (const auto &[tecla, oque] : tela.dicas())
            out.append(tecla + QLatin1Char(' ') + oque);
        return out;
    }
    // The colour the list paints a row's background with, beside its focus bar.
    static QColor fundoDaLinha(ListaDosAnexos *lista, int linha)
    {
        const QRect r = lista->visualRect(lista->model()->index(linha, 0));
        return lista->viewport()->grab().toImage().pixelColor(8, r.center().y());
    }
    // Sends a drag of these URLs over the card and drops it; true when the drop was taken.
    static bool soltarNoCartao(TelaDeAnexos &tela, const QList<QUrl> &urls)
    {
        QMimeData dados;
        dados.setUrls(urls);
        QWidget *cartao = tela.cartao();
        const QPoint meio = cartao->rect().center();
        QDragEnterEvent entrada(meio, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cartao, &entrada);
        if (!entrada.isAccepted())
            return false;
        EXPECT_TRUE(tela.arrastando());
        QDropEvent soltura(QPointF(meio), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cartao, &soltura);
        EXPECT_FALSE(tela.arrastando());
        QCoreApplication::processEvents();
        return soltura.isAccepted();
    }
};

TEST_F(TelaDeAnexosTest, OnlyTheWindowThatOpenedTheScreenDrawsItOnceItsWindowIsKnown)
{
    arquivo(QStringLiteral("planta.pdf"));
    DemandsWindowController &primeira = novaJanela();
    DemandsWindowController &segunda = novaJanela();
    QApplication::setActiveWindow(segunda.window());
    segunda.acoes().abrirMaterial(QStringLiteral("Obra"));

    // Before either window is known, both draw the screen.
    TelaDeAnexos *la = telaEm(primeira);
    TelaDeAnexos *aqui = telaEm(segunda);
    ASSERT_TRUE(la && aqui);
    EXPECT_TRUE(la->desenhando());
    EXPECT_TRUE(aqui->desenhando());

    // One turn later only the owner does; the other keeps an empty view that takes no drops.
    QCoreApplication::processEvents();
    ASSERT_TRUE(ate([] { return !AnexosDaThread::shared().varrendo(); }));
    EXPECT_TRUE(aqui->minhaJanela().has_value());
    EXPECT_TRUE(la->minhaJanela().has_value());
    EXPECT_NE(aqui->minhaJanela(), la->minhaJanela());
    ASSERT_TRUE(ate([&] { return la->size() == QSize(0, 0); }));
    ASSERT_TRUE(ate([&] { return aqui->size() == segunda.view()->size(); }));
    EXPECT_TRUE(aqui->desenhando());
    EXPECT_TRUE(aqui->cartao()->isVisible());
    EXPECT_TRUE(aqui->cartao()->acceptDrops());
    EXPECT_EQ(aqui->size(), segunda.view()->size());
    EXPECT_FALSE(la->desenhando());
    EXPECT_FALSE(la->cartao()->isVisible());
    EXPECT_FALSE(la->cartao()->acceptDrops());
    EXPECT_EQ(la->size(), QSize(0, 0));
    EXPECT_FALSE(
        soltarNoCartao(*la, {QUrl::fromLocalFile(home.file("obra/reference/planta.pdf"))}));

    // The backdrop darkens only the owner's window.
    const QImage darDona = segunda.window()->grab().toImage();
    const QImage daOutra = primeira.window()->grab().toImage();
    EXPECT_LT(darDona.pixelColor(4, 4).lightness(), daOutra.pixelColor(4, 4).lightness());

    // Keys of the owner reach the screen; a click on its backdrop closes it in both.
    QTest::mouseClick(aqui, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_FALSE(AnexosDaThread::shared().aberta());
}

TEST_F(TelaDeAnexosTest, AllProjectsShowNoAddMenuProjectLinesNoDropsAndNoAddingKeys)
{
    arquivo(QStringLiteral("planta.pdf"));
    home.write(QStringLiteral("casa/reference/orcamento.txt"), "x");
    DemandsWindowController &janela = novaJanela();
    abrirEm(janela, std::nullopt);
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    AnexosDaThread &m = AnexosDaThread::shared();
    ASSERT_EQ(m.filtrados().size(), 2);

    EXPECT_EQ(tela->titulo(), QStringLiteral("material de referência · todos os projetos"));
    EXPECT_FALSE(tela->botaoDeAdicionar()->isVisible());
    for (int i = 0; i < 2; ++i) {
        const QStringList linhas = tela->lista()->delegado()->linhasDe(i);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first(), m.filtrados().at(i).projeto) << "the project line comes first";
    }
    EXPECT_FALSE(tela->cartao()->acceptDrops());
    EXPECT_FALSE(
        soltarNoCartao(*tela, {QUrl::fromLocalFile(home.file("casa/reference/orcamento.txt"))}));
    const QStringList teclas = teclasDoRodape(*tela);
    EXPECT_FALSE(teclas.contains(QStringLiteral("⌘N adiciona")));
    EXPECT_FALSE(teclas.contains(QStringLiteral("⌘V cola arquivo")));

    // A search that hides everything says so and counts none of all.
    m.setBusca(QStringLiteral("zzz"));
    ASSERT_TRUE(ate([&] { return m.filtrados().isEmpty(); }));
    EXPECT_EQ(tela->mensagem(), QStringLiteral("Nada casa com “zzz”."));
    EXPECT_EQ(tela->contador(), QStringLiteral("0 de 2"));
    EXPECT_FALSE(tela->lista()->isVisible());

    // One project: the add menu, a row without its project line, the adding keys.
    m.fechar();
    abrirEm(janela);
    tela = telaEm(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->titulo(), QStringLiteral("material de referência · Obra"));
    EXPECT_TRUE(tela->botaoDeAdicionar()->isVisible());
    EXPECT_EQ(tela->lista()->delegado()->linhasDe(0), QStringList{QStringLiteral("planta.pdf")});
    EXPECT_TRUE(teclasDoRodape(*tela).contains(QStringLiteral("⌘N adiciona")));
    EXPECT_EQ(tela->contador(), QStringLiteral("1"));
}

TEST_F(TelaDeAnexosTest, AnEmptyProjectSaysItIsLookingThenThatNothingIsKept)
{
    DemandsWindowController &janela = novaJanela();
    QApplication::setActiveWindow(janela.window());
    // A project no earlier case opened: its first scan has no last one to show meanwhile.
    janela.acoes().abrirMaterial(QStringLiteral("Casa"));
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    ASSERT_TRUE(AnexosDaThread::shared().varrendo());
    EXPECT_EQ(tela->mensagem(), QStringLiteral("Procurando nas pastas reference/…"));
    ASSERT_TRUE(ate([] { return !AnexosDaThread::shared().varrendo(); }));
    EXPECT_EQ(tela->mensagem(),
              QStringLiteral("Nada guardado neste projeto ainda. Ctrl+N cadastra, Ctrl+V cola um "
                             "arquivo, ou arraste para cá."));
}

TEST_F(TelaDeAnexosTest, TabDeletesAndRenamesFollowTheModelInTheListAndTheFooter)
{
    arquivo(QStringLiteral("notas.v2.md"), "x", 3000);
    arquivo(QStringLiteral("planta.pdf"), "x", 2000);
    QDir().mkpath(home.file("obra/reference/fotos.2024"));
    DemandsWindowController &janela = novaJanela();
    QWidget *j = janela.window();
    abrirEm(janela);
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    AnexosDaThread &m = AnexosDaThread::shared();
    ASSERT_TRUE(ate([&] { return tela->campoDaBusca()->hasFocus(); }));
    focar(QStringLiteral("notas.v2.md"));
    const int linha = m.emFoco();
    const QColor fraco = fundoDaLinha(tela->lista(), linha);
    EXPECT_TRUE(teclasDoRodape(*tela).contains(QStringLiteral("⇥ vai à lista")));

    teclar(j, Qt::Key_Tab);
    EXPECT_TRUE(m.naLista());
    EXPECT_FALSE(tela->campoDaBusca()->hasFocus());
    const QColor forte = fundoDaLinha(tela->lista(), linha);
    EXPECT_NE(forte, fraco) << "the focused row takes the stronger highlight";
    QStringList teclas = teclasDoRodape(*tela);
    EXPECT_TRUE(teclas.contains(QStringLiteral("⇥ volta à busca")));
    EXPECT_TRUE(teclas.contains(QStringLiteral("d d apaga")));
    EXPECT_TRUE(teclas.contains(QStringLiteral("r renomeia")));

    // The first "d" turns the row red; Esc takes it back.
    teclar(j, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(m.confirmandoExclusao(), m.filtrados().at(linha).url);
    const QColor vermelho = fundoDaLinha(tela->lista(), linha);
    EXPECT_GT(vermelho.red(), vermelho.blue());
    teclar(j, Qt::Key_Escape);
    EXPECT_FALSE(m.confirmandoExclusao().has_value());

    // A rename edits the name without its last extension, which stands after the field.
    teclar(j, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    ASSERT_TRUE(m.renomeando().has_value());
    QLineEdit *campo = tela->lista()->campoDoNome();
    ASSERT_TRUE(campo);
    EXPECT_TRUE(campo->isVisible());
    EXPECT_EQ(campo->text(), QStringLiteral("notas.v2"));
    auto *extensao = tela->lista()->findChild<QLabel *>(QStringLiteral("extensaoDoNome"));
    ASSERT_TRUE(extensao);
    EXPECT_EQ(extensao->text(), QStringLiteral(".md"));
    ASSERT_TRUE(ate([&] { return campo->hasFocus(); }));
    teclas = teclasDoRodape(*tela);
    EXPECT_TRUE(teclas.contains(QStringLiteral("⏎ renomeia")));
    EXPECT_TRUE(teclas.contains(QStringLiteral("esc desiste")));
    EXPECT_FALSE(teclas.contains(QStringLiteral("esc fecha")));

    // Typing reaches the field; a click elsewhere gives the rename up and keeps the name.
    QTest::keyClicks(campo, QStringLiteral("-final"));
    EXPECT_EQ(m.nomeNovo(), QStringLiteral("notas.v2-final"));
    QTest::mouseClick(tela->campoDaBusca(), Qt::LeftButton);
    ASSERT_TRUE(ate([&] { return !m.renomeando().has_value(); }));
    EXPECT_TRUE(QFileInfo::exists(home.file("obra/reference/notas.v2.md")));
    EXPECT_FALSE(QFileInfo::exists(home.file("obra/reference/notas.v2-final.md")));

    // A folder with a dot in its name is edited whole, with no extension after the field.
    focar(QStringLiteral("fotos.2024"));
    teclar(j, Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
    campo = tela->lista()->campoDoNome();
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->text(), QStringLiteral("fotos.2024"));
    for (const QLabel *l : tela->lista()->findChildren<QLabel *>(QStringLiteral("extensaoDoNome")))
        EXPECT_FALSE(l->isVisible()) << "no extension after a folder's name";
    // Return through the dispatch renames.
    campo->setText(QStringLiteral("fotos.2025"));
    m.setNomeNovo(QStringLiteral("fotos.2025"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(m.renomeando().has_value());
    EXPECT_TRUE(QFileInfo::exists(home.file("obra/reference/fotos.2025")));
}

TEST_F(TelaDeAnexosTest, DropsCopyFilesAndAnAddressAloneOpensTheLinkForm)
{
    arquivo(QStringLiteral("planta.pdf"));
    home.write(QStringLiteral("fora/um.txt"), "1");
    home.write(QStringLiteral("fora/dois.txt"), "2");
    DemandsWindowController &janela = novaJanela();
    abrirEm(janela);
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    AnexosDaThread &m = AnexosDaThread::shared();

    ASSERT_TRUE(soltarNoCartao(*tela,
                               {QUrl::fromLocalFile(home.file("fora/um.txt")),
                                QUrl(QStringLiteral("https://exemplo.com/x")),
                                QUrl::fromLocalFile(home.file("fora/dois.txt"))}));
    EXPECT_TRUE(ate([&] {
        return QFileInfo::exists(home.file("obra/reference/um.txt"))
               && QFileInfo::exists(home.file("obra/reference/dois.txt"));
    }));
    EXPECT_FALSE(m.cadastrando());

    ASSERT_TRUE(soltarNoCartao(*tela, {QUrl(QStringLiteral("https://exemplo.com/x"))}));
    EXPECT_TRUE(m.cadastrando());
    EXPECT_EQ(m.cadastro().tipo(), CadastroDeAnexo::Tipo::link);
    EXPECT_EQ(m.cadastro().endereco(), QStringLiteral("https://exemplo.com/x"));
}

TEST_F(TelaDeAnexosTest, TheMenusTrashActsAtOnceAndItsMessageBecomesTheWindowsNotice)
{
    arquivo(QStringLiteral("planta.pdf"), "x", 2000);
    arquivo(QStringLiteral("leia.txt"), "x", 1000);
    DemandsWindowController &janela = novaJanela();
    abrirEm(janela);
    TelaDeAnexos *tela = telaEm(janela);
    ASSERT_TRUE(tela);
    AnexosDaThread &m = AnexosDaThread::shared();
    ASSERT_EQ(m.filtrados().size(), 2);
    const AnexosDaThread::Anexo leia = m.filtrados().at(1);
    ASSERT_EQ(leia.nome(), QStringLiteral("leia.txt"));

    std::unique_ptr<QMenu> menu(tela->acoes(leia, tela));
    QStringList entradas;
    QAction *lixo = nullptr;
    for (QAction *a : menu->actions()) {
        entradas.append(a->isSeparator() ? QStringLiteral("—") : a->text());
        if (a->text() == QStringLiteral("Mover para o Lixo"))
            lixo = a;
    }
    EXPECT_EQ(entradas,
              (QStringList{QStringLiteral("Abrir"),
                           QStringLiteral("Mostrar no gerenciador de arquivos"),
                           QStringLiteral("Copiar o caminho"),
                           QStringLiteral("Renomear…"),
                           QStringLiteral("—"),
                           QStringLiteral("Converter em thread manual"),
                           QStringLiteral("—"),
                           QStringLiteral("Mover para o Lixo")}));
    ASSERT_TRUE(lixo);
    lixo->trigger();
    EXPECT_FALSE(QFileInfo::exists(home.file("obra/reference/leia.txt")));
    ASSERT_TRUE(janela.modelo().aviso().has_value());
    EXPECT_TRUE(janela.modelo().aviso()->contains(QStringLiteral("leia.txt")));
    EXPECT_FALSE(m.confirmandoExclusao().has_value()) << "no second d from the menu";
}

TEST_F(TelaDeAnexosTest, AContactOfAnUnknownChannelShowsTheChatIconWithALinkElseTheMessageOne)
{
    Contato comLink = Contato::novo();
    comLink.canal = QStringLiteral("telegrama");
    comLink.endereco = QStringLiteral("https://chat.exemplo.com/x");
    Contato semLink = comLink;
    semLink.endereco.reset();
    QWidget lista;
    // The channels' colours, made to read on the list.
    const QColor azul = Contraste::legivel(QColor(0, 122, 255), lista.palette());
    const QColor verde = Contraste::legivel(QColor(52, 199, 89), lista.palette());
    AnexosDaThread::Anexo a;
    a.contato = comLink;
    EXPECT_EQ(DelegadoDosAnexos::iconeDe(a, &lista).simbolo,
              QStringLiteral("bubble.left.and.bubble.right.fill"));
    EXPECT_EQ(DelegadoDosAnexos::iconeDe(a, &lista).cor, azul);
    a.contato = semLink;
    EXPECT_EQ(DelegadoDosAnexos::iconeDe(a, &lista).simbolo, QStringLiteral("message.fill"));
    EXPECT_EQ(DelegadoDosAnexos::iconeDe(a, &lista).cor, verde);
}

} // namespace

TEST_F(TelaDeAnexosTest, AClosedThreadWindowBuildsNoScreenWhileClosedAndReopensAsOneLeftOpen)
{
    arquivo(QStringLiteral("planta.pdf"));
    ThreadDeDemandas t;
    t.chave = QStringLiteral("obra-0001");
    t.titulo = QStringLiteral("Muro");
    t.projeto = QStringLiteral("Obra");
    t.origem = QStringLiteral("voz");
    t.abertaEm = QDateTime::currentDateTimeUtc().addDays(-1);
    t.ultimaEm = t.abertaEm;
    Demanda d;
    d.chave = t.chave + QStringLiteral(".1");
    d.referencia = d.chave;
    d.em = t.abertaEm;
    d.texto = QStringLiteral("Subir o muro.");
    t.demandas = {d};
    threads = {t};

    const auto janelaDaThread = [&] {
        auto c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::thread(t.chave), portas, ambiente);
        c->show();
        QCoreApplication::processEvents();
        CompositorDaThread *compositor = c->window()->findChild<CompositorDaThread *>();
        EXPECT_TRUE(compositor);
        if (compositor)
            QTest::keyClicks(compositor->campo()->campoVim(), QStringLiteral("rascunho"));
        janelas.push_back(std::move(c));
        return janelas.back().get();
    };
    DemandsWindowController *fechada = janelaDaThread();
    DemandsWindowController *aberta = janelaDaThread();
    fechada->window()->close();
    QCoreApplication::processEvents();

    // Shared changes while it is closed: a new request in its thread, the reference screen
    // opened from the main window.
    Demanda outra = d;
    outra.chave = t.chave + QStringLiteral(".2");
    outra.referencia = outra.chave;
    outra.texto = QStringLiteral("Pintar o muro.");
    threads.first().demandas.append(outra);
    aberta->modelo().leitura().recarregar();
    DemandsWindowController &principal = novaJanela();
    abrirEm(principal);
    ASSERT_TRUE(telaEm(*aberta));
    EXPECT_FALSE(telaEm(*fechada)) << "a closed window builds nothing it does not show";

    fechada->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ate([&] { return telaEm(*fechada) && !telaEm(*fechada)->desenhando(); }));
    ASSERT_TRUE(ate([&] { return !telaEm(*aberta)->desenhando(); }));
    EXPECT_EQ(fechada->view()->camadasAbertas(), aberta->view()->camadasAbertas());
    EXPECT_EQ(telaEm(*fechada)->size(), telaEm(*aberta)->size());
    ASSERT_TRUE(fechada->modelo().atual() && aberta->modelo().atual());
    EXPECT_EQ(fechada->modelo().atual()->demandas.size(), 2);
    EXPECT_EQ(fechada->modelo().atual()->demandas.size(),
              aberta->modelo().atual()->demandas.size());
    const auto rascunho = [](DemandsWindowController *c) {
        CompositorDaThread *compositor = c->window()->findChild<CompositorDaThread *>();
        return compositor ? compositor->campo()->campoVim()->toPlainText() : QString();
    };
    EXPECT_EQ(rascunho(fechada), QStringLiteral("rascunho"));
    EXPECT_EQ(rascunho(fechada), rascunho(aberta));

    // Closed again while the screen is open, it lets go of its copy when it shows next.
    fechada->window()->close();
    AnexosDaThread::shared().fechar();
    QCoreApplication::processEvents();
    fechada->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fechada->view()->camadasAbertas().contains(QStringLiteral("TelaDeAnexos")));
    EXPECT_EQ(fechada->view()->camadasAbertas(), aberta->view()->camadasAbertas());
}
