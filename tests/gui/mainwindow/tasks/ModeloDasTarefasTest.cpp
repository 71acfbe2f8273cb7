#include "gui/mainwindow/tasks/ModeloDasTarefas.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QStringList>

#include "base/core/Strings.h"
#include "support/TestHome.h"

namespace {

using LinhaDoModeloTestado = VistaDasTarefas::Linha;

// What the views learn from the model's signals, replayed on a copy of its old rows: rows
// taken in when told, so that a row changed without a word stays stale in the copy.
class ReplayDoModeloDasTarefas final
{
public:
    explicit ReplayDoModeloDasTarefas(ModeloDasTarefas &m)
        : m_modelo(m)
        , m_linhas(m.linhas())
        , m_tarefasAntes(m.tarefas())
    {
        // Asked while the rows change, the model answers for the rows it holds then.
        const auto ligar = [this](auto sinal, auto f) {
            m_ligacoes.append(QObject::connect(&m_modelo, sinal, &m_modelo, f));
            m_ligacoes.append(
                QObject::connect(&m_modelo, sinal, &m_modelo, [this] { conferirTipos(); }));
        };
        ligar(&ModeloDasTarefas::vaiMudar, [this] { m_sinais.append(QStringLiteral("vai")); });
        ligar(&QAbstractItemModel::modelReset, [this] {
            m_sinais.append(QStringLiteral("reset"));
            m_linhas = m_modelo.linhas();
            m_novas = QList<bool>(m_linhas.size(), true);
        });
        ligar(&QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int de, int ate) {
            m_sinais.append(QStringLiteral("ins %1-%2").arg(de).arg(ate));
            for (int r = de; r <= ate; ++r) {
                m_linhas.insert(r, m_modelo.linha(r));
                m_novas.insert(r, true);
            }
        });
        ligar(&QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int de, int ate) {
            m_sinais.append(QStringLiteral("rem %1-%2").arg(de).arg(ate));
            m_linhas.remove(de, ate - de + 1);
            m_novas.remove(de, ate - de + 1);
        });
        ligar(&QAbstractItemModel::rowsMoved,
              [this](const QModelIndex &, int de, int ate, const QModelIndex &, int antesDe) {
                  m_sinais.append(QStringLiteral("mov %1>%2").arg(de).arg(antesDe));
                  EXPECT_EQ(de, ate);
                  const int para = antesDe > de ? antesDe - 1 : antesDe;
                  m_linhas.move(de, para);
                  m_novas.move(de, para);
              });
        ligar(&QAbstractItemModel::dataChanged, [this](const QModelIndex &a, const QModelIndex &b) {
            for (int r = a.row(); r <= b.row(); ++r) {
                m_sinais.append(QStringLiteral("mud %1").arg(r));
                m_linhas[r] = m_modelo.linha(r);
                m_novas[r] = true;
            }
        });
        m_novas = QList<bool>(m_linhas.size(), false);
    }
    ~ReplayDoModeloDasTarefas()
    {
        for (const auto &l : m_ligacoes)
            QObject::disconnect(l);
    }

    void conferirTipos() const
    {
        for (int k = 0; k <= int(LinhaDoModeloTestado::Tipo::dicaDaHora); ++k) {
            const auto tipo = LinhaDoModeloTestado::Tipo(k);
            const auto &l = m_modelo.linhas();
            const auto it = std::find_if(
                l.cbegin(), l.cend(), [tipo](const auto &linha) { return linha.tipo == tipo; });
            EXPECT_EQ(m_modelo.linhaDoTipo(tipo), it == l.cend() ? -1 : int(it - l.cbegin()))
                << "first row of kind " << k;
        }
    }

    // The copy followed the model to its rows, and every kept row not told as changed draws
    // the same thread line as before.
    void conferir() const
    {
        conferirTipos();
        EXPECT_TRUE(m_linhas == m_modelo.linhas()) << "a row changed without being told";
        for (qsizetype r = 0; r < m_linhas.size(); ++r) {
            const LinhaDoModeloTestado &l = m_linhas.at(r);
            if (m_novas.at(r) || l.tipo != LinhaDoModeloTestado::Tipo::tarefa)
                continue;
            EXPECT_EQ(VistaDasTarefas::temFioAbaixo(m_tarefasAntes, l.tarefa.id),
                      VistaDasTarefas::temFioAbaixo(m_modelo.tarefas(), l.tarefa.id))
                << "the thread line of row " << r << " changed without being told";
        }
    }
    const QStringList &sinais() const { return m_sinais; }

