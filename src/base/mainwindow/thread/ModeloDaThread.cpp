#include "base/mainwindow/thread/ModeloDaThread.h"

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"

ModeloDaThread::ModeloDaThread(DemandsModel &coordenador, const PortasDoModelo &portas)
    : m_m(coordenador)
    , m_portas(portas)
{
    // Owned by the coordinator, as the views that connect to them expect of the window's model.
    m_medidor = new MedidorDaGravacao(&m_m);
    m_escrita = new TextoEmEscrita(&m_m);
    m_reescrita = new TextoEmEscrita(&m_m);
    m_decisoes = std::make_unique<DecisoesDaThread>(m_m, *this);
    QV_RETRANSMITIR(m_m,
                    QV_THREAD_DA_JANELA(QV_RETRANSMITIDO_CASO)
                        QV_THREAD_LIDOS_DA_JANELA(QV_RETRANSMITIDO_CASO_LIDO));
}

#define QV_LEITURA_DO_COORDENADOR(T, nome) QV_RETRANSMITIDO_DEFINICAO(ModeloDaThread, m_m, T, nome)
QV_THREAD_LIDOS_DA_JANELA(QV_LEITURA_DO_COORDENADOR)
#undef QV_LEITURA_DO_COORDENADOR

std::optional<ThreadDeDemandas> ModeloDaThread::atual() const
{
    return m_m.atual();
}

void ModeloDaThread::selecionar(const std::optional<QString> &chave, const QString &motivo)
{
    m_m.selecionar(chave, motivo);
}

void ModeloDaThread::setDemandaEmFoco(const std::optional<QString> &chave)
{
    m_m.setDemandaEmFoco(chave);
}

void ModeloDaThread::selecionarNoPeloClique(const QString &chave)
{
    m_m.selecionarNoPeloClique(chave);
}

const std::optional<ModeloDaThread::DestinoDaVoz> &ModeloDaThread::destinoDaVoz() const
{
    return m_m.destinoDaVoz();
}

void ModeloDaThread::setCompositorNoFoco(bool noFoco)
{
    m_m.setCompositorNoFoco(noFoco);
}

void ModeloDaThread::setAviso(const std::optional<QString> &aviso)
{
    m_m.setAviso(aviso);
}

void ModeloDaThread::setConfirmandoEncerramento(const std::optional<QString> &chave)
{
    m_m.setConfirmandoEncerramento(chave);
}

void ModeloDaThread::setConfirmandoExclusao(const std::optional<QString> &chave)
{
    m_m.setConfirmandoExclusao(chave);
}

void ModeloDaThread::setMostrarArquivadas(bool mostrar)
{
    m_m.setMostrarArquivadas(mostrar);
}

bool ModeloDaThread::arquivadaNaVista(const ThreadDeDemandas &thread) const
{
    return m_m.daLista().arquivadaNaVista(thread);
}

bool ModeloDaThread::abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda)
{
    return m_m.daNavegacao().abrirImagem(endereco, demanda);
}

bool ModeloDaThread::gravando() const
{
    return m_m.gravando();
}

bool ModeloDaThread::transcrevendo() const
{
    return m_m.transcrevendo();
}

const ModeloDaThread::Ambiente &ModeloDaThread::ambiente() const
{
    return m_m.ambiente();
}

void ModeloDaThread::comecarODia()
{
    m_m.daNavegacao().comecarODia();
}

ModeloDaThread::~ModeloDaThread()
{
    if (m_relogioDaVoz)
        m_relogioDaVoz->cancelar();
}
