#pragma once

#include <optional>
#include <utility>

#include <QPointer>
#include <QSet>

#include "base/missions/RegistrosDoTobrin.h"
#include "gui/missions/PecasDoTobrin.h"

class ChatDaMissao;
class InformarAgente;
class LevarMissaoParaThread;
class PendenciasDoTobrin;
class QVBoxLayout;

// One research mission as a card: the score, a row per conversation with its menu, and below
// them informing the agent, the chat, the mission's actions and the hand-over into a thread.
// A read-only board (a mission kept in a thread record) shows the rows and their links only.
class PainelDaMissao final : public PecasDoTobrin::Caixa
{
public:
    using Missao = RegistrosDoTobrin::Missao;
    using Item = RegistrosDoTobrin::Missao::Item;

    struct Aviso
    {
        QString texto;
        bool erro = false;
        bool operator==(const Aviso &) const = default;
    };

    PainelDaMissao(const Missao &missao,
                   bool somenteLeitura,
                   PendenciasDoTobrin &modelo,
                   const QSet<QString> &comCartao,
                   QWidget *parent);

    const Missao &missao() const { return m_missao; }
    // The mission as the model has it now; the view state stays.
    void setMissao(const Missao &missao, const QSet<QString> &comCartao);

    bool somenteLeitura() const { return m_somenteLeitura; }
    bool confirmando() const { return m_confirmando; }
    const std::optional<Aviso> &aviso() const { return m_aviso; }
    bool ocupado() const { return m_ocupado; }
    bool chatAberto() const { return m_chatAberto; }
    bool levando() const { return m_levando; }

    void mudarMissao(const QString &status);
    void mudarConversa(const Item &item, const QString &status);
    void encerrarMissao(bool despedida);
    void arquivar();

private:
    void montarCorpo();
    void montarSecoes();
    void montarRodape();
    QWidget *cabecalho(QWidget *pai);
    QWidget *linha(const Item &item, QWidget *pai);
    QWidget *menuDaConversa(const Item &item, QWidget *pai);
    void setAviso(const QString &texto, bool erro);
    void terminar(const std::optional<QString> &falha, const QString &sucesso);

    Missao m_missao;
    bool m_somenteLeitura;
    QPointer<PendenciasDoTobrin> m_modelo;
    QSet<QString> m_comCartao;

    bool m_confirmando = false;
    std::optional<Aviso> m_aviso;
    bool m_ocupado = false;
    bool m_chatAberto = false;
    bool m_levando = false;

    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_corpo = nullptr;
    QWidget *m_informar = nullptr;
    InformarAgente *m_informarAgente = nullptr;
    QWidget *m_chat = nullptr;
    QWidget *m_rodape = nullptr;
    QWidget *m_levar = nullptr;
    LevarMissaoParaThread *m_levarParaThread = nullptr;
};
