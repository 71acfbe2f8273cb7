#include "gui/references/PreviaDoAnexo.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "AnexosNaJanela.h"
#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Datas.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "gui/references/TextoLongo.h"
#include "gui/report/TextoDoRelato.h"

namespace {

class PreviaDoAnexoTest : public AnexosNaJanela
{
protected:
    static QStringList rotulosVisiveis(const QWidget *w)
    {
        QStringList out;
        for (const QLabel *l : w->findChildren<QLabel *>()) {
            if (l->isVisibleTo(w) && !l->text().isEmpty())
                out.append(l->text());
        }
        return out;
    }
    PreviaDoAnexo *previaNaTela()
    {
        TelaDeAnexos *tela = telaEm(*janela);
        return tela ? tela->previa() : nullptr;
    }
    void SetUp() override
    {
        AnexosNaJanela::SetUp();
        janela = &novaJanela();
    }
    DemandsWindowController *janela = nullptr;
};

TEST_F(PreviaDoAnexoTest, ManualThreadsUpToTheLimitAreRenderedWithTheirMatchesLongerOnesPlain)
{
    const auto manual = [](const QString &chave, const QString &texto) {
        ThreadDeDemandas t;
        t.chave = chave;
        t.titulo = chave;
        t.projeto = QStringLiteral("Obra");
        t.origem = QStringLiteral("manual");
        t.abertaEm = QDateTime::currentDateTimeUtc();
        t.ultimaEm = t.abertaEm;
        Demanda d;
        d.chave = chave + QStringLiteral(".1");
        d.referencia = d.chave;
        d.em = t.abertaEm;
        d.texto = texto;
        t.demandas = {d};
        return t;
    };
    // The cleaned content holds the record text alone.
    const QString limite
        = QStringLiteral("tijolo ") + QString(PreviaDoAnexo::kMaximoRenderizado - 7, u'a');
    threads = {manual(QStringLiteral("obra-0001"), limite),
               manual(QStringLiteral("obra-0002"), limite + QStringLiteral("a"))};
    janela->modelo().leitura().recarregar();
    abrirEm(*janela);
    AnexosDaThread &m = AnexosDaThread::shared();
    ASSERT_EQ(m.filtrados().size(), 2);

    focar(QStringLiteral("obra-0001"));
    PreviaDoAnexo *previa = previaNaTela();
    ASSERT_TRUE(previa);
    ASSERT_EQ(m.atual()->conteudo->size(), PreviaDoAnexo::kMaximoRenderizado);
    EXPECT_EQ(previa->caso(), PreviaDoAnexo::Caso::thread);
    auto *relato = previa->findChild<TextoDoRelato *>();
    ASSERT_TRUE(relato);
    EXPECT_EQ(relato->dados().destaque, std::nullopt);

    // With a search text its matches are highlighted.
    m.setBusca(QStringLiteral("tijolo"));
    ASSERT_TRUE(
        ate([&] { return m.filtrados().size() == 2 && m.busca() == QStringLiteral("tijolo"); }));
    focar(QStringLiteral("obra-0001"));
    relato = previa->findChild<TextoDoRelato *>();
    ASSERT_TRUE(relato);
    EXPECT_EQ(relato->dados().destaque, QStringLiteral("tijolo"));
    bool marcado = false;
    for (QTextBlock b = relato->document()->begin(); b.isValid() && !marcado; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(QStringLiteral("tijolo"))
                && it.fragment().charFormat().background().style() != Qt::NoBrush)
                marcado = true;
        }
    }
    EXPECT_TRUE(marcado);

    focar(QStringLiteral("obra-0002"));
    EXPECT_EQ(previa->caso(), PreviaDoAnexo::Caso::threadLonga);
    EXPECT_FALSE(previa->findChild<TextoDoRelato *>());
    auto *longo = previa->findChild<TextoLongo *>();
    ASSERT_TRUE(longo);
    EXPECT_EQ(longo->texto(), *m.atual()->conteudo);
}

