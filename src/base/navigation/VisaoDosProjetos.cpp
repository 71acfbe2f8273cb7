#include "base/navigation/VisaoDosProjetos.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Collation.h"
#include "base/core/Datas.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveDaOrdem = QStringLiteral("projetos.ordem");
const QString kChaveDaGrade = QStringLiteral("projetos.grade");

// Mac key codes, as the window's key tables speak them.
constexpr int kRetornoNaVisao = 36;
constexpr int kEnterNaVisao = 76;
constexpr int kTabNaVisao = 48;
constexpr int kEscNaVisao = 53;
constexpr int kEsquerdaNaVisao = 123;
constexpr int kDireitaNaVisao = 124;
constexpr int kBaixoNaVisao = 125;
constexpr int kCimaNaVisao = 126;

struct ContasDasThreads
{
    int abertas = 0;
    int aguardando = 0;
    int executando = 0;
    QDateTime ultima = Utils::Dates::distantPast();
};

QString buscaDobradaDaVisao(const QString &busca)
{
    return Dobra::simples(Utils::Strings::trimmedSpacesAndTabs(busca));
}

bool aparaNaDescricao(QChar c)
{
    return c.isSpace();
}

} // namespace

VisaoDosProjetos::VisaoDosProjetos()
{
    redefinirParaTeste();
}

VisaoDosProjetos &VisaoDosProjetos::shared()
{
    // Never released: every main window draws it until the process ends.
    static VisaoDosProjetos *unico = new VisaoDosProjetos();
    return *unico;
}

void VisaoDosProjetos::redefinirParaTeste()
{
    m_aberta = false;
    m_janelaDona.reset();
    m_busca.clear();
    m_emFoco = 0;
    const std::optional<QString> ordem = UserDefaults::string(kChaveDaOrdem);
    m_ordem = ordem ? ordemDoValor(*ordem).value_or(Ordem::atividade) : Ordem::atividade;
    m_emGrade = UserDefaults::boolean(kChaveDaGrade).value_or(true);
    m_mostrarArquivados = false;
    m_itens.clear();
    m_colunas = 3;
    m_modelo.clear();
    emit mudou();
}

// ---------------------------------------------------------------- fields

DemandsModel *VisaoDosProjetos::modelo() const
{
    return m_modelo;
}

void VisaoDosProjetos::setAberta(bool aberta)
{
    if (m_aberta == aberta)
        return;
    m_aberta = aberta;
    emit mudou();
}

void VisaoDosProjetos::setBusca(const QString &busca)
{
    if (m_busca == busca)
        return;
    m_busca = busca;
    m_emFoco = 0;
    emit mudou();
}

void VisaoDosProjetos::setEmFoco(int emFoco)
{
    if (m_emFoco == emFoco)
        return;
    m_emFoco = emFoco;
    emit mudou();
}

void VisaoDosProjetos::setOrdem(Ordem ordem)
{
    UserDefaults::setString(kChaveDaOrdem, valor(ordem));
    m_ordem = ordem;
    m_emFoco = 0;
    emit mudou();
}

void VisaoDosProjetos::setEmGrade(bool emGrade)
{
    UserDefaults::setValue(kChaveDaGrade, emGrade);
    if (m_emGrade == emGrade)
        return;
    m_emGrade = emGrade;
    emit mudou();
}

void VisaoDosProjetos::setMostrarArquivados(bool mostrar)
{
    m_mostrarArquivados = mostrar;
    m_emFoco = 0;
    emit mudou();
}

// ---------------------------------------------------------------- orders

QList<VisaoDosProjetos::Ordem> VisaoDosProjetos::ordens()
{
    return {Ordem::atividade, Ordem::nome, Ordem::pendencias};
}

QString VisaoDosProjetos::valor(Ordem ordem)
{
    switch (ordem) {
    case Ordem::atividade:
        return QStringLiteral("atividade");
    case Ordem::nome:
        return QStringLiteral("nome");
    case Ordem::pendencias:
        return QStringLiteral("pendencias");
    }
    return {};
}

