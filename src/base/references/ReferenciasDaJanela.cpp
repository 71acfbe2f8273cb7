#include "base/references/ReferenciasDaJanela.h"

#include <QDir>
#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/references/AnexosDaThread.h"
#include "base/references/PastaDeReferencias.h"
#include "platform/DesktopOpener.h"

namespace {

// A window subject that starts with "#" is a tag view: it has no project folder.
bool assuntoDeEtiqueta(const std::optional<QString> &assunto)
{
    return assunto && assunto->startsWith(QLatin1Char('#'));
}

} // namespace

void DemandsModel::construirReferencias()
{
    m_referencias = std::make_unique<ReferenciasDaJanela>(*this);
}

ReferenciasDaJanela::ReferenciasDaJanela(DemandsModel &coordenador)
    : m_m(coordenador)
{}

void ReferenciasDaJanela::prepararAnexos()
{
    AnexosDaThread &anexos = AnexosDaThread::shared();
    const QPointer<DemandsModel> eu(&m_m);
    anexos.aoIrPara = [eu](const Links::Alvo &alvo) {
        if (!eu)
            return;
        eu->setFoco(TiposDaJanela::Foco::demandas);
        eu->daNavegacao().irPara(alvo);
    };
    anexos.aoAvisar = [eu](const QString &texto) {
        if (eu)
            eu->setAviso(texto);
    };
    anexos.aoMudarOMaterial = [eu] {
        if (eu)
            eu->dasReferencias().carregarReferencias();
    };
    anexos.aoConverterEmThread
        = [eu](const QString &nome,
               const QString &conteudo,
               const QString &projeto,
               const QString &origem) -> std::optional<std::pair<QString, QString>> {
        if (!eu)
            return std::nullopt;
        return eu->daThread().novaThreadManual(nome, conteudo, projeto, origem);
    };
}

void ReferenciasDaJanela::carregarReferencias()
{
    const std::optional<QString> assunto = m_m.chaveDaJanela();
    const bool etiqueta = assuntoDeEtiqueta(assunto);
    if (assunto && !etiqueta) {
        // One look-up of the registry serves the folder and the contacts.
        const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(*assunto);
        m_m.setReferenciasDoProjeto(PastaDeReferencias::arquivos(registro));
        m_m.setContatosDoProjeto(CaixaDeContatos::doProjeto(*assunto, registro));
    } else {
        m_m.setReferenciasDoProjeto({});
        m_m.setContatosDoProjeto({});
    }
    if (m_m.somenteTarefas() || m_m.threadFixa())
        return;
    if (assunto == m_m.projetoDaFaixa())
        return;
    m_m.setProjetoDaFaixa(assunto);
    Log::write(QStringLiteral("referências: faixa em %1 (%2 itens, %3)")
                   .arg(assunto.value_or(QStringLiteral("nenhum projeto")),
                        QString::number(m_m.referenciasDoProjeto().size()
                                        + m_m.contatosDoProjeto().size()),
                        m_m.filtroProjeto() ? QStringLiteral("filtro")
                                            : QStringLiteral("seguindo a thread")));
}

void ReferenciasDaJanela::receberReferencias(const QList<QUrl> &urls)
{
    const auto assunto = m_m.chaveDaJanela();
    if (!assunto)
        return;
    const QList<QUrl> copias
        = assuntoDeEtiqueta(assunto) ? QList<QUrl>{} : PastaDeReferencias::copiar(urls, *assunto);
    carregarReferencias();
    m_m.setAviso(copias.isEmpty()
                     ? ::tr(QStringLiteral("Não consegui copiar para reference/."))
                     : trPlural(int(copias.size()),
                                QStringLiteral("%@ arquivo copiado para reference/."),
                                QStringLiteral("%@ arquivos copiados para reference/."),
                                QString::number(copias.size())));
}

void ReferenciasDaJanela::abrirPastaDeReferencias()
{
    const auto registro = m_m.doProjeto().registroEmVista();
    if (!registro)
        return;
    const QString pasta = registro->pasta + QStringLiteral("/reference");
    (void)QDir().mkpath(pasta);
    (void)DesktopOpener::open(QUrl::fromLocalFile(pasta));
}

void ReferenciasDaJanela::abrirContatoDaFaixa(const Contato &contato)
{
    const Contato::Tipo tipo = contato.tipo();
    const bool aberto = m_m.portas().plataforma.aoAbrirContato(contato);
    if (!aberto) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("Não consegui %@ — confira o número de %@ (⌘J)."),
                          Contato::acao(tipo),
                          contato.nome));
        return;
    }
    Log::write(QStringLiteral("contatos: %1 → %2 (faixa de referências)")
                   .arg(Contato::valorDoTipo(tipo), contato.id));
    m_m.setAviso(Contato::rotulo(tipo) + QStringLiteral(": ") + contato.nome + QLatin1Char('.'));
}
