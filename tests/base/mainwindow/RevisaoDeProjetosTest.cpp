#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include "ModelFixture.h"
#include "base/config/DateFormatter.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "platform/UserDefaults.h"

namespace {

// A project of the review fixture: its interval and when it was last reviewed, as days
// before today at a local time (nothing: never reviewed; created `criadoHaDias` ago).
struct ProjetoDaRevisao
{
    ProjetoDaRevisao(QString n,
                     int r,
                     std::optional<int> revisado = std::nullopt,
                     int criado = 30,
                     bool arq = false,
                     std::optional<QString> cru = std::nullopt)
        : nome(std::move(n))
        , revisao(r)
        , revisadoHaDias(revisado)
        , criadoHaDias(criado)
        , arquivado(arq)
        , revisadoEmCru(std::move(cru))
    {}

    QString nome;
    int revisao = 0;
    std::optional<int> revisadoHaDias;
    int criadoHaDias = 30;
    bool arquivado = false;
    // A review time written as it is, readable or not.
    std::optional<QString> revisadoEmCru;
    QTime hora = QTime(10, 0);
};

class RevisaoDeProjetosTest : public ModelTest
{
protected:
    QDate hoje() const { return agora.toLocalTime().date(); }
    QString emIso(int diasAtras, QTime hora) const
    {
        return QDateTime(hoje().addDays(-diasAtras), hora).toUTC().toString(Qt::ISODate);
    }
    QString pastaDe(const QString &nome) const { return home.file(QStringLiteral("p/") + nome); }

    void projetos(const QList<ProjetoDaRevisao> &lista)
    {
        QJsonArray registro;
        for (const ProjetoDaRevisao &p : lista) {
            QDir().mkpath(pastaDe(p.nome));
            registro.append(QJsonObject{{QStringLiteral("name"), p.nome},
                                        {QStringLiteral("directory"), pastaDe(p.nome)}});
            QJsonObject marca{{QStringLiteral("revisao"), p.revisao},
                              {QStringLiteral("arquivado"), p.arquivado},
                              {QStringLiteral("criadoEm"), emIso(p.criadoHaDias, p.hora)}};
            if (p.revisadoHaDias)
                marca.insert(QStringLiteral("revisadoEm"), emIso(*p.revisadoHaDias, p.hora));
            if (p.revisadoEmCru)
                marca.insert(QStringLiteral("revisadoEm"), *p.revisadoEmCru);
            home.write(QStringLiteral("p/") + p.nome + QStringLiteral("/.quenvar.json"),
                       QJsonDocument(marca).toJson());
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(registro).toJson());
    }
    QJsonObject marcaDe(const QString &nome) const
    {
        return QJsonDocument::fromJson(
                   home.read(QStringLiteral("p/") + nome + QStringLiteral("/.quenvar.json")))
            .object();
    }
    static QVariantMap excluidos()
    {
        return UserDefaults::value(QStringLiteral("revisaoExcluidosHoje")).toMap();
    }
};

TEST_F(RevisaoDeProjetosTest, TheQueueTakesDueProjectsInNaturalNameOrder)
{
    projetos({{QStringLiteral("Proj 10"), 1, 1},
              {QStringLiteral("proj 9"), 1, 1},
              {QStringLiteral("Novo"), 7, std::nullopt, 0},
              {QStringLiteral("Arquivado"), 1, 5, 30, true},
              {QStringLiteral("Sem intervalo"), 0, 90},
              {QStringLiteral("Nunca"), 3, std::nullopt, 10}});
    auto m = criar();
    m->revisao().entrarNaRevisao();
    ASSERT_TRUE(m->revisando());
    EXPECT_EQ(m->filaDeRevisao(),
              (QStringList{
                  QStringLiteral("Nunca"), QStringLiteral("proj 9"), QStringLiteral("Proj 10")}));
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Nunca"));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Nunca"));
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_TRUE(
        log().contains(QStringLiteral("revisão: entrou com 3 projetos, 3 vencidos, em Nunca")));

    // Projects not yet due join with the option on, archived ones never.
    m->setRevisaoIncluiEmDia(true);
    EXPECT_EQ(UserDefaults::value(QStringLiteral("revisaoIncluiEmDia")).toString(),
              QStringLiteral("true"));
    EXPECT_EQ(m->filaDeRevisao(),
              (QStringList{QStringLiteral("Novo"),
                           QStringLiteral("Nunca"),
                           QStringLiteral("proj 9"),
                           QStringLiteral("Proj 10")}));
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Nunca"))
        << "the project shown stays";
    EXPECT_EQ(m->aviso(), QStringLiteral("Revisão: com os projetos em dia (4)."));

    // Moving wraps at both ends.
    m->revisao().andarNaRevisao(1);
    m->revisao().andarNaRevisao(1);
    m->revisao().andarNaRevisao(1);
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Novo"));
    m->revisao().andarNaRevisao(-1);
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Proj 10"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ultimoProjetoDaRevisao")),
              QStringLiteral("Proj 10"));
}

