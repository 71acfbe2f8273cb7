#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "JanelaDeTeste.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/references/AnexosDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Flags.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/overlays/EnviarTarefaAoOrquestrador.h"
#include "gui/mainwindow/screens/TelaDeAtalhos.h"
#include "gui/mainwindow/strips/FaixaDasTarefas.h"
#include "gui/mainwindow/strips/FaixaDeReferencias.h"
#include "gui/mainwindow/tasks/ColunaDasTarefas.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

// Tells opening a file from showing it in the file manager.
class AbridorQueSepara final : public DesktopOpener::Backend
{
public:
    AbridorQueSepara() { DesktopOpener::setBackendForTesting(this); }
    ~AbridorQueSepara() override { DesktopOpener::setBackendForTesting(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &) override { return true; }
    QList<QUrl> abertos;
    QStringList mostrados;
};

// A child whose ideal size is a 60 × 12 text.
class TextoDoTamanho final : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {60, 12}; }
};

class FerramentasDaJanelaTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        QDir().mkpath(home.dataFolder());
        pasta = home.file(QStringLiteral("p/site"));
        QDir().mkpath(pasta + QStringLiteral("/reference"));
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                                 {QStringLiteral("directory"), pasta}}})
                .toJson());
    }
    std::unique_ptr<DemandsView> vista(QSize tamanho = QSize(1180, 820))
    {
        auto v = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        v->resize(tamanho);
        v->show();
        QApplication::processEvents();
        return v;
    }
    static FaixaDeReferencias *faixaDe(DemandsView &v)
    {
        return qobject_cast<FaixaDeReferencias *>(v.colunaDaLista()->referencias());
    }
    static TelaDeAtalhos *atalhosDe(DemandsView &v)
    {
        QApplication::processEvents();
        for (auto *t : v.findChildren<TelaDeAtalhos *>()) {
            if (t->isVisible())
                return t;
        }
        return nullptr;
    }
    static QStringList titulosDasSecoes(TelaDeAtalhos &t)
    {
        QStringList out;
        for (QWidget *s : t.secoes())
            out.append(s->property("titulo").toString());
        return out;
    }
    Contato contatoDoSite(const QString &nome, const QString &canal, bool comLink)
    {
        Contato c = Contato::novo();
        c.nome = nome;
        c.canal = canal;
        c.telefone = QStringLiteral("+5511987654321");
        if (comLink)
            c.endereco = QStringLiteral("https://chat.example.org/sala");
        c.projetos = {QStringLiteral("Site")};
        return c;
    }
    QString arquivoSolto(const QString &nome)
    {
        const QString caminho = home.file(QStringLiteral("soltos/") + nome);
        QDir().mkpath(home.file(QStringLiteral("soltos")));
        home.write(QStringLiteral("soltos/") + nome, "conteúdo");
        return caminho;
    }
    static void soltar(QWidget *alvo, const QList<QUrl> &urls)
    {
        QMimeData dados;
        dados.setUrls(urls);
        const QPointF meio = QRectF(alvo->rect()).center();
        QDragEnterEvent entrar(meio.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(alvo, &entrar);
        QDropEvent largar(meio, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(alvo, &largar);
        EXPECT_TRUE(largar.isAccepted());
        QApplication::processEvents();
    }
    static QStringList nomesDasFichas(FaixaDeReferencias &f)
    {
        QStringList out;
        for (FichaDaFaixa *c : f.fichas())
            out.append(c->rotulo()->text());
        return out;
    }

    QString pasta;
};

} // namespace

// ---------------------------------------------------------------- collapsed strip

TEST_F(FerramentasDaJanelaTest, DePeTurnsItsOneChildsBox)
{
    QWidget dono;
    auto *vazio = new DePe(&dono);
    EXPECT_EQ(vazio->sizeHint(), QSize(0, 0));
    delete vazio;

    auto *dePe = new DePe(&dono);
    auto *texto = new TextoDoTamanho(&dono);
    dePe->addWidget(texto);
    dePe->addWidget(new QWidget(&dono)); // ignored
    EXPECT_EQ(dePe->count(), 1);
    EXPECT_EQ(dePe->sizeHint(), QSize(12, 60));
    dePe->setGeometry(QRect(0, 0, 40, 100));
    EXPECT_EQ(texto->geometry(), QRect(14, 20, 12, 60));
}

