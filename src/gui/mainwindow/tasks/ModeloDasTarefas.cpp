#include "gui/mainwindow/tasks/ModeloDasTarefas.h"

#include <algorithm>

#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/tasks/Repeticao.h"

namespace {

using LinhaDoModelo = VistaDasTarefas::Linha;
using LinhaNova = VistaDasTarefas::LinhaDaEntrada;
using TipoDoModelo = LinhaDoModelo::Tipo;

const Tarefa &tarefaDa(const LinhaNova &l)
{
    if (l.tarefa)
        return *l.tarefa;
    static const Tarefa nenhuma;
    return nenhuma;
}

const QString &textoDa(const LinhaNova &l)
{
    static const QString nenhum;
    return l.texto ? *l.texto : nenhum;
}

// A kept row and a new one stand for one row on the screen.
bool mesmaLinha(const LinhaDoModelo &a, const LinhaNova &b)
{
    if (a.tipo != b.tipo)
        return false;
    switch (a.tipo) {
    case TipoDoModelo::tarefa:
        return a.tarefa.id == tarefaDa(b).id;
    case TipoDoModelo::cabecalhoDeProjeto:
    case TipoDoModelo::agenda:
        return a.texto == textoDa(b);
    default:
        return true;
    }
}

// The kept row is the new one (Linha's ==), cheaply for rows copied from the very tasks kept:
// the new list is mostly the old one's rows again.
bool igual(const LinhaDoModelo &a, const LinhaNova &b)
{
    static_assert(sizeof(LinhaDoModelo) == 400, "every field of the row is compared here");
    return a.tipo == b.tipo && Utils::Strings::mesmoTexto(a.texto, textoDa(b))
           && a.tarefa.mesma(tarefaDa(b));
}

// Ids differ mostly at their end (a random tail): a look at the last character first spares
// most comparisons of the whole texts.
bool mesmoId(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.back() == b.back()) && a == b;
}

bool fioDepoisDe(const QList<Tarefa> &tarefas, qsizetype i)
{
    return i + 1 < tarefas.size() && !tarefas.at(i + 1).ehCabecalho();
}

// The tasks whose thread line (drawn under a task followed by another that is not a section)
// is not the same in both lists: only those next to where the lists differ can have changed.
// `cabeca` tasks at the head and `cauda` at the tail are known to be the same in both.
QSet<QString> fiosMudados(const QList<Tarefa> &antes,
                          const QList<Tarefa> &depois,
                          qsizetype cabeca,
                          qsizetype cauda)
{
    const auto igual = [](const Tarefa &a, const Tarefa &b) {
        return Utils::Strings::mesmoTexto(a.id, b.id) && a.ehCabecalho() == b.ehCabecalho();
    };
    const qsizetype menor = std::min(antes.size(), depois.size());
    qsizetype p = cabeca;
    while (p < menor && igual(antes.at(p), depois.at(p)))
        ++p;
    qsizetype s = std::min(cauda, menor - p);
    while (s < menor - p && igual(antes.at(antes.size() - 1 - s), depois.at(depois.size() - 1 - s)))
        ++s;
    if (p == antes.size() && p == depois.size())
        return {};
    // The rows before and after those between are the same in both lists, and so is the line
    // under each (it looks at the next row only): a task met there first is no candidate.
    const qsizetype de = std::max<qsizetype>(p - 1, 0);
    QSet<QString> candidatas;
    for (qsizetype i = de; i < antes.size() - s; ++i)
        candidatas.insert(antes.at(i).id);
    for (qsizetype i = de; i < depois.size() - s; ++i)
        candidatas.insert(depois.at(i).id);
    QHash<QString, bool> fioAntes;
    for (qsizetype i = de; i < antes.size(); ++i) {
        if (candidatas.contains(antes.at(i).id) && !fioAntes.contains(antes.at(i).id))
            fioAntes.insert(antes.at(i).id, fioDepoisDe(antes, i));
    }
    QSet<QString> mudados;
    QSet<QString> vistos;
    for (qsizetype i = de; i < depois.size(); ++i) {
        const QString &id = depois.at(i).id;
        if (!candidatas.contains(id) || vistos.contains(id))
            continue;
        vistos.insert(id);
        const auto it = fioAntes.constFind(id);
        if (it != fioAntes.constEnd() && *it != fioDepoisDe(depois, i))
            mudados.insert(id);
    }
    return mudados;
}

} // namespace

ModeloDasTarefas::ModeloDasTarefas(QObject *parent)
    : QAbstractListModel(parent)
{
    m_primeiras.fill(-1);
}

