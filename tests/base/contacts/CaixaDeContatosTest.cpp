#include "base/contacts/CaixaDeContatos.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/contacts/ContatosDoSistema.h"
#include "base/core/SerialQueue.h"
#include "platform/DesktopOpener.h"
#include "platform/NavegadorDoChat.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

class Abridor final : public DesktopOpener::Backend
{
public:
    QStringList abertos;
    QStringList comManipulador;
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url.toString());
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &scheme) override
    {
        return comManipulador.contains(scheme);
    }
};

class Navegador final : public NavegadorDoChat::Backend
{
public:
    std::optional<QString> instalado;
    QList<QStringList> iniciados;
    std::optional<QString> programa(const QStringList &nomes) override
    {
        return instalado && nomes.contains(*instalado) ? instalado : std::nullopt;
    }
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        iniciados.append(QStringList{programa} + argumentos);
        return true;
    }
};

class CaixaDeContatosTest : public HomeTest
{
protected:
    void SetUp() override
    {
        QDir().mkpath(home.dataFolder());
        // Nothing reaches the address book unless a test asks for it.
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        DesktopOpener::setBackendForTesting(&abridor);
        NavegadorDoChat::setBackendForTesting(&navegador);
    }
    void TearDown() override
    {
        DesktopOpener::setBackendForTesting(nullptr);
        NavegadorDoChat::setBackendForTesting(nullptr);
    }

    void escrever(const QByteArray &texto) const
    {
        home.write(QStringLiteral(".quenvar/contatos.json"), texto);
    }
    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/contatos.json")); }
    // The project "Loja" registered, with its folder p/loja.
    void registrarLoja() const
    {
        QDir().mkpath(home.file(QStringLiteral("p/loja")));
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{
                              {QStringLiteral("name"), QStringLiteral("Loja")},
                              {QStringLiteral("directory"), home.file(QStringLiteral("p/loja"))}}})
                .toJson());
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    static Contato contato(const QString &id, const QString &nome)
    {
        Contato c = Contato::novo();
        c.id = id;
        c.nome = nome;
        return c;
    }
    static QStringList nomes(const QList<Contato> &lista)
    {
        QStringList out;
        for (const Contato &c : lista)
            out.append(c.nome);
        return out;
    }

    Abridor abridor;
    Navegador navegador;
};

} // namespace

