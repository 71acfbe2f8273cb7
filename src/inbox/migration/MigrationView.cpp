#include "inbox/migration/MigrationView.h"

#include <algorithm>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/style/EstiloDoInbox.h"

using namespace EstiloDoInbox;

namespace {

const QColor kFundoDoCampo = QColor::fromRgbF(0.17f, 0.17f, 0.17f);
constexpr qreal kRaioDoCampo = 9;

// The form is always dark, whatever the desktop's scheme.
QPalette paletaEscura(QPalette paleta)
{
    paleta.setColor(QPalette::Window, QColor(36, 36, 38));
    paleta.setColor(QPalette::WindowText, Qt::white);
    paleta.setColor(QPalette::Base, kFundoDoCampo);
    paleta.setColor(QPalette::AlternateBase, QColor(50, 50, 52));
    paleta.setColor(QPalette::Text, Qt::white);
    paleta.setColor(QPalette::Button, QColor(58, 58, 60));
    paleta.setColor(QPalette::ButtonText, Qt::white);
    paleta.setColor(QPalette::PlaceholderText,
                    Contraste::comOpacidadeLegivel(Qt::white, 100 / 255.0, kFundoDoCampo));
    paleta.setColor(QPalette::Highlight, QColor(10, 132, 255));
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 255, 255, 90));
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 90));
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 255, 255, 90));
    return paleta;
}

void pintarFundoDaMigracao(QPainter &p, const QRectF &caixa)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kFundoDoCampo);
    p.drawRoundedRect(caixa, kRaioDoCampo, kRaioDoCampo);
    p.restore();
}

bool teclaDeEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

void migrationFieldChrome(QPainter &p, const QRectF &caixa, bool focused)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const qreal largura = focused ? 2 : 1;
    p.setPen(QPen(focused ? Color::tvxLime() : QColor(0, 0, 0, qRound(0.75 * 255)), largura));
    const qreal meio = largura / 2;
    p.drawRoundedRect(caixa.adjusted(meio, meio, -meio, -meio), kRaioDoCampo, kRaioDoCampo);
    p.restore();
}

MigrationFieldStyle::MigrationFieldStyle(std::function<bool()> focado, QWidget *parent)
    : CapFieldStyle(parent)
    , m_focado(std::move(focado))
{}

void MigrationFieldStyle::paintEvent(QPaintEvent *evento)
{
    {
        QPainter p(this);
        pintarFundoDaMigracao(p, QRectF(rect()));
    }
    QLineEdit::paintEvent(evento);
    QPainter p(this);
    migrationFieldChrome(p, QRectF(rect()), sempreAceso || (m_focado && m_focado()));
}

namespace MigracaoDoInbox {

// A box in the field's look around other widgets (the notes editor, the tags field).
class CaixaDaMigracao final : public QWidget
{
public:
    CaixaDaMigracao(std::function<bool()> focado, QWidget *parent)
        : QWidget(parent)
        , m_focado(std::move(focado))
    {}

    // Drawn at opacity 0: nothing painted, the contents hidden, the place kept. (An opacity
    // effect would not draw inside the form's card, which has a shadow effect of its own.)
    bool invisivel() const { return m_invisivel; }
    void setInvisivel(bool sim)
    {
        if (m_invisivel == sim)
            return;
        m_invisivel = sim;
        for (QWidget *filho : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            QSizePolicy politica = filho->sizePolicy();
            politica.setRetainSizeWhenHidden(true);
            filho->setSizePolicy(politica);
            filho->setVisible(!sim);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_invisivel)
            return;
        QPainter p(this);
        pintarFundoDaMigracao(p, QRectF(rect()));
        migrationFieldChrome(p, QRectF(rect()), m_focado && m_focado());
    }

private:
    std::function<bool()> m_focado;
    bool m_invisivel = false;
};

// A capsule with a text and an "xmark": the chosen project or folder (its clear control
// on the right) or a chosen tag (a click anywhere removes it).
class Chip final : public QWidget
{
public:
    Chip(const QString &simbolo, QWidget *parent)
        : QWidget(parent)
        , m_simbolo(simbolo)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    std::function<void()> aoLimpar;
    QColor fundo;
    bool cliqueInteiro = false;
    int margemVertical = 4;
    int espaco = 4;
    int ladoDoSimbolo = 14;