TEST_F(RevisaoDeProjetosTest, AnEmptyQueueBeepsAndAStoredProjectResumesAtTheNextName)
{
    projetos({{QStringLiteral("Alfa"), 7, 1}});
    auto m = criar();
    m->revisao().entrarNaRevisao();
    EXPECT_FALSE(m->revisando());
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(),
              QStringLiteral(
                  "Nenhum projeto vencido. A paleta tem \"Revisão: incluir projetos em dia\"."));

    projetos({{QStringLiteral("Alfa"), 1, 2},
              {QStringLiteral("Beta"), 7, 1},
              {QStringLiteral("Gama"), 1, 2}});
    UserDefaults::setString(QStringLiteral("ultimoProjetoDaRevisao"), QStringLiteral("Beta"));
    m->revisao().alternarRevisao();
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Gama"));
    m->revisao().alternarRevisao();
    EXPECT_FALSE(m->revisando());
    EXPECT_EQ(m->aviso(), QStringLiteral("Modo de revisão encerrado."));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Gama")) << "the filter stays";

    UserDefaults::setString(QStringLiteral("ultimoProjetoDaRevisao"), QStringLiteral("Zeta"));
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Alfa"))
        << "none after it: the first";
}

TEST_F(RevisaoDeProjetosTest, MarkingTheLastDueProjectEndsTheModeAndCountsOncePerDay)
{
    projetos({{QStringLiteral("Alfa"), 1, 2}, {QStringLiteral("Beta"), 1, 3}});
    auto m = criar();
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->revisadosHoje(), 0);
    m->revisao().marcarRevisado();
    EXPECT_EQ(marcaDe(QStringLiteral("Alfa")).value(QStringLiteral("revisadoEm")).toString(),
              agora.toUTC().toString(Qt::ISODate));
    EXPECT_EQ(m->aviso(), QStringLiteral("Alfa revisado."));
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Beta"));
    EXPECT_EQ(m->revisadosHoje(), 1);
    m->revisao().marcarRevisado();
    EXPECT_FALSE(m->revisando());
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Beta revisado — não sobrou projeto vencido. Revisão encerrada."));
    EXPECT_EQ(m->revisadosHoje(), 2);

    // With projects not yet due in the queue the last one stays, and counts once a day.
    m->setRevisaoIncluiEmDia(true);
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->revisadosHoje(), 2) << "both read as reviewed today";
    ASSERT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Beta"))
        << "where the last review stopped";
    m->revisao().marcarRevisado();
    EXPECT_TRUE(m->revisando());
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Beta"));
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Beta revisado — era o último da fila. ⌘R sai do modo de revisão."));
    EXPECT_EQ(m->revisadosHoje(), 2);
}

