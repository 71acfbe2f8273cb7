#include "base/shell/MenuDeStatus.h"

#include <cmath>

#include "base/config/Idioma.h"
#include "support/TestHome.h"

namespace {

using AcaoDoMenu = ItemDoMenu::Acao;
using TipoDeItem = ItemDoMenu::Tipo;

QStringList titulosDoMenu(const QList<ItemDoMenu> &itens)
{
    QStringList t;
    for (const ItemDoMenu &item : itens)
        t << (item.tipo == TipoDeItem::separador ? QStringLiteral("---") : item.titulo);
    return t;
}

const ItemDoMenu *achar(const QList<ItemDoMenu> &itens, const QString &titulo)
{
    for (const ItemDoMenu &item : itens)
        if (item.titulo == titulo)
            return &item;
    return nullptr;
}

LiveSession sessao(const QString &nome,
                   const QString &cwd,
                   const QString &status = QStringLiteral("idle"),
                   const QString &kind = QStringLiteral("interactive"))
{
    return {nome, cwd, kind, status, std::nullopt, std::nullopt};
}

EstadoDoMenu estado()
{
    EstadoDoMenu e;
    e.hotkey = QStringLiteral("cmd+f11");
    e.textHotkey = QStringLiteral("cmd+f12");
    e.agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    return e;
}

} // namespace

class MenuDeStatusTest : public HomeTest
{
};

TEST_F(MenuDeStatusTest, TheMenuFollowsTheStateItIsBuiltFrom)
{
    EstadoDoMenu e = estado();
    EXPECT_EQ(titulosDoMenu(MenuDeStatus::montar(e)),
              (QStringList{QStringLiteral("Permissões pendentes"),
                           QStringLiteral("---"),
                           QStringLiteral("Ditar agora"),
                           QStringLiteral("Comando por texto…"),
                           QStringLiteral("Capturar a tela e anotar…"),
                           QStringLiteral("Lançador…"),
                           QStringLiteral("---"),
                           QStringLiteral("Demandas…"),
                           QStringLiteral("Sessões"),
                           QStringLiteral("Tarefas de hoje…"),
                           QStringLiteral("Manter acordado"),
                           QStringLiteral("---"),
                           QStringLiteral("Ajustes…"),
                           QStringLiteral("---"),
                           QStringLiteral("Sair do Tarvix")}));

    // Granted, with the inbox on, keys for the captures, a recent entry and Option held.
    e.permissionsGranted = true;
    e.inboxConfigurado = true;
    e.anotacaoHotkey = QStringLiteral("cmd+shift+4");
    History::Entry entrada;
    entrada.at = QDateTime(QDate(2026, 3, 10), QTime(8, 5));
    entrada.transcript = QStringLiteral("recebido");
    entrada.title = QStringLiteral("Casa");
    entrada.delivered = true;
    e.recentes = {entrada};
    e.option = true;
    const QList<ItemDoMenu> menu = MenuDeStatus::montar(e);
    const QStringList t = titulosDoMenu(menu);
    EXPECT_EQ(t.first(), QStringLiteral("Pronto · ⌘F11 ditar · ⌘F12 digitar"));
    EXPECT_TRUE(t.contains(QStringLiteral("Capturar no inbox…")));
    EXPECT_TRUE(t.contains(QStringLiteral("Capturar a tela e anotar…  ⌘⇧4")))
        << t.join(u'|').toStdString();
    const qsizetype ultimos = t.indexOf(QStringLiteral("Últimos ditados"));
    ASSERT_GT(ultimos, 0);
    const ItemDoMenu &copia = menu[ultimos + 1];
    EXPECT_EQ(copia.titulo, QStringLiteral("08:05  ✓ Casa · recebido"));
    EXPECT_EQ(copia.acao, AcaoDoMenu::copyTranscript);
    EXPECT_EQ(copia.valor.toString(), QStringLiteral("recebido"));
    EXPECT_EQ(menu[ultimos].tipo, TipoDeItem::rotulo);
    const qsizetype diagnostico = t.indexOf(QStringLiteral("Diagnóstico"));
    ASSERT_GT(diagnostico, t.indexOf(QStringLiteral("Ajustes…")));
    EXPECT_EQ(t.mid(diagnostico + 1, 6),
              (QStringList{QStringLiteral("Abrir config.json"),
                           QStringLiteral("Abrir histórico"),
                           QStringLiteral("Abrir log"),
                           QStringLiteral("Testar notificação"),
                           QStringLiteral("Abrir debug no navegador"),
                           QStringLiteral("Recarregar config")}));
    EXPECT_EQ(achar(menu, QStringLiteral("Ajustes…"))->tecla, QStringLiteral(","));
    EXPECT_EQ(menu.last().tecla, QStringLiteral("q"));
    EXPECT_EQ(menu.last().acao, AcaoDoMenu::quit);
}

