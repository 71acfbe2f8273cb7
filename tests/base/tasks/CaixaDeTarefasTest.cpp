#include "base/tasks/CaixaDeTarefas.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "FusoFixo.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/OrdemDaData.h"
#include "base/tasks/TaskStoreSignals.h"
#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"

namespace {

const QString kLista = QStringLiteral("Varnel");

Tarefa fila(const QString &id, qint64 ordem, int minuto = 0)
{
    Tarefa row;
    row.id = id;
    row.titulo = id;
    row.ordem = ordem;
    row.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, minuto), Qt::UTC);
    return row;
}

QStringList ids(const QList<Tarefa> &rows)
{
    QStringList result;
    for (const Tarefa &row : rows)
        result.append(row.id);
    return result;
}

QList<qint64> ordens(const QList<Tarefa> &rows)
{
    QList<qint64> result;
    for (const Tarefa &row : rows)
        result.append(row.ordem);
    return result;
}

// The open rows of a list worked out as from nothing: not migrated, by ordem, then creation.
QList<Tarefa> abertasDoZero(const QList<Tarefa> &linhas)
{
    QList<Tarefa> rows;
    for (const Tarefa &row : linhas) {
        if (!row.migradaEm)
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Tarefa &a, const Tarefa &b) {
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.criadaEm < b.criadaEm;
    });
    return rows;
}

} // namespace

class CaixaDeTarefasTest : public HomeTest
{
protected:
    void SetUp() override
    {
        OrdemDaData::definirParaTeste(false);
        Tarefa::definirRelogio([] { return local("2026-03-11 15:00"); });
    }

    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/tarefas.json")); }
    void escrever(const QByteArray &bytes) const
    {
        home.write(QStringLiteral(".quenvar/tarefas.json"), bytes);
    }
    void guardarLista(const QList<Tarefa> &rows, const QString &chave = kLista) const
    {
        CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
        mapa.insert(chave, rows);
        CaixaDeTarefas::gravar(mapa);
    }
    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    FusoFixo zone{"America/Sao_Paulo"};
};

TEST_F(CaixaDeTarefasTest, TheInterfaceNameOfNoProjectIsStoredAsSemProjeto)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("No project")),
              QStringLiteral("Sem projeto"));
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("Varnel")), QStringLiteral("Varnel"));
    EXPECT_EQ(CaixaDeTarefas::nomeNaTela(QStringLiteral("Sem projeto")),
              QStringLiteral("No project"));
    EXPECT_EQ(CaixaDeTarefas::nomeNaTela(QStringLiteral("No project")),
              QStringLiteral("No project"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("No project")),
              QStringLiteral("No project"));
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("Sem projeto")),
              QStringLiteral("Sem projeto"));
    EXPECT_EQ(CaixaDeTarefas::nomeNaTela(QStringLiteral("Sem projeto")),
              QStringLiteral("Sem projeto"));
}

TEST_F(CaixaDeTarefasTest, TheFileIsPrettySortedWithEscapedSlashesAndReadsBack)
{
    int writes = 0;
    CaixaDeTarefas::aoGravar = [&] { ++writes; };
    Tarefa row = fila(QStringLiteral("tar-0001"), 10);
    row.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(14, 30, 0, 250), Qt::UTC);
    row.link = QStringLiteral("https://x.y/\"z\"");
    row.comHora = false;
    row.tags = QStringList{QStringLiteral("çã")};
    CaixaDeTarefas::gravar({{QStringLiteral("Sem projeto"), {row}}, {QStringLiteral("Aba"), {}}});

    EXPECT_EQ(arquivo(),
              QByteArray("{\n"
                         "  \"Aba\" : [],\n"
                         "  \"Sem projeto\" : [\n"
                         "    {\n"
                         "      \"comHora\" : false,\n"
                         "      \"criadaEm\" : \"2025-03-01T14:30:00Z\",\n"
                         "      \"id\" : \"tar-0001\",\n"
                         "      \"link\" : \"https:\\/\\/x.y\\/\\\"z\\\"\",\n"
                         "      \"ordem\" : 10,\n"
                         "      \"tags\" : [\n"
                         "        \"çã\"\n"
                         "      ],\n"
                         "      \"titulo\" : \"tar-0001\"\n"
                         "    }\n"
                         "  ]\n"
                         "}"));
    EXPECT_EQ(writes, 1);
    row.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(14, 30), Qt::UTC);
    const CaixaDeTarefas::Mapa expected{{QStringLiteral("Sem projeto"), {row}},
                                        {QStringLiteral("Aba"), {}}};
    EXPECT_EQ(CaixaDeTarefas::lido(), expected);

    row.ordem = 9007199254740993;
    CaixaDeTarefas::gravar({{QStringLiteral("Sem projeto"), {row}}});
    EXPECT_TRUE(arquivo().contains("\"ordem\" : 9007199254740993,"));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Sem projeto")).first().ordem,
              9007199254740993);
}

TEST_F(CaixaDeTarefasTest, TextsKeepCharactersBeyondTheBasicPlaneAndEscapeControlCharacters)
{
    Tarefa row = fila(QStringLiteral("tar-0001"), 10);
    row.titulo = QStringLiteral("ok 🎉 fim\u0001/\t\"") + QString(3000, u'x') + QStringLiteral("😀");
    CaixaDeTarefas::gravar({{kLista, {row}}});

    const QByteArray bytes = arquivo();
    EXPECT_TRUE(bytes.contains("\"ok \xF0\x9F\x8E\x89 fim\\u0001\\/\\t\\\"xxx"));
    EXPECT_TRUE(bytes.contains("xxx\xF0\x9F\x98\x80\""));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kLista).first().titulo, row.titulo);
}

TEST_F(CaixaDeTarefasTest, WhatAWriteLeavesReadsAsTheFileItWrote)
{
    // After a write the store answers from what it wrote and reuses the text of rows that did
    // not change, not decoding or encoding them again: the file must be the plain encoding and
    // the answer what decoding it gives, even for a text UTF-8 cannot carry (a lone surrogate).
    Tarefa longa = fila(QStringLiteral("tar-0001"), 10);
    longa.notas = QString(200000, u'n') + QStringLiteral("🎉/\n");
    longa.tags = QStringList{QStringLiteral("a/b")};
    longa.vence = QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15, 250), Qt::UTC);
    Tarefa grande = fila(QStringLiteral("tar-0002"), 9'007'199'254'740'993);
    Tarefa solta = fila(QStringLiteral("tar-0003"), 30);
    solta.titulo = QStringLiteral("antes ") + QChar(0xD800) + QStringLiteral(" depois");
    Tarefa mudada = longa;
    mudada.notas->append(u'!');
    const QList<CaixaDeTarefas::Mapa> escritas = {
        {{kLista, {longa}}, {QStringLiteral("Vazia"), {}}},
        {{kLista, {longa, grande}}},
        {{kLista, {grande, mudada}}, {QStringLiteral("Outra"), {solta}}},
        {{kLista, {mudada, grande}}},
    };
    for (qsizetype i = 0; i < escritas.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(CaixaDeTarefas::gravar(escritas[i]));
        EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(escritas[i]));
        const auto guardado = CaixaDeTarefas::lido();
        ASSERT_TRUE(guardado);
        // A fresh store (no kept state) decodes the file.
        CaixaDeTarefas::Mapa mapa = *guardado;
        CaixaDeTarefas::redefinirParaTeste();
        EXPECT_EQ(CaixaDeTarefas::lido(), guardado);
        // The next write starts from kept texts again.
        CaixaDeTarefas::gravar(mapa);
    }
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kLista).first().notas, mudada.notas);
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kLista).last().ordem, grande.ordem);
}

