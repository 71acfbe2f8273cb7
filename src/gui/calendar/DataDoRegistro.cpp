#include "gui/calendar/DataDoRegistro.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "base/config/Idioma.h"
#include "base/config/Traducao.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/Disposicao.h"

DataDoRegistro::DataDoRegistro(const QDateTime &inicial,
                               bool mudada,
                               std::function<void(const std::optional<QDateTime> &)> aoGravar,
                               std::function<void()> aoCancelar,
                               QWidget *parent)
    : QWidget(parent)
    , m_inicial(inicial.toLocalTime())
    , m_data(m_inicial)
    , m_aoGravar(std::move(aoGravar))
    , m_aoCancelar(std::move(aoCancelar))
{
    setObjectName(QStringLiteral("dataDoRegistro"));
    const QLocale locale = Idioma::localeDaInterface();
    setLocale(locale);
    setFixedWidth(260);
    auto *coluna = Disposicao::emColuna(this, {14, 14, 14, 14}, 10);

    auto *titulo = new QLabel(traduzido(QStringLiteral("Data e hora do registro")), this);
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setFont(Composicao::fonte(13, QFont::DemiBold));
    coluna->addWidget(titulo);

    m_calendario = new QCalendarWidget(this);
    m_calendario->setObjectName(QStringLiteral("calendario"));
    m_calendario->setLocale(locale);
    m_calendario->setFirstDayOfWeek(Idioma::primeiroDiaDaSemana());
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendario->setSelectedDate(m_data.date());
    // The calendar changes the day and keeps the time.
    connect(m_calendario, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate dia = m_calendario->selectedDate();
        if (dia.isValid() && dia != m_data.date())
            setData(QDateTime(dia, m_data.time()));
    });
    coluna->addWidget(m_calendario);

    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(traduzido(QStringLiteral("Hora")), this);
    Composicao::pintarTexto(rotulo, Composicao::secundaria(palette()));
    linha->addWidget(rotulo);
    m_hora = new QTimeEdit(this);
    m_hora->setObjectName(QStringLiteral("hora"));
    m_hora->setLocale(locale);
    m_hora->setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
    m_hora->setTime(m_data.time());
    // The field changes the hour and minute and keeps the day (and the seconds it had).
    connect(m_hora, &QTimeEdit::timeChanged, this, [this](const QTime &t) {
        const QTime atual = m_data.time();
        if (t.hour() == atual.hour() && t.minute() == atual.minute())
            return;
        setData(
            QDateTime(m_data.date(), QTime(t.hour(), t.minute(), atual.second(), atual.msec())));
    });
    linha->addWidget(m_hora);
    linha->addStretch(1);
    coluna->addLayout(linha);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(traduzido(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setFont(Composicao::fonte(11));
        b->setAutoDefault(false);
        return b;
    };
    if (mudada) {
        m_voltar = botao(QStringLiteral("Voltar à original"), "voltar");
        connect(m_voltar, &QPushButton::clicked, this, [this] { m_aoGravar(std::nullopt); });
        botoes->addWidget(m_voltar);
    }
    botoes->addStretch(1);
    m_cancelar = botao(QStringLiteral("Cancelar"), "cancelar");
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_aoCancelar(); });
    botoes->addWidget(m_cancelar);
    m_guardar = botao(QStringLiteral("Guardar"), "guardar");
    m_guardar->setDefault(true);
    connect(m_guardar, &QPushButton::clicked, this, [this] { m_aoGravar(m_data.toUTC()); });
    botoes->addWidget(m_guardar);
    coluna->addLayout(botoes);
    atualizar();
}

void DataDoRegistro::setData(const QDateTime &data)
{
    const QDateTime local = data.toLocalTime();
    if (local == m_data)
        return;
    m_data = local;
    if (m_calendario->selectedDate() != m_data.date())
        m_calendario->setSelectedDate(m_data.date());
    if (m_hora->time().hour() != m_data.time().hour()
        || m_hora->time().minute() != m_data.time().minute())
        m_hora->setTime(m_data.time());
    atualizar();
}

void DataDoRegistro::atualizar()
{
    m_guardar->setEnabled(m_data != m_inicial);
}

void DataDoRegistro::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_aoCancelar();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_guardar->isEnabled())
            m_aoGravar(m_data.toUTC());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
