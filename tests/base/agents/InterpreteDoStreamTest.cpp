#include "base/agents/InterpreteDoStream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/agents/LeitorDoStream.h"
#include "support/TestHome.h"

namespace {

using Tipo = EventoDoStream::Tipo;

QJsonObject json(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_TRUE(doc.isObject()) << text.constData() << error.errorString().toStdString();
    return doc.object();
}

QJsonObject assistant(const QJsonArray &blocks)
{
    return {{QStringLiteral("type"), QStringLiteral("assistant")},
            {QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), blocks}}}};
}

QJsonObject toolUse(const QString &id, const QString &name, const QJsonObject &input)
{
    return {{QStringLiteral("type"), QStringLiteral("tool_use")},
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("input"), input}};
}

QJsonObject result(const QString &id,
                   const QJsonValue &structured,
                   const QJsonValue &content = QJsonValue::Undefined,
                   bool error = false)
{
    QJsonObject block{{QStringLiteral("type"), QStringLiteral("tool_result")},
                      {QStringLiteral("tool_use_id"), id},
                      {QStringLiteral("is_error"), error}};
    if (!content.isUndefined())
        block.insert(QStringLiteral("content"), content);
    QJsonObject record{
        {QStringLiteral("type"), QStringLiteral("user")},
        {QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), QJsonArray{block}}}}};
    if (!structured.isUndefined())
        record.insert(QStringLiteral("toolUseResult"), structured);
    return record;
}

QStringList details(const QList<EventoDoStream> &events)
{
    QStringList out;
    for (const EventoDoStream &e : events)
        out.append(e.detalhe);
    return out;
}

// The default names of untitled tools and tasks are interface texts, read in Portuguese.
class InterpreteDoStreamTest : public HomeTest
{};

const QDateTime kWhen = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

} // namespace

TEST_F(InterpreteDoStreamTest, TaskCreationAndUpdatesTrackOneRow)
{
    InterpreteDoStream interprete;
    QList<EventoDoStream> events = interprete.interpretar(
        assistant({toolUse(QStringLiteral("c1"),
                           QStringLiteral("TaskCreate"),
                           {{QStringLiteral("subject"), QStringLiteral("S")},
                            {QStringLiteral("activeForm"), QStringLiteral("A")}})}),
        kWhen);
    EXPECT_TRUE(interprete.rastreador.tarefas.isEmpty());
    events += interprete.interpretar(
        result(QStringLiteral("c1"),
               QJsonObject{{QStringLiteral("task"), QJsonObject{{QStringLiteral("id"), 4}}}},
               QStringLiteral("Task #4 created")),
        kWhen);
    events += interprete.interpretar(
        assistant({toolUse(QStringLiteral("u1"),
                           QStringLiteral("TaskUpdate"),
                           {{QStringLiteral("taskId"), QStringLiteral("4")},
                            {QStringLiteral("status"), QStringLiteral("in_progress")}})}),
        kWhen);
    events += interprete.interpretar(
        assistant({toolUse(QStringLiteral("u2"),
                           QStringLiteral("TaskUpdate"),
                           {{QStringLiteral("taskId"), 4},
                            {QStringLiteral("status"), QStringLiteral("completed")}})}),
        kWhen);

    EXPECT_EQ(details(events),
              (QStringList{QStringLiteral("\uFF0B S"),
                           QStringLiteral("\u25B8 A"),
                           QStringLiteral("\u2713 S")}));
    for (const EventoDoStream &e : std::as_const(events)) {
        EXPECT_EQ(e.tipo, Tipo::tarefa);
        EXPECT_EQ(e.titulo, QStringLiteral("tarefa"));
        EXPECT_EQ(e.em, kWhen);
    }
    EXPECT_EQ(interprete.rastreador.tarefas,
              (QList<TarefaDoAgente>{{QStringLiteral("4"),
                                      QStringLiteral("S"),
                                      QStringLiteral("A"),
                                      QStringLiteral("completed")}}));
    EXPECT_TRUE(interprete.rastreador.criacoesPendentes.isEmpty());
    EXPECT_FALSE(interprete.agora);

    // A failed creation adds nothing and forgets the pending entry.
    InterpreteDoStream failed;
    failed.interpretar(assistant({toolUse(QStringLiteral("c2"), QStringLiteral("TaskCreate"), {})}),
                       kWhen);
    EXPECT_EQ(failed.rastreador.criacoesPendentes.value(QStringLiteral("c2")).assunto,
              QStringLiteral("tarefa"));
    failed.interpretar(
        result(QStringLiteral("c2"),
               QJsonObject{{QStringLiteral("task"), QJsonObject{{QStringLiteral("id"), 5}}}},
               QStringLiteral("boom"),
               true),
        kWhen);
    EXPECT_TRUE(failed.rastreador.tarefas.isEmpty());
    EXPECT_TRUE(failed.rastreador.criacoesPendentes.isEmpty());
}

