#include "base/assistant/AssistenteDaPrimeiraAbertura.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "base/agents/Sessoes.h"
#include "base/assistant/RoteiroDoTerminal.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/projects/CriadorDeProjeto.h"
#include "platform/UserDefaults.h"

struct AssistenteDaPrimeiraAbertura::Versao
{
    quint64 id = 0;
    std::unique_ptr<ExecucaoDoAssistente> execucao;
};

namespace {

bool temLetra(const QString &texto)
{
    for (const QChar c : texto) {
        if (c != u' ' && c != u'\t')
            return true;
    }
    return false;
}

} // namespace

AssistenteDaPrimeiraAbertura::AssistenteDaPrimeiraAbertura(PecasDoAssistente pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    if (!m_pecas.relogio || !m_pecas.conta || !m_pecas.criarProjeto || !m_pecas.programas)
        qFatal("AssistenteDaPrimeiraAbertura: a piece is missing");
    m_estado.claude = EstadoDoClaude::conferir();
    connect(
        m_pecas.conta.get(), &ContaDoAssistente::mudou, this, &AssistenteDaPrimeiraAbertura::mudou);
    m_pecas.relogio->aCada(std::chrono::milliseconds(kTiqueMs), this, [this] { tique(); });
}

// The runs still waiting end with their entries.
AssistenteDaPrimeiraAbertura::~AssistenteDaPrimeiraAbertura() = default;

void AssistenteDaPrimeiraAbertura::mudar(const std::function<void(Estado &)> &mudanca)
{
    Estado novo = m_estado;
    mudanca(novo);
    if (novo == m_estado)
        return;
    m_estado = std::move(novo);
    emit mudou();
}

std::optional<ContaDoVexhall::Sessao> AssistenteDaPrimeiraAbertura::sessao() const
{
    return m_pecas.conta->sessao();
}

bool AssistenteDaPrimeiraAbertura::tentativaInterrompida() const
{
    return m_pecas.conta->tentativaInterrompida();
}

bool AssistenteDaPrimeiraAbertura::chaveCriada() const
{
    return m_pecas.conta->chaveCriada();
}

bool AssistenteDaPrimeiraAbertura::sincroniaLigada() const
{
    return m_pecas.conta->sincroniaLigada();
}

// ---- Where the data lives --------------------------------------------------------------------

void AssistenteDaPrimeiraAbertura::escolher(Escolha escolha)
{
    mudar([escolha](Estado &e) {
        e.escolha = escolha;
        e.aviso.reset();
    });
}

void AssistenteDaPrimeiraAbertura::entrar(ContaDoVexhall::Modo modo, bool limpo)
{
    if (m_estado.entrando)
        return;
    mudar([](Estado &e) {
        e.entrando = true;
        e.aviso.reset();
    });
    const QPointer<AssistenteDaPrimeiraAbertura> self(this);
    const std::weak_ptr<ContaDoAssistente> conta = m_pecas.conta;
    m_pecas.conta->entrar(modo, limpo, [self, conta](const Result<void> &resultado) {
        // The sync starts for a new account even when the window closed meanwhile.
        if (const auto viva = conta.lock(); viva && resultado)
            viva->iniciarSincronia();
        if (!self)
            return;
        const bool cancelado
            = !resultado && resultado.error().code == int(ContaDoVexhall::Falha::cancelado);
        self->mudar([&](Estado &e) {
            e.entrando = false;
            if (!resultado && !cancelado)
                e.aviso = resultado.error().message;
        });
    });
}

void AssistenteDaPrimeiraAbertura::trocarConta()
{
    m_pecas.conta->sair();
}

bool AssistenteDaPrimeiraAbertura::podeContinuarDaConta() const
{
    return sessao().has_value() || m_estado.escolha == Escolha::local;
}

void AssistenteDaPrimeiraAbertura::continuarDaConta()
{
    if (m_estado.passo != Passo::conta || !podeContinuarDaConta())
        return;
    atualizarClaude();
    mudar([](Estado &e) { e.passo = Passo::claude; });
}