TEST_F(CaixaDeTarefasTest, AnUnreadableFileIsNeverOverwritten)
{
    const QByteArray broken(R"({"Varnel":[{"id":"tar-1","titulo":"t","ordem":10,)"
                            R"("criadaEm":"2026-03-11T18:00:00Z","tipo":"nota"}]})");
    escrever(broken);
    bool called = false;
    CaixaDeTarefas::aoGravar = [&] { called = true; };

    EXPECT_FALSE(CaixaDeTarefas::lido());
    EXPECT_TRUE(CaixaDeTarefas::abertas(kLista).isEmpty());
    // Nothing was written, so no row is answered.
    EXPECT_FALSE(CaixaDeTarefas::acrescentar(QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa));
    CaixaDeTarefas::apagar(QStringLiteral("tar-1"), kLista);
    EXPECT_FALSE(CaixaDeTarefas::alternarConclusao(QStringLiteral("tar-1"), kLista).gravada);
    EXPECT_EQ(CaixaDeTarefas::renomearChave(kLista, QStringLiteral("Outro")), 0);
    CaixaDeTarefas::gravar({});

    EXPECT_EQ(arquivo(), broken);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log().contains("tarefas: arquivo ilegível — não gravei por cima"));
}

TEST_F(CaixaDeTarefasTest, EmptyAndMissingFilesAreNoLists)
{
    EXPECT_EQ(CaixaDeTarefas::lido(), CaixaDeTarefas::Mapa());
    EXPECT_FALSE(CaixaDeTarefas::assinatura());
    escrever({});
    EXPECT_EQ(CaixaDeTarefas::lido(), CaixaDeTarefas::Mapa());
    // Deleting from a list that is not there makes no empty list.
    CaixaDeTarefas::apagar(QStringLiteral("tar-1"), kLista);
    EXPECT_EQ(arquivo(), QByteArray());
    const std::optional<Tarefa> added
        = CaixaDeTarefas::acrescentar(QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa);
    ASSERT_TRUE(added);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{added->id});
    EXPECT_TRUE(arquivo().startsWith("{\n  \"Varnel\" : [\n"));
    CaixaDeTarefas::apagar(QStringLiteral("tar-1"), QStringLiteral("Outra"));
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("Outra")));
}

TEST_F(CaixaDeTarefasTest, AReadIsKeptOnlyForTheFileItRead)
{
    guardarLista({fila(QStringLiteral("tar-aaaa"), 10)});
    const QByteArray lista = arquivo();
    const QByteArray quebrado("{\"Varnel\": [ ,");
    // What `lido` answers and whether the store keeps the read, file by file.
    const struct
    {
        const char *nome;
        std::optional<QByteArray> bytes;
        bool le;
        bool guarda;
    } casos[] = {
        {"missing", std::nullopt, true, false},
        {"empty", QByteArray(), true, true},
        {"lists", lista, true, true},
        {"unreadable", quebrado, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        CaixaDeTarefas::redefinirParaTeste();
        QFile::remove(CaixaDeTarefas::url());
        if (c.bytes)
            escrever(*c.bytes);
        // A missing file needs no read; any other one is read once.
        EXPECT_EQ(CaixaDeTarefas::emMemoria(), !c.bytes);
        const CaixaDeTarefas::LeituraDoArquivo leitura = CaixaDeTarefas::lerDoArquivo();
        EXPECT_EQ(leitura.mapa.has_value(), c.le);
        EXPECT_EQ(CaixaDeTarefas::guardarLida(leitura), c.guarda);
        EXPECT_EQ(CaixaDeTarefas::emMemoria(), !c.bytes || c.guarda);
        EXPECT_EQ(CaixaDeTarefas::lido(), leitura.mapa);
        if (c.bytes) {
            EXPECT_EQ(arquivo(), *c.bytes);
        }
    }
}

TEST_F(CaixaDeTarefasTest, AReadOvertakenByAWriteNeverStandsForTheNewFile)
{
    guardarLista({fila(QStringLiteral("tar-aaaa"), 10)});
    CaixaDeTarefas::redefinirParaTeste();
    const CaixaDeTarefas::LeituraDoArquivo velha = CaixaDeTarefas::lerDoArquivo();
    ASSERT_TRUE(velha.assinatura);
    ASSERT_TRUE(velha.mapa);

    // The write lands between the read and its keeping, as a read on another thread may.
    const std::optional<Tarefa> nova
        = CaixaDeTarefas::acrescentar(QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa);
    ASSERT_TRUE(nova);
    EXPECT_FALSE(CaixaDeTarefas::guardarLida(velha));
    EXPECT_TRUE(CaixaDeTarefas::emMemoria());
    const QStringList esperadas{QStringLiteral("tar-aaaa"), nova->id};
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), esperadas);

    // Nor when the store kept nothing of the write: the old read is for the old file only.
    CaixaDeTarefas::redefinirParaTeste();
    EXPECT_FALSE(CaixaDeTarefas::guardarLida(velha));
    EXPECT_FALSE(CaixaDeTarefas::emMemoria());
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), esperadas);
    EXPECT_TRUE(arquivo().contains(nova->id.toUtf8()));
}

TEST_F(CaixaDeTarefasTest, SignatureIsSizeModificationTimeSince2001AndInode)
{
    escrever("{}");
    const QByteArray path = QFile::encodeName(CaixaDeTarefas::url());
    const struct
    {
        time_t seconds;
        long nanoseconds;
        const char *text;
    } cases[] = {
        {978307200 + 10, 500000000, "10.5"},
        {978307200 + 787012345, 0, "787012345.0"},
        {978307200 - 86400, 250000000, "-86399.75"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const timespec times[2] = {{c.seconds, c.nanoseconds}, {c.seconds, c.nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.constData(), times, 0), 0);
        struct stat info;
        ASSERT_EQ(::stat(path.constData(), &info), 0);
        EXPECT_EQ(
            CaixaDeTarefas::assinatura(),
            QStringLiteral("2-%1-%2").arg(QString::fromLatin1(c.text)).arg(quint64(info.st_ino)));
    }
}

TEST_F(CaixaDeTarefasTest, AFileReplacedByAnotherOfTheSameSizeIsReadAgain)
{
    guardarLista({fila(QStringLiteral("tar-aaaa"), 10)});
    ASSERT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{QStringLiteral("tar-aaaa")});
    const QString path = CaixaDeTarefas::url();
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    QByteArray other = arquivo();
    other.replace("tar-aaaa", "tar-bbbb");
    home.write(QStringLiteral("outro.json"), other);
    const QByteArray otherPath = QFile::encodeName(home.file(QStringLiteral("outro.json")));
    const timespec times[2] = {before.st_mtim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, otherPath.constData(), times, 0), 0);
    ASSERT_EQ(::rename(otherPath.constData(), QFile::encodeName(path).constData()), 0);

    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{QStringLiteral("tar-bbbb")});
}

