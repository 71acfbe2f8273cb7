#include "base/history/TextoParaLer.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QRegularExpression expressaoParaLer(const char *texto)
{
    return QRegularExpression(QString::fromUtf8(texto),
                              QRegularExpression::UseUnicodePropertiesOption
                                  | QRegularExpression::MultilineOption);
}

// Compiled once; QRegularExpression is safe to use from several threads at once.
struct ExpressoesParaLer
{
    QRegularExpression retrabalho
        = expressaoParaLer("\\A(?:Retrabalho|Detalhe adicional) (?:da|à) demanda [^\\n]*\\n"
                           "(?:Pedido: \"[\\s\\S]*?\"\\n)?\\s*");
    QRegularExpression nova = expressaoParaLer("\\ADemanda nova na thread [^\\n]*\\n\\s*");
    QRegularExpression antiga
        = expressaoParaLer("\\A(?:Retrabalho do pedido(?: anterior)?|Detalhe adicional ao pedido)"
                           "\\s*\\(?\"[\\s\\S]*?\"\\)?[^:\\n]*:\\s*");
    QRegularExpression anexos = expressaoParaLer(
        "\\n*Arquivos anexados \\(leia-os antes de responder\\):(?:\\n[ \\t]*-[^\\n]*)+");
    QRegularExpression comentario = expressaoParaLer("<!--[\\s\\S]*?(?:-->|\\z)");
    QRegularExpression cerca = expressaoParaLer("^[ \\t]*(?:```|~~~)[^\\n]*$");
    QRegularExpression titulo = expressaoParaLer("^[ \\t]*#{1,6}[ \\t]+");
    QRegularExpression citacao = expressaoParaLer("^[ \\t]*(?:>[ \\t]?)+");
    QRegularExpression item
        = expressaoParaLer("^([ \\t]*)(?:[-*+]|\\d{1,3}[.)])[ \\t]+(?:\\[[ xX]\\][ \\t]+)?");
    QRegularExpression regua = expressaoParaLer("^[ \\t]*(?:[-*_][ \\t]*){3,}$");
    QRegularExpression imagem = expressaoParaLer("!\\[([^\\]\\n]*)\\]\\([^)\\n]*\\)");
    QRegularExpression link = expressaoParaLer("\\[([^\\]\\n]+)\\]\\([^)\\n]*\\)");
    QRegularExpression forte = expressaoParaLer("(\\*\\*|__)(?=\\S)([^\\n]*?\\S)\\1");
    QRegularExpression enfase
        = expressaoParaLer("(?<![\\w*])([*_])(?=[^\\s*_])([^\\n*_]*?[^\\s*_])\\1(?![\\w*])");
    QRegularExpression riscado = expressaoParaLer("~~(?=\\S)([^\\n]*?\\S)~~");
    QRegularExpression codigo = expressaoParaLer("`+([^`\\n]+)`+");
};

const ExpressoesParaLer &expressoesParaLer()
{
    static const ExpressoesParaLer e;
    return e;
}

} // namespace

namespace TextoParaLer {

QString semCabecalho(const QString &texto)
{
    const ExpressoesParaLer &e = expressoesParaLer();
    QString t = texto;
    // Most texts have no header: the search index reads every record through here.
    if (t.startsWith(u'R') || t.startsWith(u'D')) {
        t.remove(e.retrabalho);
        t.remove(e.nova);
        t.remove(e.antiga);
    }
    return t.trimmed();
}

QString semBlocoDeAnexos(const QString &texto)
{
    QString t = texto;
    if (t.contains(QLatin1String("Arquivos anexados")))
        t.remove(expressoesParaLer().anexos);
    return t.trimmed();
}

QString semMarcas(const QString &texto)
{
    const ExpressoesParaLer &e = expressoesParaLer();
    QString t = semBlocoDeAnexos(semCabecalho(texto));
    // Each mark is looked for only where its sign appears.
    const auto tem = [&t](const char *sinal) { return t.contains(QLatin1String(sinal)); };
    if (tem("<!--"))
        t.remove(e.comentario);
    if (tem("```") || tem("~~~"))
        t.remove(e.cerca);
    if (tem("#"))
        t.remove(e.titulo);
    if (tem(">"))
        t.remove(e.citacao);
    if (tem("-") || tem("*") || tem("_")) {
        t.remove(e.regua);
        t.replace(e.item, QStringLiteral("\\1• "));
    } else if (tem("+") || tem(". ") || tem(") ")) {
        t.replace(e.item, QStringLiteral("\\1• "));
    }
    if (tem("](")) {
        t.replace(e.imagem, QStringLiteral("\\1"));
        t.replace(e.link, QStringLiteral("\\1"));
    }
    if (tem("`"))
        t.replace(e.codigo, QStringLiteral("\\1"));
    if (tem("*") || tem("_")) {
        t.replace(e.forte, QStringLiteral("\\2"));
        t.replace(e.enfase, QStringLiteral("\\2"));
    }
    if (tem("~~"))
        t.replace(e.riscado, QStringLiteral("\\1"));
    return t.trimmed();
}

QString numaLinha(const QString &texto)
{
    return semMarcas(texto).simplified();
}

} // namespace TextoParaLer
