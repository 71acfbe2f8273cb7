#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/TiposDaJanela.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/Tarefa.h"

class Acordado;
class DemandsModel;

// What the command palette's table is built from, read from one window model (and the files
// and settings its rows depend on) at one moment, so that every row's condition can be set
// up and checked without a window.
struct ContextoDosComandos
{
    // The window.
    std::optional<QString> filtroProjeto;
    std::optional<QString> threadFixa;
    bool somenteTarefas = false;
    std::optional<QString> etiquetaDaJanela;
    std::optional<ThreadDeDemandas> atual;
    std::optional<QString> projetoEmFoco;
    std::optional<QDate> diaDaThread;
    bool noEditavelEmFoco = false;
    bool temDemandaAtual = false;
    bool projetoUsaIA = false;
    std::optional<QString> pastaComSessaoSemCanal;
    bool revisando = false;
    bool revisaoIncluiEmDia = false;
    bool mostrarEncerradas = false;
    bool tarefasRecolhidas = false;
    QList<Tarefa> tarefasCarregadas;

    // The context name's registry entry and metadata (absent: none, unreadable or not read).
    std::optional<ListaDeProjetos::Resumo> registro;
    std::optional<MarcaDoProjeto> marca;
    bool arquivado = false;

    // Outside the window.
    // Delivery through the channel on and its helper installed; read only when the focused
    // project's session was found running without the channel.
    bool canalDisponivel = false;
    std::optional<QDateTime> acordadoAte;
    QDateTime agora;
    bool inboxConfigurado = false;
    QString atalhoDaCaptura;

    // "#" and the tag in a tag window, else the project in focus.
    std::optional<QString> nome() const;

    static ContextoDosComandos de(DemandsModel &modelo);
};

namespace TabelaDeComandos {

// The rows whose conditions hold, in table order, their actions bound to the model.
QList<TiposDaJanela::Comando> montar(const ContextoDosComandos &contexto, DemandsModel &modelo);

// The query as ranking compares it: folded, spaces and tabs trimmed at both ends.
QString normalizar(const QString &busca);
// 0 (best) to 3 for a command that matches the normalised query; nothing when it does not.
std::optional<int> pontuar(const TiposDaJanela::Comando &comando, const QString &consulta);
// The commands that match a non-empty normalised query, best first, table order within a score.
QList<TiposDaJanela::Comando> ranquear(const QList<TiposDaJanela::Comando> &tabela,
                                       const QString &consulta);

// The keep-awake the rows switch: the process's own unless a test put another in.
Acordado &acordado();
void definirAcordadoParaTeste(Acordado *acordado);

} // namespace TabelaDeComandos
