// The whole-project actions of a main window: the editor, deletion, archiving, the agent
// switch, the folder, the mind map, the board's cards and links and the hand-off summary.

#include "base/mainwindow/screens/ModeloDoProjeto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>

#include "base/agents/AgentesComFuncao.h"
#include "base/agents/Runner.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/history/DemandsStore.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/projects/GravadorDeProjeto.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/DesktopOpener.h"

namespace {

bool assuntoEhEtiqueta(const std::optional<QString> &assunto)
{
    return assunto && assunto->startsWith(QLatin1Char('#'));
}

std::optional<ListaDeProjetos::Resumo> registroDoAssunto(const std::optional<QString> &assunto)
{
    if (!assunto || assuntoEhEtiqueta(assunto))
        return std::nullopt;
    return ListaDeProjetos::registro(*assunto);
}

QString naoAcheiNoRelvo(const QString &nome)
{
    return ::tr(QStringLiteral("Não achei %@ na lista de projetos do Relvo."), nome);
}

Kanban::Situacao situacaoDoCartao(const ThreadDeDemandas &t)
{
    if (t.estado == EstadoDaThread::encerrada)
        return Kanban::Situacao::arquivada;
    if (t.manual())
        return Kanban::Situacao::registro;
    switch (t.situacao()) {
    case EstadoDemanda::aguardando:
        return Kanban::Situacao::emExecucao;
    case EstadoDemanda::emRevisao:
        return Kanban::Situacao::aguardandoVoce;
    case EstadoDemanda::aprovado:
    case EstadoDemanda::reprovado:
        return Kanban::Situacao::concluida;
    case EstadoDemanda::naoEntregue:
        return Kanban::Situacao::naoEntregue;
    }
    return Kanban::Situacao::emExecucao;
}

QStringList mencoesDosAgentes(const QList<AgenteComFuncao> &agentes)
{
    QStringList out;
    for (const AgenteComFuncao &a : agentes)
        out.append(QStringLiteral("@") + AgentesComFuncao::limparNome(a.nome));
    return out;
}

const QString kPedidoDoResumo = QStringLiteral(
    "Resuma esta thread para outro agente, que vai continuar o trabalho sem ter visto a "
    "conversa. Diga o objetivo, o que já foi feito e decidido, o estado atual e o que falta. "
    "Cite os arquivos, links e nomes que importam. Escreva só o resumo, em português, sem "
    "introdução.");

} // namespace

ModeloDoProjeto::ModeloDoProjeto(DemandsModel &janela)
    : m_janela(janela)
{}

ModeloDoProjeto::~ModeloDoProjeto() = default;

std::optional<ListaDeProjetos::Resumo> ModeloDoProjeto::registroEmVista()
{
    return registroDoAssunto(m_janela.chaveDaJanela());
}

std::optional<ListaDeProjetos::Resumo> ModeloDoProjeto::registroOuRecusa()
{
    const auto assunto = m_janela.chaveDaJanela();
    if (auto r = registroDoAssunto(assunto))
        return r;
    Bipe::tocar();
    m_janela.setAviso(naoAcheiNoRelvo(assunto.value_or(::tr(QStringLiteral("o projeto")))));
    return std::nullopt;
}

// ---------------------------------------------------------------- the editor

void ModeloDoProjeto::abrirEdicaoDoProjeto()
{
    const std::optional<QString> nome
        = m_e.projetoDaVisao ? m_e.projetoDaVisao : m_janela.chaveDaJanela();
    const auto registro = registroDoAssunto(nome);
    if (!registro) {
        Bipe::tocar();
        const auto assunto = m_janela.chaveDaJanela();
        m_janela.setAviso(assunto ? naoAcheiNoRelvo(*assunto)
                                  : ::tr(QStringLiteral(
                                      "Abra uma thread ou filtre por um projeto para editá-lo.")));
        return;
    }
    EdicaoDeProjeto::Dados d;
    d.nome = registro->nome;
    d.pasta = registro->pasta;
    d.icone = registro->icone;
    if (const auto marca = MarcaDoProjeto::ler(registro->pasta)) {
        d.objetivo = marca->objetivo;
        d.descricao = marca->descricao;
        d.revisao = marca->revisao;
        d.favorito = marca->favorito;
        d.arquivado = marca->arquivado;
        d.comIA = marca->comIA;
        d.tipo = marca->tipo;
        d.etiquetas = marca->etiquetas;
        d.palavrasDaAgenda
            = marca->palavrasDaAgenda.value_or(QStringList{}).join(QStringLiteral(", "));
        d.repositorio = marca->repositorio;
    }
    m_janela.setEditandoProjeto(d);
}

