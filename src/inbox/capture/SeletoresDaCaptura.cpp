#include "inbox/capture/SeletoresDaCaptura.h"

#include <functional>

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/FormPhaseView.h"

using namespace EstiloDoInbox;

namespace {

void pintarTexto(QWidget *w, const QColor &cor)
{
    QPalette cores = w->palette();
    cores.setColor(QPalette::WindowText, cor);
    cores.setColor(QPalette::ButtonText, cor);
    w->setPalette(cores);
}

QColor corDaSelecao(const QPalette &paleta)
{
    return comOpacidade(paleta.color(QPalette::Highlight), 0.35);
}

QScrollArea *areaDeRolagem(QWidget *pai)
{
    auto *area = Disposicao::rolagem(pai);
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return area;
}

// The picker's box: the window's colour in a rounded rectangle, with a faint 1 px edge.
class CaixaPintada final : public QWidget
{
public:
    CaixaPintada(qreal raio, QWidget *pai)
        : QWidget(pai)
        , m_raio(raio)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(palette().color(QPalette::Window));
        p.setPen(QPen(hierarquica(palette(), Nivel::quaternario), 1));
        p.drawRoundedRect(caixa, m_raio, m_raio);
    }
    // A click inside the box never reaches the backdrop.
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }

private:
    qreal m_raio;
};

// A row of a picker list: the whole rectangle reacts, highlighted by a rounded fill.
class LinhaDeLista : public QPushButton
{
public:
    LinhaDeLista(const QString &texto, qreal raio, QWidget *pai)
        : QPushButton(pai)
        , m_texto(texto)
        , m_raio(raio)
    {
        setFocusPolicy(Qt::NoFocus);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

    void setDestacada(bool sim)
    {
        if (sim == m_destacada)
            return;
        m_destacada = sim;
        update();
    }
    bool destacada() const { return m_destacada; }
    const QString &texto() const { return m_texto; }

    QSize sizeHint() const override { return {100, fontMetrics().height() + 12}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_destacada) {
            p.setPen(Qt::NoPen);
            p.setBrush(corDaSelecao(palette()));
            p.drawRoundedRect(QRectF(rect()), m_raio, m_raio);
        }
        p.setPen(palette().color(QPalette::WindowText));
        const QRect area = rect().adjusted(10, 0, -10, 0);
        p.drawText(area,
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(m_texto, Qt::ElideRight, area.width()));
    }

private:
    QString m_texto;
    qreal m_raio;
    bool m_destacada = false;
};

// A chosen tag: its name on a capsule of its colour at 35 %.
class ChipDaEtiqueta final : public QLabel
{
public:
    ChipDaEtiqueta(const QString &nome, const QColor &cor, QWidget *pai)
        : QLabel(nome, pai)
        , m_cor(cor)
    {
        setObjectName(QStringLiteral("chipDaEtiqueta"));
        setFont(Font::capCaption());
        setContentsMargins(9, 4, 9, 4);
    }
    QColor cor() const { return m_cor; }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(comOpacidade(m_cor, 0.35));
            const qreal raio = height() / 2.0;
            p.drawRoundedRect(QRectF(rect()), raio, raio);
        }
        QLabel::paintEvent(evento);
    }

private:
    QColor m_cor;
};

// A row of the tag list: the tag's dot, its name and a check mark when chosen.
class LinhaDaEtiqueta final : public QWidget
{
public:
    LinhaDaEtiqueta(const FlagPicker::Flag &flag, bool escolhida, bool destacada, QWidget *pai)
        : QWidget(pai)
        , m_cor(Color::hex(flag.color))
        , m_destacada(destacada)
    {
        setObjectName(QStringLiteral("linhaDaEtiqueta"));
        setCursor(Qt::PointingHandCursor);
        auto *fila = Disposicao::emLinha(this, {8 + 9 + 6, 4, 8, 4});
        auto *nome = new QLabel(flag.id, this);
        nome->setFont(Font::capCaption());
        fila->addWidget(nome);
        fila->addStretch(1);
        if (escolhida) {
            auto *marca = new SimbolosDaJanela::Simbolo(
                QStringLiteral("checkmark"), 12, palette().color(QPalette::WindowText), this);
            marca->setObjectName(QStringLiteral("marcaDaEtiqueta"));
            fila->addWidget(marca);
        }
    }

