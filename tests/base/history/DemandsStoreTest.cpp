#include "base/history/DemandsStore.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include "HistoryLines.h"
#include "base/config/Log.h"
#include "base/history/ChavesDasLinhas.h"
#include "base/journal/Diario.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/Tarefa.h"
#include "support/TestHome.h"

using namespace HistoryLines;

class DemandsStoreTest : public HomeTest
{
protected:
    static QStringList textos(const DemandsStore::Historico &h)
    {
        QStringList out;
        for (const auto &l : h)
            out.append(l.texto);
        return out;
    }
    QByteArray logText() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
};

// ---------------------------------------------------------------- reader

TEST_F(DemandsStoreTest, AnUnfinishedLineWaitsForItsLineFeed)
{
    EXPECT_TRUE(DemandsStore::lerHistorico().isEmpty());
    const QByteArray line = "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"ação\"}\n";
    const qsizetype cut = line.indexOf("\xc3\xa7") + 1; // inside the two bytes of "ç"
    escreverBytes(line + line.left(cut));
    EXPECT_EQ(textos(DemandsStore::lerHistorico()), QStringList{QStringLiteral("ação")});
    escreverBytes(line.mid(cut));
    EXPECT_EQ(textos(DemandsStore::lerHistorico()),
              (QStringList{QStringLiteral("ação"), QStringLiteral("ação")}));
    EXPECT_EQ(DemandsStore::lerHistorico().size(), 2);
}

TEST_F(DemandsStoreTest, AShorterFileStartsTheReaderOver)
{
    escrever(
        {Pedido{at(1), QStringLiteral("um")}.json(), Pedido{at(2), QStringLiteral("dois")}.json()});
    ASSERT_EQ(DemandsStore::lerHistorico().size(), 2);
    QFile(History::caminho()).resize(0);
    EXPECT_TRUE(DemandsStore::lerHistorico().isEmpty());
    escrever({Pedido{at(3), QStringLiteral("três")}.json()});
    EXPECT_EQ(textos(DemandsStore::lerHistorico()), QStringList{QStringLiteral("três")});
    QFile::remove(History::caminho());
    EXPECT_TRUE(DemandsStore::lerHistorico().isEmpty());
}

// A failed comparison of lines names them by their time and text.
void PrintTo(const DemandsStore::Linha &l, std::ostream *os)
{
    *os << qPrintable(l.id) << ' ' << qPrintable(QString(l.texto));
}

namespace {

// The log's bytes of requests with these texts, one a minute from `minuto`.
QByteArray linhasDe(const QStringList &textos, int minuto = 0)
{
    QByteArray out;
    for (const QString &t : textos)
        out += QJsonDocument(Pedido{at(minuto++), t}.json()).toJson(QJsonDocument::Compact) + '\n';
    return out;
}

void gravarNoLugar(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void substituirPorOutro(const QString &caminho, const QByteArray &bytes)
{
    gravarNoLugar(caminho + QStringLiteral(".novo"), bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(caminho + QStringLiteral(".novo")).constData(),
                          QFile::encodeName(caminho).constData()),
              0);
}

} // namespace