void ModeloDoProjeto::guardarProjetoEditado(const EdicaoDeProjeto::Dados &dados,
                                            const QString &nomeOriginal)
{
    if (const auto erro = GravadorDeProjeto::guardar(dados, nomeOriginal)) {
        m_janela.setAviso(*erro);
        return;
    }
    m_janela.setEditandoProjeto(std::nullopt);
    m_e.cacheDoArquivado.reset();
    EventosDosProjetos &eventos = EventosDosProjetos::shared();
    eventos.setRegrasLidasEm(std::nullopt);
    eventos.setVersaoDasRegras(eventos.versaoDasRegras() + 1);
    if (m_janela.filtroProjeto() == nomeOriginal)
        m_janela.setFiltroProjeto(dados.nome);
    m_janela.leitura().recarregar();
    m_janela.setAviso(::tr(QStringLiteral("Projeto guardado.")));
}

// ---------------------------------------------------------------- deletion

QList<ThreadDeDemandas> ModeloDoProjeto::threadsDoProjeto(const ListaDeProjetos::Resumo &projeto)
{
    QHash<QString, bool> mesmaPasta;
    QList<ThreadDeDemandas> out;
    for (const ThreadDeDemandas &t : std::as_const(m_janela.threads())) {
        bool entra = t.projeto == projeto.nome;
        if (!entra && !projeto.pasta.isEmpty()) {
            auto it = mesmaPasta.find(t.projeto);
            if (it == mesmaPasta.end()) {
                const auto r = ListaDeProjetos::registro(t.projeto);
                it = mesmaPasta.insert(t.projeto, r && r->pasta == projeto.pasta);
            }
            entra = it.value();
        }
        if (entra)
            out.append(t);
    }
    return out;
}

QSet<QString> ModeloDoProjeto::nomesDoProjeto(const ListaDeProjetos::Resumo &projeto)
{
    QSet<QString> nomes{projeto.nome};
    for (const ThreadDeDemandas &t : threadsDoProjeto(projeto))
        nomes.insert(t.projeto);
    if (!projeto.pasta.isEmpty()) {
        const auto mapa = CaixaDeTarefas::lido();
        for (auto it = mapa ? mapa->begin() : CaixaDeTarefas::Mapa::const_iterator{};
             mapa && it != mapa->end();
             ++it) {
            if (nomes.contains(it.key()))
                continue;
            const auto r = ListaDeProjetos::registro(it.key());
            if (r && r->pasta == projeto.pasta)
                nomes.insert(it.key());
        }
    }
    return nomes;
}

int ModeloDoProjeto::tarefasDoProjeto(const ListaDeProjetos::Resumo &projeto)
{
    const auto mapa = CaixaDeTarefas::lido();
    if (!mapa)
        return 0;
    int n = 0;
    for (const QString &nome : nomesDoProjeto(projeto))
        n += int(mapa->value(nome).size());
    return n;
}

void ModeloDoProjeto::pedirExclusaoDoProjeto(const std::optional<QString> &projeto)
{
    const std::optional<QString> nome = projeto ? projeto : m_janela.chaveDaJanela();
    if (!nome) {
        Bipe::tocar();
        m_janela.setAviso(
            ::tr(QStringLiteral("Abra uma thread ou filtre por um projeto para excluí-lo.")));
        return;
    }
    const bool temDados = [&] {
        for (const ThreadDeDemandas &t : std::as_const(m_janela.threads())) {
            if (t.projeto == *nome)
                return true;
        }
        const auto mapa = CaixaDeTarefas::lido();
        return mapa && mapa->contains(*nome);
    }();
    std::optional<ListaDeProjetos::Resumo> alvo = registroDoAssunto(nome);
    if (!alvo && temDados)
        alvo = ListaDeProjetos::Resumo{*nome, QString(), QString()};
    if (!alvo) {
        Bipe::tocar();
        m_janela.setAviso(naoAcheiNoRelvo(*nome));
        return;
    }
    setConfirmandoExclusaoDoProjeto(alvo);
}

