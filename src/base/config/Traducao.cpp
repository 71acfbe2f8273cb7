#include "base/config/Traducao.h"

#include <memory>
#include <mutex>

#include <QHash>
#include <QTranslator>

#include "base/config/CopiaInstalada.h"
#include "base/config/Idioma.h"
#include "base/config/PluraisDaTraducao.h"

namespace {

constexpr char kContext[] = "Quenvar";

std::mutex g_mutexDaTraducao;
bool g_loaded = false;
std::shared_ptr<const QTranslator> g_table;
std::shared_ptr<const Traducao::Tabela> g_substituta;
std::shared_ptr<const Traducao::TabelaDePlurais> g_pluraisSubstitutos;
// The run's table's answers, by text: the windows ask the same few texts at every change of
// the model, and each lookup encoded the text and searched the table. Forgotten with the table;
// a run that asks many different texts starts again past the bound.
QHash<QString, QString> g_achados;
constexpr qsizetype kAchadosNoMaximo = 4096;

std::shared_ptr<const QTranslator> table()
{
    const std::lock_guard lock(g_mutexDaTraducao);
    if (!g_loaded) {
        g_loaded = true;
        g_table.reset();
        // The mind-map module writes its texts in English; a Portuguese run looks those up
        // in the Portuguese table, and every other text is not found there and stays. An
        // installed copy's table, which a package may update on its own, comes first; else (a
        // build tree, or a file that does not load) the one compiled in.
        const QString nome = Idioma::emIngles() ? QStringLiteral("quenvar_en.qm")
                                                : QStringLiteral("quenvar_pt.qm");
        auto translator = std::make_shared<QTranslator>();
        const QString instalada = CopiaInstalada::recurso(QStringLiteral("translations/") + nome);
        if ((!instalada.isEmpty() && translator->load(instalada))
            || translator->load(QStringLiteral(":/i18n/") + nome))
            g_table = std::move(translator);
    }
    return g_table;
}

} // namespace

namespace Traducao {

QString procurar(const QString &text)
{
    std::shared_ptr<const Tabela> substituta;
    {
        const std::lock_guard lock(g_mutexDaTraducao);
        substituta = g_substituta;
        if (!substituta && g_loaded) {
            const auto achado = g_achados.constFind(text);
            if (achado != g_achados.cend())
                return *achado;
        }
    }
    if (substituta)
        return (*substituta)(text).value_or(text);
    const auto translator = table();
    if (!translator)
        return text;
    const QString found = translator->translate(kContext, text.toUtf8().constData());
    const QString resposta = found.isEmpty() ? text : found;
    const std::lock_guard lock(g_mutexDaTraducao);
    // Not if the table was forgotten or replaced meanwhile.
    if (g_loaded && g_table == translator && !g_substituta) {
        if (g_achados.size() >= kAchadosNoMaximo)
            g_achados.clear();
        g_achados.insert(text, resposta);
    }
    return resposta;
}

QString formatar(const QString &format, const QStringList &arguments)
{
    QString out;
    out.reserve(format.size() + 16 * arguments.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar n = format.at(i + 1);
        if (n == u'%') {
            out += u'%';
            ++i;
        } else if (n == u'@') {
            out += next < arguments.size() ? arguments.at(next) : QStringLiteral("%@");
            ++next;
            ++i;
        } else if (n.isDigit()) {
            // Positional form "%2$@", which a translation may use to reorder.
            qsizetype j = i + 1;
            int position = 0;
            while (j < format.size() && format.at(j).isDigit())
                position = position * 10 + format.at(j++).digitValue();
            if (j + 1 < format.size() && format.at(j) == u'$' && format.at(j + 1) == u'@'
                && position >= 1 && position <= arguments.size()) {
                out += arguments.at(position - 1);
                i = j + 1;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

void recarregar()
{
    const std::lock_guard lock(g_mutexDaTraducao);
    g_loaded = false;
    g_table.reset();
    g_achados.clear();
}

void substituirTabela(Tabela tabela)
{
    const std::lock_guard lock(g_mutexDaTraducao);
    g_substituta = tabela ? std::make_shared<const Tabela>(std::move(tabela)) : nullptr;
    g_pluraisSubstitutos.reset();
    g_achados.clear();
}

void substituirPlurais(TabelaDePlurais plurais)
{
    const std::lock_guard lock(g_mutexDaTraducao);
    g_pluraisSubstitutos
        = plurais ? std::make_shared<const TabelaDePlurais>(std::move(plurais)) : nullptr;
}

int formaDoPlural(int count)
{
    // One takes the singular in both languages; none is counted as many ("0 demandas"), though
    // Qt's rule for Brazilian Portuguese is the French "n <= 1".
    return count == 1 ? 0 : 1;
}

QString procurarPlural(int count, const QString &singular, const QString &plural)
{
    const int forma = formaDoPlural(count);
    std::shared_ptr<const Tabela> substituta;
    std::shared_ptr<const TabelaDePlurais> plurais;
    {
        const std::lock_guard lock(g_mutexDaTraducao);
        substituta = g_substituta;
        plurais = g_pluraisSubstitutos;
    }
    const QString &escrita = forma == 0 ? singular : plural;
    if (substituta) {
        const std::optional<QStringList> formas = plurais ? (*plurais)(plural) : std::nullopt;
        if (formas && forma < formas->size() && !formas->at(forma).isEmpty())
            return formas->at(forma);
        return escrita;
    }
    const auto translator = table();
    if (!translator)
        return escrita;
    // The table's numerus message picks the form by the rule lrelease compiled into it from the
    // file's language; none and a negative count ask for the form of many, whatever that rule
    // says of zero.
    const QString found
        = translator->translate(kContext, plural.toUtf8().constData(), nullptr, forma == 0 ? 1 : 2);
    return found.isEmpty() ? escrita : found;
}

} // namespace Traducao

QString traduzido(const QString &text)
{
    return Traducao::procurar(text);
}

QString trList(const QString &text, const QStringList &arguments)
{
    return Traducao::formatar(Traducao::procurar(text), arguments);
}

QString trPluralList(int count,
                     const QString &singular,
                     const QString &plural,
                     const QStringList &arguments)
{
    return Traducao::formatar(Traducao::procurarPlural(count, singular, plural), arguments);
}