// Whatever happened to the file between two reads, the reader ends with what a fresh read of
// the file gives; it reads only the new bytes when the file just grew.
TEST_F(DemandsStoreTest, TheReaderFollowsAFileThatWasReplacedCutOrAppendedTo)
{
    const QByteArray tres = linhasDe({"um", "dois", "três"});
    const QByteArray outras = linhasDe({"quatro", "cinco", "seis", "sete", "oito"}, 10);
    const qsizetype meio = tres.indexOf('\n', tres.indexOf('\n') + 1) + 1;
    const QByteArray meiaLinha = linhasDe({"nove"}, 20);
    const struct
    {
        const char *nome;
        QByteArray antes;
        std::function<void(const QString &)> mudar;
        // Only new bytes: the reader goes on from where it stopped, without starting over.
        bool soAcrescimo = false;
    } casos[] = {
        {"replaced in place by a longer text",
         tres,
         [&](const QString &c) { gravarNoLugar(c, outras); }},
        {"replaced by rename with a longer text",
         tres,
         [&](const QString &c) { substituirPorOutro(c, outras); }},
        {"cut shorter", tres, [&](const QString &c) { gravarNoLugar(c, tres.left(meio)); }},
        {"cut inside a line and grown past the old size",
         tres,
         [&](const QString &c) { gravarNoLugar(c, tres.left(meio + 5) + outras); }},
        {"same first lines, last one rewritten and grown",
         tres,
         [&](const QString &c) { gravarNoLugar(c, tres.left(meio) + outras); }},
        {"first line edited to the same length and a line appended",
         tres,
         [&](const QString &c) {
             QByteArray b = tres + meiaLinha;
             b.replace(b.indexOf("\"um\""), 4, "\"UM\"");
             gravarNoLugar(c, b);
         }},
        {"same size, other text, same modification time",
         tres,
         [&](const QString &c) {
             const QDateTime quando = QFileInfo(c).lastModified();
             QByteArray b = linhasDe({"UM", "DOIS", "TRÊS"}, 30);
             ASSERT_EQ(b.size(), tres.size());
             gravarNoLugar(c, b);
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
         }},
        {"same size, other text, by rename",
         tres,
         [&](const QString &c) {
             substituirPorOutro(c, linhasDe({"UM", "DOIS", "TRÊS"}, 30));
         }},
        {"emptied", tres, [&](const QString &c) { gravarNoLugar(c, {}); }},
        {"appended to", tres, [&](const QString &) { escreverBytes(meiaLinha); }, true},
        {"an unfinished last line completed",
         tres + meiaLinha.left(20),
         [&](const QString &) { escreverBytes(meiaLinha.mid(20) + outras); },
         true},
        {"unchanged", tres, [](const QString &) {}, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = History::caminho();
        QFile::remove(caminho);
        ASSERT_TRUE(DemandsStore::lerHistorico().isEmpty());
        escreverBytes(caso.antes);
        const DemandsStore::Historico antes = DemandsStore::lerHistorico();
        ASSERT_EQ(antes.toList(), DemandsStore::lerLinhas(caso.antes, 1));
        caso.mudar(caminho);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray agora = f.readAll();
        const DemandsStore::Historico depois = DemandsStore::lerHistorico();
        EXPECT_EQ(depois.toList(), DemandsStore::lerLinhas(agora, 1));
        if (caso.soAcrescimo) {
            EXPECT_EQ(depois.geracao(), antes.geracao());
        }
        // Read again unchanged, it still holds.
        EXPECT_EQ(DemandsStore::lerHistorico().toList(), DemandsStore::lerLinhas(agora, 1));
    }
}

// A history that is there and cannot be read is refused: the reader keeps what it last read,
// never an empty history, and reads the file again once it opens.
TEST_F(DemandsStoreTest, AHistoryThatStopsOpeningKeepsTheLastView)
{
    QStringList muitos;
    for (int i = 0; i < 60; ++i)
        muitos.append(QStringLiteral("pedido %1 ").arg(i) + QString(200, QLatin1Char('x')));
    // Shorter and longer than the folder that takes the file's place.
    for (const QByteArray &bytes : {linhasDe({"um", "dois"}), linhasDe(muitos)}) {
        SCOPED_TRACE(bytes.size());
        const QString caminho = History::caminho();
        QFile::remove(caminho);
        escreverBytes(bytes);
        const DemandsStore::Historico antes = DemandsStore::lerHistorico();
        ASSERT_FALSE(antes.isEmpty());
        ASSERT_TRUE(QFile::remove(caminho));
        ASSERT_TRUE(QDir().mkdir(caminho));
        const DemandsStore::Historico ilegivel = DemandsStore::lerHistorico();
        EXPECT_EQ(ilegivel.toList(), antes.toList());
        EXPECT_EQ(ilegivel.geracao(), antes.geracao());
        EXPECT_FALSE(DemandsStore::situacao({QStringLiteral("site-0001")}).ok());
        ASSERT_TRUE(QDir().rmdir(caminho));
        const QByteArray outro = linhasDe({"três"}, 40);
        escreverBytes(outro);
        EXPECT_EQ(DemandsStore::lerHistorico().toList(), DemandsStore::lerLinhas(outro, 1));
    }
}

TEST_F(DemandsStoreTest, ASnapshotDoesNotChangeWhenTheReaderReadsMore)
{
    QByteArray first;
    for (int i = 0; i < 1500; ++i)
        first += "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"" + QByteArray::number(i)
                 + "\"}\n";
    escreverBytes(first);
    const DemandsStore::Historico antes = DemandsStore::lerHistorico();
    escreverBytes("{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"nova\"}\n");
    const DemandsStore::Historico depois = DemandsStore::lerHistorico();
    ASSERT_EQ(antes.size(), 1500);
    ASSERT_EQ(depois.size(), 1501);
    EXPECT_EQ(antes[1499].texto, QStringLiteral("1499"));
    EXPECT_EQ(depois[1499].texto, QStringLiteral("1499"));
    EXPECT_EQ(depois[1500].texto, QStringLiteral("nova"));
    const QStringList all = textos(depois);
    EXPECT_EQ(all.first(), QStringLiteral("0"));
    EXPECT_EQ(all.size(), 1501);
}

TEST_F(DemandsStoreTest, LinesDecodeLenientlyAndBadLinesAreSkipped)
{
    escreverBytes(
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"mínimo\"}\n"
        "não é json\n"
        "[1,2]\n"
        "{\"at\":\"2025-03-01T09:00:00.5Z\",\"transcript\":\"fração\"}\n"
        "{\"transcript\":\"sem data\"}\n"
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":null}\n"
        "\n"
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"t\",\"delivered\":false,"
        "\"session\":\"s-1\",\"title\":\"Projeto\",\"source\":\"detalhe\",\"parent\":null,"
        "\"tituloDaThread\":\" \\n "
        "\",\"links\":[\"a\",2],\"kind\":\"report\",\"demanda\":\"x.1\"}\n"
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"bad \xff utf8\",\"links\":[\"a\"],"
        "\"tituloDaThread\":\" Título \"}\n");
    const QList<DemandsStore::Linha> lines = DemandsStore::lerHistorico().toList();
    ASSERT_EQ(lines.size(), 3);
    const auto &m = lines[0];
    EXPECT_EQ(m.id, QStringLiteral("2025-03-01T09:00:00Z"));
    EXPECT_TRUE(m.entregue);
    EXPECT_EQ(m.origem, QStringLiteral("voz"));
    EXPECT_EQ(m.sessao, QStringLiteral("?"));
    EXPECT_EQ(m.projeto, QStringLiteral("?"));
    EXPECT_EQ(m.kind, QStringLiteral("command"));
    EXPECT_TRUE(m.ehPedido());
    const auto &t = lines[1];
    EXPECT_FALSE(t.entregue);
    EXPECT_EQ(t.sessao, QStringLiteral("s-1"));
    EXPECT_EQ(t.projeto, QStringLiteral("Projeto"));
    EXPECT_EQ(t.origem, QStringLiteral("detalhe"));
    EXPECT_FALSE(t.pai);
    EXPECT_FALSE(t.tituloDaThread);
    EXPECT_TRUE(t.links.isEmpty());
    EXPECT_EQ(t.alvo, QStringLiteral("x.1"));
    EXPECT_FALSE(t.ehPedido());
    EXPECT_EQ(lines[2].texto, QStringLiteral("bad \uFFFD utf8"));
    EXPECT_EQ(lines[2].links, QStringList{QStringLiteral("a")});
    EXPECT_EQ(lines[2].tituloDaThread, QStringLiteral("Título"));
}

TEST_F(DemandsStoreTest, OddButReadableLinesAreKeptAndBrokenOnesSkipped)
{
    const QByteArray at = "\"at\":\"2025-03-01T09:00:00Z\"";
    const struct
    {
        QByteArray linha;
        std::optional<QString> texto; // nothing: the line is skipped
    } casos[] = {
        {"{" + at + ",\"transcript\":\"primeiro\",\"transcript\":\"segundo\"}",
         QStringLiteral("segundo")},
        {"{" + at + ",\"transcript\":\"a\",\"transcript\":1}", std::nullopt},
        {"\xEF\xBB\xBF{" + at + ",\"transcript\":\"com marca\"}", QStringLiteral("com marca")},
        {"{" + at + ",\"transcript\":\"tab\tcru\"}", QStringLiteral("tab\tcru")},
        {"{" + at + ",\"transcript\":\"\\ud800\"}", QString(QChar(0xD800))},
        {"{" + at + ",\"transcript\":\"n\",\"exitCode\":123456789012345678901234567890}",
         QStringLiteral("n")},
        {"{" + at + ",\"transcript\":\"x\",\"x\":1e400}", std::nullopt},
        {"{" + at + ",\"transcript\":\"um\"}{\"b\":2}", std::nullopt},
        {"{\"\\u0061t\":\"2025-03-01T09:00:00Z\",\"transcript\":\"escapada\"}  ",
         QStringLiteral("escapada")},
    };
    QByteArray bytes;
    QStringList esperados;
    for (const auto &caso : casos) {
        bytes += caso.linha + '\n';
        if (caso.texto)
            esperados << *caso.texto;
    }
    escreverBytes(bytes);
    EXPECT_EQ(textos(DemandsStore::lerHistorico()), esperados);
}

// The reader takes a long file in pieces of 4 MiB: a character whose bytes fall on both sides
// of a piece's end, and an empty transcript, read as written.
TEST_F(DemandsStoreTest, ACharacterAcrossTheReadersPiecesAndAnEmptyTranscriptReadAsWritten)
{
    const QByteArray antes = "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"";
    const QByteArray depois = "\"}\n";
    const qsizetype pedaco = 4 * 1024 * 1024;
    const QByteArray prefixo = antes + "x";
    // The first byte of "ç" is the piece's last.
    const qsizetype ate = pedaco - 1 - prefixo.size();
    const QByteArray longa = antes + QByteArray(ate - antes.size() - depois.size(), 'a') + depois;
    const QByteArray curta = antes + "sim" + depois;
    escreverBytes(longa + prefixo + "\xc3\xa7\xc3\xa3o" + depois + antes + depois + curta);
    const auto h = DemandsStore::lerHistorico();
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[0].texto.toString().size(), longa.size() - antes.size() - depois.size());
    EXPECT_EQ(h[1].texto, QStringLiteral("xção"));
    EXPECT_TRUE(h[2].texto.isEmpty());
    EXPECT_EQ(h[2].texto.toString(), QString());
    EXPECT_EQ(h[3].texto, QStringLiteral("sim"));
}

