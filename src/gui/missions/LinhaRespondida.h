#pragma once

#include "base/missions/RegistrosDoTobrin.h"
#include "gui/missions/PecasDoTobrin.h"

// One answer given today: "Respondido 14:32 · who — the answer", in the done colour.
class LinhaRespondida final : public PecasDoTobrin::Caixa
{
public:
    LinhaRespondida(const RegistrosDoTobrin::Resposta &resposta, QWidget *parent);
    const RegistrosDoTobrin::Resposta &resposta() const { return m_resposta; }

protected:
    void changeEvent(QEvent *evento) override;

private:
    void montar();

    RegistrosDoTobrin::Resposta m_resposta;
    QLabel *m_texto = nullptr;
};
