// The model as the request pipeline, the agent API and the tasks column's keys see it. Each
// view is a small object owned by the model that forwards to it: the interfaces speak of
// values the model publishes under the same names with other types.

#include <algorithm>

#include <QJsonArray>

#include "base/agents/Canal.h"
#include "base/api/ModeloDaApi.h"
#include "base/config/Log.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/taskcolumn/TeclasDasTarefas.h"

namespace {

constexpr qint64 kVidaDaTriagemS = 180;

EntradaDeTriagem paraOPipeline(const DemandsModel::EmTriagem &e)
{
    using Tipo = DemandsModel::EmTriagem::Fase::Tipo;
    EntradaDeTriagem out;
    out.chave = e.chave;
    out.texto = e.texto;
    out.origem = e.origem;
    out.em = e.em;
    switch (e.fase.tipo) {
    case Tipo::entregando:
        out.fase = EntradaDeTriagem::Fase::entregando;
        out.rotulo = e.fase.destino;
        break;
    case Tipo::transcrevendo:
        out.fase = EntradaDeTriagem::Fase::transcrevendo;
        break;
    case Tipo::roteando:
        out.fase = EntradaDeTriagem::Fase::roteando;
        break;
    }
    return out;
}

DemandsModel::EmTriagem doPipeline(const EntradaDeTriagem &e)
{
    using Tipo = DemandsModel::EmTriagem::Fase::Tipo;
    DemandsModel::EmTriagem out;
    out.chave = e.chave;
    out.texto = e.texto;
    out.origem = e.origem;
    out.em = e.em;
    switch (e.fase) {
    case EntradaDeTriagem::Fase::entregando:
        out.fase = {Tipo::entregando, e.rotulo};
        break;
    case EntradaDeTriagem::Fase::transcrevendo:
        out.fase = {Tipo::transcrevendo, {}};
        break;
    case EntradaDeTriagem::Fase::roteando:
        out.fase = {Tipo::roteando, {}};
        break;
    }
    return out;
}

class ComoModeloDoPipeline final : public ModeloDoPipeline
{
public:
    explicit ComoModeloDoPipeline(DemandsModel &m)
        : m(m)
    {}

    QList<ThreadDeDemandas> threads() const override { return m.threads(); }
    void recarregar() override { m.leitura().recarregar(); }
    void recarregarAoFundo() override { m.leitura().recarregarAoFundo(); }
    void recarregarHistoricoAoFundo() override { m.leitura().recarregarHistoricoAoFundo(); }
    void selecionar(const std::optional<QString> &chave, const QString &motivo) override
    {
        m.selecionar(chave, motivo);
    }
    std::optional<QString> filtroProjeto() const override { return m.filtroProjeto(); }
    void definirAviso(const QString &aviso) override { m.setAviso(aviso); }
    QJsonObject retratoDaLista() const override { return m.retratoDaLista(); }

    QList<EntradaDeTriagem> triagem() const override
    {
        QList<EntradaDeTriagem> out;
        for (const DemandsModel::EmTriagem &e : m.triagem())
            out.append(paraOPipeline(e));
        return out;
    }
    void definirTriagem(const QList<EntradaDeTriagem> &triagem) override
    {
        QList<DemandsModel::EmTriagem> lista;
        for (const EntradaDeTriagem &e : triagem)
            lista.append(doPipeline(e));
        m.setTriagem(lista);
    }
    void limparTriagemVelha() override { m.limparTriagemVelha(); }
    void fecharTriagem(const QString &chave) override { m.fecharTriagem(chave); }

    std::optional<QDate> diaDaThread() const override { return m.diaDaThread(); }
    std::optional<Agenda> diaPendente() const override { return m.diaPendente(); }
    void limparDiaPendente() override { m.setDiaPendente(std::nullopt); }
    void marcarRegistroNovoNoDia() override { m.setRegistroNovoNoDia(true); }
    Result<void> apagarRegistro(const QString &referencia) override
    {
        return m.daThread().decisoes().apagarRegistro(referencia);
    }

private:
    DemandsModel &m;
};

class ComoModeloDaApi final : public ModeloDaApi
{
public:
    explicit ComoModeloDaApi(DemandsModel &m)
        : m(m)
    {}