TEST_F(FerramentasDaJanelaTest, TheCollapsedStripOpensTheColumnFromAnywhereInIt)
{
    modelo->setMostrarTarefas(true);
    auto v = vista(QSize(1180, 560));
    // Collapsing by keys says how to come back.
    Tecla::Modificadores opcaoComando;
    opcaoComando.option = true;
    opcaoComando.command = true;
    EXPECT_TRUE(tratar(Tecla::de(Tecla::t, QStringLiteral("t"), opcaoComando)));
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Tarefas recolhidas. ⌥⌘T abre de novo."));
    QApplication::processEvents();
    auto *faixa = v->tarefasRecolhidas()->findChild<FaixaDasTarefas *>();
    ASSERT_TRUE(faixa);
    ASSERT_TRUE(faixa->isVisible());
    EXPECT_EQ(faixa->width(), 36);
    EXPECT_EQ(faixa->height(), v->tarefasRecolhidas()->height());
    EXPECT_EQ(faixa->toolTip(), QStringLiteral("Abrir a coluna de tarefas (Alt+Ctrl+T)"));
    // The word stands whole, turned: as tall as it is long.
    TextoDePe *palavra = faixa->palavra();
    EXPECT_EQ(palavra->texto(), QStringLiteral("TAREFAS"));
    EXPECT_EQ(palavra->size(), palavra->sizeHint().transposed());
    EXPECT_GT(palavra->height(), palavra->width());
    const QImage desenho = faixa->grab().toImage();
    const QRect ondeEsta(palavra->mapTo(faixa, QPoint(0, 0)), palavra->size());
    const QColor fundo = desenho.pixelColor(1, faixa->height() - 2);
    int tinta = 0;
    for (int y = ondeEsta.top(); y <= ondeEsta.bottom(); ++y) {
        for (int x = ondeEsta.left(); x <= ondeEsta.right(); ++x)
            tinta += desenho.pixelColor(x, y) != fundo;
    }
    EXPECT_GT(tinta, 20) << "the word is drawn";

    // The empty space under the word takes the click too.
    QTest::mouseClick(faixa, Qt::LeftButton, {}, QPoint(18, faixa->height() - 10));
    EXPECT_FALSE(modelo->tarefasRecolhidas());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Tarefas à vista."));
    EXPECT_FALSE(v->tarefasRecolhidas()->isVisible());
    EXPECT_TRUE(v->colunaDasTarefas()->isVisible());
}

// ---------------------------------------------------------------- references strip

TEST_F(FerramentasDaJanelaTest, TheStripsHeaderNamesTheSubjectUnlessTheListIsFiltered)
{
    ASSERT_TRUE(CaixaDeContatos::gravar({contatoDoSite(QStringLiteral("Ana"), "whatsapp", false)}));
    home.write(QStringLiteral("p/site/reference/nota.md"), "x");
    carregar({threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site")),
              threadDeTeste(QStringLiteral("app-0002"), QStringLiteral("App"))});
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    auto v = vista();
    FaixaDeReferencias *f = faixaDe(*v);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->assunto()->isVisible());
    EXPECT_EQ(f->contagem()->text(), QStringLiteral("2"));
    EXPECT_EQ(nomesDasFichas(*f), (QStringList{QStringLiteral("Ana"), QStringLiteral("nota.md")}));
    EXPECT_EQ(f->titulo()->toolTip(), QStringLiteral("Anexos de Site (Shift+I)"));
    // A screen reader reads the header and the chips in words, the key apart.
    const auto nome = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(nome(f->titulo()), QStringLiteral("Anexos de Site"));
    EXPECT_EQ(f->titulo()->accessibleDescription(), QStringLiteral("Shift+I"));
    EXPECT_EQ(nome(f->cadastrar()), f->cadastrar()->toolTip());
    for (QToolButton *b : f->findChildren<QToolButton *>())
        EXPECT_FALSE(nome(b).isEmpty()) << b->objectName().toStdString();
    QStringList nomesLidos;
    for (FichaDaFaixa *c : f->fichas())
        nomesLidos.append(nome(c));
    EXPECT_EQ(nomesLidos, nomesDasFichas(*f));
    EXPECT_FALSE(f->dica()->isVisible());
    // Registering opens the reference-material screen on the form's link page.
    f->cadastrar()->click();
    AnexosDaThread &material = AnexosDaThread::shared();
    EXPECT_TRUE(material.aberta());
    EXPECT_TRUE(material.cadastrando());
    EXPECT_EQ(material.cadastro().tipo(), CadastroDeAnexo::Tipo::link);
    EXPECT_EQ(bipes, 0);
    material.setCadastrando(false);
    material.fechar();

    // Following another project's thread names that project; it has nothing yet.
    modelo->setFiltroProjeto(std::nullopt);
    modelo->selecionar(QStringLiteral("app-0002"), QStringLiteral("teste"));
    modelo->cargaDasTarefas().carregarTarefas();
    QApplication::processEvents();
    EXPECT_TRUE(f->assunto()->isVisible());
    EXPECT_EQ(f->assunto()->text(), QStringLiteral("App"));
    EXPECT_EQ(f->contagem()->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->dica()->isVisible());
    EXPECT_FALSE(f->rolagem()->isVisible());
}

