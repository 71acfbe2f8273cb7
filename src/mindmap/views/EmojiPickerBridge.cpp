#include "mindmap/views/EmojiPickerBridge.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

#include "mindmap/model/EmojiUsageStore.h"

EmojiPickerCoordinator::EmojiPickerCoordinator(QObject *parent)
    : QObject(parent)
{}

void EmojiPickerCoordinator::install(QLineEdit *textField)
{
    if (field)
        disconnect(field, nullptr, this, nullptr);
    field = textField;
    if (!textField)
        return;
    connect(textField, &QLineEdit::textChanged, this, [this, textField] {
        controlTextDidChange(textField);
    });
    didInstall = true;
}

void EmojiPickerCoordinator::controlTextDidChange(QObject *sender)
{
    auto *textField = qobject_cast<QLineEdit *>(sender);
    if (!textField)
        return;
    const QString emoji = EmojiUsageStore::normalize(textField->text());
    if (emoji.isEmpty())
        return;
    textField->clear();
    emit picked(emoji);
    if (textField->window())
        textField->clearFocus();
}

std::optional<bool> PresentationFocus::presentationInteractiveControlFocused()
{
    const QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return std::nullopt;
    const QVariant v = focused->property(propertyName);
    if (!v.isValid())
        return std::nullopt;
    return v.toBool();
}

void PresentationFocus::publish(QWidget *widget, bool value)
{
    widget->setProperty(propertyName, value);
}
