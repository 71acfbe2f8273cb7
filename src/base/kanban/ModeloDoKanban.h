#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "base/kanban/Kanban.h"
#include "base/tasks/Tarefa.h"

// A hand-off waiting for the user's instructions for the receiving agent.
struct RepasseDoKanban
{
    Kanban::Cartao cartao;
    QString agente;
    int coluna = 0;
    std::optional<QString> antesDe;

    bool operator==(const RepasseDoKanban &) const = default;
};

// One line of the column editor.
struct LinhaDeColuna
{
    QUuid id;
    // The column's name when the editor opened; nothing for a line added since.
    std::optional<QString> antigo;
    QString nome;
    ColunaDoKanban::Tipo tipo = ColunaDoKanban::Tipo::execucao;
    // A role agent ("@…") or a project; nothing means the board's own project.
    std::optional<QString> agente;

    bool operator==(const LinhaDeColuna &) const = default;
};

// What the views of a board draw.
struct EstadoDoKanban
{
    QList<Kanban::Coluna> colunas;
    int colunaEmFoco = 0;
    std::optional<QString> cartaoEmFoco;
    std::optional<QString> aviso;
    std::optional<int> criandoEm;
    bool criandoTarefa = false;
    int tarefasCriadas = 0;
    std::optional<QString> renomeando;
    std::optional<RepasseDoKanban> repasse;
    std::optional<QString> avisoDoRepasse;
    std::optional<QList<LinhaDeColuna>> linhas;
    std::optional<QUuid> linhaEmFoco;
    std::optional<QString> avisoDasColunas;
    // The places file, or the project's metadata, did not read: why, while the board shows
    // cards in their own columns (the default columns for the metadata).
    std::optional<QString> avisoDoArquivo;
    std::optional<QUuid> escolhendoAgente;
    QString buscaDoAgente;
    int agenteDestacado = 0;
    bool lateralAberta = true;
    bool focoNaLateral = false;
    std::optional<QString> tarefaEmFoco;
    bool filtrando = false;
    QList<Tarefa> tarefas;

    bool operator==(const EstadoDoKanban &) const = default;
};

// What a board needs besides its hooks: the time, the deferral of calls into the main window
// and the beep. Tests put their own clock and count the beeps.
class AmbienteDoKanban
{
public:
    virtual ~AmbienteDoKanban() = default;
    virtual QDateTime relogio() = 0;
    // Runs the block later, after the board has redrawn.
    virtual void adiar(std::function<void()> bloco) = 0;
    virtual void bipe() = 0;

    // The wall clock, 50 ms on the event loop, the system beep.
    static std::shared_ptr<AmbienteDoKanban> padrao();
};

struct Tecla;

// What the board's keys need of the window they were typed in.
class JanelaDoKanban
{
public:
    virtual ~JanelaDoKanban() = default;
    // Puts a line break into the text field that has the keyboard; false when none has it.
    virtual bool quebrarLinha() const = 0;
    // Closes the window the keys came from, which only that window knows.
    virtual void fechar() const = 0;
};

// The model of one project's board window: the built columns, the focus, the board's dialogs
// and the links into the main window's threads.
class ModeloDoKanban final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDoKanban)

