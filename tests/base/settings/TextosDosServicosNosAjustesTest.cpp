// The texts of the settings sections that show other services: the account, the contacts
// mirror, the sync key and the inbox addresses.

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/settings/ChaveNosAjustes.h"
#include "base/settings/ContaNosAjustes.h"
#include "base/settings/ContatosNosAjustes.h"
#include "base/settings/InboxNosAjustes.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using Balanco = ContatosDoSistema::Balanco;

class TextosDosServicosNosAjustesTest : public HomeTest
{
};

ContaDoVexhall::Sessao
sessaoNosAjustes(const QString &sub, std::optional<QString> email, std::optional<QString> nome)
{
    ContaDoVexhall::Sessao s;
    s.sub = sub;
    s.email = std::move(email);
    s.nome = std::move(nome);
    return s;
}

TEST_F(TextosDosServicosNosAjustesTest, TheAccountRowAndTheOwnerWarning)
{
    struct Caso
    {
        ContaDoVexhall::Sessao sessao;
        QString titulo;
        QString detalhe;
    };
    const Caso casos[] = {
        {sessaoNosAjustes(QStringLiteral("xyz"), std::nullopt, std::nullopt),
         QStringLiteral("xyz"),
         QStringLiteral("Conectada")},
        {sessaoNosAjustes(
             QStringLiteral("xyz"), QStringLiteral("ana@x.org"), QStringLiteral("Ana")),
         QStringLiteral("Ana"),
         QStringLiteral("ana@x.org")},
        {sessaoNosAjustes(QStringLiteral("xyz"), QStringLiteral("ana@x.org"), std::nullopt),
         QStringLiteral("ana@x.org"),
         QStringLiteral("Conectada")},
        {sessaoNosAjustes(QStringLiteral("xyz"), QString(), QString()),
         QStringLiteral("xyz"),
         QStringLiteral("Conectada")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        EXPECT_EQ(ContaNosAjustes::titulo(c.sessao), c.titulo);
        EXPECT_EQ(ContaNosAjustes::detalhe(c.sessao), c.detalhe);
    }

    // Never synced: no owner to warn about.
    EXPECT_EQ(ContaNosAjustes::outroDono(QStringLiteral("xyz")), std::nullopt);
    UserDefaults::setString(QStringLiteral("contaDaSincronia"), QStringLiteral("abc"));
    EXPECT_EQ(ContaNosAjustes::outroDono(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(ContaNosAjustes::outroDono(QStringLiteral("xyz")), QStringLiteral("abc"));
    EXPECT_EQ(ContaNosAjustes::outroDono(QStringLiteral("ABC")), QStringLiteral("abc"));
    UserDefaults::setString(QStringLiteral("contaDaSincronia.rotulo"), QStringLiteral("Bia"));
    EXPECT_EQ(ContaNosAjustes::outroDono(QStringLiteral("xyz")), QStringLiteral("Bia"));
    EXPECT_TRUE(
        ContaNosAjustes::avisoDoDono(QStringLiteral("abc"))
            .startsWith(QStringLiteral("Esta não é a conta dona dos dados deste computador (abc). ")));
}

TEST_F(TextosDosServicosNosAjustesTest, TheContactsCountAndTheOutcomeOfAFullCopy)
{
    const std::pair<Balanco, QString> casos[] = {
        {{3, 2, 1, false},
         QStringLiteral(
             "3 cartões criados, 2 ligados a cartões que já existiam, 1 não foram (veja o log).")},
        {{3, 2, 0, false},
         QStringLiteral("3 cartões criados, 2 ligados a cartões que já existiam.")},
        {{0, 0, 2, false},
         QStringLiteral(
             "0 cartões criados, 0 ligados a cartões que já existiam, 2 não foram (veja o log).")},
        {{0, 0, 0, false}, QStringLiteral("Todos já estavam na pasta de contatos.")},
        {{0, 0, 0, true}, QStringLiteral("Sem a permissão de Contatos, nada foi copiado.")},
    };
    for (const auto &[balanco, texto] : casos)
        EXPECT_EQ(ContatosNosAjustes::resultado(balanco), texto);

    // Counted from the file: an empty identifier is one; a file that does not decode is none.
    EXPECT_EQ(ContatosNosAjustes::contar(), (ContatosNosAjustes::Contagem{0, 0}));
    QList<Contato> contatos;
    for (const auto &[id, card] :
         {std::pair(QStringLiteral("ctt-00000001"), std::optional(QStringLiteral("card-1"))),
          std::pair(QStringLiteral("ctt-00000002"), std::optional(QString())),
          std::pair(QStringLiteral("ctt-00000003"), std::optional<QString>())}) {
        Contato c;
        c.id = id;
        c.nome = id;
        c.idNoSistema = card;
        contatos << c;
    }
    ASSERT_TRUE(Config::ensureDirectory());
    ASSERT_TRUE(CaixaDeContatos::gravar(contatos));
    const ContatosNosAjustes::Contagem tres = ContatosNosAjustes::contar();
    EXPECT_EQ(tres, (ContatosNosAjustes::Contagem{3, 1}));
    EXPECT_EQ(ContatosNosAjustes::situacao(false, std::nullopt, tres),
              QStringLiteral("2 de 3 contatos já estão na pasta de contatos."));
    EXPECT_EQ(ContatosNosAjustes::situacao(true, QStringLiteral("x"), tres),
              QStringLiteral("Copiando para a pasta de contatos…"));
    EXPECT_EQ(ContatosNosAjustes::situacao(false, QStringLiteral("x"), tres), QStringLiteral("x"));
    home.write(QStringLiteral(".quenvar/contatos.json"), "{quebrado");
    EXPECT_EQ(ContatosNosAjustes::situacao(false, std::nullopt, ContatosNosAjustes::contar()),
              QStringLiteral("0 de 0 contatos já estão na pasta de contatos."));

    // The mode as shown: unknown words are "novos".
    for (const auto &[guardado, mostrado] :
         {std::pair(QStringLiteral("todos"), QStringLiteral("todos")),
          std::pair(QStringLiteral("desligado"), QStringLiteral("desligado")),
          std::pair(QStringLiteral("Todos"), QStringLiteral("novos"))}) {
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), guardado);
        EXPECT_EQ(ContatosNosAjustes::modo(), mostrado);
    }
    EXPECT_EQ(ContatosNosAjustes::descricao(QStringLiteral("?")),
              ContatosNosAjustes::descricao(QStringLiteral("novos")));
}

TEST_F(TextosDosServicosNosAjustesTest, EachPasteOutcomeHasItsNotice)
{
    using ChaveDaSincronia::Falha;
    using ChaveDaSincronia::Onde;
    EXPECT_EQ(ChaveNosAjustes::avisoDaColagem(Onde::esteMac), QStringLiteral("Chave colada."));
    EXPECT_EQ(ChaveNosAjustes::avisoDaColagem(
                  Error{int(Falha::recuperacaoInvalida), QStringLiteral("x")}),
              QStringLiteral("Isso não é uma cópia de recuperação: são 32 bytes em base64."));
    EXPECT_EQ(ChaveNosAjustes::avisoDaColagem(
                  Error{int(Falha::keychain),
                        QStringLiteral("Não consegui guardar a chave da sincronia no chaveiro "
                                       "(status -25291).")}),
              QStringLiteral("Não consegui guardar a chave (keychain(-25291))."));
    EXPECT_EQ(ChaveNosAjustes::detalhe(std::nullopt).left(18),
              QStringLiteral("Ainda não chegou. "));
    EXPECT_NE(ChaveNosAjustes::detalhe(Onde::esteMac), ChaveNosAjustes::detalhe(Onde::iCloud));
}

TEST_F(TextosDosServicosNosAjustesTest, ATokenGoesInClearOnlyToAPlainHttpAddressElsewhere)
{
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("http://inbox.exemplo.com"), true},
        {QStringLiteral("HTTP://10.0.0.2:8080/api"), true},
        {QStringLiteral(" http://inbox.exemplo.com "), true},
        {QStringLiteral("https://inbox.exemplo.com"), false},
        {QStringLiteral("http://127.0.0.1:9"), false},
        {QStringLiteral("http://127.8.0.1"), false},
        {QStringLiteral("http://localhost:8765"), false},
        {QStringLiteral("http://[::1]:8765"), false},
        {QString(), false},
        {QStringLiteral("inbox.exemplo.com"), false},
    };
    for (const auto &[endereco, aberto] : casos)
        EXPECT_EQ(InboxNosAjustes::tokenAberto(endereco), aberto) << endereco.toStdString();
}

} // namespace
