#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/ClienteDoInboxTest.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelasDoInbox.h"
#include "platform/DesktopOpener.h"
#include "support/EsperasDoTeste.h"
#include "support/FakeAudioPlayer.h"

// What the desktop was asked to open.
class DesktopDoInboxDeTeste final : public DesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &) override { return false; }

    QList<QUrl> abertos;
    QStringList mostrados;
};

class VisualizadorDeTeste final : public ImageViewer
{
public:
    bool panelVisible() const override { return visivel; }
    void show(const QImage &imagem, const std::optional<InboxWebItem> &item) override
    {
        visivel = true;
        mostradas.append(item ? item->id : -1);
        tamanho = imagem.size();
    }
    void close(bool devolvendoFoco) override
    {
        visivel = false;
        fechamentos.append(devolvendoFoco);
    }
    void anotar() override { ++anotacoes; }

    bool visivel = false;
    QList<qint64> mostradas;
    QSize tamanho;
    QList<bool> fechamentos;
    int anotacoes = 0;
};

class PreviaDeTeste final : public QuickLooker
{
public:
    void toggle(const QString &arquivo) override { alternados.append(arquivo); }
    QStringList alternados;
};

class JanelaDoModeloDeTeste final : public InboxWindow
{
public:
    void show() override {}
    void hide() override { ++ocultada; }
    int ocultada = 0;
};

// The fake item service of the scratch home, a model on fake players, timers and clock, and the
// windows the actions drive replaced.
class ModeloDoInboxTest : public ClienteDoInboxTest
{
protected:
    struct Agendado
    {
        std::chrono::milliseconds espera;
        std::function<void()> tarefa;
    };

    ModeloDoInboxTest()
    {
        DictationModel::redefinirParaTeste();
        DesktopOpener::setBackendForTesting(&desktop);
        ImageViewer::instalar(&visualizador);
        QuickLooker::instalar(&previa);
        InboxWindow::instalar(&janela);
    }
    ~ModeloDoInboxTest() override
    {
        // A fetch still waiting on the fake must be answered before the fake goes.
        EXPECT_TRUE(esperar([] { return InboxModel::preBuscasEmCurso() == 0; }));
        InboxEmbutido::aoAnotarImagem = nullptr;
        InboxWindow::instalar(nullptr);
        QuickLooker::instalar(nullptr);
        ImageViewer::instalar(nullptr);
        DesktopOpener::setBackendForTesting(nullptr);
        DictationModel::redefinirParaTeste();
    }

    InboxModel::Dependencias dependencias()
    {
        InboxModel::Dependencias d;
        d.reprodutor = [this] { return std::make_unique<FakeAudioPlayer>(reprodutores); };
        d.aquecerSaida = [this](const QByteArray &clipe) { aquecimentos.append(clipe); };
        d.agendar = [this](std::chrono::milliseconds espera, std::function<void()> tarefa) {
            agendados.push_back({espera, std::move(tarefa)});
        };
        d.relogio = [this] { return agora; };
        return d;
    }

    // One service record as JSON; a file name gives it a file.
    static QByteArray registro(qint64 id, const char *kind, const char *extra = "")
    {
        return QStringLiteral(R"({"id":%1,"kind":"%2"%3})")
            .arg(id)
            .arg(QLatin1String(kind), QLatin1String(extra))
            .toUtf8();
    }
    static QByteArray lista(const QList<QByteArray> &registros)
    {
        return "[" + registros.join(',') + "]";
    }

    void carregar()
    {
        model.load();
        ASSERT_TRUE(esperar([this] { return !model.loading; }));
    }

    // Loads exactly these records.
    void carregarCom(const QList<QByteArray> &registros)
    {
        servico.responder("GET /api/items", {{200, lista(registros)}});
        carregar();
    }

    static QByteArray png()
    {
        QImage imagem(3, 2, QImage::Format_RGB32);
        imagem.fill(Qt::green);
        QByteArray dados;
        QBuffer saida(&dados);
        saida.open(QIODevice::WriteOnly);
        imagem.save(&saida, "PNG");
        return dados;
    }

    template <typename P>
    bool esperar(P condicao)
    {
        return QTest::qWaitFor(condicao, kPrazoDeTesteMs);
    }

    std::shared_ptr<FakeAudioPlayer::Registro> reprodutores
        = std::make_shared<FakeAudioPlayer::Registro>();
    QList<QByteArray> aquecimentos;
    std::vector<Agendado> agendados;
    double agora = 100;
    DesktopDoInboxDeTeste desktop;
    VisualizadorDeTeste visualizador;
    PreviaDeTeste previa;
    JanelaDoModeloDeTeste janela;
    InboxModel model{dependencias()};
};
