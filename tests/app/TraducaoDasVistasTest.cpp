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

struct Tabelas
{
    QHash<QString, QString> ingles;   // Portuguese source -> English
    QSet<QString> textosDoMapa;       // the mind-map module's English texts
};

// The English table, read from the translation file the build compiles.
QHash<QString, QString> lerTabela()
{
    QHash<QString, QString> out;
    QFile f(kFontes + QStringLiteral("/../resources/translations/quenvar_en.ts"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QXmlStreamReader xml(&f);
    QString fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"source")
            fonte = xml.readElementText();
        else if (xml.name() == u"translation") {
            const QString t = xml.readElementText();
            if (!fonte.isEmpty() && !t.isEmpty())
                out.insert(fonte, t);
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

const Tabelas &tabelas()
{
    static const Tabelas t{lerTabela(), lerTextosDoMapa()};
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
        QStringList candidatas;
        for (auto it = t.ingles.cbegin(); it != t.ingles.cend(); ++it)
            if (normalizado(it.value()) != normalizado(it.key()))
                candidatas << it.value();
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

struct Achado
{
    QString vista;
    QString texto;
    bool operator<(const Achado &o) const
    {
        return std::tie(vista, texto) < std::tie(o.vista, o.texto);
    }
};

// Texts the check finds that are being translated in another change; emptied once that change
// is in. Exact: an entry that no longer occurs fails its view's test.
const std::set<Achado> &conhecidos()
{
    static const std::set<Achado> s{
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Ctrl+N novo · Ctrl+⏎ guarda · Ctrl+↑ Ctrl+↓ anda · Ctrl+F busca · esc fecha")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Global")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("INSTRUÇÕES")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Ligado, mover uma thread para a coluna dele pergunta o que ele precisa saber.")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("MODELO")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Nenhum agente global ainda.")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("O da sessão")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("ONDE FICA")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Pede informações ao receber uma thread")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("QUANDO USAR")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Revisa o diff antes de a tarefa ser concluída")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Todo projeto com IA já tem o agente dele. Aqui entram os que têm uma função específica.")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("Vale em todos os projetos, e em qualquer sessão do Claude Code neste Mac.")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("buscar agente…")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("revisor")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("É como se chama no texto, com @.")},
        {QStringLiteral("en: agentes com função"),
         QStringLiteral("É por esta frase que o agente do projeto decide chamar este sozinho.")},
        {QStringLiteral("en: ajustes: agentes"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: aparencia"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: avisos"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: conta"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: contatos"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: destino"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: ditado"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: hospedagem"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: inbox"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: lancador"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: sistema"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: ajustes: teclado"),
         QStringLiteral("Conta")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("#tag")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("*0w — a cada N dias ou semanas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("*diario *quinzenal *mensal *anual *uteis")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("*semanal")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("0:0 · 0am · 0:0pm — sem data, é hoje")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("0d · 0s · 0m · 0y — atalho, sem lista")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("@tag faz o mesmo · o # abre a lista das que existem")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("AGIR NA DEMANDA")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ESCREVER A TAREFA NUMA LINHA")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("TAREFAS DO PROJETO")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("a próxima vez que o mês tiver esse dia")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("a segunda que vem · próximo mês é o dia 0º")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir a janela do agente (tmux)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir as threads do projeto como Kanban")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir o checklist do projeto")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir o inbox")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir o link da tarefa")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("abrir o primeiro resultado")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("acompanhar o agente")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("adiar: 0h · hoje · sex · 0d · 0/0")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("alternar abertas e arquivadas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("andar na lista")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("anexos só do projeto em foco; lá, Ctrl+N cadastra link, contato ou arquivo e Ctrl+V cola arquivo")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("anexos: material de referência de todos os projetos, com busca e prévia do texto")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ao criar tarefa: abre a lista de datas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ao criar tarefa: abre a lista de repetições")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("apagar (thread, ou o registro na timeline)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("apagar a tarefa")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("aprovar")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("arquivar a thread (como o d d apaga)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("buscar em tarefas e threads")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("buscar na lista")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("contatos")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("copiar o link")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("copiar o texto do nó (na lista, o link)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("das demandas para as tarefas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("demanda nova na thread")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("demanda ou thread seguinte / anterior")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("dentro da thread: buscar nos nós, seguinte / anterior")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("desfaz / refaz o último passo da coluna em foco")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("dia 0")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ditar")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("e o resto da linha vira nota")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("editar (data, repetição, tags…)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("editar o projeto")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("em 0 semanas · em 0 mês")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("em 0 dias")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("em checklist: desmarca tudo para rodar de novo")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("entrar na thread")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("esta tela")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("etiquetas da tarefa: buscar, pôr, tirar, criar")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("filtrar a lista")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("filtrar por projeto")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("flag na thread (na lista) ou no nó (dentro dela)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("hoje · amanhã · sexta · sexta que vem")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ir para a lista de tarefas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ir para o projeto da tarefa")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("ir para uma thread pelo nome")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("marcar como feita")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("migrar para uma thread")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("modo de revisão: h l andam pelos projetos, r marca revisado")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("mover na lista (ou arrastar)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("na thread: ver as demandas arquivadas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("na timeline manual: reescrever o registro")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("no checklist: recuar; escrevendo item novo: o degrau dele")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("no modal: anda pelas fichas (data, repetição, tags, link, nota, anexos)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("nova no contexto")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("numerar os links da thread; o número abre (g g vai ao topo)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("o que tiver :// vira link")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("paleta de comandos")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("paleta de comandos (como o Ctrl+P)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("primeira e última tarefa")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("projeto novo")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("próxima semana")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("recolher ou abrir a coluna de tarefas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("recuar a tarefa (vira sub-item da de cima)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("registro manual no painel de texto; comentário no campo da thread")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("renomear a thread")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("reply: pedir de novo, dizendo o que faltou (em execução: adendo)")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("sem filtro tira da visão geral; no projeto arquiva de vez")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("tarefa nova")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("thread nova")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("threads abertas / arquivadas")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("voltar / avançar entre projetos")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("voltar um nível")},
        {QStringLiteral("en: atalhos do teclado"),
         QStringLiteral("voltar à lista")},
        {QStringLiteral("en: captura do inbox"),
         QStringLiteral("Quenvar — captura")},
        {QStringLiteral("en: contatos"),
         QStringLiteral("Buscar contato por nome, projeto, email ou número…")},
        {QStringLiteral("en: editor de projeto"),
         QStringLiteral("dias")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("0 semana")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("0 semanas")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("0 semanas")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Dias…")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Projeto anterior")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Projeto anterior (h)")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Próximo projeto")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Próximo projeto (l)")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("Revisado")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("dd")},
        {QStringLiteral("en: faixa de revisão"),
         QStringLiteral("vencida há 0 dias · revisado 0/0 · a cada 0 d")},
        {QStringLiteral("en: inbox"),
         QStringLiteral("Configure URL/token no ícone da menu bar")},
        {QStringLiteral("en: inbox"),
         QStringLiteral("Quenvar — inbox")},
        {QStringLiteral("en: lançador"),
         QStringLiteral("Quenvar — lançador")},
        {QStringLiteral("en: material de referência"),
         QStringLiteral("Finder")},
        {QStringLiteral("en: processos dos agentes"),
         QStringLiteral("Nenhum processo dos agentes rodando.")},
        {QStringLiteral("en: processos dos agentes"),
         QStringLiteral("abre o endereço")},
        {QStringLiteral("en: processos dos agentes"),
         QStringLiteral("encerra")},
        {QStringLiteral("en: processos dos agentes"),
         QStringLiteral("lido às 0:0")},
        {QStringLiteral("en: tela de etiquetas"),
         QStringLiteral("busca")},
        {QStringLiteral("en: tela de etiquetas"),
         QStringLiteral("descreve")},
        {QStringLiteral("en: tela de etiquetas"),
         QStringLiteral("j k anda · / busca · ⏎ tarefas · c renomeia · e descreve · n cria · d d apaga · esc fecha")},
        {QStringLiteral("en: tela de etiquetas"),
         QStringLiteral("tarefas")},
        {QStringLiteral("pt: agentes com função"),
         QStringLiteral("Global")},
        {QStringLiteral("pt: mapa mental das tarefas"),
         QStringLiteral("Mark done")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Add Child Idea")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Add Note")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Delete Node Only")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Edit Title")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Fold Branch")},
        {QStringLiteral("pt: menu de um nó do mapa mental"),
         QStringLiteral("Mark done")},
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
        }
    }
    void TearDown() override { Traducao::substituirTabela({}); }

    TestHome home;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Idioma_, int>> &info)
{
    const auto &[idioma, indice] = info.param;
    QString nome = CatalogoDeVistas::vistas().at(indice).nome;
    QString limpo;
    bool maiuscula = true;
    for (const QChar c : nome.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            limpo += maiuscula ? c.toUpper() : c;
            maiuscula = false;
        } else if (c.isSpace() || c == u'-') {
            maiuscula = true;
        }
    }
    return (idioma == Idioma_::ingles ? "English_" : "Portuguese_") + limpo.toStdString();
}

} // namespace

