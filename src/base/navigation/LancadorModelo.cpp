#include "base/navigation/LancadorModelo.h"

#include <QDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "base/core/QuandoPronto.h"
#include "base/projects/ListaDeProjetos.h"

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
    const LinksDoLancador::Leitura lidos = LinksDoLancador::lerComEstado(m_linksLembrados);
    QStringList avisos;
    for (const auto &falha : {registro.falha, lidos.falha}) {
        if (falha)
            avisos.append(ArquivoIlegivel::aviso(*falha));
    }
    if (avisos != m_avisos) {
        m_avisos = avisos;
        emit mudou(Campo::avisos);
    }
    Fontes fontes{registro.falha ? QList<QJsonObject>() : registro.objetos,
                  lidos.links,
                  ReferenciasLocais::entradasAtuais(),
                  QDir::homePath(),
                  QLocale()};
    if (!m_preparo || m_preparo->fontes != fontes) {
        if (m_adiante && m_adiante->fontes == fontes)
            adotar(std::move(m_adiante));
        else
            adotar(preparar(std::move(fontes)));
    }
    m_adiante.reset();
    const std::vector<char> arquivados = m_marcas->arquivados(m_preparo->pastas);
    for (size_t k = 0; k < m_preparo->projetos.size(); ++k)
        m_indice.definirArquivado(m_preparo->projetos[k], arquivados[k] != 0);
    m_indice.esquecerBusca();
    refazer();
}

std::shared_ptr<LancadorModelo::Preparo> LancadorModelo::preparar(Fontes fontes)
{
    auto p = std::make_shared<Preparo>();
    p->indice = BuscaDoLancador::Indice(BuscaDoLancador::montar(
        fontes.projetos, fontes.links, BuscaDoLancador::linksDasReferencias(fontes.referencias)));
    p->fontes = std::move(fontes);
    const QList<ItemDoLancador> &itens = p->indice.itens();
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (itens.at(i).tipo == ItemDoLancador::Tipo::projeto) {
            p->projetos.push_back(i);
            p->pastas.append(itens.at(i).id.mid(2));
        }
    }
    return p;
}

void LancadorModelo::adotar(std::shared_ptr<Preparo> preparo)
{
    // Thousands of fields and lists: freed on the pool, not in the opening.
    auto velhos = std::make_shared<std::pair<std::shared_ptr<Preparo>, BuscaDoLancador::Indice>>(
        std::move(m_preparo), std::move(m_indice));
    QThreadPool::globalInstance()->start([velhos]() mutable { velhos.reset(); });
    m_indice = std::move(preparo->indice);
    m_preparo = std::move(preparo);
}

void LancadorModelo::prepararAdiante()
{
    if (m_preparando)
        return;
    m_preparando = true;
    // Values only: the model may be gone when the pool is done.
    const std::shared_ptr<MarcasDoLancador> marcas = m_marcas;
    QFuture<std::shared_ptr<Preparo>> futuro = QtConcurrent::run([marcas] {
        // No first registry is written off the main thread: without one there is nothing yet.
        const ListaDeProjetos::Lidos registro = ListaDeProjetos::lidosSemSemear();
        const LinksDoLancador::Leitura links = LinksDoLancador::lerComEstado();
        std::shared_ptr<Preparo> p
            = preparar(Fontes{registro.falha ? QList<QJsonObject>() : registro.objetos,
                              links.links,
                              ReferenciasLocais::entradasAtuais(),
                              QDir::homePath(),
                              QLocale()});
        marcas->arquivados(p->pastas);
        return p;
    });
    Utils::Async::quandoPronto(this, futuro, [this](const std::shared_ptr<Preparo> &p) {
        m_preparando = false;
        // An opening that came first made the same items itself.
        if (!m_preparo || m_preparo->fontes != p->fontes)
            m_adiante = p;
    });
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
