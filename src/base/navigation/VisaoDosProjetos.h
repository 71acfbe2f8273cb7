#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

#include "base/core/Collation.h"
#include "base/core/ParesDeCaracteres.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/projects/MarcaDoProjeto.h"

class DemandsModel;

// The projects overview: every registered project with its open tasks and threads, what waits
// for the user and when it last moved, grouped into sections and ordered by a chosen rule.
// One model for the whole application; each main window draws it, only the window that opened
// it shows it, and that window's key dispatch hands it every key while it is open.
class VisaoDosProjetos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VisaoDosProjetos)

public:
    enum class Ordem { atividade, nome, pendencias };

    // One project as the overview shows it; identified by its folder.
    struct Item
    {
        QString nome;
        QString pasta;
        QString icone;
        bool profissional = false;
        QString descricao;
        MarcaDoProjeto::Tipo tipo = MarcaDoProjeto::Tipo::projeto;
        bool favorito = false;
        bool arquivado = false;
        bool comIA = true;
        int tarefasAbertas = 0;
        int threadsAbertas = 0;
        int aguardandoVoce = 0;
        int emExecucao = 0;
        std::optional<QDateTime> ultimaAtividade;

        const QString &id() const { return pasta; }
        bool operator==(const Item &) const = default;
    };

    struct Secao
    {
        QString titulo;
        QList<Item> itens;
        bool operator==(const Secao &) const = default;
    };

    // A key as the overview reads it: its key code (36 Return, 53 Esc, 123-126 arrows...),
    // ⌘ and ⌃, and its characters with every modifier but shift ignored.
    struct Tecla
    {
        int codigo = -1;
        bool comando = false;
        bool controle = false;
        QString caracteres;
    };

    // What a key does, by the overview's key table.
    struct Resposta
    {
        enum class Acao {
            nenhuma,
            abrir,
            engolir,
            limparBusca,
            fechar,
            mover,
            editar,
            kanban,
            grade
        };
        Acao acao = Acao::nenhuma;
        // For `mover`.
        int passo = 0;
        // The key was used (it goes no further).
        bool usada = false;
        bool operator==(const Resposta &) const = default;
    };

    static VisaoDosProjetos &shared();

    // --- observed state

    bool aberta() const { return m_aberta; }
    // The number of the window it was opened from; none when no window was known.
    const std::optional<qint64> &janelaDona() const { return m_janelaDona; }
    const QString &busca() const { return m_busca; }
    // The focused position in `emOrdem`.
    int emFoco() const { return m_emFoco; }
    Ordem ordem() const { return m_ordem; }
    bool emGrade() const { return m_emGrade; }
    bool mostrarArquivados() const { return m_mostrarArquivados; }
    // Built at each opening, in registry order.
    const QList<Item> &itens() const { return m_itens; }

    void setAberta(bool aberta);
    // A different text focuses the first item.
    void setBusca(const QString &busca);
    void setEmFoco(int emFoco);
    // Saved as "projetos.ordem"; the first item takes the focus, also for the same order.
    void setOrdem(Ordem ordem);
    // Saved as "projetos.grade"; the focus stays.
    void setEmGrade(bool emGrade);
    // The first item takes the focus; not saved.
    void setMostrarArquivados(bool mostrar);

    // Grid columns, written by the screen from its width; the arrows move by it in the grid.
    int colunas() const { return m_colunas; }
    void setColunas(int colunas) { m_colunas = colunas; }
    // The main window model given to the last opening; gone once that window is.
    DemandsModel *modelo() const;

    // --- derived, computed at every read

    QList<Secao> secoes() const;
    QList<Item> emOrdem() const;
    std::optional<Item> atual() const;

    // --- operations

    // Opens the overview for that window: the items built afresh, the search cleared.
    void abrir(DemandsModel &modelo);
    // One key while the overview is open; true when it was used.
    bool tratar(const Tecla &tecla);
    // Without wrapping.
    void mover(int passo);
    // Nothing: the focused item. Each closes the overview and acts through the window model;
    // without an item or a window model it only beeps.
    void abrirProjeto(const std::optional<Item> &item = std::nullopt);
    void editar(const std::optional<Item> &item = std::nullopt);
    void kanban(const std::optional<Item> &item = std::nullopt);
    void mapaMental(const std::optional<Item> &item = std::nullopt);

    // --- pure parts

    static QList<Secao>
    secoes(const QList<Item> &itens, const QString &busca, Ordem ordem, bool comArquivados);
    // One item per registered folder, from the registry, each folder's metadata, the task
    // file and the given threads.
    static QList<Item> montar(const QList<ThreadDeDemandas> &threads, const QDateTime &agora);
    // Reads the registry and each project's own file on one of the pool's threads, keeping
    // the files by signature with their descriptions folded and the registry's projects with
    // their names folded and keyed, so a later `montar` reads and folds only what changed
    // since.
    static void lerAdiante();
    static Resposta resposta(const Tecla &tecla, bool emGrade, bool buscaVazia, int colunas);
    // Whether `a` sorts before `b` in that order.
    static bool antes(const Item &a, const Item &b, Ordem ordem);
    // Grid columns that fit a width: 250 wide at least, 12 apart, 18 of margin each side.
    static int colunasPara(qreal largura);

    static QList<Ordem> ordens();
    static QString valor(Ordem ordem);
    // Any other text: none.
    static std::optional<Ordem> ordemDoValor(const QString &valor);
    // "Atividade recente", "Nome", "Pendências", translated.
    static QString rotulo(Ordem ordem);

    // The last activity as the overview says it, relative to `agora`, short style, in the
    // interface's language ("há 3 h", "3 hr. ago").
    static QString relativo(const QDateTime &data, const QDateTime &agora);

    // The key window's number; set by the window layer (unset: no window known).
    static inline std::function<std::optional<qint64>()> numeroDaJanelaChave;
    // The current moment; tests replace it.
    static inline std::function<QDateTime()> agora;

    // Back to the state at launch, reading the saved order and layout again.
    void redefinirParaTeste();

