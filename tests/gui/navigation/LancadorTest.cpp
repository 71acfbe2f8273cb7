#include "gui/navigation/Lancador.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "base/core/Tecla.h"
#include "gui/navigation/LancadorFixture.h"
#include "gui/navigation/VistaDoLancador.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "support/AteQue.h"
#include "support/DesenhoDoWidget.h"

namespace {

class LancadorTest : public LancadorFixture
{
protected:
    void SetUp() override
    {
        LancadorFixture::SetUp();
        lancador.foco.janelaAtiva = [this] { return ativa; };
        lancador.foco.donoDaJanela = [this](quint64) { return dono; };
        lancador.foco.ativar = [this](quint64 janela) { ativadas.append(janela); };
        lancador.aoAbrirProjeto = [this](const QString &nome) { projetosAbertos.append(nome); };
    }

    // n projects named "Projeto 01"... and one user link to painel.io.
    void comItens(int projetos)
    {
        QStringList nomes;
        for (int i = 1; i <= projetos; ++i)
            nomes.append(QStringLiteral("Projeto %1").arg(i, 2, 10, QLatin1Char('0')));
        registrarProjetos(nomes);
        ASSERT_TRUE(LinksDoLancador::gravar({{QStringLiteral("L1"),
                                              QStringLiteral("Painel"),
                                              QStringLiteral("painel.io/admin"),
                                              QStringLiteral("projeto")}}));
    }

    void digitar(const QString &texto) { digitarEm(lancador, texto); }

    // The field's whole text replaced by typing, as a person would, in either launcher.
    static void digitarEm(Lancador &l, const QString &texto)
    {
        QLineEdit *campo = l.vista()->campo();
        campo->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(campo, Qt::Key_Backspace);
        else
            QTest::keyClicks(campo, texto);
    }

    bool tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QLineEdit *campo = lancador.vista()->campo();
        const QString antes = campo->text();
        QTest::keyClick(campo, key, mods);
        return campo->text() == antes;
    }

    // The key a row shows for itself, empty when it shows none.
    static QString marcaVisivel(QWidget *linha)
    {
        auto *marca = linha->findChild<QLabel *>(QStringLiteral("marca"));
        return marca && marca->isVisibleTo(linha) ? marca->text() : QString();
    }

    QStringList marcas() const
    {
        QStringList out;
        for (QWidget *linha : lancador.vista()->linhas()) {
            auto *marca = linha->findChild<QLabel *>(QStringLiteral("marca"));
            out.append(marca ? marca->text() : QString());
        }
        return out;
    }