int ModeloDasTarefas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloDasTarefas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas.at(index.row());
    switch (role) {
    case TipoRole:
        return int(l.tipo);
    case IdRole:
        return l.tarefa.id;
    case Qt::DisplayRole:
        return l.tipo == Linha::Tipo::tarefa ? l.tarefa.titulo : l.texto;
    case Qt::AccessibleTextRole:
        return textoAcessivel(l);
    case Qt::CheckStateRole:
        if (l.tipo == Linha::Tipo::tarefa && !l.tarefa.ehCabecalho())
            return l.tarefa.concluida() ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ModeloDasTarefas::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (index.isValid() && index.row() < m_linhas.size()) {
        const Linha &l = m_linhas.at(index.row());
        if (l.tipo == Linha::Tipo::tarefa && !l.tarefa.ehCabecalho())
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

QString ModeloDasTarefas::textoAcessivel(const Linha &l) const
{
    using Tipo = Linha::Tipo;
    switch (l.tipo) {
    case Tipo::tarefa: {
        const Tarefa &t = l.tarefa;
        QStringList partes{t.titulo};
        if (t.vence)
            partes << VistaDasTarefas::quandoVence(*t.vence,
                                                   t.comHora.value_or(false),
                                                   m_agora ? m_agora()
                                                           : QDateTime::currentDateTime());
        if (const auto rep = t.repeticao())
            partes << rep->descricaoNaTela();
        for (const QString &tag : t.tags.value_or(QStringList()))
            partes << QStringLiteral("#") + tag;
        if (t.concluida())
            partes << traduzido(QStringLiteral("concluída"));
        partes.removeAll(QString());
        return partes.join(QStringLiteral(", "));
    }
    case Tipo::eventosDoDia:
        return traduzido(QStringLiteral("Eventos da agenda"));
    case Tipo::criacao:
    case Tipo::fim:
        return traduzido(QStringLiteral("Nova tarefa"));
    case Tipo::adiamento:
        return traduzido(QStringLiteral("Adiar")) + QStringLiteral(": ") + l.tarefa.titulo;
    case Tipo::migracao:
        return traduzido(QStringLiteral("Migrar")) + QStringLiteral(": ") + l.tarefa.titulo;
    case Tipo::confirmacao:
        return traduzido(QStringLiteral("Excluir")) + QStringLiteral(": ") + l.tarefa.titulo;
    case Tipo::agenda:
        return l.texto.isEmpty() ? traduzido(QStringLiteral("Eventos da agenda")) : l.texto;
    case Tipo::cabecalhoDeProjeto:
    case Tipo::vazio:
    case Tipo::dicaDaHora:
        return l.texto;
    }
    return l.texto;
}

int ModeloDasTarefas::linhaDaTarefa(const QString &id) const
{
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).tipo == Linha::Tipo::tarefa && m_linhas.at(i).tarefa.id == id)
            return int(i);
    }
    return -1;
}

int ModeloDasTarefas::linhaDoTipo(Linha::Tipo tipo) const
{
    if (m_primeirasValem)
        return m_primeiras[size_t(tipo)];
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).tipo == tipo)
            return int(i);
    }
    return -1;
}

