#include "base/settings/SecoesDosAjustes.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/Idioma.h"
#include "base/settings/FolhaDoVim.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using SecoesDosAjustes::Secao;

class SecoesDosAjustesTest : public HomeTest
{
};

QStringList idsDasSecoes(const QList<Secao> &secoes)
{
    QStringList out;
    for (const Secao s : secoes)
        out << SecoesDosAjustes::info(s).id;
    return out;
}

TEST_F(SecoesDosAjustesTest, TheTableHoldsTheTwelveSectionsInOrderAndOnlyTheirIdsName)
{
    EXPECT_EQ(idsDasSecoes(SecoesDosAjustes::todas()),
              QStringList({"conta",
                           "ditado",
                           "destino",
                           "agentes",
                           "hospedagem",
                           "avisos",
                           "inbox",
                           "contatos",
                           "lancador",
                           "teclado",
                           "aparencia",
                           "sistema"}));
    for (const Secao s : SecoesDosAjustes::todas())
        EXPECT_EQ(SecoesDosAjustes::deId(SecoesDosAjustes::info(s).id), s);
    for (const char *outro : {"Ditado", "xyz", "", " ditado"})
        EXPECT_FALSE(SecoesDosAjustes::deId(QString::fromUtf8(outro))) << outro;
}

TEST_F(SecoesDosAjustesTest, TheSearchFoldsCaseAndAccentsAndMatchesTheQueryAsOnePiece)
{
    const struct
    {
        const char *busca;
        QStringList achadas;
    } casos[] = {
        {"regras prompt", {"destino"}},
        {"prompt regras", {}},
        {"destino fixo", {"destino"}},
        {"NOTIFICAÇÃO", {"avisos"}},
        {"notificacao", {"avisos"}},
        {"Notificação", {"avisos"}},
        {"sessao", {"agentes"}},
        {"porta", {"sistema"}},
        {"apple", {"conta", "ditado"}},
        {"email", {"conta", "contatos"}},
        {"vim ", {"teclado"}},
        {"\tmoldura", {"aparencia"}},
        {"lancador", {"lancador"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.busca);
        EXPECT_EQ(idsDasSecoes(SecoesDosAjustes::visiveis(QString::fromUtf8(k.busca))), k.achadas);
    }
    for (const char *vazia : {"", "   ", " \t "})
        EXPECT_EQ(SecoesDosAjustes::visiveis(QString::fromUtf8(vazia)).size(), 12) << vazia;
    // A line break is not trimmed, so it is part of the query.
    EXPECT_TRUE(SecoesDosAjustes::visiveis(QStringLiteral("vim\n")).isEmpty());
}

// The search reads what the person reads: the words of the interface's language only.
TEST_F(SecoesDosAjustesTest, TheSearchMatchesTheNamesAndWordsOfTheInterfacesLanguage)
{
    const struct
    {
        const char *localizacao;
        const char *busca;
        QStringList achadas;
    } casos[] = {
        {"en", "language", {"sistema"}},
        {"en", "idioma", {}},
        {"en", "System", {"sistema"}},
        {"en", "notification", {"avisos"}},
        {"pt-BR", "idioma", {"sistema"}},
        {"pt-BR", "language", {}},
        {"pt-BR", "Sistema", {"sistema"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.localizacao) + " " + k.busca);
        Idioma::definirLocalizacoesPreferidas({QString::fromUtf8(k.localizacao)});
        EXPECT_EQ(idsDasSecoes(SecoesDosAjustes::visiveis(QString::fromUtf8(k.busca))), k.achadas);
    }
}

TEST_F(SecoesDosAjustesTest, TheSelectionIsTheStoredIdOrDictation)
{
    EXPECT_EQ(SecoesDosAjustes::selecionada(), Secao::ditado);
    UserDefaults::setString(QStringLiteral("ajustes.secao"), QStringLiteral("xyz"));
    EXPECT_EQ(SecoesDosAjustes::selecionada(), Secao::ditado);
    SecoesDosAjustes::selecionar(Secao::aparencia);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ajustes.secao")), QStringLiteral("aparencia"));
    EXPECT_EQ(SecoesDosAjustes::selecionada(), Secao::aparencia);
}

TEST_F(SecoesDosAjustesTest, RowStatusFollowsTheSwitches)
{
    Config c;
    c.autoRoute = true;
    c.agentesNoTmux = true;
    c.vimMode = true;
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::destino, c), QStringLiteral("IA"));
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::agentes, c), QStringLiteral("tmux"));
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::teclado, c), QStringLiteral("vim"));
    c.autoRoute = false;
    c.agentesNoTmux = false;
    c.vimMode = false;
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::destino, c), QStringLiteral("fixo"));
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::agentes, c), QStringLiteral("Relvo"));
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::teclado, c), std::nullopt);
    // Native agents deliver whatever the tmux switch says.
    c.agentesNativos = true;
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::agentes, c), QStringLiteral("nativos"));
    c.agentesNoTmux = true;
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::agentes, c), QStringLiteral("nativos"));
    c.agentesNativos = c.agentesNoTmux = false;
    for (const Secao s : SecoesDosAjustes::todas()) {
        if (s != Secao::destino && s != Secao::agentes && s != Secao::teclado) {
            EXPECT_EQ(SecoesDosAjustes::resumo(s, c), std::nullopt);
        }
    }
}

TEST_F(SecoesDosAjustesTest, TheVimSheetHasNineLinesInOrder)
{
    QStringList teclas;
    for (const FolhaDoVim::Linha &l : FolhaDoVim::linhas())
        teclas << l.teclas;
    EXPECT_EQ(teclas, QStringList({"h l", "j k", "i", "I", "A", "o O", "dd", "ciw", "esc"}));
}

} // namespace
