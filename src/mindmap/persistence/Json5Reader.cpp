#include "mindmap/persistence/Json5Reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringConverter>

namespace {

// The escapes that stand for one control character, and that character.
constexpr std::pair<char16_t, char16_t> kEscapesDeControle[]
    = {{u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}, {u'v', u'\v'}};

class LeitorJson5
{
public:
    explicit LeitorJson5(const QString &text)
        : m_text(text)
    {}

    std::optional<QJsonValue> document()
    {
        std::optional<QJsonValue> value = valor(0);
        if (!value || !pularEspacos() || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool fim() const { return m_pos >= m_text.size(); }
    char16_t atual() const { return fim() ? 0 : m_text.at(m_pos).unicode(); }
    char16_t seguinte() const
    {
        return m_pos + 1 < m_text.size() ? m_text.at(m_pos + 1).unicode() : 0;
    }

    static bool espaco(char16_t c)
    {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C
               || c == 0xA0 || c == 0xFEFF || c == 0x2028 || c == 0x2029
               || QChar(c).category() == QChar::Separator_Space;
    }

    static bool fimDeLinha(char16_t c)
    {
        return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
    }

    // False on a comment that never ends.
    bool pularEspacos()
    {
        while (!fim()) {
            const char16_t c = atual();
            if (espaco(c)) {
                ++m_pos;
            } else if (c == u'/' && seguinte() == u'/') {
                while (!fim() && !fimDeLinha(atual()))
                    ++m_pos;
            } else if (c == u'/' && seguinte() == u'*') {
                const qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_pos + 2);
                if (end < 0)
                    return false;
                m_pos = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool palavra(QStringView word)
    {
        if (QStringView(m_text).mid(m_pos, word.size()) != word)
            return false;
        const qsizetype after = m_pos + word.size();
        if (after < m_text.size() && parteDeIdentificador(m_text.at(after).unicode()))
            return false;
        m_pos = after;
        return true;
    }

    std::optional<QJsonValue> valor(int depth)
    {
        if (!pularEspacos() || fim())
            return std::nullopt;
        const char16_t c = atual();
        if (c == u'{' || c == u'[') {
            if (depth >= Json5Reader::maxDepth)
                return std::nullopt;
            return c == u'{' ? objeto(depth + 1) : lista(depth + 1);
        }
        if (c == u'"' || c == u'\'') {
            std::optional<QString> text = texto();
            if (!text)
                return std::nullopt;
            return QJsonValue(*text);
        }
        if (palavra(u"true"))
            return QJsonValue(true);
        if (palavra(u"false"))
            return QJsonValue(false);
        if (palavra(u"null"))
            return QJsonValue(QJsonValue::Null);
        return numero();
    }

    // The entries of an object or a list, from its opener to `closer`, each read by `entrada`:
    // a comma between two, and one more allowed after the last.
    template <typename Entrada>
    bool entradas(char16_t closer, Entrada entrada)
    {
        ++m_pos; // { or [
        while (true) {
            if (!pularEspacos() || fim())
                return false;
            if (atual() == closer) {
                ++m_pos;
                return true;
            }
            if (!entrada())
                return false;
            if (!pularEspacos() || fim())
                return false;
            if (atual() == u',') {
                ++m_pos;
            } else if (atual() != closer) {
                return false;
            }
        }
    }

    std::optional<QJsonValue> objeto(int depth)
    {
        QJsonObject object;
        const bool lido = entradas(u'}', [&] {
            std::optional<QString> key;
            if (atual() == u'"' || atual() == u'\'')
                key = texto();
            else
                key = identificador();
            if (!key || !pularEspacos() || atual() != u':')
                return false;
            ++m_pos;
            std::optional<QJsonValue> value = valor(depth);
            if (!value)
                return false;
            object.insert(*key, *value);
            return true;
        });
        if (!lido)
            return std::nullopt;
        return QJsonValue(object);
    }

    std::optional<QJsonValue> lista(int depth)
    {
        QJsonArray array;
        const bool lido = entradas(u']', [&] {
            std::optional<QJsonValue> value = valor(depth);
            if (!value)
                return false;
            array.append(*value);
            return true;
        });
        if (!lido)
            return std::nullopt;
        return QJsonValue(array);
    }

    static bool inicioDeIdentificador(char32_t c)
    {
        return c == U'$' || c == U'_' || QChar::isLetter(c)
               || QChar::category(c) == QChar::Number_Letter;
    }

    static bool parteDeIdentificador(char32_t c)
    {
        if (inicioDeIdentificador(c) || c == 0x200C || c == 0x200D)
            return true;
        const QChar::Category category = QChar::category(c);
        return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
               || category == QChar::Number_DecimalDigit
               || category == QChar::Punctuation_Connector;
    }

    // The next whole scalar, or an escape \uXXXX inside an identifier.
    std::optional<char32_t> escalarDoIdentificador()
    {
        if (atual() == u'\\') {
            if (seguinte() != u'u')
                return std::nullopt;
            m_pos += 2;
            return unidadeHex(4);
        }
        const QChar high = m_text.at(m_pos);
        if (high.isHighSurrogate() && m_pos + 1 < m_text.size()
            && m_text.at(m_pos + 1).isLowSurrogate()) {
            m_pos += 2;
            return QChar::surrogateToUcs4(high, m_text.at(m_pos - 1));
        }
        ++m_pos;
        return high.unicode();
    }

    std::optional<QString> identificador()
    {
        QString name;
        bool first = true;
        while (!fim()) {
            const qsizetype before = m_pos;
            const std::optional<char32_t> c = escalarDoIdentificador();
            if (!c)
                return std::nullopt;
            if (!(first ? inicioDeIdentificador(*c) : parteDeIdentificador(*c))) {
                m_pos = before;
                break;
            }
            name += QString::fromUcs4(&*c, 1);
            first = false;
        }
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }

    std::optional<char32_t> unidadeHex(int digits)
    {
        if (m_pos + digits > m_text.size())
            return std::nullopt;
        bool ok = false;
        const uint value = QStringView(m_text).mid(m_pos, digits).toUInt(&ok, 16);
        for (int i = 0; i < digits; ++i) {
            const char16_t d = m_text.at(m_pos + i).unicode();
            if (!((d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')))
                return std::nullopt;
        }
        if (!ok)
            return std::nullopt;
        m_pos += digits;
        return char32_t(value);
    }

    std::optional<QString> texto()
    {
        const char16_t quote = atual();
        ++m_pos;
        QString result;
        while (true) {
            if (fim())
                return std::nullopt;
            const char16_t c = atual();
            if (c == quote) {
                ++m_pos;
                return result;
            }
            if (c == u'\n' || c == u'\r')
                return std::nullopt;
            if (c != u'\\') {
                result += QChar(c);
                ++m_pos;
                continue;
            }
            ++m_pos;
            if (fim())
                return std::nullopt;
            const char16_t e = atual();
            ++m_pos;
            const auto *controle = std::find_if(
                std::begin(kEscapesDeControle),
                std::end(kEscapesDeControle),
                [e](const std::pair<char16_t, char16_t> &par) { return par.first == e; });
            if (controle != std::end(kEscapesDeControle)) {
                result += QChar(controle->second);
                continue;
            }
            switch (e) {
            case u'0':
                if (atual() >= u'0' && atual() <= u'9')
                    return std::nullopt;
                result += QChar(u'\0');
                break;
            case u'x':
            case u'u': {
                const std::optional<char32_t> unit = unidadeHex(e == u'x' ? 2 : 4);
                if (!unit)
                    return std::nullopt;
                result += QChar(char16_t(*unit));
                break;
            }
            case u'\r': // a line continuation: the break is dropped
                if (atual() == u'\n')
                    ++m_pos;
                break;
            case u'\n':
            case 0x2028:
            case 0x2029:
                break;
            default:
                if (e >= u'1' && e <= u'9')
                    return std::nullopt;
                result += QChar(e);
            }
        }
    }

    std::optional<QJsonValue> numero()
    {
        double sign = 1;
        if (atual() == u'+' || atual() == u'-') {
            sign = atual() == u'-' ? -1 : 1;
            ++m_pos;
        }
        if (palavra(u"Infinity"))
            return QJsonValue(sign * std::numeric_limits<double>::infinity());
        if (palavra(u"NaN"))
            return QJsonValue(std::numeric_limits<double>::quiet_NaN());
        if (atual() == u'0' && (seguinte() == u'x' || seguinte() == u'X')) {
            m_pos += 2;
            const qsizetype start = m_pos;
            double value = 0;
            while (!fim()) {
                const char16_t d = atual();
                int digit = -1;
                if (d >= u'0' && d <= u'9')
                    digit = d - u'0';
                else if ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F'))
                    digit = (d | 0x20) - u'a' + 10;
                if (digit < 0)
                    break;
                value = value * 16 + digit;
                ++m_pos;
            }
            if (m_pos == start || (!fim() && parteDeIdentificador(atual())))
                return std::nullopt;
            return QJsonValue(sign * value);
        }
        const qsizetype start = m_pos;
        qsizetype integerDigits = 0;
        qsizetype fractionDigits = 0;
        if (atual() == u'0' && seguinte() >= u'0' && seguinte() <= u'9')
            return std::nullopt; // no leading zeros, as in JSON
        while (atual() >= u'0' && atual() <= u'9') {
            ++m_pos;
            ++integerDigits;
        }
        if (atual() == u'.') {
            ++m_pos;
            while (atual() >= u'0' && atual() <= u'9') {
                ++m_pos;
                ++fractionDigits;
            }
        }
        if (integerDigits == 0 && fractionDigits == 0)
            return std::nullopt;
        if (atual() == u'e' || atual() == u'E') {
            ++m_pos;
            if (atual() == u'+' || atual() == u'-')
                ++m_pos;
            qsizetype exponentDigits = 0;
            while (atual() >= u'0' && atual() <= u'9') {
                ++m_pos;
                ++exponentDigits;
            }
            if (exponentDigits == 0)
                return std::nullopt;
        }
        if (!fim() && parteDeIdentificador(atual()))
            return std::nullopt;
        // The C reader wants a digit on both sides of the point.
        QString digits = m_text.mid(start, m_pos - start);
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        if (point >= 0 && (point + 1 == digits.size() || !digits.at(point + 1).isDigit()))
            digits.insert(point + 1, QLatin1Char('0'));
        if (digits.startsWith(QLatin1Char('.')))
            digits.prepend(QLatin1Char('0'));
        bool ok = false;
        const double value = digits.toDouble(&ok);
        if (!ok && !std::isinf(value))
            return std::nullopt;
        return QJsonValue(sign * value);
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<QJsonValue> Json5Reader::read(const QByteArray &utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return LeitorJson5(text).document();
}