TEST_F(InterpreteDoStreamTest, TodoWriteReplacesTheListAndOtherTaskCallsStayQuiet)
{
    InterpreteDoStream interprete;
    const QJsonArray todos{
        QJsonObject{{QStringLiteral("content"), QStringLiteral("um")},
                    {QStringLiteral("status"), QStringLiteral("completed")}},
        QJsonObject{{QStringLiteral("content"), QStringLiteral("dois")},
                    {QStringLiteral("active_form"), QStringLiteral("fazendo dois")},
                    {QStringLiteral("status"), QStringLiteral("in_progress")}},
        QJsonObject{},
    };
    const auto events = interprete.interpretar(
        assistant({toolUse(QStringLiteral("t1"), QStringLiteral("TodoWrite"), {{"todos", todos}})}),
        kWhen);
    EXPECT_EQ(details(events), QStringList{QStringLiteral("lista de 3 tarefas")});
    EXPECT_EQ(
        interprete.rastreador.tarefas,
        (QList<TarefaDoAgente>{
            {QStringLiteral("1"), QStringLiteral("um"), std::nullopt, QStringLiteral("completed")},
            {QStringLiteral("2"),
             QStringLiteral("dois"),
             QStringLiteral("fazendo dois"),
             QStringLiteral("in_progress")},
            {QStringLiteral("3"),
             QStringLiteral("tarefa"),
             std::nullopt,
             QStringLiteral("pending")}}));

    // Its result has no "task" member, so it shows in the feed.
    const auto back
        = interprete.interpretar(result(QStringLiteral("t1"),
                                        QJsonObject{{QStringLiteral("oldTodos"), QJsonArray()}},
                                        QStringLiteral("Todos have been modified")),
                                 kWhen);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.at(0).tipo, Tipo::retorno);
    EXPECT_EQ(back.at(0).detalhe, QStringLiteral("Todos have been modified"));

    const struct
    {
        const char *why;
        QString tool;
        QJsonObject input;
        QStringList expected;
    } quiet[] = {
        {"deleting an unknown id names the id",
         QStringLiteral("TaskUpdate"),
         {{QStringLiteral("taskId"), 9}, {QStringLiteral("status"), QStringLiteral("deleted")}},
         {QStringLiteral("\u2212 9")}},
        {"updating an unknown id",
         QStringLiteral("TaskUpdate"),
         {{QStringLiteral("id"), QStringLiteral("9")},
          {QStringLiteral("status"), QStringLiteral("completed")}},
         {}},
        {"no task id",
         QStringLiteral("TaskUpdate"),
         {{QStringLiteral("status"), QStringLiteral("completed")}},
         {}},
        {"TaskGet", QStringLiteral("TaskGet"), {{QStringLiteral("taskId"), 1}}, {}},
        {"TaskList", QStringLiteral("TaskList"), {}, {}},
        {"TodoWrite without todos",
         QStringLiteral("TodoWrite"),
         {{QStringLiteral("todos"), 3}},
         {}},
    };
    for (const auto &c : quiet) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(details(interprete.interpretar(
                      assistant({toolUse(QStringLiteral("q"), c.tool, c.input)}), kWhen)),
                  c.expected);
        EXPECT_EQ(interprete.rastreador.tarefas.size(), 3);
        EXPECT_FALSE(interprete.agora);
    }

    const auto deleted = interprete.interpretar(
        assistant({toolUse(QStringLiteral("d"),
                           QStringLiteral("TaskUpdate"),
                           {{QStringLiteral("task_id"), QStringLiteral("2")},
                            {QStringLiteral("status"), QStringLiteral("deleted")}})}),
        kWhen);
    EXPECT_EQ(details(deleted), QStringList{QStringLiteral("\u2212 dois")});
    EXPECT_EQ(interprete.rastreador.tarefas.size(), 2);
}

