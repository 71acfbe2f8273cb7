#include "mindmap/store/VuvudiriziKeyRouter.h"

#include <cmath>

#include <QKeyEvent>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"

namespace {

using Key = VuvudiriziKeyRouter::Key;
using Mods = VuvudiriziKeyRouter::Modifiers;

enum Codigo : quint16 {
    kS = 1,
    kZ = 6,
    kR = 15,
    kRetorno = 36,
    kPonto = 47,
    kTab = 48,
    kEspaco = 49,
    kApagar = 51,
    kEsc = 53,
    kEsquerda = 123,
    kDireita = 124,
    kBaixo = 125,
    kCima = 126,
};

Key tecla(quint16 code, const QString &characters = {})
{
    return Key::make(code, characters);
}

Key letra(const QString &characters)
{
    return Key::make(std::nullopt, characters);
}

const Mods nada{};
const Mods cmd{true, false, false, false};
const Mods cmdShift{true, false, true, false};
const Mods cmdOpt{true, true, false, false};
const Mods cmdCtrl{true, false, false, true};
const Mods opt{false, true, false, false};
const Mods optShift{false, true, true, false};
const Mods shift{false, false, true, false};
const Mods ctrl{false, false, false, true};

// What a key may have changed; a key that is not handled changes none of it.
struct Estado
{
    VuvudiriziNode root;
    std::optional<QUuid> selected;
    std::optional<QUuid> editing;
    QString draft;
    double zoom;
    bool focus;
    quint64 history;
    bool operator==(const Estado &) const = default;
};

Estado estadoDe(const VuvudiriziStore &s)
{
    return {s.root(),
            s.selectedID(),
            s.editingID(),
            s.editingDraft(),
            s.zoomScale(),
            s.isFocusMode(),
            s.historyEpoch()};
}

class VuvudiriziKeyRouterTest : public LojaDeTesteBase
{
protected:
    // The file actions, each leaving its name in `chamadas`.
    VuvudiriziKeyRouter::FileActions acoes()
    {
        VuvudiriziKeyRouter::FileActions a;
        a.commandS = [this](bool withShift) {
            chamadas << (withShift ? QStringLiteral("S+shift") : QStringLiteral("S"));
        };
        a.commandO = [this] { chamadas << QStringLiteral("O"); };
        a.commandN = [this] { chamadas << QStringLiteral("N"); };
        a.commandT = [this] { chamadas << QStringLiteral("T"); };
        a.commandW = [this] { chamadas << QStringLiteral("W"); };
        a.commandSlash = [this] { chamadas << QStringLiteral("/"); };
        return a;
    }
    QStringList chamadas;
};

using Verificacao = std::function<bool(const VuvudiriziStore &, const QStringList &)>;

struct Caso
{
    const char *nome;
    Key key;
    Mods mods;
    bool inTextField;
    bool editing; // a title edit open on A (1) before the key
    bool withActions;
    bool handled;
    Verificacao check; // none: nothing changed
    int selected = 2;
};

bool editando(const VuvudiriziStore &s, int n)
{
    return s.editingID() == idDeTeste(n);
}

TEST_F(VuvudiriziKeyRouterTest, EachKeyReachesItsCommandInTheRulesOrder)
{
    const auto filhos = [](const VuvudiriziStore &s, int n) {
        const std::optional<VuvudiriziNode> node = s.node(idDeTeste(n));
        return node ? int(node->children.size()) : -1;
    };
    const auto indice
        = [](const VuvudiriziStore &s, int n) { return s.siblingIndex(idDeTeste(n)).value_or(-1); };
    const auto chamou = [](const char *name) {
        return [name](const VuvudiriziStore &, const QStringList &calls) {
            return calls == QStringList{QString::fromLatin1(name)};
        };
    };
    const Caso casos[] = {
        // Command-slash and Tab come first, in every mode.
        {"cmd-slash without actions", letra("/"), cmd, false, false, false, false, {}},
        {"cmd-slash", letra("/"), cmd, false, false, true, true, chamou("/")},
        {"cmd-slash while editing", letra("/"), cmd, false, true, true, true, chamou("/")},
        {"tab adds a child",
         tecla(kTab, "\t"),
         nada,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) {
             return filhos(s, 2) == 1 && s.isEditing();
         }},
        {"tab while editing",
         tecla(kTab, "\t"),
         nada,
         false,
         true,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) {
             return filhos(s, 1) == 3 && titulo(s, 1) == QStringLiteral("A");
         }},
        {"option-tab inserts a parent",
         tecla(kTab, "\t"),
         opt,
         true,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.parentID(idDeTeste(2)) != idDeTeste(0);
         }},
        // The same where Alt+Tab never reaches the application, also while editing.
        {"shift-option-return inserts a parent",
         tecla(kRetorno, "\r"),
         optShift,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             const std::optional<QUuid> pai = s.parentID(idDeTeste(2));
             return pai && *pai != idDeTeste(0) && s.parentID(*pai) == idDeTeste(0)
                    && s.editingID() == pai;
         }},
        {"shift-option-return while editing",
         tecla(kRetorno, "\r"),
         optShift,
         true,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.parentID(idDeTeste(1)) != idDeTeste(0) && s.node(idDeTeste(1));
         },
         1},
        {"control-tab", tecla(kTab, "\t"), ctrl, false, false, false, false, {}},
        {"command-tab while editing", tecla(kTab, "\t"), cmd, false, true, false, false, {}},
        // Command alone (Shift allowed).
        {"cmd-up moves up",
         tecla(kCima),
         cmd,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) { return indice(s, 2) == 0; }},
        {"cmd-down moves down",
         tecla(kBaixo),
         cmd,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) { return indice(s, 2) == 2; }},
        {"cmd-right indents",
         tecla(kDireita),
         cmd,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.parentID(idDeTeste(2)) == idDeTeste(1);
         }},
        {"cmd-return edits the whole title",
         tecla(kRetorno, "\r"),
         cmd,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return editando(s, 2) && s.editingSelectAll();
         }},
        {"cmd-option-return edits too",
         tecla(kRetorno, "\r"),
         cmdOpt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return editando(s, 2); }},
        {"cmd-r selects the root",
         tecla(kR, "r"),
         cmd,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.selectedID() == idDeTeste(0);
         }},
        {"cmd-option-r is no letter command",
         tecla(kR, "r"),
         cmdOpt,
         false,
         false,
         false,
         false,
         {}},
        {"cmd-f", letra("f"), cmd, false, false, true, false, {}},
        {"cmd-shift-f toggles focus",
         letra("F"),
         cmdShift,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return s.isFocusMode(); }},
        {"cmd-s without actions", tecla(kS, "s"), cmd, false, false, false, false, {}},
        {"cmd-s", tecla(kS, "s"), cmd, false, false, true, true, chamou("S")},
        {"cmd-shift-s", tecla(kS, "S"), cmdShift, false, false, true, true, chamou("S+shift")},
        {"cmd-option-s", tecla(kS, "s"), cmdOpt, false, false, true, true, chamou("S")},
        {"cmd-control-s", tecla(kS, "s"), cmdCtrl, false, false, true, true, chamou("S")},
        {"cmd-o without actions", letra("o"), cmd, false, false, false, false, {}},
        {"cmd-o", letra("o"), cmd, false, false, true, true, chamou("O")},
        {"cmd-n without actions", letra("n"), cmd, false, false, false, false, {}},
        {"cmd-n", letra("n"), cmd, false, false, true, true, chamou("N")},
        {"cmd-shift-n", letra("N"), cmdShift, false, false, true, false, {}},
        {"cmd-option-n", letra("n"), cmdOpt, false, false, true, false, {}},
        {"cmd-t without actions", letra("t"), cmd, false, false, false, false, {}},
        {"cmd-t", letra("t"), cmd, false, false, true, true, chamou("T")},
        {"cmd-w without actions", letra("w"), cmd, false, false, false, false, {}},
        {"cmd-w", letra("w"), cmd, false, false, true, true, chamou("W")},
        {"cmd-q", letra("q"), cmd, false, false, true, false, {}},
        // Option without Command or Control.
        {"option-period folds",
         tecla(kPonto, QStringLiteral("\u2265")),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.node(idDeTeste(3))->isExpanded;
         },
         3},
        {"option-return adds a sibling above",
         tecla(kRetorno, "\r"),
         opt,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) { return indice(s, 2) == 2; }},
        {"option-delete deletes the node alone",
         tecla(kApagar),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return !s.node(idDeTeste(2)); }},
        {"option-up nudges",
         tecla(kCima),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.node(idDeTeste(2))->offsetY == -10.0;
         }},
        {"option-right nudges",
         tecla(kDireita),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.node(idDeTeste(2))->offsetX == 10.0;
         }},
        {"option-r resets the position",
         letra("R"),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.node(idDeTeste(3))->hasManualPosition();
         },
         3},
        {"option-escape clears the selection",
         tecla(kEsc),
         opt,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.selectedID() && s.selectedIDs().isEmpty();
         }},
        {"option-x", letra("x"), opt, false, false, false, false, {}},
        // No Command; no Option, or Control.
        {"shift-return adds a main branch",
         tecla(kRetorno, "\r"),
         shift,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) { return filhos(s, 0) == 4; }},
        {"return adds a sibling below",
         tecla(kRetorno, "\r"),
         nada,
         false,
         false,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) {
             return filhos(s, 0) == 4 && indice(s, 2) == 1 && s.isEditing();
         }},
        {"up navigates",
         tecla(kCima),
         nada,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.selectedID() == idDeTeste(1);
         }},
        {"control-down navigates",
         tecla(kBaixo),
         ctrl,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.selectedID() == idDeTeste(3);
         }},
        {"delete deletes the subtree",
         tecla(117),
         nada,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return !s.node(idDeTeste(2)); }},
        {"escape clears the selection",
         tecla(kEsc),
         nada,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return !s.selectedID(); }},
        {"control-a", letra("a"), ctrl, false, false, false, false, {}},
        {"space edits without replacing",
         tecla(kEspaco, " "),
         nada,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return editando(s, 2) && s.editingDraft() == "B" && !s.editingSelectAll()
                    && titulo(s, 2) == "B";
         }},
        {"a letter replaces the title",
         letra(QStringLiteral("é")),
         nada,
         false,
         false,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return editando(s, 2) && s.editingDraft() == QStringLiteral("é")
                    && titulo(s, 2) == QStringLiteral("é");
         }},
        {"a private-use character",
         letra(QStringLiteral("\uF700")),
         nada,
         false,
         false,
         false,
         false,
         {}},
        {"a control character",
         letra(QStringLiteral("\x01")),
         nada,
         false,
         false,
         false,
         false,
         {}},
        {"no characters", Key::make(std::nullopt), nada, false, false, false, false, {}},
        // Text mode: a title edit is open or the key comes from a text field.
        {"cmd-up while editing does nothing", tecla(kCima), cmd, false, true, false, true, {}},
        {"control-left while editing", tecla(kEsquerda), ctrl, false, true, false, false, {}},
        {"cmd-return commits",
         tecla(kRetorno, "\r"),
         cmd,
         false,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return !s.isEditing(); }},
        {"option-return adds a sibling above the edited node",
         tecla(kRetorno, "\r"),
         opt,
         false,
         true,
         false,
         true,
         [&](const VuvudiriziStore &s, const QStringList &) { return indice(s, 1) == 1; }},
        {"shift-return adds a line break",
         tecla(kRetorno, "\r"),
         shift,
         false,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.editingDraft() == "A\n" && titulo(s, 1) == "A\n";
         }},
        {"shift-return in the title field",
         tecla(kRetorno, "\r"),
         shift,
         true,
         true,
         false,
         false,
         {}},
        {"return commits",
         tecla(76, "\r"),
         nada,
         false,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) { return !s.isEditing(); }},
        {"escape cancels",
         tecla(kEsc),
         nada,
         true,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.isEditing() && s.selectedID() == idDeTeste(1);
         }},
        {"down navigates from the title field",
         tecla(kBaixo),
         shift,
         true,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.isEditing() && s.selectedID() == idDeTeste(2);
         }},
        {"left in the title field", tecla(kEsquerda), nada, true, true, false, false, {}},
        {"option-period commits and folds",
         tecla(kPonto, "."),
         opt,
         false,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return !s.isEditing() && !s.node(idDeTeste(1))->isExpanded;
         }},
        {"delete with a draft", tecla(kApagar), nada, false, true, false, false, {}},
        {"typing in the title field", letra("x"), nada, true, true, false, false, {}},
        {"cmd-z in text mode", tecla(kZ, "z"), cmd, false, true, false, false, {}},
        {"cmd-s in a text field", tecla(kS, "s"), cmd, true, false, true, false, {}},
        {"a private-use character while editing",
         letra(QStringLiteral("\uF700")),
         nada,
         false,
         true,
         false,
         false,
         {}},
        {"typing into the draft",
         letra("x"),
         shift,
         false,
         true,
         false,
         true,
         [](const VuvudiriziStore &s, const QStringList &) {
             return s.editingDraft() == "Ax" && titulo(s, 1) == "Ax";
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        VuvudiriziNode tree = arvoreDeTeste();
        tree.children[2].offsetX = 5; // C is placed by hand
        const auto s = loja(tree);
        s->select(idDeTeste(c.selected));
        if (c.editing)
            s->beginEditing(idDeTeste(1));
        const Estado antes = estadoDe(*s);
        const std::optional<VuvudiriziKeyRouter::FileActions> actions
            = c.withActions ? std::optional(acoes()) : std::nullopt;
        EXPECT_EQ(VuvudiriziKeyRouter::handle(*s, c.key, c.mods, c.inTextField, actions),
                  c.handled);
        if (c.check)
            EXPECT_TRUE(c.check(*s, chamadas));
        else
            EXPECT_TRUE(estadoDe(*s) == antes && chamadas.isEmpty());
    }
}

