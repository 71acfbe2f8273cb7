#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/agents/FonteDeExecucao.h"

class QScreen;

// The following window's content: the feed of a run, at least 380 × 260.
class AcompanhamentoView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcompanhamentoView)

public:
    explicit AcompanhamentoView(FonteDeExecucao *modelo, QWidget *parent = nullptr);
};

// The open following windows, at most one per run key. Floating panels that stay above
// normal windows and do not take the focus when they first show.
class JanelasDeAcompanhamento final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelasDeAcompanhamento)

public:
    static constexpr int kLargura = 460;
    static constexpr int kAltura = 380;
    static constexpr int kPasso = 26;

    explicit JanelasDeAcompanhamento(QObject *parent = nullptr);
    ~JanelasDeAcompanhamento() override;

    // The application's registry, created on first use and kept for the process.
    static JanelasDeAcompanhamento &shared();

    // Shows the model's window, creating it when none is open for its key; `aoFechar` runs
    // once when that window closes (ignored when the window was already open).
    void abrir(FonteDeExecucao *modelo, std::function<void()> aoFechar = {});
    // The window's notice that it is closing.
    void windowWillClose(QWidget *janela);

    const QHash<QString, QWidget *> &janelas() const { return m_janelas; }
    QWidget *janela(const QString &chave) const { return m_janelas.value(chave); }

    // Where the n-th window's top-left corner goes on a screen's visible area.
    static QPoint posicao(const QRect &visivel, int n);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QHash<QString, QWidget *> m_janelas;
    QHash<QString, std::function<void()>> m_aoFechar;
};
