#include "base/tasks/Tarefa.h"

#include <functional>

#include <QJsonDocument>
#include <QJsonObject>

#include "FusoFixo.h"
#include "base/config/OrdemDaData.h"
#include "support/TestHome.h"

class TarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        OrdemDaData::definirParaTeste(false);
        Tarefa::definirRelogio([] { return local("2026-03-11 15:00"); });
    }

    FusoFixo zone{"America/Sao_Paulo"};
};

static QJsonObject objeto(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST_F(TarefaTest, ANewRowTakesWhatTheLineSays)
{
    const Tarefa row = Tarefa::nova(
        QStringLiteral("Ligar amanhã 9h #casa *diario //ver"), 40, Tarefa::Tipo::tarefa);
    EXPECT_TRUE(row.id.contains(QRegularExpression(QStringLiteral("^tar-[0-9a-f]{4}$"))))
        << row.id.toStdString();
    EXPECT_EQ(row.titulo, QStringLiteral("Ligar"));
    EXPECT_EQ(row.tipo, Tarefa::Tipo::tarefa);
    EXPECT_EQ(row.ordem, 40);
    EXPECT_EQ(row.criadaEm, local("2026-03-11 15:00"));
    EXPECT_EQ(emTexto(row.vence), QStringLiteral("2026-03-12 09:00"));
    EXPECT_EQ(row.comHora, true);
    EXPECT_EQ(row.tags, QStringList{QStringLiteral("casa")});
    EXPECT_EQ(row.notas, QStringLiteral("ver"));
    EXPECT_EQ(row.repeticaoTipo, QStringLiteral("relative"));
    EXPECT_FALSE(row.nivel || row.concluidaEm || row.anexos || row.migradaEm || row.thread
                 || row.link);
}

TEST_F(TarefaTest, ALineTheGrammarConsumesWhollyKeepsItsTextAsTitle)
{
    const Tarefa row = Tarefa::nova(QStringLiteral(" amanhã "), 10, Tarefa::Tipo::tarefa);
    EXPECT_EQ(row.titulo, QStringLiteral(" amanhã "));
    EXPECT_EQ(emTexto(row.vence), QStringLiteral("2026-03-12 00:00"));
    // No time and no tags: the keys stay out rather than false or empty.
    EXPECT_FALSE(row.comHora.has_value());
    EXPECT_FALSE(row.tags.has_value());
    const QJsonObject json = row.toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("comHora")));
    EXPECT_FALSE(json.contains(QStringLiteral("tags")));
}

TEST_F(TarefaTest, JsonRoundTripWithoutNullsAndWithWholeSecondDates)
{
    Tarefa row;
    row.id = QStringLiteral("tar-ab12");
    row.titulo = QStringLiteral("a/b");
    row.ordem = 20;
    row.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(14, 30, 0, 999), Qt::UTC);
    row.vence = local("2026-03-12 09:00");
    row.tags = QStringList{QStringLiteral("x")};
    const QJsonObject json = row.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"criadaEm", "id", "ordem", "tags", "titulo", "vence"}));
    EXPECT_EQ(json.value(QStringLiteral("criadaEm")).toString(),
              QStringLiteral("2025-03-01T14:30:00Z"));
    EXPECT_EQ(json.value(QStringLiteral("vence")).toString(),
              QStringLiteral("2026-03-12T12:00:00Z"));
    for (const QJsonValue &value : json)
        EXPECT_FALSE(value.isNull());

    const auto back = Tarefa::fromJson(json);
    ASSERT_TRUE(back);
    Tarefa expected = row;
    expected.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(14, 30), Qt::UTC);
    EXPECT_EQ(*back, expected);

    row.ordem = 9007199254740993; // beyond what a double holds exactly
    EXPECT_EQ(Tarefa::fromJson(row.toJson())->ordem, 9007199254740993);
}