TEST_F(CaixaDeContatosTest, NormalisesWhatWasTypedIntoANumberOrALink)
{
    struct Caso
    {
        QString texto;
        std::optional<QString> telefone;
        std::optional<QString> endereco;
    };
    const Caso casos[] = {
        {QStringLiteral("(21) 3456-7890"), QStringLiteral("+552134567890"), {}},
        {QStringLiteral("+44 20 7946 0958"), QStringLiteral("+442079460958"), {}},
        {QStringLiteral("3456-7890"), QStringLiteral("34567890"), {}},
        {QStringLiteral("12 345 67"), {}, {}},
        {QStringLiteral("(11) 98765-4321"), QStringLiteral("+5511987654321"), {}},
        {QStringLiteral("5511987654321"), QStringLiteral("+5511987654321"), {}},
        {QStringLiteral("98765-4321"), QStringLiteral("987654321"), {}},
        {QStringLiteral("  https://chat.google.com/room/x \n"),
         {},
         QStringLiteral("https://chat.google.com/room/x")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto [telefone, endereco] = Contato::normalizar(c.texto);
        EXPECT_EQ(telefone, c.telefone);
        EXPECT_EQ(endereco, c.endereco);
    }

    Contato c;
    EXPECT_EQ(c.telefoneLegivel(), std::nullopt);
    const std::pair<QString, QString> legiveis[] = {
        {QStringLiteral("+552134567890"), QStringLiteral("+55 21 3456-7890")},
        {QStringLiteral("+5511987654321"), QStringLiteral("+55 11 98765-4321")},
        {QStringLiteral("+14155550100"), QStringLiteral("+14155550100")},
    };
    for (const auto &[numero, legivel] : legiveis) {
        c.telefone = numero;
        EXPECT_EQ(c.telefoneLegivel(), legivel);
    }
}

TEST_F(CaixaDeContatosTest, OpensTheConversationByKind)
{
    abridor.comManipulador = {QStringLiteral("whatsapp"), QStringLiteral("tel")};
    Contato zap = contato(QStringLiteral("ctt-1"), QStringLiteral("Ana"));
    zap.telefone = QStringLiteral("34567890");
    EXPECT_TRUE(zap.abrir());
    zap.telefone = QStringLiteral("+5511987654321");
    EXPECT_TRUE(zap.abrir());

    Contato fone = zap;
    fone.canal = QStringLiteral("phone");
    EXPECT_TRUE(fone.abrir());
    fone.telefone.reset();
    fone.endereco = QStringLiteral("+55 (11) x9876");
    EXPECT_TRUE(fone.abrir());
    EXPECT_EQ(abridor.abertos,
              (QStringList{QStringLiteral("whatsapp://send?phone=5534567890"),
                           QStringLiteral("whatsapp://send?phone=5511987654321"),
                           QStringLiteral("tel:+5511987654321"),
                           QStringLiteral("tel:+55119876")}));

    // A chat link opens in Chrome or Chromium when one is there, else on the desktop; only a
    // web link is ever opened.
    abridor.abertos.clear();
    Contato chat = contato(QStringLiteral("ctt-2"), QStringLiteral("Bia"));
    chat.canal = QStringLiteral("outro");
    chat.endereco = QStringLiteral("ftp://exemplo.org/x");
    EXPECT_FALSE(chat.abrir());
    chat.endereco = QStringLiteral("https://chat.google.com/dm/abc");
    EXPECT_TRUE(chat.abrir());
    EXPECT_EQ(abridor.abertos, QStringList{QStringLiteral("https://chat.google.com/dm/abc")});
    navegador.instalado = QStringLiteral("chromium");
    EXPECT_TRUE(chat.abrir());
    EXPECT_EQ(navegador.iniciados,
              (QList<QStringList>{
                  {QStringLiteral("chromium"), QStringLiteral("https://chat.google.com/dm/abc")}}));
    EXPECT_EQ(abridor.abertos.size(), 1);

    // A scheme the desktop has no handler for fails; nothing to open fails.
    abridor.comManipulador.clear();
    EXPECT_FALSE(zap.abrir());
    zap.telefone.reset();
    EXPECT_FALSE(zap.abrir());
    EXPECT_EQ(abridor.abertos.size(), 1);
}

TEST_F(CaixaDeContatosTest, PreparesAContactForSaving)
{
    using Caso = CaixaDeContatos::Recusa::Caso;
    Contato zap = contato(QStringLiteral("ctt-1"), QStringLiteral("  Ana  "));
    auto r = CaixaDeContatos::preparar(zap, QStringLiteral("https://chat.google.com/x"));
    ASSERT_TRUE(std::holds_alternative<CaixaDeContatos::Recusa>(r));
    EXPECT_EQ(std::get<CaixaDeContatos::Recusa>(r).caso, Caso::pedeNumero);
    EXPECT_EQ(std::get<CaixaDeContatos::Recusa>(r).recado(),
              QStringLiteral("WhatsApp precisa de número, não de link."));

    Contato vazio = contato(QStringLiteral("ctt-2"), QStringLiteral("   "));
    r = CaixaDeContatos::preparar(vazio, QStringLiteral("11987654321"));
    EXPECT_EQ(std::get<CaixaDeContatos::Recusa>(r).recado(),
              QStringLiteral("Contato precisa de nome e de número (ou link)."));
    r = CaixaDeContatos::preparar(zap, QStringLiteral("1234567"));
    EXPECT_EQ(std::get<CaixaDeContatos::Recusa>(r).caso, Caso::incompleto);

    zap.email = QStringLiteral(" ana@exemplo ");
    r = CaixaDeContatos::preparar(zap, QStringLiteral("11987654321"));
    EXPECT_EQ(std::get<CaixaDeContatos::Recusa>(r).recado(),
              QStringLiteral("“ana@exemplo” não parece um email."));

    zap.email = QStringLiteral("   ");
    zap.endereco = QStringLiteral("https://velho");
    r = CaixaDeContatos::preparar(zap, QStringLiteral("(11) 98765-4321"));
    ASSERT_TRUE(std::holds_alternative<Contato>(r));
    const Contato pronto = std::get<Contato>(r);
    EXPECT_EQ(pronto.nome, QStringLiteral("Ana"));
    EXPECT_EQ(pronto.email, std::nullopt);
    EXPECT_EQ(pronto.telefone, QStringLiteral("+5511987654321"));
    // The old link went with the new number; the kind was read before the change.
    EXPECT_EQ(pronto.endereco, std::nullopt);

    Contato chat = zap;
    chat.canal = QStringLiteral("gchat");
    chat.email = QStringLiteral(" Ana@Exemplo.org ");
    r = CaixaDeContatos::preparar(chat, QStringLiteral("11987654321"));
    EXPECT_EQ(std::get<Contato>(r).telefone, QStringLiteral("+5511987654321"));
    EXPECT_EQ(std::get<Contato>(r).email, QStringLiteral("Ana@Exemplo.org"));
}

TEST_F(CaixaDeContatosTest, SavesSortedByNameWithOptionalsLeftOut)
{
    Contato bia = contato(QStringLiteral("ctt-b"), QStringLiteral("bia"));
    bia.apelidos.reset();
    Contato ana1 = contato(QStringLiteral("ctt-a1"), QStringLiteral("Ana"));
    ana1.telefone = QStringLiteral("+5511987654321");
    ana1.endereco = QStringLiteral("https://x.org/a/b");
    Contato ana2 = contato(QStringLiteral("ctt-a2"), QStringLiteral("ana"));
    ASSERT_TRUE(CaixaDeContatos::guardar(bia));
    ASSERT_TRUE(CaixaDeContatos::guardar(ana1));
    ASSERT_TRUE(CaixaDeContatos::guardar(ana2));

    const QByteArray bytes = arquivo();
    EXPECT_TRUE(bytes.contains("\n    \"versao\": 1")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("https://x.org/a/b"));
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(o.value(QStringLiteral("versao")).toInt(), 1);
    const QJsonArray lista = o.value(QStringLiteral("contatos")).toArray();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0).toObject().value(QStringLiteral("id")), QStringLiteral("ctt-a1"));
    EXPECT_EQ(lista.at(1).toObject().value(QStringLiteral("id")), QStringLiteral("ctt-a2"));
    EXPECT_EQ(lista.at(2).toObject().value(QStringLiteral("id")), QStringLiteral("ctt-b"));
    const QJsonObject b = lista.at(2).toObject();
    for (const char *chave : {"telefone", "endereco", "email", "idNoSistema", "apelidos"})
        EXPECT_FALSE(b.contains(QLatin1String(chave))) << chave;
    EXPECT_EQ(lista.at(1).toObject().value(QStringLiteral("apelidos")), QJsonArray());
    EXPECT_EQ(CaixaDeContatos::todos(), (QList<Contato>{ana1, ana2, bia}));

    // An edit without a card keeps the one the file has.
    CaixaDeContatos::vincularAoSistema({{QStringLiteral("ctt-b"), QStringLiteral("uid-1")},
                                        {QStringLiteral("ctt-x"), QStringLiteral("uid-2")}});
    bia.nome = QStringLiteral("Bia Lima");
    ASSERT_TRUE(CaixaDeContatos::guardar(bia));
    EXPECT_EQ(CaixaDeContatos::todos().last().idNoSistema, QStringLiteral("uid-1"));
    EXPECT_EQ(CaixaDeContatos::todos().last().nome, QStringLiteral("Bia Lima"));
}

