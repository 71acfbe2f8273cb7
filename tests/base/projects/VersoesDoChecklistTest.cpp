#include "base/projects/VersoesDoChecklist.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

namespace {

const QString kProjeto = QStringLiteral("Varnel");
const QString kVersoes = QStringLiteral("p/varnel/.quenvar-versoes.json");

Tarefa linhaComOrdem(const QString &id, qint64 ordem)
{
    Tarefa row;
    row.id = id;
    row.titulo = QStringLiteral("título ") + id;
    row.ordem = ordem;
    row.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    return row;
}

QStringList titulos(const QList<Tarefa> &rows)
{
    QStringList out;
    for (const Tarefa &row : rows)
        out.append(row.titulo);
    return out;
}

QByteArray versoesComNomes(const QStringList &nomes)
{
    QJsonArray array;
    for (const QString &nome : nomes)
        array.append(QJsonObject{
            {"nome", nome}, {"criadaEm", "2026-03-01T12:00:00Z"}, {"tarefas", QJsonArray()}});
    return QJsonDocument(array).toJson();
}

} // namespace

class VersoesDoChecklistTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Tarefa::definirRelogio([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC); });
        QDir().mkpath(home.file(QStringLiteral("p/varnel")));
        const QJsonArray registro{
            QJsonObject{{"name", kProjeto}, {"directory", home.file(QStringLiteral("p/varnel"))}}};
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(registro).toJson());
    }

    void guardarLista(const QList<Tarefa> &rows) const
    {
        CaixaDeTarefas::Mapa mapa;
        mapa.insert(kProjeto, rows);
        mapa.insert(QStringLiteral("Outro"), {linhaComOrdem(QStringLiteral("tar-0001"), 0)});
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }
    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
};

TEST_F(VersoesDoChecklistTest, NumbersFollowTheLargestNumberedName)
{
    guardarLista({});
    struct Caso
    {
        QStringList nomes;
        const char *nova;
    };
    const Caso casos[] = {
        {{}, "v1"},
        {{"v1", "v2", "v10"}, "v11"},
        {{"v1", "rascunho", "v+3", "v-7", "v 9", "v"}, "v4"},
        {{"v-7"}, "v-6"},
        {{"x5"}, "v6"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nova);
        if (c.nomes.isEmpty())
            QFile::remove(home.file(kVersoes));
        else
            home.write(kVersoes, versoesComNomes(c.nomes));
        EXPECT_EQ(VersoesDoChecklist::salvar(kProjeto), QString::fromLatin1(c.nova));
        const QList<VersoesDoChecklist::Versao> lidas = VersoesDoChecklist::versoes(kProjeto);
        ASSERT_EQ(lidas.size(), c.nomes.size() + 1);
        EXPECT_EQ(lidas.last().nome, QString::fromLatin1(c.nova));
    }
}

TEST_F(VersoesDoChecklistTest, SavesTheOpenRowsInDisplayOrderInTheTaskFileForm)
{
    Tarefa feita = linhaComOrdem(QStringLiteral("tar-0002"), 0);
    feita.concluidaEm = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    feita.link = QStringLiteral("https://exemplo.org/a");
    Tarefa migrada = linhaComOrdem(QStringLiteral("tar-0003"), 1);
    migrada.migradaEm = QDateTime(QDate(2026, 3, 3), QTime(8, 0), Qt::UTC);
    guardarLista({linhaComOrdem(QStringLiteral("tar-0001"), 2), migrada, feita});

    ASSERT_EQ(VersoesDoChecklist::salvar(kProjeto), QStringLiteral("v1"));
    const auto lidas = VersoesDoChecklist::versoes(kProjeto);
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas[0].criadaEm, QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(lidas[0].tarefas,
              (QList<Tarefa>{feita, linhaComOrdem(QStringLiteral("tar-0001"), 2)}));

    const QByteArray bytes = home.read(kVersoes);
    EXPECT_TRUE(bytes.contains(R"("criadaEm" : "2026-03-14T09:30:00Z")")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"(https:\/\/exemplo.org\/a)"));
    EXPECT_LT(bytes.indexOf("\"criadaEm\""), bytes.indexOf("\"nome\""));
}

