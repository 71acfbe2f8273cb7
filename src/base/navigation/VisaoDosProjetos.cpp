#include "base/navigation/VisaoDosProjetos.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include <sys/stat.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QThreadPool>

#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Collation.h"
#include "base/core/Datas.h"
#include "base/core/Dobra.h"
#include "base/core/EmPedacos.h"
#include "base/core/ProcuraNoTexto.h"
#include "base/core/Strings.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveDaOrdem = QStringLiteral("projetos.ordem");
const QString kChaveDaGrade = QStringLiteral("projetos.grade");

// Queries whose items are kept, for the keys taken back and typed again.
constexpr size_t kConsultasLembradasDaVisao = 16;
constexpr qsizetype kDobrasPorPedacoDaVisao = 512;
constexpr qsizetype kMarcasPorPedacoDaVisao = 128;
constexpr qsizetype kOrdemPorPedacoDaVisao = 512;
constexpr qsizetype kBuscaPorPedacoDaVisao = 256;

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

// A file's size, change times and inode: another write gives another one.
using AssinaturaDaMarca = std::array<qint64, 6>;

std::optional<AssinaturaDaMarca> assinaturaDaMarca(const QString &caminho)
{
    struct stat info;
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return AssinaturaDaMarca{qint64(info.st_size),
                             qint64(info.st_mtim.tv_sec),
                             qint64(info.st_mtim.tv_nsec),
                             qint64(info.st_ctim.tv_sec),
                             qint64(info.st_ctim.tv_nsec),
                             qint64(info.st_ino)};
}

// A project's own file as the overview takes it: its settings, and the description it shows,
// trimmed and folded for the search.
struct MarcaDaVisao
{
    std::optional<MarcaDoProjeto> marca;
    QString descricao;
    QString dobrada;
    VisaoDosProjetos::Pares pares;
};

MarcaDaVisao marcaDaVisao(std::optional<MarcaDoProjeto> marca)
{
    MarcaDaVisao m;
    if (marca) {
        m.descricao = Utils::Strings::trimmedBy(
            marca->descricao.isEmpty() ? marca->objetivo : marca->descricao, aparaNaDescricao);
        m.dobrada = Dobra::simples(m.descricao);
        m.pares.juntar(m.dobrada);
    }
    m.marca = std::move(marca);
    return m;
}

// The registry's projects as the overview takes them from one read of it: each folder once,
// each name's category, and each name folded and keyed for the order in the locale it was
// keyed in.
struct RegistroDaVisao
{
    QList<QJsonObject> brutos;
    QLocale locale;
    QList<ListaDeProjetos::Resumo> resumos;
    QHash<QString, bool> profissionais;
    QStringList nomesDobrados;
    std::vector<Utils::Strings::ChaveNatural> chaves;
    // The positions of `resumos` in the names' natural order, equal names in registry order.
    std::vector<qsizetype> porNome;
};

// Each project's own file as last read, by its path, with the signature it had before that
// read, and the registry as last taken: an opening reads again only the files written since,
// and takes the registry again only from another read of it; the reader ahead fills both off
// the main thread. Reading thousands of small files, folding their descriptions and walking
// the registry's objects were most of an opening.
struct MarcasLidas
{
    struct Lida
    {
        AssinaturaDaMarca assinatura{};
        MarcaDaVisao marca;
    };
    std::mutex trava;
    QHash<QString, Lida> porCaminho;
    std::shared_ptr<const RegistroDaVisao> registro;
    std::atomic<bool> lendoAdiante{false};
};

MarcasLidas &marcasLidas()
{
    // Never released: the reader ahead may still hold it as the process ends.
    static auto *unicas = new MarcasLidas();
    return *unicas;
}