TEST_F(RevisaoDeProjetosTest, APresetWritesTheIntervalAndMarksReviewed)
{
    projetos({{QStringLiteral("Alfa"), 3, 5}, {QStringLiteral("Beta"), 3, 5}});
    auto m = criar();
    bipes = 0;
    m->revisao().presetDeRevisao(2);
    EXPECT_EQ(bipes, 1) << "no project in review";
    m->revisao().entrarNaRevisao();
    m->revisao().presetDeRevisao(2);
    const QJsonObject alfa = marcaDe(QStringLiteral("Alfa"));
    EXPECT_EQ(alfa.value(QStringLiteral("revisao")).toInt(), 14);
    EXPECT_EQ(alfa.value(QStringLiteral("revisadoEm")).toString(),
              agora.toUTC().toString(Qt::ISODate));
    EXPECT_EQ(m->aviso(), QStringLiteral("A cada 14 dias. Alfa revisado."));
    EXPECT_TRUE(log().contains(QStringLiteral("revisão: Alfa intervalo 3 → 14 d")));

    m->revisao().presetDeRevisao(4);
    EXPECT_EQ(m->revisao().diasDaRevisao(), QString());
    EXPECT_EQ(m->aviso(), QStringLiteral("Intervalo em dias: digite e ⏎ (esc desiste)"));

    // A project whose metadata went away: no file is made, and a mark counts it as reviewed.
    QFile::remove(pastaDe(QStringLiteral("Beta")) + QStringLiteral("/.quenvar.json"));
    bipes = 0;
    m->revisao().mudarIntervaloDaRevisao(9);
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(QFile::exists(pastaDe(QStringLiteral("Beta")) + QStringLiteral("/.quenvar.json")));
    m->revisao().marcarRevisado();
    EXPECT_EQ(m->aviso(), QStringLiteral("Beta não existe mais — contado como revisado."));
    EXPECT_FALSE(m->revisando());
    EXPECT_EQ(excluidos().value(QStringLiteral("n")).toInt(), 1);
}

TEST_F(RevisaoDeProjetosTest, AnUnreadableMetadataFileIsNamedByEveryReviewRoadAndNotCounted)
{
    const QByteArray ruim = "{\"revisao\": 3,";
    const struct
    {
        const char *nome;
        std::function<void(DemandsModel &)> road;
    } roads[] = {
        {"interval", [](DemandsModel &m) { m.revisao().mudarIntervaloDaRevisao(9); }},
        {"preset", [](DemandsModel &m) { m.revisao().presetDeRevisao(2); }},
        {"mark", [](DemandsModel &m) { m.revisao().marcarRevisado(); }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.nome);
        projetos({{QStringLiteral("Alfa"), 3, 5}, {QStringLiteral("Beta"), 3, 5}});
        UserDefaults::remove(QStringLiteral("revisaoExcluidosHoje"));
        auto m = criar();
        m->revisao().entrarNaRevisao();
        ASSERT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Alfa"));
        home.write(QStringLiteral("p/Alfa/.quenvar.json"), ruim);
        bipes = 0;
        r.road(*m);
        EXPECT_EQ(bipes, 1);
        const QString aviso = m->aviso().value_or(QString());
        EXPECT_TRUE(aviso.startsWith(pastaDe(QStringLiteral("Alfa"))
                                     + QStringLiteral("/.quenvar.json está ilegível (")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("não gravei por cima"))) << aviso.toStdString();
        EXPECT_EQ(home.read(QStringLiteral("p/Alfa/.quenvar.json")), ruim);
        EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Alfa"))
            << "not counted as reviewed";
        EXPECT_EQ(m->revisadosHoje(), 0);
        EXPECT_TRUE(excluidos().isEmpty());
    }
}

TEST_F(RevisaoDeProjetosTest, DeletingTheShownProjectCountsItAsReviewedToday)
{
    projetos({{QStringLiteral("Alfa"), 1, 2},
              {QStringLiteral("Beta"), 1, 2},
              {QStringLiteral("Gama"), 1, 2}});
    UserDefaults::setValue(QStringLiteral("revisaoExcluidosHoje"),
                           QVariantMap{{QStringLiteral("dia"),
                                        hoje().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))},
                                       {QStringLiteral("n"), 4}});
    auto m = criar();
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->revisadosHoje(), 0) << "yesterday's exclusions count 0";
    m->revisao().andarNaRevisao(1);
    ASSERT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Beta"));

    // A queued project that is not shown only shortens the queue.
    m->revisao().projetoSaiuDaRevisao(QStringLiteral("Alfa"));
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Beta"));
    EXPECT_EQ(m->revisadosHoje(), 0);

    m->doProjeto().pedirExclusaoDoProjeto(m->revisao().projetoEmRevisao());
    m->doProjeto().excluirProjetoConfirmado();
    EXPECT_EQ(m->filaDeRevisao(), QStringList{QStringLiteral("Gama")});
    EXPECT_EQ(m->revisao().projetoEmRevisao(), QStringLiteral("Gama"));
    EXPECT_EQ(m->revisadosHoje(), 1);
    EXPECT_EQ(excluidos(),
              (QVariantMap{{QStringLiteral("dia"), hoje().toString(QStringLiteral("yyyy-MM-dd"))},
                           {QStringLiteral("n"), 1}}));
    EXPECT_TRUE(log().contains(QStringLiteral("revisão: Beta excluído — conta como revisado")));

    m->revisao().projetoSaiuDaRevisao(QStringLiteral("Gama"));
    EXPECT_EQ(excluidos().value(QStringLiteral("n")).toInt(), 2);
    EXPECT_FALSE(m->revisando());
    m->setRevisaoIncluiEmDia(true);
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->revisadosHoje(), 2);
}

