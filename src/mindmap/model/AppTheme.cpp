#include "mindmap/model/AppTheme.h"

#include <array>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QPalette>
#include <QVariant>

#include "mindmap/model/ColorContrast.h"
#include "mindmap/model/HexColor.h"
#include "mindmap/model/SystemColors.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "platform/DefaultsTipados.h"

namespace {

// The fourteen palette fields, in the order of the encoded form.
using PaletaDoTema = std::array<const char *, 14>;

const std::array<QString AppTheme::*, 14> kCamposDaPaleta = {
    &AppTheme::canvasBackground,
    &AppTheme::grid,
    &AppTheme::chromeBackground,
    &AppTheme::chromeForeground,
    &AppTheme::secondaryText,
    &AppTheme::separator,
    &AppTheme::rootFill,
    &AppTheme::rootText,
    &AppTheme::nodeFill,
    &AppTheme::nodeText,
    &AppTheme::branch,
    &AppTheme::edge,
    &AppTheme::selection,
    &AppTheme::searchHighlight,
};

const std::array<const char *, 14> kChavesDaPaleta = {
    "canvasBackground",
    "grid",
    "chromeBackground",
    "chromeForeground",
    "secondaryText",
    "separator",
    "rootFill",
    "rootText",
    "nodeFill",
    "nodeText",
    "branch",
    "edge",
    "selection",
    "searchHighlight",
};

const char *const kPropriedadeDoTema = "vuvudiriziTheme";

AppTheme feito(const QString &id,
               const QString &name,
               const QString &subtitle,
               bool isDark,
               const PaletaDoTema &cores)
{
    AppTheme t;
    t.id = id;
    t.name = name;
    t.subtitle = subtitle;
    t.isDark = isDark;
    for (size_t i = 0; i < kCamposDaPaleta.size(); ++i)
        t.*kCamposDaPaleta[i] = QString::fromLatin1(cores[i]);
    return t;
}

QColor comOpacidadeDoTema(const QColor &c, double opacity)
{
    return SystemColors::withOpacity(c, opacity);
}

// The platform colours the palette falls back to.
QColor corDeFundoDeTexto()
{
    return SystemColors::textBackground();
}
QColor corPrimaria()
{
    return SystemColors::primary();
}
QColor corSecundaria()
{
    return SystemColors::secondary();
}
QColor corDeDestaque()
{
    return SystemColors::accent();
}

// The first palette text that reads as a colour, else the fallback.
QColor primeiraCorLegivel(std::initializer_list<QString> hexes, const QColor &fallback)
{
    for (const QString &hex : hexes) {
        if (hex.isEmpty())
            continue;
        if (const std::optional<QColor> c = HexColor::color(hex))
            return *c;
    }
    return fallback;
}

std::optional<QString> seNaoVazio(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> aparadoSeNaoVazio(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QString textoJsonCompacto(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

const AppTheme &AppTheme::system()
{
    static const AppTheme tema = feito(QStringLiteral("system"),
                                       QStringLiteral("System"),
                                       QStringLiteral("Follows the system appearance"),
                                       false,
                                       {"", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    return tema;
}

const AppTheme &AppTheme::vsCodeDark()
{
    static const AppTheme tema = feito(QStringLiteral("vscode-dark"),
                                       QStringLiteral("Dark+"),
                                       QStringLiteral("VS Code"),
                                       true,
                                       {"#1E1E1E",
                                        "#2A2A2A",
                                        "#252526",
                                        "#CCCCCC",
                                        "#858585",
                                        "#3C3C3C",
                                        "#264F78",
                                        "#FFFFFF",
                                        "#2D2D30",
                                        "#D4D4D4",
                                        "#569CD6",
                                        "#6A6A6A",
                                        "#007ACC",
                                        "#613214"});
    return tema;
}

const AppTheme &AppTheme::vsCodeLight()
{
    static const AppTheme tema = feito(QStringLiteral("vscode-light"),
                                       QStringLiteral("Light+"),
                                       QStringLiteral("VS Code"),
                                       false,
                                       {"#FFFFFF",
                                        "#E8E8E8",
                                        "#F3F3F3",
                                        "#333333",
                                        "#6E6E6E",
                                        "#E0E0E0",
                                        "#ADD6FF",
                                        "#000000",
                                        "#F3F3F3",
                                        "#333333",
                                        "#001080",
                                        "#A0A0A0",
                                        "#0078D4",
                                        "#FFE066"});
    return tema;
}

const AppTheme &AppTheme::oneDark()
{
    static const AppTheme tema = feito(QStringLiteral("one-dark"),
                                       QStringLiteral("One Dark"),
                                       QStringLiteral("Atom / Zed"),
                                       true,
                                       {"#282C34",
                                        "#2F343E",
                                        "#21252B",
                                        "#ABB2BF",
                                        "#5C6370",
                                        "#3E4451",
                                        "#3E4451",
                                        "#E5C07B",
                                        "#2C313A",
                                        "#ABB2BF",
                                        "#61AFEF",
                                        "#4B5263",
                                        "#528BFF",
                                        "#5C3A1E"});
    return tema;
}

const AppTheme &AppTheme::dracula()
{
    static const AppTheme tema = feito(QStringLiteral("dracula"),
                                       QStringLiteral("Dracula"),
                                       QStringLiteral("VS Code / Zed"),
                                       true,
                                       {"#282A36",
                                        "#323442",
                                        "#21222C",
                                        "#F8F8F2",
                                        "#6272A4",
                                        "#44475A",
                                        "#44475A",
                                        "#FF79C6",
                                        "#343746",
                                        "#F8F8F2",
                                        "#BD93F9",
                                        "#6272A4",
                                        "#BD93F9",
                                        "#4D3800"});
    return tema;
}

const AppTheme &AppTheme::nord()
{
    static const AppTheme tema = feito(QStringLiteral("nord"),
                                       QStringLiteral("Nord"),
                                       QStringLiteral("Arctic / VS Code"),
                                       true,
                                       {"#2E3440",
                                        "#3B4252",
                                        "#3B4252",
                                        "#ECEFF4",
                                        "#D8DEE9",
                                        "#4C566A",
                                        "#5E81AC",
                                        "#ECEFF4",
                                        "#3B4252",
                                        "#E5E9F0",
                                        "#88C0D0",
                                        "#4C566A",
                                        "#81A1C1",
                                        "#4C3A1A"});
    return tema;
}

const AppTheme &AppTheme::catppuccinMocha()
{
    static const AppTheme tema = feito(QStringLiteral("catppuccin-mocha"),
                                       QStringLiteral("Catppuccin Mocha"),
                                       QStringLiteral("Zed / VS Code"),
                                       true,
                                       {"#1E1E2E",
                                        "#313244",
                                        "#181825",
                                        "#CDD6F4",
                                        "#A6ADC8",
                                        "#45475A",
                                        "#89B4FA",
                                        "#1E1E2E",
                                        "#313244",
                                        "#CDD6F4",
                                        "#CBA6F7",
                                        "#585B70",
                                        "#89B4FA",
                                        "#5C4015"});
    return tema;
}

const AppTheme &AppTheme::tokyoNight()
{
    static const AppTheme tema = feito(QStringLiteral("tokyo-night"),
                                       QStringLiteral("Tokyo Night"),
                                       QStringLiteral("VS Code"),
                                       true,
                                       {"#1A1B26",
                                        "#24283B",
                                        "#16161E",
                                        "#A9B1D6",
                                        "#565F89",
                                        "#292E42",
                                        "#7AA2F7",
                                        "#1A1B26",
                                        "#24283B",
                                        "#C0CAF5",
                                        "#BB9AF7",
                                        "#3B4261",
                                        "#7AA2F7",
                                        "#4A3A10"});
    return tema;
}

const AppTheme &AppTheme::githubDark()
{
    static const AppTheme tema = feito(QStringLiteral("github-dark"),
                                       QStringLiteral("GitHub Dark"),
                                       QStringLiteral("VS Code"),
                                       true,
                                       {"#0D1117",
                                        "#161B22",
                                        "#010409",
                                        "#E6EDF3",
                                        "#8B949E",
                                        "#30363D",
                                        "#1F6FEB",
                                        "#FFFFFF",
                                        "#161B22",
                                        "#E6EDF3",
                                        "#58A6FF",
                                        "#30363D",
                                        "#1F6FEB",
                                        "#3D2E00"});
    return tema;
}

const AppTheme &AppTheme::solarizedDark()
{
    static const AppTheme tema = feito(QStringLiteral("solarized-dark"),
                                       QStringLiteral("Solarized Dark"),
                                       QStringLiteral("Classic"),
                                       true,
                                       {"#002B36",
                                        "#073642",
                                        "#073642",
                                        "#93A1A1",
                                        "#657B83",
                                        "#586E75",
                                        "#268BD2",
                                        "#FDF6E3",
                                        "#073642",
                                        "#839496",
                                        "#2AA198",
                                        "#586E75",
                                        "#268BD2",
                                        "#5C4400"});
    return tema;
}

const AppTheme &AppTheme::zedLight()
{
    static const AppTheme tema = feito(QStringLiteral("zed-light"),
                                       QStringLiteral("Zed Light"),
                                       QStringLiteral("Zed-inspired"),
                                       false,
                                       {"#FAFAFA",
                                        "#EDEDED",
                                        "#F5F5F5",
                                        "#1A1A1A",
                                        "#6B6B6B",
                                        "#E0E0E0",
                                        "#E8F0FE",
                                        "#1A1A1A",
                                        "#FFFFFF",
                                        "#1A1A1A",
                                        "#5B8DEF",
                                        "#C8C8C8",
                                        "#5B8DEF",
                                        "#FFF3A3"});
    return tema;
}

const QList<AppTheme> &AppTheme::builtIn()
{
    static const QList<AppTheme> temas = {system(),
                                          vsCodeDark(),
                                          vsCodeLight(),
                                          oneDark(),
                                          dracula(),
                                          nord(),
                                          catppuccinMocha(),
                                          tokyoNight(),
                                          githubDark(),
                                          solarizedDark(),
                                          zedLight()};
    return temas;
}

Result<AppTheme> AppTheme::fromJson(const QJsonObject &object)
{
    AppTheme t;
    const std::array<std::pair<const char *, QString AppTheme::*>, 3> identity = {
        std::pair{"id", &AppTheme::id},
        std::pair{"name", &AppTheme::name},
        std::pair{"subtitle", &AppTheme::subtitle},
    };
    auto lerTexto = [&](const char *key, QString AppTheme::*field) -> std::optional<Error> {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined())
            return Error{0, QStringLiteral("Key \"%1\" not found.").arg(QLatin1String(key))};
        if (!v.isString())
            return Error{0, QStringLiteral("Expected a string at %1.").arg(QLatin1String(key))};
        t.*field = v.toString();
        return std::nullopt;
    };
    for (const auto &[key, field] : identity) {
        if (const std::optional<Error> e = lerTexto(key, field))
            return *e;
    }
    const QJsonValue dark = object.value(QStringLiteral("isDark"));
    if (dark.isUndefined())
        return Result<AppTheme>::failure(QStringLiteral("Key \"isDark\" not found."));
    if (!dark.isBool())
        return Result<AppTheme>::failure(QStringLiteral("Expected a Boolean at isDark."));
    t.isDark = dark.toBool();
    for (size_t i = 0; i < kCamposDaPaleta.size(); ++i) {
        if (const std::optional<Error> e = lerTexto(kChavesDaPaleta[i], kCamposDaPaleta[i]))
            return *e;
    }
    return t;
}

QJsonObject AppTheme::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("subtitle"), subtitle},
                       {QStringLiteral("isDark"), isDark}};
    for (size_t i = 0; i < kCamposDaPaleta.size(); ++i)
        object.insert(QLatin1String(kChavesDaPaleta[i]), this->*kCamposDaPaleta[i]);
    return object;
}

QByteArray AppTheme::encode() const
{
    QStringList members = {
        QStringLiteral("\"id\":") + textoJsonCompacto(id),
        QStringLiteral("\"name\":") + textoJsonCompacto(name),
        QStringLiteral("\"subtitle\":") + textoJsonCompacto(subtitle),
        QStringLiteral("\"isDark\":") + textoJsonCompacto(isDark),
    };
    for (size_t i = 0; i < kCamposDaPaleta.size(); ++i)
        members.append(QStringLiteral("\"%1\":%2")
                           .arg(QLatin1String(kChavesDaPaleta[i]),
                                textoJsonCompacto(this->*kCamposDaPaleta[i])));
    return (QStringLiteral("{") + members.join(QStringLiteral(",")) + QStringLiteral("}")).toUtf8();
}

QList<AppTheme> AppTheme::all(const QList<AppTheme> &imported)
{
    return builtIn() + imported;
}

AppTheme AppTheme::theme(const QString &id, const QList<AppTheme> &imported)
{
    for (const AppTheme &t : builtIn()) {
        if (t.id == id)
            return t;
    }
    for (const AppTheme &t : imported) {
        if (t.id == id)
            return t;
    }
    return system();
}

bool AppTheme::resolvesAsDark(ColorScheme scheme) const
{
    return isSystem() ? scheme == ColorScheme::dark : isDark;
}

QString AppTheme::preferredDefaultID(const DefaultsTipados &defaults)
{
    const QString stored = defaults.string(preferredThemeKey).value_or(QStringLiteral("system"));
    return theme(stored).id;
}

QString AppTheme::preferredDefaultID()
{
    return preferredDefaultID(DefaultsTipados::standard());
}

AppTheme AppTheme::preferredDefault(const DefaultsTipados &defaults)
{
    return theme(preferredDefaultID(defaults));
}

AppTheme AppTheme::preferredDefault()
{
    return preferredDefault(DefaultsTipados::standard());
}

void AppTheme::setPreferredDefault(const QString &id, DefaultsTipados &defaults)
{
    defaults.setString(preferredThemeKey, theme(id).id);
}

void AppTheme::setPreferredDefault(const QString &id)
{
    setPreferredDefault(id, DefaultsTipados::standard());
}

QColor AppTheme::color(const QString &hex, const QColor &fallback)
{
    return primeiraCorLegivel({hex}, fallback);
}

QColor AppTheme::canvasBackgroundColor() const
{
    return color(canvasBackground, corDeFundoDeTexto());
}

QColor AppTheme::gridColor() const
{
    return color(grid, comOpacidadeDoTema(corPrimaria(), 0.06));
}

QColor AppTheme::chromeBackgroundColor() const
{
    return SystemColors::window();
}

QColor AppTheme::chromeForegroundColor() const
{
    return corPrimaria();
}

QColor AppTheme::chromeSecondaryTextColor() const
{
    return corSecundaria();
}

QColor AppTheme::mapSurfaceBackgroundColor() const
{
    return primeiraCorLegivel({chromeBackground, nodeFill, canvasBackground}, corDeFundoDeTexto());
}

QColor AppTheme::mapSurfaceForegroundColor() const
{
    return primeiraCorLegivel({chromeForeground, nodeText}, corPrimaria());
}

QColor AppTheme::mapSurfaceSecondaryTextColor() const
{
    return color(secondaryText, corSecundaria());
}

QColor AppTheme::selectionColor() const
{
    return color(selection, corDeDestaque());
}

QColor AppTheme::edgeColor() const
{
    return color(edge, comOpacidadeDoTema(corSecundaria(), 0.55));
}

QColor AppTheme::branchColor() const
{
    return color(branch, comOpacidadeDoTema(corDeDestaque(), 0.75));
}

QColor AppTheme::searchHighlightColor() const
{
    // The platform has no yellow of its own here; this is the usual system yellow.
    return color(searchHighlight, comOpacidadeDoTema(QColor(255, 204, 0), 0.28));
}

std::optional<QString> AppTheme::defaultFill(bool isRoot) const
{
    return seNaoVazio(isRoot ? rootFill : nodeFill);
}

std::optional<QString> AppTheme::defaultText(bool isRoot) const
{
    return seNaoVazio(isRoot ? rootText : nodeText);
}

std::optional<QString> AppTheme::resolvedFillHex(const NodeStyle &style, bool isRoot) const
{
    if (const std::optional<QString> own = aparadoSeNaoVazio(style.fillHex))
        return own;
    return defaultFill(isRoot);
}

std::optional<QString> AppTheme::resolvedBranchHex(const NodeStyle &style) const
{
    if (const std::optional<QString> own = aparadoSeNaoVazio(style.branchHex))
        return own;
    if (!branch.isEmpty())
        return branch;
    return seNaoVazio(edge);
}

QColor AppTheme::resolvedTextColor(const NodeStyle &style, bool isRoot, bool isPlaceholder) const
{
    if (isPlaceholder)
        return HexColor::color(secondaryText).value_or(corSecundaria());
    if (const std::optional<QString> own = aparadoSeNaoVazio(style.textHex)) {
        if (const std::optional<QColor> c = HexColor::color(*own))
            return *c;
    }
    if (const std::optional<QString> fill = aparadoSeNaoVazio(style.fillHex)) {
        if (const std::optional<QString> text = ColorContrast::contrastingTextHex(fill)) {
            if (const std::optional<QColor> c = HexColor::color(*text))
                return *c;
        }
    }
    const QString &themeText = isRoot ? rootText : nodeText;
    if (!themeText.isEmpty()) {
        if (const std::optional<QColor> c = HexColor::color(themeText))
            return *c;
    }
    const QString &themeFill = isRoot ? rootFill : nodeFill;
    if (!themeFill.isEmpty()) {
        if (const std::optional<QString> text = ColorContrast::contrastingTextHex(themeFill)) {
            if (const std::optional<QColor> c = HexColor::color(*text))
                return *c;
        }
    }
    return corPrimaria();
}

QSet<QString> AppTheme::linkedColorHexes() const
{
    QSet<QString> out;
    for (const QString &hex : {rootFill, rootText, nodeFill, nodeText, branch, edge, selection}) {
        const QString t = hex.trimmed().toUpper();
        if (!t.isEmpty())
            out.insert(t);
    }
    return out;
}

std::optional<QString> AppTheme::remapLinkedHex(const std::optional<QString> &hex,
                                                const AppTheme &from,
                                                const AppTheme &to)
{
    if (!hex)
        return std::nullopt;
    const QString trimmed = hex->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    auto igual = [&](const QString &old) {
        return !old.isEmpty() && old.compare(trimmed, Qt::CaseInsensitive) == 0;
    };
    std::optional<QString> replacement;
    bool matched = true;
    if (igual(from.rootFill))
        replacement = to.rootFill;
    else if (igual(from.nodeFill))
        replacement = to.nodeFill;
    else if (igual(from.rootText))
        replacement = to.rootText;
    else if (igual(from.nodeText))
        replacement = to.nodeText;
    else if (igual(from.branch) || igual(from.edge))
        replacement = to.branch.isEmpty() ? to.edge : to.branch;
    else if (igual(from.selection))
        replacement = to.selection;
    else
        matched = false;
    if (!matched)
        return hex;
    return seNaoVazio(*replacement);
}

// ---- the theme of a view ----

const AppTheme &VuvudiriziThemeKey::defaultValue()
{
    return AppTheme::system();
}

AppTheme vuvudiriziTheme(const QObject *view)
{
    for (const QObject *o = view; o; o = o->parent()) {
        const QVariant v = o->property(kPropriedadeDoTema);
        if (v.canConvert<AppTheme>())
            return v.value<AppTheme>();
    }
    return VuvudiriziThemeKey::defaultValue();
}

void setVuvudiriziTheme(QObject *view, const std::optional<AppTheme> &theme)
{
    view->setProperty(kPropriedadeDoTema, theme ? QVariant::fromValue(*theme) : QVariant());
}

// ---- NodeColorPalette ----

const QList<NodeColorPalette::Choice> &NodeColorPalette::accentFills()
{
    static const QList<Choice> lista = {
        {QStringLiteral("Sky"), QStringLiteral("#D6EAF8")},
        {QStringLiteral("Mint"), QStringLiteral("#D5F5E3")},
        {QStringLiteral("Lemon"), QStringLiteral("#FCF3CF")},
        {QStringLiteral("Peach"), QStringLiteral("#FADBD8")},
        {QStringLiteral("Lavender"), QStringLiteral("#E8DAEF")},
        {QStringLiteral("Coral"), QStringLiteral("#F5B7B1")},
        {QStringLiteral("Slate"), QStringLiteral("#D5D8DC")},
        {QStringLiteral("Ink"), QStringLiteral("#2C3E50")},
    };
    return lista;
}

const QList<NodeColorPalette::Choice> &NodeColorPalette::accentBranches()
{
    static const QList<Choice> lista = {
        {QStringLiteral("Blue"), QStringLiteral("#5DADE2")},
        {QStringLiteral("Green"), QStringLiteral("#58D68D")},
        {QStringLiteral("Orange"), QStringLiteral("#F5B041")},
        {QStringLiteral("Purple"), QStringLiteral("#AF7AC5")},
        {QStringLiteral("Red"), QStringLiteral("#EC7063")},
        {QStringLiteral("Gray"), QStringLiteral("#85929E")},
    };
    return lista;
}

const QList<NodeColorPalette::Choice> &NodeColorPalette::accentTexts()
{
    static const QList<Choice> lista = {
        {QStringLiteral("Ink"), QStringLiteral("#1C1C1E")},
        {QStringLiteral("White"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("Blue"), QStringLiteral("#1A5276")},
        {QStringLiteral("Green"), QStringLiteral("#196F3D")},
    };
    return lista;
}

const QList<NodeColorPalette::Choice> &NodeColorPalette::fills()
{
    static const QList<Choice> lista
        = QList<Choice>{{QStringLiteral("Theme"), QString()}} + accentFills();
    return lista;
}

const QList<NodeColorPalette::Choice> &NodeColorPalette::branches()
{
    static const QList<Choice> lista
        = QList<Choice>{{QStringLiteral("Theme"), QString()}} + accentBranches();
    return lista;
}

const QList<NodeColorPalette::Choice> &NodeColorPalette::texts()
{
    static const QList<Choice> lista
        = QList<Choice>{{QStringLiteral("Auto"), QString()}} + accentTexts();
    return lista;
}

const QStringList &NodeColorPalette::stickers()
{
    static const QStringList lista = {
        QStringLiteral("star.fill"),
        QStringLiteral("heart.fill"),
        QStringLiteral("bolt.fill"),
        QStringLiteral("flag.fill"),
        QStringLiteral("lightbulb.fill"),
        QStringLiteral("bookmark.fill"),
        QStringLiteral("checkmark.circle.fill"),
        QStringLiteral("exclamationmark.triangle.fill"),
        QStringLiteral("leaf.fill"),
        QStringLiteral("flame.fill"),
        QStringLiteral("person.fill"),
        QStringLiteral("house.fill"),
        QStringLiteral("briefcase.fill"),
        QStringLiteral("cart.fill"),
        QStringLiteral("airplane"),
        QStringLiteral("car.fill"),
        QStringLiteral("book.fill"),
        QStringLiteral("music.note"),
    };
    return lista;
}

void NodeColorPalette::appendUnique(const QString &hex, const QString &name, QList<Choice> &into)
{
    const QString trimmed = hex.trimmed();
    if (trimmed.isEmpty())
        return;
    for (const Choice &c : std::as_const(into)) {
        if (c.hex.compare(trimmed, Qt::CaseInsensitive) == 0)
            return;
    }
    into.append({name, trimmed});
}

namespace {

QList<NodeColorPalette::Choice>
escolhasDoTema(const QString &first,
               std::initializer_list<std::pair<QString, QString>> own,
               const QList<NodeColorPalette::Choice> &accents)
{
    QList<NodeColorPalette::Choice> out = {{first, QString()}};
    for (const auto &[hex, name] : own)
        NodeColorPalette::appendUnique(hex, name, out);
    for (const NodeColorPalette::Choice &c : accents)
        NodeColorPalette::appendUnique(c.hex, c.name, out);
    return out;
}

} // namespace

QList<NodeColorPalette::Choice> NodeColorPalette::fills(const AppTheme &theme)
{
    return escolhasDoTema(QStringLiteral("Theme"),
                          {{theme.rootFill, QStringLiteral("Root")},
                           {theme.nodeFill, QStringLiteral("Node")},
                           {theme.selection, QStringLiteral("Accent")}},
                          accentFills());
}

QList<NodeColorPalette::Choice> NodeColorPalette::texts(const AppTheme &theme)
{
    return escolhasDoTema(QStringLiteral("Auto"),
                          {{theme.rootText, QStringLiteral("Root")},
                           {theme.nodeText, QStringLiteral("Node")},
                           {theme.secondaryText, QStringLiteral("Muted")}},
                          accentTexts());
}

QList<NodeColorPalette::Choice> NodeColorPalette::branches(const AppTheme &theme)
{
    return escolhasDoTema(QStringLiteral("Theme"),
                          {{theme.branch, QStringLiteral("Branch")},
                           {theme.edge, QStringLiteral("Edge")},
                           {theme.selection, QStringLiteral("Accent")}},
                          accentBranches());
}
