#include "base/navigation/LancadorModelo.h"

#include <QDir>

#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

LancadorModelo::LancadorModelo(QObject *parent)
    : QObject(parent)
    , relogio([] { return QDateTime::currentDateTimeUtc(); })
{}

void LancadorModelo::setBusca(const QString &busca)
{
    if (m_busca != busca) {
        m_busca = busca;
        emit mudou(Campo::busca);
    }
    refazer();
}

void LancadorModelo::setSelecionado(int indice)
{
    if (m_selecionado == indice)
        return;
    m_selecionado = indice;
    emit mudou(Campo::selecionado);
}

void LancadorModelo::contarAbertura()
{
    ++m_aberturas;
    emit mudou(Campo::aberturas);
}

void LancadorModelo::carregar()
{
    m_uso = UsoDoLancador::ler();
    const ListaDeProjetos::Lidos registro = ListaDeProjetos::lidos();
    const QList<QJsonObject> projetos = registro.falha ? QList<QJsonObject>() : registro.objetos;
    const LinksDoLancador::Leitura lidos = LinksDoLancador::lerComEstado();
    const QList<LinkDoLancador> &links = lidos.links;
    QStringList avisos;
    for (const auto &falha : {registro.falha, lidos.falha}) {
        if (falha)
            avisos.append(ArquivoIlegivel::aviso(*falha));
    }
    if (avisos != m_avisos) {
        m_avisos = avisos;
        emit mudou(Campo::avisos);
    }
    const QList<BuscaDoLancador::LinkDeReferencia> referencias
        = BuscaDoLancador::linksDasReferencias(ReferenciasLocais::entradasAtuais());
    m_indice = BuscaDoLancador::Indice(
        BuscaDoLancador::montar(projetos, links, referencias, [](const QString &pasta) {
            const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(pasta);
            return marca && marca->arquivado;
        }));
    refazer();
}

void LancadorModelo::refazer()
{
    m_resultados = m_indice.resultados(
        m_busca, m_uso, relogio ? relogio() : QDateTime::currentDateTimeUtc(), kLimite);
    emit mudou(Campo::resultados);
    m_selecionado = -1;
    setSelecionado(0);
}

void LancadorModelo::mover(int passo)
{
    const int n = int(m_resultados.size());
    if (n == 0)
        return;
    setSelecionado(((m_selecionado + passo) % n + n) % n);
}

std::optional<ItemDoLancador> LancadorModelo::atual() const
{
    if (m_selecionado < 0 || m_selecionado >= m_resultados.size())
        return std::nullopt;
    return m_resultados.at(m_selecionado);
}