    bool historicoLido() const override { return !m.primeiraCarga(); }
    QList<ThreadDeDemandas> threads() const override { return m.threads(); }
    std::optional<QString> projetoEmFoco() const override { return m.projetoEmFoco(); }
    Result<void> gravarTitulo(const QString &chave, const QString &titulo) override
    {
        if (m.daThread().decisoes().gravarTitulo(chave, titulo))
            return {};
        return m.falhaDaGravacao();
    }
    Result<void> definirEncerramento(const QString &chave, bool encerrada) override
    {
        if (m.daThread().decisoes().definirEncerramento(chave, encerrada))
            return {};
        return m.falhaDaGravacao();
    }
    Result<void> converterParaIA(const QString &chave) override
    {
        if (m.daThread().decisoes().converterParaIA(chave))
            return {};
        return m.falhaDaGravacao();
    }
    Result<bool> arquivarNoDeFora(const QString &referencia) override
    {
        if (m.daThread().decisoes().arquivarNoDeFora(referencia))
            return true;
        for (const ThreadDeDemandas &t : m.threads())
            for (const Demanda &d : t.todas())
                if (d.referencia == referencia)
                    return m.falhaDaGravacao();
        return false;
    }
    std::optional<QString> aviso() const override { return m.aviso(); }

private:
    DemandsModel &m;
};

class ComoAlvoDasTeclas final : public AlvoDasTeclasDasTarefas
{
public:
    explicit ComoAlvoDasTeclas(DemandsModel &m)
        : m(m)
    {}

    std::optional<QString> migrandoTarefa() const override
    {
        return m.colunaDeTarefas().migrandoTarefa();
    }
    void setMigrandoTarefa(const std::optional<QString> &id) override
    {
        m.colunaDeTarefas().setMigrandoTarefa(id);
    }
    std::optional<QString> confirmandoExclusaoDeTarefa() const override
    {
        return m.colunaDeTarefas().confirmandoExclusaoDeTarefa();
    }
    void setConfirmandoExclusaoDeTarefa(const std::optional<QString> &id) override
    {
        m.colunaDeTarefas().setConfirmandoExclusaoDeTarefa(id);
    }
    bool recomecando() const override { return m.recomecando(); }
    void setRecomecando(bool armado) override { m.setRecomecando(armado); }
    void setAviso(const QString &aviso) override { m.setAviso(aviso); }

    std::optional<Tarefa> tarefaAtual() const override { return m.colunaDeTarefas().tarefaAtual(); }
    QList<Tarefa> tarefas() const override { return m.tarefas(); }
    void setTarefaEmFoco(const QString &id) override { m.setTarefaEmFoco(id); }
    std::optional<QString> primeiroItem() const override { return m.primeiroItem(); }
    bool somenteTarefas() const override { return m.somenteTarefas(); }
    std::optional<QString> projetoDaColuna() const override { return m.projetoDe(std::nullopt); }

    void desfazerNoPainel() override { m.desfazer().desfazerNoPainel(); }
    void refazerNoPainel() override { m.desfazer().refazerNoPainel(); }
    void voltarParaLista() override { m.voltarParaLista(); }

    void migrarParaThreadAberta() override { m.colunaDeTarefas().migrarParaThreadAberta(); }
    void migrarParaThreadNova() override { m.colunaDeTarefas().migrarParaThreadNova(); }
    void escolherProjetoDaMigracao() override { m.colunaDeTarefas().escolherProjetoDaMigracao(); }
    void moverTarefa(int passo) override { m.colunaDeTarefas().moverTarefa(passo); }
    void moverTarefaNaOrdem(int passo) override { m.colunaDeTarefas().moverTarefaNaOrdem(passo); }
    void pedirMigracao() override { m.colunaDeTarefas().pedirMigracao(); }
    void abrirEdicaoDaTarefa() override { m.colunaDeTarefas().abrirEdicaoDaTarefa(); }
    void abrirKanban() override { m.colunaDeTarefas().abrirKanban(); }
    void abrirEtiquetasDaTarefa() override { m.colunaDeTarefas().abrirEtiquetasDaTarefa(); }
    void alternarConclusaoDaTarefa() override { m.colunaDeTarefas().alternarConclusaoDaTarefa(); }
    void abrirCriacaoDeTarefa(bool cabecalho) override
    {
        m.colunaDeTarefas().abrirCriacaoDeTarefa(cabecalho);
    }
    void apagarTarefa(const QString &) override { m.colunaDeTarefas().apagarTarefa(); }
    void abrirAdiamento() override { m.colunaDeTarefas().abrirAdiamento(); }
    void desmarcarConcluidas(const QString &origem) override
    {
        m.colunaDeTarefas().desmarcarConcluidas(origem);
    }
    void irParaOProjetoDaTarefa() override { m.colunaDeTarefas().irParaOProjetoDaTarefa(); }
    void abrirLinkDaTarefa() override { m.colunaDeTarefas().abrirLinkDaTarefa(); }
    void abrirFiltroDeTarefas() override { m.colunaDeTarefas().abrirFiltroDeTarefas(); }
    void abrirComandos() override { m.dosComandos().abrirComandos(); }
    void identarTarefa(int passo) override { m.colunaDeTarefas().identarTarefa(passo); }

private:
    DemandsModel &m;
};

} // namespace

