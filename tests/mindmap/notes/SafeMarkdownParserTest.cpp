#include "mindmap/notes/SafeMarkdownParser.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "mindmap/notes/MarkdownLiteral.h"

namespace {

// A compact written form of a document, so the cases read as the grammar's own examples:
// P[...] paragraph, U[...] unordered, O7[...] ordered from 7, items in {...}; "t" text,
// B(...) bold, I(...) italic, L<destination>(...) link, / line break.
QString formaDosInlines(const QList<SafeMarkdownInline> &inlines)
{
    QStringList out;
    for (const SafeMarkdownInline &i : inlines) {
        switch (i.kind) {
        case SafeMarkdownInline::Kind::text:
            out << u'"' + i.text + u'"';
            break;
        case SafeMarkdownInline::Kind::bold:
            out << QStringLiteral("B(%1)").arg(formaDosInlines(i.children));
            break;
        case SafeMarkdownInline::Kind::italic:
            out << QStringLiteral("I(%1)").arg(formaDosInlines(i.children));
            break;
        case SafeMarkdownInline::Kind::link:
            out << QStringLiteral("L<%1>(%2)")
                       .arg(i.destination.toString(), formaDosInlines(i.children));
            break;
        case SafeMarkdownInline::Kind::lineBreak:
            out << QStringLiteral("/");
            break;
        }
    }
    return out.join(u' ');
}

QString formaDoDocumento(const SafeMarkdownDocument &document)
{
    QStringList out;
    for (const SafeMarkdownBlock &b : document.blocks) {
        QStringList items;
        for (const SafeMarkdownListItem &item : b.items)
            items << u'{' + formaDosInlines(item.content) + u'}';
        switch (b.kind) {
        case SafeMarkdownBlock::Kind::paragraph:
            out << QStringLiteral("P[%1]").arg(formaDosInlines(b.inlines));
            break;
        case SafeMarkdownBlock::Kind::unorderedList:
            out << QStringLiteral("U[%1]").arg(items.join(QString()));
            break;
        case SafeMarkdownBlock::Kind::orderedList:
            out << QStringLiteral("O%1[%2]").arg(b.start).arg(items.join(QString()));
            break;
        }
    }
    return out.join(u' ');
}

QString formaDoTexto(const QString &body)
{
    const NoteResult<SafeMarkdownDocument> d = SafeMarkdownParser::parse(body, QStringLiteral("$"));
    return d ? formaDoDocumento(d.value()) : QStringLiteral("error");
}

} // namespace

