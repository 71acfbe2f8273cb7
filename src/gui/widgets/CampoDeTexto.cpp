#include "gui/widgets/CampoDeTexto.h"

#include <cmath>
#include <utility>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetricsF>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/settings/Preferencias.h"

namespace {

// The coloured outline of the vim mode, drawn over the text like a layer border.
class Borda final : public QWidget
{
public:
    explicit Borda(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    int largura = 0;
    QColor cor;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (largura <= 0 || !cor.isValid())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(cor);
        pen.setWidthF(largura);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal meio = largura / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(meio, meio, -meio, -meio), 8, 8);
    }
};

bool ehCampoDeTexto(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

QColor verdeDoSistema()
{
    return QColor(52, 199, 89);
}

// The field's one child, filling it. A parent layout asks a widget that has a layout for its
// height at a width through that layout, not through the widget: this one answers with the
// field's own measure, so a field that grows with its text is given the height it asks for
// (a box layout would answer nothing and leave it no height at all).
class LayoutDoCampo final : public QLayout
{
public:
    explicit LayoutDoCampo(CampoDeTexto *dono)
        : QLayout(dono)
        , m_dono(dono)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~LayoutDoCampo() override { delete m_item; }

    void addItem(QLayoutItem *item) override
    {
        delete m_item;
        m_item = item;
    }
    QLayoutItem *itemAt(int i) const override { return i == 0 ? m_item : nullptr; }
    QLayoutItem *takeAt(int i) override
    {
        if (i != 0)
            return nullptr;
        return std::exchange(m_item, nullptr);
    }
    int count() const override { return m_item ? 1 : 0; }
    QSize sizeHint() const override { return m_item ? m_item->sizeHint() : QSize(); }
    QSize minimumSize() const override { return m_item ? m_item->minimumSize() : QSize(); }
    QSize maximumSize() const override
    {
        return m_item ? m_item->maximumSize() : QLayout::maximumSize();
    }
    Qt::Orientations expandingDirections() const override
    {
        return m_item ? m_item->expandingDirections() : Qt::Orientations();
    }
    bool hasHeightForWidth() const override { return m_dono->hasHeightForWidth(); }
    int heightForWidth(int largura) const override
    {
        return m_dono->hasHeightForWidth() ? m_dono->heightForWidth(largura) : -1;
    }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        if (m_item)
            m_item->setGeometry(r);
    }

private:
    const CampoDeTexto *m_dono;
    QLayoutItem *m_item = nullptr;
};

} // namespace

