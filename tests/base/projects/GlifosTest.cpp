#include "base/projects/Glifos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/projects/ListaDeProjetos.h"
#include "base/projects/ProjetoNovo.h"
#include "support/TestHome.h"

namespace {

const QString kCatalogo = QStringLiteral(QUENVAR_TEST_FIXTURES "/glyphs/catalogo.tsv");

QString c(char32_t codigo)
{
    return QString::fromUcs4(&codigo, 1);
}

QStringList nomesDosGlifos(const QList<Glifos::Glifo> &glifos)
{
    QStringList out;
    for (const Glifos::Glifo &g : glifos)
        out.append(g.nome);
    return out;
}

class GlifosTest : public HomeTest
{
protected:
    GlifosTest()
    {
        ListaDeProjetos::redefinirParaTeste();
        Glifos::redefinirParaTeste(kCatalogo, [](char32_t) { return true; });
    }
    ~GlifosTest() override { Glifos::redefinirParaTeste(); }

    Glifos::Glifo porNome(const QString &nome) const
    {
        for (const Glifos::Glifo &g : Glifos::catalogo()) {
            if (g.nome == nome)
                return g;
        }
        ADD_FAILURE() << "no glyph " << nome.toStdString();
        return {};
    }

    void registrar(const QStringList &icones)
    {
        QJsonArray a;
        int i = 0;
        for (const QString &icone : icones) {
            a.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("P%1").arg(++i)},
                                 {QStringLiteral("directory"), QStringLiteral("/p/%1").arg(i)},
                                 {QStringLiteral("icon"), icone}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(a).toJson());
    }
};

} // namespace

TEST_F(GlifosTest, ReadsTheCatalogueLinesAndSkipsTheBadOnes)
{
    const QList<Glifos::Glifo> todos = Glifos::catalogo();
    ASSERT_FALSE(todos.isEmpty());
    const Glifos::Glifo primeiro = todos.first();
    EXPECT_EQ(primeiro.caractere, c(0xF0AE));
    EXPECT_EQ(primeiro.conjunto, QStringLiteral("fa"));
    EXPECT_EQ(primeiro.id(), QStringLiteral("fatasks list"));
    // zz, d800, 110000, a one-tab line and a "0x" prefix are skipped; upper-case digits read.
    EXPECT_EQ(todos.at(1).caractere, c(0xE100));
    EXPECT_EQ(todos.size(), 14);
    EXPECT_EQ(porNome(QStringLiteral("name\twith tab")).caractere, c(0xE108));
}

TEST_F(GlifosTest, KeepsOnlyWhatTheFontDraws)
{
    Glifos::redefinirParaTeste(kCatalogo, [](char32_t x) { return x != 0xE101; });
    const QStringList lidos = nomesDosGlifos(Glifos::catalogo());
    EXPECT_FALSE(lidos.contains(QStringLiteral("medical")));
    EXPECT_TRUE(lidos.contains(QStringLiteral("hospital")));
}

TEST_F(GlifosTest, WithoutTheFileTheCatalogueIsTheDefaultsUntested)
{
    Glifos::redefinirParaTeste(home.file(QStringLiteral("nada.tsv")),
                               [](char32_t) { return false; });
    const QList<Glifos::Glifo> todos = Glifos::catalogo();
    ASSERT_EQ(todos.size(), 53);
    QStringList caracteres;
    for (const Glifos::Glifo &g : todos) {
        caracteres.append(g.caractere);
        EXPECT_TRUE(g.nome.isEmpty());
    }
    EXPECT_EQ(caracteres, Glifos::padroes());
    // Told apart by their characters, the showcase holds every one of them.
    EXPECT_EQ(Glifos::vitrine().size(), 53);
}

