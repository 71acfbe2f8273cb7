#include "platform/AgendaDeContatos.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>

#include "support/TestHome.h"

namespace {

class AgendaDeContatosTest : public HomeTest
{
protected:
    QString pasta() const { return home.file(QStringLiteral("cartoes")); }
};

} // namespace

TEST_F(AgendaDeContatosTest, ReadsFoldedCardsAndKeepsWhatItDoesNotManage)
{
    const QByteArray texto = "BEGIN:VCARD\nVERSION:4.0\nUID:urn:uuid:1\nFN:Ana Souza\n"
                             "N:Souza;Ana;;Dra.;\nTEL;TYPE=cell,voice:+55 11 9876\n 5-4321\n"
                             "item1.URL:https://chat.google.com/dm/a\\,b\n"
                             "item1.X-ABLabel:Google Chat\nEMAIL;TYPE=\"work\":ana@x.org\n"
                             "CATEGORIES:Amigos,Tarvix\nNOTE:linha um\\nlinha dois\nEND:VCARD\n"
                             "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lima;Bia\r\nTEL;CELL:11 3333\r\n"
                             "END:VCARD\r\n";
    const QList<CartaoDeContato> lidos = AgendaDeContatos::ler(texto);
    ASSERT_EQ(lidos.size(), 2);
    const CartaoDeContato &ana = lidos.first();
    EXPECT_EQ(ana.identificador, QStringLiteral("urn:uuid:1"));
    EXPECT_EQ(ana.nome, QStringLiteral("Ana"));
    EXPECT_EQ(ana.sobrenome, QStringLiteral("Souza"));
    ASSERT_EQ(ana.telefones.size(), 1);
    EXPECT_EQ(ana.telefones.first().valor, QStringLiteral("+55 11 98765-4321"));
    EXPECT_EQ(ana.telefones.first().rotulo, QStringLiteral("cell,voice"));
    EXPECT_EQ(ana.emails.first().rotulo, QStringLiteral("work"));
    EXPECT_EQ(ana.enderecos.first().valor, QStringLiteral("https://chat.google.com/dm/a\\,b"));
    EXPECT_EQ(ana.grupos, (QStringList{QStringLiteral("Amigos"), QStringLiteral("Tarvix")}));
    EXPECT_EQ(ana.outras,
              (QStringList{QStringLiteral("item1.X-ABLabel:Google Chat"),
                           QStringLiteral("NOTE:linha um\\nlinha dois")}));
    EXPECT_FALSE(lidos.last().comUid);
    EXPECT_EQ(lidos.last().telefones.first().rotulo, QStringLiteral("CELL"));

    // Written back, it reads the same, with its name lines as they were.
    const QByteArray escrito = AgendaDeContatos::escrever(lidos);
    EXPECT_EQ(AgendaDeContatos::ler(escrito), lidos);
    EXPECT_TRUE(escrito.contains("N:Souza;Ana;;Dra.;\r\n"));
    EXPECT_TRUE(escrito.contains("VERSION:4.0\r\n"));

    // A changed name is written anew, keeping the prefix; long lines fold between characters.
    CartaoDeContato mudado = ana;
    mudado.nome = QStringLiteral("Ána");
    mudado.sobrenome = QString(80, QChar(0x00E7));
    const QByteArray novo = AgendaDeContatos::escrever({mudado});
    EXPECT_TRUE(novo.contains("FN:Ána "));
    for (const QByteArray &linha : novo.split('\n'))
        EXPECT_LE(linha.size(), 76);
    const CartaoDeContato relido = AgendaDeContatos::ler(novo).first();
    EXPECT_EQ(relido.sobrenome, mudado.sobrenome);
    EXPECT_EQ(relido.restoDoNome, (QStringList{QString(), QStringLiteral("Dra."), QString()}));
}

