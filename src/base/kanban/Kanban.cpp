#include "base/kanban/Kanban.h"

#include <algorithm>

#include <QJsonArray>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include "base/core/Dobra.h"
#include "base/history/Texto.h"
#include "base/tasks/Tarefa.h"

namespace {

using TipoDaColunaDoQuadro = ColunaDoKanban::Tipo;

const QDateTime &referenciaDasChaves()
{
    static const QDateTime referencia(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return referencia;
}

} // namespace

namespace Kanban {

QList<ColunaDoKanban> colunas(const QStringList &deNomes, const std::optional<QString> &concluidas)
{
    return ColunaDoKanban::doLayoutAntigo(deNomes, concluidas);
}

QString textoDaThread(const QList<Trecho> &trechos, qsizetype limite)
{
    QStringList pedacos;
    pedacos.reserve(trechos.size());
    for (const Trecho &t : trechos) {
        QString pedaco = QStringLiteral("Pedido:\n") + t.texto;
        if (t.relato && !t.relato->isEmpty())
            pedaco += QStringLiteral("\n\nRelato:\n") + *t.relato;
        pedacos.append(pedaco);
    }
    const QString junto = pedacos.join(QStringLiteral("\n\n---\n\n"));
    // A character is at least one UTF-16 unit.
    if (junto.size() <= limite)
        return junto;
    // One analysis of the text: counted forwards, the head's cut noted on the way, the tail's
    // found stepping back from the end.
    const qsizetype metade = qMax<qsizetype>(limite / 2, 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, junto);
    qsizetype total = 0;
    qsizetype fimDoComeco = 0;
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) {
        if (++total == metade)
            fimDoComeco = p;
    }
    if (total <= limite)
        return junto;
    finder.toEnd();
    qsizetype inicioDoFim = junto.size();
    for (qsizetype i = 0; i < metade; ++i)
        inicioDoFim = finder.toPreviousBoundary();
    return junto.left(fimDoComeco) + QStringLiteral("\n\n[…]\n\n") + junto.mid(inicioDoFim);
}

double Cartao::chaveDeOrdem() const
{
    if (posicao)
        return *posicao;
    return -double(referenciaDasChaves().msecsTo(abertaEm)) / 1000.0;
}

int entrada(const QList<ColunaDoKanban::Tipo> &tipos)
{
    const qsizetype execucao = tipos.indexOf(TipoDaColunaDoQuadro::execucao);
    if (execucao >= 0)
        return int(execucao);
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        if (tipos[i] != TipoDaColunaDoQuadro::concluidas)
            return int(i);
    }
    return 0;
}

QList<Coluna> montar(const QList<ColunaDoKanban> &colunas, const QList<Cartao> &cartoes)
{
    if (colunas.isEmpty())
        return {};
    QList<Coluna> out;
    out.reserve(colunas.size());
    QList<TipoDaColunaDoQuadro> tipos;
    QHash<QString, int> porNome;
    for (const ColunaDoKanban &c : colunas) {
        out.append(Coluna{c.nome, c.tipo, c.agente, {}, 0});
        tipos.append(c.tipo);
    }
    // The first of two equal names wins.
    for (qsizetype i = colunas.size() - 1; i >= 0; --i)
        porNome.insert(colunas[i].nome, int(i));
    const int indiceDeEntrada = entrada(tipos);
    const qsizetype indiceDoArquivo = tipos.indexOf(TipoDaColunaDoQuadro::concluidas);

    for (const Cartao &cartao : cartoes) {
        const auto achada = cartao.coluna ? porNome.constFind(*cartao.coluna) : porNome.constEnd();
        const bool temColuna = achada != porNome.constEnd();
        int destinoDoCartao = -1;
        if (!cartao.arquivada) {
            destinoDoCartao = temColuna && tipos[*achada] != TipoDaColunaDoQuadro::concluidas
                                  ? *achada
                                  : indiceDeEntrada;
        } else if (temColuna && tipos[*achada] == TipoDaColunaDoQuadro::concluidas) {
            destinoDoCartao = *achada;
        } else {
            destinoDoCartao = int(indiceDoArquivo);
        }
        if (destinoDoCartao >= 0)
            out[destinoDoCartao].cartoes.append(cartao);
    }

    for (Coluna &coluna : out) {
        QList<Cartao> &lista = coluna.cartoes;
        if (coluna.tipo == TipoDaColunaDoQuadro::concluidas) {
            std::stable_sort(lista.begin(), lista.end(), [](const Cartao &a, const Cartao &b) {
                return a.ultimaEm > b.ultimaEm;
            });
            coluna.escondidas = qMax(0, int(lista.size()) - kCartoesNaColunaDeConcluidas);
            if (coluna.escondidas > 0)
                lista.resize(kCartoesNaColunaDeConcluidas);
        } else {
            // Keys computed once per card, not once per comparison.
            QList<std::pair<double, qsizetype>> chaves;
            chaves.reserve(lista.size());
            for (qsizetype i = 0; i < lista.size(); ++i)
                chaves.append({lista[i].chaveDeOrdem(), i});
            std::stable_sort(chaves.begin(), chaves.end(), [&lista](const auto &a, const auto &b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return lista[a.second].id < lista[b.second].id;
            });
            QList<Cartao> ordenada;
            ordenada.reserve(lista.size());
            for (const auto &[chave, i] : std::as_const(chaves))
                ordenada.append(lista[i]);
            lista = std::move(ordenada);
        }
    }
    return out;
}