    // The panel against one opened afresh on the same text: rows, highlight, sizes, places,
    // scrolling and what the results draw.
    void confereComUmNovo(const QString &texto)
    {
        SCOPED_TRACE(texto.toStdString());
        // Where the rows stand before the fresh panel takes the keyboard and this one hides.
        QList<QRect> lugares;
        for (QWidget *linha : lancador.vista()->linhas())
            lugares.append(linha->geometry());
        // And each row's children, by name; an empty place for one the row does not show.
        const auto lugaresDosFilhos = [](QWidget *linha) {
            QList<QRect> lugares;
            for (const char *nome : {"glifo", "simbolo", "titulo", "subtitulo", "tipo", "marca"}) {
                auto *filho = linha->findChild<QWidget *>(QLatin1String(nome));
                lugares.append(filho && filho->isVisibleTo(linha)
                                   ? QRect(filho->mapTo(linha, QPoint()), filho->size())
                                   : QRect());
            }
            return lugares;
        };
        QList<QList<QRect>> dosFilhos;
        for (QWidget *linha : lancador.vista()->linhas())
            dosFilhos.append(lugaresDosFilhos(linha));
        // The fresh panel takes the whole text at once: its rows are made for these results.
        Lancador fresco;
        fresco.foco = lancador.foco;
        fresco.abrir();
        fresco.modelo().setBusca(texto);
        QCoreApplication::processEvents();
        VistaDoLancador *v = lancador.vista();
        VistaDoLancador *f = fresco.vista();
        ASSERT_EQ(v->linhas().size(), f->linhas().size());
        for (qsizetype i = 0; i < v->linhas().size(); ++i) {
            EXPECT_EQ(v->linhas()[i]->property("id"), f->linhas()[i]->property("id")) << i;
            EXPECT_EQ(v->linhas()[i]->property("selecionada"),
                      f->linhas()[i]->property("selecionada"))
                << i;
            EXPECT_EQ(v->linhas()[i]->graphicsEffect() != nullptr,
                      f->linhas()[i]->graphicsEffect() != nullptr)
                << i;
            EXPECT_TRUE(v->linhas()[i]->isVisibleTo(v)) << i;
            EXPECT_EQ(marcaVisivel(v->linhas()[i]), marcaVisivel(f->linhas()[i])) << i;

            // The rows stand in the results' order, one under the other, whatever order they
            // were made in.
            EXPECT_EQ(lugares.at(i).y(),
                      lugares.at(0).y() + int(i) * VistaDoLancador::kAlturaDaLinha)
                << i;
        }
        // Each child stood where the fresh row's layout puts it, whatever the row showed.
        for (qsizetype i = 0; i < v->linhas().size(); ++i)
            EXPECT_EQ(dosFilhos.at(i), lugaresDosFilhos(f->linhas()[i]))
                << i << " " << f->linhas()[i]->property("id").toString().toStdString();
        EXPECT_EQ(lancador.painel()->size(), fresco.painel()->size());
        EXPECT_EQ(v->vazio() != nullptr, f->vazio() != nullptr);
        ASSERT_EQ(v->lista() != nullptr, f->lista() != nullptr);
        EXPECT_EQ(v->dica()->text(), f->dica()->text());
        if (v->lista()) {
            EXPECT_EQ(v->lista()->height(), f->lista()->height());
            EXPECT_EQ(v->lista()->verticalScrollBar()->value(),
                      f->lista()->verticalScrollBar()->value());
            EXPECT_EQ(v->lista()->verticalScrollBar()->maximum(),
                      f->lista()->verticalScrollBar()->maximum());
            EXPECT_EQ(desenhoDoWidget(v->lista()), desenhoDoWidget(f->lista()));
        }
        if (v->vazio()) {
            EXPECT_TRUE(v->vazio()->isVisibleTo(v));
        }
        fresco.fechar();
        // This panel hid for the fresh one: it opens again on the same text, so the next key
        // comes to a panel on screen, as a person's does.
        lancador.abrir();
        lancador.modelo().setBusca(texto);
        QCoreApplication::processEvents();
        ASSERT_TRUE(lancador.vista()->isVisible());
    }

    Lancador lancador;
    std::optional<quint64> ativa = 77;
    std::optional<qint64> dono = 4242;
    QList<quint64> ativadas;
    QStringList projetosAbertos;
};

