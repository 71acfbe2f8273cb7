#include "gui/widgets/SimbolosDaJanela.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace {

int pixelsVisiveis(const QImage &figura)
{
    int visiveis = 0;
    for (int y = 0; y < figura.height(); ++y) {
        for (int x = 0; x < figura.width(); ++x)
            visiveis += figura.pixelColor(x, y).alpha() > 0;
    }
    return visiveis;
}

// A string literal of a source file and the code around it that tells what it is for.
struct Literal
{
    QString texto;
    QString instrucao; // the statement it stands in, with every literal blanked
    QString contexto;  // the headers of the blocks around it (functions, lambdas, classes)
    int linha = 0;
    bool primeiroDaInstrucao = false;
};

// The string literals of a C++ source, comments left out. Good enough for our own sources:
// no digraphs, no string that runs past the end of the file.
std::vector<Literal> literais(const QString &fonte)
{
    std::vector<Literal> out;
    QString instrucao;
    std::vector<size_t> daInstrucao;
    QStringList blocos;
    int linha = 1;
    const auto fechar = [&] {
        for (const size_t i : daInstrucao) {
            out[i].instrucao = instrucao;
            out[i].contexto = blocos.join(u'\n');
            out[i].primeiroDaInstrucao = i == daInstrucao.front();
        }
        daInstrucao.clear();
        instrucao.clear();
    };
    for (qsizetype i = 0; i < fonte.size(); ++i) {
        const QChar c = fonte.at(i);
        const QChar proximo = i + 1 < fonte.size() ? fonte.at(i + 1) : QChar();
        if (c == u'\n')
            ++linha;
        if (c == u'/' && proximo == u'/') {
            while (i < fonte.size() && fonte.at(i) != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && proximo == u'*') {
            i += 2;
            while (i + 1 < fonte.size() && !(fonte.at(i) == u'*' && fonte.at(i + 1) == u'/')) {
                linha += fonte.at(i) == u'\n';
                ++i;
            }
            ++i;
        } else if (c == u'"' && i > 0 && fonte.at(i - 1) == u'R') {
            // A raw string: R"delimiter( ... )delimiter"
            const qsizetype abre = fonte.indexOf(u'(', i);
            const QString fim = u')' + fonte.mid(i + 1, abre - i - 1) + u'"';
            const qsizetype fecha = abre < 0 ? -1 : fonte.indexOf(fim, abre);
            if (fecha < 0)
                break;
            const QString texto = fonte.mid(abre + 1, fecha - abre - 1);
            daInstrucao.push_back(out.size());
            out.push_back({texto, {}, {}, linha});
            linha += int(texto.count(u'\n'));
            instrucao += QStringLiteral("\"\"");
            i = fecha + fim.size() - 1;
        } else if (c == u'"' || c == u'\'') {
            QString texto;
            for (++i; i < fonte.size() && fonte.at(i) != c; ++i) {
                if (fonte.at(i) == u'\\' && i + 1 < fonte.size())
                    texto += fonte.at(++i);
                else
                    texto += fonte.at(i);
            }
            if (c == u'"') {
                daInstrucao.push_back(out.size());
                out.push_back({texto, {}, {}, linha});
            }
            instrucao += QStringLiteral("\"\"");
        } else if (c == u';') {
            fechar();
        } else if (c == u'{') {
            const QString cabecalho = instrucao;
            fechar();
            blocos.append(cabecalho);
        } else if (c == u'}') {
            fechar();
            if (!blocos.isEmpty())
                blocos.removeLast();
        } else {
            instrucao += c;
        }
    }
    fechar();
    return out;
}

// The first words of the system symbols' names ("checkmark" of "checkmark.circle.fill").
const QSet<QString> &palavrasDosSimbolos()
{
    static const QSet<QString> palavras = [] {
        QSet<QString> p;
        for (const char *w : {"antenna",
                              "apple",
                              "archivebox",
                              "arrow",
                              "arrowshape",
                              "bell",
                              "bolt",
                              "bookmark",
                              "bubble",
                              "calendar",
                              "camera",
                              "chart",
                              "checklist",
                              "checkmark",
                              "chevron",
                              "circle",
                              "clock",
                              "cloud",
                              "decrease",
                              "doc",
                              "ellipsis",
                              "envelope",
                              "exclamationmark",
                              "eye",
                              "film",
                              "flag",
                              "folder",
                              "gear",
                              "gearshape",
                              "globe",
                              "hand",
                              "hourglass",
                              "house",
                              "increase",
                              "info",
                              "keyboard",
                              "line",
                              "link",
                              "list",
                              "lock",
                              "magnifyingglass",
                              "message",
                              "mic",
                              "minus",
                              "moon",
                              "note",
                              "paperclip",
                              "paperplane",
                              "pencil",
                              "person",
                              "phone",
                              "photo",
                              "play",
                              "plus",
                              "power",
                              "questionmark",
                              "rectangle",
                              "repeat",
                              "scissors",
                              "seal",
                              "shield",
                              "sidebar",
                              "sparkles",
                              "square",
                              "star",
                              "stop",
                              "sun",
                              "tag",
                              "terminal",
                              "text",
                              "timer",
                              "trash",
                              "tray",
                              "wand",
                              "xmark"})
            p.insert(QLatin1String(w));
        return p;
    }();
    return palavras;
}

// Words that only ever name a symbol, wherever they stand.
bool soNomeiaSimbolo(const QString &palavra)
{
    static const QSet<QString> so{
        QStringLiteral("archivebox"),
        QStringLiteral("arrowshape"),
        QStringLiteral("checkmark"),
        QStringLiteral("ellipsis"),
        QStringLiteral("exclamationmark"),
        QStringLiteral("gearshape"),
        QStringLiteral("hourglass"),
        QStringLiteral("magnifyingglass"),
        QStringLiteral("paperclip"),
        QStringLiteral("questionmark"),
        QStringLiteral("sparkles"),
        QStringLiteral("xmark"),
    };
    return so.contains(palavra);
}

// Whether a literal of the sources is a symbol name: it is spelt as one, and either it has
// the shape no other text of ours has ("tray.and.arrow.up") or the code around it draws.
bool ehNomeDeSimbolo(const Literal &l)
{
    static const QRegularExpression forma(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z0-9]+)*$"));
    static const QRegularExpression desenha(
        QStringLiteral("[Ss]imbolo|[Ii]cone|figura|desenhar|setIcon"));
    static const QRegularExpression naoDesenha(QStringLiteral("ObjectName|findChild|property"));
    static const QSet<QString> extensoes{QStringLiteral("json"),
                                         QStringLiteral("md"),
                                         QStringLiteral("txt"),
                                         QStringLiteral("tsv"),
                                         QStringLiteral("log"),
                                         QStringLiteral("sock"),
                                         QStringLiteral("svg"),
                                         QStringLiteral("png")};
    if (!forma.match(l.texto).hasMatch())
        return false;
    const QStringList partes = l.texto.split(u'.');
    if (!palavrasDosSimbolos().contains(partes.first()))
        return false;
    // A row of the command table opens with its dotted id ("checklist.abrir"), not a symbol.
    static const QRegularExpression linhaDeComando(QStringLiteral("^\\s*linha\\("));
    if (l.primeiroDaInstrucao && linhaDeComando.match(l.instrucao).hasMatch())
        return false;
    if (partes.size() > 1)
        return !extensoes.contains(partes.last());
    if (soNomeiaSimbolo(partes.first()))
        return true;
    if (naoDesenha.match(l.instrucao).hasMatch())
        return false;
    return desenha.match(l.instrucao).hasMatch() || desenha.match(l.contexto).hasMatch();
}

} // namespace

