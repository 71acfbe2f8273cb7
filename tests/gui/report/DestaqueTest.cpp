#include "gui/report/Destaque.h"

#include <gtest/gtest.h>

#include "gui/report/MarkdownEmLinha.h"

namespace {

// The text with every highlighted stretch in [brackets].
QString marcado(const Destaque::Atribuido &runs)
{
    QString out;
    for (const Destaque::Corrida &c : runs)
        out += c.formato.background().style() != Qt::NoBrush ? '[' + c.texto + ']' : c.texto;
    return out;
}

} // namespace

TEST(DestaqueNaTela, MarcarIgnoraCaixaEAcentos)
{
    Destaque::Atribuido a = MarkdownEmLinha::interpretar("Ação e **acao** e ACAO.", {});
    Destaque::marcar(a, QString("acao"));
    EXPECT_EQ(marcado(a), "[Ação] e [acao] e [ACAO].");
    EXPECT_EQ(Destaque::textoDe(a), "Ação e acao e ACAO.");

    for (const std::optional<QString> &nada :
         {std::optional<QString>(), std::optional<QString>("")}) {
        Destaque::Atribuido b = MarkdownEmLinha::interpretar("texto", {});
        Destaque::marcar(b, nada);
        EXPECT_EQ(marcado(b), "texto");
    }
}

TEST(DestaqueNaTela, NumerosDosLinks)
{
    const QHash<QString, int> dicas = {{"https://a.com/x", 3}, {"https://b.org", 7}};
    Destaque::Atribuido a = MarkdownEmLinha::interpretar(
        "ver [**o** site](https://a.com/x), https://a.com/x e https://a.com/x; [b](https://b.org)",
        {});
    Destaque::numerarLinks(a, dicas);
    EXPECT_EQ(Destaque::textoDe(a), "ver o site 3 , https://a.com/x 3  e https://a.com/x 3 ; b 7 ");

    Destaque::Atribuido semDicas = MarkdownEmLinha::interpretar("https://a.com/x", {});
    Destaque::numerarLinks(semDicas, {});
    EXPECT_EQ(Destaque::textoDe(semDicas), "https://a.com/x");

    // A link whose text is its own address gets one number, not two.
    Destaque::Atribuido proprio = MarkdownEmLinha::interpretar("<https://b.org>", {});
    Destaque::numerarLinks(proprio, dicas);
    EXPECT_EQ(Destaque::textoDe(proprio), "https://b.org 7 ");
}