    QColor corDoPonto() const { return m_cor; }
    bool destacada() const { return m_destacada; }
    std::function<void()> aoClicar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (m_destacada) {
            p.setBrush(corDaSelecao(palette()));
            p.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        p.setBrush(m_cor);
        p.drawEllipse(QRectF(8, (height() - 9) / 2.0, 9, 9));
    }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())
            && aoClicar)
            aoClicar();
    }

private:
    QColor m_cor;
    bool m_destacada;
};

QString semEspacosETabs(const QString &texto)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    while (i < f && (texto.at(i) == u' ' || texto.at(i) == u'\t'))
        ++i;
    while (f > i && (texto.at(f - 1) == u' ' || texto.at(f - 1) == u'\t'))
        --f;
    return texto.mid(i, f - i);
}

} // namespace

// --- the project button ----------------------------------------------------------------------

ProjectPickerButton::ProjectPickerButton(const QString &placeholder,
                                         CaptureState &state,
                                         QWidget *parent)
    : CaixaDeCampo(9, parent)
    , m_state(state)
    , m_placeholder(placeholder)
    , m_rotulo(new RotuloCortado(QString(), this))
    , m_limpar(new QToolButton(this))
{
    setObjectName(QStringLiteral("botaoDeProjeto"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *fila = Disposicao::emLinha(this, {12, 9, 12, 9}, 8);
    m_rotulo->setObjectName(QStringLiteral("nomeDoProjeto"));
    fila->addWidget(m_rotulo, 1);
    m_limpar->setObjectName(QStringLiteral("limparProjeto"));
    m_limpar->setAutoRaise(true);
    m_limpar->setFocusPolicy(Qt::NoFocus);
    m_limpar->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("xmark.circle.fill"), hierarquica(palette(), Nivel::secundario), 14));
    m_limpar->setToolTip(traduzido(QStringLiteral("Limpar")));
    fila->addWidget(m_limpar);
    fila->addWidget(new SimbolosDaJanela::Simbolo(QStringLiteral("chevron.up.chevron.down"),
                                                  13,
                                                  hierarquica(palette(), Nivel::terciario),
                                                  this));
    connect(m_limpar, &QToolButton::clicked, this, [this] {
        m_state.selectedProject.reset();
        m_state.avisar();
    });
    atualizar();
}

void ProjectPickerButton::atualizar()
{
    const bool escolhido = m_state.selectedProject.has_value();
    const QString texto = escolhido ? m_state.selectedProject->nome : m_placeholder;
    // The label cuts the text at whatever width the row gives it, each time it is drawn.
    m_rotulo->setText(texto);
    m_rotulo->setToolTip(escolhido ? texto : QString());
    pintarTexto(m_rotulo, hierarquica(palette(), escolhido ? Nivel::primario : Nivel::secundario));
    m_limpar->setVisible(escolhido);
}

void ProjectPickerButton::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton || !rect().contains(evento->position().toPoint()))
        return;
    m_state.showProjectPicker = true;
    m_state.avisar();
}

// --- the project picker overlay --------------------------------------------------------------

