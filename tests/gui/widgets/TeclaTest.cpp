#include "gui/widgets/Tecla.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "base/core/TeclaDaApi.h"

TEST(TeclaTest, ReadsQtKeyEventsWithCtrlAsCommandAndMetaAsControl)
{
    struct Caso
    {
        int key;
        Qt::KeyboardModifiers mods;
        QString texto;
        int codigo;
        QString letra;
        bool command;
        bool control;
        bool option;
        bool shift;
    };
    const Caso casos[] = {
        {Qt::Key_J,
         Qt::NoModifier,
         QStringLiteral("j"),
         38,
         QStringLiteral("j"),
         false,
         false,
         false,
         false},
        {Qt::Key_J,
         Qt::ShiftModifier,
         QStringLiteral("J"),
         38,
         QStringLiteral("J"),
         false,
         false,
         false,
         true},
        // Ctrl types a control character; the letter stays the letter.
        {Qt::Key_Z,
         Qt::ControlModifier,
         QStringLiteral("\x1a"),
         6,
         QStringLiteral("z"),
         true,
         false,
         false,
         false},
        {Qt::Key_Z,
         Qt::ControlModifier | Qt::ShiftModifier,
         QStringLiteral("\x1a"),
         6,
         QStringLiteral("Z"),
         true,
         false,
         false,
         true},
        {Qt::Key_N,
         Qt::MetaModifier,
         QString(),
         45,
         QStringLiteral("n"),
         false,
         true,
         false,
         false},
        {Qt::Key_T,
         Qt::AltModifier,
         QStringLiteral("t"),
         17,
         QStringLiteral("t"),
         false,
         false,
         true,
         false},
        {Qt::Key_BracketLeft,
         Qt::ControlModifier,
         QStringLiteral("\x1b"),
         33,
         QStringLiteral("["),
         true,
         false,
         false,
         false},
        {Qt::Key_Return,
         Qt::NoModifier,
         QStringLiteral("\r"),
         36,
         QStringLiteral("\r"),
         false,
         false,
         false,
         false},
        {Qt::Key_Enter,
         Qt::KeypadModifier,
         QStringLiteral("\r"),
         76,
         QStringLiteral("\r"),
         false,
         false,
         false,
         false},
        {Qt::Key_Escape,
         Qt::NoModifier,
         QStringLiteral("\x1b"),
         53,
         QStringLiteral("\x1b"),
         false,
         false,
         false,
         false},
        {Qt::Key_Backtab,
         Qt::ShiftModifier,
         QString(),
         48,
         QStringLiteral("\t"),
         false,
         false,
         false,
         true},
        {Qt::Key_Down, Qt::NoModifier, QString(), 125, QString(), false, false, false, false},
        {Qt::Key_Question,
         Qt::ShiftModifier,
         QStringLiteral("?"),
         -1,
         QStringLiteral("?"),
         false,
         false,
         false,
         true},
        {Qt::Key_Space,
         Qt::NoModifier,
         QStringLiteral(" "),
         49,
         QStringLiteral(" "),
         false,
         false,
         false,
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::number(c.key, 16).toStdString());
        const QKeyEvent evento(QEvent::KeyPress, c.key, c.mods, c.texto);
        const Tecla t = Tecla::doEvento(evento);
        EXPECT_EQ(t.codigo, c.codigo);
        EXPECT_EQ(t.letra, c.letra);
        EXPECT_EQ(t.caracteres, c.texto);
        EXPECT_EQ(t.mods.command, c.command);
        EXPECT_EQ(t.mods.control, c.control);
        EXPECT_EQ(t.mods.option, c.option);
        EXPECT_EQ(t.mods.shift, c.shift);
    }
}

TEST(TeclaTest, KeyCodesAndQtKeysMeetInOneTable)
{
    for (const int codigo : {0, 17, 36, 48, 49, 51, 53, 76, 123, 124, 125, 126}) {
        SCOPED_TRACE(codigo);
        const std::optional<int> qt = Teclas::qtDe(codigo);
        ASSERT_TRUE(qt);
        EXPECT_EQ(Teclas::codigoDe(*qt), codigo);
    }
    EXPECT_FALSE(Teclas::qtDe(10));
    EXPECT_EQ(Teclas::codigoDe(Qt::Key_F13), Tecla::nenhum);
    EXPECT_EQ(Tecla::letraSimples(QStringLiteral("G")).codigo, 5);
    EXPECT_TRUE(Tecla::letraSimples(QStringLiteral("G")).mods.shift);
}

TEST(TeclaTest, PrintableTextRefusesControlAndFunctionKeyCharacters)
{
    EXPECT_TRUE(Teclas::textoImprimivel(QStringLiteral("a")));
    EXPECT_TRUE(Teclas::textoImprimivel(QStringLiteral("ç")));
    EXPECT_FALSE(Teclas::textoImprimivel(QString()));
    EXPECT_FALSE(Teclas::textoImprimivel(QStringLiteral("\x01")));
    EXPECT_FALSE(Teclas::textoImprimivel(QString(QChar(0xF700))));
}

TEST(TeclaTest, KeysOfTheApiRouteReadAsTheWindowsKeys)
{
    const Tecla esc = Tecla::daApi(TeclaDaApi::de(QStringLiteral("esc"), false, false, false));
    EXPECT_EQ(esc.codigo, Tecla::esc);
    EXPECT_TRUE(esc.letra.isEmpty());
    const Tecla z = Tecla::daApi(TeclaDaApi::de(QStringLiteral("z"), true, true, false));
    EXPECT_EQ(z.codigo, 6);
    EXPECT_EQ(z.letraMinuscula(), QStringLiteral("z"));
    EXPECT_TRUE(z.mods.command);
    EXPECT_TRUE(z.mods.shift);
    const Tecla g = Tecla::daApi(TeclaDaApi::de(QStringLiteral("G"), false, false, false));
    EXPECT_EQ(g.letra, QStringLiteral("G"));
    EXPECT_TRUE(g.mods.shift);
    EXPECT_EQ(Tecla::daApi(TeclaDaApi::de(QStringLiteral("espaco"), false, false, false)).letra,
              QStringLiteral(" "));
}
