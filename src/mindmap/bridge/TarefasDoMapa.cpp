#include "mindmap/bridge/TarefasDoMapa.h"

#include <algorithm>
#include <functional>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/HoraLocal.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/DetalheDaTarefa.h"
#include "base/tasks/Tarefa.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/model/VuvudiriziNode.h"

namespace {

constexpr qint64 kNivelMaximo = 3;

// Children that end up empty and were completed before today go; the branch itself stays.
void podar(NoDoMapaDeTarefas &no, const QSet<QString> &velhas)
{
    for (NoDoMapaDeTarefas &filho : no.filhos)
        podar(filho, velhas);
    no.filhos.removeIf([&velhas](const NoDoMapaDeTarefas &filho) {
        return filho.filhos.isEmpty() && velhas.contains(filho.chave.value_or(QString()));
    });
}

void juntar(const NoDoMapaDeTarefas &no, QSet<QString> &chaves)
{
    for (const NoDoMapaDeTarefas &filho : no.filhos) {
        if (filho.chave)
            chaves.insert(*filho.chave);
        juntar(filho, chaves);
    }
}

// The level a node at this depth stands for (the root's children are sections).
qint64 nivelNaProfundidade(int profundidade)
{
    return profundidade == 1 ? 0 : std::min<qint64>(profundidade - 2, kNivelMaximo);
}

// What the canvas showed of a row, to tell the map's edits from changes made elsewhere.
struct Mostrado
{
    QString titulo;
    bool feita = false;
    int profundidade = 0;
};

void indexar(const NoDoMapaDeTarefas &no, int profundidade, QHash<QString, Mostrado> &em)
{
    if (no.chave && !em.contains(*no.chave))
        em.insert(*no.chave, Mostrado{no.titulo.trimmed(), no.feita, profundidade});
    for (const NoDoMapaDeTarefas &filho : no.filhos)
        indexar(filho, profundidade + 1, em);
}

// The tree as the canvas now shows it: the new nodes under the ids of their rows.
void rechavear(NoDoMapaDeTarefas &no, const QHash<QString, QString> &porChaveNova)
{
    if (no.chave) {
        const auto it = porChaveNova.constFind(*no.chave);
        if (it != porChaveNova.constEnd())
            no.chave = *it;
    }
    no.detalhe.reset();
    for (NoDoMapaDeTarefas &filho : no.filhos)
        rechavear(filho, porChaveNova);
}

} // namespace

TarefasDoMapa::TarefasDoMapa(const QString &projeto, ControleDoMapaDeTarefas &controle)
    : m_projeto(projeto)
    , m_controle(controle)
    , m_arvoreMostrada(raizVazia(projeto))
{}

NoDoMapaDeTarefas TarefasDoMapa::raizVazia(const QString &projeto)
{
    return NoDoMapaDeTarefas{
        ControleDoMapaDeTarefas::chaveDaRaiz, projeto, false, {}, std::nullopt};
}

NoDoMapaDeTarefas TarefasDoMapa::montarArvore(const QString &projeto,
                                              const QList<Tarefa> &linhas,
                                              const QDateTime &agora)
{
    NoDoMapaDeTarefas semSecao{ControleDoMapaDeTarefas::chaveSemSecao,
                               traduzido(QStringLiteral("Sem seção")),
                               false,
                               {},
                               {}};
    const QDateTime hoje = agora.toLocalTime().date().startOfDay();
    QSet<QString> velhas;
    for (const Tarefa &linha : linhas) {
        if (linha.concluidaEm && *linha.concluidaEm < hoje)
            velhas.insert(linha.id);
    }

    QList<NoDoMapaDeTarefas> secoes;
    QList<qsizetype> caminho;
    bool secaoVista = false;
    // One node per row id: a second row with the same id (a hand-edited file) stays off the
    // map, or every edit would write its node back as a new row.
    QSet<QString> ids;
    HoraLocal hora;
    for (const Tarefa &linha : linhas) {
        if (ids.contains(linha.id))
            continue;
        ids.insert(linha.id);
        if (linha.ehCabecalho()) {
            secoes.append(NoDoMapaDeTarefas{linha.id, linha.titulo, false, {}, std::nullopt});
            caminho.clear();
            secaoVista = true;
            continue;
        }
        const qsizetype nivel
            = qsizetype(std::clamp<qint64>(linha.nivel.value_or(0), 0, kNivelMaximo));
        if (caminho.size() > nivel)
            caminho.resize(nivel);
        NoDoMapaDeTarefas *pai = secaoVista ? &secoes.last() : &semSecao;
        for (const qsizetype indice : std::as_const(caminho))
            pai = &pai->filhos[indice];
        pai->filhos.append(NoDoMapaDeTarefas{
            linha.id, linha.titulo, linha.concluida(), {}, DetalheDaTarefa::detalhe(linha, hora)});
        caminho.append(pai->filhos.size() - 1);
    }

    podar(semSecao, velhas);
    for (NoDoMapaDeTarefas &secao : secoes)
        podar(secao, velhas);

    NoDoMapaDeTarefas raiz = raizVazia(projeto);
    if (!semSecao.filhos.isEmpty() || secoes.isEmpty())
        raiz.filhos.append(std::move(semSecao));
    raiz.filhos.append(secoes);
    return raiz;
}

QSet<QString> TarefasDoMapa::chavesAbaixo(const NoDoMapaDeTarefas &raiz)
{
    QSet<QString> chaves;
    juntar(raiz, chaves);
    return chaves;
}