// One read decodes each repeated text once for all its pieces: a line after the first piece
// gets its own session, kind and thread key, whether the first piece had them or not.
TEST_F(DemandsStoreTest, RepeatedTextsKeepTheirValuesAcrossTheReadersPieces)
{
    auto linha = [](const char *sessao, const char *thread, const char *kind, const QByteArray &t) {
        return "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"" + t + "\",\"session\":\""
               + sessao + "\",\"thread\":\"" + thread + "\",\"kind\":\"" + kind + "\"}\n";
    };
    const QByteArray primeira = linha("alfa", "site-000a", "report", "um");
    const QByteArray longa
        = linha("alfa", "site-000a", "command", QByteArray(4 * 1024 * 1024, 'a'));
    escreverBytes(primeira + longa + linha("alfa", "site-000a", "report", "dois")
                  + linha("beta", "site-000b", "ack", "tres")
                  + linha("alfa", "site-000b", "x", "4"));
    const auto h = DemandsStore::lerHistorico();
    ASSERT_EQ(h.size(), 5);
    const QStringList sessoes{h[2].sessao, h[3].sessao, h[4].sessao};
    const QStringList threads{*h[2].thread, *h[3].thread, *h[4].thread};
    const QStringList kinds{h[2].kind, h[3].kind, h[4].kind};
    EXPECT_EQ(sessoes, QStringList({"alfa", "beta", "alfa"}));
    EXPECT_EQ(threads, QStringList({"site-000a", "site-000b", "site-000b"}));
    EXPECT_EQ(kinds, QStringList({"report", "ack", "x"}));
    EXPECT_EQ(textos(h).mid(2), QStringList({"dois", "tres", "4"}));
}

// A long text is parsed in pieces at once, cut at line feeds: wherever the cuts would fall (in
// a character of several bytes, inside a line, on an empty line or a broken one), every count
// of pieces gives the lines one piece gives, in the same order, and so does the reader.
TEST_F(DemandsStoreTest, AnyNumberOfPiecesReadsTheLinesOnePieceReads)
{
    const QByteArray linhas[] = {
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"ação \xf0\x9f\x98\x80 fim\","
        "\"session\":\"alfa\",\"thread\":\"site-000a\",\"links\":[\"a\",\"b\"]}",
        "",
        "não é json",
        "{\"at\":\"2025-03-01T09:00:01Z\",\"transcript\":\"bad \xff utf8\",\"session\":\"alfa\"}",
        "{\"at\":\"2025-03-01T09:00:02Z\",\"transcript\":\"\\u00e7\\ud83d\\ude00\","
        "\"kind\":\"report\",\"demanda\":\"x.1\",\"threadDoRelato\":\"site-000b\"}",
        "\xEF\xBB\xBF{\"at\":\"2025-03-01T09:00:03Z\",\"transcript\":\"com marca\"}",
        "{\"at\":\"2025-03-01T09:00:04Z\",\"transcript\":\"" + QByteArray(300, 'x')
            + "\xc3\xa7\","
              "\"session\":\"beta\",\"title\":\"Projeto\",\"thread\":\"site-000a\",\"kind\":"
              "\"ack\"}",
        "{\"at\":\"2025-03-01T09:00:05Z\",\"transcript\":\"\\ud800\",\"session\":\"beta\"}",
        "{\"at\":\"2025-03-01T09:00:06Z\",\"transcript\":\"um\"}{\"b\":2}",
    };
    QByteArray texto;
    for (int volta = 0; volta < 6; ++volta) {
        for (const QByteArray &linha : linhas)
            texto += linha + '\n';
    }
    // The last line has no line feed.
    texto += linhas[0];
    QList<qint64> ilegiveisDeUm;
    const QList<DemandsStore::Linha> umPedaco = DemandsStore::lerLinhas(texto, 1, &ilegiveisDeUm);
    ASSERT_EQ(umPedaco.size(), 6 * 6 + 1);
    // The unreadable lines are the third and the ninth of each round, wherever the cuts fall.
    QList<qint64> esperadas;
    for (int volta = 0; volta < 6; ++volta)
        esperadas << volta * 9 + 3 << volta * 9 + 9;
    EXPECT_EQ(ilegiveisDeUm, esperadas);
    EXPECT_EQ(umPedaco[0].texto, QStringLiteral("ação \U0001F600 fim"));
    EXPECT_EQ(umPedaco[1].texto, QStringLiteral("bad \uFFFD utf8"));
    EXPECT_EQ(umPedaco[2].texto, QStringLiteral("ç\U0001F600"));
    EXPECT_EQ(umPedaco[5].texto, QString(QChar(0xD800)));
    for (int pedacos = 2; pedacos <= 64; ++pedacos) {
        SCOPED_TRACE(pedacos);
        QList<qint64> ilegiveis;
        EXPECT_EQ(DemandsStore::lerLinhas(texto, pedacos, &ilegiveis), umPedaco);
        EXPECT_EQ(ilegiveis, esperadas);
    }
    escreverBytes(texto + '\n');
    const DemandsStore::Historico lido = DemandsStore::lerHistorico();
    EXPECT_EQ(lido.toList(), umPedaco);
    EXPECT_EQ(lido.ilegiveis(), esperadas);
}

