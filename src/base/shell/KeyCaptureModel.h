#pragma once

#include <optional>

#include <QObject>
#include <QString>

// What the key-capture panel shows: the captured shortcut, or nothing while it waits.
class KeyCaptureModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyCaptureModel)

public:
    explicit KeyCaptureModel(QObject *parent = nullptr)
        : QObject(parent)
    {}

    const std::optional<QString> &captured() const { return m_captured; }
    void setCaptured(const std::optional<QString> &captured)
    {
        if (m_captured == captured)
            return;
        m_captured = captured;
        emit capturedChanged(m_captured);
    }

signals:
    void capturedChanged(const std::optional<QString> &captured);

private:
    std::optional<QString> m_captured;
};
