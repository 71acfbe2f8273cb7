// The window model's side of the reference material: the strip of the project's reference
// folder and contacts, and the shared reference screen's hooks back into the window.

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

void DemandsModel::prepararAnexos()
{
    AnexosDaThread &anexos = AnexosDaThread::shared();
    const QPointer<DemandsModel> eu(this);
    anexos.aoIrPara = [eu](const Links::Alvo &alvo) {
        if (!eu)
            return;
        eu->setFoco(Foco::demandas);
        eu->daNavegacao().irPara(alvo);
    };
    anexos.aoAvisar = [eu](const QString &texto) {
        if (eu)
            eu->setAviso(texto);
    };
    anexos.aoMudarOMaterial = [eu] {
        if (eu)
            eu->carregarReferencias();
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

void DemandsModel::carregarReferencias()
{
    const std::optional<QString> assunto = chaveDaJanela();
    const bool etiqueta = assuntoDeEtiqueta(assunto);
    if (assunto && !etiqueta) {
        // One look-up of the registry serves the folder and the contacts.
        const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(*assunto);
        setReferenciasDoProjeto(PastaDeReferencias::arquivos(registro));
        setContatosDoProjeto(CaixaDeContatos::doProjeto(*assunto, registro));
    } else {
        setReferenciasDoProjeto({});
        setContatosDoProjeto({});
    }
    if (m_e.somenteTarefas || m_e.threadFixa)
        return;
    if (assunto == m_e.projetoDaFaixa)
        return;
    m_e.projetoDaFaixa = assunto;
    Log::write(
        QStringLiteral("referências: faixa em %1 (%2 itens, %3)")
            .arg(assunto.value_or(QStringLiteral("nenhum projeto")),
                 QString::number(m_e.referenciasDoProjeto.size() + m_e.contatosDoProjeto.size()),
                 m_e.filtroProjeto ? QStringLiteral("filtro")
                                   : QStringLiteral("seguindo a thread")));
}

void DemandsModel::receberReferencias(const QList<QUrl> &urls)
{
    const auto assunto = chaveDaJanela();
    if (!assunto)
        return;
    const QList<QUrl> copias
        = assuntoDeEtiqueta(assunto) ? QList<QUrl>{} : PastaDeReferencias::copiar(urls, *assunto);
    carregarReferencias();
    setAviso(copias.isEmpty() ? ::tr(QStringLiteral("Não consegui copiar para reference/."))
                              : trPlural(int(copias.size()),
                                         QStringLiteral("%@ arquivo copiado para reference/."),
                                         QStringLiteral("%@ arquivos copiados para reference/."),
                                         QString::number(copias.size())));
}

void DemandsModel::abrirPastaDeReferencias()
{
    const auto registro = doProjeto().registroEmVista();
    if (!registro)
        return;
    const QString pasta = registro->pasta + QStringLiteral("/reference");
    (void)QDir().mkpath(pasta);
    (void)DesktopOpener::open(QUrl::fromLocalFile(pasta));
}

void DemandsModel::abrirContatoDaFaixa(const Contato &contato)
{
    const Contato::Tipo tipo = contato.tipo();
    const bool aberto = m_portas.plataforma.aoAbrirContato(contato);
    if (!aberto) {
        Bipe::tocar();
        setAviso(::tr(QStringLiteral("Não consegui %@ — confira o número de %@ (⌘J)."),
                      Contato::acao(tipo),
                      contato.nome));
        return;
    }
    Log::write(QStringLiteral("contatos: %1 → %2 (faixa de referências)")
                   .arg(Contato::valorDoTipo(tipo), contato.id));
    setAviso(Contato::rotulo(tipo) + QStringLiteral(": ") + contato.nome + QLatin1Char('.'));
}