bool TarefasDoMapa::recarregar()
{
    const std::optional<QString> assinatura = CaixaDeTarefas::assinatura();
    const QList<Tarefa> linhas = CaixaDeTarefas::abertas(m_projeto);
    NoDoMapaDeTarefas raiz = montarArvore(m_projeto, linhas, Tarefa::agora());
    if (!m_controle.substituir(raiz))
        return false;
    m_assinatura = assinatura;
    m_mostradas = chavesAbaixo(raiz);
    m_arvoreMostrada = std::move(raiz);
    return true;
}

bool TarefasDoMapa::conferirAssinatura()
{
    if (CaixaDeTarefas::assinatura() == m_assinatura)
        return false;
    return recarregar();
}

QHash<QUuid, QString> TarefasDoMapa::aplicar(const NoDoMapaDeTarefas &raiz)
{
    const QString &prefixo = ControleDoMapaDeTarefas::prefixoNovo;
    QHash<QString, Tarefa> porId;
    for (const Tarefa &linha : CaixaDeTarefas::abertas(m_projeto)) {
        if (!porId.contains(linha.id))
            porId.insert(linha.id, linha);
    }
    // When the file changed since the shown tree was read (the main window, an agent), only
    // what differs from that tree is the map's own edit; the rest stays as the file has it.
    const bool arquivoMudou = CaixaDeTarefas::assinatura() != m_assinatura;
    QHash<QString, Mostrado> mostrado;
    if (arquivoMudou)
        indexar(m_arvoreMostrada, 0, mostrado);

    QStringList ordem;
    QSet<QString> vistas;
    QHash<QUuid, QString> novas;
    QHash<QString, QString> porChaveNova;
    int mudancas = 0;

    std::function<void(const NoDoMapaDeTarefas &, int)> visitar;
    visitar = [&](const NoDoMapaDeTarefas &no, int profundidade) {
        const bool propria
            = profundidade > 0 && no.chave && !NoDoMapaDeTarefas::ehEstrutural(*no.chave);
        if (propria) {
            const QString &chave = *no.chave;
            const qint64 nivel = nivelNaProfundidade(profundidade);
            const QString titulo = no.titulo.trimmed();
            if (chave.startsWith(prefixo)) {
                const std::optional<QUuid> uuid
                    = VuvudiriziNode::parseId(chave.mid(prefixo.size()));
                std::optional<Tarefa> linha;
                if (!titulo.isEmpty() && uuid)
                    linha = CaixaDeTarefas::acrescentar(titulo,
                                                        m_projeto,
                                                        profundidade == 1 ? Tarefa::Tipo::cabecalho
                                                                          : Tarefa::Tipo::tarefa);
                if (linha) {
                    linha->titulo = titulo;
                    linha->nivel = nivel == 0 ? std::nullopt : std::optional<qint64>(nivel);
                    if (no.feita && profundidade != 1)
                        linha->concluidaEm = Tarefa::agora();
                    CaixaDeTarefas::guardar(*linha, m_projeto);
                    novas.insert(*uuid, linha->id);
                    porChaveNova.insert(chave, linha->id);
                    ordem.append(linha->id);
                    vistas.insert(linha->id);
                    ++mudancas;
                }
            } else if (const auto it = porId.constFind(chave); it != porId.constEnd()) {
                Tarefa linha = *it;
                ordem.append(chave);
                vistas.insert(chave);
                const auto antes = mostrado.constFind(chave);
                const bool comBase = antes != mostrado.constEnd();
                bool mudou = false;
                if (!titulo.isEmpty() && titulo != linha.titulo
                    && (!comBase || titulo != antes->titulo)) {
                    linha.titulo = titulo;
                    mudou = true;
                }
                if (profundidade == 1) {
                    if (!linha.ehCabecalho() && (!comBase || antes->profundidade != 1)) {
                        linha.tipo = Tarefa::Tipo::cabecalho;
                        mudou = true;
                    }
                } else {
                    if (linha.ehCabecalho() && (!comBase || antes->profundidade == 1)) {
                        linha.tipo = Tarefa::Tipo::tarefa;
                        mudou = true;
                    }
                    const bool nivelMostrado = comBase && antes->profundidade != 1
                                               && nivelNaProfundidade(antes->profundidade) == nivel;
                    if (linha.nivel.value_or(0) != nivel && !nivelMostrado) {
                        linha.nivel = nivel == 0 ? std::nullopt : std::optional<qint64>(nivel);
                        mudou = true;
                    }
                }
                if (mudou) {
                    CaixaDeTarefas::guardar(linha, m_projeto);
                    ++mudancas;
                }
                if (profundidade > 1 && no.feita != linha.concluida()
                    && (!comBase || no.feita != antes->feita)) {
                    CaixaDeTarefas::alternarConclusao(chave, m_projeto);
                    ++mudancas;
                }
            }
        }
        for (const NoDoMapaDeTarefas &filho : no.filhos)
            visitar(filho, profundidade + 1);
    };
    visitar(raiz, 0);

    for (const QString &chave : std::as_const(m_mostradas)) {
        if (!vistas.contains(chave) && porId.contains(chave)) {
            CaixaDeTarefas::apagar(chave, m_projeto);
            ++mudancas;
        }
    }
    CaixaDeTarefas::ordenar(ordem, m_projeto);

    m_mostradas = vistas;
    // A file changed elsewhere keeps the old signature, so the next check shows those changes.
    if (!arquivoMudou)
        m_assinatura = CaixaDeTarefas::assinatura();
    m_arvoreMostrada = raiz;
    rechavear(m_arvoreMostrada, porChaveNova);

    if (mudancas > 0 || !novas.isEmpty())
        Log::write(QStringLiteral("mapa mental: %1 — mudanças: %2, criadas: %3")
                       .arg(m_projeto, QString::number(mudancas), QString::number(novas.size())));
    return novas;
}
