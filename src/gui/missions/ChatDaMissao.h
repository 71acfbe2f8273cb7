#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include "base/missions/RegistrosDoTobrin.h"

class ConversaDaMissao;
class PendenciasDoTobrin;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

// Questions to the agent about one mission and its answers, drawn as bubbles. It loads the
// history when it is shown; its state lives while the board shows it.
class ChatDaMissao final : public QWidget
{
public:
    ChatDaMissao(const QString &missaoId,
                 const QString &nome,
                 PendenciasDoTobrin &modelo,
                 QWidget *parent);

    ConversaDaMissao &conversa() const { return *m_conversa; }

    // One line: the user's on the trailing side, the agent's on the leading side.
    QWidget *bolha(const RegistrosDoTobrin::MensagemDoChat &mensagem, QWidget *pai) const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    struct Desenho
    {
        QList<RegistrosDoTobrin::MensagemDoChat> mensagens;
        bool pensando = false;
        std::optional<QString> erro;
        bool operator==(const Desenho &) const = default;
    };

    void redesenhar();
    void atualizarEntrada();

    ConversaDaMissao *m_conversa = nullptr;
    QVBoxLayout *m_linhas = nullptr;
    QWidget *m_conteudo = nullptr;
    QLineEdit *m_campo = nullptr;
    QAbstractButton *m_perguntar = nullptr;
    QAbstractButton *m_nova = nullptr;
    bool m_aberto = false;
    Desenho m_desenhado;
};