TEST_F(AgendaDeContatosTest, AddsCardsInFilesOfTheirOwnAndRewritesOnlyTheirFile)
{
    auto agenda = AgendaDeContatos::pasta(pasta());
    ASSERT_TRUE(agenda->cartoes());
    EXPECT_TRUE(agenda->cartoes().valor->isEmpty());
    EXPECT_FALSE(agenda->cartao(QStringLiteral("nada")));

    CartaoDeContato c;
    c.nome = QStringLiteral("Ana");
    c.sobrenome = QStringLiteral("Souza; Lima");
    c.telefones.append({QStringLiteral("CELL"), QStringLiteral("+55 11 98765-4321"), {}});
    c.enderecos.append({QStringLiteral("Google Chat"), QStringLiteral("https://chat/x"), {}});
    const auto id = agenda->acrescentar(c);
    ASSERT_TRUE(id);
    const QString arquivo = pasta() + QLatin1Char('/') + *id.valor + QStringLiteral(".vcf");
    ASSERT_TRUE(QFile::exists(arquivo));
    const QByteArray bytes
        = home.read(QStringLiteral("cartoes/") + *id.valor + QStringLiteral(".vcf"));
    EXPECT_TRUE(bytes.contains("N:Souza\\; Lima;Ana;;;\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("URL;TYPE=Google Chat:https://chat/x\r\n"));

    // Two hand-made cards in one file, the second without a UID: updating it gives it one and
    // leaves the first as it was.
    home.write(QStringLiteral("cartoes/dois.vcf"),
               "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:a\r\nFN:A\r\nN:;A;;;\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\nN:;B;;;\r\nX-COR:azul\r\nEND:VCARD\r\n");
    home.write(QStringLiteral("cartoes/lixo.vcf"), "nada aqui");
    auto outra = AgendaDeContatos::pasta(pasta());
    ASSERT_EQ(outra->cartoes().valor->size(), 3);
    auto b = outra->cartao(QStringLiteral("dois.vcf#1"));
    ASSERT_TRUE(b);
    b.valor->telefones.append({QStringLiteral("CELL"), QStringLiteral("123"), {}});
    const auto novoId = outra->atualizar(*b.valor);
    ASSERT_TRUE(novoId);
    EXPECT_NE(*novoId.valor, QStringLiteral("dois.vcf#1"));
    const QList<CartaoDeContato> relidos
        = AgendaDeContatos::ler(home.read(QStringLiteral("cartoes/dois.vcf")));
    ASSERT_EQ(relidos.size(), 2);
    EXPECT_EQ(relidos.first().identificador, QStringLiteral("a"));
    EXPECT_EQ(relidos.last().identificador, *novoId.valor);
    EXPECT_EQ(relidos.last().outras, QStringList{QStringLiteral("X-COR:azul")});
    EXPECT_EQ(relidos.last().telefones.size(), 1);
    EXPECT_TRUE(AgendaDeContatos::pasta(pasta())->cartao(*novoId.valor));
}

TEST_F(AgendaDeContatosTest, NoValueCanEndItsLineAndStartAProperty)
{
    struct Caso
    {
        const char *nome;
        std::function<void(CartaoDeContato &)> por;
        std::function<QString(const CartaoDeContato &)> relido;
        QString esperado;
    };
    const QString quebra = QStringLiteral("x\nNOTE:injetada\r\nEND:VCARD\r\nBEGIN:VCARD\rFN:outro");
    const auto primeira = [](const QList<CartaoDeContato::Entrada> &l) {
        return l.isEmpty() ? QString() : l.first().valor;
    };
    const QList<Caso> casos{
        {"a chat link, read as written",
         [&](CartaoDeContato &c) {
             c.enderecos.append({QStringLiteral("Google Chat"), quebra, {}});
         },
         [&](const CartaoDeContato &c) { return primeira(c.enderecos); },
         QStringLiteral("x%0ANOTE:injetada%0D%0AEND:VCARD%0D%0ABEGIN:VCARD%0DFN:outro")},
        {"a name",
         [&](CartaoDeContato &c) { c.nome = quebra; },
         [](const CartaoDeContato &c) { return c.nome; },
         QStringLiteral("x\nNOTE:injetada\nEND:VCARD\nBEGIN:VCARD\nFN:outro")},
        {"an e-mail address",
         [&](CartaoDeContato &c) {
             c.emails.append({QString(), quebra, {}});
         },
         [&](const CartaoDeContato &c) { return primeira(c.emails); },
         QStringLiteral("x\nNOTE:injetada\nEND:VCARD\nBEGIN:VCARD\nFN:outro")},
        {"a phone's label",
         [&](CartaoDeContato &c) {
             c.telefones.append({quebra, QStringLiteral("11 3333"), {}});
         },
         [](const CartaoDeContato &c) {
             return c.telefones.isEmpty() ? QString() : c.telefones.first().rotulo;
         },
         QStringLiteral("x NOTE:injetada  END:VCARD  BEGIN:VCARD FN:outro")},
        {"a group",
         [&](CartaoDeContato &c) { c.grupos.append(quebra); },
         [](const CartaoDeContato &c) { return c.grupos.value(0); },
         QStringLiteral("x\nNOTE:injetada\nEND:VCARD\nBEGIN:VCARD\nFN:outro")},
        {"the identifier",
         [&](CartaoDeContato &c) { c.identificador = quebra; },
         [](const CartaoDeContato &c) { return c.identificador; },
         QStringLiteral("x%0ANOTE:injetada%0D%0AEND:VCARD%0D%0ABEGIN:VCARD%0DFN:outro")},
        {"a line kept as read, with a carriage return inside",
         [](CartaoDeContato &c) { c.outras.append(QStringLiteral("X-A:um\rNOTE:dois")); },
         [](const CartaoDeContato &c) { return c.outras.value(0); },
         QStringLiteral("X-A:umNOTE:dois")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CartaoDeContato cartao;
        cartao.identificador = QStringLiteral("id-1");
        cartao.comUid = true;
        cartao.nome = QStringLiteral("Ana");
        k.por(cartao);
        const QByteArray escrito = AgendaDeContatos::escrever({cartao});
        // Every line ends in CR LF and no other break is left.
        EXPECT_EQ(escrito.count('\r'), escrito.count("\r\n"));
        EXPECT_EQ(escrito.count('\n'), escrito.count("\r\n"));
        EXPECT_FALSE(escrito.contains("\nNOTE")) << escrito.toStdString();
        const QList<CartaoDeContato> lidos = AgendaDeContatos::ler(escrito);
        ASSERT_EQ(lidos.size(), 1);
        EXPECT_EQ(k.relido(lidos.first()), k.esperado);
        EXPECT_EQ(lidos.first().outras.filter(QStringLiteral("NOTE")).size(),
                  k.esperado.startsWith(QStringLiteral("X-A")) ? 1 : 0);
        // Writing what was read changes nothing more.
        EXPECT_EQ(AgendaDeContatos::escrever(lidos), escrito);
    }
    // A link without control characters is written as it is.
    EXPECT_EQ(AgendaDeContatos::comoUri(QStringLiteral("https://x.org/a,b;c%20d")),
              QStringLiteral("https://x.org/a,b;c%20d"));
}
