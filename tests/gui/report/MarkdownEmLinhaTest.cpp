#include "gui/report/MarkdownEmLinha.h"

#include <gtest/gtest.h>

namespace {

// "texto" for a plain run, "{BISC>href:texto}" for a formatted one.
QString descrever(const Destaque::Atribuido &runs)
{
    QString out;
    for (const Destaque::Corrida &c : runs) {
        QString marcas;
        if (c.formato.fontWeight() >= QFont::Bold)
            marcas += 'B';
        if (c.formato.fontItalic())
            marcas += 'I';
        if (c.formato.fontStrikeOut())
            marcas += 'S';
        if (c.formato.fontFixedPitch())
            marcas += 'C';
        if (c.formato.isAnchor())
            marcas += '>' + c.formato.anchorHref();
        out += marcas.isEmpty() ? c.texto : '{' + marcas + ':' + c.texto + '}';
    }
    return out;
}

} // namespace

TEST(MarkdownEmLinha, Casos)
{
    struct Caso
    {
        const char *md;
        const char *esperado;
    };
    const Caso casos[] = {
        {"texto simples", "texto simples"},
        {"a **negrito** b", "a {B:negrito} b"},
        {"__tambem__", "{B:tambem}"},
        {"*it* e _it_", "{I:it} e {I:it}"},
        {"***ambos***", "{BI:ambos}"},
        {"*fora **dentro** fora*", "{I:fora }{BI:dentro}{I: fora}"},
        {"~~riscado~~ ~um~", "{S:riscado} ~um~"},
        {"use `a*b*c` aqui", "use {C:a*b*c} aqui"},
        {"``com ` dentro``", "{C:com ` dentro}"},
        {"[site](https://a.com/x) fim", "{>https://a.com/x:site} fim"},
        {"[**forte**](https://a.com)", "{B>https://a.com:forte}"},
        {"[t](<https://a.com/b c>)", "[t](<https://a.com/b c>)"},
        {"[t](https://a.com \"título\")", "{>https://a.com:t}"},
        {"<https://a.com/x>", "{>https://a.com/x:https://a.com/x}"},
        {"<b>negrito?</b>", "<b>negrito?</b>"},
        {"![img](https://a.com/i.png)", "!{>https://a.com/i.png:img}"},
        {"\\*literal\\* e \\\\", "*literal* e \\"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"snake_case_name", "snake_case_name"},
        {"**aberto sem fecho", "**aberto sem fecho"},
        {"[sem destino] e [x]", "[sem destino] e [x]"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.md);
        EXPECT_EQ(
            descrever(MarkdownEmLinha::interpretar(QString::fromUtf8(c.md), {})).toStdString(),
            std::string(c.esperado));
    }
}