TEST_F(CaixaDeTarefasTest, ChangesFromOutsideCarryTheirSenderToTheReceiversThread)
{
    QObject receiver;
    QObject window;
    QList<const QObject *> seen;
    QList<QThread *> threads;
    QObject::connect(TaskStoreSignals::instance(),
                     &TaskStoreSignals::mudaramDeFora,
                     &receiver,
                     [&](const QObject *sender) {
                         seen.append(sender);
                         threads.append(QThread::currentThread());
                     });
    CaixaDeTarefas::avisarMudaramDeFora(&window);
    QThread *worker = QThread::create([] { CaixaDeTarefas::avisarMudaramDeFora(); });
    worker->start();
    worker->wait();
    delete worker;
    QCoreApplication::processEvents();

    EXPECT_EQ(seen, (QList<const QObject *>{&window, nullptr}));
    EXPECT_EQ(threads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
}

// ---- list operations -------------------------------------------------------------------

TEST_F(CaixaDeTarefasTest, AddingNumbersAfterTheLargestOrdem)
{
    const Tarefa first
        = *CaixaDeTarefas::acrescentar(QStringLiteral("primeira"), kLista, Tarefa::Tipo::tarefa);
    EXPECT_EQ(first.ordem, 10);

    Tarefa migrated = fila(QStringLiteral("tar-mmmm"), 35);
    migrated.migradaEm = local("2026-03-02 10:00");
    guardarLista({fila(QStringLiteral("tar-aaaa"), 20), migrated});
    const Tarefa task = *CaixaDeTarefas::acrescentar(
        QStringLiteral("Ligar amanhã #casa"), kLista, Tarefa::Tipo::tarefa);
    EXPECT_EQ(task.ordem, 45);
    EXPECT_EQ(task.titulo, QStringLiteral("Ligar"));
    EXPECT_EQ(task.tipo, Tarefa::Tipo::tarefa);
    EXPECT_EQ(task.tags, QStringList{QStringLiteral("casa")});

    const Tarefa header = *CaixaDeTarefas::acrescentar(
        QStringLiteral("Amanhã #casa *semanal"), kLista, Tarefa::Tipo::cabecalho);
    EXPECT_EQ(header.titulo, QStringLiteral("Amanhã #casa *semanal"));
    EXPECT_EQ(header.ordem, 55);
    EXPECT_TRUE(header.ehCabecalho());
    EXPECT_FALSE(header.vence || header.tags || header.repeticaoPadrao || header.comHora);

    // New rows go to the front of the stored array.
    EXPECT_EQ(
        ids(CaixaDeTarefas::lido()->value(kLista)),
        (QStringList{header.id, task.id, QStringLiteral("tar-aaaa"), QStringLiteral("tar-mmmm")}));
}

TEST_F(CaixaDeTarefasTest, AddingAfterARowRenumbersTheList)
{
    guardarLista({fila(QStringLiteral("tar-aaaa"), 10),
                  fila(QStringLiteral("tar-bbbb"), 20),
                  fila(QStringLiteral("tar-cccc"), 30)});
    const Tarefa added = *CaixaDeTarefas::acrescentar(
        QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa, QStringLiteral("tar-bbbb"));
    EXPECT_EQ(added.ordem, 30);
    const QList<Tarefa> open = CaixaDeTarefas::abertas(kLista);
    EXPECT_EQ(ids(open), (QStringList{"tar-aaaa", "tar-bbbb", added.id, "tar-cccc"}));
    EXPECT_EQ(ordens(open), (QList<qint64>{10, 20, 30, 40}));

    const Tarefa last = *CaixaDeTarefas::acrescentar(
        QStringLiteral("fim"), kLista, Tarefa::Tipo::tarefa, QStringLiteral("tar-zzzz"));
    EXPECT_EQ(last.ordem, 50);
    EXPECT_EQ(CaixaDeTarefas::abertas(kLista).last().id, last.id);
}

TEST_F(CaixaDeTarefasTest, NewIdsAreFreeEvenInACrowdedStore)
{
    // Two-digit ids keep the crowd small; four-digit ones take the same path.
    QSet<QString> used;
    for (int n = 0; n < 0x100; ++n)
        used.insert(QStringLiteral("tar-%1").arg(n, 2, 16, QLatin1Char('0')));
    used.remove(QStringLiteral("tar-be"));
    EXPECT_EQ(CaixaDeTarefas::idUnico(used, 2), QStringLiteral("tar-be"));
    used.insert(QStringLiteral("tar-be"));
    EXPECT_TRUE(CaixaDeTarefas::idUnico(used, 2).contains(
        QRegularExpression(QStringLiteral("^tar-[0-9a-f]{8}$"))));

    // The same over a map's rows, spread over two lists: the first draws are looked for
    // among the rows, and a crowded map still ends on the one free id.
    CaixaDeTarefas::Mapa mapa;
    for (int n = 0; n < 0x100; ++n)
        mapa[n % 2 ? kLista : QStringLiteral("Outra")].append(
            fila(QStringLiteral("tar-%1").arg(n, 2, 16, QLatin1Char('0')), n));
    mapa[kLista].removeIf([](const Tarefa &row) { return row.id == u"tar-3d"; });
    for (int vez = 0; vez < 20; ++vez)
        EXPECT_EQ(CaixaDeTarefas::idUnico(mapa, 2), QStringLiteral("tar-3d"));
    mapa[kLista].append(fila(QStringLiteral("tar-3d"), 0));
    EXPECT_TRUE(CaixaDeTarefas::idUnico(mapa, 2).contains(
        QRegularExpression(QStringLiteral("^tar-[0-9a-f]{8}$"))));
}

// In the store, a drawn id is looked for in the table of the ids written, and only the lists
// changed since are looked through: one-digit ids keep the crowd small enough to see it.
TEST_F(CaixaDeTarefasTest, NewIdsInTheStoreAvoidRowsWrittenAndChangedSinceAndReuseDeletedOnes)
{
    const auto um = [](int n) { return QStringLiteral("tar-%1").arg(n, 1, 16); };
    CaixaDeTarefas::Mapa mapa;
    for (int n = 0; n < 15; ++n)
        mapa[n % 2 ? kLista : QStringLiteral("Outra")].append(fila(um(n), n));
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    const auto oLivre = [](const QString &esperado) {
        for (int vez = 0; vez < 20; ++vez)
            EXPECT_EQ(CaixaDeTarefas::idUnico(*CaixaDeTarefas::lido(), 1), esperado);
    };
    oLivre(QStringLiteral("tar-f"));

    // A row with an id of its own, added by a change not yet written, takes the last one.
    QStringList dentro;
    EXPECT_EQ(CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &m) {
                  m[kLista].append(fila(QStringLiteral("tar-f"), 99));
                  for (int vez = 0; vez < 20; ++vez)
                      dentro << CaixaDeTarefas::idUnico(m, 1);
                  return true;
              }),
              CaixaDeTarefas::Desfecho::gravada);
    for (const QString &id : std::as_const(dentro))
        EXPECT_TRUE(id.contains(QRegularExpression(QStringLiteral("^tar-[0-9a-f]{8}$")))) << id.toStdString();

    // A deleted row's id is free again, after a write and after a start's reading.
    ASSERT_TRUE(CaixaDeTarefas::apagar(um(3), kLista));
    oLivre(um(3));
    CaixaDeTarefas::definirUrl(CaixaDeTarefas::url());
    CaixaDeTarefas::prepararEscritas();
    oLivre(um(3));
}

TEST_F(CaixaDeTarefasTest, CompletingARecurringTaskAddsItsNextOccurrenceRightAfterIt)
{
    Tarefa daily = fila(QStringLiteral("tar-dddd"), 10);
    daily.vence = local("2026-03-10 09:00"); // a Tuesday
    daily.comHora = true;
    daily.repeticaoPadrao = Repeticao::Padrao::dias(1).json();
    daily.tags = QStringList{QStringLiteral("casa")};
    daily.nivel = 1;
    guardarLista({daily, fila(QStringLiteral("tar-eeee"), 20)});

    const auto next = CaixaDeTarefas::alternarConclusao(daily.id, kLista).proxima;
    ASSERT_TRUE(next);
    EXPECT_NE(next->id, daily.id);
    EXPECT_EQ(emTexto(next->vence), QStringLiteral("2026-03-11 00:00"));
    EXPECT_EQ(next->comHora, true);
    EXPECT_EQ(next->tags, daily.tags);
    EXPECT_EQ(next->nivel, 1);
    EXPECT_EQ(next->repeticaoPadrao, daily.repeticaoPadrao);
    EXPECT_FALSE(next->concluida());
    EXPECT_EQ(next->criadaEm, local("2026-03-11 15:00"));

    QList<Tarefa> open = CaixaDeTarefas::abertas(kLista);
    EXPECT_EQ(ids(open), (QStringList{daily.id, next->id, "tar-eeee"}));
    EXPECT_EQ(ordens(open), (QList<qint64>{10, 20, 30}));
    EXPECT_EQ(open[0].concluidaEm, local("2026-03-11 15:00"));

    const CaixaDeTarefas::Alternancia reaberta
        = CaixaDeTarefas::alternarConclusao(daily.id, kLista);
    EXPECT_TRUE(reaberta.gravada);
    EXPECT_FALSE(reaberta.proxima);
    open = CaixaDeTarefas::abertas(kLista);
    EXPECT_EQ(open.size(), 3);
    EXPECT_FALSE(open[0].concluida());

    const auto again = CaixaDeTarefas::alternarConclusao(daily.id, kLista).proxima;
    ASSERT_TRUE(again);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)),
              (QStringList{daily.id, again->id, next->id, "tar-eeee"}));
}