TEST_F(TarefaTest, ReadingIsStrictButNullsReadAsAbsent)
{
    const auto nulls = Tarefa::fromJson(objeto(R"({"id":"tar-1","titulo":"t","ordem":10,
        "criadaEm":"2026-03-11T18:00:00Z","nivel":null,"tags":null,"tipo":null,"outra":1})"));
    ASSERT_TRUE(nulls);
    EXPECT_FALSE(nulls->nivel.has_value());
    EXPECT_FALSE(nulls->toJson().contains(QStringLiteral("nivel")));

    const char *unreadable[] = {
        R"({"titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00Z"})",
        R"({"id":"tar-1","ordem":10,"criadaEm":"2026-03-11T18:00:00Z"})",
        R"({"id":"tar-1","titulo":"t","criadaEm":"2026-03-11T18:00:00Z"})",
        R"({"id":"tar-1","titulo":"t","ordem":10})",
        R"({"id":"tar-1","titulo":"t","ordem":"10","criadaEm":"2026-03-11T18:00:00Z"})",
        R"({"id":"tar-1","titulo":"t","ordem":10.5,"criadaEm":"2026-03-11T18:00:00Z"})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00.5Z"})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"ontem"})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00Z","tipo":"nota"})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00Z","tags":["a",1]})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00Z","comHora":"sim"})",
        R"({"id":"tar-1","titulo":"t","ordem":10,"criadaEm":"2026-03-11T18:00:00Z","nivel":"1"})",
    };
    for (const char *json : unreadable) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(Tarefa::fromJson(objeto(json)));
    }
}

TEST_F(TarefaTest, RecurrenceNeedsAPatternThatParses)
{
    Tarefa row;
    row.repeticaoPadrao = QStringLiteral(R"({"type":"days","interval":2})");
    ASSERT_TRUE(row.repeticao());
    EXPECT_EQ(row.repeticao()->tipo, Repeticao::Tipo::absoluta);
    row.repeticaoTipo = QStringLiteral("relative");
    EXPECT_EQ(row.repeticao()->tipo, Repeticao::Tipo::relativa);
    row.repeticaoTipo = QStringLiteral("Relative");
    EXPECT_EQ(row.repeticao()->tipo, Repeticao::Tipo::absoluta);
    row.repeticaoPadrao = QStringLiteral("todo dia");
    EXPECT_FALSE(row.repeticao());
    row.repeticaoPadrao.reset();
    EXPECT_FALSE(row.repeticao());
}

TEST_F(TarefaTest, AddressesOfLinks)
{
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("  ~/notas/plano.md \n")),
              QUrl::fromLocalFile(home.path() + QStringLiteral("/notas/plano.md")));
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("/tmp/a b.pdf")),
              QUrl::fromLocalFile(QStringLiteral("/tmp/a b.pdf")));
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("mailto:ana@example.com")),
              QUrl(QStringLiteral("mailto:ana@example.com")));
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("https://example.com/x")),
              QUrl(QStringLiteral("https://example.com/x")));
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("~")), QUrl::fromLocalFile(home.path()));
    EXPECT_EQ(Tarefa::endereco(QStringLiteral("~ana/x")),
              QUrl::fromLocalFile(QStringLiteral("~ana/x")));
    EXPECT_FALSE(Tarefa::endereco(QStringLiteral("example.com/x")));
    EXPECT_FALSE(Tarefa::endereco(QStringLiteral("palavra")));
    EXPECT_FALSE(Tarefa::endereco(QStringLiteral("   ")));
}