TEST_F(CaixaDeContatosTest, NeverWritesOverAFileItCouldNotRead)
{
    const QByteArray semNotas = R"({"versao":1,"contatos":[{"id":"ctt-1","nome":"Ana",
        "canal":"whatsapp","projetos":[],"origem":["quenvar"],"criadoEm":"2025-01-01T00:00:00Z"}]})";
    const QByteArray semVersao = R"({"contatos":[]})";
    for (const QByteArray &conteudo : {semNotas, semVersao, QByteArray("{não é json")}) {
        escrever(conteudo);
        EXPECT_TRUE(CaixaDeContatos::todos().isEmpty());
        EXPECT_FALSE(
            CaixaDeContatos::guardar(contato(QStringLiteral("ctt-2"), QStringLiteral("Bia"))));
        EXPECT_FALSE(CaixaDeContatos::gravar({}));
        CaixaDeContatos::vincularAoSistema({{QStringLiteral("ctt-1"), QStringLiteral("u")}});
        CaixaDeContatos::vincular(contato(QStringLiteral("ctt-1"), QStringLiteral("Ana")),
                                  QStringLiteral("Loja"));
        EXPECT_EQ(arquivo(), conteudo);
    }
    EXPECT_TRUE(log().contains(QStringLiteral("contatos: arquivo ilegível — não gravei por cima")));

    // A record without the optional keys reads normally.
    QByteArray bom = semNotas;
    bom.replace("\"projetos\":[]", "\"projetos\":[],\"notas\":\"\",\"email\":null");
    escrever(bom);
    EXPECT_EQ(CaixaDeContatos::todos().size(), 1);
    EXPECT_EQ(CaixaDeContatos::todos().first().apelidos, std::nullopt);
}

