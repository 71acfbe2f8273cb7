#include "gui/widgets/RotuloMedido.h"

#include <functional>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

class RotuloMedidoTest : public ::testing::Test
{
protected:
    void SetUp() override { RotuloMedido::esquecerTudo(); }
    void TearDown() override { RotuloMedido::esquecerTudo(); }
};

const QString kTexto
    = QStringLiteral("Migrar o servidor de filas para a versão nova sem perder nada");

// Every size a layout asks, of the remembering label and of a plain one set up alike.
void esperarIguais(QLabel &medido, QLabel &comum)
{
    EXPECT_EQ(medido.sizeHint(), comum.sizeHint());
    EXPECT_EQ(medido.minimumSizeHint(), comum.minimumSizeHint());
    for (int largura : {0, 40, 120, 260, 2000})
        EXPECT_EQ(medido.heightForWidth(largura), comum.heightForWidth(largura)) << largura;
}

} // namespace

TEST_F(RotuloMedidoTest, ItAnswersAsAPlainLabelWhateverItsSizesFollowFrom)
{
    // Each case differs from the one before in one thing only, on the same text: an answer kept
    // for the case before would be wrong for it.
    struct Caso
    {
        const char *nome;
        std::function<void(QLabel &)> montar;
    };
    const Caso casos[] = {
        {"one line", [](QLabel &) {}},
        {"wrapped", [](QLabel &l) { l.setWordWrap(true); }},
        {"margins",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setContentsMargins(14, 6, 14, 6);
         }},
        {"margin",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setMargin(5);
         }},
        {"indent",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setIndent(12);
         }},
        {"bigger font",
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setPointSizeF(f.pointSizeF() * 1.6);
             l.setFont(f);
         }},
        {"bold",
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"unhinted, between sizes",
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setPointSizeF(10.5);
             f.setHintingPreference(QFont::PreferNoHinting);
             l.setFont(f);
         }},
        {"monospace",
         [](QLabel &l) {
             l.setWordWrap(true);
             QFont f = l.font();
             f.setFamily(QStringLiteral("monospace"));
             f.setStyleHint(QFont::Monospace);
             l.setFont(f);
         }},
        {"least width",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setMinimumWidth(300);
         }},
        {"greatest width",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setMaximumWidth(90);
         }},
        {"centred",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setAlignment(Qt::AlignCenter);
         }},
        {"right to left",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setLayoutDirection(Qt::RightToLeft);
         }},
        {"framed",
         [](QLabel &l) {
             l.setWordWrap(true);
             l.setFrameStyle(QFrame::Box | QFrame::Plain);
             l.setLineWidth(3);
         }},
    };
    // Texts that lay out apart from a plain run of words: short, one word longer than the
    // widths asked, broken lines, trailing spaces, an ampersand, a tab, right to left.
    const QString textos[] = {
        kTexto,
        QStringLiteral("Testes"),
        QStringLiteral("Reescrever_o_carregador_de_configuracoes_inteiro de uma vez"),
        QStringLiteral("Primeira linha\nsegunda linha bem mais comprida que a primeira"),
        QStringLiteral("Espaços no fim   "),
        QStringLiteral("P&D e testes"),
        QStringLiteral("antes\tdepois"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"),
    };
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nome);
            RotuloMedido medido(texto);
            QLabel comum(texto);
            caso.montar(medido);
            caso.montar(comum);
            esperarIguais(medido, comum);
        }
    }
}

TEST_F(RotuloMedidoTest, ALineThatDoesNotWrapIsLaidOutOnceForEveryQuestion)
{
    RotuloMedido linha(QStringLiteral("site-04d2"));
    QLabel comum(linha.text());
    esperarIguais(linha, comum);
    EXPECT_EQ(RotuloMedido::leiautes(), 1);

    // A wrapped text is laid out again only at widths where it may break: one that fits with
    // room to spare lays out as it does with no limit.
    RotuloMedido curto(QStringLiteral("Corrigir o menu"));
    curto.setWordWrap(true);
    (void)curto.minimumSizeHint();
    const int antes = RotuloMedido::leiautes();
    QLabel comumCurto(curto.text());
    comumCurto.setWordWrap(true);
    EXPECT_EQ(curto.heightForWidth(600), comumCurto.heightForWidth(600));
    EXPECT_EQ(RotuloMedido::leiautes(), antes);
    EXPECT_EQ(curto.heightForWidth(30), comumCurto.heightForWidth(30));
    EXPECT_EQ(RotuloMedido::leiautes(), antes + 1);
}

TEST_F(RotuloMedidoTest, AnotherLabelOfTheSameTextTakesTheKeptAnswersAndANewTextIsWorkedOut)
{
    RotuloMedido primeiro(kTexto);
    primeiro.setWordWrap(true);
    QLabel comum(kTexto);
    comum.setWordWrap(true);
    esperarIguais(primeiro, comum);
    const int calculadas = RotuloMedido::calculadas();
    EXPECT_GT(calculadas, 0);

    RotuloMedido segundo(kTexto);
    segundo.setWordWrap(true);
    esperarIguais(segundo, comum);
    EXPECT_EQ(RotuloMedido::calculadas(), calculadas);

    // A new text is asked of the label, and so is the old one at a width not asked before.
    segundo.setText(kTexto + QStringLiteral(" e sem pressa"));
    comum.setText(segundo.text());
    esperarIguais(segundo, comum);
    EXPECT_GT(RotuloMedido::calculadas(), calculadas);
    QLabel antigo(kTexto);
    antigo.setWordWrap(true);
    const int depois = RotuloMedido::calculadas();
    EXPECT_EQ(primeiro.heightForWidth(77), antigo.heightForWidth(77));
    EXPECT_EQ(RotuloMedido::calculadas(), depois + 1);
}

