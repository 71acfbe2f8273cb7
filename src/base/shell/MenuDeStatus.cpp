#include "base/shell/MenuDeStatus.h"

#include <algorithm>
#include <limits>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/history/Texto.h"
#include "base/history/TextoParaLer.h"
#include "base/intake/Destinations.h"
#include "base/intake/HotKeyCombo.h"

namespace {

using AcaoDoMenu = ItemDoMenu::Acao;

ItemDoMenu
acao(const QString &titulo, AcaoDoMenu acao, const QVariant &valor = {}, QString tecla = {})
{
    ItemDoMenu item;
    item.titulo = titulo;
    item.acao = acao;
    item.valor = valor;
    item.tecla = std::move(tecla);
    return item;
}

QString comAtalho(const QString &titulo, const QString &spec)
{
    if (spec.isEmpty())
        return titulo;
    return titulo + QStringLiteral("  ") + HotKeyCombo::comoApertar(spec);
}

QString cabecalho(const EstadoDoMenu &e)
{
    if (!e.permissionsGranted)
        return traduzido(QStringLiteral("Permissões pendentes"));
    // Only the keys that work are named.
    if (e.hotkey.isEmpty() && e.textHotkey.isEmpty())
        return traduzido(QStringLiteral("Pronto"));
    if (e.textHotkey.isEmpty())
        return ::tr(QStringLiteral("Pronto · %@ ditar"), HotKeyCombo::comoApertar(e.hotkey));
    if (e.hotkey.isEmpty())
        return ::tr(QStringLiteral("Pronto · %@ digitar"), HotKeyCombo::comoApertar(e.textHotkey));
    return ::tr(QStringLiteral("Pronto · %@ ditar · %@ digitar"),
                HotKeyCombo::comoApertar(e.hotkey),
                HotKeyCombo::comoApertar(e.textHotkey));
}

// What the person reads of a line of the log: an acknowledgement says so in the interface's
// language, the rest is the request's or report's own text without what was written for the
// agent or for the application.
QString paraLer(const History::Entry &entrada)
{
    if (entrada.kind == QLatin1String("ack"))
        return traduzido(QStringLiteral("recebido pelo agente"));
    return TextoParaLer::numaLinha(entrada.transcript);
}

} // namespace

