#include "base/navigation/ModeloDaBuscaGeral.h"

#include <algorithm>
#include <utility>

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QTimeZone>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Datas.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/navigation/IndiceDaBusca.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/DesktopOpener.h"

namespace {

constexpr int kAchadosNaBusca = 60;

// The platform's reference date of stored times: 1 January 2001, 00:00 UTC.
const QDateTime &referenciaDe2001()
{
    static const QDateTime r(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return r;
}

} // namespace

void DemandsModel::construirBusca()
{
    m_busca = new ModeloDaBuscaGeral(*this);
}

ModeloDaBuscaGeral::ModeloDaBuscaGeral(DemandsModel &janela)
    : QObject(&janela)
    , m_janela(janela)
{
    m_e.buscaPedidaEm = janela.ambiente().agora();
    // Another screen that opens closes the search through the window's field.
    connect(&janela, &DemandsModel::mudou, this, [this](DemandsModel::Campo campo) {
        if (campo == DemandsModel::Campo::buscaGeralAberta && !m_janela.buscaGeralAberta())
            esvaziar();
    });
}

bool ModeloDaBuscaGeral::buscaGeralAberta() const
{
    return m_janela.buscaGeralAberta();
}

QDateTime ModeloDaBuscaGeral::agora() const
{
    return m_janela.ambiente().agora();
}

void ModeloDaBuscaGeral::setTextoDaBuscaGeral(const QString &texto)
{
    if (!trocar(m_textoDaBuscaGeral, texto, Campo::textoDaBuscaGeral))
        return;
    m_confirmarAoMontar = false;
    setBuscaGeralDestacada(0);
    filtrarBuscaGeral();
}

void ModeloDaBuscaGeral::setBuscaIncluiConcluidas(bool inclui)
{
    if (!trocar(m_buscaIncluiConcluidas, inclui, Campo::buscaIncluiConcluidas))
        return;
    setBuscaGeralDestacada(0);
    filtrarBuscaGeral();
}

QString ModeloDaBuscaGeral::chaveDoIndice() const
{
    const std::optional<ReferenciasLocais::Leitura> leitura = ReferenciasLocais::leituraAtual();
    const double varredura
        = leitura ? double(referenciaDe2001().msecsTo(leitura->mudouEm)) / 1000.0 : 0.0;
    return QString::number(m_janela.versaoDasThreads()) + QLatin1Char('|')
           + CaixaDeTarefas::assinatura().value_or(QString()) + QLatin1Char('|')
           + QString::number(varredura, 'f', 3);
}

void ModeloDaBuscaGeral::montarIndiceDaBusca()
{
    QElapsedTimer relogio;
    relogio.start();
    // The index comes from the threads already loaded; a newer history reaches a later one.
    if (m_janela.ambiente().assinatura() != m_janela.assinaturaLida())
        m_janela.leitura().recarregarAoFundo();
    const qint64 threadsMs = relogio.elapsed();

    const QString chave = chaveDoIndice();
    const auto desdeOAtalho
        = [this] { return m_e.buscaPedidaEm.msecsTo(m_janela.ambiente().agora()); };
    if (m_e.indiceGuardado && m_e.indiceGuardado->chave == chave) {
        m_e.indiceDaBusca = m_e.indiceGuardado->indice;
        m_ultimaBusca.reset();
        Log::write(
            QStringLiteral("busca: índice guardado (%1 itens) · %2 ms desde o Ctrl+F")
                .arg(QString::number(m_e.indiceDaBusca.size()), QString::number(desdeOAtalho())));
        return;
    }
    // The build under way for this key fills the index when it comes back.
    if (m_chaveEmMontagem == chave)
        return;
    m_chaveEmMontagem = chave;
    const int geracao = ++m_geracaoDoIndice;

    // Off the main thread, reusing what the kept index made for the tasks and records that
    // did not change.
    auto montagem = std::make_shared<IndiceDaBusca::Montagem>();
    auto tempoAoFundo = std::make_shared<qint64>(0);
    auto trabalho = [threads = m_janela.threads(),
                     antes = m_e.indiceGuardado ? m_e.indiceGuardado->memoria : nullptr,
                     montagem,
                     tempoAoFundo] {
        QElapsedTimer fundo;
        fundo.start();
        *montagem = IndiceDaBusca::montar(threads, antes);
        *tempoAoFundo = fundo.elapsed();
    };
    const QPointer<ModeloDaBuscaGeral> eu(this);
    auto volta = [eu, geracao, chave, montagem, tempoAoFundo, threadsMs, desdeOAtalho] {
        if (!eu || geracao != eu->m_geracaoDoIndice)
            return;
        eu->m_chaveEmMontagem.reset();
        const int refeitos = montagem->refeitos;
        // Freeing tens of thousands of hits and what was kept for them took a long turn of
        // the main thread: the index being replaced goes on the pool.
        auto velho = std::make_shared<std::optional<IndiceGuardado>>(
            std::exchange(eu->m_e.indiceGuardado, std::nullopt));
        eu->m_e.indiceGuardado = IndiceGuardado{chave,
                                                std::move(montagem->indice),
                                                std::move(montagem->emMs),
                                                std::move(montagem->memoria)};
        const auto soltarVelho = qScopeGuard([&velho] {
            QThreadPool::globalInstance()->start(
                [velho = std::move(velho)]() mutable { velho.reset(); });
        });
        Log::write(QStringLiteral("busca: índice com %1 itens em %2 ms (threads %3 ms, %4 "
                                  "refeitos) · %5 ms desde o Ctrl+F")
                       .arg(QString::number(eu->m_e.indiceGuardado->indice.size()),
                            QString::number(*tempoAoFundo),
                            QString::number(threadsMs),
                            QString::number(refeitos),
                            QString::number(desdeOAtalho())));
        // A search closed meanwhile keeps the index for its next opening.
        if (!eu->buscaGeralAberta())
            return;
        eu->m_e.indiceDaBusca = eu->m_e.indiceGuardado->indice;
        eu->m_ultimaBusca.reset();
        eu->filtrarBuscaGeral();
        if (std::exchange(eu->m_confirmarAoMontar, false))
            eu->confirmarBuscaGeral();
    };
    m_janela.ambiente().emSegundoPlano(this, std::move(trabalho), std::move(volta));
}

void ModeloDaBuscaGeral::filtrarBuscaGeral()
{
    IndiceDaBusca::Consulta consulta;
    consulta.palavras = AchadoDaBusca::palavras(AchadoDaBusca::dobrar(m_textoDaBuscaGeral));
    if (consulta.palavras.isEmpty()) {
        m_ultimaBusca.reset();
        setResultadosDaBusca({});
        return;
    }
    consulta.frase = consulta.palavras.join(QLatin1Char(' '));
    consulta.incluiConcluidas = m_buscaIncluiConcluidas;

    // The kept dates belong to the kept index; any other list has its dates taken here.
    const QList<AchadoDaBusca> &indice = m_e.indiceDaBusca;
    std::vector<qint64> proprias;
    const bool guardado = m_e.indiceGuardado && m_e.indiceGuardado->indice.size() == indice.size()
                          && m_e.indiceGuardado->indice.constData() == indice.constData();
    if (!guardado) {
        static const qint64 passado = Utils::Dates::distantPast().toMSecsSinceEpoch();
        proprias.reserve(size_t(indice.size()));
        for (const AchadoDaBusca &a : indice)
            proprias.push_back(a.em ? a.em->toMSecsSinceEpoch() : passado);
    }
    const std::vector<qint64> &emMs = guardado ? m_e.indiceGuardado->emMs : proprias;

    std::optional<std::vector<qsizetype>> candidatos;
    if (m_ultimaBusca && m_ultimaBusca->dados == indice.constData()
        && m_ultimaBusca->tamanho == indice.size()) {
        IndiceDaBusca::Consulta antes;
        antes.palavras = m_ultimaBusca->palavras;
        antes.incluiConcluidas = m_ultimaBusca->incluiConcluidas;
        if (IndiceDaBusca::estreita(consulta, antes))
            candidatos = std::move(m_ultimaBusca->achados);
    }
    UltimaBusca ultima;
    ultima.palavras = consulta.palavras;
    ultima.incluiConcluidas = consulta.incluiConcluidas;
    ultima.dados = indice.constData();
    ultima.tamanho = indice.size();
    QList<AchadoDaBusca> tomados = IndiceDaBusca::filtrar(indice,
                                                          emMs,
                                                          consulta,
                                                          candidatos ? &*candidatos : nullptr,
                                                          ultima.achados,
                                                          kAchadosNaBusca);
    m_ultimaBusca = std::move(ultima);
    setResultadosDaBusca(tomados);
}

void ModeloDaBuscaGeral::abrirBuscaGeral()
{
    // With no main window to go to, a tasks-only window searches itself.
    if (m_janela.somenteTarefas()
        && m_janela.portas().janelas.aoIrNaJanelaPrincipal(
            [](DemandsModel &m) { m.daBusca().abrirBuscaGeral(); }))
        return;
    m_janela.daLista().setPaletaAberta(false);
    if (m_janela.estadoDosComandos()->aberta())
        m_janela.dosComandos().fecharComandos();
    m_janela.daLista().setSeletorProjetoAberto(false);
    m_janela.setEscrevendoEm(std::nullopt);

    setTextoDaBuscaGeral(QString());
    setResultadosDaBusca({});
    setBuscaGeralDestacada(0);
    setBuscaIncluiConcluidas(false);
    m_e.buscaPedidaEm = m_janela.ambiente().agora();
    m_janela.setBuscaGeralAberta(true);

    // The screen is drawn before the index is built; a search closed at once builds nothing.
    const QPointer<ModeloDaBuscaGeral> eu(this);
    QMetaObject::invokeMethod(
        this,
        [eu] {
            if (!eu || !eu->buscaGeralAberta())
                return;
            eu->montarIndiceDaBusca();
            eu->filtrarBuscaGeral();
        },
        Qt::QueuedConnection);
}

void ModeloDaBuscaGeral::fecharBuscaGeral()
{
    m_janela.setBuscaGeralAberta(false);
    esvaziar();
}

void ModeloDaBuscaGeral::esvaziar()
{
    m_confirmarAoMontar = false;
    m_e.indiceDaBusca.clear();
    m_ultimaBusca.reset();
    setResultadosDaBusca({});
}

void ModeloDaBuscaGeral::moverNaBuscaGeral(int passo)
{
    const int n = int(m_e.resultadosDaBusca.size());
    if (n == 0)
        return;
    setBuscaGeralDestacada(((m_e.buscaGeralDestacada + passo) % n + n) % n);
}

void ModeloDaBuscaGeral::confirmarBuscaGeral()
{
    const int i = m_e.buscaGeralDestacada;
    // The hits of a query typed before the index was in are on their way.
    if (m_e.resultadosDaBusca.isEmpty() && m_chaveEmMontagem
        && !m_textoDaBuscaGeral.trimmed().isEmpty()) {
        m_confirmarAoMontar = true;
        return;
    }
    if (i < 0 || i >= m_e.resultadosDaBusca.size()) {
        Bipe::tocar();
        return;
    }
    const AchadoDaBusca achado = m_e.resultadosDaBusca.at(i);
    fecharBuscaGeral();
    Log::write(QStringLiteral("busca: abriu ") + achado.id + QStringLiteral(" em ")
               + achado.projeto);

    if (!m_janela.somenteTarefas()) {
        aplicarAchado(achado);
        return;
    }
    if (achado.alvo.tipo == AchadoDaBusca::Alvo::Tipo::tarefa && m_janela.filtroProjeto()
        && *m_janela.filtroProjeto() == achado.alvo.projeto) {
        aplicarAchado(achado);
        return;
    }
    m_janela.portas().janelas.aoIrNaJanelaPrincipal(
        [achado](DemandsModel &m) { m.daBusca().aplicarAchado(achado); });
}

void ModeloDaBuscaGeral::aplicarAchado(const AchadoDaBusca &achado)
{
    const AchadoDaBusca::Alvo &alvo = achado.alvo;
    switch (alvo.tipo) {
    case AchadoDaBusca::Alvo::Tipo::demanda:
        m_janela.daNavegacao().irPara(Links::Alvo::demanda(alvo.referencia));
        return;
    case AchadoDaBusca::Alvo::Tipo::material: {
        // The address comes from a line agents can write: it goes through the one opener,
        // which hands it only to the desktop's handler of its scheme and never runs a file.
        QUrl destino = alvo.url;
        if (alvo.endereco) {
            const QUrl endereco(*alvo.endereco, QUrl::StrictMode);
            if (endereco.isValid() && !endereco.scheme().isEmpty())
                destino = endereco;
        }
        const DesktopOpener::Outcome resultado = DesktopOpener::open(destino);
        if (resultado == DesktopOpener::Outcome::refused
            || resultado == DesktopOpener::Outcome::failed) {
            Bipe::tocar();
            m_janela.setAviso(::tr(QStringLiteral("Não consegui abrir %@."), achado.titulo));
            return;
        }
        m_janela.setAviso(::tr(QStringLiteral("Abrindo %@."), achado.titulo));
        return;
    }
    case AchadoDaBusca::Alvo::Tipo::tarefa:
        break;
    }
    // Only a checklist's window lists the tasks filed under it; a custom view's gathers tasks by
    // their tags, so a task filed under one comes into view here.
    if (!m_janela.somenteTarefas()
        && MarcaDoProjeto::tipoDoProjeto(alvo.projeto) == MarcaDoProjeto::Tipo::checklist) {
        m_janela.portas().janelas.aoAbrirChecklist(alvo.projeto);
        m_janela.setAviso(::tr(QStringLiteral("Abrindo o checklist %@."), alvo.projeto));
        return;
    }
    m_janela.setFiltro(QString());
    m_janela.setMostrarEncerradas(false);
    m_janela.setDiaPendente(std::nullopt);
    if (!m_janela.somenteTarefas())
        m_janela.setFiltroProjeto(alvo.projeto);
    m_janela.setFoco(TiposDaJanela::Foco::tarefas);
    m_janela.setMostrarTarefas(true);
    m_janela.setTarefaEmFoco(alvo.id);
    m_janela.setAviso(::tr(QStringLiteral("Tarefa em %@."), alvo.projeto));
}
