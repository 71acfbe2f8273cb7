#include "base/kanban/ModeloDoKanban.h"

#include <cerrno>

#include <QCoreApplication>
#include <QTimer>

#include "base/config/Log.h"
#include "base/config/TempoRelativo.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/FileIO.h"
#include "base/kanban/MudancaDoKanban.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

namespace {

class AmbienteDoKanbanNoSistema final : public AmbienteDoKanban
{
public:
    QDateTime relogio() override { return QDateTime::currentDateTimeUtc(); }
    void adiar(std::function<void()> bloco) override
    {
        QTimer::singleShot(50, QCoreApplication::instance(), std::move(bloco));
    }
    void bipe() override { Bipe::tocar(); }
};

} // namespace

std::shared_ptr<AmbienteDoKanban> AmbienteDoKanban::padrao()
{
    return std::make_shared<AmbienteDoKanbanNoSistema>();
}

ModeloDoKanban::ModeloDoKanban(const QString &projeto,
                               std::shared_ptr<LigacoesDoKanban> ligacoes,
                               std::shared_ptr<AmbienteDoKanban> ambiente,
                               QObject *parent)
    : QObject(parent)
    , m_projeto(projeto)
    , m_ligacoes(std::move(ligacoes))
    , m_ambiente(std::move(ambiente))
{
    Q_ASSERT(m_ligacoes);
    Q_ASSERT(m_ambiente);
    m_e.lateralAberta = UserDefaults::boolean(kChaveDaLateral).value_or(true);
}

ModeloDoKanban::~ModeloDoKanban() = default;

QList<ColunaDoKanban> ModeloDoKanban::colunasPadrao()
{
    using Tipo = ColunaDoKanban::Tipo;
    return {ColunaDoKanban{traduzido(QStringLiteral("Fazendo")), Tipo::execucao, std::nullopt},
            ColunaDoKanban{traduzido(QStringLiteral("Revisão")), Tipo::execucao, std::nullopt},
            ColunaDoKanban{traduzido(QStringLiteral("Feito")), Tipo::concluidas, std::nullopt}};
}

void ModeloDoKanban::avisarFalha(const QString &aviso)
{
    m_ambiente->bipe();
    m_e.aviso = aviso;
}

std::optional<QString> ModeloDoKanban::recusaDosLugares()
{
    const std::optional<LugaresDoKanban::Falha> falha = LugaresDoKanban::recusa();
    if (!falha)
        return std::nullopt;
    m_ambiente->bipe();
    return ArquivoIlegivel::aviso(*falha);
}

void ModeloDoKanban::guardarProvisorio(const QString &chave,
                                       const QString &titulo,
                                       const LugaresDoKanban::Lugar &lugar,
                                       const std::optional<QString> &agente)
{
    LugaresDoKanban::Mapa lugares = LugaresDoKanban::todos();
    lugares.insert(chave, lugar);
    // Looked at before the thread was made; a write that fails now is said, and the card
    // shows in its own column.
    if (const std::optional<LugaresDoKanban::Recusa> recusa = LugaresDoKanban::salvar(lugares))
        avisarFalha(recusa->aviso());

    const QDateTime agora = m_ambiente->relogio();
    Kanban::Cartao provisorio;
    provisorio.id = chave;
    provisorio.titulo = titulo;
    provisorio.situacao = Kanban::Situacao::enviando;
    provisorio.demandas = 1;
    provisorio.abertaEm = agora;
    provisorio.ultimaEm = agora;
    provisorio.coluna = lugar.coluna;
    provisorio.posicao = lugar.posicao;
    provisorio.agente = agente;
    m_enviando.append(Enviando{provisorio, agora});
}

// ---------------------------------------------------------------- loading