// ---- The coding agent's command line -----------------------------------------------------------

void AssistenteDaPrimeiraAbertura::tique()
{
    if (m_estado.passo == Passo::claude)
        atualizarClaude();
}

void AssistenteDaPrimeiraAbertura::atualizarClaude()
{
    const EstadoDoClaude fresca
        = EstadoDoClaude::comVersaoDe(EstadoDoClaude::conferir(), m_estado.claude);
    mudar([&fresca](Estado &e) { e.claude = fresca; });
    if (fresca.caminho && !fresca.versao)
        lerVersao(*fresca.caminho);
}

void AssistenteDaPrimeiraAbertura::lerVersao(const QString &caminho)
{
    // A program that never answers would otherwise pile up one run per tick.
    if (m_versoes.count(caminho))
        return;
    const quint64 id = ++m_proximaVersao;
    auto versao = std::make_unique<Versao>();
    versao->id = id;
    m_versoes[caminho] = std::move(versao);

    const QPointer<AssistenteDaPrimeiraAbertura> self(this);
    auto execucao = m_pecas.programas->rodar(
        caminho,
        {QStringLiteral("--version")},
        this,
        [self, caminho, id](const std::optional<QByteArray> &saida) {
            if (!self)
                return;
            const auto voo = self->m_versoes.find(caminho);
            if (voo == self->m_versoes.end() || voo->second->id != id)
                return;
            self->m_versoes.erase(voo);
            if (self->m_estado.claude.caminho != caminho)
                return;
            const std::optional<QString> lida
                = saida ? EstadoDoClaude::versaoDe(*saida) : std::nullopt;
            self->mudar([&lida](Estado &e) { e.claude.versao = lida; });
        });
    const auto voo = m_versoes.find(caminho);
    if (voo == m_versoes.end() || voo->second->id != id)
        return; // it answered before returning
    voo->second->execucao = std::move(execucao);
    m_pecas.relogio->depois(
        std::chrono::milliseconds(kLimiteDaVersaoMs), this, [this, caminho, id] {
            const auto ainda = m_versoes.find(caminho);
            if (ainda != m_versoes.end() && ainda->second->id == id && ainda->second->execucao)
                ainda->second->execucao->parar();
        });
}

void AssistenteDaPrimeiraAbertura::voltarDoClaude()
{
    if (m_estado.passo == Passo::claude)
        mudar([](Estado &e) { e.passo = Passo::conta; });
}

bool AssistenteDaPrimeiraAbertura::podeContinuarDoClaude() const
{
    return m_estado.claude.caminho.has_value() && m_estado.claude.conectado;
}

void AssistenteDaPrimeiraAbertura::continuarDoClaude()
{
    if (m_estado.passo == Passo::claude && podeContinuarDoClaude())
        mudar([](Estado &e) { e.passo = Passo::fim; });
}

void AssistenteDaPrimeiraAbertura::copiarInstalacao()
{
    if (QClipboard *area = QGuiApplication::clipboard()) {
        area->clear();
        area->setText(EstadoDoClaude::comandoDeInstalacao());
    }
    mudar([](Estado &e) { e.copiado = true; });
}

void AssistenteDaPrimeiraAbertura::abrirTerminal()
{
    m_pecas.programas->abrirTerminal();
}

void AssistenteDaPrimeiraAbertura::entrarNoClaude()
{
    if (!m_estado.claude.caminho)
        return;
    const Result<QString> roteiro
        = RoteiroDoTerminal::escrever(Sessoes::citar(*m_estado.claude.caminho));
    if (!roteiro) {
        Log::write(QStringLiteral("assistente: roteiro do login não gravado — ")
                   + roteiro.message());
        return;
    }
    m_pecas.programas->abrirNoTerminal(roteiro.value());
}

// ---- The first project ---------------------------------------------------------------------------

void AssistenteDaPrimeiraAbertura::setNomeDoProjeto(const QString &nome)
{
    mudar([&nome](Estado &e) { e.nomeDoProjeto = nome; });
}