ProjectPickerOverlay::ProjectPickerOverlay(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_caixa(new CaixaPintada(16, this))
    , m_busca(new CapFieldStyle(m_caixa))
    , m_lista(areaDeRolagem(m_caixa))
    , m_linhasDaLista(new QWidget)
    , m_colunaDaLista(new QVBoxLayout(m_linhasDaLista))
{
    setObjectName(QStringLiteral("seletorDeProjeto"));
    auto *fora = Disposicao::emColuna(this, {});
    fora->addStretch(1);
    fora->addWidget(m_caixa, 0, Qt::AlignHCenter);
    fora->addStretch(1);

    m_caixa->setFixedWidth(380);
    auto *sombra = new QGraphicsDropShadowEffect(m_caixa);
    sombra->setBlurRadius(18);
    sombra->setOffset(0, 6);
    sombra->setColor(QColor(0, 0, 0, 84));
    m_caixa->setGraphicsEffect(sombra);
    auto *coluna = Disposicao::emColuna(m_caixa, {16, 16, 16, 16}, 10);
    m_busca->setObjectName(QStringLiteral("buscaDeProjeto"));
    m_busca->setPlaceholderText(traduzido(QStringLiteral("Buscar projeto…")));
    coluna->addWidget(m_busca);
    m_lista->setFixedHeight(250);
    m_colunaDaLista->setContentsMargins(0, 0, 0, 0);
    m_colunaDaLista->setSpacing(2);
    m_colunaDaLista->addStretch(1);
    m_linhasDaLista->setAutoFillBackground(false);
    m_lista->setWidget(m_linhasDaLista);
    coluna->addWidget(m_lista);
    auto *dica = new QLabel(traduzido(QStringLiteral("↑↓ navegam · Enter seleciona · Esc fecha")),
                            m_caixa);
    dica->setFont(Font::capCaption2());
    pintarTexto(dica, hierarquica(palette(), Nivel::terciario));
    coluna->addWidget(dica);

    connect(m_busca, &QLineEdit::textChanged, this, &ProjectPickerOverlay::buscar);
    connect(&NotificacoesDaCaptura::shared(),
            &NotificacoesDaCaptura::capturePickerKey,
            this,
            &ProjectPickerOverlay::aoTeclar);
    buscar(QString());
    AdiamentoDaCaptura::depois(80, this, [this] { m_busca->setFocus(Qt::OtherFocusReason); });
}

bool ProjectPickerOverlay::searchFocused() const
{
    return m_busca->hasFocus();
}

void ProjectPickerOverlay::buscar(const QString &texto)
{
    m_results = Quenvar::buscar(texto, 40);
    m_highlight = 0;
    mostrarLinhas();
}

void ProjectPickerOverlay::mostrarLinhas()
{
    for (QPushButton *linha : std::as_const(m_linhas)) {
        linha->hide();
        linha->deleteLater();
    }
    m_linhas.clear();
    for (qsizetype i = 0; i < m_results.size(); ++i) {
        const Quenvar::Projeto projeto = m_results.at(i);
        auto *linha = new LinhaDeLista(projeto.nome, 6, m_linhasDaLista);
        linha->setObjectName(QStringLiteral("linhaDoProjeto"));
        linha->setDestacada(i == m_highlight);
        connect(linha, &QPushButton::clicked, this, [this, projeto] { select(projeto); });
        m_colunaDaLista->insertWidget(int(i), linha);
        m_linhas.append(linha);
    }
    m_lista->verticalScrollBar()->setValue(0);
}

void ProjectPickerOverlay::setHighlight(int indice)
{
    m_highlight = indice;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        static_cast<LinhaDeLista *>(m_linhas.at(i))->setDestacada(i == m_highlight);
    if (m_highlight >= 0 && m_highlight < m_linhas.size()) {
        m_linhasDaLista->adjustSize();
        m_lista->ensureWidgetVisible(m_linhas.at(m_highlight), 0, 0);
    }
}

void ProjectPickerOverlay::aoTeclar(const QString &tecla)
{
    const int ultimo = std::max(int(m_results.size()) - 1, 0);
    if (tecla == u"down")
        setHighlight(std::min(m_highlight + 1, ultimo));
    else if (tecla == u"up")
        setHighlight(std::max(m_highlight - 1, 0));
    else if (tecla == u"select" && m_highlight >= 0 && m_highlight < m_results.size())
        select(m_results.at(m_highlight));
}

void ProjectPickerOverlay::select(const Quenvar::Projeto &projeto)
{
    m_state.selectedProject = projeto;
    m_state.showProjectPicker = false;
    const bool tarefa = m_state.mode == CaptureMode::task;
    m_state.avisar();
    if (tarefa)
        NotificacoesDaCaptura::shared().postarFocusSet(CaptureField::tags);
}

void ProjectPickerOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 153));
}

void ProjectPickerOverlay::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    m_state.showProjectPicker = false;
    m_state.avisar();
}

// --- the folder picker -----------------------------------------------------------------------