// A line that does not read as a record stays in the file, out of every thread, and is named
// once by its number: in a long history read in chunks and pieces at once, in lines appended
// later, and in a torn last line the next record was fenced off from.
TEST_F(DemandsStoreTest, UnreadableLinesAreKeptAndNamedOnceByTheirNumber)
{
    QList<QPair<QString, QList<qint64>>> ouvidos;
    DemandsStore::setAoAcharIlegiveis([&](const QString &arquivo, const QList<qint64> &linhas) {
        ouvidos.append({arquivo, linhas});
    });
    const QByteArray boa
        = "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"" + QByteArray(200, 'a') + "\"}\n";
    QByteArray bytes;
    QList<qint64> esperadas;
    qint64 numero = 0;
    // Past the reader's 4 MiB chunk, with an unreadable line every 5,000 and an empty one
    // (not named) beside it.
    while (bytes.size() < 5 * 1024 * 1024) {
        ++numero;
        if (numero % 5000 == 0) {
            bytes += "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"cortada\n\n";
            esperadas.append(numero);
            ++numero;
        } else {
            bytes += boa;
        }
    }
    const qint64 boas = numero - esperadas.size() * 2;
    bytes += "{\"at\":\"2025-03-01T09:00:00Z\",\"transcr"; // torn: no end
    escreverBytes(bytes);
    DemandsStore::Historico h = DemandsStore::lerHistorico();
    EXPECT_EQ(h.size(), boas);
    EXPECT_EQ(h.ilegiveis(), esperadas);
    ASSERT_EQ(ouvidos.size(), 1);
    EXPECT_EQ(ouvidos[0].first, History::caminho());
    EXPECT_EQ(ouvidos[0].second, esperadas);

    // Read again with nothing new, nothing is told again; the next record goes after a line
    // break, and the torn line becomes an unreadable line of its own.
    h = DemandsStore::lerHistorico();
    EXPECT_EQ(ouvidos.size(), 1);
    ASSERT_TRUE(History::gravar(Pedido(at(1), QStringLiteral("depois")).json()));
    h = DemandsStore::lerHistorico();
    EXPECT_EQ(h.size(), boas + 1);
    EXPECT_EQ(h[h.size() - 1].texto, QStringLiteral("depois"));
    esperadas.append(numero + 1);
    EXPECT_EQ(h.ilegiveis(), esperadas);
    ASSERT_EQ(ouvidos.size(), 2);
    EXPECT_EQ(ouvidos[1].second, QList<qint64>{numero + 1});
    EXPECT_TRUE(home.read(QStringLiteral(".quenvar/history.jsonl")).startsWith(bytes));

    const QByteArray log = logText();
    EXPECT_EQ(log.count("não se lê como registro"), 2);
    EXPECT_TRUE(log.contains("linha " + QByteArray::number(numero + 1) + " não se lê"));
    EXPECT_TRUE(log.contains("linhas 5000, 10000, "));
    EXPECT_EQ(DemandsStore::avisoDeIlegiveis(QStringLiteral("h"), {3}),
              QStringLiteral("h: a linha 3 não se lê como registro e ficou fora das threads. "
                             "O arquivo continua como está."));
    DemandsStore::setAoAcharIlegiveis({});
}

// A history of several of the reader's chunks, each parsed in pieces while the next is read:
// every line once, in file order, and the lines appended later after them.
TEST_F(DemandsStoreTest, AHistoryOfManyChunksReadsEveryLineInOrder)
{
    QByteArray bytes;
    QStringList esperados;
    for (int i = 0; bytes.size() < 9 * 1024 * 1024; ++i) {
        const QByteArray texto = QByteArray::number(i) + " " + QByteArray(i % 700, 'a') + "ç";
        bytes += "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"" + texto + "\",\"session\":\"s"
                 + QByteArray::number(i % 7) + "\"}\n";
        esperados.append(QString::fromUtf8(texto));
    }
    escreverBytes(bytes);
    const auto h = DemandsStore::lerHistorico();
    ASSERT_EQ(h.size(), esperados.size());
    EXPECT_EQ(textos(h), esperados);
    EXPECT_EQ(h[h.size() - 1].sessao, QStringLiteral("s%1").arg((esperados.size() - 1) % 7));
    escreverBytes("{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"nova\"}\n");
    const auto depois = DemandsStore::lerHistorico();
    ASSERT_EQ(depois.size(), esperados.size() + 1);
    EXPECT_EQ(depois[depois.size() - 1].texto, QStringLiteral("nova"));
    EXPECT_EQ(depois[0].texto, esperados[0]);
}

TEST_F(DemandsStoreTest, ATranscriptKeptAsUtf8EqualsTheSameTextGivenAsAString)
{
    const TextoUtf8 lido = TextoUtf8::deUtf8Valido("Detalhe adicional à demanda x");
    const TextoUtf8 dado = QStringLiteral("Detalhe adicional à demanda x");
    EXPECT_TRUE(lido.emUtf8());
    EXPECT_FALSE(dado.emUtf8());
    EXPECT_EQ(lido, dado);
    EXPECT_EQ(lido, QStringLiteral("Detalhe adicional à demanda x"));
    EXPECT_FALSE(lido == TextoUtf8::deUtf8Valido("Detalhe adicional a demanda x"));
    for (const TextoUtf8 &t : {lido, dado}) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("Detalhe adicional à")));
        EXPECT_TRUE(t.startsWith(QLatin1String("Detalhe adicional \xe0")));
        EXPECT_FALSE(t.startsWith(QStringLiteral("Detalhe adicional a")));
        EXPECT_FALSE(t.startsWith(QLatin1String("Detalhe adicional a")));
    }
    // A lone surrogate has no UTF-8: the text stays as it was given.
    const TextoUtf8 sozinho = QString(QChar(0xD800));
    EXPECT_EQ(sozinho.toString(), QString(QChar(0xD800)));
    EXPECT_FALSE(sozinho == TextoUtf8::deUtf8Valido("\xef\xbf\xbd"));
}