TEST_F(CaixaDeTarefasTest, CompletingWithoutAParsablePatternOnlyCompletes)
{
    Tarefa row = fila(QStringLiteral("tar-aaaa"), 10);
    row.repeticaoPadrao = QStringLiteral("todo dia");
    guardarLista({row});
    const CaixaDeTarefas::Alternancia feita = CaixaDeTarefas::alternarConclusao(row.id, kLista);
    EXPECT_TRUE(feita.gravada);
    EXPECT_FALSE(feita.proxima);
    EXPECT_FALSE(CaixaDeTarefas::alternarConclusao(QStringLiteral("tar-none"), kLista).gravada);
    EXPECT_FALSE(CaixaDeTarefas::alternarConclusao(row.id, QStringLiteral("Outra")).gravada);
    const QList<Tarefa> open = CaixaDeTarefas::abertas(kLista);
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0].concluida());
}

TEST_F(CaixaDeTarefasTest, ACompletionTheFileDidNotTakeAddsNoNextOccurrence)
{
    Tarefa daily = fila(QStringLiteral("tar-dddd"), 10);
    daily.vence = local("2026-03-10 09:00");
    daily.repeticaoPadrao = Repeticao::Padrao::dias(1).json();
    guardarLista({daily});
    const QByteArray antes = arquivo();
    CaixaDeTarefas::Alternancia feita;
    {
        const ArquivosPequenos limite(16);
        feita = CaixaDeTarefas::alternarConclusao(daily.id, kLista);
    }
    EXPECT_FALSE(feita.gravada);
    EXPECT_FALSE(feita.proxima);
    EXPECT_EQ(arquivo(), antes);
    // Once the file takes writes again, the completion adds its next occurrence once.
    const auto depois = CaixaDeTarefas::alternarConclusao(daily.id, kLista);
    EXPECT_TRUE(depois.gravada);
    ASSERT_TRUE(depois.proxima);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), (QStringList{daily.id, depois.proxima->id}));
}

TEST_F(CaixaDeTarefasTest, MovingRows)
{
    guardarLista({fila("tar-a", 10),
                  fila("tar-b", 20),
                  fila("tar-c", 30),
                  fila("tar-d", 40),
                  fila("tar-e", 40, 1)});
    CaixaDeTarefas::mover(QStringLiteral("tar-a"), kLista, -1);
    CaixaDeTarefas::mover(QStringLiteral("tar-a"), kLista, 5);
    EXPECT_EQ(ordens(CaixaDeTarefas::abertas(kLista)), (QList<qint64>{10, 20, 30, 40, 40}));

    CaixaDeTarefas::mover(QStringLiteral("tar-a"), kLista, 3);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)),
              (QStringList{"tar-d", "tar-b", "tar-c", "tar-a", "tar-e"}));
    EXPECT_EQ(ordens(CaixaDeTarefas::abertas(kLista)), (QList<qint64>{10, 20, 30, 40, 50}));

    CaixaDeTarefas::mover(QStringLiteral("tar-e"), QStringLiteral("tar-b"), kLista);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)),
              (QStringList{"tar-d", "tar-e", "tar-b", "tar-c", "tar-a"}));
    CaixaDeTarefas::mover(QStringLiteral("tar-e"), QStringLiteral("tar-zzz"), kLista);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)),
              (QStringList{"tar-d", "tar-e", "tar-b", "tar-c", "tar-a"}));
}

TEST_F(CaixaDeTarefasTest, OrderingCarriesUnnamedRowsBehindTheNamedRowAbove)
{
    guardarLista({fila("A", 10), fila("x", 20), fila("B", 30), fila("C", 40), fila("y", 50)});
    CaixaDeTarefas::ordenar({QStringLiteral("C"), QStringLiteral("A")}, kLista);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), (QStringList{"C", "y", "A", "x", "B"}));

    guardarLista({fila("A", 10), fila("x", 20), fila("B", 30), fila("C", 40), fila("y", 50)});
    CaixaDeTarefas::ordenar({QStringLiteral("C"), QStringLiteral("nada")}, kLista);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), (QStringList{"A", "x", "B", "C", "y"}));
}

TEST_F(CaixaDeTarefasTest, MovingToAnotherListMakesATopLevelRowAtItsEnd)
{
    Tarefa indented = fila("tar-i", 10);
    indented.nivel = 2;
    guardarLista({indented});
    guardarLista({fila("tar-o", 70)}, QStringLiteral("Outro"));

    EXPECT_FALSE(CaixaDeTarefas::moverParaProjeto("tar-i", kLista, kLista));
    EXPECT_FALSE(CaixaDeTarefas::moverParaProjeto("tar-zz", kLista, QStringLiteral("Outro")));
    EXPECT_TRUE(CaixaDeTarefas::moverParaProjeto("tar-i", kLista, QStringLiteral("Outro")));

    const QList<Tarefa> other = CaixaDeTarefas::abertas(QStringLiteral("Outro"));
    ASSERT_EQ(ids(other), (QStringList{"tar-o", "tar-i"}));
    EXPECT_EQ(other[1].ordem, 80);
    EXPECT_FALSE(other[1].nivel);
    EXPECT_TRUE(CaixaDeTarefas::lido()->contains(kLista));
    EXPECT_TRUE(CaixaDeTarefas::lido()->value(kLista).isEmpty());
}

TEST_F(CaixaDeTarefasTest, LinkingToAThread)
{
    guardarLista({fila("tar-a", 10)});
    CaixaDeTarefas::ligarAThread("tar-a", kLista, QStringLiteral("varnel-1a2b"));
    CaixaDeTarefas::ligarAThread("tar-a", kLista, std::nullopt);
    EXPECT_EQ(CaixaDeTarefas::abertas(kLista).first().thread, QStringLiteral("varnel-1a2b"));
}

TEST_F(CaixaDeTarefasTest, RenamingAKeyAppendsItsRowsUnchanged)
{
    guardarLista({fila("tar-a", 10), fila("tar-b", 20)});
    guardarLista({fila("tar-n", 50)}, QStringLiteral("Novo"));
    guardarLista({}, QStringLiteral("Vazio"));

    EXPECT_EQ(CaixaDeTarefas::renomearChave(kLista, kLista), 0);
    EXPECT_EQ(CaixaDeTarefas::renomearChave(kLista, QString()), 0);
    EXPECT_EQ(CaixaDeTarefas::renomearChave(QStringLiteral("Nenhum"), QStringLiteral("Novo")), 0);
    EXPECT_EQ(CaixaDeTarefas::renomearChave(QStringLiteral("Vazio"), QStringLiteral("Novo")), 0);
    EXPECT_TRUE(CaixaDeTarefas::lido()->contains(QStringLiteral("Vazio")));

    EXPECT_EQ(CaixaDeTarefas::renomearChave(kLista, QStringLiteral("Novo")), 2);
    const QList<Tarefa> renamed = CaixaDeTarefas::lido()->value(QStringLiteral("Novo"));
    EXPECT_EQ(ids(renamed), (QStringList{"tar-n", "tar-a", "tar-b"}));
    EXPECT_EQ(ordens(renamed), (QList<qint64>{50, 10, 20}));
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(kLista));
}

