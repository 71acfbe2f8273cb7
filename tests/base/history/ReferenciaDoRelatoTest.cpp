#include "base/history/ReferenciaDoRelato.h"

#include <QDir>

#include "support/TestHome.h"

class ReferenciaDoRelatoTest : public HomeTest
{
protected:
    static QStringList enderecos(const QList<ReferenciaDoRelato> &refs)
    {
        QStringList out;
        for (const auto &r : refs)
            out.append(r.endereco);
        return out;
    }
};

TEST_F(ReferenciaDoRelatoTest, ExtractsDeclaredLinksThenWebAddressesThenExistingPaths)
{
    home.write(QStringLiteral("notas/plano.md"), "x");
    const QString texto = QStringLiteral(
        "Veja https://ex.com/a/b. e (https://ex.com/c), o arquivo ~/notas/plano.md, "
        "o inexistente ~/nada.txt e HTTPS://caps.com/x; de novo https://ex.com/a/b");
    const auto refs = ReferenciaDoRelato::extrair({QStringLiteral("https://ex.com/a/b)."),
                                                   QStringLiteral("~/nada.txt"),
                                                   QStringLiteral("  "),
                                                   QStringLiteral("HTTPS://Declarada.com")},
                                                  texto);
    EXPECT_EQ(enderecos(refs),
              (QStringList{QStringLiteral("https://ex.com/a/b"),
                           QStringLiteral("~/nada.txt"),
                           QStringLiteral("HTTPS://Declarada.com"),
                           QStringLiteral("https://ex.com/c"),
                           QStringLiteral("~/notas/plano.md")}));
    EXPECT_EQ(refs.last().simbolo(), QStringLiteral("doc.text"));
    EXPECT_TRUE(refs.last().existe());
    EXPECT_FALSE(refs.at(1).existe());
}

TEST_F(ReferenciaDoRelatoTest, FindsAbsolutePathsUnderTheRealHomeFolder)
{
    home.write(QStringLiteral("out/grafico.png"), "x");
    const QString path = home.file(QStringLiteral("out/grafico.png"));
    const auto refs
        = ReferenciaDoRelato::extrair({}, QStringLiteral("Gerei ") + path + QStringLiteral("."));
    ASSERT_EQ(enderecos(refs), QStringList{path});
    EXPECT_EQ(refs.first().rotulo(), QStringLiteral("grafico.png"));
    EXPECT_EQ(refs.first().simbolo(), QStringLiteral("photo"));
}

TEST_F(ReferenciaDoRelatoTest, LabelsAndSymbols)
{
    QDir().mkpath(home.file(QStringLiteral("pasta.pdf")));
    struct Case
    {
        QString endereco;
        QString rotulo;
        QString simbolo;
    };
    const Case cases[] = {
        {QStringLiteral("https://h.com/a/b/c"),
         QStringLiteral("h.com/b/c"),
         QStringLiteral("globe")},
        {QStringLiteral("https://h.com/a"), QStringLiteral("h.com/a"), QStringLiteral("globe")},
        {QStringLiteral("https://h.com/"), QStringLiteral("h.com"), QStringLiteral("globe")},
        {QStringLiteral("https://h.com"), QStringLiteral("h.com"), QStringLiteral("globe")},
        {QStringLiteral("http://a b"), QStringLiteral("http://a b"), QStringLiteral("globe")},
        {QStringLiteral("~/pasta.pdf"), QStringLiteral("pasta.pdf"), QStringLiteral("folder")},
        {QStringLiteral("/x/relatorio.PDF"),
         QStringLiteral("relatorio.PDF"),
         QStringLiteral("doc.richtext")},
        {QStringLiteral("/x/video.mov"), QStringLiteral("video.mov"), QStringLiteral("film")},
        {QStringLiteral("/x/dados"), QStringLiteral("dados"), QStringLiteral("doc")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.endereco.toStdString());
        const ReferenciaDoRelato ref{c.endereco};
        EXPECT_EQ(ref.rotulo(), c.rotulo);
        EXPECT_EQ(ref.simbolo(), c.simbolo);
    }
}

// The scan runs on the report's UTF-8 bytes: accents around and inside an address, the
// characters that end one, and the three path prefixes must give the addresses they always
// gave. A text given as a QString (a line the JSON fallback read) gives the same.
TEST_F(ReferenciaDoRelatoTest, AddressesInTextsWithAccentsAndOddEndings)
{
    home.write(QStringLiteral("ação/relatório final.md"), "x");
    home.write(QStringLiteral("ação/relatório.md"), "x");
    home.write(QStringLiteral("b.txt"), "x");
    const QString casa = QDir::homePath();
    const struct
    {
        QString texto;
        QStringList esperados;
    } casos[] = {
        {QStringLiteral("Pronto: https://exemplo.com/ação?x=ç&y=1, veja."),
         {QStringLiteral("https://exemplo.com/ação?x=ç&y=1")}},
        {QStringLiteral(
             "«https://a.org/x»e depois\thttp://b.org/é)fim [http://c.org/d] `http://e.org`"),
         {QStringLiteral("https://a.org/x»e"),
          QStringLiteral("http://b.org/é"),
          QStringLiteral("http://c.org/d"),
          QStringLiteral("http://e.org")}},
        {QStringLiteral("httpx://não http:// https:/a httphttps://z.com/w;:. https://z.com/w"),
         {QStringLiteral("https://z.com/w")}},
        {QStringLiteral("ahttps://colado.com/çã'x\"y<z>"),
         {QStringLiteral("https://colado.com/çã")}},
        {QStringLiteral("Arquivo ~/ação/relatório.md; e ~/ação/relatório final.md e ~/b.txt."),
         {QStringLiteral("~/ação/relatório.md"), QStringLiteral("~/b.txt")}},
        {QStringLiteral("Em ") + casa + QStringLiteral("/b.txt, /Users/ninguém/b.txt e ~/ nada"),
         {casa + QStringLiteral("/b.txt")}},
        {QStringLiteral("caminho~/b.txt) e (~/b.txt) de novo"), {QStringLiteral("~/b.txt")}},
        {QStringLiteral("~~/b.txt, hora 10:30 e a:/b https://h.com/x:y//z"),
         {QStringLiteral("https://h.com/x:y//z"), QStringLiteral("~/b.txt")}},
        {QStringLiteral("Sem endereços: só palavras com acentos, ç, ã, é."), {}},
        {QString(), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(enderecos(ReferenciaDoRelato::extrair({}, c.texto)), c.esperados);
    }
}

TEST_F(ReferenciaDoRelatoTest, ManyAddressesComeOnceEachInFirstSeenOrder)
{
    QStringList declaradas;
    QString texto;
    QStringList esperados;
    for (int i = 0; i < 40; ++i) {
        const QString endereco = QStringLiteral("https://h.com/%1").arg(i);
        if (i % 2 == 0)
            declaradas.append(endereco);
        texto += QStringLiteral(" %1 %2").arg(endereco,
                                              QStringLiteral("https://h.com/%1").arg(i / 2));
        if (i % 2 == 0)
            esperados.append(endereco);
    }
    for (int i = 1; i < 40; i += 2)
        esperados.append(QStringLiteral("https://h.com/%1").arg(i));
    EXPECT_EQ(enderecos(ReferenciaDoRelato::extrair(declaradas, texto)), esperados);
}
