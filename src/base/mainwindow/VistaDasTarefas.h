#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/mainwindow/VistaDaLista.h"
#include "base/tasks/Tarefa.h"

class ModeloDasTarefasDaJanela;

// What the tasks column shows, decided without widgets: its rows, header buttons, due texts
// and colours, the hint of tasks waiting for their hour, the row menu, the postpone
// previews, the move popover's filter and the reading of dropped text.
namespace VistaDasTarefas {

using Cor = VistaDaLista::Cor;

// --- the column

// What the column reads of its model and the view at one moment.
struct Entrada
{
    QList<Tarefa> tarefas;
    QHash<QString, QString> comecoDeProjeto;
    QString filtro;
    bool criandoTarefa = false;
    std::optional<QString> tarefaEmFoco;
    std::optional<QString> adiandoTarefa;
    std::optional<QString> confirmandoExclusao;
    std::optional<QString> migrando;
    QList<Tarefa> esperando;
    bool mostrarAntesDaHora = false;
    // "#tag" in a tag window, else the project in focus.
    std::optional<QString> assunto;
    // The project whose calendar card heads the list (see `agendaDoProjeto`), while the card
    // has events to show.
    std::optional<QString> agendaDoProjeto;
    // The journal day whose calendar events head the list (see `diaDaAgenda`), while the
    // list of events shows something.
    std::optional<QDate> eventosDoDia;
    // The task file is there and does not read: the notice naming it, shown in place of the
    // empty list's text.
    std::optional<QString> avisoDoArquivo;
};
Entrada entrada(ModeloDasTarefasDaJanela &modelo);

struct Linha
{
    enum class Tipo {
        eventosDoDia,
        agenda,
        cabecalhoDeProjeto,
        tarefa,
        migracao,
        confirmacao,
        criacao,
        adiamento,
        vazio,
        fim,
        dicaDaHora
    };
    Tipo tipo = Tipo::tarefa;
    // tarefa, migracao, confirmacao, adiamento and a creation line under a task: that task.
    Tarefa tarefa;
    // agenda and cabecalhoDeProjeto: the project; vazio and dicaDaHora: the text.
    QString texto;

    bool operator==(const Linha &) const = default;
};
QList<Linha> linhas(const Entrada &entrada);

// A row of `linhas` that points at what it shows instead of holding a copy: what the column's
// model looks its kept rows over with, copying only the rows it takes in.
struct LinhaDaEntrada
{
    Linha::Tipo tipo;
    // Into the entry's tasks; null for a row without a task.
    const Tarefa *tarefa;
    // Null for a row without a text.
    const QString *texto;

    Linha linha() const;
};
// The rows of `linhas`, valid while the entry lives unchanged.
class LinhasDaEntrada
{
public:
    explicit LinhasDaEntrada(const Entrada &entrada);
    // The rows point at texts made here.
    Q_DISABLE_COPY_MOVE(LinhasDaEntrada)