    QString texto() const { return m_texto; }
    void setTexto(const QString &texto)
    {
        m_texto = texto;
        updateGeometry();
        update();
    }
    QRect areaDoSimbolo() const
    {
        return QRect(width() - 8 - ladoDoSimbolo,
                     (height() - ladoDoSimbolo) / 2,
                     ladoDoSimbolo,
                     ladoDoSimbolo);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics m(font());
        return {8 + m.horizontalAdvance(m_texto) + espaco + ladoDoSimbolo + 8,
                std::max(m.height(), ladoDoSimbolo) + 2 * margemVertical};
    }
    QSize minimumSizeHint() const override { return {ladoDoSimbolo + 24, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo.isValid() ? fundo : hierarquica(palette(), Nivel::quaternario));
        const QRectF caixa(rect());
        p.drawRoundedRect(caixa, caixa.height() / 2, caixa.height() / 2);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect texto(8, 0, areaDoSimbolo().left() - espaco - 8, height());
        p.drawText(texto,
                   Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(m_texto, Qt::ElideRight, texto.width()));
        SimbolosDaJanela::desenhar(
            p, QRectF(areaDoSimbolo()), m_simbolo, hierarquica(palette(), Nivel::secundario));
    }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton
            && (cliqueInteiro || areaDoSimbolo().adjusted(-4, -4, 4, 4).contains(evento->pos()))
            && aoLimpar)
            aoLimpar();
    }

private:
    QString m_simbolo;
    QString m_texto;
};

// A segmented chooser: one checkable segment per value, at most one checked; a value outside
// the list leaves none checked.
class Segmentos final : public QWidget
{
public:
    Segmentos(const QList<QPair<QString, QString>> &opcoes, QWidget *parent)
        : QWidget(parent)
    {
        auto *linha = Disposicao::emLinha(this, {}, 0);
        // The chosen segment stands out as the platform's segmented control does.
        setStyleSheet(QStringLiteral(
            "QPushButton { background: #2c2c2e; color: white; border: 1px solid #111113;"
            " padding: 5px 2px; }"
            "QPushButton:checked { background: #636366; }"
            "QPushButton:hover:!checked { background: #3a3a3c; }"));
        for (const auto &[rotulo, valor] : opcoes) {
            auto *botao = new QPushButton(traduzido(rotulo), this);
            botao->setCheckable(true);
            botao->setFocusPolicy(Qt::NoFocus);
            botao->setFont(Font::sistema(15));
            // Each as wide as its label, what is left shared out.
            botao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            botao->setProperty("valor", valor);
            linha->addWidget(botao, 1);
            connect(botao, &QPushButton::clicked, this, [this, botao] {
                mostrar(botao->property("valor").toString());
                if (aoEscolher)
                    aoEscolher(botao->property("valor").toString());
            });
            m_botoes << botao;
        }
    }

    std::function<void(const QString &)> aoEscolher;
    const QList<QPushButton *> &botoes() const { return m_botoes; }

    void mostrar(const QString &valor)
    {
        for (QPushButton *botao : std::as_const(m_botoes))
            botao->setChecked(botao->property("valor").toString() == valor);
    }

private:
    QList<QPushButton *> m_botoes;
};

// One row of a drop-down list: its text, a coloured dot before it (tags), a check mark after.
struct LinhaDaLista
{
    QString texto;
    QColor ponto;
    bool marcada = false;
};

// A drop-down list's rows, drawn in one widget: a click takes a row.
class LinhasDaLista final : public QWidget
{
public:
    using Linha = LinhaDaLista;

    using QWidget::QWidget;

    std::function<void(int)> aoEscolher;
    QList<Linha> linhas;
    int destaque = 0;

    int alturaDaLinha() const { return fontMetrics().height() + 10; }
    QSize sizeHint() const override { return {100, alturaDaLinha() * int(linhas.size()) + 8}; }
    QRect caixaDaLinha(int i) const
    {
        return QRect(4, 4 + i * alturaDaLinha(), width() - 8, alturaDaLinha());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < linhas.size(); ++i) {
            const QRect caixa = caixaDaLinha(i);
            if (i == destaque) {
                p.setPen(Qt::NoPen);
                p.setBrush(palette().color(QPalette::Highlight));
                p.drawRoundedRect(QRectF(caixa), 4, 4);
            }
            QRect texto = caixa.adjusted(8, 0, -8, 0);
            const Linha &linha = linhas.at(i);
            if (linha.ponto.isValid()) {
                p.setPen(Qt::NoPen);
                p.setBrush(linha.ponto);
                p.drawEllipse(QRectF(texto.left(), caixa.center().y() - 4.5, 9, 9));
                texto.setLeft(texto.left() + 9 + 6);
            }
            if (linha.marcada) {
                const int lado = QFontMetrics(Font::capCaption2()).height();
                SimbolosDaJanela::desenhar(
                    p,
                    QRectF(texto.right() - lado, caixa.center().y() - lado / 2.0, lado, lado),
                    QStringLiteral("checkmark"),
                    palette().color(QPalette::WindowText));
                texto.setRight(texto.right() - lado - 6);
            }
            p.setPen(
                palette().color(i == destaque ? QPalette::HighlightedText : QPalette::WindowText));
            p.drawText(texto,
                       Qt::AlignVCenter | Qt::AlignLeft,
                       fontMetrics().elidedText(linha.texto, Qt::ElideMiddle, texto.width()));
        }
    }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return;
        for (int i = 0; i < linhas.size(); ++i) {
            if (caixaDaLinha(i).contains(evento->pos()) && aoEscolher) {
                aoEscolher(i);
                return;
            }
        }
    }
};