FolderPicker::FolderPicker(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_lista(new QComboBox(this))
    , m_novaPasta(new QPushButton(this))
    , m_linhaDeCriar(new QWidget(this))
    , m_nome(new CapFieldStyle(m_linhaDeCriar))
    , m_criar(new QPushButton(traduzido(QStringLiteral("Criar")), m_linhaDeCriar))
{
    setObjectName(QStringLiteral("seletorDePasta"));
    auto *coluna = Disposicao::emColuna(this, {}, 4);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(6);
    fila->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("folder"), 15, hierarquica(palette(), Nivel::secundario), this));
    m_lista->setObjectName(QStringLiteral("listaDePastas"));
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fila->addWidget(m_lista, 1);
    m_novaPasta->setObjectName(QStringLiteral("botaoNovaPasta"));
    m_novaPasta->setFlat(true);
    m_novaPasta->setFocusPolicy(Qt::NoFocus);
    m_novaPasta->setFont(Font::capCaption());
    pintarTexto(m_novaPasta, hierarquica(palette(), Nivel::secundario));
    fila->addWidget(m_novaPasta);
    coluna->addLayout(fila);

    auto *criar = Disposicao::emLinha(m_linhaDeCriar, {});
    m_nome->setObjectName(QStringLiteral("nomeDaPasta"));
    m_nome->setPlaceholderText(traduzido(QStringLiteral("Nome da pasta")));
    criar->addWidget(m_nome, 1);
    m_criar->setObjectName(QStringLiteral("botaoCriar"));
    m_criar->setFocusPolicy(Qt::NoFocus);
    criar->addWidget(m_criar);
    coluna->addWidget(m_linhaDeCriar);

    connect(m_lista, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant v = m_lista->itemData(i);
        m_state.selectedFolder = v.isValid() ? std::optional(v.toString()) : std::nullopt;
        m_state.avisar();
    });
    connect(m_novaPasta, &QPushButton::clicked, this, [this] { setCreating(!m_creating); });
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_criar->setEnabled(!semEspacosETabs(texto).isEmpty());
    });
    connect(m_criar, &QPushButton::clicked, this, &FolderPicker::criar);
    connect(m_nome, &QLineEdit::returnPressed, this, &FolderPicker::criar);

    m_projetoVisto = m_state.selectedProject ? m_state.selectedProject->id : QString();
    setCreating(false);
    reload();
}

std::optional<Quenvar::Projeto> FolderPicker::alvo() const
{
    if (m_state.selectedProject)
        return m_state.selectedProject;
    return Quenvar::projeto(QStringLiteral("Temp"));
}

void FolderPicker::reload()
{
    const std::optional<Quenvar::Projeto> projeto = alvo();
    m_folders = projeto ? Quenvar::pastas(*projeto) : QStringList();
    mostrarLista();
}

void FolderPicker::mostrarLista()
{
    const QSignalBlocker bloqueio(m_lista);
    m_lista->clear();
    m_lista->addItem(traduzido(QStringLiteral("(reference/ do projeto)")));
    for (const QString &pasta : std::as_const(m_folders))
        m_lista->addItem(pasta, pasta);
    const int i = m_state.selectedFolder ? m_lista->findData(*m_state.selectedFolder) : 0;
    m_lista->setCurrentIndex(std::max(i, 0));
}

void FolderPicker::setCreating(bool sim)
{
    m_creating = sim;
    m_nome->clear();
    m_criar->setEnabled(false);
    m_novaPasta->setText(sim ? QStringLiteral("\u00d7") : traduzido(QStringLiteral("Nova pasta")));
    m_linhaDeCriar->setVisible(sim);
    if (sim)
        m_nome->setFocus(Qt::OtherFocusReason);
}

void FolderPicker::criar()
{
    if (!m_criar->isEnabled())
        return;
    const std::optional<Quenvar::Projeto> projeto = alvo();
    if (!projeto)
        return;
    const std::optional<QString> feita = Quenvar::criarPasta(*projeto, m_nome->text());
    if (!feita)
        return;
    m_state.selectedFolder = *feita;
    reload();
    setCreating(false);
    m_state.avisar();
}