TEST_F(FerramentasDaJanelaTest, ATagWindowShowsTheTagAndCopiesIntoNoProject)
{
    modelo->setEtiquetaDaJanela(QStringLiteral("site"));
    modelo->cargaDasTarefas().carregarTarefas();
    auto v = vista();
    FaixaDeReferencias *f = faixaDe(*v);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->assunto()->text(), QStringLiteral("#site"));
    soltar(f, {QUrl::fromLocalFile(arquivoSolto(QStringLiteral("a.txt")))});
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Não consegui copiar para reference/."));
    EXPECT_TRUE(QDir(pasta + QStringLiteral("/reference")).isEmpty());
}

TEST_F(FerramentasDaJanelaTest, ContactChipsTakeTheirChannelsIconAndColour)
{
    ASSERT_TRUE(CaixaDeContatos::gravar({contatoDoSite(QStringLiteral("Bia"), "sinal", true),
                                         contatoDoSite(QStringLiteral("Caio"), "sinal", false),
                                         contatoDoSite(QStringLiteral("Duda"), "phone", false)}));
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    auto v = vista();
    const QList<FichaDaFaixa *> fichas = faixaDe(*v)->fichas();
    ASSERT_EQ(fichas.size(), 3);
    const struct
    {
        const char *simbolo;
        QColor cor;
    } esperados[] = {
        {"bubble.left.and.bubble.right.fill",
         Contraste::legivel(QColor(0, 122, 255), fichas[0]->palette())},
        {"message.fill", Contraste::legivel(QColor(52, 199, 89), fichas[1]->palette())},
        {"phone.fill", CardParts::tom(fichas[2], CardParts::Tom::secundario)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto *s = qobject_cast<SimbolosDaJanela::Simbolo *>(fichas[i]->icone());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->nome(), QString::fromUtf8(esperados[i].simbolo));
        EXPECT_EQ(s->cor(), esperados[i].cor);
    }
    EXPECT_EQ(fichas[0]->toolTip(),
              QStringLiteral("Google Chat · +55 11 98765-4321 — clique para abrir o chat"));

    // A click opens the conversation through the window's hook.
    QList<QString> abertos;
    portas.plataforma.ganchos.aoAbrirContato = [&abertos](const Contato &c) {
        abertos.append(c.nome);
        return true;
    };
    fichas[1]->click();
    EXPECT_EQ(abertos, QList<QString>{QStringLiteral("Caio")});
    EXPECT_EQ(modelo->aviso(), QStringLiteral("WhatsApp: Caio."));
}