TEST_F(GlifosTest, ScoresFollowTheRules)
{
    struct Caso
    {
        const char *texto;
        const char *nome;
        int pontos;
    };
    const Caso casos[] = {
        {"Saúde", "hospital", 101},
        {"Saúde", "medical", 104},
        {"home", "home", 105},
        {"home", "home outline", 65},
        {"home", "outline home", 45},
        {"home", "homework", 65},
        {"home", "bighomestead", 25},
        {"home", "garage", 15},
        {"home", "medical", -1},
        {"CASA azul", "casa azul", 65 + 45},
        {"casa", "house", 100 + 3},
        {"casa azul", "house", -1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.texto) + " / " + caso.nome);
        EXPECT_EQ(
            Glifos::pontos(porNome(QString::fromUtf8(caso.nome)), QString::fromUtf8(caso.texto)),
            caso.pontos);
    }
    EXPECT_EQ(Glifos::sinonimos().size(), 102);
    EXPECT_EQ(Glifos::sinonimos().value(QStringLiteral("busca")),
              (QStringList{QStringLiteral("magnify"), QStringLiteral("search")}));
}

TEST_F(GlifosTest, SearchSortsByScoreThenShorterNameThenCatalogueOrder)
{
    EXPECT_EQ(
        nomesDosGlifos(Glifos::buscar(QStringLiteral("hom"), 400)),
        (QStringList{"home", "homf", "homework", "home outline", "outline home", "bighomestead"}));
    EXPECT_EQ(nomesDosGlifos(Glifos::buscar(QStringLiteral("hom"), 2)),
              (QStringList{"home", "homf"}));
    EXPECT_TRUE(Glifos::buscar(QStringLiteral("home"), 0).isEmpty());
    EXPECT_TRUE(Glifos::buscar(QStringLiteral("zebra"), 400).isEmpty());
    EXPECT_EQ(Glifos::buscar(QStringLiteral("   "), 0), Glifos::vitrine());
    EXPECT_EQ(Glifos::buscar(QString(), 3).size(), Glifos::vitrine().size());
}

TEST_F(GlifosTest, SuggestionHashesTheLowerCaseNameIntoThePalette)
{
    // (97 * 31 + 98) % 53 = 31.
    EXPECT_EQ(Glifos::sugerido(QStringLiteral("ab")), Glifos::padroes().at(31));
    EXPECT_EQ(Glifos::sugerido(QStringLiteral("a")), c(0xF0A70));
    EXPECT_EQ(Glifos::sugerido(QStringLiteral("Horta")), Glifos::sugerido(QStringLiteral("HORTA")));
    EXPECT_EQ(Glifos::padroes().size(), 53);
    EXPECT_EQ(Glifos::palheta(), Glifos::padroes());
}

TEST_F(GlifosTest, PaletteTakesTheRegistryIconsFirst)
{
    registrar({QStringLiteral("☕"), QStringLiteral("ab"), c(0xF0AE), QString(), c(0xE102)});
    const QStringList paleta = Glifos::palheta();
    ASSERT_EQ(paleta.size(), 2 + 53);
    EXPECT_EQ(paleta.at(0), QStringLiteral("☕"));
    EXPECT_EQ(paleta.at(1), c(0xF0AE));
    EXPECT_EQ(paleta.at(2), c(0xE102));
    EXPECT_EQ(paleta.at(3), c(0xF02F));
    // "a" lands on index 44 of a palette two entries longer than the defaults.
    EXPECT_EQ(Glifos::sugerido(QStringLiteral("a")), paleta.at(97 % 55));

    // The showcase starts with the palette's glyphs that the catalogue has, once each.
    const QList<Glifos::Glifo> vitrine = Glifos::vitrine();
    ASSERT_GE(vitrine.size(), 2);
    EXPECT_EQ(vitrine.at(0).nome, QStringLiteral("tasks list"));
    EXPECT_EQ(vitrine.at(1).nome, QStringLiteral("home"));
    EXPECT_EQ(vitrine.size(), Glifos::catalogo().size());
}

