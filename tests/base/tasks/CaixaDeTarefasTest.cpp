#include "base/tasks/CaixaDeTarefas.h"

#include "base/config/Idioma.h"
#include "support/TestHome.h"

class CaixaDeTarefasTest : public HomeTest
{};

TEST_F(CaixaDeTarefasTest, TheInterfaceNameOfNoProjectIsStoredAsSemProjeto)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("No project")), QStringLiteral("Sem projeto"));
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("Varnel")), QStringLiteral("Varnel"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("No project")), QStringLiteral("No project"));
    EXPECT_EQ(CaixaDeTarefas::nomeGuardado(QStringLiteral("Sem projeto")), QStringLiteral("Sem projeto"));
}