TEST_P(TraducaoDasVistasTest, EveryTextOfTheViewIsInTheInterfacesLanguage)
{
    const auto &[idioma, indice] = GetParam();
    const CatalogoDeVistas::Vista &vista = CatalogoDeVistas::vistas().at(indice);
    CatalogoDeVistas catalogo(home);
    std::map<QString, QString> achados; // text -> where
    int lidos = 0;
    bool umMenu = false;
    const bool abriu = catalogo.percorrer(vista, [&](QWidget *janela) {
        umMenu = umMenu || janela->inherits("QMenu");
        for (const TextosVisiveis::Texto &t : TextosVisiveis::daJanela(janela)) {
            ++lidos;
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
    if (vista.nome.startsWith(QStringLiteral("menu ")) && vista.nome != QStringLiteral("menu principal"))
        EXPECT_TRUE(umMenu) << vista.nome.toStdString() << ": showed no menu";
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
    for (const Achado &k : conhecidos())
        if (k.vista == prefixo + vista.nome)
            EXPECT_TRUE(achadosSemAlgarismos.count(k.texto))
                << "no longer found, drop it from the known list: " << k.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo,
    TraducaoDasVistasTest,
    ::testing::Combine(::testing::Values(Idioma_::ingles, Idioma_::portugues),
                       ::testing::Range(0, int(CatalogoDeVistas::vistas().size()))),
    nomeDoCaso);

// The catalogue names every place that makes a window, menu or popup: those are the sources
// that use a window flag, derive from a dialog or main window, or build a menu, a message box,
// a file dialog or the tray icon. Most windows here are plain widgets that a controller turns
// into one, so their classes would not tell them apart; the place that makes them does.
TEST(CatalogoDeVistasTest, NamesEveryPlaceThatMakesAWindow)
{
    static const QRegularExpression janela(QStringLiteral(
        R"re(Qt::(Window|Tool|Popup|Dialog|Sheet|SplashScreen)\b|public (QDialog|QMainWindow|QMenu)\b|)re"
        R"re(QMessageBox|QFileDialog|QInputDialog|QColorDialog|QPrintDialog|new QMenu\b|QMenu [a-z]\w*[({;]|)re"
        R"re(QSystemTrayIcon\b|new JanelaReusavel|addMenu\()re"));
    QSet<QString> nomeados;
    for (const CatalogoDeVistas::Vista &v : CatalogoDeVistas::vistas())
        for (const QString &f : v.fontes)
            nomeados.insert(f);
    // Balloon notices of the tray icon are drawn by the desktop, no widget of ours.
    const QSet<QString> semJanela{QStringLiteral("gui/notifications/TrayMessages.cpp")};
    // Still to be catalogued: what a click inside a view opens (file dialogs, popovers, the
    // print preview, a mission's menu, the thread picker, a run's follow window).
    const QSet<QString> aCatalogar{
        QStringLiteral("gui/agents/JanelasDeAcompanhamento.cpp"),
        QStringLiteral("gui/intake/EscolhaDeThreadWindow.cpp"),
        QStringLiteral("gui/mainwindow/FichasDeReferencia.cpp"),
        QStringLiteral("gui/planner/BlocoNaGrade.cpp"),
        QStringLiteral("gui/missions/PainelDaMissao.cpp"),
        QStringLiteral("gui/projects/AgendaDoProjeto.cpp"),
        QStringLiteral("gui/projects/PecasDosEventos.cpp"),
        QStringLiteral("gui/projects/SeletorDeEventoParaProjeto.cpp"),
        QStringLiteral("gui/settings/AjustesDaHospedagem.cpp"),
        QStringLiteral("gui/settings/AjustesDoInbox.cpp"),
        QStringLiteral("gui/settings/SecaoDoDitado.cpp"),
        QStringLiteral("gui/tasks/ImpressaoDoChecklist.cpp"),
        QStringLiteral("gui/tasks/SeletoresDoLink.cpp"),
        QStringLiteral("gui/widgets/PainelDeArquivos.cpp"),
        QStringLiteral("mindmap/views/notes/NodeNoteTextView.cpp"),
    };
    QStringList faltam;
    QSet<QString> achados;
    QDirIterator it(kFontes, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QString relativo = caminho.mid(kFontes.size() + 1);
        if (!QString::fromUtf8(f.readAll()).contains(janela))
            continue;
        achados.insert(relativo);
        if (!nomeados.contains(relativo) && !semJanela.contains(relativo)
            && !aCatalogar.contains(relativo) && relativo != QStringLiteral("app/main.cpp"))
            faltam << relativo;
    }
    for (const QString &f : aCatalogar)
        EXPECT_TRUE(achados.contains(f) && !nomeados.contains(f))
            << "catalogued or gone, drop it from the list: " << f.toStdString();
    faltam.sort();
    EXPECT_TRUE(faltam.isEmpty()) << "sources that make a window no catalogue entry opens:\n  "
                                  << faltam.join(QStringLiteral("\n  ")).toStdString();
    for (const QString &f : std::as_const(nomeados))
        EXPECT_TRUE(QFile::exists(kFontes + u'/' + f)) << "no such source: " << f.toStdString();
}