void ModeloDoKanban::recarregar()
{
    const Mudanca mudanca(*this);
    const QDateTime t0 = m_ambiente->relogio();
    m_reais = m_ligacoes->cartoes();
    QList<QDateTime> ultimas;
    ultimas.reserve(m_reais.size());
    for (const Kanban::Cartao &c : std::as_const(m_reais))
        ultimas.append(c.ultimaEm);
    const QStringList quando = TempoRelativo::curtos(ultimas, t0);
    for (qsizetype i = 0; i < m_reais.size(); ++i)
        m_reais[i].quando = quando[i];
    m_configuradas = lerColunas();

    QSet<QString> chegaram;
    for (const Kanban::Cartao &c : std::as_const(m_reais))
        chegaram.insert(c.id);
    const QDateTime agora = m_ambiente->relogio();
    m_enviando.removeIf([&](const Enviando &e) {
        return chegaram.contains(e.cartao.id)
               || e.desde.secsTo(agora) > kEsperaDoProvisorioSegundos;
    });

    montar();
    montarLateral();

    const qint64 ms = t0.msecsTo(m_ambiente->relogio());
    if (ms > kRecargaLentaMs)
        Log::write(QStringLiteral("kanban: montou %1 cartões em %2 ms")
                       .arg(QString::number(m_reais.size()), QString::number(ms)));
}

QList<ColunaDoKanban> ModeloDoKanban::lerColunas()
{
    m_avisoDaMarca.reset();
    const auto registro = ListaDeProjetos::registro(m_projeto);
    if (!registro)
        return colunasPadrao();
    const ArquivoIlegivel::Leitura lida = MarcaDoProjeto::lida(registro->pasta);
    // A file that cannot be read or decoded is never written over, and the board says why it
    // shows the default columns.
    if (lida.ilegivel()) {
        m_avisoDaMarca = ArquivoIlegivel::aviso(*lida.falha);
        return colunasPadrao();
    }
    const std::optional<MarcaDoProjeto> marca
        = lida.estado == ArquivoIlegivel::Leitura::Estado::ausente
              ? std::optional<MarcaDoProjeto>(MarcaDoProjeto{})
              : MarcaDoProjeto::fromJson(lida.bytes);
    if (!marca)
        return colunasPadrao();
    const QList<ColunaDoKanban> guardadas
        = marca->colunasDoKanban.value_or(QList<ColunaDoKanban>{});
    QStringList nomes;
    for (const ColunaDoKanban &c : guardadas)
        nomes.append(c.nome);
    if (Kanban::limpas(nomes).size() < 2) {
        const QList<ColunaDoKanban> padrao = colunasPadrao();
        (void)MarcaDoProjeto::gravarColunasDoKanban(registro->pasta, padrao);
        return padrao;
    }
    return guardadas;
}

void ModeloDoKanban::montar()
{
    const Mudanca mudanca(*this);
    const int linhaAntiga = indiceEmFoco().value_or(0);
    const LugaresDoKanban::Mapa &lugares = LugaresDoKanban::todos();
    const std::optional<LugaresDoKanban::Falha> falha = LugaresDoKanban::falha();
    m_e.avisoDoArquivo
        = falha ? std::optional<QString>(ArquivoIlegivel::aviso(*falha)) : m_avisoDaMarca;
    QList<Kanban::Cartao> cartoes;
    cartoes.reserve(m_reais.size() + m_enviando.size());
    const auto comLugar = [&](Kanban::Cartao c) {
        if (const auto lugar = lugares.constFind(c.id); lugar != lugares.constEnd()) {
            c.coluna = lugar->coluna;
            c.posicao = lugar->posicao;
        }
        cartoes.append(std::move(c));
    };
    for (const Kanban::Cartao &c : std::as_const(m_reais))
        comLugar(c);
    for (const Enviando &e : std::as_const(m_enviando))
        comLugar(e.cartao);
    QList<Kanban::Coluna> novo = Kanban::montar(m_configuradas, cartoes);
    if (novo != m_e.colunas)
        m_e.colunas = std::move(novo);

    if (m_e.colunas.isEmpty())
        return;
    const int ultima = int(m_e.colunas.size()) - 1;
    m_e.colunaEmFoco = qMin(m_e.colunaEmFoco, ultima);
    if (m_e.cartaoEmFoco) {
        for (int i = 0; i <= ultima; ++i) {
            for (const Kanban::Cartao &c : std::as_const(m_e.colunas[i].cartoes)) {
                if (c.id == *m_e.cartaoEmFoco) {
                    m_e.colunaEmFoco = i;
                    return;
                }
            }
        }
    }
    if (m_e.colunaEmFoco < 0 || m_e.colunas[m_e.colunaEmFoco].cartoes.isEmpty()) {
        for (int i = 0; i <= ultima; ++i) {
            if (!m_e.colunas[i].cartoes.isEmpty()) {
                m_e.colunaEmFoco = i;
                break;
            }
        }
    }
    if (m_e.colunaEmFoco < 0)
        m_e.colunaEmFoco = 0;
    const QList<Kanban::Cartao> &daColuna = m_e.colunas[m_e.colunaEmFoco].cartoes;
    if (daColuna.isEmpty())
        m_e.cartaoEmFoco.reset();
    else
        m_e.cartaoEmFoco = daColuna[qMin(linhaAntiga, int(daColuna.size()) - 1)].id;
}