std::optional<VisaoDosProjetos::Ordem> VisaoDosProjetos::ordemDoValor(const QString &texto)
{
    for (const Ordem o : ordens()) {
        if (valor(o) == texto)
            return o;
    }
    return std::nullopt;
}

QString VisaoDosProjetos::rotulo(Ordem ordem)
{
    switch (ordem) {
    case Ordem::atividade:
        return ::traduzido(QStringLiteral("Atividade recente"));
    case Ordem::nome:
        return ::traduzido(QStringLiteral("Nome"));
    case Ordem::pendencias:
        return ::traduzido(QStringLiteral("Pendências"));
    }
    return {};
}

bool VisaoDosProjetos::antes(const Item &a, const Item &b, Ordem ordem)
{
    const auto porNome = [&] { return Utils::Strings::naturalLess(a.nome, b.nome); };
    switch (ordem) {
    case Ordem::atividade: {
        const QDateTime x = a.ultimaAtividade.value_or(Utils::Dates::distantPast());
        const QDateTime y = b.ultimaAtividade.value_or(Utils::Dates::distantPast());
        if (x != y)
            return x > y;
        return porNome();
    }
    case Ordem::nome:
        return porNome();
    case Ordem::pendencias:
        if (a.aguardandoVoce != b.aguardandoVoce)
            return a.aguardandoVoce > b.aguardandoVoce;
        if (a.threadsAbertas + a.tarefasAbertas != b.threadsAbertas + b.tarefasAbertas)
            return a.threadsAbertas + a.tarefasAbertas > b.threadsAbertas + b.tarefasAbertas;
        return porNome();
    }
    return false;
}

// ---------------------------------------------------------------- sections

QList<VisaoDosProjetos::Secao> VisaoDosProjetos::secoes(const QList<Item> &itens,
                                                        const QString &busca,
                                                        Ordem ordem,
                                                        bool comArquivados)
{
    const QString termo = buscaDobradaDaVisao(busca);
    return secoesDe(
        itens,
        [&](qsizetype k) {
            const Item &i = itens.at(k);
            return termo.isEmpty() || Dobra::simples(i.nome).contains(termo)
                   || Dobra::simples(i.descricao).contains(termo);
        },
        ordem,
        comArquivados);
}

QList<VisaoDosProjetos::Secao>
VisaoDosProjetos::secoesDe(const QList<Item> &itens,
                           const std::function<bool(qsizetype)> &fica,
                           Ordem ordem,
                           bool comArquivados,
                           const std::vector<qsizetype> *emOrdem)
{
    QList<Item> favoritos, pessoais, profissionais, arquivados;
    for (qsizetype j = 0; j < itens.size(); ++j) {
        const qsizetype k = emOrdem ? (*emOrdem)[size_t(j)] : j;
        if (!fica(k))
            continue;
        const Item &i = itens.at(k);
        if (i.arquivado) {
            if (comArquivados)
                arquivados.append(i);
        } else if (i.favorito) {
            favoritos.append(i);
        } else if (i.profissional) {
            profissionais.append(i);
        } else {
            pessoais.append(i);
        }
    }
    QList<Secao> out;
    const auto juntar = [&](const QString &titulo, QList<Item> &lista) {
        if (lista.isEmpty())
            return;
        // A section keeps the sorted whole's order: a stable sort of a part is that part of it.
        if (!emOrdem) {
            std::stable_sort(lista.begin(), lista.end(), [ordem](const Item &a, const Item &b) {
                return antes(a, b, ordem);
            });
        }
        out.append(Secao{::traduzido(titulo), lista});
    };
    juntar(QStringLiteral("Favoritos"), favoritos);
    juntar(QStringLiteral("Pessoal"), pessoais);
    juntar(QStringLiteral("Profissional"), profissionais);
    if (comArquivados)
        juntar(QStringLiteral("Arquivados"), arquivados);
    return out;
}

