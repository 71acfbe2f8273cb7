#include "mindmap/notes/SafeMarkdownParser.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <QTextBoundaryFinder>

#include "base/core/Strings.h"
#include "mindmap/model/NodeNote.h"
#include "mindmap/model/NoteText.h"
#include "mindmap/notes/NodeNoteValidator.h"

// ---- value types ----

SafeMarkdownInline SafeMarkdownInline::makeText(const QString &text)
{
    return {.text = text};
}

SafeMarkdownInline SafeMarkdownInline::makeBold(const QList<SafeMarkdownInline> &children)
{
    return {.kind = Kind::bold, .children = children};
}

SafeMarkdownInline SafeMarkdownInline::makeItalic(const QList<SafeMarkdownInline> &children)
{
    return {.kind = Kind::italic, .children = children};
}

SafeMarkdownInline SafeMarkdownInline::makeLink(const QList<SafeMarkdownInline> &label,
                                                const QUrl &destination)
{
    return {.kind = Kind::link, .children = label, .destination = destination};
}

SafeMarkdownInline SafeMarkdownInline::makeLineBreak()
{
    return {.kind = Kind::lineBreak};
}

bool SafeMarkdownInline::operator==(const SafeMarkdownInline &other) const
{
    return kind == other.kind && text == other.text && destination == other.destination
           && children == other.children;
}

QString SafeMarkdownInline::plainText() const
{
    switch (kind) {
    case Kind::text:
        return text;
    case Kind::lineBreak:
        return QStringLiteral("\n");
    default: {
        QString out;
        for (const SafeMarkdownInline &child : children)
            out += child.plainText();
        return out;
    }
    }
}

SafeMarkdownBlock SafeMarkdownBlock::makeParagraph(const QList<SafeMarkdownInline> &inlines)
{
    return {.inlines = inlines};
}

SafeMarkdownBlock SafeMarkdownBlock::makeUnorderedList(const QList<SafeMarkdownListItem> &items)
{
    return {.kind = Kind::unorderedList, .items = items};
}

SafeMarkdownBlock SafeMarkdownBlock::makeOrderedList(qint64 start,
                                                     const QList<SafeMarkdownListItem> &items)
{
    return {.kind = Kind::orderedList, .items = items, .start = start};
}

namespace {

bool pontuacaoAscii(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x21 && u <= 0x7E && !c.isLetterOrNumber();
}

// The boundaries of the text's user-perceived characters: character i runs from b[i] to b[i+1].
std::vector<qsizetype> limitesDosCaracteres(const QString &text)
{
    std::vector<qsizetype> b{0};
    if (text.isEmpty())
        return b;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    while ((at = finder.toNextBoundary()) != -1)
        b.push_back(at);
    return b;
}

// The inline scanner over one line. Every search runs forward over tables made once per line,
// so a long line of unmatched delimiters, brackets or backslash runs costs linear time, with
// the results of searching the rest of the line again at every step.
class VarredorDeLinha
{
public:
    explicit VarredorDeLinha(const QString &line)
        : m_line(line)
        , m_b(limitesDosCaracteres(line))
        , m_n(int(m_b.size()) - 1)
    {
        m_c.resize(m_n + 1, 0);
        for (int i = 0; i < m_n; ++i)
            m_c[i] = m_b[i + 1] - m_b[i] == 1 ? m_line.at(m_b[i]).unicode() : 0;
        // A character is escaped when an odd run of backslashes stands right before it. Every
        // text the scanner looks at starts after a delimiter or at the line's start, never
        // inside a run, so one count from the line's start serves them all.
        m_escaped.resize(m_n + 1, false);
        int run = 0;
        for (int i = 0; i < m_n; ++i) {
            m_escaped[i] = run % 2 == 1;
            run = m_c[i] == u'\\' ? run + 1 : 0;
        }
        m_nextBold
            = proximos([&](int i) { return i + 1 < m_n && m_c[i] == u'*' && m_c[i + 1] == u'*'; });
        m_nextItalic = proximos([&](int i) { return m_c[i] == u'_'; });
        m_nextOpen = proximos([&](int i) { return m_c[i] == u'['; });
        m_nextClose = proximos([&](int i) { return m_c[i] == u']'; });
        // Nesting depth of the unescaped parentheses before each character, and the closing
        // ones by depth, to find a link's closing parenthesis without walking.
        m_depth.resize(m_n + 1, 0);
        for (int i = 0; i < m_n; ++i) {
            int d = m_depth[i];
            if (!m_escaped[i] && m_c[i] == u'(')
                ++d;
            else if (!m_escaped[i] && m_c[i] == u')') {
                m_closings[m_depth[i]].push_back(i);
                --d;
            }
            m_depth[i + 1] = d;
        }
    }

