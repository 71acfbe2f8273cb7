#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/kanban/LugaresDoKanban.h"
#include "base/projects/ColunaDoKanban.h"

struct Tarefa;

namespace Kanban {

// ColunaDoKanban::doLayoutAntigo: the columns of the older layout.
QList<ColunaDoKanban> colunas(const QStringList &deNomes, const std::optional<QString> &concluidas);

struct Trecho
{
    QString texto;
    std::optional<QString> relato;
};

// The requests and reports of a thread as one text, cut in the middle beyond `limite` characters.
QString textoDaThread(const QList<Trecho> &trechos, qsizetype limite);

// The state a card shows.
enum class Situacao {
    emExecucao,
    aguardandoVoce,
    naoEntregue,
    concluida,
    registro,
    arquivada,
    enviando
};

// One card of a board: a thread of the project, or one handed over to it.
struct Cartao
{
    QString id;
    QString titulo;
    Situacao situacao = Situacao::emExecucao;
    int demandas = 0;
    bool arquivada = false;
    QDateTime abertaEm;
    QDateTime ultimaEm;
    std::optional<QString> coluna;
    std::optional<double> posicao;
    QString quando;
    std::optional<QString> agente;

    bool operator==(const Cartao &) const = default;

    // The stored position, or, for a card never placed, minus its opening in seconds since
    // 2001-01-01 UTC: unplaced cards sort newest first on the same scale.
    double chaveDeOrdem() const;
};

// One column as the board shows it.
struct Coluna
{
    QString nome;
    ColunaDoKanban::Tipo tipo = ColunaDoKanban::Tipo::execucao;
    std::optional<QString> agente;
    QList<Cartao> cartoes;
    // Cards of a done column beyond the newest twenty.
    int escondidas = 0;

    bool operator==(const Coluna &) const = default;
};

struct Destino
{
    QString coluna;
    std::optional<double> posicao;

    bool operator==(const Destino &) const = default;
};

// The most cards a done column shows.
inline constexpr int kCartoesNaColunaDeConcluidas = 20;

QList<Coluna> montar(const QList<ColunaDoKanban> &colunas, const QList<Cartao> &cartoes);
// Where new threads go: the first execution column, else the first that is not done, else 0.
int entrada(const QList<ColunaDoKanban::Tipo> &tipos);
// The position between two neighbours; nothing without either.
std::optional<double> posicao(const Cartao *antes, const Cartao *depois);
// Column and position for `cartao` moved into column `coluna` (a valid index) before the card
// `antesDe`, or at the end; the moving card is left out of the neighbours.
Destino destino(const QString &cartao,
                int coluna,
                const std::optional<QString> &antesDe,
                const QList<Coluna> &em);
// Trimmed, without empty names and without exact repeats, in their order.
QStringList limpas(const QStringList &nomes);
// The task sidebar's rows: open rows; a filter keeps matching tasks only, no filter drops
// headers with no open task under them.
QList<Tarefa> linhasDaLateral(const QList<Tarefa> &tarefas, const QString &filtro);

} // namespace Kanban

// What a board window receives from the main window it was opened from.
class LigacoesDoKanban
{
public:
    virtual ~LigacoesDoKanban() = default;

    virtual QList<Kanban::Cartao> cartoes() = 0;
    virtual void arquivar(const QString &chave, bool encerrada) = 0;
    virtual void renomear(const QString &chave, const QString &titulo) = 0;
    virtual void abrir(const QString &chave) = 0;
    virtual QString novaChave(const QString &projeto) = 0;
    virtual void despachar(const QString &projeto,
                           const QString &chave,
                           const std::optional<QString> &titulo,
                           const QString &texto,
                           bool manual)
        = 0;
    virtual bool pedeInformacoes(const QString &destino) = 0;
    // `concluir` gets the thread's hand-off summary (empty when there is none) once.
    virtual void resumir(const QString &chave, std::function<void(const QString &)> concluir) = 0;
    virtual QStringList agentes() = 0;
};
