#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QWidget>

#include "base/shell/KeyCaptureModel.h"

class QKeyEvent;
class QLabel;

// The floating panel that takes the next key press. Every key press is told by `teclaApertada`
// with its key code (the Mac numbering the hot-key specs use) and modifier flags.
class KeyCapturePanel final : public QWidget
{
    Q_OBJECT

public:
    explicit KeyCapturePanel(KeyCaptureModel &model, QWidget *parent = nullptr);

    // The key code and flags of a key event; nothing for a key the table lacks, or for a
    // modifier pressed alone. Super counts as ⌘ (as the global grabs read it), Ctrl as ⌃.
    static std::optional<std::pair<quint32, quint64>> codeAndFlags(const QKeyEvent &event);

signals:
    void teclaApertada(quint32 keyCode, quint64 flags);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void mostrar(const std::optional<QString> &captured);

    QLabel *m_title;
    QLabel *m_detail;
};

// Asks for a hot key by having the user press it. One instance lives for the process; the
// panel is built on the first capture and kept.
class KeyCaptureController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyCaptureController)

public:
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // `agendar` runs a job on the main loop later (a timer when unset).
    explicit KeyCaptureController(Agendar agendar = {}, QObject *parent = nullptr);
    ~KeyCaptureController() override;

    // Shows the panel; later exactly one of the two is called once, unless another begin
    // replaces them first.
    void begin(std::function<void()> aoDesistir,
               std::function<void(quint32 keyCode, quint64 flags)> completion);

    KeyCaptureModel &model() { return m_model; }
    KeyCapturePanel *panel() const { return m_panel.get(); }

private:
    void key(quint32 keyCode, quint64 flags);
    void finish(std::optional<std::pair<quint32, quint64>> result);

    Agendar m_agendar;
    KeyCaptureModel m_model;
    std::unique_ptr<KeyCapturePanel> m_panel;
    // A per-capture continuation: each begin() hands in its own.
    std::function<void(quint32, quint64)> m_completion;
    std::function<void()> m_aoDesistir;
};