TEST_F(MenuDeStatusTest, SessionsShowUnderTheirProjectAndIdleProjectsCanBeStarted)
{
    const QList<ListaDeProjetos::Resumo> projetos{
        {QStringLiteral("horta"), QStringLiteral("/p/horta"), {}},
        {QStringLiteral("Casa"), QStringLiteral("/p/casa"), {}},
        {QStringLiteral("Bazar"), QStringLiteral("/p/bazar"), {}},
    };
    const ItemDoMenu vazio = MenuDeStatus::menuDeSessoes({}, {});
    EXPECT_EQ(titulosDoMenu(vazio.submenu), QStringList{QStringLiteral("Nenhuma sessão aberta")});

    const ItemDoMenu menu = MenuDeStatus::menuDeSessoes(
        {sessao(QStringLiteral("z-casa"), QStringLiteral("/p/casa/app"), QStringLiteral("busy")),
         sessao(QStringLiteral("a-casa"), QStringLiteral("/p/casa")),
         // Only shares the beginning of the path.
         sessao(QStringLiteral("solta"), QStringLiteral("/p/casarao")),
         // A background run neither shows nor counts as running its project.
         sessao(QStringLiteral("fundo"),
                QStringLiteral("/p/bazar"),
                QStringLiteral("busy"),
                QStringLiteral("print"))},
        projetos);
    EXPECT_EQ(titulosDoMenu(menu.submenu),
              (QStringList{QStringLiteral("○ Casa"),
                           QStringLiteral("○ solta"),
                           QStringLiteral("● Casa — trabalhando"),
                           QStringLiteral("---"),
                           QStringLiteral("Abrir sessão de…")}));
    EXPECT_EQ(menu.submenu.first().acao, AcaoDoMenu::irParaSessao);
    EXPECT_EQ(menu.submenu.first().valor.toString(), QStringLiteral("Casa"));
    EXPECT_EQ(titulosDoMenu(menu.submenu.last().submenu),
              (QStringList{QStringLiteral("Bazar"), QStringLiteral("horta")}));
    EXPECT_EQ(menu.submenu.last().submenu.last().valor.toString(), QStringLiteral("horta"));

    // With every project running, the start submenu is left out.
    const ItemDoMenu todos = MenuDeStatus::menuDeSessoes(
        {sessao(QStringLiteral("c"), QStringLiteral("/p/casa"))}, {projetos[1]});
    EXPECT_EQ(titulosDoMenu(todos.submenu), QStringList{QStringLiteral("○ Casa")});
}

TEST_F(MenuDeStatusTest, KeepAwakeOffersFivePeriodsAndTurningOffOnlyWhileOneRuns)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 0));
    const ItemDoMenu parado = MenuDeStatus::itemDeManterAcordado(std::nullopt, std::nullopt, agora);
    EXPECT_EQ(parado.titulo, QStringLiteral("Manter acordado"));
    EXPECT_EQ(titulosDoMenu(parado.submenu),
              (QStringList{QStringLiteral("30 minutos"),
                           QStringLiteral("1 hora"),
                           QStringLiteral("2 horas"),
                           QStringLiteral("4 horas"),
                           QStringLiteral("Até eu desligar")}));
    QList<double> segundos;
    for (const ItemDoMenu &item : parado.submenu) {
        EXPECT_EQ(item.acao, AcaoDoMenu::manterAcordado);
        segundos << item.valor.toDouble();
    }
    EXPECT_EQ(segundos.mid(0, 4), (QList<double>{1800, 3600, 7200, 14400}));
    EXPECT_TRUE(std::isinf(segundos.last()));

    const ItemDoMenu rodando
        = MenuDeStatus::itemDeManterAcordado(agora.addSecs(60), QStringLiteral("até 09:01"), agora);
    EXPECT_EQ(rodando.titulo, QStringLiteral("Mantendo acordado até 09:01"));
    EXPECT_EQ(rodando.submenu.last().titulo, QStringLiteral("Desligar"));
    EXPECT_EQ(rodando.submenu.last().acao, AcaoDoMenu::desligarAcordado);
    // A period that already ended offers no way to turn it off.
    EXPECT_EQ(
        MenuDeStatus::itemDeManterAcordado(agora.addSecs(-1), std::nullopt, agora).submenu.size(),
        5);
}

