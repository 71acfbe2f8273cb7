#pragma once

#include <optional>

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include "base/core/Result.h"
#include "mindmap/model/ThemeColours.h"

class DefaultsTipados;
class QObject;
struct NodeStyle;

// A named mind-map palette. Every colour is hex text; an empty one leaves the role to the
// platform's colours.
struct AppTheme : ThemeColours
{
    QString id;
    QString name;
    QString subtitle;
    bool isDark = false;

    bool operator==(const AppTheme &) const = default;

    enum class ColorScheme { light, dark };

    static inline const QString preferredThemeKey = QStringLiteral("Vuvudirizi.preferredThemeID");

    // The encoded form: exactly the eighteen keys, "isDark" a Boolean, every other a string.
    static Result<AppTheme> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    // The encoded form as JSON text with its members in the order of the fields.
    QByteArray encode() const;

    static const AppTheme &system();
    static const AppTheme &vsCodeDark();
    static const AppTheme &vsCodeLight();
    static const AppTheme &oneDark();
    static const AppTheme &dracula();
    static const AppTheme &nord();
    static const AppTheme &catppuccinMocha();
    static const AppTheme &tokyoNight();
    static const AppTheme &githubDark();
    static const AppTheme &solarizedDark();
    static const AppTheme &zedLight();
    static const QList<AppTheme> &builtIn();

    // The built-in themes, then the imported ones. The two lookups without a list read the
    // theme library's imported themes and are defined beside it (persistence/ThemeLibrary.cpp),
    // so the model includes no persistence.
    static QList<AppTheme> all();
    static QList<AppTheme> all(const QList<AppTheme> &imported);
    // The first theme of `all` with exactly this id, else `system`.
    static AppTheme theme(const QString &id);
    static AppTheme theme(const QString &id, const QList<AppTheme> &imported);

    bool isSystem() const { return id == QStringLiteral("system"); }
    bool resolvesAsDark(ColorScheme scheme) const;

    static QString preferredDefaultID(const DefaultsTipados &defaults);
    static QString preferredDefaultID();
    static AppTheme preferredDefault(const DefaultsTipados &defaults);
    static AppTheme preferredDefault();
    static void setPreferredDefault(const QString &id, DefaultsTipados &defaults);
    static void setPreferredDefault(const QString &id);

    static QColor color(const QString &hex, const QColor &fallback);
    QColor canvasBackgroundColor() const;
    QColor gridColor() const;
    QColor chromeBackgroundColor() const;
    QColor chromeForegroundColor() const;
    QColor chromeSecondaryTextColor() const;
    QColor mapSurfaceBackgroundColor() const;
    QColor mapSurfaceForegroundColor() const;
    QColor mapSurfaceSecondaryTextColor() const;
    QColor selectionColor() const;
    QColor edgeColor() const;
    QColor branchColor() const;
    QColor searchHighlightColor() const;

    std::optional<QString> defaultFill(bool isRoot) const;
    std::optional<QString> defaultText(bool isRoot) const;
    std::optional<QString> resolvedFillHex(const NodeStyle &style, bool isRoot) const;
    std::optional<QString> resolvedBranchHex(const NodeStyle &style) const;
    QColor resolvedTextColor(const NodeStyle &style, bool isRoot, bool isPlaceholder) const;

    // The colours a node may have taken from this theme, trimmed and upper-cased.
    QSet<QString> linkedColorHexes() const;
    // A node colour that was one of the old theme's roles becomes the new theme's colour for
    // that role; any other colour stays as it is.
    static std::optional<QString>
    remapLinkedHex(const std::optional<QString> &hex, const AppTheme &from, const AppTheme &to);
};

Q_DECLARE_METATYPE(AppTheme)

// The theme that views draw with, set on a widget (or any QObject) and read by every object
// below it; `system` when none is set above.
namespace VuvudiriziThemeKey {
const AppTheme &defaultValue();
} // namespace VuvudiriziThemeKey

AppTheme vuvudiriziTheme(const QObject *view);
// Without a theme, the object takes its parent's again.
void setVuvudiriziTheme(QObject *view, const std::optional<AppTheme> &theme);

// The named colours and stickers offered for nodes.
namespace NodeColorPalette {

struct Choice
{
    QString name;
    QString hex; // empty: no override
    bool operator==(const Choice &) const = default;
};

const QList<Choice> &accentFills();
const QList<Choice> &accentBranches();
const QList<Choice> &accentTexts();
const QList<Choice> &fills();
const QList<Choice> &branches();
const QList<Choice> &texts();
const QStringList &stickers();

QList<Choice> fills(const AppTheme &theme);
QList<Choice> texts(const AppTheme &theme);
QList<Choice> branches(const AppTheme &theme);

// Adds the trimmed colour unless it is empty or already listed (letter case ignored).
void appendUnique(const QString &hex, const QString &name, QList<Choice> &into);

} // namespace NodeColorPalette
