#include "gui/report/TextoDoRelato.h"

#include <gtest/gtest.h>

#include "support/TestHome.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

struct Fragmento
{
    QString texto;
    QTextCharFormat formato;
};

QList<Fragmento> fragmentos(const QTextDocument *doc)
{
    QList<Fragmento> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.append({it.fragment().text(), it.fragment().charFormat()});
    }
    return out;
}

QList<Fragmento> caixas(const QTextDocument *doc)
{
    QList<Fragmento> out;
    for (const Fragmento &f : fragmentos(doc)) {
        if (f.texto == QStringLiteral("\u2610") || f.texto == QStringLiteral("\u2611"))
            out.append(f);
    }
    return out;
}

QStringList linhas(const TextoDoRelato &v)
{
    return v.document()->toPlainText().split('\n');
}

TextoDoRelato::Dados dados(const QString &texto)
{
    TextoDoRelato::Dados d;
    d.texto = texto;
    return d;
}

// Interface texts in Portuguese, whatever the machine's language.
class TextoDoRelatoTest : public HomeTest
{};

} // namespace

TEST_F(TextoDoRelatoTest, CaixasPorOrdemEClicaveisSoComAoMarcar)
{
    QList<int> marcadas;
    TextoDoRelato::Dados d = dados("- [ ] um\nentre elas\n> - [ ] citada\n- [x] dois");
    d.aoMarcar = [&](int n) { marcadas.append(n); };
    TextoDoRelato vista(d);
    const QList<Fragmento> c = caixas(vista.document());
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].formato.anchorHref(), vista.enderecoDaCaixa(0));
    EXPECT_EQ(c[0].formato.toolTip(), "Marcar como feito");
    // A checkbox inside a quote is drawn but neither clickable nor counted.
    EXPECT_FALSE(c[1].formato.isAnchor());
    EXPECT_EQ(c[2].formato.anchorHref(), vista.enderecoDaCaixa(1));
    EXPECT_EQ(c[2].formato.toolTip(), "Desmarcar");

    vista.ativar(QUrl(vista.enderecoDaCaixa(1)));
    EXPECT_EQ(marcadas, QList<int>{1});
    EXPECT_EQ(linhas(vista).last(), QString::fromUtf8("\u2611 dois"));

    // A link written in the report cannot pose as a checkbox.
    QList<QUrl> abertos;
    vista.aoAbrirLink = [&](const QUrl &u) { abertos.append(u); };
    vista.ativar(QUrl("quenvar-caixa:0"));
    EXPECT_EQ(marcadas, QList<int>{1});
    EXPECT_EQ(abertos, QList<QUrl>{QUrl("quenvar-caixa:0")});

    TextoDoRelato semMarcar(dados("- [ ] um"));
    const QList<Fragmento> s = caixas(semMarcar.document());
    ASSERT_EQ(s.size(), 1);
    EXPECT_FALSE(s[0].formato.isAnchor());
    EXPECT_TRUE(s[0].formato.toolTip().isEmpty());
    EXPECT_TRUE(semMarcar.enderecoDaCaixa(0).isEmpty());
}

TEST_F(TextoDoRelatoTest, RelatoLongoViraVariosParagrafos)
{
    QStringList frases;
    for (int i = 0; i < 12; ++i)
        frases.append("Frase curta numero " + QString::number(i) + ".");
    const QString longo = frases.join(' ');
    ASSERT_GE(Relato::caracteres(longo), 241);

    TextoDoRelato agente(dados(longo));
    const QStringList partes = linhas(agente);
    ASSERT_GE(partes.size(), 2);
    for (const QString &p : partes)
        EXPECT_LE(Relato::caracteres(p), 220);

    TextoDoRelato::Dados pedido = dados(longo);
    pedido.escritoAMao = true;
    EXPECT_EQ(linhas(TextoDoRelato(pedido)), QStringList{longo});
    TextoDoRelato::Dados arrumado = dados(longo);
    arrumado.jaArrumado = true;
    EXPECT_EQ(linhas(TextoDoRelato(arrumado)), QStringList{longo});
}

