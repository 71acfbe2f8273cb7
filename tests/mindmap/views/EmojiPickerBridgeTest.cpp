#include "mindmap/views/EmojiPickerBridge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

TEST(EmojiPickerBridgeTest, HandsOnOneCharacterAndClearsTheField)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    field->setFocus();
    EmojiPickerCoordinator coordinator;
    QStringList picked;
    QObject::connect(&coordinator, &EmojiPickerCoordinator::picked, [&](const QString &text) {
        picked << text;
    });
    coordinator.install(field);
    EXPECT_TRUE(coordinator.didInstall);
    EXPECT_EQ(coordinator.field, field);

    field->setText(QStringLiteral("  \n "));
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(field->text(), QStringLiteral("  \n "));

    field->setText(QStringLiteral("a\U0001F680"));
    EXPECT_EQ(picked, QStringList{QStringLiteral("\U0001F680")});
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_NE(window.focusWidget(), field);

    field->setText(QStringLiteral("hello"));
    EXPECT_EQ(picked.last(), QStringLiteral("h"));

    // Notices from anything but a text field are ignored.
    QObject other;
    coordinator.controlTextDidChange(&other);
    EXPECT_EQ(picked.size(), 2);
}

TEST(EmojiPickerBridgeTest, TheFocusedWidgetTellsWhetherAPlayerHasTheKeyboard)
{
    QWidget window;
    auto *plain = new QLineEdit(&window);
    auto *player = new QLineEdit(&window);
    PresentationFocus::publish(player, true);
    window.show();
    QApplication::setActiveWindow(&window);
    plain->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), plain);
    EXPECT_FALSE(PresentationFocus::presentationInteractiveControlFocused());
    player->setFocus();
    EXPECT_EQ(PresentationFocus::presentationInteractiveControlFocused(), true);
}
