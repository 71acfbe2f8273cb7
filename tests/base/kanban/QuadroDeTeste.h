#pragma once

#include <memory>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "base/config/Log.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/TestHome.h"

// The nine hooks of a board, recording every call; the summaries wait until the test answers.
struct GanchosGravados
{
    struct Despacho
    {
        QString projeto;
        QString chave;
        std::optional<QString> titulo;
        QString texto;
        bool manual = false;

        bool operator==(const Despacho &) const = default;
    };

    QList<Kanban::Cartao> cartoes;
    std::function<void()> aoListar;
    QList<std::pair<QString, bool>> arquivados;
    QList<std::pair<QString, QString>> renomeados;
    QStringList abertos;
    QStringList chavesPedidas;
    QList<Despacho> despachos;
    QHash<QString, bool> pedem;
    QStringList agentes;
    QList<std::pair<QString, std::function<void(const QString &)>>> resumos;
    int listagens = 0;

    // The board's links as a stand-in that records into this value, which must outlive it.
    std::shared_ptr<LigacoesDoKanban> ligacoes()
    {
        class Gravadas final : public LigacoesDoKanban
        {
        public:
            explicit Gravadas(GanchosGravados &g)
                : g(g)
            {}

            QList<Kanban::Cartao> cartoes() override
            {
                ++g.listagens;
                if (g.aoListar)
                    g.aoListar();
                return g.cartoes;
            }
            void arquivar(const QString &k, bool sim) override { g.arquivados.append({k, sim}); }
            void renomear(const QString &k, const QString &t) override
            {
                g.renomeados.append({k, t});
            }
            void abrir(const QString &k) override { g.abertos.append(k); }
            QString novaChave(const QString &p) override
            {
                g.chavesPedidas.append(p);
                return QStringLiteral("%1-%2").arg(p.toLower()).arg(g.chavesPedidas.size());
            }
            void despachar(const QString &p,
                           const QString &k,
                           const std::optional<QString> &t,
                           const QString &texto,
                           bool manual) override
            {
                g.despachos.append({p, k, t, texto, manual});
            }
            bool pedeInformacoes(const QString &a) override { return g.pedem.value(a); }
            void resumir(const QString &k, std::function<void(const QString &)> concluir) override
            {
                g.resumos.append({k, std::move(concluir)});
            }
            QStringList agentes() override { return g.agentes; }

        private:
            GanchosGravados &g;
        };
        return std::make_shared<Gravadas>(*this);
    }
};

// The board's clock, deferral and beep under test: what the test put in `ganchos`, else the
// system's.
class AmbienteDoKanbanDeTeste final : public AmbienteDoKanban
{
public:
    struct
    {
        std::function<QDateTime()> relogio;
        std::function<void(std::function<void()>)> adiar;
        std::function<void()> bipe;
    } ganchos;

    QDateTime relogio() override
    {
        return ganchos.relogio ? ganchos.relogio() : m_doSistema->relogio();
    }
    void adiar(std::function<void()> bloco) override
    {
        if (ganchos.adiar)
            ganchos.adiar(std::move(bloco));
        else
            m_doSistema->adiar(std::move(bloco));
    }
    void bipe() override
    {
        if (ganchos.bipe)
            ganchos.bipe();
        else
            m_doSistema->bipe();
    }

private:
    std::shared_ptr<AmbienteDoKanban> m_doSistema = AmbienteDoKanban::padrao();
};

class QuadroTest : public HomeTest
{
protected:
    inline static const QString kProjeto = QStringLiteral("Site");

    void SetUp() override
    {
        QDir().mkpath(home.dataFolder());
        pasta = home.file(QStringLiteral("p/site"));
        QDir().mkpath(pasta);
        registrar({{kProjeto, pasta}});
        ambiente->ganchos.relogio = [this] { return agora; };
        ambiente->ganchos.adiar
            = [this](std::function<void()> bloco) { adiados.append(std::move(bloco)); };
        ambiente->ganchos.bipe = [this] { ++bipes; };
    }

    void registrar(const QList<std::pair<QString, QString>> &projetos) const
    {
        QJsonArray lista;
        for (const auto &[nome, dir] : projetos)
            lista.append(
                QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("directory"), dir}});
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }
    // The project's metadata with these columns (name, kind, agent).
    void colunas(const QList<ColunaDoKanban> &lista, const QJsonObject &resto = {}) const
    {
        QJsonObject o = resto;
        QJsonArray a;
        for (const ColunaDoKanban &c : lista)
            a.append(c.toJson());
        o.insert(QStringLiteral("colunasDoKanban"), a);
        home.write(QStringLiteral("p/site/.quenvar.json"), QJsonDocument(o).toJson());
    }
    QByteArray marca() const { return home.read(QStringLiteral("p/site/.quenvar.json")); }
    QJsonObject marcaLida() const { return QJsonDocument::fromJson(marca()).object(); }

    static Kanban::Cartao cartao(const QString &id, int minutos = 0, bool arquivada = false)
    {
        Kanban::Cartao c;
        c.id = id;
        c.titulo = QStringLiteral("Título ") + id;
        c.situacao = arquivada ? Kanban::Situacao::arquivada : Kanban::Situacao::emExecucao;
        c.arquivada = arquivada;
        c.abertaEm
            = QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone::utc()).addSecs(minutos * 60);
        c.ultimaEm = c.abertaEm;
        return c;
    }

    std::unique_ptr<ModeloDoKanban> quadro()
    {
        auto m = std::make_unique<ModeloDoKanban>(kProjeto, ganchos.ligacoes(), ambiente);
        m->recarregar();
        return m;
    }
    void rodarAdiados()
    {
        const auto blocos = std::exchange(adiados, {});
        for (const auto &b : blocos)
            b();
    }
    QStringList ids(const ModeloDoKanban &m, int coluna) const
    {
        QStringList out;
        for (const Kanban::Cartao &c : m.estado().colunas.at(coluna).cartoes)
            out.append(c.id);
        return out;
    }
    QString log() const
    {
        Log::flush();
        QFile f(Log::caminho());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    QByteArray lugares() const { return home.read(QStringLiteral(".quenvar/kanban.json")); }
    Tarefa tarefa(const QString &id, const QString &titulo, bool cabecalho = false) const
    {
        Tarefa t
            = Tarefa::nova(titulo, 0, cabecalho ? Tarefa::Tipo::cabecalho : Tarefa::Tipo::tarefa);
        t.id = id;
        return t;
    }
    void tarefas(const QList<Tarefa> &lista) const
    {
        CaixaDeTarefas::Mapa mapa;
        qint64 ordem = 0;
        for (Tarefa t : lista) {
            t.ordem = ordem++;
            mapa[kProjeto].append(t);
        }
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }

    QString pasta;
    GanchosGravados ganchos;
    std::shared_ptr<AmbienteDoKanbanDeTeste> ambiente = std::make_shared<AmbienteDoKanbanDeTeste>();
    QDateTime agora = QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());
    QList<std::function<void()>> adiados;
    int bipes = 0;
};