void AssistenteDaPrimeiraAbertura::setObjetivoDoProjeto(const QString &objetivo)
{
    mudar([&objetivo](Estado &e) { e.objetivoDoProjeto = objetivo; });
}

void AssistenteDaPrimeiraAbertura::setDescricaoDoProjeto(const QString &descricao)
{
    mudar([&descricao](Estado &e) { e.descricaoDoProjeto = descricao; });
}

bool AssistenteDaPrimeiraAbertura::podeCriarProjeto() const
{
    return temLetra(m_estado.nomeDoProjeto);
}

std::optional<QString> AssistenteDaPrimeiraAbertura::previaDaPasta() const
{
    if (!podeCriarProjeto())
        return std::nullopt;
    return CriadorDeProjeto::comTil(CriadorDeProjeto::pastaDe(m_estado.nomeDoProjeto));
}

bool AssistenteDaPrimeiraAbertura::mostrandoFormulario() const
{
    return !m_estado.projeto && !m_estado.semProjeto;
}

void AssistenteDaPrimeiraAbertura::criarProjeto()
{
    if (m_estado.passo != Passo::fim || !mostrandoFormulario())
        return;
    const QString nome = m_estado.nomeDoProjeto.trimmed();
    if (nome.isEmpty())
        return;
    ProjetoNovo projeto;
    // Trimmed here too: the registry, the new-projects list and the main window all look
    // the project up by this one name.
    projeto.titulo = nome;
    projeto.objetivo = m_estado.objetivoDoProjeto.trimmed();
    projeto.descricao = m_estado.descricaoDoProjeto.trimmed();
    projeto.revisao = 7;
    projeto.tipo = MarcaDoProjeto::Tipo::projeto;
    projeto.comIA = true;
    if (const std::optional<QString> erro = m_pecas.criarProjeto(projeto)) {
        mudar([&erro](Estado &e) { e.erroDoProjeto = *erro; });
        return;
    }
    ProjetosNovos::marcar(nome);
    emit projetoCriado(nome);
    mudar([&projeto](Estado &e) { e.projeto = projeto; });
}

void AssistenteDaPrimeiraAbertura::comecarSemProjeto()
{
    if (m_estado.passo == Passo::fim && !m_estado.projeto)
        mudar([](Estado &e) { e.semProjeto = true; });
}

void AssistenteDaPrimeiraAbertura::voltarAoFormulario()
{
    mudar([](Estado &e) { e.semProjeto = false; });
}

QString AssistenteDaPrimeiraAbertura::atalhoDoDitado()
{
    return Config::load().hotkey;
}

QString AssistenteDaPrimeiraAbertura::atalhoDoTexto()
{
    return Config::load().textHotkey;
}

QString AssistenteDaPrimeiraAbertura::textoDoDitado(const std::optional<QString> &exemplo)
{
    if (!exemplo)
        return traduzido(QStringLiteral("fala um pedido; Enter envia"));
    return ::tr(QStringLiteral(
                    "aperte, fale \"%@, cria um README explicando o projeto\" e tecle Enter para "
                    "enviar"),
                *exemplo);
}

// ---- Finishing ----------------------------------------------------------------------------------

void AssistenteDaPrimeiraAbertura::concluir()
{
    UserDefaults::setValue(kConcluida, true);
    const QString conta = sessao() ? QStringLiteral("com conta") : QStringLiteral("local");
    const QString claude
        = podeContinuarDoClaude() ? QStringLiteral("pronto") : QStringLiteral("ausente");
    const QString projeto
        = m_estado.projeto ? m_estado.projeto->titulo.trimmed() : QStringLiteral("nenhum");
    Log::write(QStringLiteral("primeira abertura: concluída (") + conta
               + QStringLiteral(", claude ") + claude + QStringLiteral(", projeto ") + projeto
               + u')');
    emit concluido();
}

// ---- The side column ------------------------------------------------------------------------------

