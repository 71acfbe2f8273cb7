#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PlanejamentoDeTeste.h"
#include "base/config/Traducao.h"
#include "gui/planner/NovoEventoNaAgenda.h"
#include "gui/widgets/PainelModal.h"
#include "support/AteQue.h"

namespace {

QString ate(const char *hora)
{
    return ::tr(QStringLiteral("até %@"), QString::fromLatin1(hora));
}

const char *kAgendas = R"([{"id":"t","summary":"Trabalho","primary":true,"writable":true},)"
                       R"({"id":"p","summary":"Agenda Pessoal","writable":true}])";

class FormularioDoEventoTest : public PlanejamentoDeTeste
{
protected:
    // The form in a modal panel of its own, as the planner shows it, with the keyboard.
    NovoEventoNaAgenda &formulario(PlanejamentoModelo &m, const RascunhoDeEvento &r)
    {
        m.setNovoEvento(r);
        painel = std::make_unique<PainelModal>();
        auto *f = new NovoEventoNaAgenda(m, r);
        painel->mostrar(f);
        painel->painel()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(painel->painel(), kPrazoDeTesteMs));
        processar();
        return *f;
    }
    void TearDown() override
    {
        painel.reset();
        PlanejamentoDeTeste::TearDown();
    }
    static RascunhoDeEvento novo(int inicio = 600, int duracao = 30)
    {
        RascunhoDeEvento r;
        r.inicio = inicio;
        r.duracao = duracao;
        return r;
    }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo)
            alvo = QApplication::activeWindow();
        QTest::keyClick(alvo, k, mods);
        processar();
    }

    std::unique_ptr<PainelModal> painel;
};

} // namespace

TEST(NovoEventoNaAgenda, StartsAndLengthsReadAsTheFormPromises)
{
    const struct
    {
        const char *texto;
        std::optional<int> minutos;
    } inicios[] = {{"7", 420},
                   {"07h", 420},
                   {"7:05", 425},
                   {"705", 425},
                   {"2359", 1439},
                   {"14h30", 870},
                   {"0", 0},
                   {"960", {}},
                   {"2500", {}},
                   {"12:345", {}},
                   {"24", {}},
                   {"9h5", {}},
                   {"", {}},
                   {"abc", {}}};
    for (const auto &c : inicios) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(NovoEventoNaAgenda::lerInicio(QString::fromUtf8(c.texto)), c.minutos);
    }
    const struct
    {
        const char *texto;
        std::optional<qint64> minutos;
    } duracoes[] = {{"45 min", 45},
                    {"45m", 45},
                    {"1h30", 130},
                    {"0", {}},
                    {"", {}},
                    {"99999999999999999999", {}},
                    {"9223372036854775807", Q_INT64_C(9223372036854775807)}};
    for (const auto &c : duracoes) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(NovoEventoNaAgenda::lerDuracao(QString::fromUtf8(c.texto)), c.minutos);
    }
    EXPECT_EQ(NovoEventoNaAgenda::fimMostrado(1350, 240), ate("23:59"));
    EXPECT_EQ(NovoEventoNaAgenda::fimMostrado(600, Q_INT64_C(9223372036854775807)), ate("23:59"));
    EXPECT_EQ(NovoEventoNaAgenda::fimMostrado(480, 45), ate("08:45"));
}

TEST_F(FormularioDoEventoTest, TabWalksTheRingAndShiftTabFromNothingGoesToTheStart)
{
    PlanejamentoModelo &m = abrir();
    NovoEventoNaAgenda &f = formulario(m, novo());
    EXPECT_EQ(f.campo(), NovoEventoNaAgenda::Campo::titulo);
    EXPECT_EQ(f.campoDoInicio()->text(), QStringLiteral("10:00"));
    EXPECT_EQ(f.campoDaDuracao()->text(), QStringLiteral("30"));
    EXPECT_EQ(f.fim()->text(), ate("10:30"));

    using C = NovoEventoNaAgenda::Campo;
    for (const C esperado : {C::livre, C::inicio, C::duracao, C::titulo}) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(f.campo(), esperado);
    }
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.campo(), C::duracao);

    f.setFocus();
    processar();
    ASSERT_FALSE(f.campo());
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.campo(), C::inicio);

    // Space on "Livre" ticks it.
    f.focar(C::livre);
    tecla(Qt::Key_Space);
    EXPECT_TRUE(f.rascunho().livre);
}