TEST_F(CaixaDeTarefasTest, OpenRowsComeByOrdemThenCreationAndAnUntouchedListAnswersAsBefore)
{
    Tarefa migrada = fila("tar-m", 5);
    migrada.migradaEm = local("2026-03-02 10:00");
    // Rows out of order, a tie on ordem broken by creation, a tie on both kept in file order.
    const struct
    {
        const char *nome;
        QList<Tarefa> linhas;
        QStringList esperadas;
    } casos[] = {
        {"in order", {fila("a", 10), fila("b", 20, 1), fila("c", 20, 2)}, {"a", "b", "c"}},
        {"out of order",
         {fila("c", 30), fila("b", 20, 5), migrada, fila("a", 20, 1), fila("d", 20, 1)},
         {"a", "d", "b", "c"}},
        {"only migrated", {migrada}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        guardarLista(c.linhas);
        const QList<Tarefa> primeira = CaixaDeTarefas::abertas(kLista);
        EXPECT_EQ(ids(primeira), c.esperadas);

        // A write to another list leaves this one's data as it was: the same answer, the same
        // data, which the column compares without looking at a row.
        ASSERT_TRUE(CaixaDeTarefas::acrescentar(
            QStringLiteral("outra"), QStringLiteral("Outro"), Tarefa::Tipo::tarefa));
        const QList<Tarefa> depois = CaixaDeTarefas::abertas(kLista);
        EXPECT_EQ(ids(depois), c.esperadas);
        if (!primeira.isEmpty()) {
            EXPECT_EQ(depois.constData(), primeira.constData());
        }

        // Another program writes the same rows back: read again, the same answer.
        const QByteArray texto = arquivo();
        escrever(QByteArray(texto).append('\n'));
        EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), c.esperadas);
    }

    // A change to the list itself is in the next answer, however the rows are asked for.
    const std::optional<Tarefa> nova
        = CaixaDeTarefas::acrescentar(QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa);
    ASSERT_TRUE(nova);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{nova->id});
    CaixaDeTarefas::Mapa mapa = *CaixaDeTarefas::lido();
    mapa[kLista].prepend(fila("z", 1));
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(mapa, kLista)), (QStringList{"z", nova->id}));
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{nova->id});
}

TEST_F(CaixaDeTarefasTest, OpenRowsAfterOneRowChangedAreTheWholeSortsAnswer)
{
    // Ties in order (the list's order settles them), a migrated row and rows out of order.
    Tarefa migrada = fila("m", 15);
    migrada.migradaEm = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const QList<Tarefa> base{fila("a", 20),
                             fila("b", 10),
                             fila("c", 20),
                             migrada,
                             fila("d", 20),
                             fila("e", 30, 1),
                             fila("f", 30)};
    const QList<Tarefa> novas{fila("n", 20), fila("n", 5), fila("n", 30, 1), migrada};
    // Every place and kind of one-row change: put in, taken out, changed in place (its order,
    // its migration, its text), each right after the list before it was asked for.
    std::vector<std::pair<QString, QList<Tarefa>>> depois;
    for (qsizetype em = 0; em <= base.size(); ++em) {
        for (const Tarefa &nova : novas) {
            QList<Tarefa> linhas = base;
            linhas.insert(em, nova);
            depois.emplace_back(QStringLiteral("%1 in at %2").arg(nova.ordem).arg(em), linhas);
        }
    }
    for (qsizetype em = 0; em < base.size(); ++em) {
        QList<Tarefa> sem = base;
        sem.removeAt(em);
        depois.emplace_back(QStringLiteral("out at %1").arg(em), sem);
        for (const qint64 ordem : {5, 20, 30, 99}) {
            QList<Tarefa> mudada = base;
            mudada[em].ordem = ordem;
            depois.emplace_back(QStringLiteral("%1 at %2").arg(ordem).arg(em), mudada);
        }
        QList<Tarefa> migrou = base;
        migrou[em].migradaEm = migrada.migradaEm;
        depois.emplace_back(QStringLiteral("migrated at %1").arg(em), migrou);
        QList<Tarefa> voltou = base;
        voltou[em].migradaEm.reset();
        voltou[em].titulo = QStringLiteral("outro");
        depois.emplace_back(QStringLiteral("back at %1").arg(em), voltou);
    }
    for (const auto &[nome, linhas] : depois) {
        SCOPED_TRACE(nome.toStdString());
        CaixaDeTarefas::Mapa mapa{{kLista, base}};
        ASSERT_EQ(CaixaDeTarefas::abertas(mapa, kLista), abertasDoZero(base));
        mapa.insert(kLista, linhas);
        const QList<Tarefa> rows = CaixaDeTarefas::abertas(mapa, kLista);
        EXPECT_EQ(ids(rows), ids(abertasDoZero(linhas)));
        EXPECT_EQ(rows, abertasDoZero(linhas));
    }
}

TEST_F(CaixaDeTarefasTest, OpenRowsReadAfterEachKindOfWriteAreTheFilesWholeSort)
{
    const QString outra = QStringLiteral("Outra");
    QList<Tarefa> base;
    for (int i = 0; i < 24; ++i)
        base.append(
            fila(QStringLiteral("tar-%1").arg(i, 2, 10, QLatin1Char('0')), (i % 5) * 10, i % 3));
    guardarLista(base);
    guardarLista({fila("tar-o1", 10), fila("tar-o2", 20)}, outra);
    const auto mudarLinha = [](const QString &id, const std::function<void(Tarefa &)> &muda) {
        return [id, muda](CaixaDeTarefas::Mapa &mapa) {
            for (Tarefa &row : mapa[kLista]) {
                if (row.id == id)
                    muda(row);
            }
            return true;
        };
    };
    const QDateTime migrou = local("2026-03-10 09:00");
    // Each write runs on a thread of its own, as an agent's does, after both lists were read
    // here; the rows read here after it must be the file's, sorted from nothing.
    const struct
    {
        const char *nome;
        std::function<void()> escrita;
    } casos[] = {
        {"a row added at the end",
         [] {
             (void)CaixaDeTarefas::acrescentar(
                 QStringLiteral("nova"), kLista, Tarefa::Tipo::tarefa);
         }},
        {"a row added after another, which renumbers the list",
         [] {
             (void)CaixaDeTarefas::acrescentar(
                 QStringLiteral("no meio"), kLista, Tarefa::Tipo::tarefa, QStringLiteral("tar-07"));
         }},
        {"a row moved up",
         [&] { CaixaDeTarefas::mudar(mudarLinha("tar-20", [](Tarefa &t) { t.ordem = 0; })); }},
        {"a row's text changed",
         [&] {
             CaixaDeTarefas::mudar(mudarLinha("tar-03", [](Tarefa &t) { t.titulo = "outro"; }));
         }},
        {"a row migrated",
         [&] {
             CaixaDeTarefas::mudar(mudarLinha("tar-05", [&](Tarefa &t) { t.migradaEm = migrou; }));
         }},
        {"a migrated row back",
         [&] {
             CaixaDeTarefas::mudar(mudarLinha("tar-05", [](Tarefa &t) { t.migradaEm.reset(); }));
         }},
        {"a row deleted", [] { (void)CaixaDeTarefas::apagar(QStringLiteral("tar-11"), kLista); }},
        {"two changes in one write",
         [&] {
             const auto primeira
                 = CaixaDeTarefas::entrar(mudarLinha("tar-01", [](Tarefa &t) { t.ordem = 45; }));
             const auto segunda = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &mapa) {
                 mapa[kLista].append(fila("tar-zz", 0, 0));
                 return true;
             });
             (void)CaixaDeTarefas::aguardar(segunda);
             (void)CaixaDeTarefas::aguardar(primeira);
         }},
        {"the other list only",
         [&] {
             (void)CaixaDeTarefas::acrescentar(QStringLiteral("ali"), outra, Tarefa::Tipo::tarefa);
         }},
        {"both lists in one write",
         [&] {
             CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &mapa) {
                 mapa[kLista].removeFirst();
                 mapa[outra].first().ordem = 99;
                 return true;
             });
         }},
        {"another program's edit, then a write",
         [&] {
             CaixaDeTarefas::Mapa mapa = *CaixaDeTarefas::decodificar(arquivo());
             mapa[kLista][2].ordem = -5;
             escrever(CaixaDeTarefas::codificado(mapa));
             (void)CaixaDeTarefas::acrescentar(
                 QStringLiteral("depois"), kLista, Tarefa::Tipo::tarefa);
         }},
        {"another program's edit alone",
         [&] {
             CaixaDeTarefas::Mapa mapa = *CaixaDeTarefas::decodificar(arquivo());
             mapa[kLista][4].ordem = 1000;
             mapa[kLista].removeAt(6);
             escrever(CaixaDeTarefas::codificado(mapa).append('\n'));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        (void)CaixaDeTarefas::abertas(kLista);
        (void)CaixaDeTarefas::abertas(outra);
        std::thread(c.escrita).join();
        const auto noDisco = CaixaDeTarefas::decodificar(arquivo());
        ASSERT_TRUE(noDisco);
        for (const QString &chave : {kLista, outra}) {
            const QList<Tarefa> rows = CaixaDeTarefas::abertas(chave);
            EXPECT_EQ(ids(rows), ids(abertasDoZero(noDisco->value(chave)))) << chave.toStdString();
            EXPECT_EQ(rows, abertasDoZero(noDisco->value(chave))) << chave.toStdString();
        }
    }
}