void ModeloDoProjeto::excluirProjetoConfirmado()
{
    const std::optional<ListaDeProjetos::Resumo> alvo = m_e.confirmandoExclusaoDoProjeto;
    if (!alvo)
        return;
    setConfirmandoExclusaoDoProjeto(std::nullopt);
    const QList<ThreadDeDemandas> suas = threadsDoProjeto(*alvo);
    const QSet<QString> nomes = nomesDoProjeto(*alvo);
    if (!alvo->pasta.isEmpty()) {
        if (const auto erro = GravadorDeProjeto::excluir(alvo->nome, alvo->pasta)) {
            m_janela.setAviso(*erro);
            return;
        }
    }
    QStringList chaves;
    for (const ThreadDeDemandas &t : suas)
        chaves.append(t.chave);
    if (!chaves.isEmpty())
        (void)m_janela.daThread().marcarApagadas(chaves);
    const int tarefas = CaixaDeTarefas::apagar(nomes);
    const bool filtroDele = m_janela.filtroProjeto()
                            && (*m_janela.filtroProjeto() == alvo->nome
                                || std::any_of(suas.begin(), suas.end(), [&](const auto &t) {
                                       return t.projeto == *m_janela.filtroProjeto();
                                   }));
    if (filtroDele)
        m_janela.setFiltroProjeto(std::nullopt);
    if (m_janela.editandoProjeto() && m_janela.editandoProjeto()->nome == alvo->nome)
        m_janela.setEditandoProjeto(std::nullopt);
    m_janela.leitura().recarregar();
    m_janela.revisao().projetoSaiuDaRevisao(alvo->nome);
    const int k = int(suas.size());
    Log::write(QStringLiteral("projeto %1: saíram junto threads: %2, tarefas: %3")
                   .arg(alvo->nome, QString::number(k), QString::number(tarefas)));
    QStringList partes;
    if (k > 0)
        partes.append(trPlural(
            k, QStringLiteral("%@ thread"), QStringLiteral("%@ threads"), QString::number(k)));
    if (tarefas > 0)
        partes.append(trPlural(tarefas,
                               QStringLiteral("%@ tarefa"),
                               QStringLiteral("%@ tarefas"),
                               QString::number(tarefas)));
    if (partes.isEmpty()) {
        m_janela.setAviso(::tr(QStringLiteral("%@ saiu da lista de projetos."), alvo->nome));
        return;
    }
    m_janela.setAviso(::tr(QStringLiteral("%@ saiu da lista, com %@"),
                           alvo->nome,
                           partes.join(::tr(QStringLiteral(" e "))))
                      + ::tr(QStringLiteral(" — a pasta e o histórico em disco ficaram.")));
}

// ---------------------------------------------------------------- switches and queries

std::optional<bool> ModeloDoProjeto::alternarNaMarca(const QString &pasta,
                                                     bool MarcaDoProjeto::*chave)
{
    auto marca = GravadorDeProjeto::marcaParaGravar(pasta);
    if (!marca) {
        Bipe::tocar();
        m_janela.setAviso(marca.message());
        return std::nullopt;
    }
    bool &valor = marca.value().*chave;
    valor = !valor;
    if (!marca->gravar(pasta)) {
        Bipe::tocar();
        m_janela.setAviso(::tr(QStringLiteral("Não consegui escrever o .quenvar.json.")));
        return std::nullopt;
    }
    return valor;
}

void ModeloDoProjeto::alternarArquivamentoDoProjeto()
{
    const auto registro = registroOuRecusa();
    if (!registro)
        return;
    const std::optional<bool> arquivado
        = alternarNaMarca(registro->pasta, &MarcaDoProjeto::arquivado);
    if (!arquivado)
        return;
    m_e.cacheDoArquivado.reset();
    m_janela.setProjetos(m_janela.cargaDasTarefas().montarProjetos());
    Log::write(QStringLiteral("projetos: ") + registro->nome + QLatin1Char(' ')
               + (*arquivado ? QStringLiteral("arquivado") : QStringLiteral("desarquivado")));
    m_janela.setAviso(
        *arquivado ? ::tr(
            QStringLiteral("%@ arquivado: saiu do ⌘O e da revisão. A busca continua achando."),
            registro->nome)
                   : ::tr(QStringLiteral("%@ de volta aos projetos ativos."), registro->nome));
}

void ModeloDoProjeto::alternarIADoProjeto()
{
    const auto registro = registroOuRecusa();
    if (!registro)
        return;
    const std::optional<bool> comIA = alternarNaMarca(registro->pasta, &MarcaDoProjeto::comIA);
    if (!comIA)
        return;
    emit m_janela.anunciou();
    m_janela.setAviso(
        *comIA ? ::tr(QStringLiteral("%@: a IA volta a receber os pedidos."), registro->nome)
               : ::tr(QStringLiteral("%@: sem IA — o que chegar vira registro na linha do tempo."),
                      registro->nome));
}

bool ModeloDoProjeto::projetoUsaIA()
{
    const auto registro = registroEmVista();
    if (!registro)
        return true;
    const auto marca = MarcaDoProjeto::ler(registro->pasta);
    return !marca || marca->comIA;
}

