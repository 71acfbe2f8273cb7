// The global search of a main window: its index, its ranking and what opening a hit does.

#include <algorithm>

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimeZone>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Datas.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/projects/ListaDeProjetos.h"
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

std::optional<QDateTime> dataValidaNaBusca(const std::optional<QDateTime> &data)
{
    if (data && data->isValid())
        return data;
    return std::nullopt;
}

QString textoDaTarefaNaBusca(const Tarefa &t)
{
    QStringList partes;
    if (t.notas && !t.notas->isEmpty())
        partes.append(*t.notas);
    if (t.link && !t.link->isEmpty())
        partes.append(*t.link);
    return partes.join(QLatin1Char('\n'));
}

// The thread part of a record's reference: its first non-empty piece.
QString threadDaReferencia(const QString &referencia)
{
    for (const QString &peca : referencia.split(QLatin1Char('.'))) {
        if (!peca.isEmpty())
            return peca;
    }
    return {};
}

bool ehChecklistNaBusca(const QString &projeto)
{
    if (projeto == ListasDeTarefas::kSemProjeto)
        return true;
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(projeto);
    if (!registro)
        return false;
    const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(registro->pasta);
    return marca && marca->tipo == MarcaDoProjeto::Tipo::checklist;
}

void indexarTarefas(QList<AchadoDaBusca> &indice)
{
    const std::optional<CaixaDeTarefas::Mapa> listas = CaixaDeTarefas::lido();
    if (!listas)
        return;
    QSet<QString> conhecidos;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos())
        conhecidos.insert(r.nome);
    for (auto it = listas->cbegin(); it != listas->cend(); ++it) {
        QString projeto = it.key();
        if (!conhecidos.contains(projeto)) {
            if (const auto registro = ListaDeProjetos::registro(projeto))
                projeto = registro->nome;
        }
        const QString projetoDobrado = AchadoDaBusca::dobrar(projeto);
        for (const Tarefa &t : it.value()) {
            if (t.migradaEm || t.tipo == Tarefa::Tipo::cabecalho)
                continue;
            AchadoDaBusca a;
            a.id = QStringLiteral("tarefa-") + t.id;
            a.alvo = AchadoDaBusca::Alvo::tarefa(t.id, projeto);
            a.titulo = t.titulo;
            a.projeto = projeto;
            a.texto = textoDaTarefaNaBusca(t);
            a.em = dataValidaNaBusca(t.concluidaEm);
            if (!a.em)
                a.em = dataValidaNaBusca(t.vence);
            if (!a.em)
                a.em = dataValidaNaBusca(t.criadaEm);
            a.concluida = t.concluidaEm.has_value();
            a.tituloDobrado = AchadoDaBusca::dobrar(a.titulo);
            a.projetoDobrado = projetoDobrado;
            a.textoDobrado = AchadoDaBusca::dobrar(a.texto);
            indice.append(std::move(a));
        }
    }
}

void indexarRegistros(const QList<ThreadDeDemandas> &threads, QList<AchadoDaBusca> &indice)
{
    for (const ThreadDeDemandas &t : threads) {
        const QString tituloDobrado = AchadoDaBusca::dobrar(t.titulo);
        const QString projetoDobrado = AchadoDaBusca::dobrar(t.projeto);
        const bool encerrada = t.estado == EstadoDaThread::encerrada;
        for (const Demanda &d : t.todas()) {
            AchadoDaBusca a;
            a.id = QStringLiteral("demanda-") + d.chave;
            a.alvo = AchadoDaBusca::Alvo::demanda(d.referencia);
            a.titulo = t.titulo;
            a.projeto = t.projeto;
            a.texto = d.relato ? d.texto.toString() + QStringLiteral("\n\n") + d.relato->toString()
                               : d.texto.toString();
            a.em = dataValidaNaBusca(d.em);
            a.concluida = encerrada || d.arquivada;
            a.tituloDobrado = tituloDobrado;
            a.projetoDobrado = projetoDobrado;
            a.textoDobrado = AchadoDaBusca::dobrar(a.texto);
            indice.append(std::move(a));
        }
    }
}