QList<VisaoDosProjetos::Secao> VisaoDosProjetos::secoes() const
{
    if (!m_dobrados.itens.isSharedWith(m_itens) || m_dobrados.locale != QLocale()) {
        m_dobrados.itens = m_itens;
        m_dobrados.locale = QLocale();
        m_dobrados.textos.clear();
        m_dobrados.textos.reserve(m_itens.size());
        for (const Item &i : m_itens)
            m_dobrados.textos.append({Dobra::simples(i.nome), Dobra::simples(i.descricao)});
        m_dobrados.ordem.reset();
    }
    if (m_dobrados.ordem != m_ordem) {
        m_dobrados.ordem = m_ordem;
        m_dobrados.emOrdem.resize(size_t(m_itens.size()));
        for (qsizetype k = 0; k < m_itens.size(); ++k)
            m_dobrados.emOrdem[size_t(k)] = k;
        std::stable_sort(
            m_dobrados.emOrdem.begin(), m_dobrados.emOrdem.end(), [&](qsizetype a, qsizetype b) {
                return antes(m_itens.at(a), m_itens.at(b), m_ordem);
            });
    }
    const QString termo = buscaDobradaDaVisao(m_busca);
    const auto &textos = m_dobrados.textos;
    return secoesDe(
        m_itens,
        [&](qsizetype k) {
            return termo.isEmpty() || textos.at(k).first.contains(termo)
                   || textos.at(k).second.contains(termo);
        },
        m_ordem,
        m_mostrarArquivados,
        &m_dobrados.emOrdem);
}

QList<VisaoDosProjetos::Item> VisaoDosProjetos::emOrdem() const
{
    QList<Item> out;
    for (const Secao &s : secoes())
        out.append(s.itens);
    return out;
}

std::optional<VisaoDosProjetos::Item> VisaoDosProjetos::atual() const
{
    const QList<Item> todos = emOrdem();
    if (m_emFoco < 0 || m_emFoco >= todos.size())
        return std::nullopt;
    return todos.at(m_emFoco);
}

// ---------------------------------------------------------------- building the items

QList<VisaoDosProjetos::Item> VisaoDosProjetos::montar(const QList<ThreadDeDemandas> &threads,
                                                       const QDateTime &agora)
{
    Q_UNUSED(agora);
    const CaixaDeTarefas::Mapa listas = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());

    QHash<QString, ContasDasThreads> contas;
    for (const ThreadDeDemandas &t : threads) {
        ContasDasThreads &c = contas[t.projeto];
        if (t.estado == EstadoDaThread::aberta) {
            c.abertas += 1;
            c.aguardando += t.aguardandoVoce();
            c.executando += t.emExecucao();
        }
        if (t.ultimaEm > c.ultima)
            c.ultima = t.ultimaEm;
    }

    const QList<QJsonObject> brutos = ListaDeProjetos::brutos();
    QList<Item> out;
    QSet<QString> vistas;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (vistas.contains(r.pasta))
            continue;
        vistas.insert(r.pasta);

        Item item;
        item.nome = r.nome;
        item.pasta = r.pasta;
        item.icone = r.icone;
        if (const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(r.pasta)) {
            item.descricao = Utils::Strings::trimmedBy(
                marca->descricao.isEmpty() ? marca->objetivo : marca->descricao, aparaNaDescricao);
            item.tipo = marca->tipo;
            item.favorito = marca->favorito;
            item.arquivado = marca->arquivado;
            item.comIA = marca->comIA;
        }

        std::optional<QDateTime> ultimaTarefa;
        for (const Tarefa &t : listas.value(r.nome)) {
            if (t.migradaEm || t.tipo == Tarefa::Tipo::cabecalho)
                continue;
            if (!t.concluidaEm)
                item.tarefasAbertas += 1;
            const QDateTime concluida = t.concluidaEm.value_or(Utils::Dates::distantPast());
            const QDateTime momento = concluida >= t.criadaEm ? concluida : t.criadaEm;
            if (!ultimaTarefa || momento > *ultimaTarefa)
                ultimaTarefa = momento;
        }

        std::optional<QDateTime> ultima;
        const auto considerar = [&ultima](const QDateTime &d) {
            if (!d.isValid() || d == Utils::Dates::distantPast())
                return;
            if (!ultima || d > *ultima)
                ultima = d;
        };
        if (const auto c = contas.constFind(r.nome); c != contas.cend()) {
            item.threadsAbertas = c->abertas;
            item.aguardandoVoce = c->aguardando;
            item.emExecucao = c->executando;
            considerar(c->ultima);
        }
        if (ultimaTarefa)
            considerar(*ultimaTarefa);
        item.ultimaAtividade = ultima;

        for (const QJsonObject &b : brutos) {
            const QJsonValue nome = b.value(QStringLiteral("name"));
            if (nome.isString() && nome.toString() == r.nome) {
                const QJsonValue categoria = b.value(QStringLiteral("category"));
                item.profissional
                    = categoria.isString() && categoria.toString() == QLatin1String("professional");
                break;
            }
        }
        out.append(item);
    }
    return out;
}