std::optional<double> posicao(const Cartao *antes, const Cartao *depois)
{
    if (antes && depois)
        return (antes->chaveDeOrdem() + depois->chaveDeOrdem()) * 0.5;
    if (depois)
        return depois->chaveDeOrdem() - 10;
    if (antes)
        return antes->chaveDeOrdem() + 10;
    return std::nullopt;
}

Destino destino(const QString &cartao,
                int coluna,
                const std::optional<QString> &antesDe,
                const QList<Coluna> &em)
{
    const Coluna &alvo = em.at(coluna);
    if (alvo.tipo == TipoDaColunaDoQuadro::concluidas)
        return Destino{alvo.nome, std::nullopt};
    QList<Cartao> outros;
    outros.reserve(alvo.cartoes.size());
    for (const Cartao &c : alvo.cartoes) {
        if (cartao.isEmpty() || c.id != cartao)
            outros.append(c);
    }
    qsizetype indice = outros.size();
    if (antesDe) {
        for (qsizetype i = 0; i < outros.size(); ++i) {
            if (outros[i].id == *antesDe) {
                indice = i;
                break;
            }
        }
    }
    const Cartao *antes = indice > 0 ? &outros[indice - 1] : nullptr;
    const Cartao *depois = indice < outros.size() ? &outros[indice] : nullptr;
    return Destino{alvo.nome, posicao(antes, depois)};
}

QStringList limpas(const QStringList &nomes)
{
    QStringList out;
    for (const QString &nome : nomes) {
        const QString limpo = nome.trimmed();
        if (!limpo.isEmpty() && !out.contains(limpo))
            out.append(limpo);
    }
    return out;
}

QList<Tarefa> linhasDaLateral(const QList<Tarefa> &tarefas, const QString &filtro)
{
    QList<Tarefa> abertas;
    for (const Tarefa &t : tarefas) {
        if (!t.concluidaEm)
            abertas.append(t);
    }
    const QString procurado = Dobra::simples(Texto::aparaEspacos(filtro));
    QList<Tarefa> out;
    if (!procurado.isEmpty()) {
        for (const Tarefa &t : std::as_const(abertas)) {
            if (!t.ehCabecalho() && Dobra::simples(t.titulo).contains(procurado))
                out.append(t);
        }
        return out;
    }
    for (qsizetype i = 0; i < abertas.size(); ++i) {
        const bool semTarefaEmbaixo = i + 1 == abertas.size() || abertas[i + 1].ehCabecalho();
        if (abertas[i].ehCabecalho() && semTarefaEmbaixo)
            continue;
        out.append(abertas[i]);
    }
    return out;
}

} // namespace Kanban
