#include "gui/settings/EditorDeLinksDoLancador.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "gui/navigation/LancadorFixture.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

class EditorDeLinksDoLancadorTest : public LancadorFixture
{
protected:
    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/links.json")); }
    bool existe() const { return QFile::exists(LinksDoLancador::caminho()); }

    static void preencher(EditorDeLinksDoLancador &e,
                          const QString &nome,
                          const QString &endereco,
                          const QString &palavras = {})
    {
        for (QLineEdit *campo : {e.nome(), e.endereco(), e.palavras()})
            campo->clear();
        QTest::keyClicks(e.nome(), nome);
        QTest::keyClicks(e.endereco(), endereco);
        QTest::keyClicks(e.palavras(), palavras);
    }

    static QLineEdit *campoDaLinha(EditorDeLinksDoLancador &e, int linha, const char *nome)
    {
        return e.linhas().at(linha)->findChild<QLineEdit *>(QString::fromLatin1(nome));
    }
};

TEST_F(EditorDeLinksDoLancadorTest, AddingTrimsTheTextsKeepsTheAddressAsTypedAndEmptiesTheInputs)
{
    EditorDeLinksDoLancador e;
    e.show();
    EXPECT_EQ(e.contagem()->text(), QStringLiteral("nenhum ainda"));
    EXPECT_FALSE(e.adicionar()->isEnabled());

    const struct
    {
        const char *nome;
        const char *endereco;
    } recusados[] = {
        {"   ", "docs.example.com"},
        {"Docs", "uma frase.com"},
        {"Docs", "a.b"},
        {"Docs", ""},
    };
    for (const auto &k : recusados) {
        SCOPED_TRACE(k.endereco);
        preencher(e, QString::fromUtf8(k.nome), QString::fromUtf8(k.endereco));
        EXPECT_FALSE(e.adicionar()->isEnabled());
        QTest::keyClick(e.endereco(), Qt::Key_Return);
        EXPECT_TRUE(e.links().isEmpty());
    }
    // Typing in the add row writes nothing.
    EXPECT_FALSE(existe());

    preencher(e,
              QStringLiteral("  Docs\t"),
              QStringLiteral(" docs.example.com/a "),
              QStringLiteral(" manual "));
    ASSERT_TRUE(e.adicionar()->isEnabled());
    QTest::mouseClick(e.adicionar(), Qt::LeftButton);
    ASSERT_EQ(e.links().size(), 1);
    const LinkDoLancador link = e.links().first();
    EXPECT_EQ(link.nome, QStringLiteral("Docs"));
    EXPECT_EQ(link.url, QStringLiteral("docs.example.com/a"));
    EXPECT_EQ(link.palavras, QStringLiteral("manual"));
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(link.id)
            .hasMatch())
        << link.id.toStdString();
    EXPECT_EQ(e.contagem()->text(), QStringLiteral("1 no lançador"));
    for (QLineEdit *campo : {e.nome(), e.endereco(), e.palavras()})
        EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(LinksDoLancador::ler(), e.links());
    ASSERT_EQ(e.linhas().size(), 1);
    EXPECT_TRUE(e.linhas().first()->isVisible());

    // The same address again, by Return in the words field: a second link with its own id.
    preencher(e, QStringLiteral("Docs"), QStringLiteral("docs.example.com/a"), QStringLiteral("x"));
    QTest::keyClick(e.palavras(), Qt::Key_Return);
    ASSERT_EQ(e.links().size(), 2);
    EXPECT_NE(e.links().at(0).id, e.links().at(1).id);
    EXPECT_EQ(e.contagem()->text(), QStringLiteral("2 no lançador"));
    // Return in the name field adds nothing.
    preencher(e, QStringLiteral("Outro"), QStringLiteral("outro.com"));
    QTest::keyClick(e.nome(), Qt::Key_Return);
    EXPECT_EQ(e.links().size(), 2);
}

