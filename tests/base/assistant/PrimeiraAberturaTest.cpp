#include "base/assistant/PrimeiraAbertura.h"

#include <QDir>

#include "platform/UserDefaults.h"
#include "support/TestHome.h"

TEST(PrimeiraAbertura, DataIsMoreThanTwoBytesOfTasksAnInboxAnOwnerAccountOrASignIn)
{
    struct Caso
    {
        const char *nome;
        std::optional<QByteArray> tarefas;
        bool inbox;
        bool dona;
        bool entrou;
        bool legivel;
        bool temDados;
    };
    const Caso casos[] = {
        {"nothing", std::nullopt, false, false, false, true, false},
        {"an empty task object", QByteArray("{}"), false, false, false, true, false},
        {"three bytes of tasks", QByteArray("{ }"), false, false, false, true, true},
        {"a folder where the tasks file goes", QByteArray(), false, false, false, false, false},
        {"an inbox", std::nullopt, true, false, false, true, true},
        {"an owner account", QByteArray("{}"), false, true, false, true, true},
        {"a signed-in account", std::nullopt, false, false, true, true, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TestHome home;
        if (caso.tarefas && caso.legivel)
            home.write(QStringLiteral(".quenvar/tarefas.json"), *caso.tarefas);
        else if (caso.tarefas)
            // Whatever cannot be read as a file counts as no tasks; a folder is unreadable as
            // one even for the superuser.
            QDir().mkpath(home.file(QStringLiteral(".quenvar/tarefas.json/dentro-de-uma-pasta")));
        if (caso.inbox)
            home.write(QStringLiteral(".quenvar/inbox.json"), "{}");
        if (caso.dona)
            UserDefaults::setString(QStringLiteral("contaDaSincronia"), QStringLiteral("sub-9"));
        EXPECT_EQ(PrimeiraAbertura::temDados(caso.entrou), caso.temDados);
    }
}