TEST_F(VersoesDoChecklistTest, SavingFailsWithoutTouchingWhatCannotBeRead)
{
    guardarLista({linhaComOrdem(QStringLiteral("tar-0001"), 0)});
    EXPECT_FALSE(VersoesDoChecklist::salvar(QStringLiteral("Sem projeto")));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".quenvar-versoes.json"))));

    const QByteArray semTarefas = R"([{"nome": "v1", "criadaEm": "2026-03-01T12:00:00Z"}])";
    const QByteArray ilegiveis[] = {"{nada", semTarefas, R"({"nome": "v1"})"};
    for (const QByteArray &bytes : ilegiveis) {
        SCOPED_TRACE(bytes.constData());
        home.write(kVersoes, bytes);
        EXPECT_TRUE(VersoesDoChecklist::versoes(kProjeto).isEmpty());
        EXPECT_FALSE(VersoesDoChecklist::salvar(kProjeto));
        EXPECT_EQ(home.read(kVersoes), bytes);
    }
    EXPECT_TRUE(log().contains("versões: arquivo ilegível — não gravei por cima"));

    // Nor is an unreadable task file saved as an empty checklist.
    QFile::remove(home.file(kVersoes));
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{nada");
    EXPECT_FALSE(VersoesDoChecklist::salvar(kProjeto));
    EXPECT_FALSE(QFile::exists(home.file(kVersoes)));
}

TEST_F(VersoesDoChecklistTest, RestoringKeepsMigratedRowsAndGivesCopiesNewIds)
{
    Tarefa feita = linhaComOrdem(QStringLiteral("tar-0002"), 1);
    feita.concluidaEm = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    guardarLista({linhaComOrdem(QStringLiteral("tar-0001"), 0), feita});
    ASSERT_EQ(VersoesDoChecklist::salvar(kProjeto), QStringLiteral("v1"));

    // Later the first row is migrated and a new one added.
    Tarefa migrada = linhaComOrdem(QStringLiteral("tar-0001"), 0);
    migrada.migradaEm = QDateTime(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC);
    guardarLista({migrada, feita, linhaComOrdem(QStringLiteral("tar-0009"), 2)});

    EXPECT_FALSE(VersoesDoChecklist::restaurar(QStringLiteral("v2"), kProjeto));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(kProjeto).size(), 3);

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(VersoesDoChecklist::restaurar(QStringLiteral("v1"), kProjeto));
        const CaixaDeTarefas::Mapa mapa = *CaixaDeTarefas::lido();
        const QList<Tarefa> rows = mapa.value(kProjeto);
        ASSERT_EQ(titulos(rows),
                  (QStringList{"título tar-0001", "título tar-0001", "título tar-0002"}));
        EXPECT_EQ(rows[0], migrada);
        static const QRegularExpression novoId(QStringLiteral("^tar-[0-9a-f]{8}$"));
        for (int i = 1; i < 3; ++i) {
            EXPECT_TRUE(novoId.match(rows[i].id).hasMatch()) << rows[i].id.toStdString();
            EXPECT_FALSE(rows[i].migradaEm.has_value());
        }
        EXPECT_EQ(rows[1].ordem, 0);
        EXPECT_TRUE(rows[2].concluida());
        EXPECT_EQ(mapa.value(QStringLiteral("Outro")).size(), 1);
    }
}

TEST_F(VersoesDoChecklistTest, RestoringReportsARefusedWrite)
{
    guardarLista({linhaComOrdem(QStringLiteral("tar-0001"), 0)});
    ASSERT_EQ(VersoesDoChecklist::salvar(kProjeto), QStringLiteral("v1"));
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{nada");

    EXPECT_FALSE(VersoesDoChecklist::restaurar(QStringLiteral("v1"), kProjeto));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), "{nada");
    EXPECT_TRUE(log().contains("tarefas: arquivo ilegível — não gravei por cima"));
}