TEST_F(InterpreteDoStreamTest, RecordsBecomeRequestSpeechAndToolEvents)
{
    InterpreteDoStream interprete;
    const QString longText = QString(250, QLatin1Char('x'));
    auto user = [](const QString &content) {
        return QJsonObject{
            {QStringLiteral("type"), QStringLiteral("user")},
            {QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), content}}}};
    };
    EXPECT_TRUE(interprete.interpretar(user(QStringLiteral("  \n \n")), kWhen).isEmpty());
    const auto request = interprete.interpretar(user(longText), kWhen);
    ASSERT_EQ(request.size(), 1);
    EXPECT_EQ(request.at(0).tipo, Tipo::inicio);
    EXPECT_EQ(request.at(0).titulo, QStringLiteral("pedido"));
    EXPECT_EQ(request.at(0).detalhe, longText.left(200));

    const auto turn = interprete.interpretar(
        assistant(
            {QJsonObject{{QStringLiteral("type"), QStringLiteral("thinking")}},
             QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                         {QStringLiteral("text"), QStringLiteral("\n Vou ver.\nDepois conto. ")}},
             toolUse(QStringLiteral("b"),
                     QStringLiteral("Bash"),
                     {{QStringLiteral("command"), QStringLiteral("ls")},
                      {QStringLiteral("description"), QStringLiteral("List files")}})}),
        kWhen);
    ASSERT_EQ(turn.size(), 2);
    EXPECT_EQ(turn.at(0).tipo, Tipo::texto);
    EXPECT_EQ(turn.at(0).titulo, QStringLiteral("agente"));
    EXPECT_EQ(turn.at(0).detalhe, QStringLiteral("Vou ver.\nDepois conto."));
    EXPECT_EQ(turn.at(1).tipo, Tipo::ferramenta);
    EXPECT_EQ(turn.at(1).titulo, QStringLiteral("Bash"));
    EXPECT_NE(turn.at(0).id, turn.at(1).id);
    EXPECT_EQ(interprete.agora, QStringLiteral("Bash: List files"));

    for (const QByteArray &ignored :
         {QByteArray(R"({"type":"system","message":{"content":"x"}})"),
          QByteArray(R"({"type":"result","result":"done"})"),
          QByteArray(
              R"({"type":"assistant","message":{"content":[1,{"type":"text","text":"a"}]}})"),
          QByteArray(R"({"type":"assistant","message":"text"})")}) {
        SCOPED_TRACE(ignored.constData());
        EXPECT_TRUE(interprete.interpretar(json(ignored), kWhen).isEmpty());
    }

    // A call without a name or an id still shows; a user's text block is a request.
    const auto loose = interprete.interpretar(
        json(R"({"type":"user","message":{"content":[{"type":"tool_use","input":{"a":"b"}},
               {"type":"text","text":"mais uma coisa"}]}})"),
        kWhen);
    ASSERT_EQ(loose.size(), 2);
    EXPECT_EQ(loose.at(0).titulo, QStringLiteral("ferramenta"));
    EXPECT_EQ(loose.at(0).detalhe, QStringLiteral("b"));
    EXPECT_EQ(loose.at(1).tipo, Tipo::inicio);
    EXPECT_EQ(interprete.agora, QStringLiteral("ferramenta: b"));
}