TEST(SafeMarkdownParserTest, TheGrammarsExamples)
{
    const QString web = QStringLiteral("https://example.com/a");
    struct Caso
    {
        QString input;
        QString document;
    };
    const Caso casos[] = {
        {"", ""},
        {" \t\n\u3000\n", ""},
        {"Hello", R"x(P["Hello"])x"},
        {"a\nb", R"x(P["a" / "b"])x"},
        {"a\r\nb\rc", R"x(P["a" / "b" / "c"])x"},
        {"a\n \nb", R"x(P["a"] P["b"])x"},
        {"  two spaces", R"x(P["  two spaces"])x"},
        {"- a\n* b\n  + c", R"x(U[{"a"}{"b"}{"c"}])x"},
        {"-  a", R"x(U[{" a"}])x"},
        {"- ", "U[{}]"},
        {"-    ", R"x(U[{"   "}])x"},
        {"-a", R"x(P["-a"])x"},
        {"-\ta", "P[\"-\ta\"]"},
        {"3. a\n7. b", R"x(O3[{"a"}{"b"}])x"},
        {"007. a", R"x(O7[{"a"}])x"},
        {"0. a", R"x(P["0. a"])x"},
        {"1.a", R"x(P["1.a"])x"},
        {"1) a", R"x(P["1) a"])x"},
        {"1.", R"x(P["1."])x"},
        {"9223372036854775807. a", R"x(O9223372036854775807[{"a"}])x"},
        {"9223372036854775808. a", R"x(P["9223372036854775808. a"])x"},
        {"text\n- item", R"x(P["text"] U[{"item"}])x"},
        {"- item\nmore", R"x(U[{"item"}] P["more"])x"},
        {"- a\n1. b", R"x(U[{"a"}] O1[{"b"}])x"},
        {"**b** and _i_", R"x(P[B("b") " and " I("i")])x"},
        {"*x*", R"x(P["*x*"])x"},
        {"snake_case_word", R"x(P["snake" I("case") "word"])x"},
        {"****", R"x(P["****"])x"},
        {"***a**", R"x(P[B("*a")])x"},
        {"**a _b_**", R"x(P[B("a " I("b"))])x"},
        {"**a _b** c_", R"x(P[B("a _b") " c_"])x"},
        {"**a****b**", R"x(P[B("a") B("b")])x"},
        {"\\*\\*x\\*\\*", R"x(P["**x**"])x"},
        {"a\\", R"x(P["a\"])x"},
        {"\\\\_a_", R"x(P["\" I("a")])x"},
        {"\\_a_", R"x(P["_a_"])x"},
        {"[**L**](" + web + ")", "P[L<" + web + ">(B(\"L\"))]"},
        {"[L](HTTPS://example.com)", R"x(P[L<https://example.com>("L")])x"},
        {"[L]( \t" + web + " )", "P[L<" + web + ">(\"L\")]"},
        {"[L](https://example.com/a_(b))", R"x(P[L<https://example.com/a_(b)>("L")])x"},
        {"[L](https://example.com/\\))", R"x(P[L<https://example.com/)>("L")])x"},
        {"[L](mailto:a@b.c)", R"x(P["[L](mailto:a@b.c)"])x"},
        {"[L](https:///path)", R"x(P["[L](https:///path)"])x"},
        {"[](" + web + ")", "P[\"[](" + web + ")\"]"},
        {"[L](https://a.b _x_", R"x(P["[L](https://a.b " I("x")])x"},
        {"[L](A [M](" + web + ")", "P[\"[L](A [M](" + web + ")\"]"},
        {"[a [b](" + web + ")", "P[L<" + web + ">(\"a [b\")]"},
        {"[L](" + web + ") [M](" + web + ")",
         "P[L<" + web + ">(\"L\") \" \" L<" + web + ">(\"M\")]"},
        {"\\[L](" + web + ")", "P[\"[L](" + web + ")\"]"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(formaDoTexto(c.input), c.document);
    }

    const QString longDestination = "[L](https://example.com/" + QString(4100, u'a') + ")";
    EXPECT_EQ(formaDoTexto(longDestination), "P[\"" + longDestination + "\"]");
    const QString justWithin = "https://example.com/" + QString(4096 - 20, u'a');
    EXPECT_EQ(formaDoTexto("[L](" + justWithin + ")"), "P[L<" + justWithin + ">(\"L\")]");
}

TEST(SafeMarkdownParserTest, OnlyABodyOverTheLimitFails)
{
    EXPECT_TRUE(SafeMarkdownParser::parse(QStringLiteral("e\u0301").repeated(100000), "$"));
    const NoteResult<SafeMarkdownDocument> tooLong
        = SafeMarkdownParser::parse(QString(100001, u'a'), QStringLiteral("$.x"));
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error().errorDescription(),
              QStringLiteral("Note text exceeds 100000 characters. [note.body_too_long at $.x]"));
}

TEST(SafeMarkdownParserTest, EscapedLiteralTextReadsBackAsItself)
{
    const char *texts[] = {"\\",
                           "*",
                           "_",
                           "[",
                           "]",
                           "- ",
                           "3. ",
                           "+ x",
                           "* x",
                           "  - x",
                           "\t12. y",
                           "0. z",
                           "**bold** _it_ [l](https://e.com)",
                           "a\\*b",
                           "\\\\\\",
                           "[]()",
                           "(x)",
                           "\u00e9\u4e2d\U0001F600",
                           "1.5 ok",
                           "x_",
                           "___",
                           "[a](b"};
    for (const char *raw : texts) {
        const QString t = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        const QString escaped = SafeMarkdownEscaping::escapeParagraphListMarker(
            SafeMarkdownEscaping::escapeInlineLiteral(t));
        const NoteResult<SafeMarkdownDocument> d = SafeMarkdownParser::parse(escaped, "$");
        ASSERT_TRUE(d);
        const SafeMarkdownDocument expected{
            {SafeMarkdownBlock::makeParagraph({SafeMarkdownInline::makeText(t)})}};
        EXPECT_EQ(d.value(), expected) << formaDoDocumento(d.value()).toStdString();
    }
    // A backslash stays before a letter, a digit, a space, anything non-ASCII and at the end.
    EXPECT_EQ(SafeMarkdownEscaping::unescapeInlineLiteral(QStringLiteral("\\a\\1\\ \\\u00e9\\")),
              QStringLiteral("\\a\\1\\ \\\u00e9\\"));
    EXPECT_EQ(SafeMarkdownEscaping::unescapeInlineLiteral(QStringLiteral("\\\\\\(")),
              QStringLiteral("\\("));
    EXPECT_EQ(SafeMarkdownEscaping::escapeInlineLiteral(QStringLiteral("(a)-1.")),
              QStringLiteral("(a)-1."));
}

TEST(SafeMarkdownParserTest, TheForwardScannerGivesWhatTheStepByStepScannerGives)
{
    // Random lines over the characters that matter; every one parsed both ways.
    const QStringList pieces{"*",
                             "**",
                             "_",
                             "\\",
                             "\\\\",
                             "[",
                             "]",
                             "(",
                             ")",
                             "a",
                             " ",
                             "x y",
                             "](https://e.com/",
                             "](http://h",
                             "[l](https://e.com)",
                             "e\u0301",
                             "\\*",
                             "\\[",
                             "](mailto:x)"};
    QRandomGenerator generator(72);
    for (int round = 0; round < 3000; ++round) {
        QString line;
        const int count = 1 + generator.bounded(14);
        for (int k = 0; k < count; ++k)
            line += pieces.at(generator.bounded(int(pieces.size())));
        SCOPED_TRACE(line.toStdString());
        ASSERT_EQ(formaDosInlines(SafeMarkdownParser::parseInline(line)),
                  formaDosInlines(MarkdownLiteral::parseInline(line)));
    }
}