TEST_F(DemandsStoreTest, TheOpeningOfATranscriptIsTheOpeningOfItsDecodedText)
{
    // Three bytes a unit, then a character of four bytes and two units.
    const QString longo = QStringLiteral("€").repeated(40);
    for (const QString &texto :
         {QStringLiteral("abc"),
          QStringLiteral("aé€\U0001F600b\U0001F600\U0001F600"),
          longo + QStringLiteral("\U0001F600") + longo + QStringLiteral("çx"),
          QString()}) {
        SCOPED_TRACE(texto.toStdString());
        for (const TextoUtf8 &t : {TextoUtf8::deUtf8Valido(texto.toUtf8()), TextoUtf8(texto)}) {
            EXPECT_EQ(t.size(), texto.size());
            for (qsizetype n = 0; n <= texto.size() + 2; ++n)
                EXPECT_EQ(t.left(n), texto.left(n)) << n;
        }
    }
}

TEST_F(DemandsStoreTest, TheFallbackDestinationsVariantsTakeItsSpelling)
{
    home.write(QStringLiteral(".quenvar/config.json"), "{\"session\":\" Varnel\\t\"}");
    Pedido p{at(1)};
    QList<QJsonObject> lines;
    for (const char *title : {"varnel", "VARNEL-2", "Varnelx"}) {
        p.projeto = QString::fromUtf8(title);
        lines.append(p.json());
    }
    escrever(lines);
    const auto h = DemandsStore::lerHistorico();
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].projeto, QStringLiteral("Varnel"));
    EXPECT_EQ(h[1].projeto, QStringLiteral("Varnel"));
    EXPECT_EQ(h[2].projeto, QStringLiteral("Varnelx"));
}

TEST_F(DemandsStoreTest, ReadingTheHistoryOnAFirstRunWritesNoSettings)
{
    escrever({Pedido{at(1), QStringLiteral("um")}.json()});
    const QFileInfo config(home.file(QStringLiteral(".quenvar/config.json")));
    ASSERT_FALSE(config.exists());
    ASSERT_EQ(DemandsStore::lerHistorico().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(config.filePath()));
}

// ---------------------------------------------------------------- review state

TEST_F(DemandsStoreTest, ReviewsRoundTripPrettyAndSorted)
{
    DemandsStore::Review r;
    r.estado = QStringLiteral("aprovado");
    r.revisadoEm = QStringLiteral("2025-03-01T09:00:00Z");
    r.ordem = QStringList{QStringLiteral("b"), QStringLiteral("a")};
    r.arquivada = false;
    DemandsStore::Review vazio;
    vazio.revisadoEm = r.revisadoEm;
    ASSERT_TRUE(
        DemandsStore::save({{QStringLiteral("site-0001"), r}, {QStringLiteral("a"), vazio}}).ok());

    const QByteArray bytes = home.read(QStringLiteral(".quenvar/reviews.json"));
    EXPECT_TRUE(bytes.startsWith("{\n  \"a\": {\n    \"estado\": \"\",")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_FALSE(bytes.contains("titulo"));
    const auto back = DemandsStore::lerReviews();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value(QStringLiteral("site-0001")), r);
    EXPECT_EQ(back->value(QStringLiteral("a")), vazio);
}

TEST_F(DemandsStoreTest, OneMistypedValueFailsTheWholeReviewFile)
{
    struct Case
    {
        const char *json;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"k":{"estado":"","revisadoEm":"x","desconhecida":5,"titulo":null}})", true},
        {R"({})", true},
        {R"({"k":{"estado":""}})", false},
        {R"({"k":{"estado":1,"revisadoEm":"x"}})", false},
        {R"({"k":{"estado":"","revisadoEm":"x","arquivada":"sim"}})", false},
        {R"({"k":{"estado":"","revisadoEm":"x","ordem":["a",1]}})", false},
        {R"({"k":{"estado":"","revisadoEm":"x","ordem":"a"}})", false},
        {R"({"k":"texto"})", false},
        {R"([])", false},
        // An empty file holds nothing to lose: no reviews, as a missing one.
        {"", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        home.write(QStringLiteral(".quenvar/reviews.json"), c.json);
        EXPECT_EQ(DemandsStore::lerReviews().has_value(), c.decodes);
    }
    QFile::remove(DemandsStore::caminhoDasReviews());
    EXPECT_EQ(DemandsStore::lerReviews(), DemandsStore::Reviews{});
}

TEST_F(DemandsStoreTest, AlterarReviewsNeverWritesOverAFileThatFailedToDecode)
{
    const QByteArray corrupt = R"({"k":{"estado":""}})";
    home.write(QStringLiteral(".quenvar/reviews.json"), corrupt);
    bool called = false;
    EXPECT_FALSE(DemandsStore::alterarReviews([&](DemandsStore::Reviews &) {
                     called = true;
                     return true;
                 }).ok());
    EXPECT_FALSE(called);
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("Título"), QStringLiteral("site-0001"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), corrupt);
}

TEST_F(DemandsStoreTest, ConcurrentChangesToTheReviewStateAreAllKept)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 10; ++i) {
                (void)DemandsStore::alterarReviews([&](DemandsStore::Reviews &r) {
                    DemandsStore::Review review;
                    review.revisadoEm = QStringLiteral("x");
                    r.insert(QStringLiteral("k%1-%2").arg(t).arg(i), review);
                    return true;
                });
            }
        });
    }
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(DemandsStore::lerReviews()->size(), 60);
}

