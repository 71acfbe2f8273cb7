#include "gui/calendar/CalendarioDoDiario.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Idioma.h"
#include "base/config/Traducao.h"
#include "base/journal/Agenda.h"
#include "base/journal/MesDoDiario.h"
#include "base/mainwindow/PortaDaNavegacao.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/BotaoDeConteudo.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveAgendaAberta = QStringLiteral("agendaAberta");

// The header's chevron, turned a quarter while the month is shown.
class SetaDoCalendario final : public QWidget
{
public:
    explicit SetaDoCalendario(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("seta"));
        setFixedSize(11, 11);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    qreal giro = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(giro);
        SimbolosDaJanela::desenhar(p,
                                   QRectF(-4.5, -4.5, 9, 9),
                                   QStringLiteral("chevron.right"),
                                   Composicao::terciaria(palette()));
    }
};

// One day of the month: its number and, under it, the entry dot.
class CelulaDoDiario final : public QAbstractButton
{
public:
    CelulaDoDiario(const QDate &dia, bool hoje, bool temRegistro, QWidget *pai)
        : QAbstractButton(pai)
        , m_hoje(hoje)
        , m_ponto(temRegistro && !hoje)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setText(QString::number(dia.day()));
        setMinimumHeight(22);
        setAccessibleName(MesDoDiario::nomeAcessivel(dia, hoje, temRegistro));
        setProperty("hoje", hoje);
        setProperty("ponto", m_ponto);
    }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor destaque = palette().color(QPalette::Highlight);
        if (m_hoje) {
            QPainterPath forma;
            forma.addRoundedRect(QRectF(rect()), 5, 5);
            p.fillPath(forma, destaque);
        }
        QFont f = Composicao::fonte(11, m_hoje ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        p.setPen(m_hoje ? QColor(Qt::white) : palette().color(QPalette::WindowText));
        const QFontMetricsF m(f);
        // The number and the 3-point dot, one point apart, centred as one column.
        const qreal alto = m.height() + 1 + 3;
        const qreal topo = (height() - alto) / 2;
        p.drawText(QRectF(0, topo, width(), m.height()), Qt::AlignCenter, text());
        if (m_ponto) {
            p.setPen(Qt::NoPen);
            p.setBrush(Composicao::comOpacidade(destaque, 0.7));
            p.drawEllipse(QRectF(width() / 2.0 - 1.5, topo + m.height() + 1, 3, 3));
        }
    }

private:
    bool m_hoje;
    bool m_ponto;
};