TEST_F(RevisaoDeProjetosTest, TheStatusLineTellsHowLateAProjectIs)
{
    struct Caso
    {
        const char *nome;
        ProjetoDaRevisao projeto;
        QString comeco;
        bool vencida;
    };
    const QString amanha = DateFormatter::diaNoAno(hoje().addDays(1), hoje());
    const Caso casos[] = {
        {"due today", {QStringLiteral("A"), 3, 3}, QStringLiteral("vence hoje · revisado "), true},
        {"one day late", {QStringLiteral("A"), 3, 4}, QStringLiteral("vencida há 1 dia · "), true},
        {"two days late",
         {QStringLiteral("A"), 3, 5},
         QStringLiteral("vencida há 2 dias · "),
         true},
        {"not due",
         {QStringLiteral("A"), 3, 2},
         QStringLiteral("em dia · próxima ") + amanha + QStringLiteral(" · "),
         false},
        {"fractions do not read",
         {QStringLiteral("A"), 3, std::nullopt, 4, false, QStringLiteral("2025-02-28T10:00:00.5Z")},
         QStringLiteral("vencida há 1 dia · nunca revisado · a cada 3 d"),
         true},
        {"no zone does not read",
         {QStringLiteral("A"), 3, std::nullopt, 4, false, QStringLiteral("2025-02-28T10:00:00")},
         QStringLiteral("vencida há 1 dia · nunca revisado · a cada 3 d"),
         true},
        {"no interval", {QStringLiteral("A"), 0, 4}, QStringLiteral("sem intervalo"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        projetos({c.projeto});
        auto m = criar();
        const ModeloDaRevisao::SituacaoDaRevisao s
            = m->revisao().situacaoDaRevisao(QStringLiteral("A"));
        EXPECT_TRUE(s.texto.startsWith(c.comeco)) << s.texto.toStdString();
        EXPECT_EQ(s.vencida, c.vencida);
    }
    EXPECT_EQ(criar()->revisao().situacaoDaRevisao(QStringLiteral("Ninguém")).texto,
              QStringLiteral("sem intervalo"));

    // Nor does such a review count as one of today's.
    ProjetoDaRevisao fracao{QStringLiteral("A"), 1};
    fracao.revisadoEmCru = agora.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    projetos({fracao});
    auto m = criar();
    m->revisao().entrarNaRevisao();
    EXPECT_EQ(m->filaDeRevisao(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(m->revisadosHoje(), 0);
}

TEST_F(RevisaoDeProjetosTest, TheDueCountReadsEveryRegisteredProjectToTheEndOfToday)
{
    ProjetoDaRevisao tarde{QStringLiteral("Tarde"), 3, 3};
    tarde.hora = QTime(23, 50);
    projetos({{QStringLiteral("Cedo"), 3, 2},
              tarde,
              {QStringLiteral("Arquivado"), 1, 5, 30, true},
              {QStringLiteral("Sem intervalo"), 0, 90},
              {QStringLiteral("Some"), 1, 5}});
    QDir(pastaDe(QStringLiteral("Some"))).removeRecursively();
    EXPECT_EQ(ModeloDaRevisao::contarVencidas(agora), 2) << "late tonight and archived count";
    projetos({});
    EXPECT_EQ(ModeloDaRevisao::contarVencidas(agora), 0);
}

} // namespace