// A drop-down list laid over the rows below its field: the window's background in a rounded
// rectangle of radius 6 with a faint border and a shadow, scrolling past its greatest height.
class ListaSuspensa final : public QWidget
{
public:
    explicit ListaSuspensa(QWidget *parent)
        : QWidget(parent)
        , m_rolagem(new QScrollArea(this))
        , m_linhas(new LinhasDaLista)
    {
        m_rolagem->setFrameShape(QFrame::NoFrame);
        m_rolagem->setWidgetResizable(true);
        m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_rolagem->setFocusPolicy(Qt::NoFocus);
        m_rolagem->viewport()->setAutoFillBackground(false);
        m_linhas->setAutoFillBackground(false);
        m_rolagem->setWidget(m_linhas);
        auto *coluna = Disposicao::emColuna(this, {1, 1, 1, 1});
        coluna->addWidget(m_rolagem);
        auto *sombra = new QGraphicsDropShadowEffect(this);
        sombra->setColor(QColor(0, 0, 0, qRound(0.33 * 255)));
        sombra->setBlurRadius(12);
        sombra->setOffset(0, 3);
        setGraphicsEffect(sombra);
        hide();
    }

    LinhasDaLista *linhas() const { return m_linhas; }
    int alturaDesejada(int maximo) const
    {
        return std::min(m_linhas->sizeHint().height() + 2, maximo);
    }
    void mostrarDestaque()
    {
        const QRect caixa = m_linhas->caixaDaLinha(m_linhas->destaque);
        m_rolagem->ensureVisible(caixa.center().x(), caixa.center().y(), 0, caixa.height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hierarquica(palette(), Nivel::quaternario), 1));
        p.setBrush(palette().color(QPalette::Window));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    QScrollArea *m_rolagem;
    LinhasDaLista *m_linhas;
};

} // namespace MigracaoDoInbox

using namespace MigracaoDoInbox;

// --- building --------------------------------------------------------------------------------

MigrationView::MigrationView(const InboxWebItem &item,
                             InboxModel &model,
                             DictationModel &dictation,
                             std::shared_ptr<MigrationState::Ambiente> ambiente,
                             QWidget *parent)
    : QWidget(parent)
    , m_state(new MigrationState(item, model, dictation, std::move(ambiente), this))
{
    setPalette(paletaEscura(palette()));
    setAutoFillBackground(false);
    setFont(Font::capBody());
    setFixedWidth(kLargura);
    // With no field focused, the form itself holds the keyboard (Escape, Return, Ctrl+P).
    setFocusPolicy(Qt::StrongFocus);
    PapelAcessivel::definir(this,
                            QAccessible::Form,
                            traduzido(QStringLiteral("Migrar #%1 para o Tarvix")).arg(item.id));
    montar();
    connect(m_state, &MigrationState::mudou, this, &MigrationView::atualizar);
    m_foco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        aoMudarOFoco(novo);
    });
    atualizar();
    m_state->appear();
}

MigrationView::~MigrationView()
{
    // The fields' destruction moves the focus, which must not come back here.
    disconnect(m_foco);
    m_state->disconnect(this);
    ouvirNotificacoes(false);
    // The lists may live on the window, outside this widget.
    delete m_listaDeProjetos.data();
    delete m_listaDePastas.data();
    delete m_listaDeEtiquetas.data();
}

