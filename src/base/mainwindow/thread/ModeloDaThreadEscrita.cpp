// Rewriting the text of records the user wrote (inline, or in Vim), and starting a new node in
// the focused column. What went to an agent is never rewritten.

#include <QFileInfo>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/BlocoDeAnexos.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/missions/MissaoNoRegistro.h"
#include "base/report/MedidaDaEdicao.h"

ModeloDaThread::TextoParaEditar ModeloDaThread::textoParaEditar(const QString &texto)
{
    QList<QUrl> existentes;
    for (const QUrl &u : BlocoDeAnexos::lido(texto)) {
        if (QFileInfo::exists(u.toLocalFile()))
            existentes.append(u);
    }
    return {AnexosDoTexto::semBlocoDeAnexos(Referencias::semCabecalho(texto)),
            Attachments::promptBlock(existentes)};
}

std::optional<Demanda> ModeloDaThread::noParaReescrever()
{
    if (!noEditavelEmFoco()) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(QStringLiteral(
            "Só dá para reescrever registro manual — o que foi para um agente ficou como foi.")));
        return std::nullopt;
    }
    const auto d = m_m.demandaAtual();
    if (!d) {
        Bipe::tocar();
        return std::nullopt;
    }
    if (MissaoNoRegistro::ler(d->texto) || SugestaoNoRegistro::ler(d->texto)) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(
            QStringLiteral("Missão não se reescreve: apague (d d) e leve de novo pelo Diário.")));
        return std::nullopt;
    }
    return d;
}

void ModeloDaThread::iniciarEdicaoDoNo()
{
    const auto d = noParaReescrever();
    if (!d)
        return;
    m_m.setEditandoNo(d->chave);
    const TextoParaEditar t = textoParaEditar(d->texto);
    m_blocoDoNo = t.bloco;
    m_reescrita->definirDeFora(t.editavel);
    setTokenDoNo(m_e.tokenDoNo + 1);
    m_m.setAviso(::traduzido(QStringLiteral("⌘⏎ confirma · esc cancela")));
    const auto thread = m_m.atual();
    MedidaDaEdicao::comecar(
        d->chave, Texto::caracteres(t.editavel), thread ? thread->todas().size() : 0);
}

void ModeloDaThread::fecharEdicaoDoNo()
{
    m_m.setEditandoNo(std::nullopt);
    m_reescrita->definirDeFora({});
    m_blocoDoNo.clear();
    m_m.setAviso(std::nullopt);
}

void ModeloDaThread::confirmarEdicaoDoNo()
{
    const auto thread = m_m.atual();
    m_m.desfazer().lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                                 QStringLiteral("reescrever registro"),
                                 Foco::demandas);
    if (!m_m.m_e.editandoNo)
        return;
    const QString chave = *m_m.m_e.editandoNo;
    const QString s = m_reescrita->texto().trimmed();
    const QString b = m_blocoDoNo;
    fecharEdicaoDoNo();
    // An emptied record keeps its text.
    if (!s.isEmpty() || !b.isEmpty())
        gravarTextoDoNo(chave, (s + b).trimmed());
}

void ModeloDaThread::cancelarEdicaoDoNo()
{
    fecharEdicaoDoNo();
    m_m.setFoco(Foco::demandas);
    m_m.setPedirTecladoNaJanela(true);
}

void ModeloDaThread::gravarTextoDoNo(const QString &chave, const QString &texto)
{
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        auto it = r.find(chave);
        if (it == r.end()) {
            DemandsStore::Review nova;
            nova.revisadoEm = agora;
            it = r.insert(chave, nova);
        }
        it->texto = texto;
        it->revisadoEm = agora;
    });
    if (!gravado)
        return;
    focarRegistroGravado(chave, QStringLiteral("Registro reescrito."));
}

void ModeloDaThread::focarRegistroGravado(const QString &chave, const QString &aviso)
{
    QPointer<DemandsModel> eu(&m_m);
    m_m.ambiente().agendar(&m_m, 0, [eu, chave, aviso] {
        if (!eu)
            return;
        eu->leitura().recarregar();
        eu->setFoco(Foco::demandas);
        eu->setDemandaEmFoco(chave);
        eu->setPedirTecladoNaJanela(true);
        eu->setAviso(::traduzido(aviso));
    });
}

void ModeloDaThread::editarNoNoVim()
{
    const auto d = noParaReescrever();
    if (!d)
        return;
    const TextoParaEditar t = textoParaEditar(d->texto);
    QPointer<DemandsModel> eu(&m_m);
    const QString chave = d->chave;
    m_m.setAviso(m_portas.plataforma.abrirNoVim(
        chave, t.editavel, t.bloco, [eu, chave](const QString &texto) {
            if (eu)
                eu->daThread().gravarTextoDoNo(chave, texto);
        }));
}

bool ModeloDaThread::focarOndeSeEscreve(const std::optional<QString> &dica)
{
    if (m_m.atual()) {
        setDicaDoCompositor(dica);
        setPedirFocoNoCompositor(true);
        return true;
    }
    if (m_m.m_e.diaPendente) {
        setPedirFocoNoDia(true);
        m_m.setAviso(::traduzido(QStringLiteral("Escreva a primeira linha do dia.")));
        return true;
    }
    return false;
}

void ModeloDaThread::criarNoContexto()
{
    if (m_m.m_e.foco == Foco::tarefas) {
        m_m.colunaDeTarefas().abrirCriacaoDeTarefa(false);
        return;
    }
    if (m_m.m_e.foco == Foco::demandas
        && focarOndeSeEscreve(::traduzido(QStringLiteral("⏎ envia · ⇧⏎ nova linha · esc volta"))))
        return;
    m_portas.janelas.aoNovaDemanda(m_m.projetoEmFoco());
}
