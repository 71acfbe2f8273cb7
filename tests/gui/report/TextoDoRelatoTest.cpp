#include "gui/report/TextoDoRelato.h"

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>

#include "support/TestHome.h"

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
{
};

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

namespace {

// Reports of every kind of block: the layouts to measure.
const QStringList kRelatos{
    "Corrigi o menu (12) e rodei os testes: todos passaram depois de ajustar `Menu::cor()`.\n\n"
    "- src/menu/Menu.cpp\n- https://exemplo.com/pr/12\n\nVeja [o PR](https://exemplo.com/pr/1).",
    "## Resumo\n\n1. um item que quebra em mais de uma linha quando a coluna é estreita\n"
    "   - e um dentro dele\n\n> [!NOTE]\n> uma nota longa o bastante para quebrar a linha",
    "| arquivo | linhas |\n|---|--:|\n| src/menu/Menu.cpp | 120 |\n| src/a.cpp | 3 |\n\n---\n"
    "- [ ] falta isto\n- [x] feito aquilo",
};

// The text's height at a width as a copy of its document laid out there gives it.
int alturaDeUmaCopia(const TextoDoRelato &vista, int largura)
{
    std::unique_ptr<QTextDocument> copia(vista.document()->clone());
    copia->setTextWidth(largura);
    return int(std::ceil(copia->size().height()));
}

// The text alone in a window of that width, drawn.
struct Janela
{
    QWidget janela;
    TextoDoRelato *vista = nullptr;

