#include "base/compose/ComporDemandaModel.h"

#include <QPointer>

#include "base/core/Bipe.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/projects/ListaDeProjetos.h"

ComporDemandaModel::ComporDemandaModel(QObject *parent)
    : QObject(parent)
{}

void ComporDemandaModel::definir(const Estado &novo)
{
    if (novo == m_s)
        return;
    m_s = novo;
    emit mudou();
}

void ComporDemandaModel::setTitulo(const QString &titulo)
{
    Estado s = m_s;
    s.titulo = titulo;
    definir(s);
}

void ComporDemandaModel::setTexto(const QString &texto)
{
    Estado s = m_s;
    s.texto = texto;
    definir(s);
}

void ComporDemandaModel::setDestino(const std::optional<Pick> &destino)
{
    Estado s = m_s;
    s.destino = destino;
    definir(s);
}

void ComporDemandaModel::focarNoTexto()
{
    Estado s = m_s;
    ++s.tokenDoTexto;
    definir(s);
}

QList<ComporDemandaModel::Pick> ComporDemandaModel::abertas() const
{
    QList<Pick> out;
    for (const Pick &p : std::as_const(m_s.opcoes)) {
        if (p.session)
            out.append(p);
    }
    return out;
}

QList<ComporDemandaModel::Pick> ComporDemandaModel::paradas() const
{
    QList<Pick> out;
    for (const Pick &p : std::as_const(m_s.opcoes)) {
        if (!p.session)
            out.append(p);
    }
    return out;
}

QString ComporDemandaModel::glifo(const Pick &pick) const
{
    return m_glifos.value(pick.directory);
}

bool ComporDemandaModel::podeEnviar() const
{
    return Texto::caracteres(m_s.texto.trimmed()) >= 2;
}

void ComporDemandaModel::preparar(const QString &texto,
                                  const std::optional<Pick> &destino,
                                  const std::optional<QString> &projetoSugerido)
{
    Estado s = m_s;
    s.opcoes = Destinations::picks();
    m_glifos.clear();
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (!m_glifos.contains(r.pasta))
            m_glifos.insert(r.pasta, r.icone);
    }
    s.texto = texto;
    if (destino)
        s.destino = destino;
    else if (projetoSugerido)
        s.destino = Destinations::pick(*projetoSugerido, s.opcoes);
    else
        s.destino.reset();
    definir(s);
}

void ComporDemandaModel::pedirFocoAoAbrir()
{
    Estado s = m_s;
    ++m_selo;
    s.pedidoDeFoco = PedidoDeFoco{s.titulo.isEmpty() ? Campo::titulo : Campo::texto, m_selo};
    definir(s);
}

void ComporDemandaModel::limpar()
{
    Estado s = m_s;
    s.titulo.clear();
    s.texto.clear();
    s.destino.reset();
    s.pedidoDeFoco.reset();
    s.anexos.clear();
    definir(s);
}

void ComporDemandaModel::enviar()
{
    const QString texto = m_s.texto.trimmed();
    if (Texto::caracteres(texto) < 2) {
        Bipe::tocar();
        return;
    }
    if (aoEnviar)
        aoEnviar(m_s.titulo.trimmed(), texto, m_s.destino, m_s.anexos);
}

void ComporDemandaModel::colar(const QList<QUrl> &urls)
{
    Estado s = m_s;
    for (const QUrl &url : urls) {
        const QUrl fixado = Attachments::fixado(url);
        if (!s.anexos.contains(fixado))
            s.anexos.append(fixado);
    }
    definir(s);
}

void ComporDemandaModel::tirar(const QUrl &url)
{
    Estado s = m_s;
    s.anexos.removeAll(url);
    definir(s);
}

void ComporDemandaModel::cancelar()
{
    emit cancelamentoPedido();
}

void ComporDemandaModel::escolherAnexos()
{
    if (!aoEscolherArquivos)
        return;
    aoEscolherArquivos([modelo = QPointer(this)](const QList<QUrl> &escolhidos) {
        if (modelo)
            modelo->colar(escolhidos);
    });
}