TEST_F(PreviaDoAnexoTest, AFolderListsAtMostItsFirstRowsAndAnEmptyOneSaysSo)
{
    for (int i = 1; i <= 301; ++i)
        home.write(QStringLiteral("obra/reference/muitos/f%1.txt").arg(i), "x");
    home.write(QStringLiteral("obra/reference/muitos/.oculto"), "x");
    QDir().mkpath(home.file("obra/reference/muitos/sub"));
    QDir().mkpath(home.file("obra/reference/vazia"));
    abrirEm(*janela);
    PreviaDoAnexo *previa = previaNaTela();
    ASSERT_TRUE(previa);

    focar(QStringLiteral("muitos"));
    EXPECT_EQ(previa->caso(), PreviaDoAnexo::Caso::pasta);
    ASSERT_EQ(previa->entradas().size(), 302) << "no hidden file";
    EXPECT_TRUE(previa->entradas().first().ehPasta) << "folders first";
    EXPECT_EQ(previa->entradas().at(2).url.fileName(), QStringLiteral("f2.txt")) << "f2 before f10";
    const QList<QWidget *> linhas
        = previa->findChildren<QWidget *>(QStringLiteral("entradaDaPasta"));
    EXPECT_EQ(linhas.size(), PreviaDoAnexo::kMaximoNaPasta);
    auto *abre = previa->findChild<QLabel *>(QStringLiteral("abreNoFinder"));
    ASSERT_TRUE(abre);
    EXPECT_EQ(abre->text(), QStringLiteral("Enter abre no gerenciador de arquivos"));

    focar(QStringLiteral("vazia"));
    auto *vazia = previa->findChild<QLabel *>(QStringLiteral("pastaVazia"));
    ASSERT_TRUE(vazia);
    EXPECT_EQ(vazia->text(), QStringLiteral("pasta vazia"));
    EXPECT_TRUE(previa->findChild<QLabel *>(QStringLiteral("abreNoFinder")));
    // An unreadable folder lists as empty.
    EXPECT_TRUE(PreviaDoAnexo::listar(QUrl::fromLocalFile(home.file("nao-existe"))).isEmpty());
}