// The block lies at the foot of the list column: a badge that comes or goes moves it, and every
// label in it is measured and drawn again. These keep their sizes and their laid-out lines.
QLabel *rotuloDoCalendario(const QString &texto, qreal pontos, QFont::Weight peso, QWidget *pai)
{
    auto *l = new RotuloMedido(texto, pai);
    l->setFont(Composicao::fonte(pontos, peso));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

CalendarioDoDiario::CalendarioDoDiario(ModeloDaColunaDaLista &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("calendarioDoDiario"));
    auto *coluna = Disposicao::emColuna(this, {12, 10, 12, 10}, 9);
    const QColor terciaria = Composicao::terciaria(palette());
    const QColor destaque = palette().color(QPalette::Highlight);

    // 1. The header that opens and collapses the month.
    auto *cabecalho = new BotaoDeConteudo(0, this);
    cabecalho->setObjectName(QStringLiteral("cabecalhoDaAgenda"));
    m_cabecalho = cabecalho;
    auto *linha = Disposicao::emLinha(cabecalho, {}, 6);
    QLabel *nome
        = rotuloDoCalendario(traduzido(QStringLiteral("AGENDA")), 10, QFont::DemiBold, cabecalho);
    QFont f = nome->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    nome->setFont(f);
    Repintura::aoMudarAPaleta(
        nome, [this, nome] { Composicao::pintarTexto(nome, Composicao::terciaria(palette())); });
    linha->addWidget(nome);
    linha->addStretch(1);
    m_seta = new SetaDoCalendario(cabecalho);
    linha->addWidget(m_seta);
    connect(cabecalho, &QAbstractButton::clicked, this, [this] { setAberta(!aberta()); });
    coluna->addWidget(cabecalho);

    // 2. Today's journal day.
    auto *registro = new BotaoDeConteudo(7, this);
    registro->setObjectName(QStringLiteral("registroDoDia"));
    registro->setFundo(Composicao::comOpacidade(palette().color(QPalette::WindowText), 0.05));
    registro->setToolTip(traduzido(QStringLiteral("Abre o dia de hoje no Diário")));
    registro->setAccessibleName(traduzido(QStringLiteral("Registro do dia")));
    registro->setAccessibleDescription(registro->toolTip());
    m_registro = registro;
    auto *dentro = Disposicao::emLinha(registro, {9, 6, 9, 6}, 7);
    auto *livro
        = new SimbolosDaJanela::Simbolo(QStringLiteral("book.closed"), 11, destaque, registro);
    livro->setAttribute(Qt::WA_TransparentForMouseEvents);
    dentro->addWidget(livro);
    dentro->addWidget(rotuloDoCalendario(
        traduzido(QStringLiteral("Registro do dia")), 12, QFont::DemiBold, registro));
    dentro->addStretch(1);
    auto *selo = new Composicao::Capsula(destaque, registro);
    selo->setObjectName(QStringLiteral("novoRegistro"));
    selo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *noSelo = Disposicao::emLinha(selo, {6, 2, 6, 2});
    QLabel *textoDoSelo
        = rotuloDoCalendario(traduzido(QStringLiteral("novo registro")), 10, QFont::DemiBold, selo);
    Composicao::pintarTexto(textoDoSelo, Qt::white);
    noSelo->addWidget(textoDoSelo);
    m_selo = selo;
    dentro->addWidget(selo);
    // An agent's first journal record of the day shows the badge. Polished, measured and its
    // text's glyphs drawn once while nothing waits, that write does not do it for the first
    // time.
    QTimer::singleShot(0, this, [this] {
        QImage prova(m_selo->sizeHint().expandedTo(QSize(1, 1)),
                     QImage::Format_ARGB32_Premultiplied);
        prova.fill(Qt::transparent);
        m_selo->render(&prova);
    });
    connect(registro, &QAbstractButton::clicked, this, [this] {
        setDeslocamento(0);
        m_modelo.daNavegacao().abrirDia(Agenda::hoje);
    });
    coluna->addWidget(registro);

    // 3. The month.
    m_mes = new QWidget(this);
    m_mes->setObjectName(QStringLiteral("mes"));
    auto *mes = Disposicao::emColuna(m_mes, {}, 9);
    auto *topo = new QHBoxLayout;
    m_titulo = rotuloDoCalendario(QString(), 10, QFont::DemiBold, m_mes);
    m_titulo->setObjectName(QStringLiteral("tituloDoMes"));
    QFont ft = m_titulo->font();
    ft.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_titulo->setFont(ft);
    Composicao::pintarTexto(m_titulo, terciaria);
    topo->addWidget(m_titulo);
    topo->addStretch(1);
    const auto seta = [this, &topo](const QString &simbolo, const QString &texto, int passo) {
        auto *b = new BotaoDeConteudo(0, m_mes);
        b->setObjectName(passo < 0 ? QStringLiteral("mesAnterior") : QStringLiteral("proximoMes"));
        b->setFixedSize(24, 24);
        b->setToolTip(traduzido(texto));
        b->setAccessibleName(traduzido(texto));
        auto *l = Disposicao::emLinha(b, {});
        auto *s = new SimbolosDaJanela::Simbolo(simbolo, 10, Composicao::secundaria(palette()), b);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(s, 0, Qt::AlignCenter);
        connect(b, &QAbstractButton::clicked, this, [this, passo] {
            setDeslocamento(m_deslocamento + passo);
        });
        topo->addWidget(b);
        return b;
    };
    m_anterior = seta(QStringLiteral("chevron.left"), QStringLiteral("Mês anterior"), -1);
    m_proximo = seta(QStringLiteral("chevron.right"), QStringLiteral("Próximo mês"), 1);
    mes->addLayout(topo);
    coluna->addWidget(m_mes);

    connect(
        &m_modelo, &ModeloDaColunaDaLista::mudou, this, [this](ModeloDaColunaDaLista::Campo campo) {
            if (campo == ModeloDaColunaDaLista::Campo::threads
                || campo == ModeloDaColunaDaLista::Campo::registroNovoNoDia)
                atualizar();
        });
    atualizar();
}

bool CalendarioDoDiario::aberta() const
{
    return UserDefaults::value(kChaveAgendaAberta).toBool();
}

void CalendarioDoDiario::setAberta(bool aberta)
{
    UserDefaults::setValueSemEsperar(kChaveAgendaAberta, aberta);
    atualizar();
}

void CalendarioDoDiario::setDeslocamento(int deslocamento)
{
    if (deslocamento == m_deslocamento)
        return;
    m_deslocamento = deslocamento;
    atualizar();
}

QDate CalendarioDoDiario::inicioDoMes() const
{
    return MesDoDiario::inicioDoMes(hoje(), m_deslocamento);
}

QDate CalendarioDoDiario::hoje() const
{
    return m_modelo.ambiente().agora().toLocalTime().date();
}

qreal CalendarioDoDiario::giroDaSeta() const
{
    return static_cast<SetaDoCalendario *>(m_seta)->giro;
}

