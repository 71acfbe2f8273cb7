#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include "base/agents/Sessions.h"
#include "base/history/History.h"
#include "base/projects/ListaDeProjetos.h"

// One entry of the status menu, as the tray turns it into a menu item.
struct ItemDoMenu
{
    enum class Tipo { acao, rotulo, separador, submenu };
    // What choosing the item does; the tray maps each to the delegate's action.
    enum class Acao {
        nenhuma,
        toggleFromMenu,
        textFromMenu,
        capturarNoInbox,
        capturarTela,
        abrirLancador,
        openDemands,
        abrirAgendaDeHoje,
        irParaSessao,
        manterAcordado,
        desligarAcordado,
        copyTranscript,
        openSettings,
        verificarAtualizacoes,
        openConfig,
        openHistory,
        openLog,
        testNotification,
        openDebug,
        reloadConfig,
        quit,
    };

    Tipo tipo = Tipo::acao;
    QString titulo;
    Acao acao = Acao::nenhuma;
    // The data the action needs: a name, a number of seconds or a transcript.
    QVariant valor;
    // Pressed with Ctrl.
    QString tecla;
    QString dica;
    QList<ItemDoMenu> submenu;

    static ItemDoMenu separador() { return {Tipo::separador, {}, Acao::nenhuma, {}, {}, {}, {}}; }
    static ItemDoMenu rotulo(const QString &titulo)
    {
        return {Tipo::rotulo, titulo, Acao::nenhuma, {}, {}, {}, {}};
    }

    bool operator==(const ItemDoMenu &) const = default;
};

// Everything the status menu shows, read at the moment it opens.
struct EstadoDoMenu
{
    bool permissionsGranted = false;
    // The hot keys' specs; empty for a key unset or one the desktop did not take.
    QString hotkey;
    QString textHotkey;
    QString capturaHotkey;
    QString anotacaoHotkey;
    QString lancadorHotkey;
    bool inboxConfigurado = false;
    QList<LiveSession> sessoes;
    QList<ListaDeProjetos::Resumo> projetos;
    // The user's keep-awake period: its end and how it is described.
    std::optional<QDateTime> manualAte;
    std::optional<QString> descricaoDoPrazo;
    QDateTime agora;
    QList<History::Entry> recentes;
    // The software updater's item, when the updater runs.
    std::optional<ItemDoMenu> atualizacoes;
    // The Option (Alt) key held as the menu opens.
    bool option = false;
};

// The status menu as a function of the state: rebuilt whole at every opening.
namespace MenuDeStatus {

QList<ItemDoMenu> montar(const EstadoDoMenu &estado);
ItemDoMenu menuDeSessoes(const QList<LiveSession> &sessoes,
                         const QList<ListaDeProjetos::Resumo> &projetos);
ItemDoMenu itemDeManterAcordado(const std::optional<QDateTime> &manualAte,
                                const std::optional<QString> &descricaoDoPrazo,
                                const QDateTime &agora);
// "HH:mm  ✓ title · transcript", the transcript cut after 45 characters when longer than 46.
QString describe(const History::Entry &entrada);
// The session runs in the project's folder or inside it.
bool roda(const QString &cwd, const QString &pasta);

} // namespace MenuDeStatus