void FolderPicker::atualizar()
{
    const QString id = m_state.selectedProject ? m_state.selectedProject->id : QString();
    if (m_projetoVisto != id) {
        m_projetoVisto = id;
        m_state.selectedFolder.reset();
        reload();
        return;
    }
    const int i = m_state.selectedFolder ? m_lista->findData(*m_state.selectedFolder) : 0;
    if (i >= 0 && i != m_lista->currentIndex()) {
        const QSignalBlocker bloqueio(m_lista);
        m_lista->setCurrentIndex(i);
    }
}

// --- the tag picker --------------------------------------------------------------------------

FlagPicker::FlagPicker(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_caixa(new CaixaDeCampo(9, this))
    , m_chips(new QWidget(m_caixa))
    , m_campo(new QLineEdit(m_caixa))
    , m_lista(nullptr)
    , m_linhas(new QWidget)
    , m_colunaDaLista(new QVBoxLayout(m_linhas))
{
    setObjectName(QStringLiteral("seletorDeEtiquetas"));
    auto *coluna = Disposicao::emColuna(this, {}, 4);
    auto *fila = Disposicao::emLinha(m_caixa, {12, 8, 12, 8}, 6);
    Disposicao::emLinha(m_chips, {}, 6);
    fila->addWidget(m_chips);
    m_campo->setObjectName(QStringLiteral("filtroDeEtiquetas"));
    m_campo->setFrame(false);
    QPalette cores = m_campo->palette();
    cores.setColor(QPalette::Base, Qt::transparent);
    m_campo->setPalette(cores);
    fila->addWidget(m_campo, 1);
    coluna->addWidget(m_caixa);

    auto *fundo = new CaixaPintada(8, this);
    fundo->setObjectName(QStringLiteral("listaDeEtiquetas"));
    auto *dentro = Disposicao::emColuna(fundo, {});
    m_lista = areaDeRolagem(fundo);
    m_colunaDaLista->setContentsMargins(6, 6, 6, 6);
    m_colunaDaLista->setSpacing(2);
    m_linhas->setAutoFillBackground(false);
    m_lista->setWidget(m_linhas);
    dentro->addWidget(m_lista);
    coluna->addWidget(fundo);
    fundo->hide();

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_state.tagFilter = texto;
        m_state.avisar();
    });
    connect(&NotificacoesDaCaptura::shared(),
            &NotificacoesDaCaptura::captureTagsKey,
            this,
            &FlagPicker::aoTeclar);
    m_filtroVisto = m_state.tagFilter;
    m_campo->setText(m_state.tagFilter);
    atualizar();
}

void FlagPicker::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    m_flags.clear();
    for (const QString &nome : Quenvar::etiquetas())
        m_flags.append({nome, QStringLiteral("#9aa0a6")});
    m_destaqueMostrado = -2;
    atualizar();
}

bool FlagPicker::focado() const
{
    return m_campo->hasFocus();
}

QList<FlagPicker::Flag> FlagPicker::filtered() const
{
    if (m_state.tagFilter.isEmpty())
        return m_flags;
    QList<Flag> achadas;
    for (const Flag &f : m_flags)
        if (f.id.contains(m_state.tagFilter, Qt::CaseInsensitive))
            achadas.append(f);
    return achadas;
}

QWidget *FlagPicker::listaVisivel() const
{
    QWidget *fundo = m_lista->parentWidget();
    return fundo->isVisible() ? fundo : nullptr;
}

QStringList FlagPicker::chips() const
{
    QStringList textos;
    for (const auto *chip : m_chips->findChildren<QLabel *>(QStringLiteral("chipDaEtiqueta")))
        if (chip->isVisibleTo(m_chips))
            textos.append(chip->text());
    return textos;
}

QList<QWidget *> FlagPicker::linhasDaLista() const
{
    QList<QWidget *> linhas;
    for (int i = 0; i < m_colunaDaLista->count(); ++i)
        if (QWidget *w = m_colunaDaLista->itemAt(i)->widget())
            linhas.append(w);
    return linhas;
}