TEST_F(MenuDeStatusTest, ARecentEntryKeeps46CharactersAndCuts47To45AndAnEllipsis)
{
    History::Entry e;
    e.at = QDateTime(QDate(2026, 3, 10), QTime(14, 7));
    e.title = QStringLiteral("Casa");
    e.transcript = QString(46, u'a');
    EXPECT_EQ(MenuDeStatus::describe(e), QStringLiteral("14:07  ✗ Casa · ") + QString(46, u'a'));
    e.transcript = QString(44, u'b') + QStringLiteral(" cc");
    e.delivered = true;
    // Cut to 45 and stripped of the trailing space.
    EXPECT_EQ(MenuDeStatus::describe(e),
              QStringLiteral("14:07  ✓ Casa · ") + QString(44, u'b') + QStringLiteral("…"));
}

TEST_F(MenuDeStatusTest, ARecentEntryShowsTheReadableTextOfARecordThatCarriesData)
{
    History::Entry e;
    e.at = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    e.title = QStringLiteral("Loja");
    e.delivered = true;
    const struct
    {
        QString transcript;
        QString mostrado;
    } casos[] = {
        {QStringLiteral("<!--missao-tobrin\n{\"id\":\"m1\",\"missao\":\"Fornecedores\"}\n-->\n"
                        "**Missão do Tobrin: Fornecedores**\n- Ana — ok"),
         QStringLiteral("Missão do Tobrin: Fornecedores • Ana — ok")},
        {QStringLiteral("Antes <!--projeto-sugerido {\"nome\":\"X\"} --> depois"),
         QStringLiteral("Antes depois")},
        // A comment never closed hides the rest, not the text before it.
        {QStringLiteral("Texto\n<!--missao-tobrin\n{\"id\":"), QStringLiteral("Texto")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.transcript.toStdString());
        e.transcript = caso.transcript;
        EXPECT_EQ(MenuDeStatus::describe(e), QStringLiteral("09:30  ✓ Loja · ") + caso.mostrado);
        EstadoDoMenu estado;
        estado.recentes = {e};
        const QList<ItemDoMenu> itens = MenuDeStatus::montar(estado);
        const auto item = std::find_if(itens.begin(), itens.end(), [](const ItemDoMenu &i) {
            return i.acao == ItemDoMenu::Acao::copyTranscript;
        });
        ASSERT_NE(item, itens.end());
        EXPECT_FALSE(item->dica.contains(QStringLiteral("<!--")));
        EXPECT_EQ(item->valor.toString(), caso.transcript) << "the copy keeps the whole record";
    }
}

// The tray shows the person's words: the header written for the agent and the Markdown marks
// are left out, and an acknowledgement reads in the interface's language.
TEST_F(MenuDeStatusTest, ARecentEntryShowsTheRequestsOwnTextInTheInterfacesLanguage)
{
    History::Entry e;
    e.at = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    e.title = QStringLiteral("Loja");
    e.delivered = true;
    e.transcript = QStringLiteral("Demanda nova na thread loja-nova-0a01, sobre o mesmo "
                                  "assunto.\n\nTrocar o **frete** do `checkout`");
    EXPECT_EQ(MenuDeStatus::describe(e),
              QStringLiteral("09:30  ✓ Loja · Trocar o frete do checkout"));
    EstadoDoMenu estado;
    estado.recentes = {e};
    const QList<ItemDoMenu> itens = MenuDeStatus::montar(estado);
    const auto item = std::find_if(itens.begin(), itens.end(), [](const ItemDoMenu &i) {
        return i.acao == ItemDoMenu::Acao::copyTranscript;
    });
    ASSERT_NE(item, itens.end());
    EXPECT_EQ(item->dica, QStringLiteral("Trocar o frete do checkout"));
    EXPECT_EQ(item->valor.toString(), QStringLiteral("Trocar o **frete** do `checkout`"))
        << "the copy is the person's text as written";

    e.kind = QStringLiteral("ack");
    e.transcript = QStringLiteral("recebido");
    EXPECT_EQ(MenuDeStatus::describe(e), QStringLiteral("09:30  ✓ Loja · recebido pelo agente"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    const QString emIngles = MenuDeStatus::describe(e);
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(emIngles, QStringLiteral("09:30  ✓ Loja · received by the agent"));
}