TEST_F(CaixaDeTarefasTest, OwnerIgnoresMigratedRows)
{
    Tarefa migrated = fila("tar-m", 10);
    migrated.migradaEm = local("2026-03-02 10:00");
    guardarLista({migrated});
    guardarLista({fila("tar-a", 10)}, QStringLiteral("Outro"));
    EXPECT_FALSE(CaixaDeTarefas::dono("tar-m"));
    EXPECT_EQ(CaixaDeTarefas::dono("tar-a"), QStringLiteral("Outro"));
    EXPECT_TRUE(CaixaDeTarefas::abertas(kLista).isEmpty());
}

TEST_F(CaixaDeTarefasTest, DeletingRowsAndLists)
{
    guardarLista({fila("tar-a", 10), fila("tar-b", 20), fila("tar-a", 30)});
    CaixaDeTarefas::apagar(QStringLiteral("tar-a"), kLista);
    EXPECT_EQ(ids(CaixaDeTarefas::abertas(kLista)), QStringList{"tar-b"});
    // Deleting from a list that is not there changes nothing.
    CaixaDeTarefas::apagar(QStringLiteral("tar-a"), QStringLiteral("Ausente"));
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("Ausente")));

    guardarLista({fila("x1", 10), fila("x2", 20), fila("x3", 30)}, QStringLiteral("Tres"));
    EXPECT_EQ(
        CaixaDeTarefas::apagar(QSet<QString>{QStringLiteral("Tres"), QStringLiteral("Ausente")}),
        3);
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("Tres")));
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("Ausente")));

    guardarLista({}, QStringLiteral("Vazia"));
    const QByteArray before = arquivo();
    EXPECT_EQ(
        CaixaDeTarefas::apagar(QSet<QString>{QStringLiteral("Vazia"), QStringLiteral("Nada")}), 0);
    EXPECT_EQ(arquivo(), before);
}

TEST_F(CaixaDeTarefasTest, SavingAMissingRowWritesNothingAndSaysSo)
{
    guardarLista({fila("tar-a", 10)});
    Tarefa changed = fila("tar-a", 10);
    changed.titulo = QStringLiteral("novo título");
    CaixaDeTarefas::guardar(changed, kLista);
    EXPECT_EQ(CaixaDeTarefas::abertas(kLista).first().titulo, QStringLiteral("novo título"));

    const QByteArray before = arquivo();
    CaixaDeTarefas::guardar(fila("tar-z", 10), kLista);
    CaixaDeTarefas::guardar(changed, QStringLiteral("Outra"));
    EXPECT_EQ(arquivo(), before);
    const QByteArray lines = log();
    EXPECT_TRUE(lines.contains("tarefas: tar-z não está em Varnel — nada guardado"));
    EXPECT_TRUE(lines.contains("tarefas: tar-a não está em Outra — nada guardado"));
}

TEST_F(CaixaDeTarefasTest, ChangesWaitingTogetherGoIntoTheFileInOneWriteInTheirOrder)
{
    using Desfecho = CaixaDeTarefas::Desfecho;
    guardarLista({fila("tar-a", 10)});
    int escritas = 0;
    CaixaDeTarefas::aoGravar = [&] { ++escritas; };
    const QByteArray antes = arquivo();

    // Each change sees what the ones before it left; the third refuses and changes nothing.
    QList<qsizetype> vistas;
    std::vector<std::shared_ptr<CaixaDeTarefas::Vez>> vezes;
    for (int i = 0; i < 5; ++i)
        vezes.push_back(CaixaDeTarefas::entrar([i, &vistas](CaixaDeTarefas::Mapa &mapa) {
            vistas.append(mapa.value(kLista).size());
            if (i == 2)
                return false;
            mapa[kLista].append(fila(QStringLiteral("tar-%1").arg(i), 20 + i));
            return true;
        }));
    EXPECT_EQ(arquivo(), antes) << "nothing is written before anyone waits";
    EXPECT_EQ(CaixaDeTarefas::aguardar(vezes.back()), Desfecho::gravada);
    EXPECT_EQ(escritas, 1);
    EXPECT_EQ(vistas, (QList<qsizetype>{1, 2, 3, 3, 4}));
    const Desfecho esperados[] = {Desfecho::gravada,
                                  Desfecho::gravada,
                                  Desfecho::semMudanca,
                                  Desfecho::gravada,
                                  Desfecho::gravada};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CaixaDeTarefas::aguardar(vezes[i]), esperados[i]) << i;
    EXPECT_EQ(escritas, 1) << "a change already answered is not written again";
    const auto noDisco = CaixaDeTarefas::decodificar(arquivo());
    ASSERT_TRUE(noDisco);
    EXPECT_EQ(ids(noDisco->value(kLista)),
              (QStringList{"tar-a", "tar-0", "tar-1", "tar-3", "tar-4"}));

    // A line that changes nothing writes nothing.
    EXPECT_EQ(CaixaDeTarefas::mudar([](CaixaDeTarefas::Mapa &) { return false; }),
              Desfecho::semMudanca);
    EXPECT_EQ(escritas, 1);

    // A write that fails answers every change it carried as not written, and a refusal
    // among them as what it was.
    const QByteArray depois = arquivo();
    {
        const ArquivosPequenos limite(16);
        const auto primeira = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &mapa) {
            mapa[kLista].append(fila("tar-x", 90));
            return true;
        });
        const auto recusa = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &) { return false; });
        EXPECT_EQ(CaixaDeTarefas::aguardar(recusa), Desfecho::semMudanca);
        EXPECT_EQ(CaixaDeTarefas::aguardar(primeira), Desfecho::naoGravada);
    }
    EXPECT_EQ(arquivo(), depois);
    EXPECT_EQ(escritas, 1);

    // Over a file that does not read, no change runs and the file is left alone.
    const QByteArray quebrado = "{\"Varnel\": [";
    escrever(quebrado);
    bool rodou = false;
    EXPECT_EQ(CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &) { return rodou = true; }),
              Desfecho::ilegivel);
    EXPECT_FALSE(rodou);
    EXPECT_EQ(arquivo(), quebrado);
}