TEST_F(FerramentasDaJanelaTest, DroppedFilesAreCopiedOneByOneAndComeFirst)
{
    home.write(QStringLiteral("p/site/reference/antiga.md"), "x");
    QFile antiga(pasta + QStringLiteral("/reference/antiga.md"));
    ASSERT_TRUE(antiga.open(QIODevice::ReadWrite));
    antiga.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
    antiga.close();
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    auto v = vista();
    FaixaDeReferencias *f = faixaDe(*v);

    soltar(f,
           {QUrl::fromLocalFile(arquivoSolto(QStringLiteral("um.txt"))),
            QUrl(QStringLiteral("https://example.org/nada")),
            QUrl::fromLocalFile(arquivoSolto(QStringLiteral("dois.txt"))),
            QUrl::fromLocalFile(arquivoSolto(QStringLiteral("tres.txt")))});
    EXPECT_FALSE(f->arrastando());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("1 arquivo copiado para reference/."));
    const QStringList nomes = nomesDasFichas(*f);
    ASSERT_EQ(nomes.size(), 4);
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.begin() + 3),
              (QSet<QString>{QStringLiteral("um.txt"),
                             QStringLiteral("dois.txt"),
                             QStringLiteral("tres.txt")}));
    EXPECT_EQ(nomes.last(), QStringLiteral("antiga.md"));

    // A chip dropped back onto the strip copies nothing.
    modelo->setAviso(std::nullopt);
    soltar(f, {*f->fichas().first()->arquivo()});
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Não consegui copiar para reference/."));
    // What yields no file says nothing.
    modelo->setAviso(std::nullopt);
    soltar(f, {QUrl(QStringLiteral("https://example.org/outra"))});
    EXPECT_EQ(modelo->aviso(), std::nullopt);
    EXPECT_EQ(f->fichas().size(), 4);
}

TEST_F(FerramentasDaJanelaTest, FileChipsCutLongNamesInTheMiddleAndRevealScripts)
{
    const QString longo = QStringLiteral("relatorio-trimestral-de-vendas-da-loja-nova-versao-final-"
                                         "revisada.pdf");
    home.write(QStringLiteral("p/site/reference/") + longo, "%PDF");
    const QString script = home.makeExecutable(QStringLiteral("p/site/reference/limpar.sh"),
                                               "#!/bin/sh\nrm -rf /tmp/nada\n");
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    auto v = vista();
    AbridorQueSepara abridor;
    FichaDaFaixa *doLongo = nullptr;
    FichaDaFaixa *doScript = nullptr;
    for (FichaDaFaixa *c : faixaDe(*v)->fichas()) {
        if (c->rotulo()->text() == longo)
            doLongo = c;
        else if (c->rotulo()->text() == QStringLiteral("limpar.sh"))
            doScript = c;
    }
    ASSERT_TRUE(doLongo && doScript);
    EXPECT_LE(doLongo->width(), 160);
    EXPECT_EQ(doLongo->toolTip(), pasta + QStringLiteral("/reference/") + longo);
    const QString mostrado = doLongo->rotulo()->mostrado();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("…")));
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("rel")));
    EXPECT_TRUE(mostrado.endsWith(QStringLiteral(".pdf")));

    doScript->click();
    EXPECT_TRUE(abridor.abertos.isEmpty());
    EXPECT_EQ(abridor.mostrados, QStringList{script});
    doLongo->click();
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_EQ(abridor.abertos.first().toLocalFile(), doLongo->arquivo()->toLocalFile());

    std::unique_ptr<QMenu> menu(doLongo->menu(nullptr));
    QStringList itens;
    for (QAction *a : menu->actions())
        itens.append(a->text());
    EXPECT_EQ(itens,
              (QStringList{QStringLiteral("Abrir"),
                           QStringLiteral("Mostrar no gerenciador de arquivos"),
                           QStringLiteral("Copiar caminho")}));
    menu->actions().at(2)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pasta + QStringLiteral("/reference/") + longo);
}

// ---------------------------------------------------------------- footer and shortcuts screen