// Every name of the table has a bundled drawing, so a desktop without the theme's icons still
// shows each symbol, in the colour asked for.
TEST(SimbolosDaJanelaTest, EveryNameHasABundledDrawingThatTakesItsColour)
{
    const QStringList nomes = SimbolosDaJanela::nomes();
    ASSERT_GT(nomes.size(), 90);
    const QColor verde(52, 168, 83);
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(QFile::exists(SimbolosDaJanela::arquivoEmbutido(nome)));
        const QImage figura = SimbolosDaJanela::figura(nome, verde, 16).toImage();
        ASSERT_FALSE(figura.isNull());
        for (int y = 0; y < figura.height(); ++y) {
            for (int x = 0; x < figura.width(); ++x) {
                const QColor c = figura.pixelColor(x, y);
                if (c.alpha() < 200)
                    continue;
                // Premultiplied pixels round the channels a little.
                EXPECT_LE(std::abs(c.red() - verde.red()) + std::abs(c.green() - verde.green())
                              + std::abs(c.blue() - verde.blue()),
                          6);
            }
        }
        EXPECT_GT(pixelsVisiveis(figura), 10) << "the drawing shows something";
        EXPECT_FALSE(SimbolosDaJanela::icone(nome, verde, 16).pixmap(16, 16).isNull());
    }
    EXPECT_TRUE(SimbolosDaJanela::figura(QStringLiteral("nada.disso"), verde, 16).isNull());
}

