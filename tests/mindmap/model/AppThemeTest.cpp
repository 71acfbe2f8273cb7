#include "mindmap/model/AppTheme.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonDocument>
#include <QPalette>
#include <QWidget>

#include "mindmap/model/VuvudiriziNode.h"
#include "platform/DefaultsTipados.h"
#include "support/TestHome.h"

namespace {

AppTheme temaImportado(const QString &id)
{
    AppTheme t = AppTheme::zedLight();
    t.id = id;
    t.name = QStringLiteral("Imported");
    return t;
}

QColor corDoSistema(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

TEST(AppThemeTest, TheElevenBuiltInThemesComeFirstInTheirOrder)
{
    QStringList ids;
    for (const AppTheme &t : AppTheme::builtIn())
        ids.append(t.id);
    EXPECT_EQ(ids,
              QStringList({"system",
                           "vscode-dark",
                           "vscode-light",
                           "one-dark",
                           "dracula",
                           "nord",
                           "catppuccin-mocha",
                           "tokyo-night",
                           "github-dark",
                           "solarized-dark",
                           "zed-light"}));
    EXPECT_EQ(AppTheme::dracula().branch, QStringLiteral("#BD93F9"));
    EXPECT_EQ(AppTheme::dracula().selection, QStringLiteral("#BD93F9"));
    EXPECT_EQ(AppTheme::zedLight().searchHighlight, QStringLiteral("#FFF3A3"));
    EXPECT_TRUE(AppTheme::system().linkedColorHexes().isEmpty());
}

TEST(AppThemeTest, LookupIsExactAndBuiltInThemesWinOverImportedOnes)
{
    const QList<AppTheme> imported
        = {temaImportado(QStringLiteral("nord")), temaImportado(QStringLiteral("mine"))};
    for (const QString &id : {QString(), QStringLiteral("Dracula"), QStringLiteral("deleted")})
        EXPECT_EQ(AppTheme::theme(id, imported), AppTheme::system()) << id.toStdString();
    EXPECT_EQ(AppTheme::all(imported).size(), 13);
    EXPECT_EQ(AppTheme::all(imported).at(11), imported.at(0));
    EXPECT_EQ(AppTheme::theme(QStringLiteral("nord"), imported), AppTheme::nord());
    EXPECT_EQ(AppTheme::theme(QStringLiteral("mine"), imported), imported.at(1));
    EXPECT_EQ(AppTheme::all(), AppTheme::builtIn());
}

TEST(AppThemeTest, ThePreferredDefaultIsStoredAsAKnownThemesIdText)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    EXPECT_EQ(AppTheme::preferredDefaultID(defaults), QStringLiteral("system"));
    AppTheme::setPreferredDefault(QStringLiteral("vscode-dark"), defaults);
    EXPECT_EQ(AppTheme::preferredDefaultID(defaults), QStringLiteral("vscode-dark"));
    EXPECT_EQ(AppTheme::preferredDefault(defaults), AppTheme::vsCodeDark());

    AppTheme::setPreferredDefault(QStringLiteral("nope"), defaults);
    const DefaultsTipados reread(home.file(QStringLiteral("prefs")));
    EXPECT_EQ(reread.string(AppTheme::preferredThemeKey), QStringLiteral("system"));

    // A stored id that no theme has any more reads as the system theme.
    defaults.setString(AppTheme::preferredThemeKey, QStringLiteral("gone"));
    EXPECT_EQ(AppTheme::preferredDefaultID(defaults), QStringLiteral("system"));

    // The standard suite lives in the config home.
    AppTheme::setPreferredDefault(QStringLiteral("nord"));
    EXPECT_EQ(DefaultsTipados(home.file(QStringLiteral(".config/quenvar")))
                  .string(AppTheme::preferredThemeKey),
              QStringLiteral("nord"));
    EXPECT_EQ(AppTheme::preferredDefault(), AppTheme::nord());
}

TEST(AppThemeTest, DarknessFollowsTheSchemeOnlyForTheSystemTheme)
{
    using S = AppTheme::ColorScheme;
    EXPECT_TRUE(AppTheme::system().resolvesAsDark(S::dark));
    EXPECT_FALSE(AppTheme::system().resolvesAsDark(S::light));
    EXPECT_FALSE(AppTheme::zedLight().resolvesAsDark(S::dark));
    EXPECT_TRUE(AppTheme::nord().resolvesAsDark(S::light));
}

TEST(AppThemeTest, TheSystemThemeDrawsWithThePlatformsColours)
{
    const AppTheme &t = AppTheme::system();
    EXPECT_EQ(t.canvasBackgroundColor(), corDoSistema(QPalette::Base));
    EXPECT_EQ(t.chromeBackgroundColor(), corDoSistema(QPalette::Window));
    EXPECT_EQ(t.mapSurfaceForegroundColor(), corDoSistema(QPalette::WindowText));
    EXPECT_EQ(t.mapSurfaceSecondaryTextColor(), corDoSistema(QPalette::PlaceholderText));
    EXPECT_EQ(t.selectionColor(), corDoSistema(QPalette::Highlight));
    EXPECT_EQ(t.branchColor().rgb(), corDoSistema(QPalette::Highlight).rgb());
    EXPECT_NEAR(t.branchColor().alphaF(), 0.75, 0.01);
    EXPECT_NEAR(t.gridColor().alphaF(), corDoSistema(QPalette::WindowText).alphaF() * 0.06, 0.01);
    EXPECT_NEAR(
        t.edgeColor().alphaF(), corDoSistema(QPalette::PlaceholderText).alphaF() * 0.55, 0.01);
    EXPECT_NEAR(t.searchHighlightColor().alphaF(), 0.28, 0.01);
    EXPECT_FALSE(t.defaultFill(true) || t.defaultFill(false));
    EXPECT_FALSE(t.defaultText(true) || t.defaultText(false));
    EXPECT_FALSE(t.resolvedBranchHex(NodeStyle{}));
    EXPECT_EQ(t.resolvedTextColor(NodeStyle{}, true, false), corDoSistema(QPalette::WindowText));

    // A palette text that does not read as a colour falls back the same way.
    AppTheme broken = AppTheme::nord();
    broken.canvasBackground = QStringLiteral("#12");
    EXPECT_EQ(broken.canvasBackgroundColor(), corDoSistema(QPalette::Base));
    EXPECT_EQ(AppTheme::nord().canvasBackgroundColor(), QColor(0x2E, 0x34, 0x40));
    // The chrome never takes the palette's colours.
    EXPECT_EQ(AppTheme::nord().chromeBackgroundColor(), corDoSistema(QPalette::Window));
    EXPECT_EQ(AppTheme::nord().mapSurfaceBackgroundColor(), QColor(0x3B, 0x42, 0x52));
}

TEST(AppThemeTest, ANodesColoursComeFromItsStyleFirstAndThePaletteSecond)
{
    NodeStyle style;
    style.fillHex = QStringLiteral(" #ff8800 ");
    EXPECT_EQ(AppTheme::nord().resolvedFillHex(style, false), QStringLiteral("#ff8800"));
    EXPECT_EQ(AppTheme::nord().resolvedFillHex(NodeStyle{}, true), QStringLiteral("#5E81AC"));

    AppTheme edgeOnly = AppTheme::nord();
    edgeOnly.branch.clear();
    EXPECT_EQ(edgeOnly.resolvedBranchHex(NodeStyle{}), QStringLiteral("#4C566A"));

    // Text: placeholder, own text, contrast of own fill, theme text, contrast of theme fill.
    const AppTheme &t = AppTheme::zedLight();
    EXPECT_EQ(t.resolvedTextColor(style, false, true), QColor(0x6B, 0x6B, 0x6B));
    NodeStyle ownText;
    ownText.textHex = QStringLiteral("#123456");
    ownText.fillHex = QStringLiteral("#000000");
    EXPECT_EQ(t.resolvedTextColor(ownText, false, false), QColor(0x12, 0x34, 0x56));
    ownText.textHex = QStringLiteral("not a colour");
    EXPECT_EQ(t.resolvedTextColor(ownText, false, false), QColor(Qt::white));
    EXPECT_EQ(t.resolvedTextColor(NodeStyle{}, true, false), QColor(0x1A, 0x1A, 0x1A));
    AppTheme fillOnly = AppTheme::vsCodeDark();
    fillOnly.rootText.clear();
    EXPECT_EQ(fillOnly.resolvedTextColor(NodeStyle{}, true, false), QColor(Qt::white));
}

TEST(AppThemeTest, RemappingMovesAColourToTheSameRoleOfTheNewTheme)
{
    struct Caso
    {
        std::optional<QString> hex;
        const AppTheme &from;
        const AppTheme &to;
        std::optional<QString> expected;
    };
    const Caso cases[] = {
        {QStringLiteral("#264f78"),
         AppTheme::vsCodeDark(),
         AppTheme::dracula(),
         QStringLiteral("#44475A")},
        {QStringLiteral("#6A6A6A"),
         AppTheme::vsCodeDark(),
         AppTheme::dracula(),
         QStringLiteral("#BD93F9")},
        {QStringLiteral("#1E1E1E"),
         AppTheme::vsCodeDark(),
         AppTheme::dracula(),
         QStringLiteral("#1E1E1E")},
        {QStringLiteral(" #abcdef"),
         AppTheme::vsCodeDark(),
         AppTheme::dracula(),
         QStringLiteral(" #abcdef")},
        {QStringLiteral("  "), AppTheme::vsCodeDark(), AppTheme::dracula(), std::nullopt},
        {std::nullopt, AppTheme::vsCodeDark(), AppTheme::dracula(), std::nullopt},
        {QStringLiteral("#1A1A1A"),
         AppTheme::zedLight(),
         AppTheme::nord(),
         QStringLiteral("#ECEFF4")},
        {QStringLiteral("#BD93F9"),
         AppTheme::dracula(),
         AppTheme::nord(),
         QStringLiteral("#88C0D0")},
        {QStringLiteral("#264F78"), AppTheme::vsCodeDark(), AppTheme::system(), std::nullopt},
        {QStringLiteral("#FF0000"),
         AppTheme::vsCodeDark(),
         AppTheme::system(),
         QStringLiteral("#FF0000")},
        {QStringLiteral("#FFFFFF"),
         AppTheme::system(),
         AppTheme::nord(),
         QStringLiteral("#FFFFFF")},
    };
    for (const Caso &c : cases) {
        SCOPED_TRACE(c.hex.value_or(QStringLiteral("(none)")).toStdString() + " from "
                     + c.from.id.toStdString() + " to " + c.to.id.toStdString());
        EXPECT_EQ(AppTheme::remapLinkedHex(c.hex, c.from, c.to), c.expected);
    }
    EXPECT_TRUE(AppTheme::dracula().linkedColorHexes().contains(QStringLiteral("#BD93F9")));
    EXPECT_EQ(AppTheme::dracula().linkedColorHexes().size(), 6);
}

TEST(AppThemeTest, ColourChoicesStartFromTheThemeAndListEachColourOnce)
{
    AppTheme t = AppTheme::nord();
    t.selection = QStringLiteral("#d6eaf8"); // the accent fill "Sky"
    const QList<NodeColorPalette::Choice> fills = NodeColorPalette::fills(t);
    ASSERT_GE(fills.size(), 4);
    EXPECT_EQ(fills.at(0), (NodeColorPalette::Choice{QStringLiteral("Theme"), QString()}));
    EXPECT_EQ(fills.at(1),
              (NodeColorPalette::Choice{QStringLiteral("Root"), QStringLiteral("#5E81AC")}));
    EXPECT_EQ(fills.at(3),
              (NodeColorPalette::Choice{QStringLiteral("Accent"), QStringLiteral("#d6eaf8")}));
    int sky = 0;
    for (const NodeColorPalette::Choice &c : fills)
        sky += c.hex.compare(QStringLiteral("#D6EAF8"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    EXPECT_EQ(sky, 1);
    EXPECT_EQ(fills.size(), 1 + 3 + 7);

    // A theme without colours offers exactly the fixed lists.
    const QList<NodeColorPalette::Choice> systemTexts = NodeColorPalette::texts(AppTheme::system());
    EXPECT_EQ(systemTexts, NodeColorPalette::texts());
    EXPECT_EQ(NodeColorPalette::branches(AppTheme::dracula()).at(3).name, QStringLiteral("Blue"));
    EXPECT_EQ(NodeColorPalette::stickers().size(), 18);
    EXPECT_EQ(NodeColorPalette::fills().size(), 9);
}

TEST(AppThemeTest, TheEncodedFormHasEighteenKeysInOrderAndDecodingNeedsThemAll)
{
    const QByteArray encoded = AppTheme::dracula().encode();
    EXPECT_TRUE(encoded.startsWith(
        R"({"id":"dracula","name":"Dracula","subtitle":"VS Code / Zed","isDark":true,"canvasBackground":"#282A36")"))
        << encoded.constData();
    const QJsonObject object = QJsonDocument::fromJson(encoded).object();
    EXPECT_EQ(object.size(), 18);
    EXPECT_EQ(AppTheme::fromJson(object).value(), AppTheme::dracula());

    QJsonObject missing = object;
    missing.remove("searchHighlight");
    EXPECT_FALSE(AppTheme::fromJson(missing).ok());
    QJsonObject wrongType = object;
    wrongType.insert("isDark", 1);
    EXPECT_FALSE(AppTheme::fromJson(wrongType).ok());
    wrongType = object;
    wrongType.insert("grid", QJsonValue::Null);
    EXPECT_FALSE(AppTheme::fromJson(wrongType).ok());
}

TEST(AppThemeTest, AViewReadsTheThemeSetOnItOrAboveIt)
{
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *node = new QWidget(panel);
    EXPECT_EQ(vuvudiriziTheme(node), AppTheme::system());
    setVuvudiriziTheme(&window, AppTheme::nord());
    EXPECT_EQ(vuvudiriziTheme(node), AppTheme::nord());
    setVuvudiriziTheme(panel, AppTheme::dracula());
    EXPECT_EQ(vuvudiriziTheme(node), AppTheme::dracula());
    EXPECT_EQ(vuvudiriziTheme(&window), AppTheme::nord());
    setVuvudiriziTheme(panel, std::nullopt);
    EXPECT_EQ(vuvudiriziTheme(node), AppTheme::nord());
}