TEST_F(CaixaDeTarefasTest, WritesFromSeveralThreadsAndTheWindowLoseNothingAndNumberInTurn)
{
    const struct
    {
        const char *nome;
        int threads;
        int porThread;
        int daJanela;
    } casos[] = {
        {"one thread, no window", 1, 30, 0},
        {"the window alone", 0, 0, 30},
        {"four threads and the window", 4, 15, 15},
        {"eight threads and the window", 8, 8, 8},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(CaixaDeTarefas::gravar({}));
        const auto criar = [](const QString &titulo) {
            return CaixaDeTarefas::acrescentar(
                titulo, kLista, Tarefa::Tipo::tarefa, std::nullopt, [&](Tarefa &t) {
                    t.titulo = titulo;
                });
        };
        std::vector<std::thread> threads;
        std::atomic<int> falhas = 0;
        for (int t = 0; t < caso.threads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < caso.porThread; ++i) {
                    if (!criar(QStringLiteral("t%1 n%2").arg(t).arg(i)))
                        ++falhas;
                }
            });
        // The window's own edits meanwhile: new rows, each completed right after.
        for (int i = 0; i < caso.daJanela; ++i) {
            const auto nova = criar(QStringLiteral("janela n%1").arg(i));
            ASSERT_TRUE(nova);
            EXPECT_TRUE(CaixaDeTarefas::alternarConclusao(nova->id, kLista).gravada);
        }
        for (auto &t : threads)
            t.join();
        EXPECT_EQ(falhas, 0);

        const auto noDisco = CaixaDeTarefas::decodificar(arquivo());
        ASSERT_TRUE(noDisco);
        QList<Tarefa> linhas = noDisco->value(kLista);
        const int total = caso.threads * caso.porThread + caso.daJanela;
        ASSERT_EQ(linhas.size(), total);
        std::sort(linhas.begin(), linhas.end(), [](const Tarefa &a, const Tarefa &b) {
            return a.ordem < b.ordem;
        });
        QSet<QString> vistos;
        QMap<QString, int> ultimoDe;
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            const Tarefa &linha = linhas[k];
            // Every new row took the next number after the largest, as one at a time does.
            EXPECT_EQ(linha.ordem, (k + 1) * 10) << linha.titulo.toStdString();
            EXPECT_FALSE(vistos.contains(linha.id));
            vistos.insert(linha.id);
            // Each writer's rows stand in the order it wrote them.
            const QStringList partes = linha.titulo.split(u' ');
            ASSERT_EQ(partes.size(), 2);
            const int n = partes[1].mid(1).toInt();
            EXPECT_EQ(n, ultimoDe.value(partes[0], -1) + 1) << linha.titulo.toStdString();
            ultimoDe[partes[0]] = n;
            EXPECT_EQ(linha.concluida(), partes[0] == u"janela") << linha.titulo.toStdString();
        }
    }
}

TEST_F(CaixaDeTarefasTest, TheOwnersReadAndWriteLetNoOtherWriteFallBetween)
{
    guardarLista({fila("tar-a", 10)});
    const auto antes = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &mapa) {
        mapa[kLista].append(fila("tar-0", 15));
        return true;
    });
    std::shared_ptr<CaixaDeTarefas::Vez> durante;
    std::thread outro;
    CaixaDeTarefas::comoDono([&] {
        // What was in line before the owner came is in the file by now.
        const CaixaDeTarefas::Mapa lido = CaixaDeTarefas::lido().value();
        EXPECT_EQ(ids(lido.value(kLista)), (QStringList{"tar-a", "tar-0"}));
        // A change handed in now waits for the owner, whichever thread waits for it.
        durante = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &mapa) {
            mapa[kLista].append(fila("tar-b", 20));
            return true;
        });
        outro = std::thread([&] { CaixaDeTarefas::aguardar(durante); });
        CaixaDeTarefas::Mapa mapa = lido;
        mapa[kLista].append(fila("tar-c", 30));
        // Inside, the store's calls write at once.
        EXPECT_TRUE(CaixaDeTarefas::gravar(mapa));
        EXPECT_TRUE(CaixaDeTarefas::guardar(fila("tar-c", 31), kLista));
        EXPECT_EQ(ids(CaixaDeTarefas::lido()->value(kLista)),
                  (QStringList{"tar-a", "tar-0", "tar-c"}));
    });
    outro.join();
    EXPECT_EQ(CaixaDeTarefas::aguardar(antes), CaixaDeTarefas::Desfecho::gravada);
    EXPECT_EQ(CaixaDeTarefas::aguardar(durante), CaixaDeTarefas::Desfecho::gravada);
    // The change handed in meanwhile went in after, over what the owner wrote.
    EXPECT_EQ(ids(CaixaDeTarefas::lido()->value(kLista)),
              (QStringList{"tar-a", "tar-0", "tar-c", "tar-b"}));
}

TEST_F(CaixaDeTarefasTest, ReusedRowTextsLeaveTheFileThePlainEncodingThroughEveryKindOfChange)
{
    QList<Tarefa> linhas;
    for (int i = 0; i < 60; ++i)
        linhas.append(fila(QStringLiteral("tar-%1").arg(i, 2, 10, QLatin1Char('0')), 10 * i));
    // Milliseconds do not reach the file: the row reads back otherwise than written.
    Tarefa comMilissegundos = fila(QStringLiteral("tar-ms"), 5);
    comMilissegundos.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0, 321), Qt::UTC);
    const auto sem = [&](QList<Tarefa> rows, qsizetype de, qsizetype quantas) {
        rows.remove(de, quantas);
        return rows;
    };
    QList<Tarefa> mudada = linhas;
    mudada[6].titulo = QStringLiteral("outro título");
    const struct
    {
        const char *nome;
        CaixaDeTarefas::Mapa mapa;
    } passos[] = {
        {"first write", {{kLista, linhas}}},
        {"a row added on top", {{kLista, QList<Tarefa>{comMilissegundos} + linhas}}},
        {"one row deleted", {{kLista, sem(linhas, 3, 1)}}},
        {"four rows in a row deleted", {{kLista, sem(linhas, 2, 4)}}},
        {"forty rows in a row deleted", {{kLista, sem(linhas, 5, 40)}}},
        {"all of them back", {{kLista, linhas}}},
        {"one row changed in the middle", {{kLista, mudada}}},
        {"the same ids in another list",
         {{kLista, mudada}, {QStringLiteral("Outra"), sem(linhas, 0, 50)}}},
        {"the list in reverse", {{kLista, QList<Tarefa>(mudada.rbegin(), mudada.rend())}}},
        {"everything gone", {}},
        {"back again", {{kLista, linhas}}},
    };
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.nome);
        ASSERT_TRUE(CaixaDeTarefas::gravar(passo.mapa));
        EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(passo.mapa));
        EXPECT_EQ(CaixaDeTarefas::lido(), CaixaDeTarefas::decodificar(arquivo()));
    }
}

