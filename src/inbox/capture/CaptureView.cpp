#include "inbox/capture/CaptureView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/FormPhaseView.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/style/EstiloDoInbox.h"

using namespace EstiloDoInbox;

namespace {

QLabel *rotuloDaLista(const QString &texto, const QFont &fonte, const QColor &cor, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setFont(fonte);
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(cores);
    return rotulo;
}

// The key badge: bold monospaced text on a faint rounded rectangle.
class EmblemaDaTecla final : public QLabel
{
public:
    EmblemaDaTecla(const QString &texto, QWidget *pai)
        : QLabel(texto, pai)
    {
        setFont(Font::sistema(13, QFont::Bold, true));
        setAlignment(Qt::AlignCenter);
        setContentsMargins(6, 3, 6, 3);
        setMinimumWidth(16 + 12);
        QPalette cores = palette();
        cores.setColor(QPalette::WindowText, hierarquica(cores, Nivel::secundario));
        setPalette(cores);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(hierarquica(palette(), Nivel::quaternario));
            p.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        QLabel::paintEvent(evento);
    }
};

} // namespace

// --- the shell -------------------------------------------------------------------------------

CaptureView::CaptureView(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_coluna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("capturaView"));
    PapelAcessivel::definir(this, QAccessible::Form, traduzido(QStringLiteral("Captura no inbox")));
    setFont(Font::capBody());
    m_coluna->setContentsMargins(0, 0, 0, 0);
    m_coluna->setSpacing(20);
    connect(&m_state, &CaptureState::mudou, this, &CaptureView::atualizar);
    atualizar();
}

void CaptureView::atualizar()
{
    const bool noFormulario = m_state.phase == CapturePhase::form;
    if (noFormulario && !m_formulario) {
        if (m_lista) {
            m_lista->hide();
            m_lista->deleteLater();
            m_lista = nullptr;
        }
        m_formulario = new FormPhaseView(m_state, this);
        m_coluna->addWidget(m_formulario);
        m_formulario->show();
        m_formulario->focusFirstSoon();
    } else if (!noFormulario && !m_lista) {
        if (m_formulario) {
            // Later: the key or click that reset the state may be inside the form.
            m_formulario->hide();
            m_formulario->deleteLater();
            m_formulario = nullptr;
        }
        m_lista = new SelectPhaseView(m_state, this);
        m_coluna->addWidget(m_lista);
        m_lista->show();
        // The list takes no keys itself: the monitor drives it. Keep the keyboard in the panel.
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    }
}

// --- the mode rows ---------------------------------------------------------------------------

LinhaDoModo::LinhaDoModo(CaptureMode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // A choice of the list, named by its words; its key, a sign on screen, is said in words as
    // its description.
    PapelAcessivel::definir(
        this, QAccessible::ListItem, traduzido(SelectPhaseView::tituloDoModo(mode)));
    const QString tecla = SelectPhaseView::teclaDoModo(mode);
    setAccessibleDescription(tecla == u"\u2423" ? traduzido(QStringLiteral("espaço")) : tecla);
    auto *linha = Disposicao::emLinha(this, {14, 7, 14, 7}, 12);
    auto *simbolo = new SimbolosDaJanela::Simbolo(
        SelectPhaseView::simboloDoModo(mode), 19, hierarquica(palette(), Nivel::secundario), this);
    auto *caixaDoSimbolo = new QWidget(this);
    caixaDoSimbolo->setFixedWidth(30);
    auto *centro = Disposicao::emLinha(caixaDoSimbolo, {});
    centro->addWidget(simbolo, 0, Qt::AlignCenter);
    linha->addWidget(caixaDoSimbolo);
    auto *titulo = new QLabel(traduzido(SelectPhaseView::tituloDoModo(mode)), this);
    titulo->setObjectName(QStringLiteral("tituloDoModo"));
    linha->addWidget(titulo);
    linha->addWidget(new EmblemaDaTecla(SelectPhaseView::teclaDoModo(mode), this));
    linha->addStretch(1);
}

void LinhaDoModo::setDestacada(bool sim)
{
    if (sim == m_destacada)
        return;
    m_destacada = sim;
    if (sim)
        QTimer::singleShot(0, this, [this] { PapelAcessivel::anunciarAtual(this); });
    update();
}

void LinhaDoModo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    glassHighlight(p, QRectF(rect()), m_destacada);
}

void LinhaDoModo::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        CaptureState::shared().choose(m_mode);
}

// --- the mode list ---------------------------------------------------------------------------

QString SelectPhaseView::tituloDoModo(CaptureMode mode)
{
    switch (mode) {
    case CaptureMode::inbox:
        return QStringLiteral("Entrada genérica");
    case CaptureMode::task:
        return QStringLiteral("Tarefa");
    case CaptureMode::journal:
        return QStringLiteral("Journal");
    case CaptureMode::note:
        return QStringLiteral("Nota de referência");
    case CaptureMode::contact:
        return QStringLiteral("Contato");
    case CaptureMode::attachment:
        return QStringLiteral("Anexo");
    case CaptureMode::project:
        return QStringLiteral("Projeto");
    case CaptureMode::triage:
        break;
    }
    return QStringLiteral("Inbox (triagem)");
}