bool ModeloDoProjeto::projetoFiltradoArquivado()
{
    if (!m_janela.filtroProjeto())
        return false;
    if (m_e.cacheDoArquivado && m_e.cacheDoArquivado->projeto == *m_janela.filtroProjeto())
        return m_e.cacheDoArquivado->arquivado;
    const bool arquivado = MarcaDoProjeto::estaArquivado(*m_janela.filtroProjeto());
    m_e.cacheDoArquivado = TiposDaJanela::CacheDoArquivado{*m_janela.filtroProjeto(), arquivado};
    return arquivado;
}

void ModeloDoProjeto::abrirPastaDoProjeto()
{
    if (const auto registro = registroOuRecusa())
        (void)DesktopOpener::open(QUrl::fromLocalFile(registro->pasta));
}

void ModeloDoProjeto::copiarCaminhoDoProjeto()
{
    const auto registro = registroOuRecusa();
    if (!registro)
        return;
    if (AreaDeTransferencia::definida())
        AreaDeTransferencia::copiar(registro->pasta);
    m_janela.setAviso(::tr(QStringLiteral("Caminho copiado: %@"), registro->pasta));
}

// ---------------------------------------------------------------- mind map and kanban

void ModeloDoProjeto::abrirMapaMental()
{
    const auto projeto = m_janela.chaveDaJanela();
    if (!projeto || assuntoEhEtiqueta(projeto)) {
        Bipe::tocar();
        m_janela.setAviso(
            ::tr(QStringLiteral("Abra um projeto para ver as tarefas dele como mapa mental.")));
        return;
    }
    m_janela.portas().janelas.aoAbrirMapaMental(m_janela, *projeto);
}

QList<Kanban::Cartao> ModeloDoProjeto::cartoesDoKanban(const ListaDeProjetos::Resumo &resumo)
{
    QHash<QString, bool> membros = m_e.nomesDoKanban.value(resumo.nome);
    const QHash<QString, LugaresDoKanban::Lugar> &lugares = LugaresDoKanban::todos();
    // The projects this board has not placed yet, looked up over one read of the registry:
    // one read for each of them made a board's first opening a long turn.
    QHash<QString, std::optional<ListaDeProjetos::Resumo>> registros;
    if (!resumo.pasta.isEmpty()) {
        QSet<QString> novos;
        for (const ThreadDeDemandas &t : std::as_const(m_janela.threads())) {
            if (t.projeto != resumo.nome && !membros.contains(t.projeto))
                novos.insert(t.projeto);
        }
        if (!novos.isEmpty())
            registros = ListaDeProjetos::registros(novos);
    }
    QList<Kanban::Cartao> cartoes;
    for (const ThreadDeDemandas &t : std::as_const(m_janela.threads())) {
        const auto lugar = lugares.constFind(t.chave);
        const bool temLugar = lugar != lugares.constEnd();
        bool pelaPlaca = false;
        bool entra = false;
        if (temLugar && lugar->quadro) {
            entra = *lugar->quadro == resumo.nome;
            pelaPlaca = entra;
        } else if (const auto guardado = membros.constFind(t.projeto);
                   guardado != membros.constEnd()) {
            entra = guardado.value();
        } else {
            entra = t.projeto == resumo.nome;
            if (!entra && !resumo.pasta.isEmpty()) {
                const std::optional<ListaDeProjetos::Resumo> r = registros.value(t.projeto);
                entra = r && r->pasta == resumo.pasta;
            }
            membros.insert(t.projeto, entra);
        }
        if (!entra)
            continue;
        Kanban::Cartao c;
        c.id = t.chave;
        c.titulo = t.titulo;
        c.situacao = situacaoDoCartao(t);
        c.demandas = int(t.ativas().size());
        c.arquivada = t.estado == EstadoDaThread::encerrada;
        c.abertaEm = t.abertaEm;
        c.ultimaEm = t.ultimaEm;
        if (temLugar && lugar->agente)
            c.agente = lugar->agente;
        else if (pelaPlaca)
            c.agente = t.projeto;
        cartoes.append(c);
    }
    m_e.nomesDoKanban.insert(resumo.nome, membros);
    return cartoes;
}