void ModeloDoKanban::montarLateral()
{
    const Mudanca mudanca(*this);
    m_assinaturaDasTarefas = CaixaDeTarefas::assinatura();
    QList<Tarefa> linhas = Kanban::linhasDaLateral(CaixaDeTarefas::abertas(m_projeto), m_filtro);
    if (linhas != m_e.tarefas)
        m_e.tarefas = std::move(linhas);
    const QList<Tarefa> focaveis = tarefasDaLateral();
    for (const Tarefa &t : focaveis) {
        if (m_e.tarefaEmFoco == t.id)
            return;
    }
    if (focaveis.isEmpty())
        m_e.tarefaEmFoco.reset();
    else
        m_e.tarefaEmFoco = focaveis.first().id;
}

void ModeloDoKanban::conferir()
{
    const Mudanca mudanca(*this);
    if (CaixaDeTarefas::assinatura() != m_assinaturaDasTarefas)
        montarLateral();
    const QDateTime agora = m_ambiente->relogio();
    for (const Enviando &e : std::as_const(m_enviando)) {
        if (e.desde.secsTo(agora) > kEsperaDoProvisorioSegundos) {
            recarregar();
            return;
        }
    }
}

// ---------------------------------------------------------------- derived values

QList<Kanban::Cartao> ModeloDoKanban::cartoesEmFoco() const
{
    if (m_e.colunaEmFoco < 0 || m_e.colunaEmFoco >= m_e.colunas.size())
        return {};
    return m_e.colunas[m_e.colunaEmFoco].cartoes;
}

std::optional<int> ModeloDoKanban::indiceEmFoco() const
{
    if (!m_e.cartaoEmFoco)
        return std::nullopt;
    const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
    for (int i = 0; i < cartoes.size(); ++i) {
        if (cartoes[i].id == *m_e.cartaoEmFoco)
            return i;
    }
    return std::nullopt;
}

QList<Tarefa> ModeloDoKanban::tarefasDaLateral() const
{
    QList<Tarefa> out;
    for (const Tarefa &t : m_e.tarefas) {
        if (!t.ehCabecalho())
            out.append(t);
    }
    return out;
}

std::optional<int> ModeloDoKanban::arquivo() const
{
    for (int i = 0; i < m_e.colunas.size(); ++i) {
        if (m_e.colunas[i].tipo == ColunaDoKanban::Tipo::concluidas)
            return i;
    }
    return std::nullopt;
}

int ModeloDoKanban::entrada() const
{
    QList<ColunaDoKanban::Tipo> tipos;
    for (const Kanban::Coluna &c : m_e.colunas)
        tipos.append(c.tipo);
    return Kanban::entrada(tipos);
}

int ModeloDoKanban::totalDeThreads() const
{
    int total = 0;
    for (const Kanban::Coluna &c : m_e.colunas) {
        if (c.tipo != ColunaDoKanban::Tipo::concluidas)
            total += int(c.cartoes.size());
    }
    return total;
}

int ModeloDoKanban::aguardandoVoce() const
{
    int total = 0;
    for (const Kanban::Coluna &c : m_e.colunas) {
        for (const Kanban::Cartao &cartao : c.cartoes)
            total += cartao.situacao == Kanban::Situacao::aguardandoVoce ? 1 : 0;
    }
    return total;
}