namespace MenuDeStatus {

bool roda(const QString &cwd, const QString &pasta)
{
    return cwd == pasta || cwd.startsWith(pasta + u'/');
}

QString describe(const History::Entry &entrada)
{
    QString texto = paraLer(entrada);
    if (Texto::caracteres(texto) > 46)
        texto = Texto::primeiros(texto, 45).trimmed() + QStringLiteral("…");
    return entrada.at.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral("  ")
           + (entrada.delivered ? QStringLiteral("✓") : QStringLiteral("✗")) + u' '
           + Destinations::nomeNaTela(TextoParaLer::numaLinha(entrada.title))
           + QStringLiteral(" · ") + texto;
}

ItemDoMenu menuDeSessoes(const QList<LiveSession> &sessoes,
                         const QList<ListaDeProjetos::Resumo> &projetos)
{
    ItemDoMenu menu;
    menu.tipo = ItemDoMenu::Tipo::submenu;
    menu.titulo = traduzido(QStringLiteral("Sessões"));

    QList<LiveSession> interativas;
    for (const LiveSession &s : sessoes)
        if (s.kind == QLatin1String("interactive"))
            interativas << s;
    if (interativas.isEmpty()) {
        ItemDoMenu nenhuma = ItemDoMenu::rotulo(traduzido(QStringLiteral("Nenhuma sessão aberta")));
        menu.submenu << nenhuma;
    }
    std::stable_sort(interativas.begin(), interativas.end(), [](const auto &a, const auto &b) {
        return a.name < b.name;
    });
    for (const LiveSession &s : std::as_const(interativas)) {
        QString nome = s.name;
        for (const ListaDeProjetos::Resumo &p : projetos) {
            if (roda(s.cwd, p.pasta)) {
                nome = p.nome;
                break;
            }
        }
        const QString titulo
            = s.status == QLatin1String("busy")
                  ? QStringLiteral("● ") + nome + traduzido(QStringLiteral(" — trabalhando"))
                  : QStringLiteral("○ ") + nome;
        menu.submenu << acao(titulo, AcaoDoMenu::irParaSessao, nome);
    }

    QList<ListaDeProjetos::Resumo> paradas;
    for (const ListaDeProjetos::Resumo &p : projetos) {
        const bool rodando = std::any_of(interativas.cbegin(),
                                         interativas.cend(),
                                         [&](const auto &s) { return roda(s.cwd, p.pasta); });
        if (!rodando)
            paradas << p;
    }
    if (paradas.isEmpty())
        return menu;
    std::stable_sort(paradas.begin(), paradas.end(), [](const auto &a, const auto &b) {
        return Utils::Strings::compareLocalizedCaseInsensitive(a.nome, b.nome) < 0;
    });
    ItemDoMenu abrir;
    abrir.tipo = ItemDoMenu::Tipo::submenu;
    abrir.titulo = traduzido(QStringLiteral("Abrir sessão de…"));
    for (const ListaDeProjetos::Resumo &p : std::as_const(paradas))
        abrir.submenu << acao(p.nome, AcaoDoMenu::irParaSessao, p.nome);
    menu.submenu << ItemDoMenu::separador() << abrir;
    return menu;
}

ItemDoMenu itemDeManterAcordado(const std::optional<QDateTime> &manualAte,
                                const std::optional<QString> &descricaoDoPrazo,
                                const QDateTime &agora)
{
    ItemDoMenu item;
    item.tipo = ItemDoMenu::Tipo::submenu;
    item.titulo = descricaoDoPrazo ? ::tr(QStringLiteral("Mantendo acordado %@"), *descricaoDoPrazo)
                                   : traduzido(QStringLiteral("Manter acordado"));
    const std::pair<const char *, double> prazos[] = {
        {"30 minutos", 1800},
        {"1 hora", 3600},
        {"2 horas", 7200},
        {"4 horas", 14400},
        {"Até eu desligar", std::numeric_limits<double>::infinity()},
    };
    for (const auto &[titulo, segundos] : prazos)
        item.submenu << acao(
            traduzido(QString::fromUtf8(titulo)), AcaoDoMenu::manterAcordado, segundos);
    if (manualAte && *manualAte > agora) {
        item.submenu << ItemDoMenu::separador()
                     << acao(traduzido(QStringLiteral("Desligar")), AcaoDoMenu::desligarAcordado);
    }
    return item;
}

QList<ItemDoMenu> montar(const EstadoDoMenu &e)
{
    QList<ItemDoMenu> menu;
    menu << ItemDoMenu::rotulo(cabecalho(e)) << ItemDoMenu::separador();
    menu << acao(traduzido(QStringLiteral("Ditar agora")), AcaoDoMenu::toggleFromMenu)
         << acao(traduzido(QStringLiteral("Comando por texto…")), AcaoDoMenu::textFromMenu);
    if (e.inboxConfigurado)
        menu << acao(comAtalho(traduzido(QStringLiteral("Capturar no inbox…")), e.capturaHotkey),
                     AcaoDoMenu::capturarNoInbox);
    menu << acao(
        comAtalho(traduzido(QStringLiteral("Capturar a tela e anotar…")), e.anotacaoHotkey),
        AcaoDoMenu::capturarTela)
         << acao(comAtalho(traduzido(QStringLiteral("Lançador…")), e.lancadorHotkey),
                 AcaoDoMenu::abrirLancador)
         << ItemDoMenu::separador();
    menu << acao(traduzido(QStringLiteral("Demandas…")), AcaoDoMenu::openDemands)
         << menuDeSessoes(e.sessoes, e.projetos)
         << acao(traduzido(QStringLiteral("Tarefas de hoje…")), AcaoDoMenu::abrirAgendaDeHoje)
         << itemDeManterAcordado(e.manualAte, e.descricaoDoPrazo, e.agora);

    if (!e.recentes.isEmpty()) {
        menu << ItemDoMenu::separador()
             << ItemDoMenu::rotulo(traduzido(QStringLiteral("Últimos ditados")));
        for (const History::Entry &entrada : e.recentes) {
            // The copy is the person's text as written, without the agent's header.
            ItemDoMenu item = acao(describe(entrada),
                                   AcaoDoMenu::copyTranscript,
                                   TextoParaLer::semCabecalho(entrada.transcript));
            item.dica = paraLer(entrada);
            menu << item;
        }
    }

    menu << ItemDoMenu::separador()
         << acao(traduzido(QStringLiteral("Ajustes…")),
                 AcaoDoMenu::openSettings,
                 {},
                 QStringLiteral(","));
    if (e.atualizacoes)
        menu << *e.atualizacoes;
    if (e.option) {
        menu << ItemDoMenu::separador()
             << ItemDoMenu::rotulo(traduzido(QStringLiteral("Diagnóstico")))
             << acao(traduzido(QStringLiteral("Abrir config.json")), AcaoDoMenu::openConfig)
             << acao(traduzido(QStringLiteral("Abrir histórico")), AcaoDoMenu::openHistory)
             << acao(traduzido(QStringLiteral("Abrir log")), AcaoDoMenu::openLog)
             << acao(traduzido(QStringLiteral("Testar notificação")), AcaoDoMenu::testNotification)
             << acao(traduzido(QStringLiteral("Abrir debug no navegador")), AcaoDoMenu::openDebug)
             << acao(traduzido(QStringLiteral("Recarregar config")), AcaoDoMenu::reloadConfig);
    }
    menu << ItemDoMenu::separador()
         << acao(traduzido(QStringLiteral("Sair do Tarvix")),
                 AcaoDoMenu::quit,
                 {},
                 QStringLiteral("q"));
    return menu;
}

} // namespace MenuDeStatus