TEST_F(TextoDoRelatoTest, EnderecosCurtosSoNoQueFoiEscrito)
{
    TextoDoRelato::Dados pedido = dados("veja https://exemplo.com/a/b.");
    pedido.escritoAMao = true;
    TextoDoRelato escrito(pedido);
    EXPECT_EQ(linhas(escrito), QStringList{QString::fromUtf8("veja exemplo.com \u2197.")});
    bool temLink = false;
    for (const Fragmento &f : fragmentos(escrito.document()))
        temLink |= f.formato.anchorHref() == "https://exemplo.com/a/b";
    EXPECT_TRUE(temLink);

    TextoDoRelato agente(dados("veja https://exemplo.com/a/b."));
    EXPECT_EQ(linhas(agente), QStringList{"veja https://exemplo.com/a/b."});
}

TEST_F(TextoDoRelatoTest, DestaqueENumerosDosLinks)
{
    TextoDoRelato::Dados d = dados("[a](https://x.com) e https://x.com\nÁrvore e arvore");
    d.destaque = QString("ARVORE");
    d.dicas = {{"https://x.com", 4}};
    TextoDoRelato vista(d);
    EXPECT_EQ(linhas(vista),
              (QStringList{"a 4  e https://x.com 4 ", QString::fromUtf8("Árvore e arvore")}));
    QStringList marcados;
    for (const Fragmento &f : fragmentos(vista.document())) {
        // Badges are opaque yellow; highlights are translucent.
        if (f.formato.background().style() != Qt::NoBrush
            && f.formato.background().color().alpha() < 255)
            marcados.append(f.texto);
    }
    EXPECT_EQ(marcados, (QStringList{QString::fromUtf8("Árvore"), "arvore"}));
}

TEST_F(TextoDoRelatoTest, MarcadoresDeListaEBlocos)
{
    TextoDoRelato vista(dados(
        "- a\n  - b\n    1. c\n---\n> [!WARNING]\n> cuidado\n\n| h1 | h2 |\n|---|--:|\n| x | y |"));
    const QStringList l = linhas(vista);
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[0], QString::fromUtf8("\u2022 a"));
    EXPECT_EQ(l[1], QString::fromUtf8("\u25E6 b"));
    EXPECT_EQ(l[2], "1. c");
    EXPECT_TRUE(vista.document()->toPlainText().contains(QString::fromUtf8("\u26A0 Atenção")));
    EXPECT_TRUE(vista.document()->toPlainText().contains("cuidado"));

    QList<QTextTable *> tabelas;
    for (QTextFrame *f : vista.document()->rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(f))
            tabelas.append(t);
    }
    ASSERT_EQ(tabelas.size(), 2); // the callout box and the table
    QTextTable *tabela = tabelas[1];
    EXPECT_EQ(tabela->rows(), 2);
    EXPECT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tabela->cellAt(1, 1).firstCursorPosition().block().text(), "y");
    EXPECT_EQ(tabela->cellAt(1, 1).firstCursorPosition().blockFormat().alignment()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignTrailing);
}

TEST_F(TextoDoRelatoTest, ClicarNoLinkChamaOAbridorENadaECarregado)
{
    TextoDoRelato::Dados d
        = dados("[abrir](https://exemplo.com/p) <img src=\"https://x.com/a.png\">");
    TextoDoRelato vista(d);
    QList<QUrl> abertos;
    vista.aoAbrirLink = [&](const QUrl &u) { abertos.append(u); };
    vista.resize(400, 100);
    vista.show();
    EXPECT_TRUE(vista.document()->toPlainText().contains("<img src="));
    EXPECT_FALSE(
        vista.loadResource(QTextDocument::ImageResource, QUrl("https://x.com/a.png")).isValid());

    QTextCursor c(vista.document());
    c.setPosition(2);
    const QPoint ponto = vista.cursorRect(c).center();
    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(abertos, QList<QUrl>{QUrl("https://exemplo.com/p")});
}
