#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>
#include <QUrl>

#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/migration/MigrationState.h"
#include "inbox/window/ModeloDoInboxDeTeste.h"
#include "platform/RegistroDoSistema.h"

// A scratch home with the item service and the sync service on one fake, a fake local API,
// the inbox model on fakes, a dictation model keeping its records in the scratch suite, the
// system log and the clipboard read by the test, and the form's deferred jobs run by hand.
class MigracaoTest : public ModeloDoInboxTest
{
protected:
    static inline const QByteArray kRotaDasMudancas = "POST /api/v1/mudancas";

    MigracaoTest()
    {
        AppSettings::shared().setQuenvarUrl(servico.endereco());
        AppSettings::shared().setQuenvarToken(QStringLiteral("qt"));
        servico.responder(kRotaDasMudancas, {{200, {}}});
        EnderecoLocal::porta = QUrl(apiLocal.endereco()).port();
        RegistroDoSistema::definirEscritorParaTeste([this](const QString &linha) {
            const QMutexLocker trava(&mutex);
            linhasDoSistema << linha;
        });
    }
    ~MigracaoTest() override
    {
        RegistroDoSistema::definirEscritorParaTeste({});
        EnderecoLocal::porta = EnderecoLocal::kPortaPadrao;
    }

    // The form's later turns wait in `depois` for the test; what it copies goes to `copiados`.
    class AmbienteDoFormulario final : public MigrationState::Ambiente
    {
    public:
        explicit AmbienteDoFormulario(MigracaoTest &t)
            : m_t(t)
        {}
        void depois(std::function<void()> tarefa) override
        {
            m_t.depois.push_back(std::move(tarefa));
        }
        void copiar(const QString &texto) override { m_t.copiados << texto; }

    private:
        MigracaoTest &m_t;
    };

    std::shared_ptr<MigrationState::Ambiente> ambienteDoFormulario()
    {
        return std::make_shared<AmbienteDoFormulario>(*this);
    }

    // The form open for the item, which the list holds.
    std::unique_ptr<MigrationState> abrir(const InboxWebItem &item)
    {
        servico.responder("DELETE /api/items/" + QByteArray::number(item.id), {{200, {}}});
        model.items = {item};
        model.migrating = item;
        return std::make_unique<MigrationState>(item, model, ditado, ambienteDoFormulario());
    }

    void rodarDepois()
    {
        const auto tarefas = std::move(depois);
        depois.clear();
        for (const auto &tarefa : tarefas)
            tarefa();
    }

    // The registry: one project per entry, with its folder in the scratch home.
    struct ProjetoDeTeste
    {
        QString id;
        QString nome;
        bool favorito = false;
    };
    void registrar(const QList<ProjetoDeTeste> &projetos)
    {
        QJsonArray lista;
        for (const ProjetoDeTeste &p : projetos) {
            const QString pasta = home.file(QStringLiteral("projetos/") + p.id);
            QDir().mkpath(pasta);
            if (p.favorito)
                home.write(QStringLiteral("projetos/") + p.id + QStringLiteral("/.quenvar.json"),
                           R"({"favorito": true})");
            lista.append(QJsonObject{{"id", p.id}, {"name", p.nome}, {"directory", pasta}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }
    Quenvar::Projeto projeto(const QString &nome) const { return *Quenvar::projeto(nome); }
    QString referencia(const QString &id) const
    {
        return home.file(QStringLiteral("projetos/") + id + QStringLiteral("/reference"));
    }

    // Runs the loop until the operation ended.
    void esperarFim(MigrationState &s, QFuture<void> futuro)
    {
        ASSERT_TRUE(esperar([&] { return futuro.isFinished(); }));
        EXPECT_FALSE(s.busy);
    }

    std::vector<FakeServicoHttp::Pedido> pedidosA(const QByteArray &prefixo) const
    {
        std::vector<FakeServicoHttp::Pedido> achados;
        for (const auto &p : servico.pedidos())
            if ((p.metodo + ' ' + p.alvo).startsWith(prefixo))
                achados.push_back(p);
        return achados;
    }
    QJsonObject camposDaTarefa() const
    {
        for (auto it = servico.pedidos().rbegin(); it != servico.pedidos().rend(); ++it) {
            if (it->metodo + ' ' + it->alvo == kRotaDasMudancas)
                return QJsonDocument::fromJson(it->corpo)
                    .object()["mudancas"]
                    .toArray()
                    .at(0)
                    .toObject();
        }
        return {};
    }
    void comArquivo(qint64 id, const QByteArray &bytes)
    {
        servico.responder("GET /api/items/" + QByteArray::number(id) + "/file", {{200, bytes}});
    }
    QJsonObject ultimoEnvio() const
    {
        if (apiLocal.pedidos().empty())
            return {};
        return QJsonDocument::fromJson(apiLocal.pedidos().back().corpo).object();
    }

    DictationModel::Dependencias dependenciasDoDitado()
    {
        DictationModel::Dependencias d;
        d.relogio = [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC); };
        d.preferencias = PreferenciasDoInbox(home.file("suite.ini"));
        d.pastaDasGravacoes = home.file(QStringLiteral("gravacoes"));
        return d;
    }

    FakeServicoHttp apiLocal;
    DictationModel ditado{dependenciasDoDitado()};
    std::vector<std::function<void()>> depois;
    QStringList copiados;
    QMutex mutex;
    QStringList linhasDoSistema;
};