CampoDeTexto::CampoDeTexto(const QString &texto, Opcoes opcoes, QWidget *parent)
    : QWidget(parent)
    , m_opcoes(std::move(opcoes))
{
    auto *layout = new LayoutDoCampo(this);

    m_vim = new CampoVim(this);
    m_vim->setFrameShape(QFrame::NoFrame);
    m_vim->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vim->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_vim->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_vim->setUndoRedoEnabled(true);
    m_vim->setFont(m_opcoes.fonte);
    m_vim->document()->setDefaultFont(m_opcoes.fonte);
    m_vim->definirRecuo(m_opcoes.recuo, m_opcoes.margemDaLinha);
    m_vim->viewport()->setAutoFillBackground(false);
    m_vim->setAutoFillBackground(false);
    m_vim->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(m_vim);

    m_borda = new Borda(this);
    m_selo = new SeloDoModoVim(this);
    m_selo->hide();
    m_coord.selo = m_selo;

    const bool vim = vimModeNasPreferencias();
    m_vim->setVimLigado(vim);
    m_vim->setModo(vim && m_opcoes.nasceNavegando ? ModoVim::navegar : ModoVim::inserir);
    // The badge shows on the field that has the keyboard only.
    m_vim->installEventFilter(this);
    // Switched in the settings, the mode applies to the open fields at once.
    connect(&Preferencias::shared(), &Preferencias::configMudou, this, [this] { seguirOVim(); });

    QPointer<SeloDoModoVim> selo = m_selo;
    QPointer<CampoDeTexto> caixa = this;
    QPointer<CampoVim> vista = m_vim;
    connect(
        m_vim, &CampoVim::buscaMudou, m_vim, [selo, caixa](const std::optional<QString> &busca) {
            if (selo)
                selo->mostrar(busca);
            if (caixa)
                caixa->posicionarSelo();
        });
    connect(m_vim, &CampoVim::modoTrocado, m_vim, [selo, caixa, vista](ModoVim modo) {
        mostrar(modo, vista ? vista->vimLigado() : false, selo, caixa);
    });
    m_vim->aoTabular = [this](bool paraTras) { return tabular(paraTras); };
    connect(m_vim, &QPlainTextEdit::textChanged, this, &CampoDeTexto::aoMudarOTexto);

    mostrar(m_vim->modo(), m_vim->vimLigado(), m_selo, this);

    if (m_opcoes.linhasMaximas) {
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    if (m_opcoes.focarAoAparecer) {
        QTimer::singleShot(0, this, [this] {
            if (!window())
                return;
            QWidget *atual = window()->focusWidget();
            if (atual && atual != m_vim && ehCampoDeTexto(atual)) {
                Log::write(
                    QStringLiteral("campo: nasceu sem pegar o foco — já havia um campo ativo"));
                return;
            }
            m_vim->setFocus(Qt::OtherFocusReason);
        });
    }

    // The first update always follows creation: it puts the text in.
    m_texto = texto;
    atualizar();
}

void CampoDeTexto::setTexto(const QString &texto)
{
    m_texto = texto;
    atualizar();
}

void CampoDeTexto::atualizar(const Opcoes &opcoes)
{
    m_opcoes = opcoes;
    atualizar();
}

void CampoDeTexto::atualizar()
{
    m_coord.aoTab = m_opcoes.aoTab;
    m_coord.aoShiftTab = m_opcoes.aoShiftTab;
    m_coord.aoMudarAltura = m_opcoes.aoMudarAltura;

    seguirOVim();

    if (m_vim->toPlainText() != m_texto) {
        m_pondoTexto = true;
        m_vim->setPlainText(m_texto);
        m_pondoTexto = false;
        updateGeometry();
    }

    if (m_coord.ultimoToken != m_opcoes.tokenDeFoco) {
        m_coord.ultimoToken = m_opcoes.tokenDeFoco;
        QTimer::singleShot(0, this, [this] {
            m_vim->setFocus(Qt::OtherFocusReason);
            m_vim->colocarCaret(m_vim->tamanhoDoTexto());
        });
    }
}

void CampoDeTexto::seguirOVim()
{
    const bool vim = vimModeNasPreferencias();
    if (vim == m_vim->vimLigado())
        return;
    m_vim->setVimLigado(vim);
    // Switched on while the person writes here, the field goes on taking the text.
    const bool escrevendo = window() && window()->focusWidget() == m_vim;
    m_vim->setModo(vim && m_opcoes.nasceNavegando && !escrevendo ? ModoVim::navegar
                                                                 : ModoVim::inserir);
    mostrar(m_vim->modo(), vim, m_selo, this);
}

bool CampoDeTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_vim
        && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        mostrar(m_vim->modo(), m_vim->vimLigado(), m_selo, this);
    return QWidget::eventFilter(objeto, evento);
}

bool CampoDeTexto::temOTeclado() const
{
    // Its window's keyboard: the badge stays while another window is in front.
    return window() && window()->focusWidget() == m_vim;
}

void CampoDeTexto::mostrar(ModoVim modo, bool vim, SeloDoModoVim *selo, CampoDeTexto *caixa)
{
    if (vim) {
        const QColor cor = modo == ModoVim::inserir
                               ? verdeDoSistema()
                               : QApplication::palette().color(QPalette::Highlight);
        if (selo) {
            selo->setVisible(!caixa || caixa->temOTeclado());
            if (modo != ModoVim::visual)
                selo->setRotulo(modo == ModoVim::inserir ? QStringLiteral("INSERT")
                                                         : QStringLiteral("NAV"));
            selo->setCor(cor);
        }
        if (caixa)
            caixa->definirBorda(modo == ModoVim::inserir ? 1 : 2, cor);
    } else {
        if (selo)
            selo->hide();
        if (caixa)
            caixa->definirBorda(0, QColor());
    }
    if (caixa)
        caixa->posicionarSelo();
}

void CampoDeTexto::definirBorda(int largura, const QColor &cor)
{
    m_larguraDaBorda = largura;
    m_corDaBorda = cor;
    auto *borda = static_cast<Borda *>(m_borda);
    borda->largura = largura;
    borda->cor = cor;
    borda->update();
}

void CampoDeTexto::posicionarSelo()
{
    m_borda->setGeometry(rect());
    m_borda->raise();
    m_selo->adjustSize();
    const QSize s = m_selo->sizeHint();
    m_selo->setGeometry(width() - 8 - s.width(), height() - 6 - s.height(), s.width(), s.height());
    m_selo->raise();
}

void CampoDeTexto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    posicionarSelo();
}