private:
    ModeloDasTarefas &m_modelo;
    QList<LinhaDoModeloTestado> m_linhas;
    QList<bool> m_novas;
    const QList<Tarefa> m_tarefasAntes;
    QStringList m_sinais;
    QList<QMetaObject::Connection> m_ligacoes;
};

Tarefa tarefaDoModeloTestado(const QString &id, bool secao = false)
{
    Tarefa t;
    t.id = id;
    t.titulo = QStringLiteral("Título de ") + id;
    t.criadaEm = QDateTime(QDate(2025, 11, 1), QTime(9, 0), Qt::UTC);
    if (secao)
        t.tipo = Tarefa::Tipo::cabecalho;
    return t;
}

// The same tasks through texts of their own, as a list read again from its file.
QList<Tarefa> copiasFundasDasTarefas(const QList<Tarefa> &tarefas)
{
    QList<Tarefa> out;
    for (Tarefa t : tarefas) {
        t.id = QString(t.id.constData(), t.id.size());
        t.titulo = QString(t.titulo.constData(), t.titulo.size());
        out.append(t);
    }
    return out;
}

} // namespace

class ModeloDasTarefasTest : public HomeTest
{
protected:
    // A project's list with a section, its end row and the hint of a task waiting its hour:
    // t0 t1 t2 [s] t3 t4, fim, dica.
    static VistaDasTarefas::Entrada base()
    {
        VistaDasTarefas::Entrada e;
        e.assunto = QStringLiteral("Site");
        for (const char *id : {"t0", "t1", "t2", "s", "t3", "t4"})
            e.tarefas.append(tarefaDoModeloTestado(QString::fromLatin1(id), id[0] == 's'));
        e.esperando = {tarefaDoModeloTestado(QStringLiteral("w0"))};
        return e;
    }
    static Tarefa &daEntrada(VistaDasTarefas::Entrada &e, const char *id)
    {
        return *std::find_if(e.tarefas.begin(), e.tarefas.end(), [id](const Tarefa &t) {
            return t.id == QLatin1String(id);
        });
    }
    static void tirar(VistaDasTarefas::Entrada &e, const char *id)
    {
        e.tarefas.removeIf([id](const Tarefa &t) { return t.id == QLatin1String(id); });
    }
};