void MigrationView::montar()
{
    MigrationState &s = *m_state;
    const auto focoEm = [this](MigrationField campo) {
        return [this, campo] { return m_state->focus == campo; };
    };
    auto *coluna = Disposicao::emColuna(this, {20, 20, 20, 20}, 14);

    // 1: header
    m_cabecalho
        = new QLabel(traduzido(QStringLiteral("Migrar #%1 para o Tarvix")).arg(s.item.id), this);
    m_cabecalho->setFont(Font::capHeadline());
    m_cabecalho->setTextFormat(Qt::PlainText);
    coluna->addWidget(m_cabecalho);
    setAccessibleName(m_cabecalho->text());

    // 2: kind chooser
    m_tipos = new Segmentos({{QStringLiteral("Tarefa (t)"), QStringLiteral("task")},
                             {QStringLiteral("Nota (n)"), QStringLiteral("note")},
                             {QStringLiteral("Anexo (a)"), QStringLiteral("attachment")},
                             {QStringLiteral("Contato (c)"), QStringLiteral("contact")}},
                            this);
    m_tipos->aoEscolher = [this](const QString &tipo) { m_state->setKind(tipo); };
    coluna->addWidget(m_tipos);

    // 3: project
    m_linhaDoProjeto = new QWidget(this);
    {
        auto *linha = Disposicao::emLinha(m_linhaDoProjeto, {}, 4);
        auto *campo = new MigrationFieldStyle(focoEm(MigrationField::project), m_linhaDoProjeto);
        // The hint names the default project: the name stays the field's.
        campo->setAccessibleName(traduzido(QStringLiteral("Projeto")));
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setProjectQuery(t);
        });
        m_campos.insert(MigrationField::project, campo);
        linha->addWidget(campo, 1);
        m_chipDoProjeto = new Chip(QStringLiteral("xmark.circle.fill"), m_linhaDoProjeto);
        m_chipDoProjeto->setFont(Font::capCallout());
        m_chipDoProjeto->aoLimpar = [this] { m_state->clearProject(); };
        linha->addWidget(m_chipDoProjeto);
        linha->addStretch(0);
    }
    coluna->addWidget(m_linhaDoProjeto);

    // 4: folder
    m_linhaDaPasta = new QWidget(this);
    {
        auto *linha = Disposicao::emLinha(m_linhaDaPasta, {}, 6);
        linha->addWidget(new SimbolosDaJanela::Simbolo(
            QStringLiteral("folder"), 15, hierarquica(palette(), Nivel::secundario), this));
        auto *campo = new MigrationFieldStyle(focoEm(MigrationField::folder), m_linhaDaPasta);
        campo->setPlaceholderText(traduzido(QStringLiteral("Pasta (raiz do projeto)")));
        campo->setAccessibleName(traduzido(QStringLiteral("Pasta")));
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setFolderFilter(t);
        });
        m_campos.insert(MigrationField::folder, campo);
        linha->addWidget(campo, 1);
        m_chipDaPasta = new Chip(QStringLiteral("xmark.circle.fill"), m_linhaDaPasta);
        m_chipDaPasta->setFont(Font::capCallout());
        m_chipDaPasta->aoLimpar = [this] { m_state->clearFolder(); };
        linha->addWidget(m_chipDaPasta);
        linha->addStretch(0);
    }
    coluna->addWidget(m_linhaDaPasta);

    // 5: date and tags
    m_linhaDataEEtiquetas = new QWidget(this);
    {
        // One above the other: side by side the date's hint would not fit.
        auto *linha = Disposicao::emColuna(m_linhaDataEEtiquetas, {}, 8);
        auto *data = new QVBoxLayout;
        data->setSpacing(2);
        auto *campo = new MigrationFieldStyle(focoEm(MigrationField::date), m_linhaDataEEtiquetas);
        campo->setPlaceholderText(
            traduzido(QStringLiteral("Data (3h · 2d · seg · 15/04 · amanhã)")));
        campo->setAccessibleName(traduzido(QStringLiteral("Data")));
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setDateText(t);
        });
        m_campos.insert(MigrationField::date, campo);
        data->addWidget(campo);
        m_previa = new QLabel(m_linhaDataEEtiquetas);
        m_previa->setFont(Font::capCaption());
        QPalette azul = m_previa->palette();
        azul.setColor(QPalette::WindowText, Color::blue());
        m_previa->setPalette(azul);
        data->addWidget(m_previa);
        linha->addLayout(data);

        auto *caixa = new CaixaDaMigracao(focoEm(MigrationField::tags), m_linhaDataEEtiquetas);
        m_caixaDasEtiquetas = caixa;
        auto *dentro = Disposicao::emLinha(caixa, {12, 9, 12, 9}, 6);
        m_chips = new QWidget(caixa);
        Disposicao::emLinha(m_chips, {}, 6);
        dentro->addWidget(m_chips);
        auto *filtro = new QLineEdit(caixa);
        filtro->setFrame(false);
        QPalette semFundo = filtro->palette();
        semFundo.setColor(QPalette::Base, Qt::transparent);
        filtro->setPalette(semFundo);
        filtro->setMinimumWidth(40);
        // Its hint goes once a tag is chosen; the name stays.
        filtro->setAccessibleName(traduzido(QStringLiteral("Tags")));
        connect(filtro, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setTagFilter(t);
        });
        m_campos.insert(MigrationField::tags, filtro);
        dentro->addWidget(filtro, 1);
        caixa->setFixedHeight(campo->sizeHint().height());
        linha->addWidget(caixa);
    }
    coluna->addWidget(m_linhaDataEEtiquetas);

    // 6: title
    {
        auto *campo = new MigrationFieldStyle(focoEm(MigrationField::title), this);
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setTitle(t);
        });
        m_campos.insert(MigrationField::title, campo);
        coluna->addWidget(campo);
    }

    // 7: contact
    m_linhaDoContato = new QWidget(this);
    {
        auto *linha = Disposicao::emColuna(m_linhaDoContato, {}, 8);
        m_meios = new Segmentos({{QStringLiteral("Telefone"), QStringLiteral("telefone")},
                                 {QStringLiteral("WhatsApp"), QStringLiteral("whatsapp")},
                                 {QStringLiteral("Google Chat"), QStringLiteral("google chat")}},
                                m_linhaDoContato);
        m_meios->aoEscolher = [this](const QString &meio) { m_state->setContactType(meio); };
        linha->addWidget(m_meios);
        auto *campo
            = new MigrationFieldStyle(focoEm(MigrationField::contactValue), m_linhaDoContato);
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setContactValue(t);
        });
        m_campos.insert(MigrationField::contactValue, campo);
        linha->addWidget(campo);
    }
    coluna->addWidget(m_linhaDoContato);

    // 8: notes
    {
        auto *caixa = new CaixaDaMigracao(focoEm(MigrationField::notes), this);
        m_caixaDasNotas = caixa;
        caixa->setFixedHeight(130);
        auto *dentro = Disposicao::emColuna(caixa, {10, 10, 10, 10});
        m_notas = new QPlainTextEdit(caixa);
        m_notas->setFrameShape(QFrame::NoFrame);
        m_notas->setTabChangesFocus(true);
        m_notas->setAccessibleName(traduzido(QStringLiteral("Notas")));
        m_notas->viewport()->setAutoFillBackground(false);
        QPalette semFundo = m_notas->palette();
        semFundo.setColor(QPalette::Base, Qt::transparent);
        m_notas->setPalette(semFundo);
        connect(m_notas, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_atualizando)
                m_state->setNotes(m_notas->toPlainText());
        });
        m_campos.insert(MigrationField::notes, m_notas);
        dentro->addWidget(m_notas);
        coluna->addWidget(caixa);
    }

    // 9: failure line
    m_erro = new QLabel(this);
    m_erro->setFont(Font::capCaption());
    m_erro->setTextFormat(Qt::PlainText);
    m_erro->setWordWrap(true);
    QPalette vermelho = m_erro->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 69, 58));
    m_erro->setPalette(vermelho);
    coluna->addWidget(m_erro);

    // 10: the agent prompt
    m_linhaDoPrompt = new QWidget(this);
    {
        auto *linha = Disposicao::emLinha(m_linhaDoPrompt, {}, 8);
        auto *campo
            = new MigrationFieldStyle(focoEm(MigrationField::quenvarPrompt), m_linhaDoPrompt);
        campo->sempreAceso = true;
        campo->setPlaceholderText(traduzido(
            QStringLiteral("Prompt extra (opcional — vai antes do contexto; Enter envia)")));
        // The hint is longer than the field.
        campo->setToolTip(campo->placeholderText());
        campo->setAccessibleName(traduzido(QStringLiteral("Prompt extra")));
        connect(campo, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_state->setQuenvarPrompt(t);
        });
        m_campos.insert(MigrationField::quenvarPrompt, campo);
        linha->addWidget(campo, 1);
        m_enviar = new QPushButton(traduzido(QStringLiteral("Enviar")), m_linhaDoPrompt);
        m_enviar->setFocusPolicy(Qt::NoFocus);
        glassStyle(*m_enviar);
        connect(m_enviar, &QPushButton::clicked, this, [this] { m_state->sendToQuenvar(); });
        linha->addWidget(m_enviar);
    }
    coluna->addWidget(m_linhaDoPrompt);

    // 11: buttons
    auto *botoes = new QHBoxLayout;
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    glassStyle(*m_cancelar);
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_state->cancel(); });
    botoes->addWidget(m_cancelar);
    m_agente = new QPushButton(traduzido(QStringLiteral("Agente")), this);
    glassStyle(*m_agente);
    m_agente->setFocusPolicy(Qt::NoFocus);
    m_agente->setToolTip(NomesDasTeclas::naTela(traduzido(QStringLiteral(
        "P (fora de campo de texto) ou ⌘P — abre o prompt opcional e envia a um agente"))));
    connect(m_agente, &QPushButton::clicked, this, [this] { m_state->requestSend(); });
    botoes->addWidget(m_agente);
    botoes->addStretch(1);
    m_migrar = new QPushButton(traduzido(QStringLiteral("Migrar")), this);
    glassProminentStyle(*m_migrar);
    m_migrar->setFocusPolicy(Qt::NoFocus);
    connect(m_migrar, &QPushButton::clicked, this, [this] { m_state->migrate(); });
    botoes->addWidget(m_migrar);
    coluna->addLayout(botoes);

    for (QWidget *editor : std::as_const(m_campos))
        editor->installEventFilter(this);

    // Over the rows: the tags' list lowest, the project's highest.
    m_listaDeEtiquetas = new ListaSuspensa(this);
    m_listaDeEtiquetas->linhas()->aoEscolher = [this](int i) {
        const QList<MigrationState::Flag> filtradas = m_state->filteredFlags();
        if (i < filtradas.size())
            m_state->toggleFlag(filtradas.at(i));
    };
    m_listaDePastas = new ListaSuspensa(this);
    m_listaDePastas->linhas()->aoEscolher = [this](int i) {
        const auto linhas = m_state->folderRows();
        if (i < linhas.size())
            m_state->selectFolder(linhas.at(i));
    };
    m_listaDeProjetos = new ListaSuspensa(this);
    m_listaDeProjetos->linhas()->aoEscolher = [this](int i) {
        if (i < m_state->projectResults.size())
            m_state->selectProject(m_state->projectResults.at(i));
    };
}

