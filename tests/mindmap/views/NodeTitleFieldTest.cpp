#include "mindmap/views/NodeTitleField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace {

// A field in a shown window, with its callbacks counted.
class NodeTitleFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 120);
        field = new NodeTitleField(&window);
        field->setGeometry(10, 10, 200, 90);
        window.show();
        give(QStringLiteral("Plan"), 1);
        QCoreApplication::processEvents();
    }

    NodeTitleField::Value value(const QString &text, int nonce)
    {
        NodeTitleField::Value v;
        v.text = text;
        v.placeholder = QStringLiteral("New node");
        v.font = QFont(QStringLiteral("Sans"), 14);
        v.textColor = Qt::black;
        v.placeholderColor = Qt::gray;
        v.focusNonce = nonce;
        v.selectAllOnFocus = false;
        v.setText = [this](const QString &t) { binding = t; };
        v.onTextChange = [this](const QString &t) { changes << t; };
        v.onCancel = [this] { ++cancels; };
        v.onBackspaceWhenEmpty = [this] { ++blankBackspaces; };
        return v;
    }
    void give(const QString &text, int nonce)
    {
        binding = text;
        field->updateValue(value(text, nonce));
    }

    QWidget window;
    NodeTitleField *field = nullptr;
    QString binding;
    QStringList changes;
    int cancels = 0;
    int blankBackspaces = 0;
};

} // namespace

TEST_F(NodeTitleFieldTest, KeysThatWouldLeaveTheLineChangeNothing)
{
    QTextCursor c = field->textCursor();
    c.setPosition(2);
    field->setTextCursor(c);
    for (const Qt::Key key :
         {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        QTest::keyClick(field, key);
        EXPECT_EQ(field->toPlainText(), QStringLiteral("Plan"));
        EXPECT_EQ(field->textCursor().position(), 2);
    }
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Plan"));
}

TEST_F(NodeTitleFieldTest, BackspaceOnABlankTextAsksToDeleteTheNode)
{
    give(QStringLiteral("   "), 2);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(blankBackspaces, 1);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("   "));

    give(QStringLiteral("ab"), 3);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(blankBackspaces, 1);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("a"));
    EXPECT_EQ(binding, QStringLiteral("a"));
}

TEST_F(NodeTitleFieldTest, PastedLineEndsAndTabsArrivePlain)
{
    give(QString(), 2);
    QMimeData pasted;
    pasted.setText(QStringLiteral("one\r\ntwo\tthree"));
    QApplication::clipboard()->setMimeData(new QMimeData);
    QApplication::clipboard()->setText(pasted.text());
    field->paste();
    const QString plain = QStringLiteral("one\ntwo three");
    EXPECT_EQ(field->toPlainText(), plain);
    EXPECT_EQ(binding, plain);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), plain);
    for (const QString &c : std::as_const(changes))
        EXPECT_FALSE(c.contains(u'\r') || c.contains(u'\t')) << c.toStdString();
}

TEST_F(NodeTitleFieldTest, ShiftReturnAddsALineAndTheFieldGrowsToThreeLines)
{
    QTest::keyClick(field, Qt::Key_End);
    const int oneLine = field->sizeHint().height();
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Plan\n"));
    EXPECT_EQ(binding, QStringLiteral("Plan\n"));
    EXPECT_GT(field->sizeHint().height(), oneLine);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    const int threeLines = field->sizeHint().height();
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Plan\n\n\n"));
    EXPECT_EQ(field->sizeHint().height(), threeLines);
    EXPECT_NEAR(threeLines, 3 * field->lineHeight(), 1);
    EXPECT_LE(field->maximumHeight(), int(3 * field->lineHeight() + 5));
}

TEST_F(NodeTitleFieldTest, AFocusRequestIsServedOnceOnTheNextTurn)
{
    give(QStringLiteral("Plan"), 5);
    NodeTitleField::Value v = value(QStringLiteral("Plan"), 5);
    v.selectAllOnFocus = true;
    field->updateValue(v);
    EXPECT_EQ(field->lastFocusNonce(), 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), field);

    // While the user types, an update that carries the same request keeps the typed text,
    // even with a binding that lags behind.
    QTest::keyClicks(field, QStringLiteral("xy"));
    const QString typed = field->toPlainText();
    field->updateValue(value(QStringLiteral("Plan"), 5));
    EXPECT_EQ(field->toPlainText(), typed);

    // A new request puts the caret after the last character.
    field->updateValue(value(QStringLiteral("Other"), 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Other"));
    EXPECT_EQ(field->textCursor().position(), 5);
    EXPECT_FALSE(field->textCursor().hasSelection());
}

TEST_F(NodeTitleFieldTest, PlaceholderAndTypographyComeFromTheValue)
{
    NodeTitleField::Value v = value(QString(), 2);
    v.textColor = QColor(200, 0, 0);
    v.placeholderColor = QColor(0, 0, 200, 115);
    v.font = QFont(QStringLiteral("Sans"), 20);
    field->updateValue(v);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("New node"));
    EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), QColor(0, 0, 200, 115));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(field->font(), v.font);
    EXPECT_EQ(field->frameShape(), QFrame::NoFrame);
}