// What MarcaDoProjeto::ler gives for each folder now, the files written since their last read
// read again; the kept ones are looked up under one lock for them all.
std::vector<MarcaDaVisao> marcasDasPastas(const QStringList &pastas)
{
    const qsizetype n = pastas.size();
    std::vector<MarcaDaVisao> marcas(static_cast<size_t>(n));
    QStringList caminhos;
    caminhos.reserve(n);
    std::vector<std::optional<AssinaturaDaMarca>> assinaturas(static_cast<size_t>(n));
    // Taken before reading: a write during the read leaves another signature for the next.
    for (qsizetype k = 0; k < n; ++k) {
        caminhos.append(pastas.at(k) + QLatin1Char('/') + MarcaDoProjeto::arquivo);
        assinaturas[size_t(k)] = assinaturaDaMarca(caminhos.at(k));
    }
    std::vector<bool> guardada(size_t(n), false);
    MarcasLidas &lidas = marcasLidas();
    {
        const std::lock_guard<std::mutex> trava(lidas.trava);
        for (qsizetype k = 0; k < n; ++k) {
            if (!assinaturas[size_t(k)])
                continue;
            const auto it = lidas.porCaminho.constFind(caminhos.at(k));
            if (it != lidas.porCaminho.cend() && it->assinatura == *assinaturas[size_t(k)]) {
                marcas[size_t(k)] = it->marca;
                guardada[size_t(k)] = true;
            }
        }
    }
    std::vector<qsizetype> lidasAgora;
    for (qsizetype k = 0; k < n; ++k) {
        if (guardada[size_t(k)])
            continue;
        marcas[size_t(k)] = marcaDaVisao(MarcaDoProjeto::ler(pastas.at(k)));
        if (assinaturas[size_t(k)])
            lidasAgora.push_back(k);
    }
    if (!lidasAgora.empty()) {
        const std::lock_guard<std::mutex> trava(lidas.trava);
        for (const qsizetype k : lidasAgora)
            lidas.porCaminho.insert(caminhos.at(k), {*assinaturas[size_t(k)], marcas[size_t(k)]});
    }
    return marcas;
}

// The positions 0 to n - 1 stably sorted by the names' natural order, compared by their keys
// and one collator for each thread. Pieces are sorted on the pool's threads and this one, then
// merged two by two, the pairs of each round on the pool's threads and this one; a stable
// merge of stably sorted pieces is the stable sort of the whole.
std::vector<qsizetype> porNomeEmPedacos(const QList<QString> &nomes,
                                        const std::vector<Utils::Strings::ChaveNatural> &chaves)
{
    const qsizetype n = nomes.size();
    std::vector<qsizetype> ordem(static_cast<size_t>(n));
    for (qsizetype k = 0; k < n; ++k)
        ordem[size_t(k)] = k;
    const auto comparar = [&](const QCollator &comparador) {
        return [&nomes, &chaves, &comparador](qsizetype a, qsizetype b) {
            return Utils::Strings::naturalLessChaves(
                nomes.at(a), nomes.at(b), chaves[size_t(a)], chaves[size_t(b)], comparador);
        };
    };
    const auto inicio = ordem.begin();
    const qsizetype pedacos = Utils::Async::emPedacos(
        n, kOrdemPorPedacoDaVisao, [&](qsizetype de, qsizetype ate, qsizetype) {
            const QCollator comparador = Utils::Strings::comparadorNatural();
            std::stable_sort(inicio + de, inicio + ate, comparar(comparador));
        });
    for (qsizetype passo = 1; passo < pedacos; passo *= 2) {
        const qsizetype pares = (pedacos - passo + 2 * passo - 1) / (2 * passo);
        Utils::Async::emPedacos(pares, 1, [&](qsizetype de, qsizetype ate, qsizetype) {
            const QCollator comparador = Utils::Strings::comparadorNatural();
            for (qsizetype par = de; par < ate; ++par) {
                const qsizetype k = par * 2 * passo;
                const qsizetype fim = std::min(k + 2 * passo, pedacos);
                std::inplace_merge(inicio + k * n / pedacos,
                                   inicio + (k + passo) * n / pedacos,
                                   inicio + fim * n / pedacos,
                                   comparar(comparador));
            }
        });
    }
    return ordem;
}