TEST_F(PreviaDoAnexoTest, ImagesShowLoadingThenTheImageOrTheFailure)
{
    QImage quadro(40, 20, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    ASSERT_TRUE(quadro.save(home.file("obra/reference/quadro.png")));
    arquivo(QStringLiteral("quebrada.png"), "não é imagem");
    abrirEm(*janela);
    AnexosDaThread &m = AnexosDaThread::shared();
    PreviaDoAnexo *previa = previaNaTela();
    ASSERT_TRUE(previa);

    focar(QStringLiteral("quadro.png"));
    EXPECT_EQ(previa->caso(), PreviaDoAnexo::Caso::imagem);
    if (m.miniatura(m.atual()->url).isNull()) {
        EXPECT_TRUE(rotulosVisiveis(previa).contains(QStringLiteral("carregando…")));
    }
    ASSERT_TRUE(
        ate([&] { return previa->findChild<QWidget *>(QStringLiteral("imagemDaPrevia")); }));

    focar(QStringLiteral("quebrada.png"));
    ASSERT_TRUE(ate([&] {
        return rotulosVisiveis(previa).contains(
            QStringLiteral("não consegui ler esta imagem · Enter abre no app padrão"));
    }));
}

TEST_F(PreviaDoAnexoTest, ContactCardsShowAliasesAndANumberOnlyWhenThereAreAny)
{
    Contato ana = Contato::novo();
    ana.nome = QStringLiteral("Ana Lima");
    ana.telefone = QStringLiteral("+5584999990000");
    ana.apelidos = QStringList{QStringLiteral("Aninha"), QStringLiteral("A.")};
    ana.projetos = {QStringLiteral("Obra")};
    Contato bia = Contato::novo();
    bia.nome = QStringLiteral("Bia");
    bia.apelidos = QStringList{};
    bia.projetos = {QStringLiteral("Obra")};
    ASSERT_TRUE(CaixaDeContatos::gravar({ana, bia}));
    abrirEm(*janela);
    PreviaDoAnexo *previa = previaNaTela();
    ASSERT_TRUE(previa);

    focar(QStringLiteral("Ana Lima"));
    ASSERT_EQ(previa->caso(), PreviaDoAnexo::Caso::contato);
    QStringList rotulos = rotulosVisiveis(previa);
    EXPECT_TRUE(rotulos.contains(QStringLiteral("também: Aninha, A.")));
    EXPECT_TRUE(previa->findChild<QLabel *>(QStringLiteral("numero")));

    focar(QStringLiteral("Bia"));
    rotulos = rotulosVisiveis(previa);
    EXPECT_FALSE(previa->findChild<QLabel *>(QStringLiteral("apelidos")));
    EXPECT_FALSE(previa->findChild<QLabel *>(QStringLiteral("numero")));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Bia")));
}

TEST(RodapeDaPreviaTest, TheFooterReadsTheProjectThenTheDatedPartsAndTheSize)
{
    TestHome home;
    const QDateTime quando(QDate(2026, 3, 7), QTime(14, 5));
    const auto item = [&](const QString &projeto, const QDateTime &q, const QString &tamanho) {
        AnexosDaThread::Anexo a;
        a.url = QUrl::fromLocalFile(home.file("x"));
        a.projeto = projeto;
        a.quando = q;
        a.tamanho = tamanho;
        return a;
    };
    const QString data = ::tr(QStringLiteral("modificado em %@ às %@"),
                              DateFormatter::diaNoAno(quando.date()),
                              QStringLiteral("14:05"));
    AnexosDaThread::Anexo link
        = item(QStringLiteral("Obra"), quando, QStringLiteral("exemplo.com"));
    link.link = LinkDoProjeto{};
    const struct
    {
        const char *caso;
        AnexosDaThread::Anexo anexo;
        QString projeto;
        QString texto;
    } casos[] = {
        {"folder",
         item(QStringLiteral("Obra"), quando, QStringLiteral("pasta · 3 itens")),
         QStringLiteral("Obra"),
         QStringLiteral("· ") + data + QStringLiteral(" · pasta · 3 itens")},
        {"no project",
         item(QString(), quando, QStringLiteral("4 KB")),
         QString(),
         data + QStringLiteral(" · 4 KB")},
        {"no date",
         item(QString(), Utils::Dates::distantPast(), QStringLiteral("4 KB")),
         QString(),
         QStringLiteral("4 KB")},
        {"nothing", item(QString(), Utils::Dates::distantPast(), QString()), QString(), QString()},
        {"a link shows its project only", link, QStringLiteral("Obra"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget pai;
        auto *rodape = new RodapeDaPrevia(&pai);
        rodape->mostrar(c.anexo);
        pai.show();
        EXPECT_EQ(rodape->projeto(), c.projeto);
        EXPECT_EQ(rodape->texto(), c.texto);
        EXPECT_GT(rodape->sizeHint().height(), 0) << "an empty footer still holds its line";
    }
}

TEST(TextoLongoTest, TheTextIsReplacedOnlyWhenItChanged)
{
    QString texto;
    for (int i = 0; i < 2000; ++i)
        texto += QStringLiteral("linha %1\n").arg(i);
    TextoLongo vista(texto);
    vista.resize(300, 200);
    vista.show();
    EXPECT_TRUE(vista.isReadOnly());
    QTextCursor cursor = vista.textCursor();
    cursor.setPosition(10);
    cursor.setPosition(20, QTextCursor::KeepAnchor);
    vista.setTextCursor(cursor);
    vista.verticalScrollBar()->setValue(vista.verticalScrollBar()->maximum() / 2);
    const int rolagem = vista.verticalScrollBar()->value();

    vista.setTexto(texto);
    EXPECT_EQ(vista.textCursor().selectedText().size(), 10) << "the selection survives";
    EXPECT_EQ(vista.verticalScrollBar()->value(), rolagem);

    vista.setTexto(QStringLiteral("outro"));
    EXPECT_EQ(vista.toPlainText(), QStringLiteral("outro"));
}

} // namespace