TEST_F(FormularioDoEventoTest, ReturnOnAnInvalidFormBeepsAndFocusesWhatIsMissing)
{
    PlanejamentoModelo &m = abrir();
    NovoEventoNaAgenda &f = formulario(m, novo());
    EXPECT_FALSE(f.botaoGravar()->isEnabled());
    QTest::keyClicks(f.campoDoTitulo(), QStringLiteral("   "));
    f.campoDoInicio()->setText(QStringLiteral("25h"));
    f.focar(NovoEventoNaAgenda::Campo::duracao);
    tecla(Qt::Key_Return);
    EXPECT_EQ(bipesDoSistema, 1);
    EXPECT_EQ(f.campo(), NovoEventoNaAgenda::Campo::titulo);
    EXPECT_FALSE(f.fim()->isVisible());

    QTest::keyClicks(f.campoDoTitulo(), QStringLiteral("Dentista"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(bipesDoSistema, 2);
    EXPECT_EQ(f.campo(), NovoEventoNaAgenda::Campo::inicio);
    EXPECT_TRUE(m.novoEvento());
    EXPECT_TRUE(m.plano().blocos.isEmpty());
}

TEST_F(FormularioDoEventoTest, ANewEventWithACalendarGoesIntoThePlanAndIsRemembered)
{
    calendariosGravaveis(kAgendas);
    UserDefaults::setString(NovoEventoNaAgenda::kUltimoCalendario, QStringLiteral("p"));
    PlanejamentoModelo &m = abrir();
    NovoEventoNaAgenda &f = formulario(m, novo());
    // The remembered calendar is chosen, and "Principal" is gone once there is one.
    EXPECT_EQ(f.rascunho().calendario, QStringLiteral("p"));
    EXPECT_EQ(f.calendarios()->count(), 2);
    EXPECT_EQ(f.calendarios()->currentText(), QStringLiteral("Agenda Pessoal"));
    f.calendarios()->setCurrentIndex(0);
    emit f.calendarios()->activated(0);

    QTest::keyClicks(f.campoDoTitulo(), QStringLiteral("  Dentista "));
    f.campoDoInicio()->setText(QStringLiteral("2230"));
    f.campoDaDuracao()->setText(QStringLiteral("240"));
    EXPECT_EQ(f.fim()->text(), ate("23:59"));
    tecla(Qt::Key_Return);

    EXPECT_FALSE(m.novoEvento());
    ASSERT_EQ(m.plano().itens.size(), 1);
    EXPECT_EQ(m.plano().itens.first().titulo, QStringLiteral("Dentista"));
    const BlocoPlanejado b = m.plano().blocos.first();
    EXPECT_EQ(b.inicio, 1350);
    EXPECT_EQ(b.duracao, 90);
    EXPECT_EQ(b.calendario, QStringLiteral("t"));
    EXPECT_EQ(UserDefaults::string(NovoEventoNaAgenda::kUltimoCalendario), QStringLiteral("t"));
    EXPECT_EQ(bipesDoSistema, 0);
}

TEST_F(FormularioDoEventoTest, AnEditKeepsItsCalendarAndEscapeLeavesWithoutSaving)
{
    calendariosGravaveis(kAgendas);
    PlanejamentoModelo &m = abrir();
    RascunhoDeEvento r = novo(540, 60);
    r.titulo = QStringLiteral("Tarefa");
    r.editando = QStringLiteral("tar-x");
    r.tituloFixo = true;
    r.calendarioFixo = true;
    r.calendario = QStringLiteral("outra");
    NovoEventoNaAgenda &f = formulario(m, r);
    EXPECT_EQ(f.rascunho().calendario, QStringLiteral("outra"));
    EXPECT_EQ(f.calendarios()->currentText(), QStringLiteral("outra"));
    EXPECT_FALSE(f.calendarios()->isEnabled());
    EXPECT_FALSE(f.campoDoTitulo()->isEnabled());
    EXPECT_EQ(f.campo(), NovoEventoNaAgenda::Campo::inicio);
    EXPECT_EQ(f.botaoGravar()->text(), QStringLiteral("Guardar"));

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m.novoEvento());
    EXPECT_FALSE(UserDefaults::contains(NovoEventoNaAgenda::kUltimoCalendario));
}