// --- following the state ---------------------------------------------------------------------

void MigrationView::atualizar()
{
    if (m_atualizando)
        return;
    m_atualizando = true;
    const MigrationState &s = *m_state;
    const auto texto = [this](MigrationField campo, const QString &valor) {
        QLineEdit *editor = linha(campo);
        if (editor->text() != valor)
            editor->setText(valor);
    };

    m_tipos->mostrar(s.kind);
    // Project row: the field while none is chosen, the chip once one is.
    linha(MigrationField::project)->setPlaceholderText(traduzido(s.projectPlaceholder()));
    texto(MigrationField::project, s.projectQuery);
    linha(MigrationField::project)->setVisible(!s.selectedProject);
    m_chipDoProjeto->setVisible(s.selectedProject.has_value());
    if (s.selectedProject)
        m_chipDoProjeto->setTexto(s.selectedProject->nome);

    const bool pasta = s.showsFolderRow();
    m_linhaDaPasta->setVisible(pasta);
    texto(MigrationField::folder, s.folderFilter);
    linha(MigrationField::folder)->setVisible(!s.selectedFolder);
    m_chipDaPasta->setVisible(s.selectedFolder.has_value());
    if (s.selectedFolder)
        m_chipDaPasta->setTexto(*s.selectedFolder);

    const bool tarefa = s.showsTaskRows();
    m_linhaDataEEtiquetas->setVisible(tarefa);
    texto(MigrationField::date, s.dateText);
    const std::optional<QString> previa = s.datePreview();
    m_previa->setText(previa.value_or(QString()));
    m_previa->setVisible(previa.has_value());
    texto(MigrationField::tags, s.tagFilter);
    linha(MigrationField::tags)
        ->setPlaceholderText(s.selectedFlagIds.isEmpty() ? traduzido(QStringLiteral("Tags…"))
                                                         : QString());
    QStringList escolhidas;
    for (const MigrationState::Flag &flag : s.flags) {
        if (s.selectedFlagIds.contains(flag.id))
            escolhidas << flag.id;
    }
    if (escolhidas != m_chipsMostrados) {
        // A chip's own click may have brought us here: it goes after the event.
        for (Chip *chip : std::as_const(m_chipsDasEtiquetas)) {
            chip->hide();
            chip->deleteLater();
        }
        m_chipsDasEtiquetas.clear();
        for (const MigrationState::Flag &flag : s.flags) {
            if (!s.selectedFlagIds.contains(flag.id))
                continue;
            auto *chip = new Chip(QStringLiteral("xmark"), m_chips);
            chip->setFont(Font::capCaption());
            chip->cliqueInteiro = true;
            chip->margemVertical = 3;
            chip->espaco = 3;
            chip->ladoDoSimbolo = 9;
            chip->fundo = comOpacidade(Color::hex(flag.color), 0.35);
            chip->setTexto(flag.id);
            chip->aoLimpar = [this, id = flag.id] { m_state->removeFlag(id); };
            m_chips->layout()->addWidget(chip);
            m_chipsDasEtiquetas << chip;
        }
        m_chips->setVisible(!m_chipsDasEtiquetas.isEmpty());
        m_chipsMostrados = escolhidas;
    }

    linha(MigrationField::title)->setPlaceholderText(traduzido(s.titlePlaceholder()));
    linha(MigrationField::title)->setAccessibleName(traduzido(s.titlePlaceholder()));
    texto(MigrationField::title, s.title);

    m_linhaDoContato->setVisible(s.showsContactRow());
    m_meios->mostrar(s.contactType);
    linha(MigrationField::contactValue)->setPlaceholderText(traduzido(s.contactPlaceholder()));
    linha(MigrationField::contactValue)->setAccessibleName(traduzido(s.contactPlaceholder()));
    texto(MigrationField::contactValue, s.contactValue);

    m_caixaDasNotas->setVisible(s.showsNotes());
    if (m_notas->toPlainText() != s.notes)
        m_notas->setPlainText(s.notes);
    m_caixaDasNotas->setInvisivel(s.notesTransparent());

    m_erro->setText(s.error.value_or(QString()));
    m_erro->setVisible(s.error.has_value());

    m_linhaDoPrompt->setVisible(s.showQuenvarPrompt);
    texto(MigrationField::quenvarPrompt, s.quenvarPrompt);
    m_enviar->setEnabled(!s.busy);

    m_agente->setEnabled(s.canSend());
    m_migrar->setEnabled(s.canMigrate());
    m_migrar->setText(s.busy ? traduzido(QStringLiteral("Migrando…"))
                             : traduzido(QStringLiteral("Migrar")));
    m_atualizando = false;

    // Rows that came into view read what they list.
    if (pasta && !m_pastaVista) {
        m_pastaVista = true;
        m_state->loadFolders();
    }
    m_pastaVista = pasta;
    if (tarefa && !m_etiquetasVistas) {
        m_etiquetasVistas = true;
        m_state->loadFlags();
    }
    m_etiquetasVistas = tarefa;

    if (layout())
        layout()->activate();
    adjustSize();
    if (size() != m_tamanhoVisto) {
        m_tamanhoVisto = size();
        emit tamanhoMudou();
    }
    atualizarListas();
    aplicarFoco();
    for (QWidget *editor : std::as_const(m_campos))
        editor->update();
    m_caixaDasEtiquetas->update();
    m_caixaDasNotas->update();
}