TEST_F(DemandsStoreTest, AgentTitlesAreTrimmedBoundedAndOnlyWrittenWhenTheyChange)
{
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("  \"## Novo menu **\"\n"),
                                             QStringLiteral("site-0001"));
    auto r = DemandsStore::lerReviews()->value(QStringLiteral("site-0001"));
    EXPECT_EQ(r.tituloDoAgente, QStringLiteral(" Novo menu "));
    EXPECT_EQ(r.estado, QString());
    EXPECT_TRUE(History::lerData(QStringView(r.revisadoEm)));
    EXPECT_TRUE(logText().contains("título do agente para site-0001:  Novo menu "));

    // Other fields stay when the title changes.
    (void)DemandsStore::alterarReviews([](DemandsStore::Reviews &all) {
        all[QStringLiteral("site-0001")].estado = QStringLiteral("encerrada");
        all[QStringLiteral("site-0001")].revisadoEm = QStringLiteral("2020-01-01T00:00:00Z");
        return true;
    });
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("Outro"), QStringLiteral("site-0001"));
    r = DemandsStore::lerReviews()->value(QStringLiteral("site-0001"));
    EXPECT_EQ(r.tituloDoAgente, QStringLiteral("Outro"));
    EXPECT_EQ(r.estado, QStringLiteral("encerrada"));
    EXPECT_EQ(r.revisadoEm, QStringLiteral("2020-01-01T00:00:00Z"));

    // A title is one line: what follows a line feed cannot pose as a log line or a new row.
    (void)DemandsStore::gravarTituloDoAgente(
        QStringLiteral("Título\n21:00:00.000  --- Quenvar iniciou (forjado) ---"),
        QStringLiteral("site-0001"));
    EXPECT_EQ(DemandsStore::lerReviews()->value(QStringLiteral("site-0001")).tituloDoAgente,
              QStringLiteral("Título 21:00:00.000  --- Quenvar iniciou (forjado) ---"));
    EXPECT_FALSE(logText().contains("\n21:00:00.000  --- Quenvar iniciou (forjado)"));
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("Outro"), QStringLiteral("site-0001"));

    const QByteArray before = home.read(QStringLiteral(".quenvar/reviews.json"));
    const qsizetype logSize = logText().size();
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("Outro"), QStringLiteral("site-0001"));
    (void)DemandsStore::gravarTituloDoAgente(QString(121, u'x'), QStringLiteral("site-0001"));
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("\"#*'"), QStringLiteral("site-0001"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), before);
    EXPECT_EQ(logText().size(), logSize);
    (void)DemandsStore::gravarTituloDoAgente(QString(120, u'x'), QStringLiteral("site-0001"));
    EXPECT_EQ(DemandsStore::lerReviews()->value(QStringLiteral("site-0001")).tituloDoAgente,
              QString(120, u'x'));

    // A title that does not stay says so, naming the file; the file is kept.
    home.write(QStringLiteral(".quenvar/reviews.json"), "{");
    const Result<void> recusado
        = DemandsStore::gravarTituloDoAgente(QStringLiteral("Novo"), QStringLiteral("site-0001"));
    EXPECT_EQ(recusado.code(), DemandsStore::kReviewsIlegiveis);
    EXPECT_TRUE(recusado.message().contains(home.file(QStringLiteral(".quenvar/reviews.json"))))
        << recusado.message().toStdString();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), "{");
}

TEST_F(DemandsStoreTest, AgentTitlesGoOnlyToKnownOrThreadShapedKeys)
{
    Pedido p{at(1)};
    p.thread = QStringLiteral("Chave Antiga");
    Pedido semChave{at(2)};
    semChave.thread = std::nullopt;
    semChave.projeto = QStringLiteral("Meu Site");
    escrever({p.json(), semChave.json()});
    const QString sintetica = *DemandsStore::threadDaLinha(at(2));

    const QStringList aceitas{QStringLiteral("Chave Antiga"),
                              sintetica,
                              QStringLiteral("minha-acao-teste-2-0a9f"),
                              QStringLiteral("th-beef"),
                              QStringLiteral("dia-2025-03-14")};
    const QStringList recusadas{QStringLiteral("../../etc/passwd"),
                                QStringLiteral("site-00G1"),
                                QStringLiteral("site-ABCD"),
                                QStringLiteral("-0001"),
                                QString(200, u'a') + QStringLiteral("-0001"),
                                QString()};
    for (const QString &k : aceitas + recusadas)
        (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("Título"), k);
    const auto reviews = *DemandsStore::lerReviews();
    for (const QString &k : aceitas)
        EXPECT_TRUE(reviews.contains(k)) << k.toStdString();
    for (const QString &k : recusadas)
        EXPECT_FALSE(reviews.contains(k)) << k.toStdString();
}

// ---------------------------------------------------------------- keys

TEST_F(DemandsStoreTest, Slugs)
{
    struct Case
    {
        const char *name;
        const char *slug;
    };
    const Case cases[] = {
        {"Minha Ação/Teste 2", "minha-acao-teste-2"},
        {"?!/ --", "projeto"},
        {"", "projeto"},
        {"ＡＢＣ ｄｅｆ", "abc-def"},
        {"Um nome de projeto bem comprido", "um-nome-de-projeto-bem-c"},
        {"abcdefghij klmnopqrstuvw xyz", "abcdefghij-klmnopqrstuvw"},
        {"Coração São João", "coracao-sao-joao"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DemandsStore::slug(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug));
    }
    // The 24th character can end on a hyphen: the key then holds two in a row.
    EXPECT_EQ(DemandsStore::slug(QStringLiteral("abcdefghij klmnopqrstuv wx")),
              QStringLiteral("abcdefghij-klmnopqrstuv-"));
    const QRegularExpression shape(QStringLiteral("^abcdefghij-klmnopqrstuv--[0-9a-f]{4}$"));
    EXPECT_TRUE(shape.match(DemandsStore::novaThread(QStringLiteral("abcdefghij klmnopqrstuv wx")))
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^projeto-[0-9a-f]{4}$"))
                    .match(DemandsStore::novaThread(QStringLiteral("!!")))
                    .hasMatch());
}

TEST_F(DemandsStoreTest, NewThreadKeysAvoidKeysAlreadyInUse)
{
    Pedido stored{at(1)};
    stored.thread = QStringLiteral("site-0001");
    Pedido old{at(2)};
    old.thread = std::nullopt;
    escrever({stored.json(), old.json()});
    const QString synthetic = *DemandsStore::threadDaLinha(at(2));
    const quint32 syntheticNumber = synthetic.right(4).toUInt(nullptr, 16);
    (void)DemandsStore::alterarReviews([](DemandsStore::Reviews &r) {
        r.insert(QStringLiteral("site-0002"), DemandsStore::Review{});
        return true;
    });

    QList<quint32> draws{1, 2, syntheticNumber, 0x3a};
    const QString key
        = DemandsStore::novaThread(QStringLiteral("Site"), [&] { return draws.takeFirst(); });
    EXPECT_EQ(key, QStringLiteral("site-003a"));
    EXPECT_TRUE(draws.isEmpty());
}