TEST_F(ModeloDasTarefasTest, EachKindOfChangeIsToldAsTheRowsItMovesAndLeavesTheRowsOfAFreshBuild)
{
    using E = VistaDasTarefas::Entrada;
    const struct
    {
        const char *nome;
        std::function<void(E &)> mudar;
        QStringList sinais;
    } casos[] = {
        // The last task gets the thread line under it.
        {"appended",
         [](E &e) { e.tarefas.append(tarefaDoModeloTestado(QStringLiteral("n"))); },
         {"vai", "ins 6-6", "mud 5"}},
        {"inserted",
         [](E &e) { e.tarefas.insert(1, tarefaDoModeloTestado(QStringLiteral("n"))); },
         {"vai", "ins 1-1"}},
        {"removed", [](E &e) { tirar(e, "t1"); }, {"vai", "rem 1-1"}},
        // The task above loses its line: a section comes next.
        {"removed above a section", [](E &e) { tirar(e, "t2"); }, {"vai", "rem 2-2", "mud 1"}},
        {"moved down", [](E &e) { e.tarefas.move(0, 4); }, {"vai", "mov 0>5"}},
        // The moved task gets a line and the new last one loses it.
        {"moved to the top",
         [](E &e) { e.tarefas.move(5, 0); },
         {"vai", "mov 5>0", "mud 0", "mud 5"}},
        {"title edited",
         [](E &e) { daEntrada(e, "t3").titulo = QStringLiteral("Outro título"); },
         {"vai", "mud 4"}},
        // Not drawn, yet the row's task is another.
        {"creation instant edited",
         [](E &e) { daEntrada(e, "t1").criadaEm = daEntrada(e, "t1").criadaEm.addSecs(60); },
         {"vai", "mud 1"}},
        // The section above it loses its line.
        {"task turned into a section",
         [](E &e) { daEntrada(e, "t3").tipo = Tarefa::Tipo::cabecalho; },
         {"vai", "mud 3", "mud 4"}},
        // The rows kept at the tail hold a changed one: the task above it loses its line.
        {"inserted, and a later task turned into a section",
         [](E &e) {
             e.tarefas.insert(1, tarefaDoModeloTestado(QStringLiteral("n")));
             daEntrada(e, "t4").tipo = Tarefa::Tipo::cabecalho;
         },
         {"vai", "ins 1-1", "mud 5", "mud 6"}},
        {"question opened under a task",
         [](E &e) { e.confirmandoExclusao = QStringLiteral("t1"); },
         {"vai", "ins 2-2"}},
        {"creation line under the focused task",
         [](E &e) {
             e.criandoTarefa = true;
             e.tarefaEmFoco = QStringLiteral("t4");
         },
         // The end row goes while a task is being made.
         {"vai", "rem 6-6", "ins 6-6"}},
        {"day's events at the head",
         [](E &e) { e.eventosDoDia = QDate(2025, 11, 12); },
         {"vai", "ins 0-0"}},
        {"project header added",
         [](E &e) { e.comecoDeProjeto.insert(QStringLiteral("t3"), QStringLiteral("Casa")); },
         {"vai", "ins 4-4"}},
        {"hint's text changed",
         [](E &e) { e.esperando.append(tarefaDoModeloTestado(QStringLiteral("w1"))); },
         {"vai", "mud 7"}},
        {"every row another",
         [](E &e) {
             e = E();
             e.tarefas = {tarefaDoModeloTestado(QStringLiteral("x0")),
                          tarefaDoModeloTestado(QStringLiteral("x1"))};
         },
         {"vai", "reset"}},
        {"the same list read again",
         [](E &e) { e.tarefas = copiasFundasDasTarefas(e.tarefas); },
         {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ModeloDasTarefas m;
        E e = base();
        EXPECT_TRUE(m.definir(e));
        ASSERT_EQ(m.rowCount(), 8);
        caso.mudar(e);
        const ReplayDoModeloDasTarefas replay(m);
        EXPECT_EQ(m.definir(e), !caso.sinais.isEmpty());
        EXPECT_EQ(replay.sinais(), caso.sinais);
        EXPECT_TRUE(m.linhas() == VistaDasTarefas::linhas(e)) << "rows of a fresh build";
        EXPECT_TRUE(m.tarefas() == e.tarefas);
        replay.conferir();
    }
}

// Rows kept equal through other copies of their texts take the new copies, so that the next
// look at them goes by identity.
TEST_F(ModeloDasTarefasTest, RowsOfAListReadAgainHoldItsNewTexts)
{
    ModeloDasTarefas m;
    VistaDasTarefas::Entrada e = base();
    m.definir(e);
    e.tarefas = copiasFundasDasTarefas(e.tarefas);
    e.tarefas.append(tarefaDoModeloTestado(QStringLiteral("n")));
    EXPECT_TRUE(m.definir(e));
    for (qsizetype i = 0; i < e.tarefas.size(); ++i) {
        const int row = m.linhaDaTarefa(e.tarefas.at(i).id);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(
            Utils::Strings::mesmaPartilha(m.linha(row).tarefa.titulo, e.tarefas.at(i).titulo))
            << "task " << i;
    }
}