signals:
    void mudou();

private:
    struct Montagem;
    // `montar`, with what the sections fold and key of each item.
    static Montagem montarComDobras(const QList<ThreadDeDemandas> &threads, const QDateTime &agora);
    // The sections of the items at `posicoes`; `ordenadas` when they are already stably sorted
    // by `ordem`.
    static QList<Secao> secoesDe(const QList<Item> &itens,
                                 const std::vector<qsizetype> &posicoes,
                                 Ordem ordem,
                                 bool comArquivados,
                                 bool ordenadas);
    VisaoDosProjetos();
    // The size of `emOrdem`, without copying it.
    int quantosEmOrdem() const;
    bool acao(const std::optional<Item> &item);

    bool m_aberta = false;
    std::optional<qint64> m_janelaDona;
    QString m_busca;
    int m_emFoco = 0;
    Ordem m_ordem = Ordem::atividade;
    bool m_emGrade = true;
    bool m_mostrarArquivados = false;
    QList<Item> m_itens;
    // Each item's name and description folded, and the items sorted by `ordem`, made again
    // only when `m_itens` is another list, the order another or the locale changed: folding
    // every description and comparing names in the locale at each key cost most of it. The
    // sorted positions that hold the last queries, and the groups the current one falls
    // into, are kept with them: a query that grows tests only the items of one it holds, one
    // taken back finds its items again, and a read with nothing changed copies nothing.
public:
    // Which pairs of neighbouring characters an item's folded name and description hold: a key
    // passes by most long descriptions without looking through them.
    using Pares = ParesDeCaracteres;

private:
    // The items of an opening, with each one's name and description folded and its name keyed
    // as the sections fold and key them, in that locale.
    struct Montagem
    {
        QList<Item> itens;
        QLocale locale;
        QList<std::pair<QString, QString>> textos;
        // Each item's name and description together, as `textos` holds them.
        std::vector<Pares> pares;
        // Each name keyed for the order's comparisons of names, and the positions in the
        // names' order.
        std::vector<Utils::Strings::ChaveNatural> chaves;
        std::vector<qsizetype> porNome;
    };
    // An opening's folds and keys, with what the last queries found among them.
    struct Dobrados : Montagem
    {
        struct Casados
        {
            QString termo;
            std::vector<qsizetype> posicoes;
            // Its groups as last made, with the archived shown or not.
            std::optional<bool> comArquivados;
            std::array<QList<Item>, 4> grupos;
        };
        std::optional<Ordem> ordem;
        std::vector<qsizetype> emOrdem;
        // The latest last.
        std::vector<Casados> lembrados;
        std::optional<QString> termo;
        std::vector<qsizetype> casados;
        std::optional<bool> comArquivados;
        // Favourites, personal, professional and archived, each in order.
        std::array<QList<Item>, 4> grupos;
    };
    mutable Dobrados m_dobrados;
    int m_colunas = 3;
    QPointer<DemandsModel> m_modelo;
};