QString SelectPhaseView::simboloDoModo(CaptureMode mode)
{
    switch (mode) {
    case CaptureMode::inbox:
        return QStringLiteral("tray.and.arrow.down");
    case CaptureMode::task:
        return QStringLiteral("checkmark.circle");
    case CaptureMode::journal:
        return QStringLiteral("book.closed");
    case CaptureMode::note:
        return QStringLiteral("note.text");
    case CaptureMode::contact:
        return QStringLiteral("person.crop.circle");
    case CaptureMode::attachment:
        return QStringLiteral("paperclip");
    case CaptureMode::project:
        return QStringLiteral("folder.badge.plus");
    case CaptureMode::triage:
        break;
    }
    return QStringLiteral("tray.full");
}

QString SelectPhaseView::teclaDoModo(CaptureMode mode)
{
    switch (mode) {
    case CaptureMode::inbox:
        return QStringLiteral("\u2423");
    case CaptureMode::task:
        return QStringLiteral("t");
    case CaptureMode::journal:
        return QStringLiteral("j");
    case CaptureMode::note:
        return QStringLiteral("n");
    case CaptureMode::contact:
        return QStringLiteral("c");
    case CaptureMode::attachment:
        return QStringLiteral("a");
    case CaptureMode::project:
        return QStringLiteral("p");
    case CaptureMode::triage:
        break;
    }
    return QStringLiteral("i");
}

QString SelectPhaseView::textoDaDica(const QString &atalhoDaCaptura)
{
    return QStringLiteral("↑↓ navegam · Enter abre · ")
           + (atalhoDaCaptura.isEmpty() ? QStringLiteral("Esc") : atalhoDaCaptura)
           + QStringLiteral(" fecha · ⌘J troca o tipo no formulário");
}

SelectPhaseView::SelectPhaseView(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("listaDeModos"));
    auto *coluna = Disposicao::emColuna(this, {}, 10);
    coluna->addWidget(
        sectionHeader(QStringLiteral("Captura"),
                      QStringLiteral("Enter/espaço — cru para o inbox, triagem depois")));
    const QList<CaptureMode> &modos = CaptureState::orderedModes();
    m_linhas.append(new LinhaDoModo(modos.first(), this));
    coluna->addWidget(m_linhas.last());
    coluna->addSpacing(10);
    coluna->addWidget(sectionHeader(QStringLiteral("Organização"),
                                    QStringLiteral("já processado — vai direto para o Trovbase")));
    for (qsizetype i = 1; i < modos.size(); ++i) {
        m_linhas.append(new LinhaDoModo(modos.at(i), this));
        coluna->addWidget(m_linhas.last());
    }
    coluna->addStretch(1);
    const QString atalho = InboxEmbutido::atalhoDaCaptura();
    const QString fecha
        = atalho.isEmpty() ? QStringLiteral("Esc")
                           : NomesDasTeclas::naTela(atalho, NomesDasTeclas::Teclado::atalhoGlobal);
    // The template's keys are the window's; the capture key is a global one, converted apart.
    m_dica = rotuloDaLista(
        Traducao::formatar(
            NomesDasTeclas::naTela(traduzido(QStringLiteral(
                "↑↓ navegam · Enter abre · %@ fecha · ⌘J troca o tipo no formulário"))),
            {fecha}),
        Font::capCaption2(),
        hierarquica(palette(), Nivel::terciario),
        this);
    m_dica->setObjectName(QStringLiteral("dicaDaLista"));
    coluna->addWidget(m_dica);
    connect(&m_state, &CaptureState::mudou, this, &SelectPhaseView::atualizar);
    atualizar();
}

QWidget *SelectPhaseView::sectionHeader(const QString &titulo, const QString &subtitulo)
{
    auto *cabecalho = new QWidget(this);
    auto *coluna = Disposicao::emColuna(cabecalho, {}, 2);
    coluna->addWidget(rotuloDaLista(
        traduzido(titulo), Font::capHeadline(), palette().color(QPalette::WindowText), cabecalho));
    coluna->addWidget(rotuloDaLista(traduzido(subtitulo),
                                    Font::capCaption(),
                                    hierarquica(palette(), Nivel::secundario),
                                    cabecalho));
    return cabecalho;
}

void SelectPhaseView::atualizar()
{
    const QList<CaptureMode> &modos = CaptureState::orderedModes();
    const int i = m_state.selectHighlight;
    const std::optional<CaptureMode> destacado
        = i >= 0 && i < modos.size() ? std::optional(modos.at(i)) : std::nullopt;
    for (LinhaDoModo *linha : std::as_const(m_linhas))
        linha->setDestacada(destacado == linha->mode());
}
