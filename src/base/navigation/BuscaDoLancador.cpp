#include "base/navigation/BuscaDoLancador.h"

#include <algorithm>
#include <cmath>

#include <QCollator>
#include <QDir>
#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/core/EmPedacos.h"
#include "base/core/Strings.h"
#include "base/projects/Glifos.h"
#include "base/references/LinksDoProjeto.h"

namespace BuscaDoLancador {

namespace {

QString textoDoRegistro(const QJsonObject &entrada, const char *chave)
{
    const QJsonValue v = entrada.value(QLatin1String(chave));
    return v.isString() ? v.toString() : QString();
}

QString comTilDaCasa(const QString &pasta)
{
    const QString casa = QDir::homePath();
    return !casa.isEmpty() && pasta.startsWith(casa) ? QStringLiteral("~") + pasta.mid(casa.size())
                                                     : pasta;
}

QString ultimaParteDaPasta(QString pasta)
{
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta.mid(pasta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString semWww(const QString &host)
{
    return host.startsWith(QStringLiteral("www.")) ? host.mid(4) : host;
}

// Where `c` next occurs in `texto` from `de`, or -1. Qt's character search sets up a vectorised
// scan at every call, which costs more than reading a title's few characters: the first ones are
// read here and only a longer rest is handed to it.
qsizetype posicaoNaBusca(QStringView texto, QChar c, qsizetype de = 0)
{
    constexpr qsizetype kLidosAqui = 32;
    const qsizetype fim = std::min(texto.size(), de + kLidosAqui);
    for (qsizetype i = de; i < fim; ++i) {
        if (texto[i] == c)
            return i;
    }
    return fim < texto.size() ? texto.indexOf(c, fim) : -1;
}

// 250 less 8 per skipped character once the first one matched; nothing when the term's
// characters do not all occur in order. Each character is matched where it first occurs after
// the one before, so the skipped ones are all those between the first match and the last.
std::optional<int> pontosEmOrdem(QStringView termo, QStringView texto)
{
    qsizetype em = posicaoNaBusca(texto, termo.at(0));
    if (em < 0)
        return std::nullopt;
    const qsizetype primeira = em;
    for (qsizetype j = 1; j < termo.size(); ++j) {
        em = posicaoNaBusca(texto, termo.at(j), em + 1);
        if (em < 0)
            return std::nullopt;
    }
    const qsizetype lacunas = em - primeira - (termo.size() - 1);
    return int(std::max<qsizetype>(50, 250 - 8 * lacunas));
}

bool temOsCaracteres(const Indice::Campo::Bits &bits, QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [&](QChar c) { return bits.tem(c); });
}

// Items prepared in one piece on one thread.
constexpr qsizetype kItensPorPedaco = 400;

// Texts shorter than this are searched as fast as their pairs are looked up.
constexpr qsizetype kTextoLongo = 64;

// Whether every pair of the term's characters that follow one another may be in the text
// (always so for a text that keeps no pairs).
bool temOsPares(QStringView termo, const std::shared_ptr<const ParesDeCaracteres> &pares)
{
    return !pares || pares->contemOsDe(termo);
}

// Whether `texto` holds `termo` (two characters or more) from `em`; the first two are compared
// here, since most places differ there and a call to compare costs more than they do.
bool comeca(QStringView texto, qsizetype em, QStringView termo)
{
    return em + termo.size() <= texto.size() && texto.at(em) == termo.at(0)
           && texto.at(em + 1) == termo.at(1) && texto.sliced(em + 2).startsWith(termo.sliced(2));
}

// Whether `texto` holds `termo` (two characters or more). Qt's search of a short term in a
// long text hashes every place of it; looking for the first character with the vectorised
// character search and comparing only there costs a fraction of that.
bool contemOTermo(QStringView texto, QStringView termo)
{
    const QChar primeiro = termo.at(0);
    const qsizetype ultimoInicio = texto.size() - termo.size();
    for (qsizetype em = posicaoNaBusca(texto, primeiro); em >= 0 && em <= ultimoInicio;
         em = posicaoNaBusca(texto, primeiro, em + 1)) {
        if (comeca(texto, em, termo))
            return true;
    }
    return false;
}

bool soLetrasOuNumeros(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The search's words, folded; empty ones (nothing left after folding) left out.
QStringList termosDe(const QString &busca)
{
    QStringList termos;
    for (const QString &pedaco : busca.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString dobrado = Dobra::simples(pedaco);
        if (!dobrado.isEmpty())
            termos.append(std::move(dobrado));
    }
    return termos;
}

QString restoDe(const ItemDoLancador &item)
{
    return Dobra::simples(item.palavras + QLatin1Char(' ') + item.subtitulo);
}

// A term found only beyond the title counts half; nothing when it is found in neither.
std::optional<int>
pontosDoTermo(QStringView termo, const Indice::Campo &titulo, const Indice::Campo &resto)
{
    if (const std::optional<int> noTitulo = pontos(termo, titulo))
        return *noTitulo;
    if (const std::optional<int> noResto = pontos(termo, resto))
        return *noResto / 2;
    return std::nullopt;
}

// The terms' points added up; nothing when some term is found in neither field.
std::optional<int>
pontosDosTermos(const QStringList &termos, const Indice::Campo &titulo, const Indice::Campo &resto)
{
    int soma = 0;
    for (const QString &termo : termos) {
        const std::optional<int> deste = pontosDoTermo(termo, titulo, resto);
        if (!deste)
            return std::nullopt;
        soma += *deste;
    }
    return soma;
}

// Every match of the new terms matches the old ones when each old term is kept and only the
// last may grow: a term matches a text exactly when its characters occur there in order.
bool estende(const QStringList &novos, const QStringList &antigos)
{
    if (novos.size() < antigos.size())
        return false;
    for (qsizetype i = 0; i < antigos.size(); ++i) {
        const bool ultimo = i == antigos.size() - 1;
        if (ultimo ? !novos.at(i).startsWith(antigos.at(i)) : novos.at(i) != antigos.at(i))
            return false;
    }
    return true;
}

double segundosDe(const QDateTime &quando)
{
    return double(quando.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

QList<LinkDeReferencia> linksDasReferencias(const QList<ReferenciasLocais::Entrada> &entradas)
{
    QList<LinkDeReferencia> out;
    for (const ReferenciasLocais::Entrada &e : entradas) {
        if (e.tipo != QLatin1String("link"))
            continue;
        const std::optional<LinksDoProjeto::Interpretacao> lida
            = LinksDoProjeto::interpretar(QStringLiteral("- ") + e.nome);
        if (!lida)
            continue;
        QString titulo = Utils::Strings::trimmedSpacesAndTabs(lida->titulo);
        if (titulo.isEmpty())
            titulo = lida->endereco;
        out.append(LinkDeReferencia{e.projeto, titulo, lida->endereco, lida->nota});
    }
    return out;
}

QList<ItemDoLancador> montar(const QList<QJsonObject> &projetos,
                             const QList<LinkDoLancador> &links,
                             const QList<LinkDeReferencia> &referencias,
                             const std::function<bool(const QString &)> &arquivado)
{
    QList<ItemDoLancador> out;
    QSet<QString> pastas;
    // One palette for every name: read per name, it walked the whole registry each time.
    const QStringList paleta = Glifos::palhetaDe(projetos);
    for (const QJsonObject &entrada : projetos) {
        if (!entrada.value(QStringLiteral("name")).isString()
            || !entrada.value(QStringLiteral("directory")).isString())
            continue;
        const QString nome = textoDoRegistro(entrada, "name");
        const QString pasta = textoDoRegistro(entrada, "directory");
        if (pastas.contains(pasta))
            continue;
        pastas.insert(pasta);
        const QString icone = textoDoRegistro(entrada, "icon");
        const QString descricao = textoDoRegistro(entrada, "description");
        ItemDoLancador item;
        item.id = QStringLiteral("p:") + pasta;
        item.tipo = ItemDoLancador::Tipo::projeto;
        item.titulo = nome;
        item.subtitulo = descricao.isEmpty() ? comTilDaCasa(pasta) : descricao;
        item.icone = icone.isEmpty() ? Glifos::sugerido(nome, paleta) : icone;
        item.destino = nome;
        item.palavras = ultimaParteDaPasta(pasta);
        item.arquivado = arquivado && arquivado(pasta);
        out.append(item);
    }

    QSet<QString> conhecidos;
    for (const LinkDoLancador &link : links) {
        const std::optional<QUrl> endereco = LinksDoLancador::endereco(link.url);
        if (endereco)
            conhecidos.insert(endereco->toString());
        if (link.nome.isEmpty() || !endereco)
            continue;
        ItemDoLancador item;
        item.id = QStringLiteral("l:") + link.id;
        item.tipo = ItemDoLancador::Tipo::link;
        item.titulo = link.nome;
        item.subtitulo = link.url;
        item.destino = link.url;
        item.icone = QStringLiteral("link");
        item.palavras = link.palavras;
        out.append(item);
    }

    for (const LinkDeReferencia &ref : referencias) {
        const std::optional<QUrl> endereco = LinksDoLancador::endereco(ref.endereco);
        if (!endereco)
            continue;
        const QString absoluto = endereco->toString();
        if (conhecidos.contains(absoluto))
            continue;
        conhecidos.insert(absoluto);
        const QString host = endereco->host().isEmpty() ? ref.endereco : semWww(endereco->host());
        ItemDoLancador item;
        item.id = QStringLiteral("r:") + absoluto;
        item.tipo = ItemDoLancador::Tipo::link;
        item.titulo = ref.titulo;
        item.subtitulo = ref.projeto + QStringLiteral(" · ") + host;
        item.icone = QStringLiteral("link");
        item.destino = absoluto;
        item.palavras = QStringList{ref.projeto, ref.nota, host}.join(QLatin1Char(' '));
        out.append(item);
    }
    return out;
}

QStringList palavras(const QString &texto)
{
    QStringList out;
    QString atual;
    for (const QChar c : texto) {
        if (c.isLetterOrNumber()) {
            atual.append(c);
        } else if (!atual.isEmpty()) {
            out.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        out.append(atual);
    return out;
}

std::optional<int> pontos(const QString &termo, const QString &texto)
{
    if (termo.isEmpty())
        return 0;
    return pontos(termo, Indice::Campo(texto));
}

std::optional<int> pontos(QStringView termo, const Indice::Campo &campo)
{
    if (termo.isEmpty())
        return 0;
    // Every rule needs each of the term's characters somewhere in the text.
    if (!temOsCaracteres(campo.caracteres, termo))
        return std::nullopt;
    const QStringView texto(campo.texto);
    // The first key of a word is ranked against every item: one character is the same rules
    // without a search for each place it occurs. It starts a word exactly when it is one of
    // the initials, which also decides the initials' rule before it.
    if (termo.size() == 1) {
        const QChar c = termo.at(0);
        if (texto.size() == 1 && texto.at(0) == c)
            return 1000;
        if (!texto.isEmpty() && texto.at(0) == c)
            return 800;
        if (c.isLetterOrNumber() && campo.caracteresIniciais.tem(c)
            && posicaoNaBusca(campo.iniciais, c) >= 0)
            return 600;
        if (posicaoNaBusca(texto, c) >= 0)
            return 400;
        return std::nullopt;
    }
    if (comeca(texto, 0, termo))
        return texto.size() == termo.size() ? 1000 : 800;
    // A word starts with the term where the term occurs at a word's start, all of it letters
    // and digits: once it occurs at all, only the words whose initial is the term's first
    // character need a look.
    const bool ocorre = temOsPares(termo, campo.pares) && contemOTermo(texto, termo);
    const QChar inicial = termo.at(0);
    if (ocorre && campo.caracteresIniciais.tem(inicial)
        && (!campo.paresIniciais
            || campo.paresIniciais->tem(
                ParesDeCaracteres::par(inicial.unicode(), termo.at(1).unicode())))
        && soLetrasOuNumeros(termo)) {
        const QStringView iniciais(campo.iniciais);
        for (qsizetype k = posicaoNaBusca(iniciais, inicial); k >= 0;
             k = posicaoNaBusca(iniciais, inicial, k + 1)) {
            if (comeca(texto, campo.inicios[size_t(k)], termo))
                return 600;
        }
    }
    if (comeca(campo.iniciais, 0, termo))
        return 550;
    if (ocorre)
        return 400;
    return pontosEmOrdem(termo, texto);
}

std::optional<int> pontos(const QString &busca, const ItemDoLancador &item)
{
    const QStringList termos = termosDe(busca);
    if (termos.isEmpty())
        return 0;
    return pontosDosTermos(
        termos, Indice::Campo(Dobra::simples(item.titulo)), Indice::Campo(restoDe(item)));
}

int bonus(const std::optional<UsoDoLancador::Uso> &uso, const QDateTime &agora)
{
    if (!uso)
        return 0;
    const double d = segundosDe(agora) - uso->quando;
    int recente = 60;
    if (!std::isnan(d) && d >= 0) {
        const double dias = d / 86400;
        recente = dias < 1 ? 60 : dias < 7 ? 35 : dias < 30 ? 15 : 0;
    }
    return std::min(160, recente + 5 * std::min(uso->vezes, 20));
}

QList<ItemDoLancador> resultados(const QString &busca,
                                 const QList<ItemDoLancador> &itens,
                                 const UsoDoLancador::Tabela &uso,
                                 const QDateTime &agora,
                                 int limite)
{
    return Indice(itens).resultados(busca, uso, agora, limite);
}

Indice::Campo::Campo(QString dobrado)
    : texto(std::move(dobrado))
{
    bool naPalavra = false;
    const bool longo = texto.size() >= kTextoLongo;
    ParesDeCaracteres todos;
    ParesDeCaracteres deInicio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (longo && i > 0)
            todos.marcar(ParesDeCaracteres::par(texto.at(i - 1).unicode(), c.unicode()));
        const bool letra = c.isLetterOrNumber();
        if (letra && !naPalavra) {
            iniciais.append(c);
            inicios.push_back(int(i));
            caracteresIniciais.marcar(c);
            if (longo && i + 1 < texto.size())
                deInicio.marcar(ParesDeCaracteres::par(c.unicode(), texto.at(i + 1).unicode()));
        }
        naPalavra = letra;
        caracteres.marcar(c);
    }
    if (longo) {
        pares = std::make_shared<const ParesDeCaracteres>(todos);
        paresIniciais = std::make_shared<const ParesDeCaracteres>(deInicio);
    }
}

Indice::Indice(QList<ItemDoLancador> itens)
    : m_itens(std::move(itens))
{
    // Each item's fields fold and cut alone: thousands of them, in pieces on the pool's threads
    // and this one.
    m_preparados.resize(size_t(m_itens.size()));
    Utils::Async::emPedacos(
        m_itens.size(), kItensPorPedaco, [this](qsizetype de, qsizetype ate, qsizetype) {
            for (qsizetype i = de; i < ate; ++i) {
                const ItemDoLancador &item = m_itens.at(i);
                Preparado &p = m_preparados[size_t(i)];
                p.titulo = Campo(Dobra::simples(item.titulo));
                p.resto = Campo(restoDe(item));
                if (item.tipo == ItemDoLancador::Tipo::link) {
                    if (const std::optional<QUrl> e = LinksDoLancador::endereco(item.destino))
                        p.endereco = e->toString();
                }
            }
        });
    ordenarTitulos();
    indexarCaracteres();
}

void Indice::definirArquivado(qsizetype item, bool arquivado)
{
    if (m_itens.at(item).arquivado != arquivado)
        m_itens[item].arquivado = arquivado;
}

void Indice::esquecerBusca()
{
    m_termosAnteriores.reset();
    m_achadosAnteriores.clear();
    m_somasAnteriores.clear();
    m_ultimosAnteriores.clear();
}

void Indice::indexarCaracteres()
{
    // What `pontos` gives a term of one character in a field, for each character the field
    // holds: the best rule any of its places meets. A character of the title scores as in the
    // title, any other of the rest for half of its points there.
    std::vector<int> marcado(0x10000, -1);
    std::vector<int> pontosDoItem(0x10000, 0);
    std::vector<char16_t> doItem;
    for (size_t i = 0; i < m_preparados.size(); ++i) {
        doItem.clear();
        const auto anotar = [&](const Campo &campo, int marca, int divisor) {
            const QString &texto = campo.texto;
            for (qsizetype k = 0; k < texto.size(); ++k) {
                const QChar c = texto.at(k);
                int p = 400;
                if (k == 0)
                    p = texto.size() == 1 ? 1000 : 800;
                else if (c.isLetterOrNumber() && !texto.at(k - 1).isLetterOrNumber())
                    p = 600;
                p /= divisor;
                int &visto = marcado[c.unicode()];
                if (visto == marca) {
                    pontosDoItem[c.unicode()] = std::max(pontosDoItem[c.unicode()], p);
                } else if (visto != 2 * int(i)) {
                    visto = marca;
                    pontosDoItem[c.unicode()] = p;
                    doItem.push_back(c.unicode());
                }
            }
        };
        anotar(m_preparados[i].titulo, 2 * int(i), 1);
        anotar(m_preparados[i].resto, 2 * int(i) + 1, 2);
        for (const char16_t c : std::as_const(doItem)) {
            ComOCaractere &lista = m_porCaractere[c];
            lista.itens.push_back(int(i));
            lista.pontos.push_back(pontosDoItem[c]);
        }
    }
}

void Indice::ordenarTitulos()
{
    // The collator's order, once: ties then compare two numbers instead of two titles.
    m_localeDaOrdem = QLocale();
    QCollator collator{m_localeDaOrdem};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> ordem(size_t(m_itens.size()));
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return collator.compare(m_itens.at(a).titulo, m_itens.at(b).titulo) < 0;
    });
    m_ordemDoTitulo.assign(ordem.size(), 0);
    for (size_t k = 1; k < ordem.size(); ++k) {
        const bool igual
            = collator.compare(m_itens.at(ordem[k - 1]).titulo, m_itens.at(ordem[k]).titulo) == 0;
        m_ordemDoTitulo[size_t(ordem[k])] = igual ? m_ordemDoTitulo[size_t(ordem[k - 1])] : int(k);
    }
}

void Indice::lerUso(const UsoDoLancador::Tabela &uso)
{
    // The same table, or one that compares equal, gives every item the entry it had.
    if (m_usoLido && (m_usoLido->isSharedWith(uso) || *m_usoLido == uso))
        return;
    m_usoLido = uso;
    m_usoDosItens.assign(size_t(m_itens.size()), std::nullopt);
    if (uso.isEmpty())
        return;
    for (qsizetype i = 0; i < m_itens.size(); ++i) {
        const auto it = uso.constFind(m_itens.at(i).id);
        if (it != uso.cend())
            m_usoDosItens[size_t(i)] = *it;
    }
}

QList<ItemDoLancador> Indice::resultados(const QString &busca,
                                         const UsoDoLancador::Tabela &uso,
                                         const QDateTime &agora,
                                         int limite)
{
    lerUso(uso);
    const QString q = busca.trimmed();
    QList<ItemDoLancador> out;

    if (q.isEmpty()) {
        QList<QPair<int, ItemDoLancador>> usados;
        QList<ItemDoLancador> nuncaUsados;
        for (qsizetype i = 0; i < m_itens.size(); ++i) {
            const ItemDoLancador &item = m_itens.at(i);
            const std::optional<UsoDoLancador::Uso> &u = m_usoDosItens[size_t(i)];
            if (u && !item.arquivado)
                usados.append({bonus(u, agora), item});
            else if (!u && item.tipo == ItemDoLancador::Tipo::link
                     && item.id.startsWith(QStringLiteral("l:")))
                nuncaUsados.append(item);
        }
        std::stable_sort(usados.begin(), usados.end(), [](const auto &a, const auto &b) {
            return a.first > b.first;
        });
        for (const auto &par : std::as_const(usados))
            out.append(par.second);
        out.append(nuncaUsados);
        return out.mid(0, std::max(0, limite));
    }

    const QStringList termos = termosDe(q);
    std::vector<int> candidatos;
    // Each candidate's points for the terms before the last, and how many of them are those of
    // the last search: the points of a term add up alone, and a kept term scores as before.
    std::vector<int> somas;
    qsizetype fixos = 0;
    // The last term's points for each candidate, when the terms are those of the last search.
    std::vector<int> ultimosDados;
    bool ultimosConhecidos = false;
    if (m_termosAnteriores && estende(termos, *m_termosAnteriores)) {
        const QStringList &antigos = *m_termosAnteriores;
        candidatos.swap(m_achadosAnteriores);
        somas.swap(m_somasAnteriores);
        fixos = std::max<qsizetype>(0, antigos.size() - 1);
        // The last term kept as it was: its points are known too, whether terms follow it or
        // not (a space typed after it).
        if (!antigos.isEmpty() && termos.at(antigos.size() - 1) == antigos.last()) {
            if (termos.size() == antigos.size()) {
                ultimosDados.swap(m_ultimosAnteriores);
                ultimosConhecidos = true;
            } else {
                for (size_t k = 0; k < somas.size(); ++k)
                    somas[k] += m_ultimosAnteriores[k];
                fixos = antigos.size();
            }
        }
    } else if (termos.size() == 1 && termos.first().size() == 1) {
        const auto lista = m_porCaractere.constFind(termos.first().at(0).unicode());
        if (lista != m_porCaractere.cend()) {
            candidatos = lista->itens;
            ultimosDados = lista->pontos;
        }
        somas.assign(candidatos.size(), 0);
        ultimosConhecidos = true;
    } else {
        candidatos.resize(size_t(m_itens.size()));
        for (size_t i = 0; i < candidatos.size(); ++i)
            candidatos[i] = int(i);
        somas.assign(candidatos.size(), 0);
    }
    if (m_localeDaOrdem != QLocale())
        ordenarTitulos();

    struct Pontuado
    {
        int pontos;
        int ordem;
        int indice;
    };
    std::vector<Pontuado> pontuados;
    pontuados.reserve(candidatos.size());
    m_achadosAnteriores.clear();
    m_somasAnteriores.clear();
    m_ultimosAnteriores.clear();
    for (size_t k = 0; k < candidatos.size(); ++k) {
        const int i = candidatos[k];
        const Preparado &p = m_preparados[size_t(i)];
        int soma = somas[k];
        bool achado = true;
        for (qsizetype t = fixos; achado && t + 1 < termos.size(); ++t) {
            const std::optional<int> deste = pontosDoTermo(termos.at(t), p.titulo, p.resto);
            achado = deste.has_value();
            soma += deste.value_or(0);
        }
        std::optional<int> ultimo = 0;
        if (ultimosConhecidos)
            ultimo = ultimosDados[k];
        else if (achado && !termos.isEmpty())
            ultimo = pontosDoTermo(termos.last(), p.titulo, p.resto);
        if (!achado || !ultimo)
            continue;
        m_achadosAnteriores.push_back(i);
        m_somasAnteriores.push_back(soma);
        m_ultimosAnteriores.push_back(*ultimo);
        const ItemDoLancador &item = m_itens.at(i);
        pontuados.push_back(
            {soma + *ultimo + bonus(m_usoDosItens[size_t(i)], agora) - (item.arquivado ? 300 : 0),
             m_ordemDoTitulo[size_t(i)],
             i});
    }
    m_termosAnteriores = termos;

    // Best first, then by title, then in item order: the order a stable sort by the first
    // two gives, of which only the first `limite` are needed.
    const auto antes = [](const Pontuado &a, const Pontuado &b) {
        if (a.pontos != b.pontos)
            return a.pontos > b.pontos;
        if (a.ordem != b.ordem)
            return a.ordem < b.ordem;
        return a.indice < b.indice;
    };
    const size_t mostrados = std::min(pontuados.size(), size_t(std::max(0, limite)));
    std::partial_sort(
        pontuados.begin(), pontuados.begin() + qsizetype(mostrados), pontuados.end(), antes);
    out.reserve(qsizetype(mostrados) + 1);
    for (size_t k = 0; k < mostrados; ++k)
        out.append(m_itens.at(pontuados[k].indice));

    if (const std::optional<QUrl> endereco = LinksDoLancador::endereco(q)) {
        const QString absoluto = endereco->toString();
        const bool jaListado
            = std::any_of(pontuados.cbegin(), pontuados.cend(), [&](const Pontuado &p) {
                  const std::optional<QString> &deste = m_preparados[size_t(p.indice)].endereco;
                  return deste && *deste == absoluto;
              });
        if (!jaListado) {
            ItemDoLancador item;
            item.id = QStringLiteral("u:") + absoluto;
            item.tipo = ItemDoLancador::Tipo::endereco;
            item.titulo = ::tr(QStringLiteral("Abrir %@"), q);
            item.subtitulo = absoluto;
            item.destino = absoluto;
            item.icone = QStringLiteral("globe");
            out.prepend(item);
        }
    }
    return out.mid(0, std::max(0, limite));
}

} // namespace BuscaDoLancador
