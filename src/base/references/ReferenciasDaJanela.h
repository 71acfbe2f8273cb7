#pragma once

#include <QtGlobal>

#include "base/mainwindow/PortaDasReferencias.h"

class DemandsModel;

// The reference material of one main window. The window's model owns it; the strip's items and
// the subject they were read for stay the window's fields.
class ReferenciasDaJanela final : public PortaDasReferencias
{
    Q_DISABLE_COPY_MOVE(ReferenciasDaJanela)

public:
    explicit ReferenciasDaJanela(DemandsModel &coordenador);

    void carregarReferencias() override;
    void receberReferencias(const QList<QUrl> &urls) override;
    void abrirPastaDeReferencias() override;
    void abrirContatoDaFaixa(const Contato &contato) override;
    void prepararAnexos() override;

private:
    DemandsModel &m_m;
};