TEST_F(DemandsStoreTest, SyntheticKeysComeFromTheRootOfTheChain)
{
    Pedido raiz{QStringLiteral("2025-03-01T09:30:00Z")};
    raiz.thread = std::nullopt;
    raiz.projeto = QStringLiteral("Meu Site");
    Pedido filho{at(31)};
    filho.thread = std::nullopt;
    filho.projeto = QStringLiteral("Outro");
    filho.parent = raiz.at;
    // A loop of parents ends after fifty moves instead of hanging.
    Pedido a{at(40)};
    a.thread = std::nullopt;
    a.parent = at(41);
    Pedido b{at(41)};
    b.thread = std::nullopt;
    b.parent = at(40);
    escrever({raiz.json(), filho.json(), a.json(), b.json(), ack(at(50), QStringLiteral("x.1"))});

    EXPECT_EQ(DemandsStore::threadDaLinha(raiz.at), QStringLiteral("meu-site-c7f9"));
    EXPECT_EQ(DemandsStore::threadDaLinha(filho.at), QStringLiteral("meu-site-c7f9"));
    EXPECT_TRUE(DemandsStore::threadDaLinha(a.at)->startsWith(QStringLiteral("site-")));
    EXPECT_FALSE(DemandsStore::threadDaLinha(at(50)));
    EXPECT_FALSE(DemandsStore::threadDaLinha(at(59)));
}

TEST_F(DemandsStoreTest, NextReferencesCountEveryLineOfTheThread)
{
    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), std::nullopt),
              QStringLiteral("site-0001.1"));
    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), at(1)),
              QStringLiteral("site-0001.1.1"));

    Pedido um{at(1)};
    Pedido dois{at(2)};
    dois.demandaId = QStringLiteral("site-0001.2");
    Pedido orfao{at(3)};
    orfao.parent = at(50); // names a report, not a request
    Pedido sub{at(4)};
    sub.parent = at(2);
    Pedido outra{at(5)};
    outra.thread = QStringLiteral("outra-0002");
    escrever(
        {um.json(), dois.json(), orfao.json(), sub.json(), outra.json(), Relato{at(50)}.json()});
    (void)DemandsStore::alterarReviews([](DemandsStore::Reviews &r) {
        DemandsStore::Review apagado;
        apagado.estado = QStringLiteral("apagado");
        r.insert(at(1), apagado);
        return true;
    });

    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), std::nullopt),
              QStringLiteral("site-0001.4"));
    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), at(2)),
              QStringLiteral("site-0001.2.2"));
    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), at(1)),
              QStringLiteral("site-0001.1.1"));
    EXPECT_EQ(DemandsStore::proximaDemanda(QStringLiteral("site-0001"), at(50)),
              QStringLiteral("site-0001.1.2"));
}

namespace {

// The answers as a walk of every request line of a fresh snapshot gives them.
QString proximaPelaCaminhada(const QString &naThread, const std::optional<QString> &pai)
{
    const DemandsStore::Historico historico = DemandsStore::lerHistorico();
    ChavesDasLinhas chaves(ChavesDasLinhas::pedidosDe(historico));
    QList<const DemandsStore::Linha *> daThread;
    for (const DemandsStore::Linha *l : chaves.pedidos()) {
        if (chaves.chave(*l) == naThread)
            daThread.append(l);
    }
    qsizetype count = 0;
    if (pai) {
        std::optional<QString> base;
        for (const DemandsStore::Linha *l : std::as_const(daThread)) {
            if (l->id == *pai) {
                base = l->demandaId;
                break;
            }
        }
        for (const DemandsStore::Linha *l : std::as_const(daThread))
            count += l->pai == pai;
        return base.value_or(naThread + QStringLiteral(".1")) + QLatin1Char('.')
               + QString::number(count + 1);
    }
    for (const DemandsStore::Linha *l : std::as_const(daThread))
        count += !l->pai || !chaves.contemId(*l->pai);
    return naThread + QLatin1Char('.') + QString::number(count + 1);
}

// Every key and line identity of the history (and one of each it lacks), asked both ways.
void confereComACaminhada(const char *onde)
{
    SCOPED_TRACE(onde);
    const DemandsStore::Historico historico = DemandsStore::lerHistorico();
    ChavesDasLinhas chaves(ChavesDasLinhas::pedidosDe(historico));
    QStringList threads{QStringLiteral("nada-0000")};
    std::vector<std::optional<QString>> pais{std::nullopt, at(59)};
    for (const DemandsStore::Linha &l : historico) {
        pais.push_back(l.id);
        EXPECT_EQ(DemandsStore::threadDaLinha(l.id),
                  l.ehPedido() ? std::optional(chaves.chave(*chaves.porId(l.id))) : std::nullopt)
            << l.id.toStdString();
    }
    for (const DemandsStore::Linha *l : chaves.pedidos()) {
        if (!threads.contains(chaves.chave(*l)))
            threads.append(chaves.chave(*l));
    }
    for (const QString &t : std::as_const(threads)) {
        for (const auto &pai : pais)
            EXPECT_EQ(DemandsStore::proximaDemanda(t, pai), proximaPelaCaminhada(t, pai))
                << t.toStdString() << " " << pai.value_or(QStringLiteral("-")).toStdString();
    }
}

Pedido semThread(const QString &quando, const std::optional<QString> &pai = std::nullopt)
{
    Pedido p{quando};
    p.thread = std::nullopt;
    p.parent = pai;
    return p;
}

} // namespace

