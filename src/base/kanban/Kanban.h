#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One configured column of a project's kanban board.
struct ColunaDoKanban
{
    enum class Tipo { execucao, referencia, concluidas };

    QString nome;
    Tipo tipo = Tipo::execucao;
    std::optional<QString> agente;

    bool operator==(const ColunaDoKanban &) const = default;

    static QString textoDoTipo(Tipo tipo);
    static std::optional<Tipo> tipoDoTexto(const QString &texto);

    // Fails when "nome" or "tipo" is missing or mistyped, or "tipo" names no kind.
    static std::optional<ColunaDoKanban> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
};

namespace Kanban {

// The older layout: a list of column names and the optional name of its done column.
QList<ColunaDoKanban> colunas(const QStringList &deNomes, const std::optional<QString> &concluidas);

struct Trecho
{
    QString texto;
    std::optional<QString> relato;
};

// The requests and reports of a thread as one text, cut in the middle beyond `limite` characters.
QString textoDaThread(const QList<Trecho> &trechos, qsizetype limite);

// The state a card shows.
enum class Situacao { emExecucao, aguardandoVoce, naoEntregue, concluida, registro, arquivada, enviando };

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
};

} // namespace Kanban

// Where each card sits, in kanban.json in the data folder (thread key -> place), shared by
// every board of the process. Read once per process; a file that cannot be read or decoded
// reads as no places.
namespace LugaresDoKanban {

struct Lugar
{
    std::optional<QString> coluna;
    std::optional<double> posicao;
    // The board the thread was handed to, in place of its own project's.
    std::optional<QString> quadro;
    std::optional<QString> agente;

    bool operator==(const Lugar &) const = default;
};

QString url();
const QHash<QString, Lugar> &todos();
// Decodes the file's bytes; nothing when any member has the wrong type.
std::optional<QHash<QString, Lugar>> decodificado(const QByteArray &bytes);
// Forgets the cache (each test has its own data folder).
void redefinirParaTeste();

} // namespace LugaresDoKanban

// What a board window receives from the main window it was opened from.
struct LigacoesDoKanban
{
    std::function<QList<Kanban::Cartao>()> cartoes;
    std::function<void(const QString &chave, bool encerrada)> arquivar;
    std::function<void(const QString &chave, const QString &titulo)> renomear;
    std::function<void(const QString &chave)> abrir;
    std::function<QString(const QString &projeto)> novaChave;
    std::function<void(const QString &projeto,
                       const QString &chave,
                       const std::optional<QString> &pai,
                       const QString &texto,
                       bool manual)>
        despachar;
    std::function<bool(const QString &destino)> pedeInformacoes;
    std::function<void(const QString &chave, std::function<void(const QString &)> concluir)> resumir;
    std::function<QStringList()> agentes;
};