    int size() const { return m_n; }

    QList<SafeMarkdownInline> parse(int s, int e)
    {
        QList<SafeMarkdownInline> result;
        if (s >= e)
            return result;
        LinkScan linkScan;
        int cursor = s;
        while (true) {
            const std::optional<Span> bold = delimited(cursor, e, m_nextBold, 2);
            const std::optional<Span> italic = delimited(cursor, e, m_nextItalic, 1);
            const std::optional<Span> link = linkFrom(cursor, e, linkScan);
            const std::optional<Span> *chosen = nullptr;
            for (const std::optional<Span> *candidate : {&bold, &italic, &link}) {
                if (*candidate && (!chosen || (*candidate)->begin < (*chosen)->begin))
                    chosen = candidate;
            }
            if (!chosen) {
                appendText(cursor, e, result);
                return result;
            }
            const Span &span = **chosen;
            appendText(cursor, span.begin, result);
            if (chosen == &bold)
                result.append(SafeMarkdownInline::makeBold(parse(span.begin + 2, span.end - 2)));
            else if (chosen == &italic)
                result.append(SafeMarkdownInline::makeItalic(parse(span.begin + 1, span.end - 1)));
            else
                result.append(SafeMarkdownInline::makeLink(parse(span.labelBegin, span.labelEnd),
                                                           span.destination));
            cursor = span.end;
            if (cursor >= e)
                return result;
        }
    }

private:
    struct Span
    {
        int begin = 0;
        int end = 0;
        int labelBegin = 0;
        int labelEnd = 0;
        QUrl destination;
    };

    // What the link search from some cursor found, and at which "[" it decided; a later cursor
    // at or before that "[" gets the same answer.
    struct LinkScan
    {
        bool valid = false;
        int decidedAt = -1;
        std::optional<Span> found;
    };

    template <typename Match>
    std::vector<int> proximos(Match match) const
    {
        std::vector<int> next(m_n + 2, m_n);
        for (int i = m_n - 1; i >= 0; --i)
            next[i] = match(i) && !m_escaped[i] ? i : next[i + 1];
        next[m_n + 1] = m_n;
        return next;
    }

    QString textOf(int a, int b) const { return m_line.mid(m_b[a], m_b[b] - m_b[a]); }

    std::optional<Span> delimited(int s, int e, const std::vector<int> &next, int width) const
    {
        const int open = next[std::min(s, m_n)];
        if (open + width > e)
            return std::nullopt;
        const int close = next[open + width];
        if (close + width > e || close == open + width)
            return std::nullopt;
        return Span{open, close + width, 0, 0, {}};
    }

    // The first unescaped ")" from `start` at nesting depth 0, before `e`.
    int closingParenthesis(int start, int e) const
    {
        const auto it = m_closings.find(m_depth[start]);
        if (it == m_closings.end())
            return -1;
        const auto at = std::lower_bound(it->second.begin(), it->second.end(), start);
        return at != it->second.end() && *at < e ? *at : -1;
    }