TEST_F(FerramentasDaJanelaTest, WithoutANoticeTheFooterShowsOnlyTheShortcutsButton)
{
    auto v = vista();
    auto *botao = v->rodape()->findChild<QToolButton *>(QStringLiteral("botaoDeAtalhos"));
    ASSERT_TRUE(botao);
    EXPECT_FALSE(v->aviso()->isVisible());
    EXPECT_FALSE(v->divisorDoAviso()->isVisible());
    EXPECT_EQ(botao->x(), 12);
    EXPECT_EQ(botao->text(), QStringLiteral("Atalhos do teclado"));
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Todos os atalhos do teclado (?)"));

    modelo->setAviso(QString(400, QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_TRUE(v->aviso()->isVisible());
    EXPECT_TRUE(v->divisorDoAviso()->isVisible());
    // A long notice is cut on its one line and leaves the button on screen.
    EXPECT_FALSE(v->aviso()->wordWrap());
    EXPECT_LT(v->aviso()->width(), v->aviso()->fontMetrics().horizontalAdvance(v->aviso()->text()));
    EXPECT_LE(botao->geometry().right(), v->rodape()->width());

    botao->click();
    EXPECT_TRUE(modelo->atalhosAbertos());
    EXPECT_TRUE(atalhosDe(*v));
}

TEST_F(FerramentasDaJanelaTest, TheShortcutsScreenFollowsVimModeAtEachOpening)
{
    auto v = vista();
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *t = atalhosDe(*v);
    ASSERT_TRUE(t);
    EXPECT_EQ(titulosDasSecoes(*t).size(), 7);
    EXPECT_EQ(t->cartao()->size(), QSize(885, 615));
    EXPECT_FALSE(t->grab().isNull());
    modelo->setAtalhosAbertos(false);
    EXPECT_FALSE(atalhosDe(*v));

    acoes->vim = true;
    modelo->setAtalhosAbertos(true);
    t = atalhosDe(*v);
    ASSERT_TRUE(t);
    EXPECT_EQ(titulosDasSecoes(*t).last(), QStringLiteral("Campo de texto (modo vim)"));
    // Titles are shown upper-cased, keys with their Linux names.
    QStringList textos;
    for (QLabel *l : t->findChildren<QLabel *>())
        textos.append(l->text());
    EXPECT_TRUE(textos.contains(QStringLiteral("NAVEGAR")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ctrl+L")));
    EXPECT_FALSE(textos.contains(QStringLiteral("⌘L")));
}

TEST_F(FerramentasDaJanelaTest, TheGridKeepsColumnsOfTwoHundredFiftyToThreeHundredForty)
{
    using G = TelaDeAtalhos::Grade;
    EXPECT_EQ(TelaDeAtalhos::grade(100), (G{1, 250}));
    EXPECT_EQ(TelaDeAtalhos::grade(300), (G{1, 300}));
    EXPECT_EQ(TelaDeAtalhos::grade(525), (G{1, 340}));
    EXPECT_EQ(TelaDeAtalhos::grade(526), (G{2, 250}));
    EXPECT_EQ(TelaDeAtalhos::grade(1200), (G{4, 280}));

    auto v = vista(QSize(960, 560));
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *estreita = atalhosDe(*v);
    ASSERT_TRUE(estreita);
    EXPECT_GE(estreita->secoes().first()->width(), 250);
    const int n = estreita->gradeAtual().colunas;
    EXPECT_GE(n, 1);
    modelo->setAtalhosAbertos(false);

    v->resize(2400, 1200);
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *larga = atalhosDe(*v);
    ASSERT_TRUE(larga);
    const TelaDeAtalhos::Grade g = larga->gradeAtual();
    EXPECT_GT(g.colunas, n);
    const int disponivel = larga->rolagem()->viewport()->width() - 40;
    EXPECT_LE(g.colunas * g.largura + (g.colunas - 1) * 26, disponivel);
    EXPECT_GT((g.colunas + 1) * 250 + g.colunas * 26, disponivel);
    for (QWidget *s : larga->secoes()) {
        EXPECT_GE(s->width(), 250);
        EXPECT_LE(s->width(), 340);
    }
}

TEST_F(FerramentasDaJanelaTest, TheShortcutsDescriptionsMeasureAsAPlainLabelAtEveryWidth)
{
    auto v = vista();
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *t = atalhosDe(*v);
    ASSERT_TRUE(t);
    const QList<QLabel *> textos = t->findChildren<QLabel *>(QStringLiteral("significado"));
    ASSERT_GT(textos.size(), 20);
    // The same text in a label of Qt's own, asked once per width.
    const auto alturaDeUmRotulo = [](const QLabel &texto, int largura) {
        QLabel rotulo(texto.text());
        rotulo.setTextFormat(Qt::PlainText);
        rotulo.setWordWrap(true);
        rotulo.setFont(texto.font());
        rotulo.setContentsMargins(texto.contentsMargins());
        return rotulo.heightForWidth(largura);
    };
    bool algumQuebra = false;
    for (QLabel *texto : textos) {
        SCOPED_TRACE(texto->text().toStdString());
        for (const int largura : {60, 140, 220, 140, 60}) {
            EXPECT_EQ(texto->heightForWidth(largura), alturaDeUmRotulo(*texto, largura));
            algumQuebra
                = algumQuebra || texto->heightForWidth(largura) > texto->heightForWidth(2000);
        }
    }
    EXPECT_TRUE(algumQuebra);

    // A new text, margin or font is measured anew.
    QLabel *texto = textos.first();
    const int antes = texto->heightForWidth(80);
    texto->setText(texto->text() + QStringLiteral(" e mais um pouco de texto que quebra"));
    EXPECT_EQ(texto->heightForWidth(80), alturaDeUmRotulo(*texto, 80));
    EXPECT_GT(texto->heightForWidth(80), antes);
    texto->setContentsMargins(0, 10, 0, 10);
    EXPECT_EQ(texto->heightForWidth(80), alturaDeUmRotulo(*texto, 80));
    QFont maior = texto->font();
    maior.setPointSizeF(maior.pointSizeF() * 2);
    texto->setFont(maior);
    EXPECT_EQ(texto->heightForWidth(80), alturaDeUmRotulo(*texto, 80));
}

TEST_F(FerramentasDaJanelaTest, TheShortcutsScreenOpenedInAHiddenWindowArrangesItsGridAsItShows)
{
    auto v = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
    v->resize(1180, 820);
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *escondida = v->findChild<TelaDeAtalhos *>();
    ASSERT_TRUE(escondida);
    // Nothing laid out at the hundred pixels the viewport has before it shows.
    EXPECT_EQ(escondida->gradeAtual(), (TelaDeAtalhos::Grade{0, 0}));

    v->show();
    TelaDeAtalhos *t = atalhosDe(*v);
    ASSERT_EQ(t, escondida);
    const TelaDeAtalhos::Grade g = t->gradeAtual();
    EXPECT_EQ(g, TelaDeAtalhos::grade(t->rolagem()->viewport()->width() - 40));
    EXPECT_GE(g.colunas, 2);
    for (QWidget *s : t->secoes())
        EXPECT_EQ(s->width(), g.largura);

    // As one opened in a window already shown.
    const QImage quadro = t->grab().toImage();
    modelo->setAtalhosAbertos(false);
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *outra = atalhosDe(*v);
    ASSERT_TRUE(outra);
    EXPECT_NE(outra, t);
    EXPECT_EQ(outra->gradeAtual(), g);
    EXPECT_EQ(outra->grab().toImage(), quadro);
}

TEST_F(FerramentasDaJanelaTest, TheShortcutsScreenHasItsWholeColumnBeforeItsFirstFrame)
{
    auto v = vista();
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        modelo->setAtalhosAbertos(true);
        // As the opening returns, before the loop paints anything.
        TelaDeAtalhos *t = nullptr;
        for (auto *tela : v->findChildren<TelaDeAtalhos *>()) {
            if (tela->isVisible())
                t = tela;
        }
        ASSERT_TRUE(t);
        const QScrollBar *barra = t->rolagem()->verticalScrollBar();
        const int altura = t->rolagem()->widget()->height();
        const int maximo = barra->maximum();
        EXPECT_GT(maximo, 0);
        QApplication::processEvents();
        EXPECT_EQ(t->rolagem()->widget()->height(), altura);
        EXPECT_EQ(barra->maximum(), maximo);
        modelo->setAtalhosAbertos(false);
        QApplication::processEvents();
    }
}

TEST_F(FerramentasDaJanelaTest, EscOrAnyLetterClosesTheScreenAndAClickInsideDoesNot)
{
    auto v = vista();
    for (const Tecla &tecla : {Tecla::de(Tecla::esc), Tecla::letraSimples(QStringLiteral("j"))}) {
        SCOPED_TRACE(tecla.codigo);
        modelo->setAtalhosAbertos(true);
        TelaDeAtalhos *t = atalhosDe(*v);
        ASSERT_TRUE(t);
        QTest::mouseClick(t->cartao(), Qt::LeftButton, {}, QPoint(40, 40));
        EXPECT_TRUE(modelo->atalhosAbertos());
        EXPECT_TRUE(tratar(tecla));
        EXPECT_FALSE(modelo->atalhosAbertos());
        EXPECT_FALSE(atalhosDe(*v));
    }
    modelo->setAtalhosAbertos(true);
    TelaDeAtalhos *t = atalhosDe(*v);
    ASSERT_TRUE(t);
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(modelo->atalhosAbertos());
}

// ---------------------------------------------------------------- the orchestrator's sheet

TEST_F(FerramentasDaJanelaTest, TheOrchestratorSheetSendsWithCtrlReturnAndEscGivesUp)
{
    Tarefa secao;
    secao.id = QStringLiteral("tar-0001");
    secao.titulo = QStringLiteral("Loja");
    secao.tipo = Tarefa::Tipo::cabecalho;
    secao.criadaEm = QDateTime::currentDateTimeUtc();
    Tarefa tarefa = secao;
    tarefa.id = QStringLiteral("tar-0002");
    tarefa.titulo = QStringLiteral("Trocar o banner");
    tarefa.tipo.reset();
    tarefa.ordem = 1;
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {secao, tarefa}}}));
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    QList<QPair<QString, QString>> enviados;
    portas.pipeline.ganchos.aoEnviarAoOrquestrador
        = [&enviados](const QString &texto, const QString &titulo) {
              enviados.append({texto, titulo});
          };
    auto v = vista();
    PainelModal *painel = v->painelDoOrquestrador();
    const auto folha = [painel]() -> EnviarTarefaAoOrquestrador * {
        QApplication::processEvents();
        return painel->painel() ? painel->painel()->findChild<EnviarTarefaAoOrquestrador *>()
                                : nullptr;
    };

    // A header row only beeps.
    modelo->colunaDeTarefas().pedirEnvioAoOrquestrador(secao.id);
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(folha());

    // The row's menu opens it; Esc in the field closes it unsent.
    std::unique_ptr<QMenu> menu(
        v->conteudoDasTarefas()->menuDaTarefa(modelo->tarefas().at(1), nullptr));
    for (QAction *a : menu->actions()) {
        if (a->text() == QStringLiteral("Enviar para o orquestrador…"))
            a->trigger();
    }
    EnviarTarefaAoOrquestrador *f = folha();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width(), 440);
    EXPECT_EQ(f->titulo()->text(), QStringLiteral("Trocar o banner"));
    EXPECT_EQ(f->campo()->placeholderText(), QStringLiteral("informações adicionais (opcional)"));
    EXPECT_FALSE(f->grab().isNull());
    QTest::keyClicks(f->campo(), QStringLiteral("rascunho"));
    QTest::keyClick(f->campo(), Qt::Key_Escape);
    EXPECT_EQ(modelo->enviandoAoOrquestrador(), std::nullopt);
    EXPECT_FALSE(folha());
    EXPECT_TRUE(enviados.isEmpty());

    // A new sheet starts empty; Ctrl+Return sends from the field.
    modelo->colunaDeTarefas().pedirEnvioAoOrquestrador(tarefa.id);
    f = folha();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->campo()->toPlainText().isEmpty());
    QTest::keyClicks(f->campo(), QStringLiteral(" use o azul "));
    QTest::keyClick(f->campo(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(folha());
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].second, QStringLiteral("Trocar o banner"));
    EXPECT_TRUE(enviados[0].first.startsWith(QStringLiteral("use o azul\n\n--- Tarefa")));
    EXPECT_TRUE(enviados[0].first.contains(QStringLiteral("\nSeção: Loja\n")));
    EXPECT_TRUE(noLog(
        QStringLiteral("orquestrador: tarefa tar-0002 de Site enviada (12 chars de contexto)")));
    EXPECT_EQ(v->aviso()->text(), QStringLiteral("“Trocar o banner” foi para o orquestrador."));
}

// ---------------------------------------------------------------- the flags panel's keys

TEST_F(FerramentasDaJanelaTest, TheWindowGivesTheOpenFlagsPanelItsKeys)
{
    Flags &flags = Flags::shared();
    // The process's instance keeps the data folder of the test that first used it, which may
    // be gone: a creation there is refused, so give it a folder to write in.
    QDir().mkpath(QFileInfo(flags.arquivo()).path());
    flags.abrir(std::nullopt);
    const qsizetype antes = flags.dados().flags.size();
    const QString nome = QStringLiteral("janela-") + Tarefa::novoId(8);
    flags.setBusca(nome);
    // N alone is the search field's; Ctrl+N creates.
    EXPECT_FALSE(letra(QStringLiteral("n")));
    EXPECT_TRUE(tratar(Tecla::de(45, QStringLiteral("n"), command())));
    EXPECT_EQ(flags.dados().flags.size(), antes + 1);
    EXPECT_EQ(bipes, 0);
    EXPECT_TRUE(codigo(Tecla::esc));
    EXPECT_FALSE(flags.aberta());
}