TEST_F(DemandsStoreTest, NextReferencesAndLineThreadsFollowTheHistoryAsItGrows)
{
    confereComACaminhada("empty");

    // Gaps: parents that are not there yet, then come; a report and an acknowledgement named
    // as parents; the same identity twice, in two threads.
    Pedido orfao{at(2)};
    orfao.parent = at(9);
    Pedido daOutra{at(3)};
    daOutra.thread = QStringLiteral("outra-0002");
    daOutra.parent = at(9);
    Pedido repetido{at(4)};
    repetido.thread = QStringLiteral("outra-0002");
    repetido.demandaId = QStringLiteral("outra-0002.7");
    Pedido repetidoAqui{at(4)};
    repetidoAqui.demandaId = QStringLiteral("site-0001.3");
    Pedido filho{at(5)};
    filho.parent = at(4);
    escrever({Pedido{at(1)}.json(),
              orfao.json(),
              daOutra.json(),
              repetido.json(),
              repetidoAqui.json(),
              filho.json(),
              Relato{at(6)}.json(),
              ack(at(7), QStringLiteral("site-0001.1"))});
    confereComACaminhada("gaps");
    Pedido doRelato{at(8)};
    doRelato.parent = at(6);
    escrever({doRelato.json(), Pedido{at(9)}.json()}); // the missing parent comes
    confereComACaminhada("the parent came");

    // Lines that do not read, between and inside the ones that do.
    escreverBytes("{not json\n\n[1,2]\n{\"at\":\"2025-03-01T09:10:00Z\"}\n");
    Pedido proprio{at(13)}; // its own parent
    proprio.parent = at(13);
    escrever({Pedido{at(11)}.json(), proprio.json()});
    escreverBytes("\xff\xfe garbage\n");
    confereComACaminhada("unreadable lines");

    // Lines with no key of their own: a chain whose root changes when its missing parent
    // comes, a loop, and one under a keyed line.
    escrever({semThread(at(20), at(22)).json(),
              semThread(at(21), at(20)).json(),
              semThread(at(30), at(31)).json(),
              semThread(at(31), at(30)).json(),
              semThread(at(12), at(11)).json()});
    confereComACaminhada("keyless");
    escrever({semThread(at(22)).json(), semThread(at(23), at(21)).json()});
    confereComACaminhada("the chain's root came");

    // A shorter file starts over, with other lines.
    QFile(History::caminho()).resize(0);
    confereComACaminhada("emptied");
    escrever({daOutra.json(), semThread(at(40)).json(), Pedido{at(41)}.json()});
    confereComACaminhada("started over");
}

TEST_F(DemandsStoreTest, NextReferencesWhileOthersAppendMatchAWalkAfterwards)
{
    escrever({Pedido{at(0)}.json()});
    std::vector<std::thread> escritores;
    for (int e = 0; e < 4; ++e)
        escritores.emplace_back([e] {
            for (int i = 0; i < 25; ++i) {
                Pedido p{at(1 + e * 14 + i / 2, i % 60)};
                if (e % 2)
                    p.thread = QStringLiteral("outra-0002");
                if (i % 3 == 0)
                    p.parent = at(0);
                escrever({p.json()});
                (void)DemandsStore::proximaDemanda(QStringLiteral("site-0001"), std::nullopt);
            }
        });
    for (std::thread &t : escritores)
        t.join();
    confereComACaminhada("after concurrent appends");
}

TEST_F(DemandsStoreTest, TheSignatureFollowsTheThreeFilesOfTheThreads)
{
    const QString registro = home.file(QStringLiteral(".config/quenvar/projects.json"));
    const QString empty = QStringLiteral("0:0|0:0|0:0");
    EXPECT_EQ(DemandsStore::assinatura(registro), empty);
    home.write(QStringLiteral(".config/quenvar/projects.json"), "[]");
    const QStringList comRegistro = DemandsStore::assinatura(registro).split(QLatin1Char('|'));
    ASSERT_EQ(comRegistro.size(), 3);
    EXPECT_EQ(comRegistro[0], QStringLiteral("0:0"));
    EXPECT_TRUE(comRegistro[2].startsWith(QStringLiteral("2:")));
    escrever({Pedido{at(1)}.json()});
    const QString grown = DemandsStore::assinatura(registro);
    EXPECT_EQ(grown.split(QLatin1Char('|')).size(), 3);
    EXPECT_FALSE(grown.startsWith(QStringLiteral("0:0")));
    EXPECT_EQ(grown.split(QLatin1Char('|'))[2], comRegistro[2]);
    // The task lists are the tasks column's to follow: no read of the threads for them.
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{}");
    EXPECT_EQ(DemandsStore::assinatura(registro), grown);

    // The history given other lines of the same size within the second of its modification
    // time, in place, or by rename with its old times, is a change a window must see.
    const QString caminho = History::caminho();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    const QDateTime quando = QFileInfo(caminho).lastModified();
    QByteArray outro = antes;
    outro.replace("faça algo", "faça isto");
    ASSERT_EQ(outro.size(), antes.size());
    QString anterior = grown;
    for (const bool renomear : {false, true}) {
        SCOPED_TRACE(renomear);
        if (renomear)
            substituirPorOutro(caminho, antes);
        else
            gravarNoLugar(caminho, outro);
        const int ms = quando.time().msec();
        QFile mexido(caminho);
        ASSERT_TRUE(mexido.open(QIODevice::ReadWrite));
        ASSERT_TRUE(mexido.setFileTime(renomear ? quando : quando.addMSecs(ms < 500 ? 1 : -1),
                                       QFileDevice::FileModificationTime));
        mexido.close();
        ASSERT_EQ(QFileInfo(caminho).size(), antes.size());
        const QString depois = DemandsStore::assinatura(registro);
        EXPECT_NE(depois, anterior);
        anterior = depois;
    }
}

TEST_F(DemandsStoreTest, IdAndDateParsersTakeNothingAfterTheEndOfTheForm)
{
    struct Caso
    {
        const char *nome;
        std::function<bool(const QString &)> aceita;
        QString certo;
    };
    const QList<Caso> casos{
        {"thread key", &DemandsStore::pareceChaveDeThread, QStringLiteral("site-ab12")},
        {"journal day key",
         [](const QString &t) { return Diario::diaDaChave(t).has_value(); },
         QStringLiteral("2026-03-04")},
        {"project mark time",
         [](const QString &t) { return MarcaDoProjeto::lerData(t).has_value(); },
         QStringLiteral("2026-03-04T05:06:07Z")},
        {"task time",
         [](const QString &t) { return DatasDasTarefas::ler(t).has_value(); },
         QStringLiteral("2026-03-04T05:06:07-03:00")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_TRUE(k.aceita(k.certo));
        // A final line feed is where "$" would still match.
        for (const QString &sobra :
             {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\nx")})
            EXPECT_FALSE(k.aceita(k.certo + sobra)) << sobra.toStdString();
    }
}
