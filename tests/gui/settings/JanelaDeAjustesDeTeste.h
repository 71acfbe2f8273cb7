#pragma once

#include <memory>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QThreadPool>

#include "base/settings/Preferencias.h"
#include "base/settings/SecoesDosAjustes.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "platform/AudioDevices.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// The settings window over a scratch home, opened on one section, and what its file holds.
class JanelaDeAjustesTest : public HomeTest
{
protected:
    JanelaDeAjustesTest() { PoliticaDeAtivacao::reiniciar(); }
    ~JanelaDeAjustesTest() override
    {
        // The section's background work ends before the scratch home goes.
        QThreadPool::globalInstance()->waitForDone();
        m_controlador.reset();
        m_preferencias.reset();
        AudioDevices::definirFonteParaTeste({}, {});
        PoliticaDeAtivacao::reiniciar();
    }

    void escrever(const QByteArray &json) const
    {
        home.write(QStringLiteral(".quenvar/config.json"), json);
    }
    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/config.json")); }
    QJsonObject noArquivo() const { return QJsonDocument::fromJson(arquivo()).object(); }

    AjustesView &abrir(SecoesDosAjustes::Secao secao)
    {
        SecoesDosAjustes::selecionar(secao);
        if (!m_controlador) {
            m_preferencias = std::make_unique<Preferencias>();
            m_controlador = std::make_unique<AjustesWindowController>(*m_preferencias);
            m_controlador->abrirConfig = [] {};
        }
        m_controlador->show();
        QCoreApplication::processEvents();
        return *m_controlador->view();
    }
    AjustesWindowController &controlador() { return *m_controlador; }
    Preferencias &preferencias() { return *m_preferencias; }

    template <typename T = QWidget>
    T *no(AjustesView &v, const char *nome)
    {
        return v.conteudo()->findChild<T *>(QString::fromLatin1(nome));
    }
    // Shown as the window would draw it now.
    static bool visivel(const AjustesView &v, const QWidget *w)
    {
        return w && w->isVisibleTo(v.conteudo());
    }
    // The help line of the row with that title.
    static QString ajudaDe(AjustesView &v, const QString &titulo)
    {
        for (QWidget *c : v.conteudo()->findChildren<QWidget *>(QStringLiteral("celula"))) {
            if (c->property("titulo").toString() == titulo) {
                auto *ajuda = c->findChild<QLabel *>(QStringLiteral("ajuda"));
                return ajuda ? ajuda->text() : QString();
            }
        }
        return QStringLiteral("(no row)");
    }
    static bool ate(const std::function<bool()> &condicao) { return ateQue(condicao); }

private:
    std::unique_ptr<Preferencias> m_preferencias;
    std::unique_ptr<AjustesWindowController> m_controlador;
};