void CampoDeTexto::aoMudarOTexto()
{
    if (m_pondoTexto)
        return;
    m_texto = m_vim->toPlainText();
    emit textoMudou(m_texto);
    updateGeometry();
    if (m_coord.aoMudarAltura) {
        const qreal altura = m_vim->alturaDoTexto();
        if (altura != m_coord.alturaDoTexto) {
            m_coord.alturaDoTexto = altura;
            m_coord.aoMudarAltura();
        }
    }
}

bool CampoDeTexto::tabular(bool paraTras)
{
    if (m_vim->vimLigado() && m_vim->modo() == ModoVim::inserir) {
        if (paraTras)
            Coordenador::tirarRecuo(m_vim);
        else if (m_vim->podeMudar())
            m_vim->insertPlainText(QStringLiteral("    "));
        return true;
    }
    if (!paraTras) {
        if (m_coord.aoTab)
            m_coord.aoTab();
        else
            m_vim->moverFoco(true);
    } else {
        if (m_coord.aoShiftTab)
            m_coord.aoShiftTab();
        else
            m_vim->moverFoco(false);
    }
    return true;
}

void CampoDeTexto::Coordenador::tirarRecuo(CampoVim *de)
{
    const QString texto = de->toPlainText();
    const int inicioDaSelecao = de->textCursor().selectionStart();
    const int s = de->document()->findBlock(inicioDaSelecao).position();
    if (s >= texto.size()) {
        de->bipar();
        return;
    }
    int tirar = 0;
    if (texto.at(s) == QLatin1Char('\t')) {
        tirar = 1;
    } else if (texto.at(s) != QLatin1Char(' ')) {
        de->bipar();
        return;
    } else {
        while (tirar < 4 && s + tirar < texto.size()) {
            const QChar c = texto.at(s + tirar);
            if (c == QLatin1Char(' ')) {
                ++tirar;
            } else if (c == QLatin1Char('\t')) {
                ++tirar;
                break;
            } else {
                break;
            }
        }
    }
    if (!de->substituir(s, s + tirar, QString()))
        return;
    de->colocarCaret(std::max(s, inicioDaSelecao - tirar));
}

std::optional<QSizeF> CampoDeTexto::tamanhoPara(qreal largura)
{
    if (!m_opcoes.linhasMaximas || !std::isfinite(largura) || largura <= 0)
        return std::nullopt;
    if (m_coord.ultimaMedida && m_coord.ultimaMedida->texto == m_texto
        && std::abs(m_coord.ultimaMedida->largura - largura) < 20)
        return QSizeF(largura, m_coord.ultimaMedida->altura);

    const qreal disponivel
        = std::max(largura - 2 * m_opcoes.recuo.width() - 2 * m_opcoes.margemDaLinha, 10.0);
    QString medir = m_texto;
    if (medir.isEmpty() || medir.endsWith(QLatin1Char('\n')))
        medir += QLatin1Char(' ');
    const QFontMetricsF metricas(m_opcoes.fonte);
    const qreal medida = std::ceil(
        metricas.boundingRect(QRectF(0, 0, disponivel, 1e7), Qt::TextWordWrap, medir).height());
    // Line heights are laid out in whole pixels.
    const qreal linha = std::ceil(metricas.lineSpacing());
    const qreal altura = std::min(std::max(medida, linha * m_opcoes.linhasMinimas),
                                  linha * *m_opcoes.linhasMaximas);
    const qreal resposta = 2 * m_opcoes.recuo.height() + altura;
    m_coord.ultimaMedida = Medida{m_texto, largura, resposta};
    return QSizeF(largura, resposta);
}

bool CampoDeTexto::hasHeightForWidth() const
{
    return m_opcoes.linhasMaximas.has_value();
}

int CampoDeTexto::heightForWidth(int width) const
{
    const auto tamanho = const_cast<CampoDeTexto *>(this)->tamanhoPara(width);
    return tamanho ? int(std::ceil(tamanho->height())) : QWidget::heightForWidth(width);
}

QSize CampoDeTexto::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    if (!m_opcoes.linhasMaximas)
        return base;
    const int largura = width() > 0 ? width() : std::max(base.width(), 200);
    return QSize(base.width(), heightForWidth(largura));
}

QSize CampoDeTexto::minimumSizeHint() const
{
    const QSize base = QWidget::minimumSizeHint();
    if (!m_opcoes.linhasMaximas)
        return base;
    // Never below the lines the field keeps at its least, whatever its width.
    const int largura = width() > 0 ? width() : std::max(base.width(), 200);
    return QSize(base.width(), heightForWidth(largura));
}

bool CampoDeTexto::vimModeNasPreferencias()
{
    // Until the settings window keeps one shared settings object, the file is the truth; it is
    // read again only once it changed, as a selection updates every field.
    return Config::vimModeAtual();
}
