#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "base/assistant/EstadoDoClaude.h"
#include "base/assistant/PecasDoAssistente.h"
#include "base/projects/ProjetoNovo.h"

// The first-run assistant's state for one opening of its window: the three steps (where the
// data lives, the coding agent's command line, the first project with the shortcuts), the
// only transitions between them, the 2 s re-check of the command line, finishing, and what
// the dark side column shows. The window only draws it and forwards the user's actions.
class AssistenteDaPrimeiraAbertura final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AssistenteDaPrimeiraAbertura)

public:
    enum class Passo {
        conta = 0,
        claude = 1,
        fim = 2,
    };
    enum class Escolha {
        local,
        comConta,
    };

    struct Estado
    {
        Passo passo = Passo::conta;
        Escolha escolha = Escolha::local;
        bool entrando = false;
        std::optional<QString> aviso;
        EstadoDoClaude claude;
        bool copiado = false;
        QString nomeDoProjeto;
        QString objetivoDoProjeto;
        QString descricaoDoProjeto;
        std::optional<ProjetoNovo> projeto;
        std::optional<QString> erroDoProjeto;
        bool semProjeto = false;

        bool operator==(const Estado &) const = default;
    };

    // What the side column shows, in the order its table decides.
    enum class Situacao {
        nosOutrosAparelhos, // first step, signed in
        comConta,           // first step, "Com conta" selected
        local,              // first step, "Local" selected
        claude,             // the command-line step
        comoFunciona,       // last step, the project form
        ondeEncontrar,      // last step, the final card
    };
    struct Ilustracao
    {
        bool macNoDestaque = false; // the accent colour, else the secondary one
        bool iphone = false;
        bool iphoneTracejado = false;
        bool nuvem = false;
        bool terminal = false;

        bool operator==(const Ilustracao &) const = default;
    };
    struct Etapa
    {
        int numero = 0;
        QString titulo;
        QString texto;
    };

    static constexpr int kTiqueMs = 2000;
    static constexpr int kLimiteDaVersaoMs = 10000;
    inline static const QString kConcluida = QStringLiteral("primeiraAberturaConcluida");

    explicit AssistenteDaPrimeiraAbertura(PecasDoAssistente pecas, QObject *parent = nullptr);
    ~AssistenteDaPrimeiraAbertura() override;

    const Estado &estado() const { return m_estado; }
    Passo passo() const { return m_estado.passo; }
    std::optional<ContaDoVexhall::Sessao> sessao() const;
    bool tentativaInterrompida() const;
    bool chaveCriada() const;
    bool sincroniaLigada() const;

    // ---- where the data lives
    void escolher(Escolha escolha);
    void entrar(ContaDoVexhall::Modo modo, bool limpo);
    void trocarConta();
    bool podeContinuarDaConta() const;
    void continuarDaConta();

    // ---- the coding agent's command line
    // A fresh reading; the version is run for when missing, one run per path at a time.
    void atualizarClaude();
    void voltarDoClaude();
    bool podeContinuarDoClaude() const;
    void continuarDoClaude();
    // The install command onto the clipboard.
    void copiarInstalacao();
    void abrirTerminal();
    // Opens a terminal running the command line, which leads through its own sign-in.
    void entrarNoClaude();
    // Runs of `--version` still waiting for their program.
    int versoesEmAndamento() const { return int(m_versoes.size()); }

    // ---- the first project
    void setNomeDoProjeto(const QString &nome);
    void setObjetivoDoProjeto(const QString &objetivo);
    void setDescricaoDoProjeto(const QString &descricao);
    // The name holds something other than spaces and tabs.
    bool podeCriarProjeto() const;
    // "~/projects/<slug>" while the name can be created.
    std::optional<QString> previaDaPasta() const;
    void criarProjeto();
    void comecarSemProjeto();
    void voltarAoFormulario();
    bool mostrandoFormulario() const;
    // The hot keys' specifications as configured (config.json read at each call).
    static QString atalhoDoDitado();
    static QString atalhoDoTexto();
    // The first shortcut row's text, with the project's name or without one.
    static QString textoDoDitado(const std::optional<QString> &exemplo);

    // Records completion, logs it and closes the window.
    void concluir();

    // ---- the side column
    Situacao situacao() const;
    std::optional<Ilustracao> ilustracao() const;
    static QString tituloDaSituacao(Situacao situacao);
    static QString corpoDaSituacao(Situacao situacao);
    static QStringList itensDaSituacao(Situacao situacao);
    static QList<Etapa> etapas();
    // Segment i of the progress bar is lit while i is not above the step's number.
    bool segmentoAceso(int indice) const;

signals:
    void mudou();
    // The application's answers to the assistant: the project it made, and its end.
    void projetoCriado(const QString &nome);
    void concluido();

private:
    struct Versao;

    void tique();
    void lerVersao(const QString &caminho);
    void mudar(const std::function<void(Estado &)> &mudanca);

    PecasDoAssistente m_pecas;
    Estado m_estado;
    std::map<QString, std::unique_ptr<Versao>> m_versoes;
    quint64 m_proximaVersao = 0;
};