// ---------------------------------------------------------------- opening, keys, actions

void VisaoDosProjetos::abrir(DemandsModel &modelo)
{
    m_modelo = &modelo;
    m_janelaDona = numeroDaJanelaChave ? numeroDaJanelaChave() : std::nullopt;
    m_busca.clear();
    m_emFoco = 0;
    m_itens = montar(modelo.threads(), agora ? agora() : QDateTime::currentDateTimeUtc());
    m_aberta = true;
    emit mudou();
    Log::write(QStringLiteral("projetos: visão geral com %1 projetos").arg(m_itens.size()));
}

VisaoDosProjetos::Resposta
VisaoDosProjetos::resposta(const Tecla &tecla, bool emGrade, bool buscaVazia, int colunas)
{
    using Acao = Resposta::Acao;
    switch (tecla.codigo) {
    case kRetornoNaVisao:
    case kEnterNaVisao:
        return {Acao::abrir, 0, true};
    case kTabNaVisao:
        return {Acao::engolir, 0, true};
    case kEscNaVisao:
        return buscaVazia ? Resposta{Acao::fechar, 0, true} : Resposta{Acao::limparBusca, 0, true};
    case kEsquerdaNaVisao:
        return emGrade ? Resposta{Acao::mover, -1, true} : Resposta{};
    case kDireitaNaVisao:
        return emGrade ? Resposta{Acao::mover, 1, true} : Resposta{};
    case kBaixoNaVisao:
        return {Acao::mover, emGrade ? colunas : 1, true};
    case kCimaNaVisao:
        return {Acao::mover, emGrade ? -colunas : -1, true};
    default:
        break;
    }
    if (tecla.comando) {
        const QString l = tecla.caracteres.toLower();
        if (l == QLatin1String("e"))
            return {Acao::editar, 0, true};
        if (l == QLatin1String("b"))
            return {Acao::kanban, 0, true};
        if (l == QLatin1String("g"))
            return {Acao::grade, 0, true};
    }
    if (tecla.controle) {
        // Not lower-cased: ⇧⌃N gives "N" and moves nothing.
        if (tecla.caracteres == QLatin1String("n"))
            return {Acao::mover, 1, true};
        if (tecla.caracteres == QLatin1String("p"))
            return {Acao::mover, -1, true};
    }
    return {};
}

bool VisaoDosProjetos::tratar(const Tecla &tecla)
{
    using Acao = Resposta::Acao;
    const Resposta r = resposta(tecla, m_emGrade, m_busca.isEmpty(), m_colunas);
    switch (r.acao) {
    case Acao::nenhuma:
    case Acao::engolir:
        break;
    case Acao::abrir:
        abrirProjeto();
        break;
    case Acao::limparBusca:
        setBusca(QString());
        break;
    case Acao::fechar:
        setAberta(false);
        break;
    case Acao::mover:
        mover(r.passo);
        break;
    case Acao::editar:
        editar();
        break;
    case Acao::kanban:
        kanban();
        break;
    case Acao::grade:
        setEmGrade(!m_emGrade);
        break;
    }
    return r.usada;
}

