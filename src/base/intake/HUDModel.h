#pragma once

#include <functional>

#include <QObject>
#include <QString>

// What the dictation heads-up display shows: the live meter while listening, or a failure.
struct DictationState
{
    enum class Kind {
        listening,
        failed,
    };
    Kind kind = Kind::listening;
    QString message;

    static DictationState listening() { return {}; }
    static DictationState failed(const QString &message) { return {Kind::failed, message}; }
    bool operator==(const DictationState &) const = default;
};

class HUDModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HUDModel)

public:
    explicit HUDModel(QObject *parent = nullptr)
        : QObject(parent)
    {}

    DictationState state() const { return m_state; }
    void setState(const DictationState &state)
    {
        if (m_state == state)
            return;
        m_state = state;
        emit stateChanged(m_state);
    }

    float level() const { return m_level; }
    void setLevel(float level)
    {
        if (m_level == level)
            return;
        m_level = level;
        emit levelChanged(m_level);
    }

signals:
    void stateChanged(const DictationState &state);
    void levelChanged(float level);
    // The two hint buttons.
    void envioPedido();
    void cancelamentoPedido();

private:
    DictationState m_state;
    float m_level = 0;
};

// The heads-up display as the dictation controller drives it; the window lives in the GUI.
class HeadsUpDisplay
{
public:
    virtual ~HeadsUpDisplay() = default;
    virtual HUDModel &model() = 0;
    // With activation the panel takes the keyboard, so Return and Escape reach it.
    virtual void show(bool activating) = 0;
    virtual void hide() = 0;
    // Hides after the delay unless it was shown again meanwhile.
    virtual void hide(double afterSeconds) = 0;
};