bool ModeloDasTarefas::definir(const VistaDasTarefas::Entrada &entrada)
{
    // The new rows point at the entry's tasks: only those the model takes in are copied, and
    // the rows it keeps stay as they are.
    const VistaDasTarefas::LinhasDaEntrada linhas(entrada);
    const QList<Tarefa> &tarefas = entrada.tarefas;
    const qsizetype antes = m_linhas.size();
    const qsizetype depois = linhas.size();
    const qsizetype menor = std::min(antes, depois);
    // The rows kept at the head and at the tail, found in the same look that tells which of
    // them draw differently: most rows of a long list are equal, and a second pass over them
    // compared each again.
    QList<int> mudadas;
    // Kept rows equal to the new ones through other copies of their texts (the list was read
    // again): they take the new copies, so that the next look tells them equal by identity.
    QList<int> renovadas;
    const auto mantida = [&](qsizetype velha, qsizetype nova) {
        const Linha &a = m_linhas.at(velha);
        const LinhaNova &b = linhas.at(nova);
        if (igual(a, b)) {
            if (b.tarefa && !Utils::Strings::mesmaPartilha(a.tarefa.id, b.tarefa->id))
                renovadas.append(int(nova));
            return true;
        }
        if (!mesmaLinha(a, b))
            return false;
        mudadas.append(int(nova));
        return true;
    };
    // The tasks of the rows kept unchanged at the head and at the tail: the same tasks at the
    // head and the tail of both task lists, whose rows the model holds in their order.
    qsizetype tarefasNaCabeca = 0;
    qsizetype tarefasNaCauda = 0;
    qsizetype p = 0;
    while (p < menor && mantida(p, p)) {
        if (mudadas.isEmpty() && linhas.at(p).tipo == Linha::Tipo::tarefa)
            ++tarefasNaCabeca;
        ++p;
    }
    const qsizetype mudadasNaCabeca = mudadas.size();
    qsizetype s = 0;
    while (s < menor - p && mantida(antes - 1 - s, depois - 1 - s)) {
        if (mudadas.size() == mudadasNaCabeca
            && linhas.at(depois - 1 - s).tipo == Linha::Tipo::tarefa)
            ++tarefasNaCauda;
        ++s;
    }
    const qsizetype saem = antes - p - s;
    const qsizetype entram = depois - p - s;

    // One row taken out of the rows between and put back at their other end.
    const qsizetype meio = saem == entram ? saem : 0;
    const auto deslocado = [&](qsizetype de, qsizetype para) {
        for (qsizetype k = 0; k + 1 < meio; ++k) {
            if (!mesmaLinha(m_linhas.at(p + de + k), linhas.at(p + para + k)))
                return false;
        }
        return true;
    };
    const bool desce
        = meio >= 2 && mesmaLinha(m_linhas.at(p), linhas.at(p + meio - 1)) && deslocado(1, 0);
    const bool sobe = !desce && meio >= 2 && mesmaLinha(m_linhas.at(p + meio - 1), linhas.at(p))
                      && deslocado(0, 1);
    const bool movida = desce || sobe;

    // The new row of each old row kept; -1 for those that go.
    const auto novaDa = [&](qsizetype velha) -> qsizetype {
        if (velha < p)
            return velha;
        if (velha >= antes - s)
            return velha - antes + depois;
        if (!movida)
            return -1;
        if (desce)
            return velha == p ? p + meio - 1 : velha - 1;
        return velha == p + meio - 1 ? p : velha + 1;
    };
    const QSet<QString> fios = fiosMudados(m_tarefas, tarefas, tarefasNaCabeca, tarefasNaCauda);
    // Mostly one task or two, asked about by every kept row: a look through them is cheaper
    // than hashing each row's id.
    const QList<QString> poucosFios = fios.size() <= 4 ? fios.values() : QList<QString>();
    const auto fioMudou = [&](const QString &id) {
        if (fios.size() > 4)
            return fios.contains(id);
        return std::any_of(poucosFios.cbegin(), poucosFios.cend(), [&id](const QString &f) {
            return mesmoId(f, id);
        });
    };
    // The rows between, when one of them moved.
    for (qsizetype velha = p; velha < antes - s; ++velha) {
        const qsizetype nova = novaDa(velha);
        if (nova >= 0 && !igual(m_linhas.at(velha), linhas.at(nova)))
            mudadas.append(int(nova));
    }
    // The kept rows whose thread line changed: those at the head, at the tail, and between
    // when one of them moved.
    const auto fiosEntre = [&](qsizetype de, qsizetype ate) {
        for (qsizetype nova = de; nova < ate; ++nova) {
            const LinhaNova &l = linhas.at(nova);
            if (l.tipo == Linha::Tipo::tarefa && fioMudou(tarefaDa(l).id))
                mudadas.append(int(nova));
        }
    };
    if (!fios.isEmpty()) {
        fiosEntre(0, p);
        fiosEntre(depois - s, depois);
        if (movida)
            fiosEntre(p, p + meio);
    }
    std::sort(mudadas.begin(), mudadas.end());
    mudadas.erase(std::unique(mudadas.begin(), mudadas.end()), mudadas.end());

    const bool estrutura = movida || saem > 0 || entram > 0;
    const auto renovar = [&] {
        for (const int row : renovadas)
            m_linhas[row] = linhas.at(row).linha();
    };
    if (!estrutura && mudadas.isEmpty()) {
        renovar();
        m_tarefas = tarefas;
        return false;
    }
    emit vaiMudar();
    m_primeirasValem = false;
    const auto valerPrimeiras = [&] {
        m_primeiras = linhas.primeiras();
        m_primeirasValem = true;
    };
    if (estrutura && p + s == 0 && antes > 0 && depois > 0 && !movida) {
        beginResetModel();
        QList<Linha> todas;
        // Room for the rows a few writes add.
        todas.reserve(depois + 8);
        for (qsizetype k = 0; k < depois; ++k)
            todas.append(linhas.at(k).linha());
        m_linhas = std::move(todas);
        m_tarefas = tarefas;
        valerPrimeiras();
        endResetModel();
        return true;
    }
    if (movida) {
        const qsizetype de = desce ? p : p + meio - 1;
        const qsizetype para = desce ? p + meio - 1 : p;
        beginMoveRows({}, int(de), int(de), {}, int(desce ? p + meio : p));
        m_linhas.move(de, para);
        endMoveRows();
    } else {
        if (saem > 0) {
            beginRemoveRows({}, int(p), int(p + saem - 1));
            m_linhas.remove(p, saem);
            endRemoveRows();
        }
        if (entram > 0) {
            beginInsertRows({}, int(p), int(p + entram - 1));
            // A few rows go in where they are; many into a list made anew.
            if (entram <= 8) {
                for (qsizetype k = 0; k < entram; ++k)
                    m_linhas.insert(p + k, linhas.at(p + k).linha());
            } else {
                QList<Linha> juntas;
                juntas.reserve(depois + 8);
                juntas.append(m_linhas.constBegin(), m_linhas.constBegin() + p);
                for (qsizetype k = 0; k < entram; ++k)
                    juntas.append(linhas.at(p + k).linha());
                juntas.append(m_linhas.constBegin() + p, m_linhas.constEnd());
                m_linhas = std::move(juntas);
            }
            endInsertRows();
        }
    }
    // Kept rows hold what the new ones hold but for those told as changed.
    for (const int row : mudadas)
        m_linhas[row] = linhas.at(row).linha();
    renovar();
    m_tarefas = tarefas;
    valerPrimeiras();
    for (const int row : mudadas)
        emit dataChanged(index(row), index(row));
    return true;
}
