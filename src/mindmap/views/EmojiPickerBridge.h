#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

// The emoji field's delegate: reduces whatever reaches the text field to one character (an
// emoji where there is one), hands it on and clears the field. The desktop has no emoji picker
// of its own, so the field takes what the input method types.
class EmojiPickerCoordinator final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmojiPickerCoordinator)

public:
    explicit EmojiPickerCoordinator(QObject *parent = nullptr);

    QPointer<QWidget> hostView;
    QPointer<QLineEdit> field;
    bool didInstall = false;

    // Makes this the field's delegate.
    void install(QLineEdit *textField);
    // The field's text changed.
    void controlTextDidChange(QObject *sender);

signals:
    void picked(const QString &emoji);
};

// Whether an interactive control of a rendered note (its video player, its link) holds the
// keyboard: a property the focused widget publishes.
namespace PresentationFocus {

inline constexpr const char *propertyName = "presentationInteractiveControlFocused";
// The focused widget's value; nothing when it publishes none.
std::optional<bool> presentationInteractiveControlFocused();
void publish(QWidget *widget, bool value);

} // namespace PresentationFocus