// The registry as the overview takes it from `brutos`, kept while the registry's kept read is
// that same list and the locale the same.
std::shared_ptr<const RegistroDaVisao> registroDaVisao(const QList<QJsonObject> &brutos)
{
    MarcasLidas &lidas = marcasLidas();
    const QLocale locale;
    {
        const std::lock_guard<std::mutex> trava(lidas.trava);
        if (lidas.registro && lidas.registro->brutos.isSharedWith(brutos)
            && lidas.registro->locale == locale)
            return lidas.registro;
    }
    auto r = std::make_shared<RegistroDaVisao>();
    r->brutos = brutos;
    r->locale = locale;
    // Each name's category as its first raw entry gives it.
    for (const QJsonObject &b : brutos) {
        const QJsonValue nome = b.value(QStringLiteral("name"));
        if (!nome.isString() || r->profissionais.contains(nome.toString()))
            continue;
        const QJsonValue categoria = b.value(QStringLiteral("category"));
        r->profissionais.insert(nome.toString(),
                                categoria.isString()
                                    && categoria.toString() == QLatin1String("professional"));
    }
    QSet<QString> vistas;
    for (const ListaDeProjetos::Resumo &resumo : ListaDeProjetos::resumosDe(brutos)) {
        if (vistas.contains(resumo.pasta))
            continue;
        vistas.insert(resumo.pasta);
        r->resumos.append(resumo);
    }
    const qsizetype n = r->resumos.size();
    r->nomesDobrados.resize(n);
    r->chaves.resize(size_t(n));
    Utils::Async::emPedacos(
        n, kDobrasPorPedacoDaVisao, [&](qsizetype de, qsizetype ate, qsizetype) {
            const QCollator comparador = Utils::Strings::comparadorNatural();
            for (qsizetype k = de; k < ate; ++k) {
                r->nomesDobrados[k] = Dobra::simples(r->resumos.at(k).nome);
                r->chaves[size_t(k)]
                    = Utils::Strings::chaveNatural(r->nomesDobrados.at(k), comparador);
            }
        });
    QList<QString> nomes;
    nomes.reserve(n);
    for (const ListaDeProjetos::Resumo &resumo : std::as_const(r->resumos))
        nomes.append(resumo.nome);
    r->porNome = porNomeEmPedacos(nomes, r->chaves);
    const std::lock_guard<std::mutex> trava(lidas.trava);
    lidas.registro = r;
    return r;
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
    UserDefaults::setValueSemEsperar(kChaveDaOrdem, valor(ordem));
    m_ordem = ordem;
    m_emFoco = 0;
    emit mudou();
}