TEST_F(RotuloMedidoTest, RichAndSelectableTextIsAskedOfTheLabelEveryTime)
{
    const auto dosDois = [](const std::function<void(QLabel &)> &montar) {
        RotuloMedido medido{QString()};
        QLabel comum;
        montar(medido);
        montar(comum);
        const int antes = RotuloMedido::calculadas();
        esperarIguais(medido, comum);
        esperarIguais(medido, comum);
        // Two rounds of seven questions, none of them kept.
        EXPECT_EQ(RotuloMedido::calculadas(), antes + 14);
    };
    {
        SCOPED_TRACE("rich");
        dosDois([](QLabel &l) {
            l.setWordWrap(true);
            l.setText(QStringLiteral("<b>Migrar</b> o servidor de filas para a versão nova"));
        });
    }
    {
        SCOPED_TRACE("selectable");
        dosDois([](QLabel &l) {
            l.setWordWrap(true);
            l.setText(kTexto);
            l.setTextInteractionFlags(Qt::TextSelectableByMouse);
        });
    }
}

// A label that fits its text draws it from a layout kept across labels; every pixel is still the
// plain label's, at the first paint and the next, in any font, alignment, margin and room, and
// where a frame, a mnemonic, a rich or right-to-left text, a disabled look or a style sheet
// leave the drawing to the label.
TEST_F(RotuloMedidoTest, ALabelThatFitsDrawsEveryPixelAsAPlainLabel)
{
    struct Caso
    {
        const char *nome;
        QString texto;
        QSize tamanho;
        std::function<void(QLabel &)> montar;
    };
    const Caso casos[] = {
        {"left", QStringLiteral("Reforma da cozinha 12"), {200, 24}, [](QLabel &) {}},
        {"glyph, centre",
         QStringLiteral("🏠"),
         {30, 30},
         [](QLabel &l) { l.setAlignment(Qt::AlignCenter); }},
        {"right, trailing spaces",
         QStringLiteral("há 3 dias   "),
         {120, 24},
         [](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"centre, bottom",
         QStringLiteral("Sal & Pimenta"),
         {151, 41},
         [](QLabel &l) { l.setAlignment(Qt::AlignHCenter | Qt::AlignBottom); }},
        {"margins",
         QStringLiteral("projeto"),
         {90, 30},
         [](QLabel &l) {
             l.setMargin(3);
             l.setContentsMargins(5, 2, 7, 1);
             l.setAlignment(Qt::AlignRight | Qt::AlignTop);
         }},
        {"wider than the room", QStringLiteral("Um texto longo demais"), {40, 12}, [](QLabel &) {}},
        {"no room", QStringLiteral("nada"), {0, 20}, [](QLabel &) {}},
        {"right-to-left label",
         QStringLiteral("abc 12"),
         {100, 24},
         [](QLabel &l) { l.setLayoutDirection(Qt::RightToLeft); }},
        {"right-to-left text", QStringLiteral("שלום עולם 12"), {140, 24}, [](QLabel &) {}},
        {"colour",
         QStringLiteral("tipo"),
         {60, 20},
         [](QLabel &l) {
             QPalette paleta = l.palette();
             paleta.setColor(QPalette::WindowText, QColor(200, 40, 90, 160));
             l.setPalette(paleta);
         }},
        {"indent", QStringLiteral("recuado"), {90, 20}, [](QLabel &l) { l.setIndent(9); }},
        {"frame",
         QStringLiteral("caixa"),
         {80, 26},
         [](QLabel &l) { l.setFrameShape(QFrame::Box); }},
        {"rich", QStringLiteral("<b>forte</b> e fraco"), {140, 24}, [](QLabel &) {}},
        {"tab and break", QStringLiteral("um\tdois\ntrês"), {140, 40}, [](QLabel &) {}},
        {"disabled", QStringLiteral("apagado"), {90, 20}, [](QLabel &l) { l.setEnabled(false); }},
        {"style sheet",
         QStringLiteral("folha"),
         {90, 20},
         [](QLabel &l) { l.setStyleSheet(QStringLiteral("QLabel { color: #3a7; }")); }},
    };
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    QFont pequeno;
    pequeno.setPointSizeF(11);
    QFont sublinhado = pequeno;
    sublinhado.setUnderline(true);
    for (const Caso &c : casos) {
        for (const QFont &fonte : {medio, pequeno, sublinhado}) {
            SCOPED_TRACE(std::string(c.nome) + " " + fonte.toString().toStdString());
            RotuloMedido medido(c.texto);
            QLabel comum(c.texto);
            for (QLabel *l : {static_cast<QLabel *>(&medido), &comum}) {
                l->setFont(fonte);
                c.montar(*l);
                l->resize(c.tamanho);
            }
            const QImage esperado = comum.grab().toImage();
            EXPECT_EQ(medido.grab().toImage(), esperado);
            EXPECT_EQ(medido.grab().toImage(), esperado);
        }
    }
    // A mnemonic for a buddy is drawn underlined by the label.
    QLineEdit campo;
    RotuloMedido medido(QStringLiteral("&Nome do projeto"));
    QLabel comum(QStringLiteral("&Nome do projeto"));
    for (QLabel *l : {static_cast<QLabel *>(&medido), &comum}) {
        l->setBuddy(&campo);
        l->resize(150, 24);
    }
    EXPECT_EQ(medido.grab().toImage(), comum.grab().toImage());
}
