#pragma once

#include <optional>

#include <QPointer>

#include "base/missions/RegistrosDoTobrin.h"
#include "gui/missions/PecasDoTobrin.h"

class PendenciasDoTobrin;
class QComboBox;
class QVBoxLayout;

// Hands the agent a piece of information for all of the mission's active conversations or one
// of them, and lists the pieces given so far with the agent's verdict.
class InformarAgente final : public QWidget
{
public:
    using Missao = RegistrosDoTobrin::Missao;

    struct Aviso
    {
        QString texto;
        bool erro = false;
    };

    InformarAgente(const Missao &missao, PendenciasDoTobrin &modelo, QWidget *parent);

    // The mission as last loaded: the choices, the paused note and the pieces follow it.
    void setMissao(const Missao &missao);

    QString texto() const;
    // The chosen conversation's number; empty for all active ones.
    QString para() const;
    bool enviando() const { return m_enviando; }
    const std::optional<Aviso> &aviso() const { return m_aviso; }

    void enviar();

private:
    void montarEscolhas();
    void montarAbaixo();
    void atualizarBotao();

    Missao m_missao;
    QPointer<PendenciasDoTobrin> m_modelo;
    bool m_enviando = false;
    std::optional<Aviso> m_aviso;

    PecasDoTobrin::CampoQueCresce *m_campo = nullptr;
    QComboBox *m_para = nullptr;
    QAbstractButton *m_enviar = nullptr;
    QVBoxLayout *m_abaixo = nullptr;
    QWidget *m_conteudoAbaixo = nullptr;
};
