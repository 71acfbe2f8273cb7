#include "base/contacts/ContatosDoSistema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/SerialQueue.h"
#include "platform/AgendaDeContatos.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

// The folder store, failing to add the cards of one name.
class AgendaQueFalha final : public AgendaDeContatos
{
public:
    explicit AgendaQueFalha(QString falha)
        : m_pasta(AgendaDeContatos::pasta())
        , m_falha(std::move(falha))
    {}
    Resposta<QList<CartaoDeContato>> cartoes() override { return m_pasta->cartoes(); }
    Resposta<CartaoDeContato> cartao(const QString &id) override { return m_pasta->cartao(id); }
    Resposta<QString> acrescentar(const CartaoDeContato &c) override
    {
        if (c.nome == m_falha)
            return {std::nullopt, QStringLiteral("disco cheio")};
        return m_pasta->acrescentar(c);
    }
    Resposta<QString> atualizar(const CartaoDeContato &c) override { return m_pasta->atualizar(c); }

private:
    std::unique_ptr<AgendaDeContatos> m_pasta;
    QString m_falha;
};

class ContatosDoSistemaTest : public HomeTest
{
protected:
    void SetUp() override { QDir().mkpath(home.dataFolder()); }
    void TearDown() override
    {
        esperar();
        ContatosDoSistema::definirAgendaParaTeste({});
    }

    static void esperar()
    {
        ContatosDoSistema::fila().drain();
        QCoreApplication::processEvents();
    }
    static void modo(const QString &valor)
    {
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), valor);
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }
    QString pasta() const { return home.file(QStringLiteral(".local/share/contacts")); }
    QList<CartaoDeContato> cartoes() const
    {
        return AgendaDeContatos::pasta(pasta())->cartoes().valor.value_or(QList<CartaoDeContato>());
    }
    static QStringList valores(const QList<CartaoDeContato::Entrada> &entradas)
    {
        QStringList out;
        for (const auto &e : entradas)
            out.append(e.valor);
        return out;
    }
    static Contato contato(const QString &id, const QString &nome, const QString &telefone)
    {
        Contato c = Contato::novo();
        c.id = id;
        c.nome = nome;
        c.telefone = telefone;
        return c;
    }
    Contato guardado(const QString &id) const
    {
        for (const Contato &c : CaixaDeContatos::todos()) {
            if (c.id == id)
                return c;
        }
        return {};
    }
};

} // namespace

TEST_F(ContatosDoSistemaTest, ReadsTheModeNamesAndNumbers)
{
    EXPECT_EQ(ContatosDoSistema::modoAtual(), ContatosDoSistema::Modo::novos);
    modo(QStringLiteral("tudo"));
    EXPECT_EQ(ContatosDoSistema::modoAtual(), ContatosDoSistema::Modo::novos);
    modo(QStringLiteral("todos"));
    EXPECT_EQ(ContatosDoSistema::modoAtual(), ContatosDoSistema::Modo::todos);
    modo(QStringLiteral("desligado"));
    EXPECT_EQ(ContatosDoSistema::modoAtual(), ContatosDoSistema::Modo::desligado);

    using P = std::pair<QString, QString>;
    EXPECT_EQ(ContatosDoSistema::nomes(QStringLiteral("Ana Maria Souza")),
              P(QStringLiteral("Ana"), QStringLiteral("Maria Souza")));
    EXPECT_EQ(ContatosDoSistema::nomes(QStringLiteral("  Ana")), P(QStringLiteral("Ana"), {}));
    EXPECT_EQ(ContatosDoSistema::nomes(QStringLiteral("Ana")), P(QStringLiteral("Ana"), {}));
    EXPECT_EQ(ContatosDoSistema::nomes(QStringLiteral("   ")), P(QStringLiteral("   "), {}));

    EXPECT_TRUE(ContatosDoSistema::mesmoNumero(QStringLiteral("11987654321"),
                                               QStringLiteral("+5511987654321")));
    EXPECT_TRUE(ContatosDoSistema::mesmoNumero(QStringLiteral("+55 11 98765-4321"),
                                               QStringLiteral("+5511987654321")));
    EXPECT_TRUE(ContatosDoSistema::mesmoNumero(QStringLiteral("87654321"),
                                               QStringLiteral("+5511987654321")));
    EXPECT_FALSE(ContatosDoSistema::mesmoNumero(QStringLiteral("7654321"),
                                                QStringLiteral("+5511987654321")));
}