TEST_F(GlifosTest, EffectiveIconIsTheChoiceOrTheSuggestionForTheTrimmedName)
{
    ProjetoNovo p;
    p.titulo = QStringLiteral("  Horta \n");
    EXPECT_EQ(p.iconeEfetivo(), Glifos::sugerido(QStringLiteral("Horta")));
    p.icone = QStringLiteral(" ");
    EXPECT_EQ(p.iconeEfetivo(), QStringLiteral(" "));
}

TEST_F(GlifosTest, TheBundledCatalogueComesFromTheInstalledIconFont)
{
    Glifos::redefinirParaTeste();
    const QList<Glifos::Glifo> todos = Glifos::catalogo();
    ASSERT_FALSE(Glifos::familia().isEmpty()) << "fonts-font-awesome is not installed";
    ASSERT_GT(todos.size(), 500);
    bool tarefas = false;
    for (const Glifos::Glifo &g : todos) {
        tarefas = tarefas || (g.caractere == c(0xF0AE) && g.nome == QStringLiteral("tasks"));
        EXPECT_TRUE(Glifos::desenhaNaTela(g.caractere)) << g.nome.toStdString();
    }
    EXPECT_TRUE(tarefas);
    EXPECT_EQ(Glifos::buscar(QStringLiteral("casa"), 1).value(0).nome, QStringLiteral("home"));
    // A private-use glyph the font lacks cannot be drawn; ordinary text can.
    EXPECT_FALSE(Glifos::desenhaNaTela(c(0xF1943)));
    EXPECT_TRUE(Glifos::desenhaNaTela(QStringLiteral("☕")));
    EXPECT_FALSE(Glifos::desenhaNaTela(QString()));
}

TEST(GlifosDaFolhaTest, TheStylesheetNamesEveryGlyphAndItsAliases)
{
    const QString folha = QStringLiteral(R"(/* a comment */
.fa-glass:before {
  content: "\f000";
}
.fa-remove:before,
.fa-close:before,
.fa-times:before {
  content: "\f00d";
}
.fa-spin {
  animation: fa-spin 2s infinite linear;
}
.fa-broken:before {
  content: "\d800";
}
.fa-shopping-cart:before { content: "\f07a"; }
)");
    const QList<std::pair<QString, char32_t>> esperados{
        {QStringLiteral("glass"), 0xF000},
        {QStringLiteral("remove"), 0xF00D},
        {QStringLiteral("close"), 0xF00D},
        {QStringLiteral("times"), 0xF00D},
        {QStringLiteral("shopping-cart"), 0xF07A},
    };
    EXPECT_EQ(Glifos::nomesDaFolha(folha), esperados);
    EXPECT_TRUE(Glifos::nomesDaFolha(QString()).isEmpty());
}

// The installed icon font's own stylesheet: a glyph's name draws as its character, and a
// character or an emoji as itself.
TEST(GlifosDaFolhaTest, AStoredIconDrawsAsItsGlyph)
{
    const QString carrinho = QString(QChar(0xF07A));
    const struct
    {
        QString icone;
        QString glifo;
    } casos[] = {
        {QStringLiteral("shopping-cart"), carrinho},
        {QStringLiteral("fa-shopping-cart"), carrinho},
        {QStringLiteral("fa fa-shopping-cart"), carrinho},
        {QStringLiteral(" Shopping Cart "), carrinho},
        {QStringLiteral("automobile"), QString(QChar(0xF1B9))},
        {QString(QChar(0xF0AE)), QString(QChar(0xF0AE))},
        {QStringLiteral("☕"), QStringLiteral("☕")},
        {QStringLiteral("👩‍💻"), QStringLiteral("👩‍💻")},
        {QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("no-such-glyph"), QString()},
        {QStringLiteral("ab"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.icone.toStdString());
        EXPECT_EQ(Glifos::glifoDoIcone(c.icone), c.glifo);
    }
}