TEST_F(VuvudiriziKeyRouterTest, UndoAndRedoOnlyOutsideTextMode)
{
    const auto s = loja();
    s->rename(idDeTeste(2), QStringLiteral("B2"));
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, tecla(kZ, "z"), cmd, false));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B"));
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, tecla(kZ, "Z"), cmdShift, false));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
    EXPECT_FALSE(VuvudiriziKeyRouter::handle(*s, tecla(kZ, "z"), cmd, true));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("B2"));
}

TEST_F(VuvudiriziKeyRouterTest, TypedCharactersAccumulateAndReturnCommits)
{
    const auto s = loja();
    s->select(idDeTeste(2));
    for (const QString &c : {QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("w")})
        EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(c), nada, false));
    EXPECT_EQ(s->editingDraft(), QStringLiteral("new"));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("new"));
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral(" ")), nada, false));
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("!")), nada, false));
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("new !"));
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, tecla(kRetorno, "\r"), nada, false));
    EXPECT_FALSE(s->isEditing());
    EXPECT_EQ(titulo(*s, 2), QStringLiteral("new !"));
    EXPECT_EQ(s->undoManager().undoActionName(), QStringLiteral("Rename"));
}

TEST_F(VuvudiriziKeyRouterTest, TitleTypingTakesLettersNumbersPunctuationSymbolsAndSpace)
{
    const struct
    {
        const char *nome;
        const char16_t *texto;
        bool digita;
    } casos[] = {
        {"every kind of letter", u"Aa\u01C5\u02B0\u4E2D", true},
        {"digits, letter numbers and fractions", u"7\u216B\u00BD", true},
        {"punctuation of every kind", u"_-()\u00AB\u00BB!", true},
        {"symbols of every kind", u"+$^\u00A9", true},
        {"a plain space among them", u"a b", true},
        {"a letter outside the basic plane", u"\U0001D400", true},
        {"a combining mark", u"e\u0301", false},
        {"a tab", u"\t", false},
        {"a no-break space", u"\u00A0", false},
        {"a line separator", u"\u2028", false},
        {"a zero-width joiner", u"\u200D", false},
        {"a private-use character", u"\uE000", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = loja();
        s->select(idDeTeste(2));
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(VuvudiriziKeyRouter::handle(*s, letra(texto), nada, false), c.digita);
        EXPECT_EQ(s->editingDraft(), c.digita ? texto : QString());
    }
}

TEST_F(VuvudiriziKeyRouterTest, ZoomKeysMultiplyWithinTheClampAndCommandZeroResets)
{
    const auto s = loja();
    double expected = 1.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("=")), cmd, false));
        expected *= 1.15;
        EXPECT_DOUBLE_EQ(s->zoomScale(), expected);
    }
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("0")), cmd, false));
    EXPECT_EQ(s->zoomScale(), 1.0);
    for (int i = 0; i < 20; ++i)
        VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("+")), cmdShift, false);
    EXPECT_EQ(s->zoomScale(), CanvasViewportState::maximumZoom);
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("-")), cmd, false));
    EXPECT_DOUBLE_EQ(s->zoomScale(), 3.0 / 1.15);
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("0")), cmd, false));
    EXPECT_EQ(s->zoomScale(), 1.0);
    for (int i = 0; i < 20; ++i)
        VuvudiriziKeyRouter::handle(*s, letra(QStringLiteral("_")), cmdShift, false);
    EXPECT_EQ(s->zoomScale(), CanvasViewportState::minimumZoom);
}

