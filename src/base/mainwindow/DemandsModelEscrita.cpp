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
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/missions/MissaoNoRegistro.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/report/MedidaDaEdicao.h"

DemandsModel::TextoParaEditar DemandsModel::textoParaEditar(const QString &texto)
{
    QList<QUrl> existentes;
    for (const QUrl &u : BlocoDeAnexos::lido(texto)) {
        if (QFileInfo::exists(u.toLocalFile()))
            existentes.append(u);
    }
    return {AnexosDoTexto::semBlocoDeAnexos(Referencias::semCabecalho(texto)),
            Attachments::promptBlock(existentes)};
}

std::optional<Demanda> DemandsModel::noParaReescrever()
{
    if (!noEditavelEmFoco()) {
        Bipe::tocar();
        setAviso(::traduzido(QStringLiteral(
            "Só dá para reescrever registro manual — o que foi para um agente ficou como foi.")));
        return std::nullopt;
    }
    const auto d = demandaAtual();
    if (!d) {
        Bipe::tocar();
        return std::nullopt;
    }
    if (MissaoNoRegistro::ler(d->texto) || SugestaoNoRegistro::ler(d->texto)) {
        Bipe::tocar();
        setAviso(::traduzido(
            QStringLiteral("Missão não se reescreve: apague (d d) e leve de novo pelo Diário.")));
        return std::nullopt;
    }
    return d;
}

void DemandsModel::iniciarEdicaoDoNo()
{
    const auto d = noParaReescrever();
    if (!d)
        return;
    setEditandoNo(d->chave);
    const TextoParaEditar t = textoParaEditar(d->texto);
    m_blocoDoNo = t.bloco;
    m_reescrita->definirDeFora(t.editavel);
    setTokenDoNo(m_e.tokenDoNo + 1);
    setAviso(::traduzido(QStringLiteral("⌘⏎ confirma · esc cancela")));
    const auto thread = atual();
    MedidaDaEdicao::comecar(
        d->chave, Texto::caracteres(t.editavel), thread ? thread->todas().size() : 0);
}

void DemandsModel::setEditandoNo(const std::optional<QString> &chave)
{
    trocar(m_e.editandoNo, chave, Campo::editandoNo);
    if (!chave)
        MedidaDaEdicao::fechar();
}

void DemandsModel::fecharEdicaoDoNo()
{
    setEditandoNo(std::nullopt);
    m_reescrita->definirDeFora({});
    m_blocoDoNo.clear();
    setAviso(std::nullopt);
}

void DemandsModel::confirmarEdicaoDoNo()
{
    const auto thread = atual();
    lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                  QStringLiteral("reescrever registro"),
                  Foco::demandas);
    if (!m_e.editandoNo)
        return;
    const QString chave = *m_e.editandoNo;
    const QString s = m_reescrita->texto().trimmed();
    const QString b = m_blocoDoNo;
    fecharEdicaoDoNo();
    // An emptied record keeps its text.
    if (!s.isEmpty() || !b.isEmpty())
        gravarTextoDoNo(chave, (s + b).trimmed());
}

void DemandsModel::cancelarEdicaoDoNo()
{
    fecharEdicaoDoNo();
    setFoco(Foco::demandas);
    setPedirTecladoNaJanela(true);
}

void DemandsModel::gravarTextoDoNo(const QString &chave, const QString &texto)
{
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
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
    QPointer<DemandsModel> eu(this);
    m_ambiente.agendar(this, 0, [eu, chave] {
        if (!eu)
            return;
        eu->recarregar();
        eu->setFoco(Foco::demandas);
        eu->setDemandaEmFoco(chave);
        eu->setPedirTecladoNaJanela(true);
        eu->setAviso(::traduzido(QStringLiteral("Registro reescrito.")));
    });
}

void DemandsModel::editarNoNoVim()
{
    const auto d = noParaReescrever();
    if (!d)
        return;
    const TextoParaEditar t = textoParaEditar(d->texto);
    QPointer<DemandsModel> eu(this);
    const QString chave = d->chave;
    setAviso(m_portas.plataforma.abrirNoVim(
        chave, t.editavel, t.bloco, [eu, chave](const QString &texto) {
            if (eu)
                eu->gravarTextoDoNo(chave, texto);
        }));
}

bool DemandsModel::focarOndeSeEscreve(const std::optional<QString> &dica)
{
    if (atual()) {
        setDicaDoCompositor(dica);
        setPedirFocoNoCompositor(true);
        return true;
    }
    if (m_e.diaPendente) {
        setPedirFocoNoDia(true);
        setAviso(::traduzido(QStringLiteral("Escreva a primeira linha do dia.")));
        return true;
    }
    return false;
}

void DemandsModel::criarNoContexto()
{
    if (m_e.foco == Foco::tarefas) {
        abrirCriacaoDeTarefa(false);
        return;
    }
    if (m_e.foco == Foco::demandas
        && focarOndeSeEscreve(::traduzido(QStringLiteral("⏎ envia · ⇧⏎ nova linha · esc volta"))))
        return;
    m_portas.janelas.aoNovaDemanda(projetoEmFoco());
}