void FlagPicker::toggle(const Flag &flag)
{
    if (m_state.selectedFlagIds.contains(flag.id))
        m_state.selectedFlagIds.remove(flag.id);
    else
        m_state.selectedFlagIds.insert(flag.id);
    m_state.tagFilter.clear();
    m_filtroVisto.clear();
    m_highlight = 0;
    m_state.avisar();
}

void FlagPicker::aoTeclar(const QString &tecla)
{
    if (!focado())
        return;
    const QList<Flag> lista = filtered();
    if (tecla == u"up") {
        m_highlight = std::max(m_highlight - 1, 0);
    } else if (tecla == u"down") {
        m_highlight = std::min(m_highlight + 1, std::max(int(lista.size()) - 1, 0));
    } else if (tecla == u"toggle") {
        if (m_highlight >= 0 && m_highlight < lista.size())
            toggle(lista.at(m_highlight));
        return;
    } else if (tecla == u"removeLast") {
        for (auto it = m_flags.crbegin(); it != m_flags.crend(); ++it) {
            if (m_state.selectedFlagIds.contains(it->id)) {
                m_state.selectedFlagIds.remove(it->id);
                m_state.avisar();
                return;
            }
        }
        return;
    } else {
        return;
    }
    mostrarLista();
}

void FlagPicker::atualizar()
{
    if (m_state.tagFilter != m_filtroVisto) {
        m_filtroVisto = m_state.tagFilter;
        m_highlight = 0;
        if (focado() && !m_state.tagFilter.isEmpty())
            m_state.tagListOpen = true;
    }
    if (m_campo->text() != m_state.tagFilter) {
        const QSignalBlocker bloqueio(m_campo);
        m_campo->setText(m_state.tagFilter);
    }
    m_campo->setPlaceholderText(
        m_state.selectedFlagIds.isEmpty() ? traduzido(QStringLiteral("Tags…")) : QString());
    mostrarChips();
    mostrarLista();
}

void FlagPicker::mostrarChips()
{
    QStringList nomes;
    for (const Flag &f : std::as_const(m_flags))
        if (m_state.selectedFlagIds.contains(f.id))
            nomes.append(f.id);
    if (nomes == m_chipsMostrados && m_destaqueMostrado != -2)
        return;
    m_chipsMostrados = nomes;
    for (QLabel *chip : m_chips->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        chip->hide();
        chip->setObjectName(QString());
        chip->deleteLater();
    }
    for (const Flag &f : std::as_const(m_flags)) {
        if (!m_state.selectedFlagIds.contains(f.id))
            continue;
        auto *chip = new ChipDaEtiqueta(f.id, Color::hex(f.color), m_chips);
        m_chips->layout()->addWidget(chip);
        chip->show();
    }
    m_chips->setVisible(!nomes.isEmpty());
}

void FlagPicker::mostrarLista()
{
    const QList<Flag> lista = filtered();
    QWidget *fundo = m_lista->parentWidget();
    const bool mostrar = focado() && m_state.tagListOpen && !lista.isEmpty();
    const QSet<QString> escolhidas = m_state.selectedFlagIds;
    if (lista != m_linhasMostradas || m_highlight != m_destaqueMostrado
        || escolhidas != m_escolhidasMostradas) {
        m_linhasMostradas = lista;
        m_destaqueMostrado = m_highlight;
        m_escolhidasMostradas = escolhidas;
        while (QLayoutItem *item = m_colunaDaLista->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // Rebuilt for the chosen marks too: each row shows its state.
        for (qsizetype i = 0; i < lista.size(); ++i) {
            const Flag f = lista.at(i);
            auto *linha = new LinhaDaEtiqueta(
                f, m_state.selectedFlagIds.contains(f.id), i == m_highlight, m_linhas);
            linha->aoClicar = [this, f] { toggle(f); };
            m_colunaDaLista->addWidget(linha);
            // Shown now, so the list's height below counts it.
            linha->show();
        }
        m_linhas->adjustSize();
        fundo->setFixedHeight(std::min(130, m_linhas->sizeHint().height()));
        if (m_highlight >= 0 && m_highlight < lista.size())
            m_lista->ensureWidgetVisible(linhasDaLista().at(m_highlight), 0, 0);
    }
    fundo->setVisible(mostrar);
}