void MigrationView::colocarLista(ListaSuspensa *lista, QWidget *ancora, int maximo)
{
    QWidget *base = lista->parentWidget();
    const QPoint canto = ancora->mapTo(base, QPoint(0, kDescidaDaLista));
    lista->setGeometry(QRect(canto, QSize(ancora->width(), lista->alturaDesejada(maximo))));
    lista->show();
    lista->raise();
}

void MigrationView::mostrarLista(ListaSuspensa *lista,
                                 bool mostrar,
                                 const QList<LinhaDaLista> &linhas,
                                 int destaque,
                                 QWidget *ancora,
                                 int maximo)
{
    if (!mostrar) {
        lista->hide();
        return;
    }
    lista->linhas()->linhas = linhas;
    lista->linhas()->destaque = destaque;
    lista->linhas()->updateGeometry();
    lista->linhas()->update();
    colocarLista(lista, ancora, maximo);
    lista->mostrarDestaque();
}

void MigrationView::atualizarListas()
{
    if (!m_listaDeProjetos)
        return;
    const MigrationState &s = *m_state;
    const bool visivel = isVisible();

    QList<LinhaDaLista> etiquetas;
    for (const MigrationState::Flag &flag : s.filteredFlags())
        etiquetas.append({flag.id, Color::hex(flag.color), s.selectedFlagIds.contains(flag.id)});
    mostrarLista(m_listaDeEtiquetas,
                 visivel && s.tagListShown(),
                 etiquetas,
                 s.tagHighlight,
                 m_caixaDasEtiquetas,
                 kAlturaDaListaDeEtiquetas);

    QList<LinhaDaLista> pastas;
    for (const std::optional<QString> &pasta : s.folderRows())
        pastas.append({pasta.value_or(traduzido(QStringLiteral("(raiz do projeto)"))), {}, false});
    mostrarLista(m_listaDePastas,
                 visivel && s.folderListShown(),
                 pastas,
                 s.folderHighlight,
                 m_linhaDaPasta,
                 kAlturaDaLista);

    QList<LinhaDaLista> projetos;
    for (const Quenvar::Projeto &projeto : s.projectResults)
        projetos.append({projeto.nome, {}, false});
    mostrarLista(m_listaDeProjetos,
                 visivel && s.projectListShown(),
                 projetos,
                 s.projectHighlight,
                 m_linhaDoProjeto,
                 kAlturaDaLista);
}