std::shared_ptr<LigacoesDoKanban> ModeloDoProjeto::ligacoesDoKanban(const QString &projeto)
{
    std::optional<ListaDeProjetos::Resumo> resumo;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (r.nome == projeto) {
            resumo = r;
            break;
        }
    }

    // The board's way into the window's model, which it may outlive.
    class Ligacoes final : public LigacoesDoKanban
    {
    public:
        Ligacoes(DemandsModel *modelo, std::optional<ListaDeProjetos::Resumo> resumo)
            : m_eu(modelo)
            , m_resumo(std::move(resumo))
        {}

        QList<Kanban::Cartao> cartoes() override
        {
            return m_eu && m_resumo ? m_eu->doProjeto().cartoesDoKanban(*m_resumo)
                                    : QList<Kanban::Cartao>{};
        }
        void arquivar(const QString &chave, bool encerrada) override
        {
            if (m_eu)
                m_eu->daThread().decisoes().definirEncerramento(chave, encerrada);
        }
        void renomear(const QString &chave, const QString &titulo) override
        {
            if (m_eu)
                m_eu->daThread().decisoes().gravarTitulo(chave, titulo);
        }
        void abrir(const QString &chave) override
        {
            if (m_eu)
                m_eu->portas().janelas.aoAbrirThreadEmFoco(chave);
        }
        QString novaChave(const QString &nome) override { return DemandsStore::novaThread(nome); }
        void despachar(const QString &p,
                       const QString &chave,
                       const std::optional<QString> &pai,
                       const QString &texto,
                       bool manual) override
        {
            if (m_eu)
                m_eu->portas().agentes.aoDespacharNoKanban(p, chave, pai, texto, manual);
        }
        bool pedeInformacoes(const QString &destino) override
        {
            if (destino.startsWith(QLatin1Char('@'))) {
                if (!m_resumo)
                    return false;
                const QString procurado = AgentesComFuncao::limparNome(destino);
                for (const AgenteComFuncao &a : disponiveis()) {
                    if (AgentesComFuncao::limparNome(a.nome) == procurado)
                        return a.pedeInformacoes;
                }
                return false;
            }
            const auto r = ListaDeProjetos::registro(destino);
            if (!r)
                return false;
            const auto marca = MarcaDoProjeto::ler(r->pasta);
            return marca && marca->pedeInformacoes;
        }
        void resumir(const QString &chave, std::function<void(const QString &)> concluir) override
        {
            if (!m_eu) {
                concluir(QString());
                return;
            }
            m_eu->doProjeto().resumirThread(chave, std::move(concluir));
        }
        QStringList agentes() override { return mencoesDosAgentes(disponiveis()); }

    private:
        QList<AgenteComFuncao> disponiveis() const
        {
            return m_resumo ? AgentesComFuncao::disponiveis(m_resumo->nome, m_resumo->pasta)
                            : QList<AgenteComFuncao>{};
        }

        const QPointer<DemandsModel> m_eu;
        const std::optional<ListaDeProjetos::Resumo> m_resumo;
    };
    return std::make_shared<Ligacoes>(&m_janela, std::move(resumo));
}

// ---------------------------------------------------------------- hand-off summary

void ModeloDoProjeto::resumirThread(const QString &chave,
                                    std::function<void(const QString &)> concluir)
{
    const auto thread = std::find_if(m_janela.threads().cbegin(),
                                     m_janela.threads().cend(),
                                     [&](const auto &t) { return t.chave == chave; });
    if (thread == m_janela.threads().cend()) {
        concluir(QString());
        return;
    }
    QList<Kanban::Trecho> trechos;
    for (const Demanda::NoNivel &no : thread->emOrdem()) {
        if (!no.demanda.arquivada)
            trechos.append(Kanban::Trecho{no.demanda.texto, no.demanda.relato});
    }
    const QString texto = Kanban::textoDaThread(trechos, 60000);
    const Config config = Config::load();
    const QString prompt = kPedidoDoResumo + QStringLiteral("\n\nA thread:\n<<<THREAD\n") + texto
                           + QStringLiteral("\nTHREAD>>>");
    const int limite = m_janela.ambiente().limiteDoResumoMs;
    QThreadPool::globalInstance()->start([config, prompt, limite, chave, texto, concluir] {
        QElapsedTimer relogio;
        relogio.start();
        // The runner stops the child's whole group at the limit, and kills it 2 s later.
        const QString resumo = Runner::respostaJson(config, prompt, limite).trimmed();
        Log::write(QStringLiteral("repasse: resumo de %1 %2 em %3 ms")
                       .arg(chave,
                            resumo.isEmpty() ? QStringLiteral("falhou, vai o texto da thread")
                                             : QStringLiteral("pronto"),
                            QString::number(relogio.elapsed())));
        const QString entregue = resumo.isEmpty() ? texto : resumo;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [concluir, entregue] { concluir(entregue); },
            Qt::QueuedConnection);
    });
}
