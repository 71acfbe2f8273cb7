#pragma once

#include <optional>

#include <QPointer>

#include "base/missions/RegistrosDoTobrin.h"
#include "gui/missions/PecasDoTobrin.h"

class FluxoDeChips;
class PendenciasDoTobrin;
class QAbstractButton;
class QLabel;
class QStackedWidget;

// One question the agent waits on, answered in place: the suggestions as chips, a field, the
// send button and the notice of a failed answer. Its state lives while its question stays.
class CartaoDePendencia final : public PecasDoTobrin::Caixa
{
public:
    using Pendencia = RegistrosDoTobrin::Pendencia;

    CartaoDePendencia(PendenciasDoTobrin &modelo, const Pendencia &pendencia, QWidget *parent);

    const Pendencia &pendencia() const { return m_pendencia; }
    // The question as the service sent it again: the texts follow, the typing stays.
    void setPendencia(const Pendencia &pendencia);

    QString texto() const;
    const std::optional<QString> &escolhida() const { return m_escolhida; }
    bool enviando() const { return m_enviando; }
    const std::optional<QString> &erro() const { return m_erro; }
    bool vazio() const;

    void enviar();

protected:
    void changeEvent(QEvent *evento) override;

private:
    void montarTextos();
    void escolher(const QString &sugestao);
    void aoMudarTexto();
    void atualizarChips();
    void atualizarEnvio();

    QPointer<PendenciasDoTobrin> m_modelo;
    Pendencia m_pendencia;
    std::optional<QString> m_escolhida;
    bool m_enviando = false;
    std::optional<QString> m_erro;

    QWidget *m_textos = nullptr;
    QWidget *m_chips = nullptr;
    FluxoDeChips *m_fluxo = nullptr;
    PecasDoTobrin::CampoQueCresce *m_campo = nullptr;
    QAbstractButton *m_responder = nullptr;
    QStackedWidget *m_rotuloDoBotao = nullptr;
    QLabel *m_erroRotulo = nullptr;
    QAbstractButton *m_abrir = nullptr;
};
