#include "mindmap/store/ObservationScope.h"

namespace {
thread_local ObservationScope *t_escopoDeObservacaoAtual = nullptr;
} // namespace

ObservationScope::ObservationScope()
    : m_outer(t_escopoDeObservacaoAtual)
{
    t_escopoDeObservacaoAtual = this;
}

ObservationScope::~ObservationScope()
{
    t_escopoDeObservacaoAtual = m_outer;
}

void ObservationScope::reportRead(const QObject *source, int field)
{
    if (ObservationScope *scope = t_escopoDeObservacaoAtual)
        scope->m_reads.insert({source, field});
}