std::optional<Kanban::Cartao> ModeloDoKanban::cartaoNoQuadro(const QString &chave) const
{
    for (const Kanban::Coluna &c : m_e.colunas) {
        for (const Kanban::Cartao &cartao : c.cartoes) {
            if (cartao.id == chave)
                return cartao;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- focus and navigation

void ModeloDoKanban::focar(const QString &cartao, int coluna)
{
    const Mudanca mudanca(*this);
    m_e.focoNaLateral = false;
    m_e.colunaEmFoco = coluna;
    m_e.cartaoEmFoco = cartao;
}

void ModeloDoKanban::focar(int coluna)
{
    const Mudanca mudanca(*this);
    m_e.focoNaLateral = false;
    if (coluna == m_e.colunaEmFoco)
        return;
    m_e.colunaEmFoco = coluna;
    const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
    if (cartoes.isEmpty())
        m_e.cartaoEmFoco.reset();
    else
        m_e.cartaoEmFoco = cartoes.first().id;
}

void ModeloDoKanban::andarNaColuna(int passo)
{
    const Mudanca mudanca(*this);
    const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
    if (cartoes.isEmpty())
        return;
    const int i = qBound(0, indiceEmFoco().value_or(0) + passo, int(cartoes.size()) - 1);
    m_e.cartaoEmFoco = cartoes[i].id;
}

void ModeloDoKanban::andarEntreColunas(int passo)
{
    if (passo == 0)
        return;
    const Mudanca mudanca(*this);
    const int linhaAntiga = indiceEmFoco().value_or(0);
    for (int i = m_e.colunaEmFoco + passo; i >= 0 && i < m_e.colunas.size(); i += passo) {
        const QList<Kanban::Cartao> &cartoes = m_e.colunas[i].cartoes;
        if (cartoes.isEmpty())
            continue;
        m_e.colunaEmFoco = i;
        m_e.cartaoEmFoco = cartoes[qMin(linhaAntiga, int(cartoes.size()) - 1)].id;
        return;
    }
    if (passo < 0 && m_e.lateralAberta && !tarefasDaLateral().isEmpty())
        m_e.focoNaLateral = true;
}

void ModeloDoKanban::sairDaLateralParaOQuadro()
{
    for (int i = 0; i < m_e.colunas.size(); ++i) {
        const QList<Kanban::Cartao> &cartoes = m_e.colunas[i].cartoes;
        if (cartoes.isEmpty())
            continue;
        const Mudanca mudanca(*this);
        m_e.focoNaLateral = false;
        m_e.colunaEmFoco = i;
        const bool fica
            = m_e.cartaoEmFoco && std::any_of(cartoes.begin(), cartoes.end(), [&](const auto &c) {
                  return c.id == *m_e.cartaoEmFoco;
              });
        if (!fica)
            m_e.cartaoEmFoco = cartoes.first().id;
        return;
    }
}

void ModeloDoKanban::andarNaLateral(int passo)
{
    const QList<Tarefa> linhas = tarefasDaLateral();
    if (linhas.isEmpty())
        return;
    const Mudanca mudanca(*this);
    int atual = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        if (m_e.tarefaEmFoco == linhas[i].id)
            atual = i;
    }
    m_e.tarefaEmFoco = linhas[qBound(0, atual + passo, int(linhas.size()) - 1)].id;
}

void ModeloDoKanban::definirLateralAberta(bool aberta)
{
    const Mudanca mudanca(*this);
    m_e.lateralAberta = aberta;
    UserDefaults::setValueSemEsperar(kChaveDaLateral, aberta);
}

void ModeloDoKanban::alternarLateral()
{
    const Mudanca mudanca(*this);
    definirLateralAberta(!m_e.lateralAberta);
    if (!m_e.lateralAberta) {
        m_e.focoNaLateral = false;
        m_e.filtrando = false;
    }
}

void ModeloDoKanban::definirFocoNaLateral(bool foco)
{
    const Mudanca mudanca(*this);
    m_e.focoNaLateral = foco;
}

void ModeloDoKanban::focarTarefa(const QString &id)
{
    const Mudanca mudanca(*this);
    m_e.tarefaEmFoco = id;
    m_e.focoNaLateral = true;
}

void ModeloDoKanban::definirFiltrando(bool filtrando)
{
    const Mudanca mudanca(*this);
    m_e.filtrando = filtrando;
}

void ModeloDoKanban::definirFiltro(const QString &filtro)
{
    if (filtro == m_filtro)
        return;
    m_filtro = filtro;
    montarLateral();
}