void indexarReferencias(QList<AchadoDaBusca> &indice)
{
    for (const ReferenciasLocais::Entrada &e : ReferenciasLocais::entradasAtuais()) {
        AchadoDaBusca a;
        a.id = QStringLiteral("material-") + e.id;
        a.alvo = AchadoDaBusca::Alvo::material(e.url,
                                               e.tipo == QLatin1String("link")
                                                   ? AchadoDaBusca::primeiroEndereco(e.nome)
                                                   : std::nullopt);
        a.titulo = e.nome;
        a.projeto = e.projeto;
        a.tituloDobrado = AchadoDaBusca::dobrar(e.nome);
        a.projetoDobrado = AchadoDaBusca::dobrar(e.projeto);
        a.textoDobrado = AchadoDaBusca::dobrar(e.url.fileName());
        indice.append(std::move(a));
    }
}

struct CandidatoDaBusca
{
    const AchadoDaBusca *achado = nullptr;
    AchadoDaBusca::Pontuacao pontuacao;
    QDateTime em;
};

} // namespace

void DemandsModel::setTextoDaBuscaGeral(const QString &texto)
{
    if (!trocar(m_e.textoDaBuscaGeral, texto, Campo::textoDaBuscaGeral))
        return;
    setBuscaGeralDestacada(0);
    filtrarBuscaGeral();
}

void DemandsModel::setBuscaIncluiConcluidas(bool inclui)
{
    if (!trocar(m_e.buscaIncluiConcluidas, inclui, Campo::buscaIncluiConcluidas))
        return;
    setBuscaGeralDestacada(0);
    filtrarBuscaGeral();
}

QString DemandsModel::chaveDoIndice() const
{
    const std::optional<ReferenciasLocais::Leitura> leitura = ReferenciasLocais::leituraAtual();
    const double varredura
        = leitura ? double(referenciaDe2001().msecsTo(leitura->mudouEm)) / 1000.0 : 0.0;
    return QString::number(m_versaoDasThreads) + QLatin1Char('|')
           + CaixaDeTarefas::assinatura().value_or(QString()) + QLatin1Char('|')
           + QString::number(varredura, 'f', 3);
}

void DemandsModel::montarIndiceDaBusca()
{
    QElapsedTimer relogio;
    relogio.start();
    // The index comes from the threads already loaded; a newer history reaches a later one.
    if (m_ambiente.assinatura() != m_e.assinaturaLida)
        recarregarAoFundo();
    const qint64 threadsMs = relogio.elapsed();

    const QString chave = chaveDoIndice();
    const auto desdeOAtalho = [this] { return m_e.buscaPedidaEm.msecsTo(m_ambiente.agora()); };
    if (m_e.indiceGuardado && m_e.indiceGuardado->chave == chave) {
        m_e.indiceDaBusca = m_e.indiceGuardado->indice;
        Log::write(
            QStringLiteral("busca: índice guardado (%1 itens) · %2 ms desde o ⌘F")
                .arg(QString::number(m_e.indiceDaBusca.size()), QString::number(desdeOAtalho())));
        return;
    }

    QList<AchadoDaBusca> indice;
    indexarTarefas(indice);
    indexarRegistros(m_e.threads, indice);
    indexarReferencias(indice);
    m_e.indiceDaBusca = indice;
    m_e.indiceGuardado = IndiceGuardado{chave, std::move(indice)};
    Log::write(
        QStringLiteral("busca: índice com %1 itens em %2 ms (threads %3 ms) · %4 ms desde o ⌘F")
            .arg(QString::number(m_e.indiceDaBusca.size()),
                 QString::number(relogio.elapsed()),
                 QString::number(threadsMs),
                 QString::number(desdeOAtalho())));
}

void DemandsModel::filtrarBuscaGeral()
{
    const QStringList palavras
        = AchadoDaBusca::palavras(AchadoDaBusca::dobrar(m_e.textoDaBuscaGeral));
    if (palavras.isEmpty()) {
        setResultadosDaBusca({});
        return;
    }
    const QString frase = palavras.join(QLatin1Char(' '));
    QList<CandidatoDaBusca> candidatos;
    for (const AchadoDaBusca &a : std::as_const(m_e.indiceDaBusca)) {
        if (a.alvo.tipo == AchadoDaBusca::Alvo::Tipo::tarefa && a.concluida
            && !m_e.buscaIncluiConcluidas)
            continue;
        if (const auto p = a.pontuar(palavras, frase))
            candidatos.append(CandidatoDaBusca{&a, *p, a.em.value_or(Utils::Dates::distantPast())});
    }
    std::stable_sort(candidatos.begin(),
                     candidatos.end(),
                     [](const CandidatoDaBusca &x, const CandidatoDaBusca &y) {
                         if (x.pontuacao.pontos != y.pontuacao.pontos)
                             return x.pontuacao.pontos > y.pontuacao.pontos;
                         return x.em > y.em;
                     });

    QList<AchadoDaBusca> tomados;
    QSet<QString> threadsSoPeloTitulo;
    for (const CandidatoDaBusca &c : std::as_const(candidatos)) {
        if (tomados.size() == kAchadosNaBusca)
            break;
        if (c.achado->alvo.tipo == AchadoDaBusca::Alvo::Tipo::demanda && !c.pontuacao.noCorpo) {
            const QString thread = threadDaReferencia(c.achado->alvo.referencia);
            if (threadsSoPeloTitulo.contains(thread))
                continue;
            threadsSoPeloTitulo.insert(thread);
        }
        tomados.append(*c.achado);
    }
    setResultadosDaBusca(tomados);
}