TEST_F(LancadorTest, ThePanelFitsItsHeightToTheResultsAndTheListScrollsFromTheNinth)
{
    comItens(12);
    lancador.abrir();
    ASSERT_TRUE(lancador.visivel());
    EXPECT_EQ(lancador.painel()->width(), 680);
    // Only the never-launched user link shows with an empty field.
    EXPECT_EQ(lancador.modelo().resultados().size(), 1);
    EXPECT_TRUE(home.linhasDoLog().contains(QStringLiteral("lançador aberto (1 na lista vazia)")));

    const struct
    {
        const char *busca;
        int resultados;
        int altura;
        int lista; // 0: no list
    } casos[] = {
        {"xyzw", 0, 135, 0},
        {"Projeto 12", 1, 147, 58},
        {"Projeto 1", 4, 285, 196},
        {"Projeto 0", 10, 469, 380},
        {"projeto", 13, 469, 380},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.busca);
        digitar(QString::fromUtf8(k.busca));
        EXPECT_EQ(lancador.modelo().resultados().size(), k.resultados);
        EXPECT_EQ(lancador.painel()->height(), k.altura);
        QScrollArea *lista = lancador.vista()->lista();
        EXPECT_EQ(lista ? lista->height() : 0, k.lista);
        EXPECT_EQ(lancador.vista()->vazio() != nullptr, k.resultados == 0);
        // What is laid out fills the panel exactly.
        lancador.painel()->layout()->activate();
        EXPECT_EQ(lancador.vista()->sizeHint().height(), k.altura);
        // A mark stands at its row's right margin, as wide as its text and at least 26, across
        // the row's height, also once the list takes or drops its scroll bar.
        for (QWidget *linha : lancador.vista()->linhas()) {
            auto *marca = linha->findChild<QLabel *>(QStringLiteral("marca"));
            if (!marca || !marca->isVisibleTo(linha))
                continue;
            const int largura
                = std::max({26, marca->sizeHint().width(), marca->minimumSizeHint().width()});
            EXPECT_EQ(
                marca->geometry(),
                QRect(linha->width() - 10 - largura, 0, largura, VistaDoLancador::kAlturaDaLinha))
                << marca->text().toStdString();
        }
    }
    const QString ctrl = NomesDasTeclas::naTela(QStringLiteral("⌘"));
    QStringList esperadas;
    for (int i = 1; i <= 9; ++i)
        esperadas.append(ctrl + QString::number(i));
    for (int i = 10; i <= 13; ++i)
        esperadas.append(QString());
    EXPECT_EQ(marcas(), esperadas);

    // Moving down to the ninth row scrolls it into view; going back up does not scroll.
    QScrollBar *barra = lancador.vista()->lista()->verticalScrollBar();
    EXPECT_EQ(barra->value(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(tecla(Qt::Key_Down));
    EXPECT_EQ(lancador.modelo().selecionado(), 8);
    const int rolado = barra->value();
    EXPECT_GT(rolado, 0);
    EXPECT_TRUE(tecla(Qt::Key_Up));
    EXPECT_EQ(barra->value(), rolado);

    lancador.fechar();
    EXPECT_FALSE(lancador.visivel());
    lancador.abrir();
    EXPECT_TRUE(lancador.vista()->campo()->text().isEmpty());
    EXPECT_EQ(lancador.painel()->height(), 147);
}

// A scroll bar drawn with its children over an opaque ground, as the list lays it on the panel.
QImage barraSobreFundo(QScrollBar &barra)
{
    QImage imagem(barra.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(QColor(214, 120, 40));
    barra.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

TEST_F(LancadorTest, TheListsScrollBarDrawsWhatAPlainScrollBarDrawsWhereverTheListIs)
{
    comItens(30);
    lancador.abrir();
    digitar(QStringLiteral("projeto"));
    QCoreApplication::processEvents();
    QScrollBar *barra = lancador.vista()->lista()->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    // A plain bar in the same window, so it takes the same state and colours.
    QScrollBar simples(Qt::Vertical, barra->parentWidget());
    simples.resize(barra->size());
    simples.setRange(barra->minimum(), barra->maximum());
    simples.setPageStep(barra->pageStep());
    simples.setSingleStep(barra->singleStep());
    for (const int valor : {0, barra->maximum() / 3, barra->maximum()}) {
        SCOPED_TRACE(valor);
        barra->setValue(valor);
        simples.setValue(valor);
        EXPECT_EQ(barraSobreFundo(*barra), barraSobreFundo(simples));
    }
}

TEST_F(LancadorTest, KeysMoveLaunchByNumberAndLeaveOtherKeysToTheField)
{
    comItens(3);
    lancador.abrir();
    digitar(QStringLiteral("Projeto"));
    ASSERT_EQ(lancador.modelo().resultados().size(), 4); // the link's words say "projeto" too
    digitar(QStringLiteral("Projeto 0"));
    ASSERT_EQ(lancador.modelo().resultados().size(), 3);
    EXPECT_EQ(lancador.painel()->height(), 239);
    EXPECT_EQ(lancador.vista()->lista()->height(), 150);

    // Ctrl+4 beyond the results beeps and is taken; Ctrl+0 and Ctrl+letters are the field's.
    EXPECT_TRUE(tecla(Qt::Key_4, Qt::ControlModifier));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(lancador.visivel());
    EXPECT_FALSE(lancador.tratar(Tecla::de(29, QStringLiteral("0"), {.command = true})));
    EXPECT_FALSE(lancador.tratar(Tecla::de(0, QStringLiteral("a"), {.command = true})));
    QTest::keyClick(lancador.vista()->campo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(lancador.vista()->campo()->selectedText(), QStringLiteral("Projeto 0"));

    // Super+N / Super+P (the Mac's ⌃) move as the arrows do, wrapping at both ends.
    EXPECT_TRUE(tecla(Qt::Key_P, Qt::MetaModifier));
    EXPECT_EQ(lancador.modelo().selecionado(), 2);
    EXPECT_TRUE(tecla(Qt::Key_N, Qt::MetaModifier));
    EXPECT_EQ(lancador.modelo().selecionado(), 0);
    EXPECT_TRUE(tecla(Qt::Key_Down));
    EXPECT_EQ(lancador.modelo().selecionado(), 1);
    // Typing puts the highlight back on the first result.
    lancador.vista()->campo()->end(false);
    QTest::keyClicks(lancador.vista()->campo(), QStringLiteral(" "));
    EXPECT_EQ(lancador.modelo().selecionado(), 0);
    ASSERT_EQ(lancador.modelo().resultados().size(), 3);

    // Ctrl+2 launches the second result.
    tecla(Qt::Key_2, Qt::ControlModifier);
    EXPECT_FALSE(lancador.visivel());
    EXPECT_EQ(projetosAbertos, QStringList{QStringLiteral("Projeto 02")});
    EXPECT_TRUE(home.linhasDoLog().contains(QStringLiteral("lançador: projeto Projeto 02")));
    EXPECT_TRUE(ativadas.isEmpty());
    EXPECT_EQ(UsoDoLancador::ler()
                  .value(QStringLiteral("p:") + home.file(QStringLiteral("p/Projeto 02")))
                  .vezes,
              1);
}

TEST_F(LancadorTest, TheSecondaryActionRevealsAProjectOrCopiesALinkAndTheHintSaysWhich)
{
    comItens(2);
    lancador.abrir();
    EXPECT_EQ(lancador.anterior(), 77u);
    EXPECT_EQ(lancador.vista()->dicaSecundaria(), QStringLiteral("⌘⏎ copia o endereço"));
    digitar(QStringLiteral("Projeto 01"));
    EXPECT_EQ(lancador.vista()->dicaSecundaria(),
              QStringLiteral("⌘⏎ mostra a pasta no gerenciador de arquivos"));
    EXPECT_EQ(
        lancador.vista()->dica()->text(),
        NomesDasTeclas::naTela(QStringLiteral("⌘⏎ mostra a pasta no gerenciador de arquivos")));
    EXPECT_TRUE(tecla(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(mostrados, QStringList{home.file(QStringLiteral("p/Projeto 01"))});
    EXPECT_TRUE(projetosAbertos.isEmpty());
    EXPECT_TRUE(ativadas.isEmpty());
    EXPECT_FALSE(lancador.anterior());

    lancador.abrir();
    digitar(QStringLiteral("zzz"));
    EXPECT_EQ(lancador.vista()->dicaSecundaria(), QStringLiteral("Links em Ajustes › Lançador"));
    EXPECT_TRUE(tecla(Qt::Key_Return));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(lancador.visivel());

    digitar(QStringLiteral("painel"));
    EXPECT_TRUE(tecla(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://painel.io/admin"));
    EXPECT_EQ(ativadas, QList<quint64>{77});
    EXPECT_TRUE(abertos.isEmpty());

    // Return opens it through the desktop.
    lancador.abrir();
    digitar(QStringLiteral("painel"));
    EXPECT_TRUE(tecla(Qt::Key_Return));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("https://painel.io/admin")});
    EXPECT_TRUE(home.linhasDoLog().contains(QStringLiteral("lançador: link painel.io")));
    EXPECT_EQ(ativadas.size(), 1);
}

TEST_F(LancadorTest, EscBringsThePreviousWindowBackAndLosingTheKeyboardDoesNot)
{
    comItens(1);
    lancador.abrir();
    EXPECT_TRUE(tecla(Qt::Key_Escape));
    EXPECT_FALSE(lancador.visivel());
    EXPECT_EQ(ativadas, QList<quint64>{77});

    // Opened over this application's own window: nothing to bring back.
    dono = QCoreApplication::applicationPid();
    lancador.abrir();
    EXPECT_FALSE(lancador.anterior());
    lancador.alternar();
    EXPECT_FALSE(lancador.visivel());
    EXPECT_EQ(ativadas.size(), 1);

    // A click in another window: the panel hides and activates nothing.
    dono = 4242;
    lancador.alternar();
    ASSERT_TRUE(lancador.visivel());
    EXPECT_EQ(lancador.anterior(), 77u);
    QEvent desativada(QEvent::WindowDeactivate);
    QApplication::sendEvent(lancador.painel(), &desativada);
    EXPECT_FALSE(lancador.visivel());
    EXPECT_FALSE(lancador.anterior());
    EXPECT_EQ(ativadas.size(), 1);
}

TEST_F(LancadorTest, AClickLaunchesItsRowAndEachOpeningPutsTheCaretInTheField)
{
    comItens(5);
    lancador.abrir();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return lancador.vista()->campo()->hasFocus(); }, kPrazoDeTesteMs));
    digitar(QStringLiteral("Projeto 0"));
    ASSERT_EQ(lancador.vista()->linhas().size(), 5);

    // The highlighted row is drawn on the accent; moving the highlight changes the picture.
    const QImage antes = lancador.painel()->grab().toImage();
    QWidget *primeira = lancador.vista()->linhas().at(0);
    const QPoint meio = primeira->mapTo(lancador.painel(), QPoint(4, primeira->height() / 2));
    EXPECT_EQ(antes.pixelColor(meio * antes.devicePixelRatio()),
              lancador.painel()->palette().color(QPalette::Highlight));
    EXPECT_TRUE(tecla(Qt::Key_Down));
    EXPECT_NE(lancador.painel()->grab().toImage(), antes);

    QTest::mouseClick(lancador.vista()->linhas().at(3), Qt::LeftButton);
    EXPECT_EQ(projetosAbertos, QStringList{QStringLiteral("Projeto 04")});
    EXPECT_EQ(lancador.modelo().selecionado(), 1);
    EXPECT_FALSE(lancador.visivel());

    // The second opening starts empty, with the caret back in the field.
    lancador.vista()->campo()->clearFocus();
    lancador.abrir();
    EXPECT_TRUE(lancador.vista()->campo()->text().isEmpty());
    // The offscreen platform keeps its focus window across a hide and so never reports the
    // panel active again (the X11 test sees the real activation): the panel's own focus says
    // where the caret goes.
    QCoreApplication::processEvents();
    EXPECT_EQ(lancador.painel()->focusWidget(), lancador.vista()->campo());
}

TEST_F(LancadorTest, AnArchivedProjectIsLabelledAndDimmedAndStillOpens)
{
    registrarProjetos({QStringLiteral("Velho")});
    home.write(QStringLiteral("p/Velho/.quenvar.json"), R"({"arquivado": true})");
    lancador.abrir();
    digitar(QStringLiteral("velho"));
    ASSERT_EQ(lancador.vista()->linhas().size(), 1);
    QWidget *linha = lancador.vista()->linhas().first();
    EXPECT_EQ(linha->findChild<QLabel *>(QStringLiteral("tipo"))->text(),
              QStringLiteral("Projeto arquivado"));
    EXPECT_NE(linha->graphicsEffect(), nullptr);
    EXPECT_TRUE(tecla(Qt::Key_Return));
    EXPECT_EQ(projetosAbertos, QStringList{QStringLiteral("Velho")});
}

TEST_F(LancadorTest, KeysShowTheirResultsInTheRowsTheListHasAndDrawWhatAFreshPanelDraws)
{
    comItens(10);
    QStringList nomes{QStringLiteral("Painel velho")};
    for (int i = 1; i <= 10; ++i)
        nomes.append(QStringLiteral("Projeto %1").arg(i, 2, 10, QLatin1Char('0')));
    registrarProjetos(nomes);
    home.write(QStringLiteral("p/Painel velho/.quenvar.json"), R"({"arquivado": true})");
    lancador.abrir();
    QCoreApplication::processEvents();

    // Narrowing and reordering keep each item's row, moved to its new place with the mark of
    // that place; a link takes a project's place, the archived project a plain one's; a
    // search that finds nothing and an empty field come between.
    digitar(QStringLiteral("proj"));
    QCoreApplication::processEvents();
    confereComUmNovo(QStringLiteral("proj"));
    const QList<QWidget *> antes = lancador.vista()->linhas();
    digitar(QStringLiteral("projeto 1"));
    QCoreApplication::processEvents();
    confereComUmNovo(QStringLiteral("projeto 1"));
    int mantidas = 0;
    int movidas = 0;
    for (qsizetype i = 0; i < lancador.vista()->linhas().size(); ++i) {
        QWidget *linha = lancador.vista()->linhas().at(i);
        for (qsizetype j = 0; j < antes.size(); ++j) {
            if (antes.at(j)->property("id") != linha->property("id"))
                continue;
            EXPECT_EQ(linha, antes.at(j)) << linha->property("id").toString().toStdString();
            ++mantidas;
            movidas += i != j;
        }
    }
    EXPECT_GT(mantidas, 1);
    EXPECT_GT(movidas, 0);
    for (const QString &texto : {QStringLiteral("painel"),
                                 QStringLiteral("velho"),
                                 QStringLiteral("qqqqqq"),
                                 QStringLiteral("proj"),
                                 QString(),
                                 QStringLiteral("p")}) {
        digitar(texto);
        QCoreApplication::processEvents();
        confereComUmNovo(texto);
    }

    // A new key after moving down starts at the top of the list again, as a new list does.
    lancador.modelo().mover(10);
    QCoreApplication::processEvents();
    ASSERT_EQ(lancador.modelo().selecionado(), 10);
    ASSERT_GT(lancador.vista()->lista()->verticalScrollBar()->value(), 0);
    digitar(QStringLiteral("pr"));
    QCoreApplication::processEvents();
    confereComUmNovo(QStringLiteral("pr"));
}

TEST_F(LancadorTest, ARowThatShowedAnotherItemPlacesItsChildrenAsARowMadeForThisOne)
{
    // More items than the list keeps rows for, so later keys put items of every shape into
    // rows that showed others: long texts, right-to-left and other scripts, the archived
    // project's wider type, links, with and without a mark.
    QJsonArray projetos;
    const auto projeto = [&](const QString &nome, const QString &descricao) {
        const QString pasta = home.file(QStringLiteral("p/") + nome);
        QDir().mkpath(pasta);
        projetos.append(QJsonObject{{QStringLiteral("name"), nome},
                                    {QStringLiteral("directory"), pasta},
                                    {QStringLiteral("description"), descricao}});
    };
    // Five groups of a full list each: five keys need more rows than the list keeps.
    const QStringList grupos{QStringLiteral("alfa"),
                             QStringLiteral("bravo"),
                             QStringLiteral("charlie"),
                             QStringLiteral("delta"),
                             QStringLiteral("eco")};
    for (const QString &grupo : grupos) {
        for (int i = 0; i < LancadorModelo::kLimite; ++i)
            projeto(QStringLiteral("%1 %2").arg(grupo).arg(i, 2, 10, QLatin1Char('0')),
                    QStringLiteral("pasta %1").arg(i));
    }
    projeto(QStringLiteral("Projeto de título muito longo que não cabe na linha do lançador "
                           "de jeito nenhum, nem com a lista larga"),
            QStringLiteral("uma descrição também longa demais para a linha, cortada no meio "
                           "pelo rótulo, com mais palavras ainda depois dela"));
    projeto(QStringLiteral("مشروع الأوراق"), QStringLiteral("תיאור הפרויקט בעברית"));
    projeto(QStringLiteral("项目 文件"), QStringLiteral("描述 项目"));
    projeto(QStringLiteral("Projeto velho"), QStringLiteral("arquivado"));
    home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(projetos).toJson());
    home.write(QStringLiteral("p/Projeto velho/.quenvar.json"), R"({"arquivado": true})");
    ASSERT_TRUE(LinksDoLancador::gravar(
        {{QStringLiteral("L1"),
          QStringLiteral("Painel"),
          QStringLiteral("painel.io/admin/um/caminho/muito/longo/que/nao/cabe/na/linha/toda"),
          QStringLiteral("projeto")},
         {QStringLiteral("L2"), QStringLiteral("مستند"), QStringLiteral("docs.io"), QString()}}));
    lancador.abrir();
    QCoreApplication::processEvents();

    const QStringList teclas{QStringLiteral("alfa"),
                             QStringLiteral("bravo"),
                             QStringLiteral("charlie"),
                             QStringLiteral("delta"),
                             QStringLiteral("eco"),
                             QStringLiteral("velho"),
                             QStringLiteral("alfa"),
                             QStringLiteral("longo"),
                             QStringLiteral("bravo 1"),
                             QStringLiteral("مش"),
                             QStringLiteral("charlie"),
                             QStringLiteral("项目"),
                             QStringLiteral("delta 0"),
                             QStringLiteral("painel"),
                             QStringLiteral("مس"),
                             QStringLiteral("eco"),
                             QStringLiteral("a"),
                             QString()};
    // Which item each row showed last, to count the rows that took another one.
    QHash<QWidget *, QString> mostrou;
    int outroItem = 0;
    for (const QString &texto : teclas) {
        // What the field's edit signal does: the keys are not all on a keyboard here.
        lancador.modelo().setBusca(texto);
        QCoreApplication::processEvents();
        confereComUmNovo(texto);
        for (QWidget *linha : lancador.vista()->linhas()) {
            const QString id = linha->property("id").toString();
            outroItem += mostrou.contains(linha) && mostrou.value(linha) != id;
            mostrou.insert(linha, id);
        }
    }
    EXPECT_GT(outroItem, 40);
    // The same keys with the whole application laid out right to left.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    for (const QString &texto : teclas) {
        // What the field's edit signal does: the keys are not all on a keyboard here.
        lancador.modelo().setBusca(texto);
        QCoreApplication::processEvents();
        confereComUmNovo(texto);
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
TEST_F(LancadorTest, TheRowsAreMadeInTheOpenPanelsIdleTurnsAndKeysThenMakeNone)
{
    // Three full lists of projects and one link: two lists of project rows, one link row.
    QStringList nomes;
    for (const QString &grupo :
         {QStringLiteral("alfa"), QStringLiteral("bravo"), QStringLiteral("charlie")}) {
        for (int i = 0; i < LancadorModelo::kLimite; ++i)
            nomes.append(QStringLiteral("%1 %2").arg(grupo).arg(i, 2, 10, QLatin1Char('0')));
    }
    registrarProjetos(nomes);
    ASSERT_TRUE(LinksDoLancador::gravar({{QStringLiteral("L1"),
                                          QStringLiteral("Painel"),
                                          QStringLiteral("painel.io/admin"),
                                          QString()}}));
    const auto linhasFeitas = [this] {
        return lancador.painel()->findChildren<QWidget *>(QStringLiteral("linhaDoLancador")).size();
    };
    const qsizetype todas = 2 * LancadorModelo::kLimite + 1;

    // The opening makes only the rows it shows, the link's; a panel closed before its idle
    // turns makes none after.
    lancador.abrir();
    EXPECT_EQ(linhasFeitas(), 1);
    lancador.fechar();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(linhasFeitas(), 1);

    // Open, the idle turns make the rest, each turn a few.
    lancador.abrir();
    qsizetype antes = linhasFeitas();
    for (int turno = 0; turno < 100 && antes < todas; ++turno) {
        QCoreApplication::processEvents();
        const qsizetype agora = linhasFeitas();
        EXPECT_LE(agora - antes, 8) << turno;
        antes = agora;
    }
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(linhasFeitas(), todas);

    // Lists of new items, back and forth, take those rows and draw what rows made for them do.
    for (const QString &texto : {QStringLiteral("alfa"),
                                 QStringLiteral("bravo"),
                                 QStringLiteral("charlie"),
                                 QStringLiteral("alfa 1"),
                                 QStringLiteral("painel"),
                                 QStringLiteral("bravo")}) {
        lancador.modelo().setBusca(texto);
        EXPECT_EQ(linhasFeitas(), todas) << texto.toStdString();
        QCoreApplication::processEvents();
        confereComUmNovo(texto);
    }
    EXPECT_EQ(linhasFeitas(), todas);
}
} // namespace

TEST_F(LancadorTest, AnItemFileThatDoesNotReadIsNamedAboveTheOthersItems)
{
    const struct
    {
        const char *ruim;
        const char *busca; // finds the item of the file that still reads
    } casos[] = {
        {".config/quenvar/projects.json", "painel"},
        {".quenvar/links.json", "projeto 01"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.ruim);
        comItens(1);
        const QString ruim = QString::fromUtf8(k.ruim);
        home.write(ruim, "[{\"name\": \"x\",}]");
        lancador.abrir();
        QLabel *aviso = lancador.vista()->aviso();
        ASSERT_TRUE(aviso->isVisible());
        EXPECT_TRUE(aviso->text().contains(home.file(ruim)));
        EXPECT_EQ(aviso->text().count(QLatin1Char('\n')), 0);
        digitar(QString::fromUtf8(k.busca));
        EXPECT_EQ(lancador.modelo().resultados().size(), 1);
        // The panel makes room for the notice over its one result.
        EXPECT_EQ(lancador.painel()->height(),
                  Lancador::alturaPara(1, true) + aviso->heightForWidth(Lancador::kLargura));
        // Kept as it was.
        EXPECT_EQ(home.read(ruim), QByteArray("[{\"name\": \"x\",}]"));
        lancador.fechar();

        // Mended by hand, the next opening says nothing.
        QFile::remove(home.file(ruim));
        comItens(1);
        lancador.abrir();
        EXPECT_FALSE(lancador.vista()->aviso()->isVisible());
        lancador.fechar();
    }
}
