#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "base/missions/RegistrosDoTobrin.h"

class PendenciasDoTobrin;

// The state of one open chat with the agent about a mission, which the chat view draws: the
// lines, the question being typed, whether an answer is awaited and the last failure. A report
// that arrives after the chat was closed (this object gone) changes nothing.
class ConversaDaMissao final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConversaDaMissao)

public:
    using MensagemDoChat = RegistrosDoTobrin::MensagemDoChat;

    ConversaDaMissao(PendenciasDoTobrin &modelo,
                     const QString &missaoId,
                     const QString &nome,
                     QObject *parent = nullptr);

    const QString &missaoId() const { return m_missaoId; }
    const QString &nome() const { return m_nome; }
    const QList<MensagemDoChat> &mensagens() const { return m_mensagens; }
    const QString &texto() const { return m_texto; }
    bool pensando() const { return m_pensando; }
    const std::optional<QString> &erro() const { return m_erro; }
    // The question, trimmed, is empty or one is on its way: "Perguntar" is off.
    bool podePerguntar() const;

    void setTexto(const QString &texto);

    // Loads the history once the chat is shown. The history goes before any line added here
    // meanwhile, so a question sent before it arrived is kept.
    void abrir();
    // Sends the typed question. On failure the question goes back into the field and its own
    // line is withdrawn, wherever a late history put it.
    void enviar();
    // "Nova conversa": on the service's 200 the lines and the failure go.
    void novaConversa();

signals:
    void mudou();

private:
    void juntar();

    QPointer<PendenciasDoTobrin> m_modelo;
    QString m_missaoId;
    QString m_nome;
    // The history as the service last sent it, then the lines added here, each with its own
    // number so a failed question withdraws exactly its line.
    QList<MensagemDoChat> m_historico;
    QList<std::pair<quint64, MensagemDoChat>> m_locais;
    quint64 m_proximaMarca = 1;
    QList<MensagemDoChat> m_mensagens;
    QString m_texto;
    bool m_pensando = false;
    std::optional<QString> m_erro;
};