void VisaoDosProjetos::setEmGrade(bool emGrade)
{
    UserDefaults::setValueSemEsperar(kChaveDaGrade, emGrade);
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

namespace {

// The overview's order, with the names compared by `porNome()`.
template <typename PorNome>
bool antesNaVisao(const VisaoDosProjetos::Item &a,
                  const VisaoDosProjetos::Item &b,
                  VisaoDosProjetos::Ordem ordem,
                  PorNome porNome)
{
    using Ordem = VisaoDosProjetos::Ordem;
    switch (ordem) {
    case Ordem::atividade: {
        // Made once: a sort of thousands of projects asks at every comparison.
        static const QDateTime longe = Utils::Dates::distantPast();
        const QDateTime &x = a.ultimaAtividade ? *a.ultimaAtividade : longe;
        const QDateTime &y = b.ultimaAtividade ? *b.ultimaAtividade : longe;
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

} // namespace

bool VisaoDosProjetos::antes(const Item &a, const Item &b, Ordem ordem)
{
    return antesNaVisao(a, b, ordem, [&] { return Utils::Strings::naturalLess(a.nome, b.nome); });
}

// ---------------------------------------------------------------- sections

QList<VisaoDosProjetos::Secao> VisaoDosProjetos::secoes(const QList<Item> &itens,
                                                        const QString &busca,
                                                        Ordem ordem,
                                                        bool comArquivados)
{
    const QString termo = buscaDobradaDaVisao(busca);
    std::vector<qsizetype> posicoes;
    for (qsizetype k = 0; k < itens.size(); ++k) {
        const Item &i = itens.at(k);
        if (termo.isEmpty() || Dobra::simples(i.nome).contains(termo)
            || Dobra::simples(i.descricao).contains(termo))
            posicoes.push_back(k);
    }
    return secoesDe(itens, posicoes, ordem, comArquivados, false);
}

namespace {

enum class GrupoDaVisao { favoritos, pessoais, profissionais, arquivados };

GrupoDaVisao grupoDe(const VisaoDosProjetos::Item &i)
{
    if (i.arquivado)
        return GrupoDaVisao::arquivados;
    if (i.favorito)
        return GrupoDaVisao::favoritos;
    return i.profissional ? GrupoDaVisao::profissionais : GrupoDaVisao::pessoais;
}

QList<VisaoDosProjetos::Secao>
secoesDosGrupos(const std::array<QList<VisaoDosProjetos::Item>, 4> &grupos, bool comArquivados)
{
    QList<VisaoDosProjetos::Secao> out;
    const auto juntar = [&](const QString &titulo, GrupoDaVisao g) {
        const QList<VisaoDosProjetos::Item> &lista = grupos[size_t(g)];
        if (!lista.isEmpty())
            out.append(VisaoDosProjetos::Secao{::traduzido(titulo), lista});
    };
    juntar(QStringLiteral("Favoritos"), GrupoDaVisao::favoritos);
    juntar(QStringLiteral("Pessoal"), GrupoDaVisao::pessoais);
    juntar(QStringLiteral("Profissional"), GrupoDaVisao::profissionais);
    if (comArquivados)
        juntar(QStringLiteral("Arquivados"), GrupoDaVisao::arquivados);
    return out;
}

} // namespace

QList<VisaoDosProjetos::Secao> VisaoDosProjetos::secoesDe(const QList<Item> &itens,
                                                          const std::vector<qsizetype> &posicoes,
                                                          Ordem ordem,
                                                          bool comArquivados,
                                                          bool ordenadas)
{
    std::array<QList<Item>, 4> grupos;
    for (const qsizetype k : posicoes) {
        const Item &i = itens.at(k);
        const GrupoDaVisao g = grupoDe(i);
        if (g != GrupoDaVisao::arquivados || comArquivados)
            grupos[size_t(g)].append(i);
    }
    // A section keeps the sorted whole's order: a stable sort of a part is that part of it.
    if (!ordenadas) {
        for (QList<Item> &lista : grupos)
            std::stable_sort(lista.begin(), lista.end(), [ordem](const Item &a, const Item &b) {
                return antes(a, b, ordem);
            });
    }
    return secoesDosGrupos(grupos, comArquivados);
}

QList<VisaoDosProjetos::Secao> VisaoDosProjetos::secoes() const
{
    Dobrados &d = m_dobrados;
    if (!d.itens.isSharedWith(m_itens) || d.locale != QLocale()) {
        d.itens = m_itens;
        d.locale = QLocale();
        d.textos.clear();
        d.textos.resize(m_itens.size());
        d.chaves.clear();
        d.chaves.resize(size_t(m_itens.size()));
        d.pares.assign(size_t(m_itens.size()), Pares());
        // Folded and keyed in pieces on the pool's threads and this one: thousands of
        // descriptions are most of an opening.
        std::pair<QString, QString> *textos = d.textos.data();
        Utils::Strings::ChaveNatural *chaves = d.chaves.data();
        Pares *pares = d.pares.data();
        Utils::Async::emPedacos(
            m_itens.size(), kDobrasPorPedacoDaVisao, [&](qsizetype de, qsizetype ate, qsizetype) {
                const QCollator comparador = Utils::Strings::comparadorNatural();
                for (qsizetype k = de; k < ate; ++k) {
                    const Item &i = m_itens.at(k);
                    textos[k] = {Dobra::simples(i.nome), Dobra::simples(i.descricao)};
                    pares[k].juntar(textos[k].first);
                    pares[k].juntar(textos[k].second);
                    chaves[k] = Utils::Strings::chaveNatural(textos[k].first, comparador);
                }
            });
        QList<QString> nomes;
        nomes.reserve(m_itens.size());
        for (const Item &i : std::as_const(m_itens))
            nomes.append(i.nome);
        d.porNome = porNomeEmPedacos(nomes, d.chaves);
        d.ordem.reset();
    }
    if (d.ordem != m_ordem) {
        d.ordem = m_ordem;
        // `antes` compares the names last: a stable sort of the names' order by what comes
        // before them is its order, without comparing a name again.
        d.emOrdem = d.porNome;
        if (m_ordem != Ordem::nome) {
            std::stable_sort(d.emOrdem.begin(), d.emOrdem.end(), [this](qsizetype a, qsizetype b) {
                return antesNaVisao(m_itens.at(a), m_itens.at(b), m_ordem, [] { return false; });
            });
        }
        d.termo.reset();
        d.lembrados.clear();
    }
    const QString termo = buscaDobradaDaVisao(m_busca);
    if (d.termo != termo) {
        // The same query met lately (a key taken back) gives its items again; one that holds
        // a query met lately tests only the items that held it, the longest such one.
        const Dobrados::Casados *base = nullptr;
        for (const Dobrados::Casados &c : d.lembrados) {
            if (c.termo == termo
                || (!c.termo.isEmpty() && termo.contains(c.termo)
                    && (!base || c.termo.size() > base->termo.size())))
                base = &c;
            if (c.termo == termo)
                break;
        }
        std::vector<qsizetype> casados;
        if (base && base->termo == termo) {
            casados = base->posicoes;
        } else {
            const std::vector<qsizetype> &candidatos = base ? base->posicoes : d.emOrdem;
            if (termo.isEmpty()) {
                casados = candidatos;
            } else {
                // Tested in pieces on the pool's threads and this one, each piece's items
                // joined in order: a short query that no name holds looks through every long
                // description.
                Pares doTermo;
                doTermo.juntar(termo);
                // The same answer as `contains`, by the term's rarest characters: a long
                // description that holds the term's pairs, each of them common, was read a
                // character at a time.
                const ProcuraNoTexto procura(termo);
                const bool comPares = d.pares.size() == size_t(d.textos.size());
                std::vector<std::vector<qsizetype>> partes(
                    size_t(candidatos.size() / kBuscaPorPedacoDaVisao + 1));
                const qsizetype pedacos = Utils::Async::emPedacos(
                    qsizetype(candidatos.size()),
                    kBuscaPorPedacoDaVisao,
                    [&](qsizetype de, qsizetype ate, qsizetype pedaco) {
                        std::vector<qsizetype> &parte = partes[size_t(pedaco)];
                        for (qsizetype c = de; c < ate; ++c) {
                            const qsizetype k = candidatos[size_t(c)];
                            if (comPares && !d.pares[size_t(k)].contem(doTermo))
                                continue;
                            const auto &[nome, descricao] = d.textos.at(k);
                            if (procura.em(nome) || procura.em(descricao))
                                parte.push_back(k);
                        }
                    });
                size_t total = 0;
                for (qsizetype p = 0; p < pedacos; ++p)
                    total += partes[size_t(p)].size();
                casados.reserve(total);
                for (qsizetype p = 0; p < pedacos; ++p)
                    casados.insert(
                        casados.end(), partes[size_t(p)].begin(), partes[size_t(p)].end());
            }
            d.lembrados.push_back({termo, casados, std::nullopt, {}});
            if (d.lembrados.size() > kConsultasLembradasDaVisao)
                d.lembrados.erase(d.lembrados.begin());
        }
        d.termo = termo;
        // The same items as the last query keep their groups, and the screen sees the same
        // lists.
        if (casados != d.casados) {
            d.casados = std::move(casados);
            d.comArquivados.reset();
            // A query met lately gives its groups again too: copying thousands of items into
            // them was most of the key that empties the field.
            for (const Dobrados::Casados &c : d.lembrados) {
                if (c.termo == termo && c.comArquivados == m_mostrarArquivados) {
                    d.grupos = c.grupos;
                    d.comArquivados = c.comArquivados;
                }
            }
        }
    }
    if (d.comArquivados != m_mostrarArquivados) {
        d.comArquivados = m_mostrarArquivados;
        std::array<qsizetype, 4> quantos{};
        for (const qsizetype k : std::as_const(d.casados))
            ++quantos[size_t(grupoDe(m_itens.at(k)))];
        for (size_t g = 0; g < d.grupos.size(); ++g) {
            d.grupos[g] = QList<Item>();
            d.grupos[g].reserve(quantos[g]);
        }
        for (const qsizetype k : std::as_const(d.casados)) {
            const Item &i = m_itens.at(k);
            const GrupoDaVisao g = grupoDe(i);
            if (g != GrupoDaVisao::arquivados || m_mostrarArquivados)
                d.grupos[size_t(g)].append(i);
        }
        for (Dobrados::Casados &c : d.lembrados) {
            if (c.termo == d.termo) {
                c.grupos = d.grupos;
                c.comArquivados = m_mostrarArquivados;
            }
        }
    }
    return secoesDosGrupos(d.grupos, m_mostrarArquivados);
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
    if (m_emFoco < 0)
        return std::nullopt;
    qsizetype resto = m_emFoco;
    for (const Secao &s : secoes()) {
        if (resto < s.itens.size())
            return s.itens.at(resto);
        resto -= s.itens.size();
    }
    return std::nullopt;
}

int VisaoDosProjetos::quantosEmOrdem() const
{
    qsizetype n = 0;
    for (const Secao &s : secoes())
        n += s.itens.size();
    return int(n);
}

// ---------------------------------------------------------------- building the items

QList<VisaoDosProjetos::Item> VisaoDosProjetos::montar(const QList<ThreadDeDemandas> &threads,
                                                       const QDateTime &agora)
{
    return montarComDobras(threads, agora).itens;
}

VisaoDosProjetos::Montagem VisaoDosProjetos::montarComDobras(const QList<ThreadDeDemandas> &threads,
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

    const std::shared_ptr<const RegistroDaVisao> registro
        = registroDaVisao(ListaDeProjetos::brutos());
    const QList<ListaDeProjetos::Resumo> &resumos = registro->resumos;
    const qsizetype n = resumos.size();
    // Each project's own file read and its item made in pieces on the pool's threads and this
    // one: thousands of small files one after another were most of an opening.
    std::vector<Item> itens(static_cast<size_t>(n));
    std::vector<QString> descricoesDobradas(static_cast<size_t>(n));
    std::vector<Pares> pares(static_cast<size_t>(n));
    Utils::Async::emPedacos(
        n, kMarcasPorPedacoDaVisao, [&](qsizetype de, qsizetype ate, qsizetype) {
            QStringList pastas;
            for (qsizetype k = de; k < ate; ++k)
                pastas.append(resumos.at(k).pasta);
            std::vector<MarcaDaVisao> lidas = marcasDasPastas(pastas);
            for (qsizetype k = de; k < ate; ++k) {
                const ListaDeProjetos::Resumo &r = resumos.at(k);
                MarcaDaVisao &lida = lidas[size_t(k - de)];
                Item &item = itens[size_t(k)];
                item.nome = r.nome;
                item.pasta = r.pasta;
                item.icone = r.icone;
                if (const std::optional<MarcaDoProjeto> &marca = lida.marca) {
                    item.descricao = lida.descricao;
                    item.tipo = marca->tipo;
                    item.favorito = marca->favorito;
                    item.arquivado = marca->arquivado;
                    item.comIA = marca->comIA;
                }
                descricoesDobradas[size_t(k)] = std::move(lida.dobrada);
                Pares &estes = pares[size_t(k)];
                estes = lida.pares;
                estes.juntar(registro->nomesDobrados.at(k));

                std::optional<QDateTime> ultimaTarefa;
                if (const auto lista = listas.constFind(r.nome); lista != listas.cend()) {
                    for (const Tarefa &t : *lista) {
                        if (t.migradaEm || t.tipo == Tarefa::Tipo::cabecalho)
                            continue;
                        if (!t.concluidaEm)
                            item.tarefasAbertas += 1;
                        const QDateTime concluida
                            = t.concluidaEm.value_or(Utils::Dates::distantPast());
                        const QDateTime momento = concluida >= t.criadaEm ? concluida : t.criadaEm;
                        if (!ultimaTarefa || momento > *ultimaTarefa)
                            ultimaTarefa = momento;
                    }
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

                item.profissional = registro->profissionais.value(r.nome, false);
            }
        });

    Montagem m;
    m.locale = registro->locale;
    m.itens.reserve(n);
    m.textos.reserve(n);
    for (qsizetype k = 0; k < n; ++k) {
        m.itens.append(std::move(itens[size_t(k)]));
        m.textos.append({registro->nomesDobrados.at(k), std::move(descricoesDobradas[size_t(k)])});
    }
    m.pares = std::move(pares);
    m.chaves = registro->chaves;
    m.porNome = registro->porNome;
    return m;
}

void VisaoDosProjetos::lerAdiante()
{
    MarcasLidas &lidas = marcasLidas();
    if (lidas.lendoAdiante.exchange(true))
        return;
    // One thread, gently: the opening that comes meanwhile reads what is not read yet itself.
    QThreadPool::globalInstance()->start([&lidas] {
        QStringList pastas;
        const QList<QJsonObject> objetos = ListaDeProjetos::lidosSemSemear().objetos;
        for (const QJsonObject &o : objetos) {
            const QJsonValue pasta = o.value(QLatin1String("directory"));
            if (pasta.isString() && o.value(QLatin1String("name")).isString())
                pastas.append(pasta.toString());
        }
        registroDaVisao(objetos);
        marcasDasPastas(pastas);
        lidas.lendoAdiante = false;
    });
}

// ---------------------------------------------------------------- opening, keys, actions

void VisaoDosProjetos::abrir(DemandsModel &modelo)
{
    m_modelo = &modelo;
    m_janelaDona = numeroDaJanelaChave ? numeroDaJanelaChave() : std::nullopt;
    m_busca.clear();
    m_emFoco = 0;
    Montagem montagem
        = montarComDobras(modelo.threads(), agora ? agora() : QDateTime::currentDateTimeUtc());
    // The sections start from the folds and keys made with the items, and keep nothing of
    // the last opening's items.
    m_dobrados = Dobrados();
    static_cast<Montagem &>(m_dobrados) = std::move(montagem);
    m_itens = m_dobrados.itens;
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
    const int n = quantosEmOrdem();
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
    m_modelo->daLista().aplicarEscolhaDoSeletor(DemandsModel::OpcaoDaPaleta::projeto(alvo->nome));
}

void VisaoDosProjetos::editar(const std::optional<Item> &item)
{
    const std::optional<Item> alvo = item ? item : atual();
    if (!acao(alvo))
        return;
    m_modelo->setFiltroProjeto(alvo->nome);
    m_modelo->doProjeto().abrirEdicaoDoProjeto();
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

    // Made once per language: a card asks at each frame, and making one reads the locale's
    // data.
    struct Formato
    {
        QString idioma;
        std::unique_ptr<icu::RelativeDateTimeFormatter> formato;
        UErrorCode erro = U_ZERO_ERROR;
    };
    thread_local Formato guardado;
    const QString idioma = Idioma::localeDaInterface().name();
    if (!guardado.formato || guardado.idioma != idioma) {
        guardado.idioma = idioma;
        guardado.erro = U_ZERO_ERROR;
        const icu::Locale local(idioma.toUtf8().constData());
        guardado.formato = std::make_unique<icu::RelativeDateTimeFormatter>(
            local, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, guardado.erro);
    }
    UErrorCode erro = guardado.erro;
    icu::UnicodeString texto;
    if (U_SUCCESS(erro))
        guardado.formato->formatNumeric(quanto, unidade, texto, erro);
    if (U_FAILURE(erro))
        return QLocale(Idioma::localeDaInterface()).toString(data, QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar *>(texto.getBuffer()), texto.length());
}