void VisaoDosProjetos::mover(int passo)
{
    const int n = int(emOrdem().size());
    if (n == 0)
        return;
    setEmFoco(std::clamp(m_emFoco + passo, 0, n - 1));
}

bool VisaoDosProjetos::acao(const std::optional<Item> &item)
{
    if (!item || !m_modelo) {
        Bipe::tocar();
        return false;
    }
    setAberta(false);
    return true;
}

void VisaoDosProjetos::abrirProjeto(const std::optional<Item> &item)
{
    const std::optional<Item> alvo = item ? item : atual();
    if (!acao(alvo))
        return;
    m_modelo->aplicarEscolhaDoSeletor(DemandsModel::OpcaoDaPaleta::projeto(alvo->nome));
}

void VisaoDosProjetos::editar(const std::optional<Item> &item)
{
    const std::optional<Item> alvo = item ? item : atual();
    if (!acao(alvo))
        return;
    m_modelo->setFiltroProjeto(alvo->nome);
    m_modelo->abrirEdicaoDoProjeto();
}

void VisaoDosProjetos::kanban(const std::optional<Item> &item)
{
    const std::optional<Item> alvo = item ? item : atual();
    if (!acao(alvo))
        return;
    m_modelo->portas().janelas.aoAbrirKanban(*m_modelo, alvo->nome);
}

void VisaoDosProjetos::mapaMental(const std::optional<Item> &item)
{
    const std::optional<Item> alvo = item ? item : atual();
    if (!acao(alvo))
        return;
    m_modelo->portas().janelas.aoAbrirMapaMental(*m_modelo, alvo->nome);
}

// ---------------------------------------------------------------- for the screen

int VisaoDosProjetos::colunasPara(qreal largura)
{
    return std::max(1, int(std::floor((largura - 36 + 12) / 262)));
}

QString VisaoDosProjetos::relativo(const QDateTime &data, const QDateTime &agora)
{
    const qint64 s = agora.secsTo(data);
    const qint64 a = std::abs(s);
    double quanto = double(s);
    URelativeDateTimeUnit unidade = UDAT_REL_UNIT_SECOND;
    // The largest unit that is at least one whole step, as a person says it.
    if (a >= 365 * 86400) {
        unidade = UDAT_REL_UNIT_YEAR;
        quanto = double(s / (365 * 86400));
    } else if (a >= 30 * 86400) {
        unidade = UDAT_REL_UNIT_MONTH;
        quanto = double(s / (30 * 86400));
    } else if (a >= 7 * 86400) {
        unidade = UDAT_REL_UNIT_WEEK;
        quanto = double(s / (7 * 86400));
    } else if (a >= 86400) {
        unidade = UDAT_REL_UNIT_DAY;
        quanto = double(s / 86400);
    } else if (a >= 3600) {
        unidade = UDAT_REL_UNIT_HOUR;
        quanto = double(s / 3600);
    } else if (a >= 60) {
        unidade = UDAT_REL_UNIT_MINUTE;
        quanto = double(s / 60);
    }

    UErrorCode erro = U_ZERO_ERROR;
    const icu::Locale local(Idioma::localeDaInterface().name().toUtf8().constData());
    icu::RelativeDateTimeFormatter formato(
        local, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, erro);
    icu::UnicodeString texto;
    if (U_SUCCESS(erro))
        formato.formatNumeric(quanto, unidade, texto, erro);
    if (U_FAILURE(erro))
        return QLocale(Idioma::localeDaInterface()).toString(data, QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar *>(texto.getBuffer()), texto.length());
}