public:
    struct Enviando
    {
        Kanban::Cartao cartao;
        QDateTime desde;
    };

    // How long a provisional card waits for its thread.
    static constexpr qint64 kEsperaDoProvisorioSegundos = 180;
    // Reloads slower than this are logged.
    static constexpr qint64 kRecargaLentaMs = 50;
    static inline const QString kChaveDaLateral = QStringLiteral("kanban.lateral");

    ModeloDoKanban(const QString &projeto,
                   std::shared_ptr<LigacoesDoKanban> ligacoes,
                   std::shared_ptr<AmbienteDoKanban> ambiente,
                   QObject *parent = nullptr);
    ~ModeloDoKanban() override;

    const EstadoDoKanban &estado() const { return m_e; }
    const QString &projeto() const { return m_projeto; }
    const QList<Kanban::Cartao> &reais() const { return m_reais; }
    const QList<Enviando> &enviando() const { return m_enviando; }
    const QList<ColunaDoKanban> &configuradas() const { return m_configuradas; }

    // The columns a board gets when its project has no usable list.
    static QList<ColunaDoKanban> colunasPadrao();

    // --- loading
    void recarregar();
    // The periodic check: the task file, and provisional cards past their wait.
    void conferir();
    void montar();
    void montarLateral();

    // --- focus and navigation
    void focar(const QString &cartao, int coluna);
    void focar(int coluna);
    void andarNaColuna(int passo);
    void andarEntreColunas(int passo);
    void sairDaLateralParaOQuadro();
    void andarNaLateral(int passo);
    void alternarLateral();
    void definirLateralAberta(bool aberta);
    void definirFocoNaLateral(bool foco);
    // The keyboard moves into the sidebar, on this task.
    void focarTarefa(const QString &id);
    void definirFiltrando(bool filtrando);
    void definirFiltro(const QString &filtro);
    const QString &filtro() const { return m_filtro; }

    QList<Kanban::Cartao> cartoesEmFoco() const;
    std::optional<int> indiceEmFoco() const;
    QList<Tarefa> tarefasDaLateral() const;
    std::optional<int> arquivo() const;
    int entrada() const;
    int totalDeThreads() const;
    int aguardandoVoce() const;

    // --- keys
    // A key typed in the board window; true when the board used it (the key goes no further).
    bool tratar(const Tecla &tecla, const JanelaDoKanban &janela);
    // How long a lone "g" waits for the second one.
    static constexpr qint64 kEsperaDoSegundoGMs = 450;
    const std::optional<QDateTime> &primeiroG() const { return m_primeiroG; }

    // --- moves and hand-off
    void mover(const QString &chave, int coluna, const std::optional<QString> &antesDe);
    void confirmarRepasse();
    void cancelarRepasse();
    void definirTextoDoRepasse(const QString &texto) { m_textoDoRepasse = texto; }
    const QString &textoDoRepasse() const { return m_textoDoRepasse; }
    // Cards whose hand-off summary is still being made.
    bool estaRepassando(const QString &chave) const { return m_repassando.contains(chave); }

    // --- card and task actions
    void moverEntreColunas(int passo);
    void moverNaColuna(int passo);
    void alternarArquivamento(const QString &chave);
    void abrir(const QString &chave);
    void abrirRenome(const QString &chave);
    void confirmarRenome();
    void cancelarRenome();
    void definirTextoDoTitulo(const QString &texto) { m_textoDoTitulo = texto; }
    const QString &textoDoTitulo() const { return m_textoDoTitulo; }
    void abrirCriacao(std::optional<int> coluna = std::nullopt);
    void confirmarCriacao();
    void cancelarCriacao();
    void definirTextoNovo(const QString &texto) { m_textoNovo = texto; }
    const QString &textoNovo() const { return m_textoNovo; }
    void abrirCriacaoDeTarefa();
    void confirmarCriacaoDeTarefa();
    void cancelarCriacaoDeTarefa();
    void definirTextoDaTarefa(const QString &texto) { m_textoDaTarefa = texto; }
    const QString &textoDaTarefa() const { return m_textoDaTarefa; }
    bool transformar(const QString &tarefa, int coluna, const std::optional<QString> &antesDe);

    // --- column editing
    void abrirColunas();
    void fecharColunas();
    void acrescentarColuna();
    void tirarColuna(const QUuid &id);
    void definirTipo(ColunaDoKanban::Tipo tipo, const std::optional<QUuid> &da);
    void definirNome(const QString &nome, const QUuid &da);
    void moverColuna(const std::optional<QUuid> &id, int passo);
    void focarLinha(const QUuid &id);
    void abrirAgente(const std::optional<QUuid> &da);
    void fecharAgente();
    void definirBuscaDoAgente(const QString &busca);
    void definirAgenteDestacado(int indice);
    QStringList agentesParaEscolher() const;
    void escolherAgente(const QString &agente);
    void guardarColunas();

signals:
    // Once per operation that changed what the views draw.
    void mudou();

private:
    class Mudanca;
    friend class Mudanca;

    std::optional<Kanban::Cartao> cartaoNoQuadro(const QString &chave) const;
    std::optional<QString> agenteDoRepasse(const Kanban::Cartao &cartao, int coluna) const;
    void repassar(const Kanban::Cartao &cartao,
                  const QString &agente,
                  int coluna,
                  const std::optional<QString> &antesDe,
                  const std::optional<QString> &instrucoes);
    QString criar(const std::optional<QString> &titulo,
                  const QString &texto,
                  int coluna,
                  const std::optional<QString> &antesDe);
    // Stores the new thread's place and shows its card until the thread arrives.
    void guardarProvisorio(const QString &chave,
                           const QString &titulo,
                           const LugaresDoKanban::Lugar &lugar,
                           const std::optional<QString> &agente);
    // The stored columns, else the defaults; sets `m_avisoDaMarca` for a metadata file that is
    // there and does not read.
    QList<ColunaDoKanban> lerColunas();
    LinhaDeColuna *linha(const QUuid &id);
    void avisarFalha(const QString &aviso);
    // The notice of a places file that may not be written, with a beep; nothing otherwise.
    std::optional<QString> recusaDosLugares();

    const QString m_projeto;
    // Shared with the calls the board defers until it has redrawn.
    const std::shared_ptr<LigacoesDoKanban> m_ligacoes;
    const std::shared_ptr<AmbienteDoKanban> m_ambiente;

    EstadoDoKanban m_e;
    int m_profundidade = 0;
    EstadoDoKanban m_antes;

    QString m_textoDaTarefa;
    QString m_textoNovo;
    QString m_textoDoTitulo;
    QString m_textoDoRepasse;
    QStringList m_projetosParaAgente;
    QStringList m_agentesComFuncao;
    QString m_filtro;
    QList<Enviando> m_enviando;
    QList<Kanban::Cartao> m_reais;
    QList<ColunaDoKanban> m_configuradas;
    std::optional<QString> m_avisoDaMarca;
    std::optional<QString> m_assinaturaDasTarefas;
    QSet<QString> m_repassando;
    std::optional<QDateTime> m_primeiroG;

    bool tratarNoRepasse(const Tecla &tecla, const JanelaDoKanban &janela);
    bool tratarNasColunas(const Tecla &tecla);
    bool tratarNaEscolhaDoAgente(const Tecla &tecla);
    bool tratarNoFiltro(const Tecla &tecla);
    bool tratarNaLateral(const Tecla &tecla);
    bool tratarNoQuadro(const Tecla &tecla, const JanelaDoKanban &janela);
    void abrirFiltro();
};