    Janela(const TextoDoRelato::Dados &d, int largura, const QList<int> &medidasAntes = {})
    {
        auto *v = new QVBoxLayout(&janela);
        v->setContentsMargins(0, 0, 0, 0);
        vista = new TextoDoRelato(d, &janela);
        // A layout asks the height at other widths before it places the text.
        for (const int l : medidasAntes)
            vista->heightForWidth(l);
        v->addWidget(vista);
        v->addStretch(1);
        janela.resize(largura, 700);
        janela.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(TextoDoRelatoTest, MedidoAntesDeSerMostradoEDesenhadoNaSuaLargura)
{
    for (const QString &texto : kRelatos) {
        SCOPED_TRACE(texto.left(30).toStdString());
        TextoDoRelato::Dados d = dados(texto);
        d.aoMarcar = [](int) {};
        // No caret in the pictures, whichever window has the focus.
        d.selecionavel = false;
        // Measured at narrow and wide widths, then placed at a third one.
        Janela medida(d, 420, {100, 611, 287, 402});
        Janela direta(d, 420);
        TextoDoRelato &v = *medida.vista;
        EXPECT_EQ(v.width(), 420);
        EXPECT_EQ(v.document()->textWidth(), v.viewport()->width());
        EXPECT_EQ(v.height(), direta.vista->height());
        EXPECT_EQ(v.height(), alturaDeUmaCopia(v, 420));
        EXPECT_EQ(v.grab().toImage(), direta.vista->grab().toImage());
        for (const int largura : {100, 287, 402, 611, 419, 1200}) {
            EXPECT_EQ(v.heightForWidth(largura), alturaDeUmaCopia(v, largura)) << "at " << largura;
        }
        // Asking at other widths once drawn leaves what is drawn as it was.
        EXPECT_EQ(v.document()->textWidth(), 420);
        EXPECT_EQ(v.grab().toImage(), direta.vista->grab().toImage());

        // A new width lays it out again there.
        medida.janela.resize(300, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(v.document()->textWidth(), 300);
        EXPECT_EQ(v.height(), alturaDeUmaCopia(v, 300));
    }
}

TEST_F(TextoDoRelatoTest, AlturasGuardadasSoServemAoMesmoTextoComAsMesmasFontes)
{
    const QString texto = kRelatos.first();
    TextoDoRelato primeira(dados(texto));
    const int medida = primeira.heightForWidth(300);
    EXPECT_EQ(medida, alturaDeUmaCopia(primeira, 300));

    // Each field that changes the layout gives a height of its own.
    TextoDoRelato::Dados maior = dados(texto);
    maior.tamanho = 20;
    TextoDoRelato::Dados aMao = dados(texto);
    aMao.escritoAMao = true;
    TextoDoRelato::Dados comDicas = dados(texto);
    comDicas.dicas = {{"https://exemplo.com/pr/12", 7}};
    TextoDoRelato::Dados outro = dados(texto + "\n\nE mais um parágrafo no fim do relato.");
    for (const TextoDoRelato::Dados &d : {maior, outro, aMao, comDicas}) {
        TextoDoRelato vista(d);
        EXPECT_EQ(vista.heightForWidth(300), alturaDeUmaCopia(vista, 300));
        if (&d == &maior || &d == &outro) {
            EXPECT_NE(vista.heightForWidth(300), medida);
        }
    }
    TextoDoRelato maiorNaFonte(dados(texto));
    QFont fonte = maiorNaFonte.font();
    fonte.setPointSizeF(fonte.pointSizeF() * 3);
    maiorNaFonte.setFont(fonte);
    EXPECT_EQ(maiorNaFonte.heightForWidth(300), alturaDeUmaCopia(maiorNaFonte, 300));

    // The same text again, and the first one after new fields and back.
    TextoDoRelato igual(dados(texto));
    EXPECT_EQ(igual.heightForWidth(300), medida);
    primeira.setDados(outro);
    EXPECT_EQ(primeira.heightForWidth(300), alturaDeUmaCopia(primeira, 300));
    EXPECT_NE(primeira.heightForWidth(300), medida);
    primeira.setDados(dados(texto));
    EXPECT_EQ(primeira.heightForWidth(300), medida);

    // A document changed from outside is measured as it stands.
    QTextCursor(igual.document()).insertText("Uma linha a mais\n\n\n\n");
    EXPECT_EQ(igual.heightForWidth(300), alturaDeUmaCopia(igual, 300));
    EXPECT_GT(igual.heightForWidth(300), medida);
    TextoDoRelato deNovo(dados(texto));
    EXPECT_EQ(deNovo.heightForWidth(300), medida);
}

TEST_F(TextoDoRelatoTest, ArrumadoUmaVezPorLarguraEmQueAparece)
{
    for (const QString &texto : kRelatos) {
        SCOPED_TRACE(texto.left(30).toStdString());
        TextoDoRelato::Dados d = dados(texto);
        d.selecionavel = false;
        // Placed by its layout and drawn: only at the width it is shown at, never at the
        // width it had before the layout gave it one.
        Janela j(d, 420);
        TextoDoRelato &v = *j.vista;
        EXPECT_EQ(v.arrumacoes(), 1);
        EXPECT_EQ(v.height(), alturaDeUmaCopia(v, 420));
        v.grab();
        j.janela.adjustSize();
        QCoreApplication::processEvents();
        EXPECT_EQ(v.arrumacoes(), 1);

        struct Mudanca
        {
            const char *nome;
            std::function<void()> fazer;
            int arrumacoes = 1;
        };
        const QList<Mudanca> mudancas{
            // Measured on a copy while still drawn at the old width, then drawn at the new one.
            {"largura", [&] { j.janela.resize(300, 700); }, 2},
            {"fonte",
             [&] {
                 QFont f = v.font();
                 f.setPointSizeF(f.pointSizeF() * 1.6);
                 v.setFont(f);
             }},
            {"texto", [&] { v.setDados(dados(texto + "\n\nE mais um parágrafo no fim.")); }, 1},
            {"tema",
             [&] { j.janela.setStyleSheet(QStringLiteral("QWidget { color: #336; }")); },
             1},
        };
        for (const Mudanca &m : mudancas) {
            SCOPED_TRACE(m.nome);
            const int antes = v.arrumacoes();
            m.fazer();
            QCoreApplication::processEvents();
            v.grab();
            // Laid out again only as often as said, and as tall as a fresh copy is there.
            EXPECT_LE(v.arrumacoes() - antes, m.arrumacoes);
            EXPECT_EQ(v.height(), alturaDeUmaCopia(v, v.width()));
            EXPECT_EQ(v.heightForWidth(v.width()), v.height());
        }
    }
}