void MigrationView::aplicarFoco()
{
    if (!isVisible())
        return;
    QWidget *editor = m_state->focus ? m_campos.value(*m_state->focus) : nullptr;
    if (editor && editor->isVisible()) {
        if (!editor->hasFocus())
            editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A field that went out of view gave the keyboard to whichever came next: the form
    // holds it instead until the state names a field.
    QWidget *atual = QApplication::focusWidget();
    for (QWidget *campo : std::as_const(m_campos)) {
        if (campo == atual) {
            m_atualizando = true;
            setFocus(Qt::OtherFocusReason);
            m_atualizando = false;
            return;
        }
    }
}

void MigrationView::aoMudarOFoco(QWidget *novo)
{
    if (m_atualizando || !novo || !isVisible() || (novo != this && !isAncestorOf(novo)))
        return;
    std::optional<MigrationField> campo;
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        if (it.value() == novo || it.value()->isAncestorOf(novo))
            campo = it.key();
    }
    m_state->setFocus(campo);
}

// --- keys ------------------------------------------------------------------------------------

bool MigrationView::teclaDoCampo(MigrationField campo, QKeyEvent *tecla)
{
    const int k = tecla->key();
    const bool semModificador
        = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    std::optional<MigrationState::PickerKey> escolha;
    if (semModificador && k == Qt::Key_Down)
        escolha = MigrationState::PickerKey::down;
    else if (semModificador && k == Qt::Key_Up)
        escolha = MigrationState::PickerKey::up;
    else if (semModificador && teclaDeEnter(k))
        escolha = MigrationState::PickerKey::enter;
    if (!escolha)
        return false;
    switch (campo) {
    case MigrationField::project:
        return m_state->projectKey(*escolha);
    case MigrationField::folder:
        return m_state->folderKey(*escolha);
    case MigrationField::tags:
        return m_state->tagsKey(*escolha);
    case MigrationField::quenvarPrompt:
        if (*escolha != MigrationState::PickerKey::enter)
            return false;
        m_state->sendToQuenvar();
        return true;
    default:
        return false;
    }
}