// A symbol name the code uses but the table lacks draws blank: walk the sources for them.
TEST(SimbolosDaJanelaTest, EveryNameTheSourcesUseIsInTheTable)
{
    const QString raiz = QStringLiteral(QUENVAR_TEST_FIXTURES "/../../src");
    const QStringList nomes = SimbolosDaJanela::nomes();
    const QSet<QString> tabela(nomes.cbegin(), nomes.cend());
    QSet<QString> usados;
    QDirIterator arquivos(raiz,
                          {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                          QDir::Files,
                          QDirIterator::Subdirectories);
    int lidos = 0;
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        if (caminho.endsWith(QLatin1String("/base/core/Simbolos.cpp")))
            continue;
        // The editor themes' style keys are dotted too ("text.accent"), and name no symbol.
        if (caminho.endsWith(QLatin1String("/mindmap/persistence/ZedPaletteBuilder.cpp")))
            continue;
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++lidos;
        for (const Literal &l : literais(QString::fromUtf8(arquivo.readAll()))) {
            if (!ehNomeDeSimbolo(l))
                continue;
            usados.insert(l.texto);
            EXPECT_TRUE(tabela.contains(l.texto))
                << "\"" << l.texto.toStdString() << "\" at " << caminho.toStdString() << ":"
                << l.linha << " is not in the symbol table";
        }
    }
    EXPECT_GT(lidos, 100);
    // The walk finds the names however they reach the drawer: a literal beside the call, a
    // table in a model, a function that picks one.
    for (const char *nome : {"paperclip",
                             "square",
                             "tray.and.arrow.up",
                             "phone.fill",
                             "hand.raised.fill",
                             "link",
                             "film"})
        EXPECT_TRUE(usados.contains(QLatin1String(nome))) << nome;
}

TEST(SimbolosDaJanelaTest, SourceWalkTellsSymbolNamesFromOtherTexts)
{
    const auto achados = [](const char *codigo) {
        QStringList nomes;
        for (const Literal &l : literais(QString::fromUtf8(codigo))) {
            if (ehNomeDeSimbolo(l))
                nomes << l.texto;
        }
        return nomes;
    };
    EXPECT_EQ(achados("auto *s = new Simbolo(QStringLiteral(\"tag\"), 9, cor);\n"
                      "const QString chave = QStringLiteral(\"tag\");\n"
                      "// \"star\" in a comment\n"
                      "dados.insert(\"link\", url); /* \"flag\" */\n"
                      "const auto re = QStringLiteral(R\"(\"'[^\"]+)\");\n"
                      "icone = simbolo(QStringLiteral(\"trash\"));\n"),
              (QStringList{QStringLiteral("tag"), QStringLiteral("trash")}));
    EXPECT_EQ(achados("QString simboloDoCanal(Tipo t)\n{\n    if (t == a)\n"
                      "        return QStringLiteral(\"phone.fill\");\n"
                      "    return QStringLiteral(\"message\");\n}\n"
                      "QString rotulo() { return QStringLiteral(\"message\"); }\n"),
              (QStringList{QStringLiteral("phone.fill"), QStringLiteral("message")}));
    EXPECT_EQ(achados("x = \"ellipsis\"; y = \"tarefas.json\"; z = \"moldura.raio\";"
                      " w = \"doc.json\"; v = \"tray.full\";"
                      " u = findChild<Simbolo *>(\"chevron\");"),
              (QStringList{QStringLiteral("ellipsis"), QStringLiteral("tray.full")}));
}

TEST(SimbolosDaJanelaTest, TheWidgetDrawsItsSymbolInItsColour)
{
    const auto vermelhos = [](const QImage &desenho) {
        int n = 0;
        for (int y = 0; y < desenho.height(); ++y) {
            for (int x = 0; x < desenho.width(); ++x) {
                const QColor c = desenho.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 120 && c.blue() < 120;
            }
        }
        return n;
    };
    SimbolosDaJanela::Simbolo simbolo(QStringLiteral("flag"), 16, QColor(255, 59, 48));
    simbolo.resize(simbolo.sizeHint());
    EXPECT_EQ(simbolo.sizeHint(), QSize(20, 20));
    EXPECT_GT(vermelhos(simbolo.grab().toImage()), 20);
    simbolo.setOpacidade(0);
    EXPECT_EQ(vermelhos(simbolo.grab().toImage()), 0);
    simbolo.setOpacidade(1);
    simbolo.setNome(QStringLiteral("nada.disso"));
    EXPECT_EQ(vermelhos(simbolo.grab().toImage()), 0);
}