TEST_F(VuvudiriziKeyRouterTest, AQtKeyEventReadsThroughTheKeyTable)
{
    const auto s = loja();
    int saves = 0;
    bool withShift = true;
    VuvudiriziKeyRouter::FileActions actions;
    actions.commandS = [&](bool shiftHeld) {
        ++saves;
        withShift = shiftHeld;
    };
    // Ctrl puts a control character into the event's own text.
    const QKeyEvent ctrlAltS(
        QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\x13"));
    const Key key = Key::from(ctrlAltS);
    EXPECT_EQ(key.keyCode, std::optional<quint16>(kS));
    EXPECT_EQ(key.characters, QStringLiteral("s"));
    const Mods mods = Mods::from(ctrlAltS);
    EXPECT_TRUE(mods.command && mods.option && !mods.shift && !mods.control);
    EXPECT_TRUE(VuvudiriziKeyRouter::handle(*s, key, mods, false, actions));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(withShift);

    const QKeyEvent forwardDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(Key::from(forwardDelete).isDelete);
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r");
    EXPECT_TRUE(Key::from(enter).isReturn);
    const QKeyEvent metaPeriod(QEvent::KeyPress, Qt::Key_Period, Qt::MetaModifier, ".");
    EXPECT_EQ(Key::from(metaPeriod).keyCode, std::optional<quint16>(kPonto));
    EXPECT_TRUE(Mods::from(metaPeriod).control);
}

} // namespace
