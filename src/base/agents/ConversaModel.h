#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "base/agents/FonteDeExecucao.h"
#include "base/agents/InterpreteDoStream.h"
#include "base/agents/SessaoInvisivel.h"

class QTimer;

// One message of a background conversation.
struct MensagemDaConversa
{
    enum class Quem { pessoa, agente, aviso };

    QUuid id = QUuid::createUuid();
    Quem quem = Quem::pessoa;
    QString texto;
    QDateTime em;
    // The code blocks split out of an agent's answer.
    QStringList detalhes;
    // How long the agent took; absent for the person's messages.
    std::optional<double> segundos;

    bool operator==(const MensagemDaConversa &) const = default;
};

// What `.quenvar-conversa.json` holds. Read strictly: one bad message fails the whole file.
struct ConversaEmDisco
{
    std::optional<QString> sessionId;
    QList<MensagemDaConversa> mensagens;

    static std::optional<ConversaEmDisco> fromJson(const QByteArray &json);
    QByteArray toJson() const;
};

// A background conversation with the coding agent of one project folder: every message is
// one headless turn that resumes the same agent session. Lives on the main thread; the file
// in the folder keeps it across restarts.
class ConversaModel final : public FonteDeExecucao
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversaModel)

public:
    static constexpr int kMaximoDeEventos = 1000;

    // Starts one turn; SessaoInvisivel::enviar unless a test replaces it.
    using Enviar = std::function<void(const QString &texto,
                                      const QString &pasta,
                                      const std::optional<QString> &sessionId,
                                      SessaoInvisivel::AoEvento aoEvento,
                                      SessaoInvisivel::Completion completion)>;

    ConversaModel(QString nome, QString pasta, Enviar enviarTurno = {}, QObject *parent = nullptr);
    ~ConversaModel() override;

    static QString arquivo(const QString &pasta);

    QString nome() const override { return m_nome; }
    bool trabalhando() const override { return m_trabalhando; }
    int segundos() const override { return m_segundos; }
    QList<TarefaDoAgente> tarefas() const override { return m_tarefas; }
    QList<EventoDoStream> eventos() const override { return m_eventos; }
    QString chaveDaJanela() const override { return m_pasta; }

    const QString &pasta() const { return m_pasta; }
    const QList<MensagemDaConversa> &mensagens() const { return m_mensagens; }
    const QString &rascunho() const { return m_rascunho; }
    void setRascunho(const QString &texto);
    const std::optional<QString> &agora() const { return m_agora; }
    const std::optional<QString> &sessionId() const { return m_sessionId; }

    // Sends the draft as the next message; nothing for a blank draft or while a turn runs.
    void enviar();

signals:
    void mensagensMudaram();
    void rascunhoMudou(const QString &rascunho);
    void segundosMudaram(int segundos);
    void agoraMudou();

private:
    void carregar();
    void salvar();
    void receber(const QJsonObject &registro);
    void registrar(EventoDoStream::Tipo tipo,
                   const QString &titulo,
                   const QString &detalhe,
                   bool falhou);
    void terminar(const SessaoInvisivel::Resposta &resposta);
    void pararRelogio();

    const QString m_nome;
    const QString m_pasta;
    Enviar m_enviarTurno;
    QList<MensagemDaConversa> m_mensagens;
    QString m_rascunho;
    bool m_trabalhando = false;
    int m_segundos = 0;
    QList<TarefaDoAgente> m_tarefas;
    QList<EventoDoStream> m_eventos;
    std::optional<QString> m_agora;
    InterpreteDoStream m_interprete;
    std::optional<QString> m_sessionId;
    QTimer *m_relogio = nullptr;
    // The file exists but did not load: it is never written over, so its messages survive.
    bool m_arquivoIlegivel = false;
    bool m_avisouIlegivel = false;
};

// The live conversations, one per project folder, kept for the life of the process.
namespace ConversasVivas {

QHash<QString, ConversaModel *> &modelos();
// The conversation of the registered project in that folder ("~" expanded), created on first
// use; nothing, with a log line, for a folder that is not a registered project.
ConversaModel *daPasta(const QString &pasta);
// Deletes every model (each test has its own projects).
void esquecerParaTeste();

} // namespace ConversasVivas