    // The checked destination between "(" (after the "]" at k) and the ")" at j; once per "]".
    const std::optional<QUrl> &destinationAfter(int k, int j)
    {
        auto it = m_destinations.find(k);
        if (it == m_destinations.end()) {
            const QString raw = SafeMarkdownEscaping::unescapeInlineLiteral(textOf(k + 2, j));
            it = m_destinations
                     .emplace(
                         k,
                         SafeMarkdownParser::validatedWebURL(NoteText::trimmedNoteWhitespace(raw)))
                     .first;
        }
        return it->second;
    }

    std::optional<Span> linkFrom(int cursor, int e, LinkScan &scan)
    {
        if (scan.valid && cursor <= scan.decidedAt)
            return scan.found;
        scan.valid = true;
        int i = m_nextOpen[cursor];
        while (i < e) {
            const int k = m_nextClose[i + 1];
            if (k >= e)
                return linkNotFound(scan, i);
            if (k + 1 >= e || m_c[k + 1] != u'(') {
                i = m_nextOpen[i + 1];
                continue;
            }
            const int j = closingParenthesis(k + 2, e);
            if (j < 0)
                return linkNotFound(scan, i);
            if (k == i + 1) {
                i = m_nextOpen[i + 1];
                continue;
            }
            const std::optional<QUrl> &destination = destinationAfter(k, j);
            if (!destination) {
                i = m_nextOpen[i + 1];
                continue;
            }
            scan.decidedAt = i;
            scan.found = Span{i, j + 1, i + 1, k, *destination};
            return scan.found;
        }
        return linkNotFound(scan, e);
    }

    // The search from a cursor at or before `at` finds nothing; one from a later cursor
    // looks again, since a later "[" may still make a link.
    static std::optional<Span> linkNotFound(LinkScan &scan, int at)
    {
        scan.decidedAt = at;
        scan.found.reset();
        return std::nullopt;
    }

    void appendText(int a, int b, QList<SafeMarkdownInline> &to) const
    {
        if (a >= b)
            return;
        const QString text = SafeMarkdownEscaping::unescapeInlineLiteral(textOf(a, b));
        if (text.isEmpty())
            return;
        if (!to.isEmpty() && to.last().kind == SafeMarkdownInline::Kind::text)
            to.last().text += text;
        else
            to.append(SafeMarkdownInline::makeText(text));
    }

    QString m_line;
    std::vector<qsizetype> m_b;
    int m_n;
    std::vector<char16_t> m_c; // the character when it is one UTF-16 unit, else 0
    std::vector<bool> m_escaped;
    std::vector<int> m_nextBold;
    std::vector<int> m_nextItalic;
    std::vector<int> m_nextOpen;
    std::vector<int> m_nextClose;
    std::vector<int> m_depth;
    std::unordered_map<int, std::vector<int>> m_closings;
    std::unordered_map<int, std::optional<QUrl>> m_destinations;
};

QStringView semEspacosETabsNoInicio(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
        ++i;
    return line.mid(i);
}

// The text starts with `prefix` and a character ends right after it.
bool comecaComCaracteres(QStringView text, QStringView prefix)
{
    if (!text.startsWith(prefix))
        return false;
    if (text.size() == prefix.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    finder.setPosition(prefix.size());
    return finder.isAtBoundary();
}

std::optional<QString> itemNaoOrdenado(const QString &line)
{
    const QStringView rest = semEspacosETabsNoInicio(line);
    for (const QStringView marker : {u"- ", u"* ", u"+ "}) {
        if (comecaComCaracteres(rest, marker))
            return rest.mid(2).toString();
    }
    return std::nullopt;
}

struct ItemOrdenado
{
    qint64 number;
    QString body;
};

std::optional<ItemOrdenado> itemOrdenado(const QString &line)
{
    const QStringView rest = semEspacosETabsNoInicio(line);
    const qsizetype dot = rest.indexOf(u'.');
    if (dot < 1)
        return std::nullopt;
    const QStringView digits = rest.left(dot);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok || number < 1 || !comecaComCaracteres(rest.mid(dot + 1), u" "))
        return std::nullopt;
    return ItemOrdenado{number, rest.mid(dot + 2).toString()};
}

bool linhaEmBranco(const QString &line)
{
    return Utils::Strings::trimmedWhitespace(line).isEmpty();
}

} // namespace

