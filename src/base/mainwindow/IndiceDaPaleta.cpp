#include "base/mainwindow/IndiceDaPaleta.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/core/Dobra.h"
#include "base/core/EmPedacos.h"
#include "base/core/ProcuraNoTexto.h"
#include "base/core/Strings.h"

namespace {

// Below this many threads to fold, the pool costs more than it saves; small pieces, so a
// helper the machine leaves waiting holds up little of the opening.
constexpr qsizetype kDobrasDaPaletaPorPedaco = 64;

// Queries whose answers are kept, for the keys taken back and typed again.
constexpr size_t kConsultasLembradasDaPaleta = 16;

// Each record before its replies, as `ThreadDeDemandas::todas` lists them, without copying.
template <typename F>
void emCadaRegistroDaPaleta(const QList<Demanda> &demandas, F &fazer)
{
    for (const Demanda &d : demandas) {
        fazer(d);
        emCadaRegistroDaPaleta(d.filhos, fazer);
    }
}

// How many threads ahead the ranking asks for a thread's folded texts.
constexpr qsizetype kBlocosAdiante = 8;

// A hint that the memory at `p` is read soon.
inline void trazer(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

// A thread's points for the query's words, over its folded title, project and rest; nothing
// when a word lies in none of them. `V` is QStringView or QLatin1StringView.
template <typename V>
std::optional<int> pontosDaEntrada(V titulo,
                                   V projeto,
                                   V resto,
                                   const std::vector<ProcuraNoTexto> &palavras,
                                   const std::vector<ProcuraNoTexto> &comEspaco,
                                   const ProcuraNoTexto &inteira)
{
    int pontos = 0;
    for (size_t k = 0; k < palavras.size(); ++k) {
        const ProcuraNoTexto &termo = palavras[k];
        if (termo.noInicio(titulo) || comEspaco[k].em(titulo))
            pontos += 30;
        else if (termo.em(titulo))
            pontos += 20;
        else if (termo.em(projeto))
            pontos += 12;
        else if (termo.em(resto))
            pontos += 3;
        else
            return std::nullopt;
    }
    if (inteira.em(titulo)) {
        pontos += 50;
        if (inteira.noInicio(titulo))
            pontos += 50;
    }
    return pontos;
}

} // namespace

bool IndiceDaPaleta::Entrada::valePara(const ThreadDeDemandas &thread)
{
    if (!Utils::Strings::mesmoTexto(titulo, thread.titulo)
        || !Utils::Strings::mesmoTexto(projeto, thread.projeto))
        return false;
    // The copy kept here makes any change to the thread's records detach its list.
    if (demandas.isSharedWith(thread.demandas))
        return true;
    qsizetype i = 0;
    bool iguais = true;
    auto comparar = [&](const Demanda &d) {
        if (iguais)
            iguais = i < textos.size() && textos.at(i++) == d.texto;
    };
    emCadaRegistroDaPaleta(thread.demandas, comparar);
    if (!iguais || i != textos.size())
        return false;
    // The same texts read again: the next key takes the pointer test.
    demandas = thread.demandas;
    return true;
}

IndiceDaPaleta::Entrada IndiceDaPaleta::Entrada::de(const ThreadDeDemandas &t)
{
    Entrada e;
    e.chave = t.chave;
    e.titulo = t.titulo;
    e.projeto = t.projeto;
    e.demandas = t.demandas;
    QString resto = t.chave;
    auto juntar = [&](const Demanda &d) {
        e.textos.append(d.texto);
        resto.append(QLatin1Char(' '));
        resto.append(d.texto.left(kTextoPesquisado));
    };
    emCadaRegistroDaPaleta(t.demandas, juntar);
    e.tituloDobrado = Dobra::simples(t.titulo);
    e.projetoDobrado = Dobra::simples(t.projeto);
    e.restoDobrado = Dobra::simples(resto);
    if (QtPrivate::isLatin1(e.tituloDobrado) && QtPrivate::isLatin1(e.projetoDobrado)
        && QtPrivate::isLatin1(e.restoDobrado)) {
        e.fimDoTitulo = e.tituloDobrado.size();
        e.fimDoProjeto = e.fimDoTitulo + e.projetoDobrado.size();
        e.latin1.resize(e.fimDoProjeto + e.restoDobrado.size());
        char *p = e.latin1.data();
        for (const QString *texto : {&e.tituloDobrado, &e.projetoDobrado, &e.restoDobrado}) {
            for (const QChar c : *texto)
                *p++ = char(c.unicode());
        }
        e.tituloDobrado.clear();
        e.projetoDobrado.clear();
        e.restoDobrado.clear();
        e.emLatin1 = true;
    }
    return e;
}

std::vector<IndiceDaPaleta::Entrada *>
IndiceDaPaleta::entradasDe(const QList<ThreadDeDemandas> &threads)
{
    // The folding follows the locale's lower-casing.
    if (m_locale != QLocale()) {
        m_locale = QLocale();
        m_entradas.clear();
        m_porPosicao.clear();
    }
    m_avulsas.clear();
    const int chamada = ++m_chamada;
    std::vector<Entrada *> out(size_t(threads.size()), nullptr);
    std::vector<qsizetype> faltam;
    qsizetype abertas = 0;
    for (qsizetype i = 0; i < threads.size(); ++i) {
        const ThreadDeDemandas &t = threads.at(i);
        if (t.estado != EstadoDaThread::aberta)
            continue;
        ++abertas;
        Entrada *e = size_t(i) < m_porPosicao.size() ? m_porPosicao[size_t(i)] : nullptr;
        if (!e || !Utils::Strings::mesmoTexto(e->chave, t.chave)) {
            const auto it = m_entradas.find(t.chave);
            e = it != m_entradas.end() ? &it->second : nullptr;
        }
        if (e && e->valePara(t)) {
            e->visto = chamada;
            out[size_t(i)] = e;
        } else {
            faltam.push_back(i);
        }
    }

    std::vector<Entrada> novas(faltam.size());
    Utils::Async::emPedacos(qsizetype(faltam.size()),
                            kDobrasDaPaletaPorPedaco,
                            [&](qsizetype de, qsizetype ate, qsizetype) {
                                for (qsizetype k = de; k < ate; ++k)
                                    novas[size_t(k)] = Entrada::de(threads.at(faltam[size_t(k)]));
                            });
    for (size_t k = 0; k < faltam.size(); ++k) {
        const ThreadDeDemandas &t = threads.at(faltam[k]);
        Entrada &nova = novas[k];
        nova.visto = chamada;
        const auto it = m_entradas.find(t.chave);
        if (it != m_entradas.end() && it->second.visto == chamada) {
            // A key met twice: the second thread gets an entry of its own for this call.
            m_avulsas.push_back(std::make_unique<Entrada>(std::move(nova)));
            out[size_t(faltam[k])] = m_avulsas.back().get();
            continue;
        }
        Entrada &lugar = m_entradas[t.chave];
        lugar = std::move(nova);
        out[size_t(faltam[k])] = &lugar;
    }

    // Closed and gone threads leave their entries behind; they go once they outnumber the rest.
    if (qsizetype(m_entradas.size()) > 2 * abertas + 256) {
        for (auto it = m_entradas.begin(); it != m_entradas.end();) {
            if (it->second.visto != chamada)
                it = m_entradas.erase(it);
            else
                ++it;
        }
    }
    m_porPosicao = out;
    for (const auto &avulsa : m_avulsas)
        std::replace(m_porPosicao.begin(),
                     m_porPosicao.end(),
                     avulsa.get(),
                     static_cast<Entrada *>(nullptr));
    return out;
}

QList<ThreadDeDemandas>
IndiceDaPaleta::resultados(const QList<ThreadDeDemandas> &threads, const QString &busca, int limite)
{
    const QStringList termos = Dobra::simples(busca).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The same list as the last calls (not a thread changed) answers a query met lately as it
    // did: a key taken back costs no ranking. The threads' marks stay those of the last query
    // ranked, which the next narrowing one is told apart from.
    const QString chave
        = termos.join(QLatin1Char(' ')) + QLatin1Char('\n') + QString::number(limite);
    if (!threads.isSharedWith(m_listaLembrada) || m_locale != QLocale()) {
        m_lembradas.clear();
        m_listaLembrada = threads;
    } else {
        for (const Lembrada &l : m_lembradas) {
            if (l.chave != chave)
                continue;
            QList<ThreadDeDemandas> out;
            out.reserve(qsizetype(l.posicoes.size()));
            for (const qsizetype k : l.posicoes)
                out.append(threads.at(k));
            return out;
        }
    }
    const std::vector<Entrada *> entradas = entradasDe(threads);

    // Each earlier word inside a new one: a thread the last query dropped is dropped again.
    const bool estreita
        = !m_termos.isEmpty()
          && std::all_of(m_termos.cbegin(), m_termos.cend(), [&](const QString &velho) {
                 return std::any_of(termos.cbegin(), termos.cend(), [&](const QString &novo) {
                     return novo.contains(velho);
                 });
             });
    const int anterior = m_consulta;
    const int consulta = ++m_consulta;
    m_termos = termos;

    struct Pontuada
    {
        int pontos;
        qsizetype posicao;
    };
    std::vector<Pontuada> pontuadas;
    if (termos.isEmpty()) {
        for (qsizetype i = 0; i < threads.size(); ++i) {
            if (entradas[size_t(i)])
                pontuadas.push_back({0, i});
        }
    } else {
        std::vector<ProcuraNoTexto> palavras;
        std::vector<ProcuraNoTexto> comEspaco;
        for (const QString &termo : termos) {
            palavras.emplace_back(termo);
            comEspaco.emplace_back(QLatin1Char(' ') + termo);
        }
        const ProcuraNoTexto inteira(termos.join(QLatin1Char(' ')));
        for (qsizetype i = 0; i < threads.size(); ++i) {
            // Each thread's block lies elsewhere in memory: asked for a few threads ahead, it
            // is on its way while the threads before it are looked through.
            if (i + kBlocosAdiante < threads.size()) {
                if (const Entrada *adiante = entradas[size_t(i + kBlocosAdiante)])
                    trazer(adiante->emLatin1
                               ? adiante->latin1.constData()
                               : static_cast<const void *>(adiante->tituloDobrado.constData()));
            }
            Entrada *e = entradas[size_t(i)];
            if (!e)
                continue;
            if (estreita && e->consulta == anterior && !e->casou) {
                e->consulta = consulta;
                continue;
            }
            const QLatin1StringView latin1(e->latin1);
            const std::optional<int> pontos
                = e->emLatin1
                      ? pontosDaEntrada(latin1.first(e->fimDoTitulo),
                                        latin1.first(e->fimDoProjeto).sliced(e->fimDoTitulo),
                                        latin1.sliced(e->fimDoProjeto),
                                        palavras,
                                        comEspaco,
                                        inteira)
                      : pontosDaEntrada(QStringView(e->tituloDobrado),
                                        QStringView(e->projetoDobrado),
                                        QStringView(e->restoDobrado),
                                        palavras,
                                        comEspaco,
                                        inteira);
            e->consulta = consulta;
            e->casou = pontos.has_value();
            if (!pontos)
                continue;
            pontuadas.push_back({*pontos, i});
        }
    }

    // Score, then the latest activity, then the list's order: what a stable sort by the first
    // two gives.
    const auto antes = [&](const Pontuada &a, const Pontuada &b) {
        if (a.pontos != b.pontos)
            return a.pontos > b.pontos;
        const QDateTime &ea = threads.at(a.posicao).ultimaEm;
        const QDateTime &eb = threads.at(b.posicao).ultimaEm;
        if (ea > eb)
            return true;
        if (eb > ea)
            return false;
        return a.posicao < b.posicao;
    };
    const auto fim
        = pontuadas.begin() + std::min<qsizetype>(qsizetype(pontuadas.size()), std::max(limite, 0));
    std::partial_sort(pontuadas.begin(), fim, pontuadas.end(), antes);
    QList<ThreadDeDemandas> out;
    out.reserve(fim - pontuadas.begin());
    Lembrada lembrada{chave, {}};
    for (auto it = pontuadas.begin(); it != fim; ++it) {
        out.append(threads.at(it->posicao));
        lembrada.posicoes.push_back(it->posicao);
    }
    m_lembradas.push_back(std::move(lembrada));
    if (m_lembradas.size() > kConsultasLembradasDaPaleta)
        m_lembradas.erase(m_lembradas.begin());
    return out;
}
