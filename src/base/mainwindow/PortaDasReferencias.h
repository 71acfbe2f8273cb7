#pragma once

#include <QList>
#include <QUrl>

struct Contato;

// One main window's side of the reference material: the strip of the project's reference folder
// and contacts, and the shared reference screen's hooks back into the window. Its one
// implementation, ReferenciasDaJanela, lives in base/references, which comes after this folder;
// the window's columns reach it through this class. What the strip shows stays the window's
// fields.
class PortaDasReferencias
{
public:
    virtual ~PortaDasReferencias() = default;

    // Reads the strip's folder and contacts for the window's subject again.
    virtual void carregarReferencias() = 0;
    virtual void receberReferencias(const QList<QUrl> &urls) = 0;
    virtual void abrirPastaDeReferencias() = 0;
    virtual void abrirContatoDaFaixa(const Contato &contato) = 0;
    // Points the reference-material screen's hooks at this window before it opens.
    virtual void prepararAnexos() = 0;
};
