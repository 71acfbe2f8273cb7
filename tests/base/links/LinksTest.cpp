#include "base/links/Links.h"

#include <gtest/gtest.h>

#include <QUrl>

using Links::Alvo;

TEST(LinksTest, WritersPercentEncodeAllButThePathCharacters)
{
    EXPECT_EQ(Links::daThread(QStringLiteral("abcd-1f2e")),
              QStringLiteral("quenvar://thread/abcd-1f2e"));
    EXPECT_EQ(Links::doProjeto(QStringLiteral("Casa Nova")),
              QStringLiteral("quenvar://projeto/Casa%20Nova"));
    EXPECT_EQ(Links::doProjeto(QStringLiteral("Mudança já")),
              QStringLiteral("quenvar://projeto/Mudan%C3%A7a%20j%C3%A1"));
    EXPECT_EQ(Links::daDemanda(QStringLiteral("a/b!$&'()*+,-.:=@_~;?#%[]\"")),
              QStringLiteral("quenvar://demanda/a/b!$&'()*+,-.:=@_~%3B%3F%23%25%5B%5D%22"));
    EXPECT_EQ(Links::doContato(QStringLiteral("ctt-1a2b3c4d")),
              QStringLiteral("quenvar://contato/ctt-1a2b3c4d"));
}

TEST(LinksTest, EveryWrittenLinkReadsBackToItsTarget)
{
    const QString payloads[] = {QStringLiteral("abcd-1f2e"),
                                QStringLiteral("Casa Nova"),
                                QStringLiteral("Ação #1? sim"),
                                QStringLiteral("a/b"),
                                QStringLiteral("ctt-1a2b3c4d")};
    for (const QString &p : payloads) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(Alvo::fromString(Links::daThread(p)), Alvo::thread(p));
        EXPECT_EQ(Alvo::fromString(Links::daDemanda(p)), Alvo::demanda(p));
        EXPECT_EQ(Alvo::fromString(Links::doProjeto(p)), Alvo::projeto(p));
        EXPECT_EQ(Alvo::fromString(Links::doContato(p)), Alvo::contato(p));
    }
    // Read links are decoded twice: "%" changes or spoils the payload; end slashes go.
    EXPECT_EQ(Alvo::fromString(Links::doProjeto(QStringLiteral("100%41"))),
              Alvo::projeto(QStringLiteral("100A")));
    EXPECT_FALSE(Alvo::fromString(Links::doProjeto(QStringLiteral("100%"))));
    EXPECT_EQ(Alvo::fromString(Links::daThread(QStringLiteral("/x/"))),
              Alvo::thread(QStringLiteral("x")));
}

TEST(LinksTest, ParsesHostsAliasesAndBareKeys)
{
    const struct
    {
        const char *link;
        std::optional<Alvo> alvo;
    } casos[] = {
        {"QUENVAR://Thread/abcd-1f2e", Alvo::thread("abcd-1f2e")},
        {"quenvar://t/abcd-1f2e/", Alvo::thread("abcd-1f2e")},
        {"quenvar://assunto/a/b", Alvo::thread("a/b")},
        {"quenvar://d/abcd-1f2e.3", Alvo::demanda("abcd-1f2e.3")},
        {"quenvar://pedido/abcd-1f2e.3", Alvo::demanda("abcd-1f2e.3")},
        {"quenvar://p/Casa%20Nova", Alvo::projeto("Casa Nova")},
        {"quenvar://contato/ctt-1a2b3c4d", Alvo::contato("ctt-1a2b3c4d")},
        {"quenvar://dia/Amanh%C3%A3", Alvo::dia(Agenda::amanha)},
        {"quenvar://diario/AMANHA", Alvo::dia(Agenda::amanha)},
        {"quenvar://di%C3%A1rio/ontem", Alvo::dia(Agenda::ontem)},
        {"quenvar://Diário/ontem", Alvo::dia(Agenda::ontem)},
        {"quenvar://dia/hoje", Alvo::dia(Agenda::hoje)},
        {"quenvar://dia/2026-03-01", std::nullopt},
        {"quenvar://dia/", std::nullopt},
        {"quenvar://projeto/", std::nullopt},
        {"quenvar://thread", std::nullopt},
        {"quenvar://contato//", std::nullopt},
        {"quenvar:", std::nullopt},
        {"quenvar:///abc", std::nullopt},
        {"https://thread/abcd-1f2e", std::nullopt},
        {"thread/abcd-1f2e", std::nullopt},
        {"quenvar://abcd-1f2e", Alvo::thread("abcd-1f2e")},
        {"quenvar://abcd-1f2e.2", Alvo::demanda("abcd-1f2e.2")},
        {"quenvar://Outra/Coisa", Alvo::thread("outra/Coisa")},
        {"quenvar://thread/a%25zz", std::nullopt},
        {" quenvar://thread/x", std::nullopt},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.link);
        EXPECT_EQ(Alvo::fromString(QString::fromUtf8(caso.link)), caso.alvo);
    }
    EXPECT_EQ(Alvo::fromUrl(QUrl(QStringLiteral("quenvar://t/x"))), Alvo::thread("x"));
}

TEST(LinksTest, TargetsAreEqualByKindAndPayload)
{
    EXPECT_EQ(Alvo::dia(Agenda::hoje), Alvo::dia(Agenda::hoje));
    EXPECT_NE(Alvo::dia(Agenda::hoje), Alvo::dia(Agenda::ontem));
    EXPECT_NE(Alvo::thread("x"), Alvo::demanda("x"));
    EXPECT_NE(Alvo::projeto("Casa"), Alvo::projeto("casa"));
}
