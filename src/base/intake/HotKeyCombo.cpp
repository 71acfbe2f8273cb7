#include "base/intake/HotKeyCombo.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace {

// Key names and their Mac virtual key codes (US-layout positions). Order matters only where
// two names share a code: the first one is the name given back.
const QList<QPair<QString, quint32>> &keyCodes()
{
    static const QList<QPair<QString, quint32>> table = [] {
        QList<QPair<QString, quint32>> t{
            {QStringLiteral("space"), 49},
            {QStringLiteral("return"), 36},
            {QStringLiteral("enter"), 36},
            {QStringLiteral("escape"), 53},
            {QStringLiteral("tab"), 48},
            {QStringLiteral("delete"), 51},
            {QStringLiteral("grave"), 50},
            {QStringLiteral("`"), 50},
            {QStringLiteral("-"), 27},
            {QStringLiteral("="), 24},
            {QStringLiteral("["), 33},
            {QStringLiteral("]"), 30},
            {QStringLiteral(";"), 41},
            {QStringLiteral("'"), 39},
            {QStringLiteral(","), 43},
            {QStringLiteral("."), 47},
            {QStringLiteral("/"), 44},
            {QStringLiteral("\\"), 42},
        };
        const quint32 letters[26] = {0,  11, 8,  2,  14, 3, 5,  4,  34, 38, 40, 37, 46,
                                     45, 31, 35, 12, 15, 1, 17, 32, 9,  13, 7,  16, 6};
        for (int i = 0; i < 26; ++i)
            t.append({QString(QChar('a' + i)), letters[i]});
        const quint32 digits[10] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};
        for (int i = 0; i < 10; ++i)
            t.append({QString(QChar('0' + i)), digits[i]});
        const quint32 functionKeys[20] = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                          103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
        for (int i = 0; i < 20; ++i)
            t.append({QStringLiteral("f%1").arg(i + 1), functionKeys[i]});
        return t;
    }();
    return table;
}

std::optional<quint32> modifierOf(const QString &piece)
{
    if (piece == u"cmd" || piece == u"command" || piece == u"⌘")
        return HotKeyCombo::Command;
    if (piece == u"shift" || piece == u"⇧")
        return HotKeyCombo::Shift;
    if (piece == u"alt" || piece == u"opt" || piece == u"option" || piece == u"⌥")
        return HotKeyCombo::Option;
    if (piece == u"ctrl" || piece == u"control" || piece == u"⌃")
        return HotKeyCombo::Control;
    return std::nullopt;
}

// Trims blanks and tabs but keeps line breaks, which make the piece invalid.
QString trimHorizontal(const QString &piece)
{
    qsizetype begin = 0;
    qsizetype end = piece.size();
    const auto horizontal
        = [](QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; };
    while (begin < end && horizontal(piece.at(begin)))
        ++begin;
    while (end > begin && horizontal(piece.at(end - 1)))
        --end;
    return piece.mid(begin, end - begin);
}

bool isFunctionKeyName(const QString &key)
{
    if (!key.startsWith(u'f'))
        return false;
    for (qsizetype i = 1; i < key.size(); ++i) {
        if (!key.at(i).isDigit() || key.at(i).unicode() > '9')
            return false;
    }
    return true;
}

} // namespace

std::optional<quint32> HotKeyCombo::codeForName(const QString &name)
{
    for (const auto &[keyName, code] : keyCodes()) {
        if (keyName == name)
            return code;
    }
    return std::nullopt;
}

std::optional<HotKeyCombo> HotKeyCombo::parse(const QString &spec)
{
    QStringList pieces = spec.toLower().split(u'+', Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece = trimHorizontal(piece);
    if (pieces.isEmpty())
        return std::nullopt;
    const QString key = pieces.last();
    if (key.isEmpty())
        return std::nullopt;

    HotKeyCombo combo;
    bool rawCode = false;
    bool isNumber = false;
    const uint number = key.startsWith(u'#') ? key.mid(1).toUInt(&isNumber, 10) : 0;
    if (isNumber && number < 256 && key.at(1).isDigit()) {
        combo.keyCode = number;
        rawCode = true;
    } else if (const auto code = codeForName(key)) {
        combo.keyCode = *code;
    } else {
        return std::nullopt;
    }

    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const auto modifier = modifierOf(pieces.at(i));
        if (!modifier)
            return std::nullopt;
        combo.modifiers |= *modifier;
    }
    if (!rawCode && !isFunctionKeyName(key) && combo.modifiers == 0)
        return std::nullopt;
    return combo;
}

QString HotKeyCombo::display(const QString &spec)
{
    const QStringList pieces = spec.toLower().split(u'+', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return {};
    QString text;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        if (piece == u"cmd" || piece == u"command")
            text += QStringLiteral("⌘");
        else if (piece == u"shift")
            text += QStringLiteral("⇧");
        else if (piece == u"alt" || piece == u"opt" || piece == u"option")
            text += QStringLiteral("⌥");
        else if (piece == u"ctrl" || piece == u"control")
            text += QStringLiteral("⌃");
    }
    const QString &key = pieces.last();
    if (key.startsWith(u'#'))
        return text + QStringLiteral("tecla ") + key;
    return text + key.left(1).toUpper() + key.mid(1);
}

QString HotKeyCombo::comoApertar(const QString &spec)
{
    return display(spec);
}

QString HotKeyCombo::spec(quint32 keyCode, quint64 flags)
{
    QStringList parts;
    if (flags & FlagControl)
        parts << QStringLiteral("ctrl");
    if (flags & FlagOption)
        parts << QStringLiteral("alt");
    if (flags & FlagShift)
        parts << QStringLiteral("shift");
    if (flags & FlagCommand)
        parts << QStringLiteral("cmd");
    parts << name(keyCode, true);
    return parts.join(u'+');
}

QString HotKeyCombo::name(quint32 keyCode, bool preferRaw)
{
    for (const auto &[keyName, code] : keyCodes()) {
        if (code == keyCode && keyName.size() > 1)
            return preferRaw ? keyName : keyName.toUpper();
    }
    if (!preferRaw) {
        for (const auto &[keyName, code] : keyCodes()) {
            if (code == keyCode)
                return keyName.toUpper();
        }
    }
    return QStringLiteral("#%1").arg(keyCode);
}