void CalendarioDoDiario::atualizar()
{
    const bool aberto = aberta();
    // Most calls come from changes of the threads: the chevron is drawn again only if it turned.
    auto *seta = static_cast<SetaDoCalendario *>(m_seta);
    const qreal giro = aberto ? 90 : 0;
    if (seta->giro != giro) {
        seta->giro = giro;
        seta->update();
    }
    // Most calls leave the header's tip as it was: it is translated again only when it turns.
    if (m_dicaAberta != aberto) {
        m_dicaAberta = aberto;
        const QString dica = traduzido(aberto ? QStringLiteral("Recolher a agenda")
                                              : QStringLiteral("Mostrar a agenda"));
        // A new accessible name is told to assistive technology, even when it is the same.
        if (m_cabecalho->toolTip() != dica)
            m_cabecalho->setToolTip(dica);
        if (m_cabecalho->accessibleName() != dica)
            m_cabecalho->setAccessibleName(dica);
    }
    const bool comSelo = m_modelo.registroNovoNoDia();
    if (m_selo->isHidden() == comSelo) {
        m_selo->setVisible(comSelo);
        // Shown, the badge has Qt lay out the widgets around it at once; hidden, a layout a
        // turn of the loop, each drawn: the calendar shrank, and then the column moved it.
        if (!comSelo) {
            for (QWidget *w = m_selo->parentWidget(); w && w->layout() && w->isVisible();
                 w = w->parentWidget())
                w->layout()->activate();
        }
    }
    m_mes->setVisible(aberto);
    if (aberto)
        montarMes();
}

void CalendarioDoDiario::montarMes()
{
    const QLocale locale = Idioma::localeDaInterface();
    const QDate inicio = inicioDoMes();
    m_titulo->setText(MesDoDiario::tituloDoMes(inicio, locale));

    // The grid is built again only when something it shows changed: most changes of the
    // threads touch no journal day of this month.
    const QSet<QString> chaves = MesDoDiario::chavesDoDiario(m_modelo.threads());
    const Qt::DayOfWeek primeiro = Idioma::primeiroDiaDaSemana();
    const QList<std::optional<QDate>> celulas = MesDoDiario::celulas(inicio, primeiro);
    MesMontado montado{inicio,
                       this->hoje(),
                       locale.name(),
                       Composicao::terciaria(palette()),
                       Composicao::fonte(9.5, QFont::Medium),
                       {}};
    for (const std::optional<QDate> &dia : celulas)
        montado.comRegistro.append(dia && MesDoDiario::temRegistro(chaves, *dia));
    if (m_grade && m_montado == montado)
        return;
    m_montado = montado;

    // An old cell may be handling its own click: out of sight now, gone later.
    if (m_grade) {
        m_grade->hide();
        m_mes->layout()->removeWidget(m_grade);
        m_grade->deleteLater();
    }
    m_letras.clear();
    m_celulas.clear();
    m_grade = new QWidget(m_mes);
    m_grade->setObjectName(QStringLiteral("grade"));
    auto *grade = new QGridLayout(m_grade);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(2);
    grade->setVerticalSpacing(2);
    const QStringList letras = MesDoDiario::letrasDaSemana(locale, primeiro);
    for (int c = 0; c < 7; ++c) {
        grade->setColumnStretch(c, 1);
        grade->setColumnMinimumWidth(c, 10);
        QLabel *l = rotuloDoCalendario(letras.value(c), 9.5, QFont::Medium, m_grade);
        l->setAlignment(Qt::AlignCenter);
        Composicao::pintarTexto(l, montado.corDasLetras);
        grade->addWidget(l, 0, c);
        m_letras.append(l);
    }
    const QDate hoje = montado.hoje;
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        const int linha = int(i / 7) + 1;
        const int col = int(i % 7);
        if (!celulas.at(i)) {
            auto *vazia = new QWidget(m_grade);
            vazia->setFixedHeight(22);
            grade->addWidget(vazia, linha, col);
            m_celulas.append(nullptr);
            continue;
        }
        const QDate dia = *celulas.at(i);
        auto *celula = new CelulaDoDiario(dia, dia == hoje, montado.comRegistro.at(i), m_grade);
        celula->setObjectName(QStringLiteral("dia-%1").arg(dia.day()));
        connect(celula, &QAbstractButton::clicked, this, [this, dia] {
            m_modelo.daNavegacao().abrirDiaNaData(dia);
        });
        grade->addWidget(celula, linha, col);
        m_celulas.append(celula);
    }
    static_cast<QVBoxLayout *>(m_mes->layout())->addWidget(m_grade);
    // Counted by the layout at once, not only after the next turn of the event loop.
    m_grade->show();
}