    qsizetype size() const { return qsizetype(m_linhas.size()); }
    const LinhaDaEntrada &at(qsizetype i) const { return m_linhas[size_t(i)]; }
    // The first row of each kind (by the kind's number); -1 for a kind without rows.
    using Primeiras = std::array<int, size_t(Linha::Tipo::dicaDaHora) + 1>;
    const Primeiras &primeiras() const { return m_primeiras; }

private:
    // The texts of the rows that the entry does not hold.
    QString m_vazio;
    QString m_dica;
    std::vector<LinhaDaEntrada> m_linhas;
    Primeiras m_primeiras;
};

// The list is the journal.
bool ehDiario(const std::optional<QString> &assunto);
// The project whose coming calendar events head the list: a project other than the journal,
// in a window that is neither task-only nor a tag's, while no search is typed.
std::optional<QString> agendaDoProjeto(const std::optional<QString> &assunto,
                                       bool janelaDeEtiqueta,
                                       bool somenteTarefas,
                                       const QString &filtro);

// The day whose calendar events head the journal's list: the day of the shown journal
// thread, while the column's calendar is switched on.
std::optional<QDate> diaDaAgenda(const std::optional<QString> &assunto,
                                 bool agendaNasTarefas,
                                 const std::optional<QDate> &diaDaThread);

// The thread line continues under the row: a next row exists and it is not a section.
bool temFioAbaixo(const QList<Tarefa> &tarefas, const QString &id);
// For lists gathered from several projects, the first row of each project with its name.
QHash<QString, QString> comecoDeProjeto(const QList<Tarefa> &tarefas,
                                        const QHash<QString, QString> &projetoDaTarefa);

QString textoDoVazio(const QString &filtro);

struct DicaDaHora
{
    QString texto;
    QString botao;
};
std::optional<DicaDaHora> dicaDaHora(const QList<Tarefa> &esperando, bool mostrarAntesDaHora);

struct BotaoDoCabecalho
{
    enum class Tipo { busca, agenda, secao, tarefa, recolher };
    Tipo tipo = Tipo::busca;
    QString simbolo;
    QString acessivel;
    QString ajuda;
    Cor cor = Cor::secundaria;
    bool operator==(const BotaoDoCabecalho &) const = default;
};
QList<BotaoDoCabecalho> botoesDoCabecalho(const std::optional<QString> &assunto,
                                          bool janelaDeEtiqueta,
                                          bool somenteTarefas,
                                          const QString &filtro,
                                          bool agendaNasTarefas);

// The project header's symbol.
QString simboloDoProjeto(const QString &projeto);

// --- one row

// The indent level drawn: 0 without a level, else clamped to 0…3.
int recuo(const Tarefa &tarefa);
bool mostrarRecuar(const Tarefa &tarefa, std::optional<int> teto);
bool mostrarDesfazerRecuo(const Tarefa &tarefa);
// A row without date, recurrence or tags has no marks line.
bool temMarcas(const Tarefa &tarefa);

QString quandoVence(const QDateTime &data, bool comHora, const QDateTime &agora);
Cor corDoVencimento(const QDateTime &data, bool feita, const QDateTime &agora);

// The attachments' tooltip and the link icon.
QString dicaDosAnexos(const Tarefa &tarefa);
// The link as a URL, when it makes one.
std::optional<QUrl> enderecoDoLink(const Tarefa &tarefa);
QString simboloDoLink(const QUrl &url);

struct ItemDoMenu
{
    enum class Acao {
        editar,
        divisor,
        alternarConclusao,
        adiarHoje,
        adiarAmanha,
        adiarSemana,
        escolherData,
        tirarData,
        etiquetas,
        abrirLink,
        migrarAberta,
        migrarNova,
        orquestrador,
        subir,
        descer,
        apagar
    };
    Acao acao = Acao::divisor;
    QString titulo;
    // Items of the "Adiar" submenu.
    bool noAdiar = false;
};
QList<ItemDoMenu> itensDoMenu(const Tarefa &tarefa);

// --- postponing

struct Previa
{
    QString texto;
    Cor cor = Cor::terciaria;

    bool operator==(const Previa &) const = default;
};
// The day as the postpone previews name it ("14/11/25 - Sex").
QString textoDoDia(const QDateTime &dia);
Previa previaDaLinha(const QString &texto, const QDateTime &agora);
Previa
previaDoPopover(const QString &texto, const std::optional<QString> &erro, const QDateTime &agora);

// --- moving

// The names that hold the search (trimmed of spaces and tabs, case and accents folded), in
// their order.
QStringList filtrarProjetos(const QString &busca, const QStringList &projetos);

// --- drops

enum class Alvo { threadAberta, threadNova };
QString rotuloDoDestino(Alvo alvo, const std::optional<QString> &tituloDaThread);
QString linhaDoArraste(Alvo alvo, const QStringList &tipos);

struct TextoSolto
{
    // A file to read, else the text is a dragged task's id.
    std::optional<QUrl> arquivo;
    QString texto;
};
TextoSolto lerTextoSolto(const QString &texto);

} // namespace VistaDasTarefas

// A row holds Qt's shared values and optionals of them, none pointing into itself: a long list
// of rows grows, and takes a row in or out mid-list, by moving bytes rather than every row.
Q_DECLARE_TYPEINFO(VistaDasTarefas::Linha, Q_RELOCATABLE_TYPE);