ModeloDoPipeline &DemandsModel::comoModeloDoPipeline()
{
    if (!m_comoModeloDoPipeline)
        m_comoModeloDoPipeline = std::make_unique<ComoModeloDoPipeline>(*this);
    return *m_comoModeloDoPipeline;
}

ModeloDaApi &DemandsModel::comoModeloDaApi()
{
    if (!m_comoModeloDaApi)
        m_comoModeloDaApi = std::make_unique<ComoModeloDaApi>(*this);
    return *m_comoModeloDaApi;
}

AlvoDasTeclasDasTarefas &DemandsModel::comoAlvoDasTeclas()
{
    if (!m_comoAlvoDasTeclas)
        m_comoAlvoDasTeclas = std::make_unique<ComoAlvoDasTeclas>(*this);
    return *m_comoAlvoDasTeclas;
}

// ---------------------------------------------------------------- triage rows

void DemandsModel::limparTriagemVelha()
{
    const QDateTime agora = m_ambiente.agora();
    QList<EmTriagem> mantidas = m_e.triagem;
    mantidas.removeIf([&](const EmTriagem &e) { return e.em.secsTo(agora) > kVidaDaTriagemS; });
    setTriagem(mantidas);
}

void DemandsModel::fecharTriagem(const QString &chave)
{
    QList<EmTriagem> mantidas = m_e.triagem;
    mantidas.removeIf([&](const EmTriagem &e) { return e.chave == chave; });
    setTriagem(mantidas);
    // The delivered request shows in its thread at once.
    m_leitura->recarregar();
}

// ---------------------------------------------------------------- the list snapshot

QJsonObject DemandsModel::retratoDaLista()
{
    const ListaMontada lista = daLista().listaMontada();
    QJsonArray visiveis;
    QJsonArray titulos;
    for (const ThreadDeDemandas &t : lista.visiveis) {
        visiveis.append(t.chave);
        titulos.append(t.titulo);
    }
    QJsonArray grupos;
    for (const GrupoDeProjeto &g : lista.grupos) {
        QJsonArray chaves;
        for (const ThreadDeDemandas &t : g.threads)
            chaves.append(t.chave);
        grupos.append(QJsonObject{{QStringLiteral("projeto"), g.projeto},
                                  {QStringLiteral("threads"), chaves}});
    }
    QJsonArray referencias;
    for (const QUrl &u : m_e.referenciasDoProjeto)
        referencias.append(u.fileName());
    QJsonArray canais;
    for (const QJsonObject &c : Canal::estado())
        canais.append(c);
    QJsonArray tarefas;
    for (const Tarefa &t : this->tarefas()) {
        tarefas.append(QJsonObject{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("titulo"), t.titulo},
            {QStringLiteral("nivel"), qint64(std::clamp<qint64>(t.nivel.value_or(0), 0, 3))}});
    }
    std::optional<QString> faixa;
    if (m_e.etiquetaDaJanela)
        faixa = QStringLiteral("#") + *m_e.etiquetaDaJanela;
    else
        faixa = projetoEmFoco();

    QJsonObject o;
    o.insert(QStringLiteral("selecionada"), m_e.selecionada.value_or(QString()));
    o.insert(QStringLiteral("filtro"), m_e.filtroProjeto.value_or(QString()));
    o.insert(QStringLiteral("busca"), m_e.filtro);
    o.insert(QStringLiteral("foco"), nome(m_e.foco));
    o.insert(QStringLiteral("projetoDaFaixa"), faixa.value_or(QString()));
    o.insert(QStringLiteral("referencias"), referencias);
    o.insert(QStringLiteral("arquivadas"), m_e.mostrarEncerradas);
    o.insert(QStringLiteral("visiveis"), visiveis);
    o.insert(QStringLiteral("canais"), canais);
    o.insert(QStringLiteral("titulos"), titulos);
    o.insert(QStringLiteral("grupos"), grupos);
    o.insert(QStringLiteral("projetos"), QJsonArray::fromStringList(m_e.projetos));
    // The task editor's open task; the editor is not part of the model yet.
    o.insert(QStringLiteral("editandoTarefa"), QString());
    o.insert(QStringLiteral("tarefaEmFoco"), m_e.tarefaEmFoco.value_or(QString()));
    o.insert(QStringLiteral("adiandoTarefa"), m_tarefas->adiandoTarefa().value_or(QString()));
    o.insert(QStringLiteral("textoDoAdiamento"), m_tarefas->textoDoAdiamento());
    o.insert(QStringLiteral("criandoTarefa"), m_tarefas->criandoTarefa());
    o.insert(QStringLiteral("filtroFocado"), m_e.filtroFocado);
    o.insert(QStringLiteral("tarefas"), tarefas);
    return o;
}