TEST_F(EditorDeLinksDoLancadorTest,
       ALinkRowWritesAtEveryKeystrokeAndWarnsOfAnAddressTheBrowserCannotOpen)
{
    ASSERT_TRUE(LinksDoLancador::gravar(
        {{QStringLiteral("A"), QStringLiteral("Painel"), QStringLiteral("painel.io"), QString()},
         {QStringLiteral("B"),
          QStringLiteral("Outro"),
          QStringLiteral("https://b.org"),
          QString()}}));
    EditorDeLinksDoLancador e;
    e.show();
    ASSERT_EQ(e.linhas().size(), 2);
    QLineEdit *url = campoDaLinha(e, 0, "url");
    auto *situacao
        = e.linhas().at(0)->findChild<SimbolosDaJanela::Simbolo *>(QStringLiteral("situacao"));
    auto *abrir = e.linhas().at(0)->findChild<QToolButton *>(QStringLiteral("abrir"));
    ASSERT_TRUE(url && situacao && abrir);
    EXPECT_EQ(situacao->nome(), QStringLiteral("link"));
    EXPECT_TRUE(abrir->isEnabled());
    QTest::mouseClick(abrir, Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("https://painel.io")});

    QTest::keyClick(url, Qt::Key_End);
    QTest::keyClicks(url, QStringLiteral("/x"));
    EXPECT_EQ(LinksDoLancador::ler().first().url, QStringLiteral("painel.io/x"));
    QTest::keyClick(url, Qt::Key_Backspace);
    EXPECT_EQ(LinksDoLancador::ler().first().url, QStringLiteral("painel.io/"));

    url->selectAll();
    QTest::keyClick(url, Qt::Key_Delete);
    EXPECT_EQ(LinksDoLancador::ler().first().url, QString());
    EXPECT_EQ(situacao->nome(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(situacao->toolTip(), QStringLiteral("Endereço que o navegador não abre"));
    EXPECT_FALSE(abrir->isEnabled());
    EXPECT_EQ(e.links().size(), 2);

    // A name may be emptied too; it is saved as it is.
    QLineEdit *nome = campoDaLinha(e, 1, "nome");
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    EXPECT_EQ(LinksDoLancador::ler().at(1).nome, QString());
}

TEST_F(EditorDeLinksDoLancadorTest, TheTrashRemovesEveryLinkWithThatId)
{
    home.write(QStringLiteral(".quenvar/links.json"),
               R"([{"id":"X","nome":"a","url":"a.com","palavras":""},
                   {"id":"Y","nome":"b","url":"b.com","palavras":""},
                   {"id":"X","nome":"c","url":"c.com","palavras":""}])");
    EditorDeLinksDoLancador e;
    e.show();
    ASSERT_EQ(e.linhas().size(), 3);
    QTest::mouseClick(e.linhas().at(2)->findChild<QToolButton *>(QStringLiteral("tirar")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(e.links().size(), 1);
    EXPECT_EQ(e.links().first().id, QStringLiteral("Y"));
    EXPECT_EQ(LinksDoLancador::ler(), e.links());
    EXPECT_EQ(e.linhas().size(), 1);
}

TEST_F(EditorDeLinksDoLancadorTest, AnUndecodableFileIsSaidAndLeftByteForByte)
{
    const QByteArray estragado = R"([{"id":"1","nome":"Meu link","url":"a.com"}])";
    home.write(QStringLiteral(".quenvar/links.json"), estragado);
    EditorDeLinksDoLancador e;
    e.show();
    const QString aviso = e.contagem()->text();
    EXPECT_TRUE(aviso.contains(LinksDoLancador::caminho())) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("não gravei por cima"))) << aviso.toStdString();
    EXPECT_TRUE(e.links().isEmpty());
    for (int vez = 0; vez < 2; ++vez) {
        preencher(e, QStringLiteral("Novo"), QStringLiteral("novo.com"));
        QTest::mouseClick(e.adicionar(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Not written, so not shown: no row, and what was typed is still there.
        EXPECT_TRUE(e.links().isEmpty());
        EXPECT_TRUE(e.linhas().isEmpty());
        EXPECT_TRUE(e.findChildren<QLineEdit *>(QStringLiteral("nome")).isEmpty());
        EXPECT_EQ(e.nome()->text(), QStringLiteral("Novo"));
        EXPECT_EQ(arquivo(), estragado);
        EXPECT_EQ(e.contagem()->text(), aviso);
    }
    // Logged once, naming the file.
    int vezes = 0;
    for (const QString &linha : home.linhasDoLog())
        vezes
            += linha.startsWith(QStringLiteral("lançador: arquivo ilegível — não gravei por cima (")
                                + LinksDoLancador::caminho());
    EXPECT_EQ(vezes, 1);

    // Mended, the next add is written and shown.
    home.write(QStringLiteral(".quenvar/links.json"), "[]");
    QTest::mouseClick(e.adicionar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(e.linhas().size(), 1);
    EXPECT_EQ(LinksDoLancador::ler(), e.links());
    EXPECT_EQ(e.contagem()->text(), QStringLiteral("1 no lançador"));
}

} // namespace