AssistenteDaPrimeiraAbertura::Situacao AssistenteDaPrimeiraAbertura::situacao() const
{
    switch (m_estado.passo) {
    case Passo::conta:
        if (sessao())
            return Situacao::nosOutrosAparelhos;
        return m_estado.escolha == Escolha::comConta ? Situacao::comConta : Situacao::local;
    case Passo::claude:
        return Situacao::claude;
    case Passo::fim:
        break;
    }
    return mostrandoFormulario() ? Situacao::comoFunciona : Situacao::ondeEncontrar;
}

std::optional<AssistenteDaPrimeiraAbertura::Ilustracao>
AssistenteDaPrimeiraAbertura::ilustracao() const
{
    Ilustracao figura;
    switch (situacao()) {
    case Situacao::nosOutrosAparelhos:
        figura.macNoDestaque = true;
        figura.iphone = true;
        figura.iphoneTracejado = true;
        return figura;
    case Situacao::comConta:
        figura.iphone = true;
        figura.nuvem = true;
        return figura;
    case Situacao::local:
        return figura;
    case Situacao::claude:
        figura.terminal = true;
        return figura;
    case Situacao::comoFunciona:
    case Situacao::ondeEncontrar:
        break;
    }
    return std::nullopt;
}

QString AssistenteDaPrimeiraAbertura::tituloDaSituacao(Situacao situacao)
{
    switch (situacao) {
    case Situacao::nosOutrosAparelhos:
        return QStringLiteral("Nos outros aparelhos");
    case Situacao::comConta:
        return QStringLiteral("Com conta");
    case Situacao::local:
        return QStringLiteral("Local");
    case Situacao::claude:
        return QStringLiteral("Quem faz os pedidos");
    case Situacao::comoFunciona:
        return QStringLiteral("Como funciona");
    case Situacao::ondeEncontrar:
        return QStringLiteral("Onde encontrar");
    }
    return {};
}

QString AssistenteDaPrimeiraAbertura::corpoDaSituacao(Situacao situacao)
{
    switch (situacao) {
    case Situacao::nosOutrosAparelhos:
        return QStringLiteral("Instale o Tarvix no outro computador ou no celular e entre com a "
                              "mesma conta: as tarefas e os projetos aparecem lá.");
    case Situacao::ondeEncontrar:
        return QStringLiteral("O Tarvix mora no ícone da bandeja do sistema, no painel da área "
                              "de trabalho. A janela principal abre por ali.");
    default:
        return {};
    }
}

QStringList AssistenteDaPrimeiraAbertura::itensDaSituacao(Situacao situacao)
{
    switch (situacao) {
    case Situacao::comConta:
        return {
            QStringLiteral("Tarefas e informações dos projetos sincronizadas com a nuvem."),
            QStringLiteral("Use em vários computadores e no celular, sempre com os mesmos dados."),
            QStringLiteral("Criptografado de ponta a ponta: só os seus aparelhos conseguem ler.")};
    case Situacao::local:
        return {QStringLiteral("Nada sai deste computador."),
                QStringLiteral(
                    "Dá para ligar a sincronia depois, em Ajustes › Conta, sem perder nada.")};
    case Situacao::claude:
        return {QStringLiteral("Cada projeto ganha um agente do Claude Code."),
                QStringLiteral("Você dita ou escreve; o agente executa e responde na thread."),
                QStringLiteral("Sem ele o Tarvix não funciona: é o único passo obrigatório.")};
    default:
        return {};
    }
}

QList<AssistenteDaPrimeiraAbertura::Etapa> AssistenteDaPrimeiraAbertura::etapas()
{
    return {
        {1,
         QStringLiteral("Você pede"),
         QStringLiteral("Aperte o atalho e fale, ou escreva. De qualquer app.")},
        {2,
         QStringLiteral("O agente do projeto faz"),
         QStringLiteral(
             "O pedido vai para o projeto certo, e o Claude Code trabalha na pasta dele.")},
        {3,
         QStringLiteral("Você acompanha"),
         QStringLiteral("Cada pedido vira uma thread com a resposta. Revise e responda por ali.")},
    };
}

bool AssistenteDaPrimeiraAbertura::segmentoAceso(int indice) const
{
    return indice <= int(m_estado.passo);
}
