#pragma once

#include <chrono>
#include <functional>

#include <QPointer>
#include <QWidget>

#include "base/intake/HUDModel.h"

class QLabel;
class QStackedLayout;
class QVariantAnimation;

// The heads-up display's fifteen-bar level meter.
class LevelMeter final : public QWidget
{
    Q_OBJECT

public:
    explicit LevelMeter(QWidget *parent = nullptr);

    // Bar heights in points for a level of 0...1.
    static QList<double> alturas(float level);
    // The level the bars show now (it eases towards the model's level).
    float nivelMostrado() const { return m_shown; }
    void setLevel(float level);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_animation;
    float m_shown = 0;
};

// The floating panel. It only takes keys when it is the active window.
class HUDPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit HUDPanel(HUDModel &model, QWidget *parent = nullptr);

    LevelMeter *meter() const { return m_meter; }
    QLabel *failureLabel() const { return m_failure; }
    bool mostrandoFalha() const;
    // Keys count only after a show that gave the panel the keyboard.
    void setTeclado(bool recebe) { m_teclado = recebe; }

signals:
    void returnPressionado();
    void escapePressionado();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyState(const DictationState &state);

    HUDModel &m_model;
    QStackedLayout *m_pages;
    LevelMeter *m_meter;
    QLabel *m_failure;
    QWidget *m_mic;
    bool m_teclado = false;
};

class HUDController final : public QObject, public HeadsUpDisplay
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HUDController)

public:
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // The scheduler runs delayed hides (a main-loop timer by default).
    explicit HUDController(Agendar agendar = {}, QObject *parent = nullptr);
    ~HUDController() override;

    HUDModel &model() override { return m_model; }
    void show(bool activating) override;
    void hide() override;
    void hide(double afterSeconds) override;

    HUDPanel *panel() const { return m_panel; }
    int generation() const { return m_generation; }

signals:
    // Return or Enter on the panel, or the model's send; Escape or the model's cancel.
    void pediuEnviar();
    void pediuCancelar();

private:
    HUDModel m_model;
    QPointer<HUDPanel> m_panel;
    Agendar m_agendar;
    int m_generation = 0;
};
