#pragma once

#include "base/api/GanchosDoServidor.h"

class Pipeline;

// The local server's dictation, record, journal, delete and resend hooks, and the list's
// snapshot, reaching the pipeline for as long as it lives.
struct GanchosDoPipeline
{
    decltype(GanchosDoServidor::onDictate)::Funcao onDictate;
    decltype(GanchosDoServidor::onRegistroDoDia)::Funcao onRegistroDoDia;
    decltype(GanchosDoServidor::onRegistro)::Funcao onRegistro;
    decltype(GanchosDoServidor::onResend)::Funcao onResend;
    decltype(GanchosDoServidor::onApagarRegistro)::Funcao onApagarRegistro;
    decltype(GanchosDoServidor::estadoDaLista)::Funcao estadoDaLista;
};

GanchosDoPipeline ganchosDoPipeline(Pipeline &pipeline);