TEST_F(ContatosDoSistemaTest, ANewContactGetsACardInTheGroupAndItsIdentifier)
{
    Contato ana = contato(QStringLiteral("ctt-ana"),
                          QStringLiteral("Ana Maria Souza"),
                          QStringLiteral("+5511987654321"));
    ana.email = QStringLiteral("ana@exemplo.org");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    const QList<CartaoDeContato> lista = cartoes();
    ASSERT_EQ(lista.size(), 1);
    const CartaoDeContato &c = lista.first();
    EXPECT_EQ(c.nome, QStringLiteral("Ana"));
    EXPECT_EQ(c.sobrenome, QStringLiteral("Maria Souza"));
    EXPECT_EQ(valores(c.telefones), QStringList{QStringLiteral("+55 11 98765-4321")});
    EXPECT_EQ(c.telefones.first().rotulo, QStringLiteral("CELL"));
    EXPECT_EQ(valores(c.emails), QStringList{QStringLiteral("ana@exemplo.org")});
    EXPECT_EQ(c.grupos, QStringList{QStringLiteral("Tarvix")});
    EXPECT_EQ(guardado(QStringLiteral("ctt-ana")).idNoSistema, c.identificador);
    EXPECT_TRUE(
        QFile::exists(pasta() + QLatin1Char('/') + c.identificador + QStringLiteral(".vcf")));
    EXPECT_TRUE(
        log().contains(QStringLiteral("contatos do sistema: ctt-ana criado no app Contatos")));

    // Mode novos: an older contact without a card stays in the application.
    Contato velho = contato(
        QStringLiteral("ctt-velho"), QStringLiteral("Velho"), QStringLiteral("+5511900000000"));
    modo(QStringLiteral("desligado"));
    ASSERT_TRUE(CaixaDeContatos::guardar(velho));
    modo(QStringLiteral("novos"));
    velho.notas = QStringLiteral("editado");
    ASSERT_TRUE(CaixaDeContatos::guardar(velho));
    esperar();
    EXPECT_EQ(cartoes().size(), 1);
    EXPECT_EQ(guardado(QStringLiteral("ctt-velho")).idNoSistema, std::nullopt);
}

TEST_F(ContatosDoSistemaTest, EditsFollowTheCardAndKeepWhatWasAddedByHand)
{
    // A card made by hand that holds the number without its country code.
    QDir().mkpath(pasta());
    const QByteArray aMao = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:mao-1\r\nFN:Ana S.\r\n"
                            "N:S.;Ana;;;\r\nTEL;TYPE=CELL:11 98765 4321\r\n"
                            "TEL;TYPE=HOME:+55 11 3333-4444\r\nEMAIL:ANA@velho.org\r\n"
                            "NOTE:conheci na feira\r\nEND:VCARD\r\n";
    home.write(QStringLiteral(".local/share/contacts/feito-a-mao.vcf"), aMao);

    Contato ana = contato(
        QStringLiteral("ctt-ana"), QStringLiteral("Ana Souza"), QStringLiteral("+5511987654321"));
    ana.email = QStringLiteral("ana@velho.org");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    EXPECT_EQ(home.read(QStringLiteral(".local/share/contacts/feito-a-mao.vcf")), aMao);
    EXPECT_EQ(guardado(QStringLiteral("ctt-ana")).idNoSistema, QStringLiteral("mao-1"));
    EXPECT_TRUE(log().contains(
        QStringLiteral("contatos do sistema: ctt-ana ligado a um cartão que já existia")));

    ana = guardado(QStringLiteral("ctt-ana"));
    ana.telefone = QStringLiteral("+5521912345678");
    ana.email = QStringLiteral("Ana@Novo.org");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    ASSERT_EQ(cartoes().size(), 1);
    CartaoDeContato c = cartoes().first();
    EXPECT_EQ(
        valores(c.telefones),
        (QStringList{QStringLiteral("+55 11 3333-4444"), QStringLiteral("+55 21 91234-5678")}));
    EXPECT_EQ(valores(c.emails), QStringList{QStringLiteral("Ana@Novo.org")});
    EXPECT_EQ(c.outras, QStringList{QStringLiteral("NOTE:conheci na feira")});
    EXPECT_EQ(c.sobrenome, QStringLiteral("Souza"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("contatos do sistema: ctt-ana atualizado no app Contatos")));

    // Only the letter case of the address changes: the old spelling goes, the new one comes.
    ana.email = QStringLiteral("ana@novo.org");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    EXPECT_EQ(valores(cartoes().first().emails), QStringList{QStringLiteral("ana@novo.org")});

    // The card deleted in the address book: the next save makes another and records it.
    QFile::remove(pasta() + QStringLiteral("/feito-a-mao.vcf"));
    ana.notas = QStringLiteral("de novo");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    ASSERT_EQ(cartoes().size(), 1);
    EXPECT_NE(cartoes().first().identificador, QStringLiteral("mao-1"));
    EXPECT_EQ(guardado(QStringLiteral("ctt-ana")).idNoSistema, cartoes().first().identificador);
}

