#include "gui/planner/NovoEventoNaAgenda.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "base/planner/PlanejamentoModelo.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/UserDefaults.h"

namespace {

constexpr int kUltimoMinuto = 1439;

QString soDigitos(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos.append(c);
    return digitos;
}

QString semBrancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    const auto branco = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (inicio < fim && branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && branco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// "Livre": a row that draws its own focus ring; Space or a click ticks it.
class LinhaLivre final : public QWidget
{
public:
    LinhaLivre(std::function<bool()> marcado, std::function<void()> alternar, QWidget *parent)
        : QWidget(parent)
        , m_marcado(std::move(marcado))
        , m_alternar(std::move(alternar))
    {
        setObjectName(QStringLiteral("livre"));
        setFocusPolicy(Qt::ClickFocus);
        auto *linha = Disposicao::emLinha(this, {4, 2, 4, 2}, 6);
        m_simbolo = new SimbolosDaJanela::Simbolo(
            QStringLiteral("square"), 13, PecasDoPlanejamento::secundaria(this), this);
        linha->addWidget(m_simbolo);
        linha->addWidget(
            new QLabel(traduzido(QStringLiteral("Livre — na agenda sem ocupar o horário")), this));
        linha->addStretch(1);
        atualizar();
    }

    void atualizar()
    {
        const bool sim = m_marcado();
        m_simbolo->setNome(sim ? QStringLiteral("checkmark.square.fill")
                               : QStringLiteral("square"));
        m_simbolo->setCor(sim ? PecasDoPlanejamento::acento(this)
                              : PecasDoPlanejamento::secundaria(this));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PecasDoPlanejamento::acento(this), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space) {
            m_alternar();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent *) override
    {
        setFocus(Qt::MouseFocusReason);
        m_alternar();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    std::function<bool()> m_marcado;
    std::function<void()> m_alternar;
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
};

} // namespace

std::optional<int> NovoEventoNaAgenda::lerInicio(const QString &texto)
{
    const QString digitos = soDigitos(texto);
    if (digitos.isEmpty() || digitos.size() > 4)
        return std::nullopt;
    bool ok = false;
    const int n = digitos.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int horas = digitos.size() >= 3 ? n / 100 : n;
    const int minutos = digitos.size() >= 3 ? n % 100 : 0;
    if (horas > 23 || minutos > 59)
        return std::nullopt;
    return horas * 60 + minutos;
}

std::optional<qint64> NovoEventoNaAgenda::lerDuracao(const QString &texto)
{
    const QString digitos = soDigitos(texto);
    if (digitos.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

QString NovoEventoNaAgenda::fimMostrado(int inicio, qint64 duracao)
{
    // Compared before adding, so no length overflows the sum.
    const int fim = duracao >= kUltimoMinuto - inicio ? kUltimoMinuto : int(inicio + duracao);
    return ::tr("até %@", PlanejamentoModelo::horaEMinuto(fim));
}

NovoEventoNaAgenda::NovoEventoNaAgenda(PlanejamentoModelo &modelo,
                                       const RascunhoDeEvento &rascunho,
                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_rascunho(rascunho)
{
    setObjectName(QStringLiteral("novoEventoNaAgenda"));
    setFixedWidth(460);
    auto *coluna = Disposicao::emColuna(this, {20, 20, 20, 20}, 12);

    const QString dia
        = Diario::tituloDoDia(modelo.dia());
    auto *titulo
        = CardParts::rotulo(rascunho.editando ? ::tr(QStringLiteral("Editar · %@"), dia)
                                              : ::tr(QStringLiteral("Novo evento · %@"), dia),
                            14,
                            palette().color(QPalette::WindowText),
                            this);
    titulo->setObjectName(QStringLiteral("tituloDoFormulario"));
    titulo->setFont(CardParts::fonte(this, 14, QFont::DemiBold));
    coluna->addWidget(titulo);

    m_titulo = new QLineEdit(rascunho.titulo, this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setPlaceholderText(traduzido(QStringLiteral("Título")));
    m_titulo->setEnabled(!rascunho.tituloFixo);
    connect(m_titulo, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_rascunho.titulo = t;
        atualizar();
    });
    coluna->addWidget(m_titulo);

    auto *livre = new LinhaLivre([this] { return m_rascunho.livre; },
                                 [this] {
                                     m_rascunho.livre = !m_rascunho.livre;
                                     static_cast<LinhaLivre *>(m_livre)->atualizar();
                                 },
                                 this);
    m_livre = livre;
    coluna->addWidget(m_livre);

    auto *horas = new QHBoxLayout;
    horas->setSpacing(14);
    auto *inicio = new QHBoxLayout;
    inicio->setSpacing(6);
    inicio->addWidget(new QLabel(traduzido(QStringLiteral("Início")), this));
    m_inicio = new QLineEdit(PlanejamentoModelo::horaEMinuto(rascunho.inicio), this);
    m_inicio->setObjectName(QStringLiteral("inicio"));
    m_inicio->setPlaceholderText(QStringLiteral("09:00"));
    m_inicio->setFixedWidth(64);
    inicio->addWidget(m_inicio);
    horas->addLayout(inicio);
    auto *duracao = new QHBoxLayout;
    duracao->setSpacing(6);
    duracao->addWidget(new QLabel(traduzido(QStringLiteral("Duração")), this));
    m_duracao = new QLineEdit(QString::number(rascunho.duracao), this);
    m_duracao->setObjectName(QStringLiteral("duracao"));
    m_duracao->setPlaceholderText(QStringLiteral("30"));
    m_duracao->setFixedWidth(52);
    duracao->addWidget(m_duracao);
    duracao->addWidget(CardParts::rotulo(
        traduzido(QStringLiteral("min")), 13, PecasDoPlanejamento::secundaria(this), this));
    horas->addLayout(duracao);
    m_fim = CardParts::rotulo(QString(), 13, PecasDoPlanejamento::secundaria(this), this);
    m_fim->setObjectName(QStringLiteral("fim"));
    horas->addWidget(m_fim);
    horas->addStretch(1);
    coluna->addLayout(horas);
    connect(m_inicio, &QLineEdit::textChanged, this, &NovoEventoNaAgenda::atualizar);
    connect(m_duracao, &QLineEdit::textChanged, this, &NovoEventoNaAgenda::atualizar);

    auto *agenda = new QHBoxLayout;
    agenda->addWidget(new QLabel(traduzido(QStringLiteral("Calendário")), this));
    m_calendarios = new QComboBox(this);
    m_calendarios->setObjectName(QStringLiteral("calendario"));
    m_calendarios->setFocusPolicy(Qt::ClickFocus);
    m_calendarios->setEnabled(!rascunho.calendarioFixo);
    connect(m_calendarios, &QComboBox::activated, this, [this](int i) {
        const QString valor = m_calendarios->itemData(i).toString();
        m_rascunho.calendario = valor.isEmpty() ? std::nullopt : std::optional<QString>(valor);
        montarCalendarios();
    });
    agenda->addWidget(m_calendarios, 1);
    coluna->addLayout(agenda);

    auto *rodape = new QHBoxLayout;
    auto *dica = CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral(
            "⇥ próximo campo · ⏎ põe no plano (vai à agenda ao sincronizar) · esc desiste"))),
        11,
        PecasDoPlanejamento::secundaria(this),
        this);
    dica->setObjectName(QStringLiteral("dica"));
    // A long hint wraps instead of being cut by the buttons beside it.
    dica->setWordWrap(true);
    rodape->addWidget(dica);
    rodape->addStretch(1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(m_cancelar, &QPushButton::clicked, this, &NovoEventoNaAgenda::fechar);
    rodape->addWidget(m_cancelar);
    m_gravar = new QPushButton(
        traduzido(rascunho.editando ? QStringLiteral("Guardar") : QStringLiteral("Pôr no plano")),
        this);
    m_gravar->setObjectName(QStringLiteral("gravar"));
    m_gravar->setDefault(true);
    m_gravar->setFocusPolicy(Qt::NoFocus);
    connect(m_gravar, &QPushButton::clicked, this, &NovoEventoNaAgenda::gravar);
    rodape->addWidget(m_gravar);
    coluna->addLayout(rodape);

    for (const AgendaDoGoogle::Calendario &c : m_modelo.agenda().calendariosGravaveis())
        m_idsVistos.append(c.id);
    connect(&m_modelo.agenda(), &AgendaDoGoogle::calendariosMudaram, this, [this] {
        QStringList ids;
        for (const AgendaDoGoogle::Calendario &c : m_modelo.agenda().calendariosGravaveis())
            ids.append(c.id);
        if (ids != m_idsVistos) {
            m_idsVistos = ids;
            escolherCalendario();
        }
        montarCalendarios();
    });

    escolherCalendario();
    montarCalendarios();
    atualizar();
    qApp->installEventFilter(this);
}

NovoEventoNaAgenda::~NovoEventoNaAgenda()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

std::optional<int> NovoEventoNaAgenda::inicioLido() const
{
    return lerInicio(m_inicio->text());
}

std::optional<qint64> NovoEventoNaAgenda::duracaoLida() const
{
    return lerDuracao(m_duracao->text());
}

bool NovoEventoNaAgenda::valido() const
{
    return !semBrancos(m_rascunho.titulo).isEmpty() && inicioLido() && duracaoLida();
}

void NovoEventoNaAgenda::atualizar()
{
    const std::optional<int> inicio = inicioLido();
    const std::optional<qint64> duracao = duracaoLida();
    m_fim->setVisible(inicio && duracao);
    if (inicio && duracao)
        m_fim->setText(fimMostrado(*inicio, *duracao));
    m_gravar->setEnabled(valido());
}

void NovoEventoNaAgenda::montarCalendarios()
{
    const QList<AgendaDoGoogle::Calendario> &gravaveis = m_modelo.agenda().calendariosGravaveis();
    m_calendarios->clear();
    if (gravaveis.isEmpty() || !m_rascunho.calendario)
        m_calendarios->addItem(traduzido(QStringLiteral("Principal")), QString());
    bool conhecido = false;
    for (const AgendaDoGoogle::Calendario &c : gravaveis) {
        m_calendarios->addItem(c.summary, c.id);
        conhecido = conhecido || c.id == m_rascunho.calendario;
    }
    if (m_rascunho.calendario && !conhecido)
        m_calendarios->addItem(*m_rascunho.calendario, *m_rascunho.calendario);
    m_calendarios->setCurrentIndex(
        m_calendarios->findData(m_rascunho.calendario.value_or(QString())));
}

void NovoEventoNaAgenda::escolherCalendario()
{
    if (m_rascunho.editando)
        return;
    const QList<AgendaDoGoogle::Calendario> &gravaveis = m_modelo.agenda().calendariosGravaveis();
    if (m_rascunho.calendario) {
        for (const AgendaDoGoogle::Calendario &c : gravaveis)
            if (c.id == *m_rascunho.calendario)
                return;
    }
    const QString ultimo = UserDefaults::string(kUltimoCalendario).value_or(QString());
    std::optional<QString> escolhido;
    for (const AgendaDoGoogle::Calendario &c : gravaveis)
        if (!escolhido && c.id == ultimo)
            escolhido = c.id;
    for (const AgendaDoGoogle::Calendario &c : gravaveis)
        if (!escolhido && c.primary.value_or(false))
            escolhido = c.id;
    if (!escolhido && !gravaveis.isEmpty())
        escolhido = gravaveis.first().id;
    m_rascunho.calendario = escolhido;
    if (m_calendarios)
        montarCalendarios();
}

QWidget *NovoEventoNaAgenda::deCampo(Campo campo) const
{
    switch (campo) {
    case Campo::titulo:
        return m_titulo;
    case Campo::livre:
        return m_livre;
    case Campo::inicio:
        return m_inicio;
    case Campo::duracao:
        return m_duracao;
    }
    return nullptr;
}

std::optional<NovoEventoNaAgenda::Campo> NovoEventoNaAgenda::campo() const
{
    QWidget *foco = QApplication::focusWidget();
    for (const Campo c : {Campo::titulo, Campo::livre, Campo::inicio, Campo::duracao})
        if (foco && foco == deCampo(c))
            return c;
    return std::nullopt;
}

void NovoEventoNaAgenda::focar(Campo campo)
{
    QWidget *w = deCampo(campo);
    // A locked title keeps no focus; the ring moves past it.
    if (!w->isEnabled())
        w = m_livre;
    w->setFocus(Qt::TabFocusReason);
    if (auto *campoDeTexto = qobject_cast<QLineEdit *>(w))
        campoDeTexto->selectAll();
}

void NovoEventoNaAgenda::focarPrimeiro()
{
    focar(m_rascunho.tituloFixo ? Campo::inicio : Campo::titulo);
}

void NovoEventoNaAgenda::fechar()
{
    m_modelo.setNovoEvento(std::nullopt);
}

void NovoEventoNaAgenda::gravar()
{
    const std::optional<int> inicio = inicioLido();
    const std::optional<qint64> duracao = duracaoLida();
    if (valido() && inicio && duracao) {
        RascunhoDeEvento copia = m_rascunho;
        copia.titulo = m_rascunho.titulo.trimmed();
        copia.inicio = *inicio;
        // The model keeps the event inside the day; a longer length only says "to midnight".
        copia.duracao = int(std::min<qint64>(*duracao, PlanejamentoModelo::kFimDoDia));
        const QPointer<NovoEventoNaAgenda> eu(this);
        if (copia.editando) {
            m_modelo.salvarEdicao(copia);
        } else {
            m_modelo.cadastrar(copia);
            if (copia.calendario)
                UserDefaults::setValueSemEsperar(kUltimoCalendario, *copia.calendario);
        }
        if (eu)
            fechar();
        return;
    }
    Bipe::tocar();
    if (semBrancos(m_rascunho.titulo).isEmpty() && m_titulo->isEnabled())
        focar(Campo::titulo);
    else if (!inicio)
        focar(Campo::inicio);
    else
        focar(Campo::duracao);
}

void NovoEventoNaAgenda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    focarPrimeiro();
    const QPointer<NovoEventoNaAgenda> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (eu && !eu->campo())
            eu->focarPrimeiro();
    });
    m_modelo.agenda().renovarCalendarios();
}

bool NovoEventoNaAgenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *alvo = qobject_cast<QWidget *>(objeto);
    QWidget *janela = alvo ? alvo->window() : nullptr;
    if (!janela || janela != window() || janela->objectName() != PainelModal::identificador()
        || QApplication::activeWindow() != janela)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    switch (tecla->key()) {
    case Qt::Key_Escape:
        fechar();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const std::optional<Campo> atual = campo();
        const int i = atual ? int(*atual) : -1;
        const bool volta
            = tecla->key() == Qt::Key_Backtab || tecla->modifiers().testFlag(Qt::ShiftModifier);
        const int proximo = ((volta ? i + 3 : i + 1) % 4 + 4) % 4;
        focar(Campo(proximo));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The list of calendars takes its own Return while it is open.
        if (QApplication::activePopupWidget())
            return false;
        gravar();
        return true;
    default:
        return false;
    }
}