// ---- parser ----

QList<SafeMarkdownInline> SafeMarkdownParser::parseInline(const QString &line)
{
    VarredorDeLinha scanner(line);
    return scanner.parse(0, scanner.size());
}

std::optional<QUrl> SafeMarkdownParser::validatedWebURL(const QString &text)
{
    if (text.size() > 4096 && NoteText::characterCount(text) > 4096)
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

NoteResult<SafeMarkdownDocument> SafeMarkdownParser::parse(const QString &body, const QString &path)
{
    if (NoteResult<void> length = NodeNoteValidator::validateBody(body, path); !length)
        return length.error();

    const QStringList lines = NodeNote::normalizeLineEndings(body).split(u'\n');
    SafeMarkdownDocument document;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString &line = lines.at(i);
        if (linhaEmBranco(line)) {
            ++i;
            continue;
        }
        if (itemNaoOrdenado(line)) {
            QList<SafeMarkdownListItem> items;
            std::optional<QString> item;
            while (i < lines.size() && (item = itemNaoOrdenado(lines.at(i)))) {
                items.append({parseInline(*item)});
                ++i;
            }
            document.blocks.append(SafeMarkdownBlock::makeUnorderedList(items));
            continue;
        }
        if (const std::optional<ItemOrdenado> first = itemOrdenado(line)) {
            QList<SafeMarkdownListItem> items;
            std::optional<ItemOrdenado> item;
            while (i < lines.size() && (item = itemOrdenado(lines.at(i)))) {
                items.append({parseInline(item->body)});
                ++i;
            }
            document.blocks.append(SafeMarkdownBlock::makeOrderedList(first->number, items));
            continue;
        }
        QList<SafeMarkdownInline> inlines;
        bool firstLine = true;
        while (i < lines.size() && !linhaEmBranco(lines.at(i)) && !itemNaoOrdenado(lines.at(i))
               && !itemOrdenado(lines.at(i))) {
            if (!firstLine)
                inlines.append(SafeMarkdownInline::makeLineBreak());
            inlines.append(parseInline(lines.at(i)));
            firstLine = false;
            ++i;
        }
        document.blocks.append(SafeMarkdownBlock::makeParagraph(inlines));
    }
    return document;
}

// ---- escaping ----

QString SafeMarkdownEscaping::escapeInlineLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'*' || c == u'_' || c == u'[' || c == u']')
            out += u'\\';
        out += c;
    }
    return out;
}

QString SafeMarkdownEscaping::unescapeInlineLiteral(const QString &text)
{
    if (!text.contains(u'\\'))
        return text;
    const std::vector<qsizetype> b = limitesDosCaracteres(text);
    const int n = int(b.size()) - 1;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < n; ++i) {
        const qsizetype length = b[i + 1] - b[i];
        const bool backslash = length == 1 && text.at(b[i]) == u'\\';
        if (backslash && i + 1 < n && b[i + 2] - b[i + 1] == 1
            && pontuacaoAscii(text.at(b[i + 1]))) {
            out += text.at(b[i + 1]);
            ++i;
            continue;
        }
        out += QStringView(text).mid(b[i], length);
    }
    return out;
}

QString SafeMarkdownEscaping::escapeParagraphListMarker(const QString &line)
{
    const qsizetype lead = line.size() - semEspacosETabsNoInicio(line).size();
    const QStringView rest = QStringView(line).mid(lead);
    if (rest.isEmpty())
        return line;
    if (rest.startsWith(u"- ") || rest.startsWith(u"+ ") || rest.startsWith(u"* "))
        return QString(line).insert(lead, u'\\');
    qsizetype i = 0;
    while (i < rest.size() && rest.at(i).isNumber())
        ++i;
    if (i > 0 && rest.mid(i).startsWith(u". "))
        return QString(line).insert(lead + i, u'\\');
    return line;
}