TEST_F(TarefaTest, RequestTextForAThread)
{
    Tarefa row;
    row.id = QStringLiteral("tar-ab12");
    row.titulo = QStringLiteral("Corrigir login");
    EXPECT_EQ(row.pedidoDeThread(QStringLiteral("Varnel"), false),
              QStringLiteral("Corrigir login"));

    row.anexos = QStringList{QStringLiteral("/tmp/a.png"), QStringLiteral("/tmp/b c.pdf")};
    EXPECT_EQ(
        row.urlsDosAnexos(),
        (QList<QUrl>{QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/b c.pdf")}));
    EXPECT_EQ(row.pedidoDeThread(QStringLiteral("Varnel"), true),
              QStringLiteral(
                  "Corrigir login\n\nArquivos anexados (leia-os antes de responder):\n"
                  "- /tmp/a.png\n- /tmp/b c.pdf"
                  "\n\nEste pedido veio da tarefa tar-ab12 do projeto «Varnel» no TVX, que "
                  "continua aberta na lista. Se você concluir o que ela pede, marque-a como "
                  "concluída: tvx_tarefa com acao \"concluir\", id \"tar-ab12\" e projeto "
                  "\"Varnel\". Se não concluir, deixe-a aberta e diga no relato o que falta."));
}

TEST_F(TarefaTest, TheCheapCompareAnswersAsEquality)
{
    Tarefa cheia;
    cheia.id = QStringLiteral("tar-1");
    cheia.titulo = QStringLiteral("título");
    cheia.tipo = Tarefa::Tipo::tarefa;
    cheia.ordem = 3;
    cheia.nivel = 1;
    cheia.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    cheia.concluidaEm = cheia.criadaEm.addSecs(60);
    cheia.vence = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime);
    cheia.comHora = true;
    cheia.repeticaoTipo = QStringLiteral("semanal");
    cheia.repeticaoPadrao = QStringLiteral("seg");
    cheia.link = QStringLiteral("https://example.org");
    cheia.notas = QStringLiteral("notas");
    cheia.tags = QStringList{QStringLiteral("a")};
    cheia.anexos = QStringList{QStringLiteral("/x")};
    cheia.migradaEm = cheia.criadaEm;
    cheia.thread = QStringLiteral("thr-1");

    // Each field alone changed; last, the same instants in another zone or spec, which are
    // equal times held apart.
    const std::function<void(Tarefa &)> mudancas[] = {
        [](Tarefa &t) { t.id += u'x'; },
        [](Tarefa &t) { t.titulo += u'x'; },
        [](Tarefa &t) { t.tipo = Tarefa::Tipo::cabecalho; },
        [](Tarefa &t) { t.ordem += 1; },
        [](Tarefa &t) { t.nivel.reset(); },
        [](Tarefa &t) { t.criadaEm = t.criadaEm.addMSecs(1); },
        [](Tarefa &t) { t.concluidaEm.reset(); },
        [](Tarefa &t) { t.comHora = false; },
        [](Tarefa &t) { t.repeticaoTipo.reset(); },
        [](Tarefa &t) { t.repeticaoPadrao = QStringLiteral("ter"); },
        [](Tarefa &t) { t.link.reset(); },
        [](Tarefa &t) { t.notas = QString(); },
        [](Tarefa &t) { t.tags->append(QStringLiteral("b")); },
        [](Tarefa &t) { t.anexos = QStringList(); },
        [](Tarefa &t) { t.migradaEm.reset(); },
        [](Tarefa &t) { t.thread = QStringLiteral("thr-2"); },
        [](Tarefa &t) {
            t.criadaEm = t.criadaEm.toOffsetFromUtc(3600);
            t.vence = t.vence->toUTC();
        },
    };
    for (size_t i = 0; i < std::size(mudancas); ++i) {
        SCOPED_TRACE(i);
        Tarefa outra = cheia;
        mudancas[i](outra);
        const bool igual = i + 1 == std::size(mudancas);
        EXPECT_EQ(outra == cheia, igual);
        EXPECT_EQ(outra.mesma(cheia), igual);
        EXPECT_EQ(cheia.mesma(outra), igual);
    }
    // Equal rows that share nothing (read apart) are equal too, as are copies.
    const Tarefa lida = *Tarefa::fromJson(cheia.toJson());
    ASSERT_TRUE(lida == *Tarefa::fromJson(cheia.toJson()));
    EXPECT_TRUE(lida.mesma(*Tarefa::fromJson(cheia.toJson())));
    const Tarefa copia = cheia;
    EXPECT_TRUE(copia.mesma(cheia));
}