TEST_F(ContatosDoSistemaTest, CopiesEveryContactWithoutACardInOneWrite)
{
    modo(QStringLiteral("desligado"));
    for (const auto &[id, nome, fone] : {std::tuple{"ctt-1", "Ana", "+5511900000001"},
                                         std::tuple{"ctt-2", "Falha Sempre", "+5511900000002"},
                                         std::tuple{"ctt-3", "Caio", "+5511900000003"}})
        ASSERT_TRUE(CaixaDeContatos::guardar(
            contato(QLatin1String(id), QString::fromUtf8(nome), QLatin1String(fone))));

    int chamadas = 0;
    ContatosDoSistema::espelharTodos([&](const ContatosDoSistema::Balanco &) { ++chamadas; });
    esperar();
    EXPECT_EQ(chamadas, 0);

    modo(QStringLiteral("todos"));
    ContatosDoSistema::definirAgendaParaTeste(
        [] { return std::make_unique<AgendaQueFalha>(QStringLiteral("Falha")); });
    std::optional<ContatosDoSistema::Balanco> balanco;
    ContatosDoSistema::espelharTodos([&](const ContatosDoSistema::Balanco &b) { balanco = b; });
    esperar();
    ASSERT_TRUE(balanco);
    EXPECT_EQ(*balanco, (ContatosDoSistema::Balanco{2, 0, 1, false}));
    EXPECT_TRUE(log().contains(
        QStringLiteral("contatos do sistema: todos — 2 criados, 0 ligados, 1 falhas")));
    EXPECT_TRUE(log().contains(QStringLiteral("contatos do sistema: ctt-2 não foi — disco cheio")));
    EXPECT_TRUE(guardado(QStringLiteral("ctt-1")).idNoSistema);
    EXPECT_FALSE(guardado(QStringLiteral("ctt-2")).idNoSistema);
    EXPECT_TRUE(guardado(QStringLiteral("ctt-3")).idNoSistema);

    // Everything linked but the failure; once that one is linked too, nothing is left to do.
    CaixaDeContatos::vincularAoSistema({{QStringLiteral("ctt-2"), QStringLiteral("x")}});
    const QString antes = log();
    balanco.reset();
    ContatosDoSistema::espelharTodos([&](const ContatosDoSistema::Balanco &b) { balanco = b; });
    esperar();
    EXPECT_EQ(balanco, ContatosDoSistema::Balanco{});
    EXPECT_EQ(log(), antes);
}

TEST_F(ContatosDoSistemaTest, ALineBreakInAChatLinkAddsNoPropertyAndNoSecondLink)
{
    // contatos.json is anyone's to edit: a link can hold a line break.
    Contato ana = contato(
        QStringLiteral("ctt-ana"), QStringLiteral("Ana Souza"), QStringLiteral("+5511987654321"));
    ana.endereco = QStringLiteral("https://chat.google.com/dm/a\nNOTE:injetada");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    ana = guardado(QStringLiteral("ctt-ana"));
    ana.notas = QStringLiteral("de novo");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    ASSERT_EQ(cartoes().size(), 1);
    const CartaoDeContato c = cartoes().first();
    EXPECT_EQ(valores(c.enderecos),
              QStringList{QStringLiteral("https://chat.google.com/dm/a%0ANOTE:injetada")});
    EXPECT_TRUE(c.outras.isEmpty()) << c.outras.join(u'|').toStdString();

    // A new link replaces the one written before.
    ana.endereco = QStringLiteral("https://chat.google.com/dm/b");
    ASSERT_TRUE(CaixaDeContatos::guardar(ana));
    esperar();
    EXPECT_EQ(valores(cartoes().first().enderecos),
              QStringList{QStringLiteral("https://chat.google.com/dm/b")});
}