bool MigrationView::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Tab walks the form's own order, also out of the notes editor.
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
        m_state->moveFocus(
            tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        return true;
    }
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        if (it.value() == objeto && teclaDoCampo(it.key(), tecla))
            return true;
    }
    // Escape, Return (outside the notes editor) and Ctrl+P are the form's.
    const bool notas = objeto == m_notas;
    if (tecla->key() == Qt::Key_Escape
        || (tecla->key() == Qt::Key_P && (tecla->modifiers() & Qt::ControlModifier))
        || (!notas && teclaDeEnter(tecla->key()))) {
        keyPressEvent(tecla);
        return tecla->isAccepted();
    }
    return QWidget::eventFilter(objeto, evento);
}

void MigrationView::keyPressEvent(QKeyEvent *evento)
{
    const int k = evento->key();
    if (k == Qt::Key_Escape) {
        m_cancelar->click();
        evento->accept();
        return;
    }
    if (k == Qt::Key_P && (evento->modifiers() & Qt::ControlModifier)) {
        if (m_agente->isEnabled())
            m_agente->click();
        evento->accept();
        return;
    }
    if (teclaDeEnter(k) && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_migrar->isEnabled())
            m_migrar->click();
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool MigrationView::focusNextPrevChild(bool next)
{
    m_state->moveFocus(next ? 1 : -1);
    return true;
}

// --- showing ---------------------------------------------------------------------------------

void MigrationView::ouvirNotificacoes(bool sim)
{
    for (const QMetaObject::Connection &c : std::as_const(m_notificacoes))
        disconnect(c);
    m_notificacoes.clear();
    if (!sim)
        return;
    NotificacoesDaCaptura &n = NotificacoesDaCaptura::shared();
    m_notificacoes << connect(&n,
                              &NotificacoesDaCaptura::migrationSetKind,
                              this,
                              [this](const QString &tipo) { m_state->setKind(tipo); });
    m_notificacoes << connect(
        &n, &NotificacoesDaCaptura::migrationSendQuenvar, this, [this] { m_state->requestSend(); });
    m_notificacoes << connect(&n,
                              &NotificacoesDaCaptura::migrationFocusMove,
                              this,
                              [this](int sentido) { m_state->moveFocus(sentido); });
}

void MigrationView::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    ouvirNotificacoes(true);
    // The lists hang over everything below the field, past this widget's own edge too.
    QWidget *topo = window();
    for (ListaSuspensa *lista :
         {m_listaDeEtiquetas.data(), m_listaDePastas.data(), m_listaDeProjetos.data()}) {
        if (lista && lista->parentWidget() != topo) {
            lista->setParent(topo);
            lista->setPalette(palette());
            lista->setFont(font());
        }
    }
    atualizar();
}

void MigrationView::hideEvent(QHideEvent *evento)
{
    ouvirNotificacoes(false);
    for (ListaSuspensa *lista :
         {m_listaDeEtiquetas.data(), m_listaDePastas.data(), m_listaDeProjetos.data()}) {
        if (lista)
            lista->hide();
    }
    QWidget::hideEvent(evento);
}

void MigrationView::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    atualizarListas();
}

void MigrationView::moveEvent(QMoveEvent *evento)
{
    QWidget::moveEvent(evento);
    atualizarListas();
}

// --- for tests and the layer -----------------------------------------------------------------

QList<QPushButton *> MigrationView::segmentosDoTipo() const
{
    return m_tipos->botoes();
}

QList<QPushButton *> MigrationView::segmentosDoMeio() const
{
    return m_meios->botoes();
}

QLineEdit *MigrationView::linha(MigrationField campo) const
{
    return qobject_cast<QLineEdit *>(m_campos.value(campo));
}

QWidget *MigrationView::caixaDasNotas() const
{
    return m_caixaDasNotas;
}

QWidget *MigrationView::chipDoProjeto() const
{
    return m_chipDoProjeto;
}

QWidget *MigrationView::chipDaPasta() const
{
    return m_chipDaPasta;
}

QList<QWidget *> MigrationView::chipsDasEtiquetas() const
{
    return {m_chipsDasEtiquetas.cbegin(), m_chipsDasEtiquetas.cend()};
}

QWidget *MigrationView::listaDeProjetos() const
{
    return m_listaDeProjetos;
}

QWidget *MigrationView::listaDePastas() const
{
    return m_listaDePastas;
}

QWidget *MigrationView::listaDeEtiquetas() const
{
    return m_listaDeEtiquetas;
}

QStringList MigrationView::linhasDaLista(const QWidget *lista) const
{
    QStringList textos;
    if (const auto *suspensa = dynamic_cast<const ListaSuspensa *>(lista)) {
        for (const LinhaDaLista &linha : suspensa->linhas()->linhas)
            textos << linha.texto;
    }
    return textos;
}

int MigrationView::destaqueDaLista(const QWidget *lista) const
{
    if (const auto *suspensa = dynamic_cast<const ListaSuspensa *>(lista))
        return suspensa->linhas()->destaque;
    return -1;
}

qreal MigrationView::opacidadeDasNotas() const
{
    return m_caixaDasNotas->invisivel() ? 0 : 1;
}
