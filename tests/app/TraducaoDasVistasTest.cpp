#include <map>
#include <set>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <QXmlStreamReader>

#include "CatalogoDeVistas.h"
#include "TextosVisiveis.h"
#include "base/config/Idioma.h"
#include "base/config/PluraisDaTraducao.h"
#include "base/config/Traducao.h"
#include "support/TestHome.h"

// Every text of every view in the catalogue is in the interface's language. In English, the
// run's table is the English one with each translation between "⟦" and "⟧" (and the mind-map
// module's English texts likewise), so a text shown without the marks did not pass through the
// table: it has no entry, or it was put together from pieces, or it never went through tr().
// In Portuguese, a text that is one of the table's English forms (and no Portuguese source) is
// an English text left on screen.

namespace {

using TextosVisiveis::kAbre;
using TextosVisiveis::kFecha;

const QString kFontes = QStringLiteral(QUENVAR_SOURCE_DIR);

struct TabelaInglesa
{
    QHash<QString, QString> textos;      // Portuguese source -> English
    QHash<QString, QStringList> plurais; // Portuguese plural -> English forms, one then many
};

struct Tabelas
{
    QHash<QString, QString> ingles;      // Portuguese source -> English
    QHash<QString, QStringList> plurais; // Portuguese plural -> English forms
    QSet<QString> textosDoMapa;          // the mind-map module's English texts
    QSet<QString> singulares;            // the Portuguese singular forms the sources write
};

// The English table, read from the translation file the build compiles.
TabelaInglesa lerTabela()
{
    TabelaInglesa out;
    bool numerus = false;
    QFile f(kFontes + QStringLiteral("/../resources/translations/quenvar_en.ts"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QXmlStreamReader xml(&f);
    QString fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            fonte = xml.readElementText();
        } else if (xml.name() == u"numerusform") {
            out.plurais[fonte].append(xml.readElementText());
        } else if (xml.name() == u"translation" && !numerus) {
            const QString t = xml.readElementText();
            if (!fonte.isEmpty() && !t.isEmpty())
                out.textos.insert(fonte, t);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

QString semEscapes(const QString &literal)
{
    QString s = literal;
    s.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    static const QRegularExpression unicode(QStringLiteral(R"re(\\u([0-9a-fA-F]{4}))re"));
    QString out;
    qsizetype ultimo = 0;
    for (auto it = unicode.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(ultimo, m.capturedStart() - ultimo);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        ultimo = m.capturedEnd();
    }
    return out + s.mid(ultimo);
}

// The literals the mind-map module hands to tr() and trPlural(): its texts are English in code.
QSet<QString> lerTextosDoMapa()
{
    QSet<QString> out;
    static const QRegularExpression chamada(QStringLiteral(R"re(\btr(?:Plural)?\()re"));
    static const QRegularExpression literal(
        QStringLiteral(R"re(QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression pedaco(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QDirIterator it(kFontes + QStringLiteral("/mindmap"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString codigo = QString::fromUtf8(f.readAll());
        for (auto c = chamada.globalMatch(codigo); c.hasNext();) {
            // The call's arguments: up to the parenthesis that closes it.
            const auto m = c.next();
            int fundo = 1;
            qsizetype i = m.capturedEnd();
            while (i < codigo.size() && fundo > 0) {
                const QChar ch = codigo.at(i);
                if (ch == u'"') {
                    ++i;
                    while (i < codigo.size() && codigo.at(i) != u'"')
                        i += codigo.at(i) == u'\\' ? 2 : 1;
                } else if (ch == u'(') {
                    ++fundo;
                } else if (ch == u')') {
                    --fundo;
                }
                ++i;
            }
            const QString argumentos = codigo.mid(m.capturedEnd(), i - m.capturedEnd());
            for (auto l = literal.globalMatch(argumentos); l.hasNext();) {
                QString texto;
                const QString partes = l.next().captured(1);
                for (auto p = pedaco.globalMatch(partes); p.hasNext();)
                    texto += p.next().captured(1);
                out.insert(semEscapes(texto));
            }
        }
    }
    return out;
}

// The singular forms the application's sources hand to trPlural(): the table keys a plural by
// its plural form only, and a Portuguese run shows the singular as written.
QSet<QString> lerSingulares()
{
    QSet<QString> out;
    static const QRegularExpression chamada(QStringLiteral(R"re((?<![\w.>])trPlural\()re"));
    static const QRegularExpression pedaco(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression soLiteral(
        QStringLiteral(R"re(^\s*(?:QStringLiteral\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*$)re"));
    QDirIterator it(kFontes, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly) || f.fileName().contains(QStringLiteral("/mindmap/")))
            continue;
        const QString codigo = QString::fromUtf8(f.readAll());
        for (auto c = chamada.globalMatch(codigo); c.hasNext();) {
            // The call's second argument, up to its comma at the call's own depth.
            const auto m = c.next();
            QStringList argumentos{QString()};
            int fundo = 1;
            for (qsizetype i = m.capturedEnd(); i < codigo.size() && fundo > 0; ++i) {
                const QChar ch = codigo.at(i);
                if (ch == u'"') {
                    const qsizetype inicio = i++;
                    while (i < codigo.size() && codigo.at(i) != u'"')
                        i += codigo.at(i) == u'\\' ? 2 : 1;
                    argumentos.last() += codigo.mid(inicio, i - inicio + 1);
                    continue;
                }
                if (ch == u'(')
                    ++fundo;
                else if (ch == u')' && --fundo == 0)
                    break;
                if (ch == u',' && fundo == 1)
                    argumentos << QString();
                else
                    argumentos.last() += ch;
            }
            if (argumentos.size() < 3)
                continue;
            const auto l = soLiteral.match(argumentos.at(1));
            if (!l.hasMatch())
                continue;
            QString texto;
            for (auto p = pedaco.globalMatch(l.captured(1)); p.hasNext();)
                texto += p.next().captured(1);
            out.insert(semEscapes(texto));
        }
    }
    return out;
}

const Tabelas &tabelas()
{
    static const Tabelas t = [] {
        TabelaInglesa ingles = lerTabela();
        return Tabelas{std::move(ingles.textos),
                       std::move(ingles.plurais),
                       lerTextosDoMapa(),
                       lerSingulares()};
    }();
    return t;
}

// The pseudo-translation: every text the table knows comes back between the marks.
Traducao::Tabela tabelaMarcada()
{
    return [](const QString &texto) -> std::optional<QString> {
        const Tabelas &t = tabelas();
        if (const auto it = t.ingles.constFind(texto); it != t.ingles.cend())
            return QString(kAbre) + *it + QString(kFecha);
        if (t.textosDoMapa.contains(texto))
            return QString(kAbre) + texto + QString(kFecha);
        return std::nullopt;
    };
}

Traducao::TabelaDePlurais pluraisMarcados()
{
    return [](const QString &plural) -> std::optional<QStringList> {
        const auto it = tabelas().plurais.constFind(plural);
        if (it == tabelas().plurais.cend())
            return std::nullopt;
        QStringList formas;
        for (const QString &f : *it)
            formas << QString(kAbre) + f + QString(kFecha);
        return formas;
    };
}

// The user's texts of the seeded home, from one mark to the next (or to the end of a text cut
// short).
QString semDadosDoUsuario(const QString &texto)
{
    static const QRegularExpression dado(QStringLiteral("§[^§]*(?:§|$)"));
    QString t = texto;
    // A line that begins inside a text of the user's (wrapped or painted in pieces).
    if (t.count(u'§') % 2 == 1 && !t.startsWith(u'§'))
        t.remove(0, t.indexOf(u'§') + 1);
    return t.replace(dado, QString());
}

// Leaves what stands outside the marks; a text cut short ("…") closes what it opened.
QString foraDasMarcas(const QString &texto)
{
    QString out;
    int fundo = 0;
    for (const QChar c : texto) {
        if (c == kAbre)
            ++fundo;
        else if (c == kFecha && fundo == 0)
            out.clear(); // the text began inside a mark: what came before was in it
        else if (c == kFecha)
            --fundo;
        else if (fundo == 0)
            out += c;
    }
    return out;
}

// Words that are no interface text: key names, the names of programs and services, and the
// interface locale's day and month names (dates are the locale's, not the table's).
const QSet<QString> &palavrasNeutras()
{
    static const QSet<QString> s = [] {
        QSet<QString> p;
        for (const char *w :
             {"Ctrl",   "Shift",  "Alt",     "Super", "Esc",     "Enter",    "Return",  "Tab",
              "Space",  "Backspace", "Delete", "Del", "Home",    "End",      "PgUp",    "PgDown",
              "Insert", "Tarvix", "Quenvar", "Claude", "Code",   "tmux",     "git",     "ssh",
              "Relvo",  "Orvessa", "Trovbase", "Vexhall", "Tobrin", "Google", "Calendar",
              "kitty",  "Ghostty", "vim",    "Vim",   "OpenAI",  "YouTube",  "GitHub",  "JSON",
              "API",    "HTTP",   "HTTPS",   "URL",   "ID",      "MCP",      "SSH",     "VPS",
              "WhatsApp", "Telegram", "Markdown", "PDF", "PNG",  "OCR",      "OIDC",    "PKCE",
              "Linux",  "X11",    "Wayland", "PipeWire", "PulseAudio", "ALSA", "Whisper",
              "Chat",   "Transcribe", "GPT", "opus", "sonnet", "haiku",
              // The locale's relative times (ICU's short style), like its dates.
              "ago",    "hr",     "min",     "sec",   "wk",      "mo",       "yr",
              // Units and the Unix user name a placeholder suggests.
              "pt",     "px",     "root"})
            p.insert(QString::fromLatin1(w).toCaseFolded());
        for (const QLocale &l : {QLocale(QLocale::English), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
            for (int i = 1; i <= 7; ++i)
                for (auto f : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
                    p.insert(l.dayName(i, f).remove(u'.').toCaseFolded());
                    p.insert(l.standaloneDayName(i, f).remove(u'.').toCaseFolded());
                }
            for (int i = 1; i <= 12; ++i)
                for (auto f : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
                    p.insert(l.monthName(i, f).remove(u'.').toCaseFolded());
                    p.insert(l.standaloneMonthName(i, f).remove(u'.').toCaseFolded());
                }
            p.insert(l.amText().toCaseFolded());
            p.insert(l.pmText().toCaseFolded());
        }
        return p;
    }();
    return s;
}

// Whether what is left of a text still has a word a person reads: a word is two letters or
// more; a token with a digit (an id, a time, a count), a path, an address or a file name is
// none, nor is a neutral word.
QStringList palavrasQueSobram(const QString &resto)
{
    QStringList out;
    static const QRegularExpression espaco(QStringLiteral(R"re(\s+)re"));
    static const QRegularExpression naoLetra(QStringLiteral(R"re([^\p{L}]+)re"));
    for (const QString &token : resto.split(espaco, Qt::SkipEmptyParts)) {
        if (token.contains(QRegularExpression(QStringLiteral(R"re(\d)re"))) || token.contains(u'/')
            || token.startsWith(u'.')
            || token.contains(u'@') || token.contains(u'\\') || token.contains(u'_')
            || token.contains(QRegularExpression(QStringLiteral(R"re(\p{L}\.\p{L})re"))))
            continue;
        for (const QString &palavra : token.split(naoLetra, Qt::SkipEmptyParts)) {
            if (palavra.size() < 2 || palavrasNeutras().contains(palavra.toCaseFolded()))
                continue;
            // A neutral word cut short ("Decemb…").
            const QString dobrada = palavra.toCaseFolded();
            if (token.endsWith(palavra + QStringLiteral("…"))
                && std::any_of(palavrasNeutras().cbegin(),
                               palavrasNeutras().cend(),
                               [&](const QString &n) { return n.startsWith(dobrada); }))
                continue;
            out << palavra;
        }
    }
    return out;
}

QString normalizado(const QString &t)
{
    QString s = t.simplified();
    while (!s.isEmpty() && QStringLiteral(".:…!?").contains(s.back()))
        s.chop(1);
    return s.toCaseFolded();
}

// The English forms a Portuguese run must not show: the table's translations that differ from
// their source and are no Portuguese source themselves, and the mind-map module's texts that
// are none either.
struct FormasInglesas
{
    QSet<QString> exatas;
    QList<QRegularExpression> comLacunas;
};

const FormasInglesas &formasInglesas()
{
    static const FormasInglesas f = [] {
        FormasInglesas out;
        const Tabelas &t = tabelas();
        QSet<QString> fontes;
        for (auto it = t.ingles.cbegin(); it != t.ingles.cend(); ++it)
            fontes.insert(normalizado(it.key()));
        for (auto it = t.plurais.cbegin(); it != t.plurais.cend(); ++it)
            fontes.insert(normalizado(it.key()));
        for (const QString &s : t.singulares)
            fontes.insert(normalizado(s));
        QStringList candidatas;
        for (auto it = t.ingles.cbegin(); it != t.ingles.cend(); ++it)
            if (normalizado(it.value()) != normalizado(it.key()))
                candidatas << it.value();
        for (auto it = t.plurais.cbegin(); it != t.plurais.cend(); ++it)
            for (const QString &f : *it)
                candidatas << f;
        for (const QString &m : t.textosDoMapa)
            candidatas << m;
        static const QRegularExpression lacuna(QStringLiteral(R"re(%(?:\d+\$)?@)re"));
        for (const QString &c : std::as_const(candidatas)) {
            const QString n = normalizado(c);
            if (fontes.contains(n) || palavrasQueSobram(c).isEmpty())
                continue;
            if (!c.contains(lacuna)) {
                out.exatas.insert(n);
                continue;
            }
            // A form with place holders: its fixed words must have some substance.
            QStringList fixos = c.split(lacuna);
            if (palavrasQueSobram(fixos.join(u' ')).join(QString()).size() < 6)
                continue;
            for (QString &p : fixos)
                p = QRegularExpression::escape(normalizado(p));
            out.comLacunas.append(QRegularExpression(
                QStringLiteral("^") + fixos.join(QStringLiteral(".+")) + QStringLiteral("$")));
        }
        return out;
    }();
    return f;
}

// The pieces of a text that may each be one interface text.
QStringList pedacos(const QString &texto)
{
    static const QRegularExpression separador(
        QStringLiteral(R"re(\n|\t| — | · | \| | – |: |\(|\)|\[|\])re"));
    QStringList out{texto};
    for (const QString &p : texto.split(separador, Qt::SkipEmptyParts))
        if (p.trimmed() != texto.trimmed())
            out << p;
    return out;
}

std::optional<QString> formaInglesaEm(const QString &texto)
{
    const FormasInglesas &f = formasInglesas();
    for (const QString &p : pedacos(semDadosDoUsuario(texto))) {
        const QString n = normalizado(p);
        if (n.isEmpty())
            continue;
        if (f.exatas.contains(n))
            return p.trimmed();
        for (const QRegularExpression &r : f.comLacunas)
            if (r.match(n).hasMatch())
                return p.trimmed();
    }
    return std::nullopt;
}

// What names macOS where a Linux user reads: its modifier signs, and the words of its
// machines, services and settings. The person's own texts may say what they like.
std::optional<QString> palavraDoMac(const QString &texto)
{
    static const QRegularExpression mac(QStringLiteral(
        R"re([⌘⌥⌃]|\b(?:Finder|Mac|macOS|iPhone|iPad|iCloud|Spotlight)\b|)re"
        R"re(menu bar|barra de menus|Ajustes do Sistema|Preferências do Sistema|System Settings|)re"
        R"re(System Preferences)re"));
    const QRegularExpressionMatch m = mac.match(semDadosDoUsuario(texto));
    return m.hasMatch() ? std::optional(m.captured()) : std::nullopt;
}

struct Achado
{
    QString vista;
    QString texto;
    bool operator<(const Achado &o) const
    {
        return std::tie(vista, texto) < std::tie(o.vista, o.texto);
    }
};

// Texts the check finds that are left as they are: keys and task-line words the person types
// as shown ("dd" is two presses of d; "#tag" and "dia 5" are read by the task line as written).
// Exact: an entry that no longer occurs fails its view's test.
const std::set<Achado> &conhecidos()
{
    static const std::set<Achado> s{
        {QStringLiteral("en: atalhos do teclado"), QStringLiteral("#tag")},
        {QStringLiteral("en: atalhos do teclado"), QStringLiteral("dia 0")},
        {QStringLiteral("en: faixa de revisão"), QStringLiteral("dd")},
    };
    return s;
}

enum class Idioma_ { ingles, portugues };

class TraducaoDasVistasTest : public ::testing::TestWithParam<std::tuple<Idioma_, int>>
{
protected:
    void SetUp() override
    {
        if (std::get<0>(GetParam()) == Idioma_::ingles) {
            Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
            Traducao::substituirTabela(tabelaMarcada());
            Traducao::substituirPlurais(pluraisMarcados());
        }
    }
    void TearDown() override { Traducao::substituirTabela({}); }

    TestHome home;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Idioma_, int>> &info)
{
    const auto &[idioma, indice] = info.param;
    return (idioma == Idioma_::ingles ? "English_" : "Portuguese_")
           + CatalogoDeVistas::nomeDeTeste(indice);
}

} // namespace

TEST_P(TraducaoDasVistasTest, EveryTextOfTheViewIsInTheInterfacesLanguage)
{
    const auto &[idioma, indice] = GetParam();
    const CatalogoDeVistas::Vista &vista = CatalogoDeVistas::vistas().at(indice);
    CatalogoDeVistas catalogo(home);
    std::map<QString, QString> achados; // text -> where
    std::map<QString, QString> macOS;   // text -> where, in both runs
    int lidos = 0;
    bool umMenu = false;
    const bool abriu = catalogo.percorrer(vista, [&](QWidget *janela) {
        umMenu = umMenu || janela->inherits("QMenu");
        // Qt's own dialogs speak Qt's translations: only the title we give them is ours.
        const bool deQt = janela->inherits("QFileDialog") || janela->inherits("QPrintDialog")
                          || janela->inherits("QColorDialog");
        for (const TextosVisiveis::Texto &t : TextosVisiveis::daJanela(janela)) {
            if (deQt && t.origem != u"windowTitle")
                continue;
            // The dictation vocabulary's names are what the recogniser hears, as written.
            if (t.widget.startsWith(QStringLiteral("QLabel#nomes <"))
                && t.widget.contains(QStringLiteral("#listaDoVocabulario")))
                continue;
            ++lidos;
            const QString onde = t.widget + QStringLiteral(" [") + t.origem + u']';
            if (const auto mac = palavraDoMac(t.texto))
                macOS.try_emplace(t.texto, onde + QStringLiteral(" macOS: ") + *mac);
            // The product's name in a title is Tarvix; the code name is no word for the person.
            if (t.origem == u"windowTitle" && t.texto.contains(QStringLiteral("Quenvar")))
                macOS.try_emplace(t.texto, onde + QStringLiteral(" code name in the title"));
            if (idioma == Idioma_::ingles) {
                const QStringList sobra
                    = palavrasQueSobram(foraDasMarcas(semDadosDoUsuario(t.texto)));
                if (!sobra.isEmpty()) {
                    achados.try_emplace(t.texto,
                                        t.widget + QStringLiteral(" [") + t.origem + u']');
                }
            } else if (const auto ingles = formaInglesaEm(t.texto)) {
                achados.try_emplace(t.texto,
                                    t.widget + QStringLiteral(" [") + t.origem
                                        + QStringLiteral("] English: ") + *ingles);
            }
        }
    });
    ASSERT_TRUE(abriu) << vista.nome.toStdString() << ": opened no window";
    // A menu's entry shows that menu, not only the window under it.
    if (vista.nome.startsWith(QStringLiteral("menu "))
        && vista.nome != QStringLiteral("menu principal")) {
        EXPECT_TRUE(umMenu) << vista.nome.toStdString() << ": showed no menu";
    }
    EXPECT_GT(lidos, 0) << vista.nome.toStdString() << ": no text read";

    // The language picker names each language in that language.
    static const QSet<QString> nomesDeIdiomas{QStringLiteral("English"),
                                              QStringLiteral("Português"),
                                              QStringLiteral("Sistema / System")};
    for (const QString &n : nomesDeIdiomas)
        achados.erase(n);
    const QString prefixo = idioma == Idioma_::ingles ? QStringLiteral("en: ") : QStringLiteral("pt: ");
    // Times and counts in a known text vary from run to run.
    const auto semAlgarismos = [](QString t) {
        static const QRegularExpression algarismos(QStringLiteral("\\d+"));
        return t.replace(algarismos, QStringLiteral("0"));
    };
    std::set<QString> achadosSemAlgarismos;
    for (const auto &[texto, onde] : achados)
        achadosSemAlgarismos.insert(semAlgarismos(texto));
    QStringList falhas;
    for (const auto &[texto, onde] : achados) {
        if (!conhecidos().count({prefixo + vista.nome, semAlgarismos(texto)}))
            falhas << QStringLiteral("  %1\n    %2").arg(onde, texto);
    }
    EXPECT_TRUE(falhas.isEmpty()) << vista.nome.toStdString() << " ("
                                  << (idioma == Idioma_::ingles ? "English" : "Portuguese")
                                  << "): texts not in the interface's language:\n"
                                  << falhas.join(u'\n').toStdString();
    QStringList doMac;
    for (const auto &[texto, onde] : macOS)
        doMac << QStringLiteral("  %1\n    %2").arg(onde, texto);
    EXPECT_TRUE(doMac.isEmpty()) << vista.nome.toStdString() << " ("
                                 << (idioma == Idioma_::ingles ? "English" : "Portuguese")
                                 << "): texts that name macOS or the code name:\n"
                                 << doMac.join(u'\n').toStdString();
    for (const Achado &k : conhecidos())
        if (k.vista == prefixo + vista.nome) {
            EXPECT_TRUE(achadosSemAlgarismos.count(k.texto))
                << "no longer found, drop it from the known list: " << k.texto.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo,
    TraducaoDasVistasTest,
    ::testing::Combine(::testing::Values(Idioma_::ingles, Idioma_::portugues),
                       ::testing::Range(0, int(CatalogoDeVistas::vistas().size()))),
    nomeDoCaso);

// The classes whose objects are windows of their own: dialogs, main windows, menus and the
// floating panels, with every class derived from one (read from the sources, to a fixed point).
QSet<QString> classesDeJanela(const QList<QString> &codigos)
{
    QSet<QString> classes{QStringLiteral("QDialog"),
                          QStringLiteral("QMainWindow"),
                          QStringLiteral("QMenu"),
                          QStringLiteral("PainelFlutuante")};
    static const QRegularExpression heranca(
        QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s+(?:final\s+)?:\s*([^{;]*)\{)re"));
    static const QRegularExpression acesso(
        QStringLiteral(R"re(\b(?:public|protected|private|virtual)\b)re"));
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (const QString &codigo : codigos)
            for (auto it = heranca.globalMatch(codigo); it.hasNext();) {
                const auto m = it.next();
                if (classes.contains(m.captured(1)))
                    continue;
                for (QString base : m.captured(2).split(u',')) {
                    base = base.remove(acesso).trimmed();
                    if (classes.contains(base)) {
                        classes.insert(m.captured(1));
                        mudou = true;
                        break;
                    }
                }
            }
    }
    return classes;
}

// The catalogue names every place that makes a window, menu or popup: those are the sources
// that use a window flag, build a parentless widget, a dialog, a menu, a message box, a file
// dialog or the tray icon, or build an object of a window class (see `classesDeJanela`). Most
// windows here are plain widgets that a controller turns into one, so their classes alone
// would not tell them apart; the place that makes them does.
TEST(CatalogoDeVistasTest, NamesEveryPlaceThatMakesAWindow)
{
    static const QRegularExpression janela(QStringLiteral(
        R"re(Qt::(Window|Tool|Popup|Dialog|Sheet|SplashScreen)\b|public (QDialog|QMainWindow|QMenu)\b|)re"
        R"re(QMessageBox|QFileDialog|QInputDialog|QColorDialog|QPrintDialog|new QMenu\b|QMenu [a-z]\w*[({;]|)re"
        R"re(new QDialog\b|QWidget\(nullptr\s*,|QFrame\(nullptr\s*,|setWindowFlags?\(|)re"
        R"re(QSystemTrayIcon\b|new JanelaReusavel|addMenu\()re"));
    QHash<QString, QString> codigos; // relative path -> text
    QDirIterator todos(kFontes,
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files,
                       QDirIterator::Subdirectories);
    while (todos.hasNext()) {
        const QString caminho = todos.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        codigos.insert(caminho.mid(kFontes.size() + 1), QString::fromUtf8(f.readAll()));
    }
    QSet<QString> classes = classesDeJanela(codigos.values());
    for (const char *qt : {"QDialog", "QMainWindow", "QMenu"})
        classes.remove(QString::fromLatin1(qt)); // the pattern above has those
    QStringList nomesDasClasses(classes.cbegin(), classes.cend());
    nomesDasClasses.sort();
    // An object of one built here: by new, make_unique or on the stack.
    const QRegularExpression construida(
        QStringLiteral(
            R"re((?:\bnew\s+|make_unique<|make_shared<)(?:\w+::)*(?:%1)\b|\b(?:%1)\s+[a-z]\w*\s*[({;])re")
            .arg(nomesDasClasses.join(u'|')));
    EXPECT_TRUE(construida.isValid());
    EXPECT_TRUE(classes.contains(QStringLiteral("PainelDoVisualizador")))
        << "the window classes are no longer read from the sources";
    QSet<QString> nomeados;
    for (const CatalogoDeVistas::Vista &v : CatalogoDeVistas::vistas())
        for (const QString &f : v.fontes)
            nomeados.insert(f);
    // Balloon notices of the tray icon are drawn by the desktop, no widget of ours; the keyboard's
    // closing of windows names window kinds to leave alone and makes none.
    const QSet<QString> semJanela{QStringLiteral("gui/notifications/TrayMessages.cpp"),
                                  QStringLiteral("gui/widgets/FechamentoPeloTeclado.cpp")};
    QStringList faltam;
    for (auto it = codigos.cbegin(); it != codigos.cend(); ++it) {
        const QString &relativo = it.key();
        if (!relativo.endsWith(QStringLiteral(".cpp"))
            || !(it.value().contains(janela) || it.value().contains(construida)))
            continue;
        if (!nomeados.contains(relativo) && !semJanela.contains(relativo))
            faltam << relativo;
    }
    faltam.sort();
    EXPECT_TRUE(faltam.isEmpty()) << "sources that make a window no catalogue entry opens:\n  "
                                  << faltam.join(QStringLiteral("\n  ")).toStdString();
    for (const QString &f : std::as_const(nomeados))
        EXPECT_TRUE(QFile::exists(kFontes + u'/' + f)) << "no such source: " << f.toStdString();
}
