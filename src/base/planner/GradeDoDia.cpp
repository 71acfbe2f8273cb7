#include "base/planner/GradeDoDia.h"

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"

namespace GradeDoDia {

namespace {

const QString kPrefixoDoEventoNaGrade = QStringLiteral("e-");
const QString kPrefixoDoBlocoNaGrade = QStringLiteral("b-");

// Every member of the group gets the group's lane count, even one that overlaps fewer items.
void fecharGrupo(QList<Item> &itens, const QList<qsizetype> &grupo)
{
    if (grupo.isEmpty())
        return;
    int maior = 0;
    for (const qsizetype i : grupo)
        maior = std::max(maior, itens.at(i).raia);
    for (const qsizetype i : grupo)
        itens[i].raias = maior + 1;
}

} // namespace

QString Item::chaveNoModelo() const
{
    if (const AgendaDoGoogle::Evento *e = evento())
        return PlanejamentoModelo::kPrefixoDoEvento + e->id;
    return bloco()->tarefa;
}

QList<Item> itens(const PlanejamentoModelo &modelo)
{
    QList<Item> lista;
    for (const AgendaDoGoogle::Evento &e : modelo.eventosComHora()) {
        if (const std::optional<PlanejamentoModelo::Horario> h = modelo.horario(e))
            lista.append(Item{kPrefixoDoEventoNaGrade + e.id, e, h->inicio, h->fim, 0, 1});
    }
    for (const BlocoPlanejado &b : modelo.plano().blocos)
        lista.append(
            Item{kPrefixoDoBlocoNaGrade + b.tarefa, b, b.inicio, b.inicio + b.duracao, 0, 1});
    std::stable_sort(lista.begin(), lista.end(), [](const Item &a, const Item &b) {
        if (a.inicio != b.inicio)
            return a.inicio < b.inicio;
        return a.id < b.id;
    });

    // One sweep in start order: lanes are given first-fit and never revised.
    QList<qsizetype> grupo;
    QList<int> fimDasRaias;
    int fimDoGrupo = -1;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        Item &item = lista[i];
        if (item.inicio >= fimDoGrupo) {
            fecharGrupo(lista, grupo);
            grupo.clear();
            fimDasRaias.clear();
        }
        const auto livre = std::find_if(fimDasRaias.begin(), fimDasRaias.end(), [&item](int fim) {
            return fim <= item.inicio;
        });
        if (livre != fimDasRaias.end()) {
            item.raia = int(livre - fimDasRaias.begin());
            *livre = item.fim;
        } else {
            item.raia = int(fimDasRaias.size());
            fimDasRaias.append(item.fim);
        }
        grupo.append(i);
        fimDoGrupo = std::max(fimDoGrupo, item.fim);
    }
    fecharGrupo(lista, grupo);
    return lista;
}

QString idNaGrade(const QString &idDoItem)
{
    if (idDoItem.startsWith(PlanejamentoModelo::kPrefixoDoEvento))
        return kPrefixoDoEventoNaGrade + idDoItem.mid(PlanejamentoModelo::kPrefixoDoEvento.size());
    return kPrefixoDoBlocoNaGrade + idDoItem;
}

QString horarioDoEvento(const PlanejamentoModelo &modelo,
                        const AgendaDoGoogle::Evento &evento,
                        const Item &item)
{
    QString texto
        = PlanejamentoModelo::horaEMinuto(item.inicio) + QStringLiteral("–")
          + PlanejamentoModelo::horaEMinuto(std::min(item.fim, PlanejamentoModelo::kFimDoDia));
    const QString chave = PlanejamentoModelo::kPrefixoDoEvento + evento.id;
    if (modelo.foiRearranjado(chave))
        texto += evento.selfResponseStatus == QStringLiteral("organizer")
                     ? traduzido(QStringLiteral(" · não sincronizado (S manda, r volta)"))
                     : traduzido(QStringLiteral(" · só no plano (r volta)"));
    if (modelo.ehLivre(chave))
        texto += traduzido(QStringLiteral(" · livre"));
    if (const std::optional<QString> falha = modelo.falha(chave))
        texto += ::tr(QStringLiteral(" · não sincronizou: %@"), *falha);
    if (modelo.editandoDuracao() == chave)
        texto += ::tr(QStringLiteral(" · %@ min · j k ajusta"),
                      QString::number(item.fim - item.inicio));
    return texto;
}

} // namespace GradeDoDia
