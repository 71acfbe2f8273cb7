#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "inbox/capture/CaptureState.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/clients/ClienteDoInboxTest.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/keyboard/TecladoDoInbox.h"

// A panel that only counts; hiding does the state's part, as the real panel's does.
class PainelDeTeste final : public CapturePanel
{
public:
    void show() override
    {
        ++mostrado;
        visivel = true;
    }
    void hide(bool discardDraft) override
    {
        visivel = false;
        ocultacoes.append(discardDraft);
        if (discardDraft)
            CaptureState::shared().reset();
        else
            CaptureState::shared().saveDraft();
    }
    bool isVisible() const override { return visivel; }

    int mostrado = 0;
    bool visivel = false;
    QList<bool> ocultacoes;
};

class JanelaDoInboxDeTeste final : public InboxWindow
{
public:
    void show() override { ++mostrada; }
    void hide() override {}
    int mostrada = 0;
};

// A scratch home with the fake item service, a fresh capture state on a fixed clock, the
// panel and the inbox window replaced, and the facade's first start forgotten.
class CapturaTest : public ClienteDoInboxTest
{
protected:
    CapturaTest()
    {
        CaptureState::redefinirParaTeste();
        InboxEmbutido::redefinirParaTeste();
        CaptureState::shared().definirRelogioParaTeste([this] { return agora; });
        CapturePanel::instalar(&painel);
        InboxWindow::instalar(&janela);
    }
    ~CapturaTest() override
    {
        CapturePanel::instalar(nullptr);
        InboxWindow::instalar(nullptr);
        TecladoDoInbox::definirInstalacao({});
        InboxEmbutido::redefinirParaTeste();
        CaptureState::redefinirParaTeste();
    }

    static CaptureState &estado() { return CaptureState::shared(); }

    // The project registry: name and folder (under the home) of each entry.
    void projetos(const QList<QPair<QString, QString>> &entradas)
    {
        QJsonArray lista;
        int n = 0;
        for (const auto &[nome, pasta] : entradas)
            lista.append(QJsonObject{{"id", QStringLiteral("prj-%1").arg(++n)},
                                     {"name", nome},
                                     {"directory", home.file(pasta)}});
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }

    QDateTime agora{QDate(2025, 3, 9), QTime(14, 30, 5)};
    PainelDeTeste painel;
    JanelaDoInboxDeTeste janela;
};