TEST_F(CaixaDeTarefasTest, ARowChangedInAnyOneFieldReachesTheFile)
{
    // A row a change copied is told from the one written by the data its fields share: a
    // change to any single field, even to an equal-looking value, must reach the file.
    Tarefa base = fila(QStringLiteral("tar-0001"), 10);
    base.notas = QStringLiteral("notas");
    base.tags = QStringList{QStringLiteral("a")};
    const QDateTime outra(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC);
    const struct
    {
        const char *campo;
        std::function<void(Tarefa &)> mudar;
    } casos[] = {
        {"id", [](Tarefa &t) { t.id = QStringLiteral("tar-0009"); }},
        {"titulo", [](Tarefa &t) { t.titulo = QStringLiteral("outro"); }},
        {"tipo", [](Tarefa &t) { t.tipo = Tarefa::Tipo::cabecalho; }},
        {"ordem", [](Tarefa &t) { t.ordem = 11; }},
        {"nivel", [](Tarefa &t) { t.nivel = 2; }},
        {"criadaEm", [&](Tarefa &t) { t.criadaEm = outra; }},
        {"concluidaEm", [&](Tarefa &t) { t.concluidaEm = outra; }},
        {"vence", [&](Tarefa &t) { t.vence = outra; }},
        {"comHora", [](Tarefa &t) { t.comHora = true; }},
        {"repeticaoTipo", [](Tarefa &t) { t.repeticaoTipo = QStringLiteral("relative"); }},
        {"repeticaoPadrao", [](Tarefa &t) { t.repeticaoPadrao = QStringLiteral("every day"); }},
        {"link", [](Tarefa &t) { t.link = QStringLiteral("https://exemplo.invalid/x"); }},
        {"notas", [](Tarefa &t) { t.notas->append(u'!'); }},
        {"notas gone", [](Tarefa &t) { t.notas.reset(); }},
        {"tags", [](Tarefa &t) { t.tags->append(QStringLiteral("b")); }},
        {"tag text in place", [](Tarefa &t) { (*t.tags)[0] = QStringLiteral("z"); }},
        {"anexos", [](Tarefa &t) { t.anexos = QStringList{QStringLiteral("/tmp/x")}; }},
        {"migradaEm", [&](Tarefa &t) { t.migradaEm = outra; }},
        {"thread", [](Tarefa &t) { t.thread = QStringLiteral("alfa-1a2b"); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        guardarLista(
            {fila(QStringLiteral("tar-0000"), 5), base, fila(QStringLiteral("tar-0002"), 20)});
        ASSERT_EQ(CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &mapa) {
                      caso.mudar(mapa[kLista][1]);
                      return true;
                  }),
                  CaixaDeTarefas::Desfecho::gravada);
        Tarefa esperada = base;
        caso.mudar(esperada);
        const auto noDisco = CaixaDeTarefas::decodificar(arquivo());
        ASSERT_TRUE(noDisco);
        EXPECT_EQ(noDisco->value(kLista).at(1), esperada);
        EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(*CaixaDeTarefas::lido()));
    }
}

TEST_F(CaixaDeTarefasTest, AListLeftAloneKeepsItsTextOnlyWhileItIsTheListWritten)
{
    // A list a change did not touch is written with its text from the last write. That text
    // must give way when the list is not the one written: after another program replaced the
    // file, and when a merge hands back an older copy of the list.
    const QString outra = QStringLiteral("Outra");
    const QString solta = QStringLiteral("Solta");
    Tarefa comMilissegundos = fila(QStringLiteral("tar-ms"), 5);
    comMilissegundos.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0, 321), Qt::UTC);
    Tarefa semPar = fila(QStringLiteral("tar-sp"), 7);
    semPar.titulo = QStringLiteral("antes ") + QChar(0xD800);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{kLista, {comMilissegundos, fila("tar-a", 10)}},
                                        {outra, {fila("tar-b", 10)}},
                                        {solta, {semPar}}}));
    const auto confere = [&] {
        EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(*CaixaDeTarefas::lido()));
        EXPECT_EQ(CaixaDeTarefas::lido(), CaixaDeTarefas::decodificar(arquivo()));
    };
    const auto acrescentarEm = [](const QString &chave, const QString &id) {
        return CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &mapa) {
            mapa[chave].append(fila(id, 30));
            return true;
        });
    };

    // The other lists go in whole, as read back (whole seconds, the lone surrogate replaced).
    ASSERT_EQ(acrescentarEm(outra, "tar-c"), CaixaDeTarefas::Desfecho::gravada);
    confere();
    const CaixaDeTarefas::Mapa antigo = *CaixaDeTarefas::lido();

    // Another program changes a row of a list this one then leaves alone.
    QByteArray deFora = arquivo();
    deFora.replace("\"tar-a\"", "\"tar-a, mudada lá fora\"");
    escrever(deFora);
    ASSERT_EQ(acrescentarEm(outra, "tar-d"), CaixaDeTarefas::Desfecho::gravada);
    confere();
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kLista).at(1).titulo,
              QStringLiteral("tar-a, mudada lá fora"));

    // A merge writes back a copy of the lists from before both changes.
    CaixaDeTarefas::comoDono([&] { EXPECT_TRUE(CaixaDeTarefas::gravar(antigo)); });
    EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(antigo));
    EXPECT_EQ(CaixaDeTarefas::lido(), antigo);
    ASSERT_EQ(acrescentarEm(solta, "tar-e"), CaixaDeTarefas::Desfecho::gravada);
    confere();
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kLista).at(1).titulo, QStringLiteral("tar-a"));
}

TEST_F(CaixaDeTarefasTest, RowTextsWorkedOutAtAStartStandOnlyForTheRowsTheyWereMadeOf)
{
    // At a start the rows' texts are worked out from the file read, so that the first write
    // does not encode every row. What a start may find: the file this program wrote, and one
    // another program wrote in its own layout (four spaces, "/" not escaped).
    const QString outra = QStringLiteral("Outra");
    QList<Tarefa> linhas;
    for (int i = 0; i < 20; ++i)
        linhas.append(fila(QStringLiteral("tar-%1").arg(i, 2, 10, QLatin1Char('0')), 10 * i));
    linhas[3].notas = QStringLiteral("uma nota/com barra e \"aspas\"\n🎉");
    const CaixaDeTarefas::Mapa mapa{{kLista, linhas}, {outra, {fila("tar-o1", 10)}}};
    const QJsonObject deFora{{"id", "tar-x1"},
                             {"titulo", "tar-00"},
                             {"notas", "a/b"},
                             {"ordem", 10},
                             {"criadaEm", "2026-03-01T12:00:00Z"}};
    const QByteArray deOutroPrograma
        = QJsonDocument(QJsonObject{{kLista, QJsonArray{deFora}},
                                    {outra, QJsonArray{fila("tar-o1", 10).toJson()}}})
              .toJson(QJsonDocument::Indented);
    const struct
    {
        const char *nome;
        QByteArray arquivo;
    } casos[] = {
        {"the file this program wrote", CaixaDeTarefas::codificado(mapa)},
        {"another program's file", deOutroPrograma},
    };
    for (const auto &caso : casos) {
        for (const bool mudadoDeFora : {false, true}) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(mudadoDeFora ? "then changed by another program" : "left alone");
            escrever(caso.arquivo);
            // A start: nothing of the file in memory.
            CaixaDeTarefas::definirUrl(CaixaDeTarefas::url());
            CaixaDeTarefas::prepararEscritas();
            QByteArray antes = caso.arquivo;
            if (mudadoDeFora) {
                // A row of the list the next write leaves alone.
                antes.replace("\"tar-00\"", "\"mudada lá fora\"");
                ASSERT_NE(antes, caso.arquivo);
                escrever(antes);
            }
            const auto esperada = CaixaDeTarefas::decodificar(antes);
            ASSERT_TRUE(esperada);

            ASSERT_TRUE(
                CaixaDeTarefas::acrescentar(QStringLiteral("nova"), outra, Tarefa::Tipo::tarefa));
            EXPECT_EQ(arquivo(), CaixaDeTarefas::codificado(*CaixaDeTarefas::lido()));
            EXPECT_EQ(CaixaDeTarefas::lido(), CaixaDeTarefas::decodificar(arquivo()));
            const QList<Tarefa> lista = CaixaDeTarefas::lido()->value(kLista);
            ASSERT_EQ(lista.size(), esperada->value(kLista).size());
            for (qsizetype i = 0; i < lista.size(); ++i) {
                EXPECT_EQ(lista.at(i).id, esperada->value(kLista).at(i).id);
                EXPECT_EQ(lista.at(i).titulo, esperada->value(kLista).at(i).titulo);
                EXPECT_EQ(lista.at(i).notas, esperada->value(kLista).at(i).notas);
            }
            EXPECT_EQ(ids(CaixaDeTarefas::lido()->value(outra)).mid(1), QStringList{"tar-o1"});
        }
    }
}