void DemandsModel::abrirBuscaGeral()
{
    if (m_e.somenteTarefas && aoIrNaJanelaPrincipal) {
        aoIrNaJanelaPrincipal([](DemandsModel &m) { m.abrirBuscaGeral(); });
        return;
    }
    setPaletaAberta(false);
    if (m_estadoDosComandos->aberta())
        fecharComandos();
    setSeletorProjetoAberto(false);
    setEscrevendoEm(std::nullopt);

    setTextoDaBuscaGeral(QString());
    setResultadosDaBusca({});
    setBuscaGeralDestacada(0);
    setBuscaIncluiConcluidas(false);
    m_e.buscaPedidaEm = m_ambiente.agora();
    setBuscaGeralAberta(true);

    // The screen is drawn before the index is built; a search closed at once builds nothing.
    const QPointer<DemandsModel> eu(this);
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

void DemandsModel::fecharBuscaGeral()
{
    setBuscaGeralAberta(false);
    m_e.indiceDaBusca.clear();
    setResultadosDaBusca({});
}

void DemandsModel::moverNaBuscaGeral(int passo)
{
    const int n = int(m_e.resultadosDaBusca.size());
    if (n == 0)
        return;
    setBuscaGeralDestacada(((m_e.buscaGeralDestacada + passo) % n + n) % n);
}

void DemandsModel::confirmarBuscaGeral()
{
    const int i = m_e.buscaGeralDestacada;
    if (i < 0 || i >= m_e.resultadosDaBusca.size()) {
        Bipe::tocar();
        return;
    }
    const AchadoDaBusca achado = m_e.resultadosDaBusca.at(i);
    fecharBuscaGeral();
    Log::write(QStringLiteral("busca: abriu ") + achado.id + QStringLiteral(" em ")
               + achado.projeto);

    if (!m_e.somenteTarefas) {
        aplicarAchado(achado);
        return;
    }
    if (achado.alvo.tipo == AchadoDaBusca::Alvo::Tipo::tarefa && m_e.filtroProjeto
        && *m_e.filtroProjeto == achado.alvo.projeto) {
        aplicarAchado(achado);
        return;
    }
    if (aoIrNaJanelaPrincipal)
        aoIrNaJanelaPrincipal([achado](DemandsModel &m) { m.aplicarAchado(achado); });
}

void DemandsModel::aplicarAchado(const AchadoDaBusca &achado)
{
    const AchadoDaBusca::Alvo &alvo = achado.alvo;
    switch (alvo.tipo) {
    case AchadoDaBusca::Alvo::Tipo::demanda:
        irPara(Links::Alvo::demanda(alvo.referencia));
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
            setAviso(::tr(QStringLiteral("Não consegui abrir %@."), achado.titulo));
            return;
        }
        setAviso(::tr(QStringLiteral("Abrindo %@."), achado.titulo));
        return;
    }
    case AchadoDaBusca::Alvo::Tipo::tarefa:
        break;
    }
    if (!m_e.somenteTarefas && ehChecklistNaBusca(alvo.projeto)) {
        if (aoAbrirChecklist)
            aoAbrirChecklist(alvo.projeto);
        setAviso(::tr(QStringLiteral("Abrindo o checklist %@."), alvo.projeto));
        return;
    }
    setFiltro(QString());
    setMostrarEncerradas(false);
    setDiaPendente(std::nullopt);
    if (!m_e.somenteTarefas)
        setFiltroProjeto(alvo.projeto);
    setFoco(Foco::tarefas);
    setMostrarTarefas(true);
    setTarefaEmFoco(alvo.id);
    setAviso(::tr(QStringLiteral("Tarefa em %@."), alvo.projeto));
}
