#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include "base/planner/PlanejamentoModelo.h"

class JanelaReusavel;
class PlanejamentoView;
class QWidget;

// The planner window of one day: it owns the day's plan model, builds the window at its
// first showing and keeps it across closings; each showing reloads the day's tasks and
// restarts the 1.5 s check of the task file, each close stops it.
class PlanejamentoWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanejamentoWindowController)

public:
    static constexpr int kLargura = 1180;
    static constexpr int kAltura = 820;
    static constexpr int kLarguraMinima = 720;
    static constexpr int kAlturaMinima = 480;
    static inline const QString kNomeDaMoldura = QStringLiteral("Planejamento");

    explicit PlanejamentoWindowController(const QDateTime &dia,
                                          PlanejamentoModelo::Pecas pecas = {},
                                          QObject *parent = nullptr);
    ~PlanejamentoWindowController() override;

    void show();
    QWidget *window() const;
    PlanejamentoModelo &modelo() { return m_modelo; }
    PlanejamentoView *tela() const { return m_tela; }

    void windowWillClose();

signals:
    // The window closes.
    void fechada();

private:
    void construir();

    PlanejamentoModelo m_modelo;
    // Until the turn that built the model ends: the tasks it read are the ones a show there
    // would read again.
    bool m_lidoNestaVolta = true;
    QPointer<JanelaReusavel> m_window;
    PlanejamentoView *m_tela = nullptr;
};