TEST_F(InterpreteDoStreamTest, ToolResultsAreSummarisedInOneLine)
{
    const struct
    {
        const char *why;
        QJsonValue structured;
        QJsonValue content;
        QString expected;
    } cases[] = {
        {"stdout of one line", QJsonObject{{"stdout", "tudo certo\n"}}, "ignored", "tudo certo"},
        {"stdout of three lines",
         QJsonObject{{"stdout", QString(120, QLatin1Char('a')) + "\n\nb\nc\n"}},
         QJsonValue::Undefined,
         QString(110, QLatin1Char('a')) + " (+2 linhas)"},
        {"stderr when stdout is empty",
         QJsonObject{{"stdout", ""}, {"stderr", "erro um\nerro dois"}},
         QJsonValue::Undefined,
         "erro um"},
        {"content text", QJsonValue::Undefined, "\nprimeira\nsegunda", "primeira"},
        {"content blocks",
         QJsonValue::Undefined,
         QJsonArray{QJsonObject{{"type", "image"}}, QJsonObject{{"text", "do bloco"}}},
         "do bloco"},
        {"blocks without text", QJsonValue::Undefined, QJsonArray{QJsonObject{}}, "ok"},
        {"nothing at all", QJsonValue::Undefined, QJsonValue::Undefined, "ok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        InterpreteDoStream interprete;
        const auto events
            = interprete.interpretar(result(QStringLiteral("r"), c.structured, c.content), kWhen);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.at(0).tipo, Tipo::retorno);
        EXPECT_EQ(events.at(0).titulo, QStringLiteral("retorno"));
        EXPECT_EQ(events.at(0).detalhe, c.expected);
        EXPECT_FALSE(events.at(0).falhou);
    }

    InterpreteDoStream interprete;
    const auto failed = interprete.interpretar(
        result(QStringLiteral("r"), QJsonValue::Undefined, QStringLiteral("Exit code 1"), true),
        kWhen);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).titulo, QStringLiteral("erro"));
    EXPECT_TRUE(failed.at(0).falhou);
}

TEST(LeitorDoStream, ToolCallsAreSummarisedByTheirTelling)
{
    const QString longCommand = QString(300, QLatin1Char('c'));
    const QString longName = QString(200, QLatin1Char('n'));
    const struct
    {
        const char *tool;
        QJsonObject input;
        QString expected;
    } cases[] = {
        {"Read",
         {{"file_path", "/home/ana/src/" + longName + "/main.cpp"}},
         longName + "/main.cpp"},
        {"NotebookEdit", {{"notebook_path", "nb.ipynb"}}, "nb.ipynb"},
        {"Bash", {{"description", ""}, {"command", longCommand}}, longCommand.left(140) + "\u2026"},
        {"Bash", {{"command", "\n\nmake\nmake install"}}, "make"},
        {"Grep", {{"pattern", "TODO"}, {"path", "src"}}, "TODO"},
        {"WebFetch", {{"url", "https://example.org"}}, "https://example.org"},
        {"ToolSearch", {{"query", "tmux"}}, "tmux"},
        {"Agent", {{"description", ""}, {"prompt", "ignored"}}, ""},
        {"Task", {{"prompt", "explore"}}, "explore"},
        {"Outra", {{"a", 1}, {"b", "segundo"}, {"c", "terceiro"}}, "segundo"},
        {"Write", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(LeitorDoStream::resumo(QString::fromLatin1(c.tool), c.input), c.expected);
    }
}
