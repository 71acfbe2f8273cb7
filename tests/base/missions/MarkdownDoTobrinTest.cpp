#include "base/missions/MarkdownDoTobrin.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace TrechosDeTeste {

using MarkdownDoTobrin::Trecho;

namespace {

Trecho simples(const QString &t)
{
    return Trecho{t, false, false, false, false, QString()};
}

Trecho forte(const QString &t)
{
    return Trecho{t, true, false, false, false, QString()};
}

Trecho enfase(const QString &t)
{
    return Trecho{t, false, true, false, false, QString()};
}

Trecho emCodigo(const QString &t)
{
    return Trecho{t, false, false, true, false, QString()};
}

Trecho riscado(const QString &t)
{
    return Trecho{t, false, false, false, true, QString()};
}

Trecho ligacao(const QString &t, const QString &url, bool negrito = false)
{
    return Trecho{t, negrito, false, false, false, url};
}

// A compact picture of the stretches for failure messages.
std::string desenho(const QList<Trecho> &trechos)
{
    QStringList partes;
    for (const Trecho &t : trechos) {
        QString marcas;
        if (t.forte)
            marcas += u'B';
        if (t.enfase)
            marcas += u'I';
        if (t.codigo)
            marcas += u'C';
        if (t.riscado)
            marcas += u'S';
        if (!t.link.isEmpty())
            marcas += QStringLiteral("L<") + t.link + u'>';
        partes << marcas + u'[' + t.texto + u']';
    }
    return partes.join(u' ').toStdString();
}

} // namespace

TEST(MarkdownDoTobrinTest, ReadsInlineStylesAndLeavesEverythingElseAsWritten)
{
    const struct
    {
        QString entrada;
        QList<Trecho> esperado;
    } casos[] = {
        {QStringLiteral("**Loja A** respondeu"), {forte("Loja A"), simples(" respondeu")}},
        {QStringLiteral("__Loja A__ respondeu"), {forte("Loja A"), simples(" respondeu")}},
        {QStringLiteral("um *dois* _três_"),
         {simples("um "), enfase("dois"), simples(" "), enfase("três")}},
        {QStringLiteral("use `a **b**` aqui"),
         {simples("use "), emCodigo("a **b**"), simples(" aqui")}},
        {QStringLiteral("~~caro~~ barato"), {riscado("caro"), simples(" barato")}},
        {QStringLiteral("veja [o site](https://x.com/a_(b)) já"),
         {simples("veja "), ligacao("o site", "https://x.com/a_(b)"), simples(" já")}},
        {QStringLiteral("**[forte](http://a)**"), {ligacao("forte", "http://a", true)}},
        {QStringLiteral("*a **b** c*"),
         {enfase("a "), Trecho{"b", true, true, false, false, QString()}, enfase(" c")}},
        {QStringLiteral("***x***"), {Trecho{"x", true, true, false, false, QString()}}},
        // Block markers, line breaks and runs of spaces stay literal.
        {QStringLiteral("# título"), {simples("# título")}},
        {QStringLiteral("- um\n> dois\n\n1. três   fim"),
         {simples("- um\n> dois\n\n1. três   fim")}},
        // Markers without a partner stay text.
        {QStringLiteral("**aberto sem fim"), {simples("**aberto sem fim")}},
        {QStringLiteral("2 * 3 * 4"), {simples("2 * 3 * 4")}},
        {QStringLiteral("nome_de_arquivo_longo"), {simples("nome_de_arquivo_longo")}},
        {QStringLiteral("`sem fim e ~um~"), {simples("`sem fim e ~um~")}},
        {QStringLiteral("[sem endereço] e [vazio]() e [com espaço](a b)"),
         {simples("[sem endereço] e [vazio]() e [com espaço](a b)")}},
        {QStringLiteral("\\*não é ênfase\\*"), {simples("*não é ênfase*")}},
        {QString(), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        const QList<Trecho> lido = MarkdownDoTobrin::inline_(c.entrada);
        EXPECT_EQ(lido, c.esperado) << desenho(lido);
    }
}

TEST(MarkdownDoTobrinTest, TheTextOfTheStretchesIsTheTextWithoutItsMarkers)
{
    const QString entrada = QStringLiteral("**R$ 12,50** na *Loja B*, `cupom` e [link](https://b)");
    QString junto;
    for (const Trecho &t : MarkdownDoTobrin::inline_(entrada))
        junto += t.texto;
    EXPECT_EQ(junto, QStringLiteral("R$ 12,50 na Loja B, cupom e link"));
}

} // namespace TrechosDeTeste