TEST_F(CaixaDeContatosTest, ReadsTheFileAgainWheneverItChanged)
{
    const auto um = [](const char *nome) {
        return QByteArray(R"({"versao":1,"contatos":[{"id":"ctt-1","nome":")") + nome
               + R"(","canal":"whatsapp","projetos":[],"notas":"","origem":["quenvar"],)"
                 R"("criadoEm":"2025-01-01T00:00:00Z"}]})";
    };
    const auto nomes = [] {
        QStringList out;
        for (const Contato &c : CaixaDeContatos::todos())
            out.append(c.nome);
        return out;
    };
    // Whether a read would be needed goes with the file as it is now.
    EXPECT_TRUE(CaixaDeContatos::emMemoria());
    escrever(um("Ana"));
    EXPECT_FALSE(CaixaDeContatos::emMemoria());
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("Ana")});
    EXPECT_TRUE(CaixaDeContatos::emMemoria());
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Ana")});

    // Edited in place: of another size; of the same size at another time.
    escrever(um("Bruna"));
    EXPECT_FALSE(CaixaDeContatos::emMemoria());
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Bruna")});
    escrever(um("Bruno"));
    {
        QFile f(home.file(QStringLiteral(".quenvar/contatos.json")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5),
                                  QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Bruno")});

    // Replaced by a save of ours, spoiled, then gone: never the list of before.
    ASSERT_TRUE(CaixaDeContatos::guardar(contato(QStringLiteral("ctt-2"), QStringLiteral("Caio"))));
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Bruno"), QStringLiteral("Caio")}));
    escrever("{não é json");
    EXPECT_TRUE(nomes().isEmpty());
    // A file that does not decode is never taken as read.
    EXPECT_FALSE(CaixaDeContatos::emMemoria());
    escrever(um("Dora"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Dora")});
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral(".quenvar/contatos.json"))));
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(CaixaDeContatosTest, AProjectsContactsFollowTheFileAndTheProjectsNames)
{
    registrarLoja();
    Contato ana = contato(QStringLiteral("ctt-a"), QStringLiteral("Ana"));
    ana.projetos = {QStringLiteral("loja")};
    Contato ze = contato(QStringLiteral("ctt-z"), QStringLiteral("Zé"));
    ze.projetos = {QStringLiteral("Loja Velha")};
    Contato bia = contato(QStringLiteral("ctt-b"), QStringLiteral("Bia"));
    bia.projetos = {QStringLiteral("Casa")};
    ASSERT_TRUE(CaixaDeContatos::gravar({ana, ze, bia}));
    const auto doProjeto = [](const char *projeto) {
        return nomes(CaixaDeContatos::doProjeto(QString::fromUtf8(projeto)));
    };
    EXPECT_EQ(doProjeto("Loja"), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(doProjeto("Casa"), QStringList{QStringLiteral("Bia")});
    EXPECT_EQ(doProjeto("Loja"), QStringList{QStringLiteral("Ana")});

    // The project takes a former name the contacts list knows: the same contacts, other names.
    home.write(QStringLiteral("p/loja/.quenvar.json"), R"({"nomesAnteriores":["Loja Velha"]})");
    EXPECT_EQ(doProjeto("Loja"), (QStringList{QStringLiteral("Ana"), QStringLiteral("Zé")}));

    // A contact added here, then the file rewritten by another program.
    Contato caio = contato(QStringLiteral("ctt-c"), QStringLiteral("Caio"));
    caio.projetos = {QStringLiteral("LOJA")};
    ASSERT_TRUE(CaixaDeContatos::guardar(caio));
    EXPECT_EQ(doProjeto("Loja"),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Caio"), QStringLiteral("Zé")}));
    QByteArray outro = arquivo();
    ASSERT_TRUE(outro.contains("\"Caio\""));
    outro.replace("\"Caio\"", "\"Cris\"");
    escrever(outro);
    EXPECT_EQ(doProjeto("Loja"),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Cris"), QStringLiteral("Zé")}));

    // A file that does not read gives no contacts, not the ones of before.
    escrever("{não é json");
    EXPECT_TRUE(doProjeto("Loja").isEmpty());
}

TEST_F(CaixaDeContatosTest, FindsSimilarContactsAndProjectContacts)
{
    Contato otica = contato(QStringLiteral("ctt-1"), QStringLiteral("Ótica Central"));
    Contato apelido = contato(QStringLiteral("ctt-2"), QStringLiteral("Roberto"));
    apelido.apelidos = QStringList{QStringLiteral("Beto Ótica")};
    Contato fora = contato(QStringLiteral("ctt-3"), QStringLiteral("Ótica Norte"));
    const QList<Contato> todos{otica, apelido, fora};
    EXPECT_TRUE(CaixaDeContatos::parecidos(QStringLiteral("o"), todos, {}, 4).isEmpty());
    EXPECT_EQ(nomes(CaixaDeContatos::parecidos(
                  QStringLiteral("  otica\t"), todos, {QStringLiteral("ctt-3")}, 4)),
              (QStringList{QStringLiteral("Ótica Central"), QStringLiteral("Roberto")}));
    EXPECT_EQ(nomes(CaixaDeContatos::parecidos(QStringLiteral("ce ót"), todos, {}, 4)),
              QStringList{QStringLiteral("Ótica Central")});

    QList<Contato> dez;
    for (int i = 0; i < 10; ++i)
        dez.append(contato(QStringLiteral("ctt-%1").arg(i), QStringLiteral("Loja %1").arg(9 - i)));
    EXPECT_EQ(nomes(CaixaDeContatos::parecidos(QStringLiteral("loja"), dez, {}, 4)),
              (QStringList{QStringLiteral("Loja 9"),
                           QStringLiteral("Loja 8"),
                           QStringLiteral("Loja 7"),
                           QStringLiteral("Loja 6")}));
    EXPECT_TRUE(CaixaDeContatos::parecidos(QStringLiteral("loja"), dez, {}, 0).isEmpty());

    // A contact linked under the project's former name belongs to it still.
    registrarLoja();
    home.write(QStringLiteral("p/loja/.quenvar.json"), R"({"nomesAnteriores":["Loja Velha"]})");
    Contato ze = contato(QStringLiteral("ctt-z"), QStringLiteral("zé"));
    ze.projetos = {QStringLiteral("loja velha")};
    Contato ana = contato(QStringLiteral("ctt-a"), QStringLiteral("Ana"));
    ana.projetos = {QStringLiteral("LOJA")};
    Contato bia = contato(QStringLiteral("ctt-b"), QStringLiteral("Bia"));
    ASSERT_TRUE(CaixaDeContatos::gravar({ze, ana, bia}));
    EXPECT_EQ(nomes(CaixaDeContatos::doProjeto(QStringLiteral("Loja"))),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("zé")}));

    const QByteArray antes = arquivo();
    CaixaDeContatos::vincular(ze, QStringLiteral("Loja"));
    CaixaDeContatos::vincular(contato(QStringLiteral("ctt-nada"), QStringLiteral("X")),
                              QStringLiteral("Loja"));
    EXPECT_EQ(arquivo(), antes);
    CaixaDeContatos::vincular(bia, QStringLiteral("Loja"));
    EXPECT_EQ(nomes(CaixaDeContatos::doProjeto(QStringLiteral("Loja"))),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("zé")}));

    Contato copia = contato(QStringLiteral("ctt-c"), QStringLiteral("Cópia"));
    ana.telefone = QStringLiteral("+5511987654321");
    copia.telefone = ana.telefone;
    EXPECT_EQ(CaixaDeContatos::mesmoContato(copia, {copia, bia, ana}), ana);
    EXPECT_EQ(CaixaDeContatos::mesmoContato(copia, {copia, bia}), std::nullopt);
}
