#include "gui/planner/ListaDoPlanejamento.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "gui/calendar/RespostaDoEvento.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using Entrada = PlanejamentoModelo::Entrada;

QLabel *sobrescrito(const QString &texto, qreal px, const QColor &cor, QWidget *parent)
{
    QLabel *rotulo = CardParts::rotulo(texto, px, cor, parent);
    QFont f = CardParts::fonte(parent, px, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    rotulo->setFont(f);
    return rotulo;
}

// A group's label over its rows.
QLabel *rotuloDoGrupo(const QString &texto, const QColor &cor, QWidget *parent)
{
    QLabel *rotulo = sobrescrito(texto, 10, cor, parent);
    rotulo->setObjectName(QStringLiteral("rotuloDoGrupo"));
    rotulo->setContentsMargins(14, 10, 14, 2);
    return rotulo;
}

// The field of a new plan-only item: Return creates it, Escape closes it.
class CampoNovo final : public QLineEdit
{
public:
    CampoNovo(PlanejamentoModelo &modelo, QWidget *parent)
        : QLineEdit(parent)
        , m_modelo(modelo)
    {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            m_modelo.criarItem(text());
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            m_modelo.setCriandoItem(false);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    PlanejamentoModelo &m_modelo;
};

// The set-aside button is its icon alone, drawn as a borderless, transparent tool button draws
// it: a style sheet of its own on each of a long list's buttons cost every row a style of its own.
class BotaoDeFora final : public QToolButton
{
public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override { return iconSize() + QSize(3, 3); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionToolButton opcao;
        initStyleOption(&opcao);
        const QIcon::Mode modo = !isEnabled()                              ? QIcon::Disabled
                                 : (opcao.state & QStyle::State_MouseOver) ? QIcon::Active
                                                                           : QIcon::Normal;
        const QPixmap imagem = icon().pixmap(
            iconSize(), devicePixelRatio(), modo, isChecked() ? QIcon::On : QIcon::Off);
        QRect lugar = rect();
        if (opcao.state & (QStyle::State_Sunken | QStyle::State_On))
            lugar.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opcao, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opcao, this));
        QPainter p(this);
        style()->drawItemPixmap(&p, lugar, Qt::AlignCenter, imagem);
    }
};

} // namespace

// --- one row

LinhaDoPlanejamento::LinhaDoPlanejamento(PlanejamentoModelo &modelo,
                                         const Entrada &entrada,
                                         bool fora,
                                         QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_entrada(entrada)
    , m_fora(fora)
{
    setObjectName(QStringLiteral("linhaDoPlanejamento"));
    const std::optional<BlocoPlanejado> bloco = modelo.bloco(entrada.id);
    const bool evento = entrada.id.startsWith(PlanejamentoModelo::kPrefixoDoEvento);
    m_icone = evento  ? QStringLiteral("calendar")
              : fora  ? QStringLiteral("moon.zzz")
              : bloco ? QStringLiteral("clock.fill")
                      : QStringLiteral("circle");

    auto *linha = Disposicao::emLinha(this, {14, 6, 14, 6}, 8);
    auto *icone = new SimbolosDaJanela::Simbolo(m_icone,
                                                11,
                                                bloco ? PecasDoPlanejamento::acento(this)
                                                      : PecasDoPlanejamento::terciaria(this),
                                                this);
    icone->setObjectName(QStringLiteral("icone"));
    linha->addWidget(icone, 0, Qt::AlignVCenter);
    if (evento)
        if (const std::optional<AgendaDoGoogle::Evento> e = modelo.evento(entrada.id))
            if (QWidget *resposta = RespostaDoEvento::criar(*e, this))
                linha->addWidget(resposta, 0, Qt::AlignVCenter);

    const QColor corDoTitulo = (fora || bloco) ? PecasDoPlanejamento::secundaria(this)
                                               : palette().color(QPalette::WindowText);
    // As CardParts::rotulo makes it, keeping its sizes: a long list asks them at every open.
    m_titulo = new RotuloMedido(entrada.titulo, this);
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(CardParts::fonte(this, 12.5));
    CardParts::pintar(m_titulo, corDoTitulo);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setWordWrap(true);
    m_titulo->setMaximumHeight(2 * m_titulo->fontMetrics().lineSpacing() + 2);
    m_titulo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    linha->addWidget(m_titulo, 1, Qt::AlignVCenter);
    linha->addSpacing(4);

    if (entrada.repeticao) {
        auto *repete = new SimbolosDaJanela::Simbolo(
            QStringLiteral("repeat"), 10.5, PecasDoPlanejamento::acento(this), this);
        repete->setObjectName(QStringLiteral("repete"));
        repete->setToolTip(::tr("Repete: %@ — concluir gera a próxima", *entrada.repeticao));
        linha->addWidget(repete, 0, Qt::AlignVCenter);
    }
    if (entrada.hora) {
        auto *hora = new QWidget(this);
        hora->setObjectName(QStringLiteral("horaDaTarefa"));
        hora->setToolTip(traduzido(QStringLiteral("Hora marcada na tarefa")));
        auto *h = Disposicao::emLinha(hora, {}, 3);
        h->addWidget(new SimbolosDaJanela::Simbolo(
            QStringLiteral("alarm"), 10.5, PecasDoPlanejamento::laranja(), hora));
        auto *texto = new QLabel(*entrada.hora, hora);
        texto->setFont(FonteFixa::emPixels(this, 10.5));
        CardParts::pintar(texto, PecasDoPlanejamento::laranja());
        h->addWidget(texto);
        linha->addWidget(hora, 0, Qt::AlignVCenter);
    }
    if (bloco) {
        m_horaNaGrade = new QLabel(PlanejamentoModelo::horaEMinuto(bloco->inicio), this);
        m_horaNaGrade->setObjectName(QStringLiteral("horaNaGrade"));
        m_horaNaGrade->setFont(FonteFixa::emPixels(this, 10.5));
        CardParts::pintar(m_horaNaGrade, PecasDoPlanejamento::secundaria(this));
        linha->addWidget(m_horaNaGrade, 0, Qt::AlignVCenter);
    }
    m_botao = new BotaoDeFora(this);
    m_botao->setObjectName(QStringLiteral("foraDeHoje"));
    m_botao->setAutoRaise(true);
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setIcon(SimbolosDaJanela::icone(fora ? QStringLiteral("arrow.uturn.backward")
                                                  : QStringLiteral("moon"),
                                             PecasDoPlanejamento::terciaria(this),
                                             12));
    m_botao->setIconSize(QSize(12, 12));
    m_botao->setToolTip(traduzido(fora ? QStringLiteral("Resgatar para hoje (x)")
                                       : QStringLiteral("Não vou fazer hoje (x)")));
    PapelAcessivel::nomearPelaDica(m_botao);
    const QString id = entrada.id;
    connect(m_botao, &QToolButton::clicked, this, [this, id] { m_modelo.alternarForaDeHoje(id); });
    linha->addWidget(m_botao, 0, Qt::AlignVCenter);

    QStringList partes{entrada.titulo};
    if (entrada.hora)
        partes << ::tr("hora marcada %@", *entrada.hora);
    if (bloco)
        partes << ::tr("no horário às %@", PlanejamentoModelo::horaEMinuto(bloco->inicio));
    if (entrada.repeticao)
        partes << ::tr("Repete: %@", *entrada.repeticao);
    if (fora)
        partes << traduzido(QStringLiteral("fora de hoje"));
    PapelAcessivel::definir(this, QAccessible::ListItem, partes.join(QStringLiteral(", ")));
    PapelAcessivel::selecionar(this, selecionada());
}

QString LinhaDoPlanejamento::icone() const
{
    return m_icone;
}

bool LinhaDoPlanejamento::selecionada() const
{
    return m_modelo.naLista() == m_entrada.id;
}

double LinhaDoPlanejamento::opacidadeDoFundo() const
{
    if (!selecionada())
        return 0;
    return m_modelo.foco() == PlanejamentoModelo::Foco::lista ? 0.18 : 0.08;
}

void LinhaDoPlanejamento::paintEvent(QPaintEvent *)
{
    const double opacidade = opacidadeDoFundo();
    if (opacidade <= 0)
        return;
    QPainter p(this);
    const QColor acc = PecasDoPlanejamento::acento(this);
    p.fillRect(rect(), CardParts::comOpacidade(acc, opacidade));
    p.fillRect(QRect(0, 0, 3, height()), acc);
}

void LinhaDoPlanejamento::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressionado = event->position().toPoint();
    m_modelo.setNaLista(m_entrada.id);
    m_modelo.setFoco(PlanejamentoModelo::Foco::lista);
}

void LinhaDoPlanejamento::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressionado || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *m_pressionado).manhattanLength()
        < QApplication::startDragDistance())
        return;
    m_pressionado.reset();
    if (aoArrastar)
        aoArrastar(m_entrada.id);
}

// --- the rows measured without their widgets

// A row not built yet is measured on a sample of its kind, with its texts: the parts around the
// title and its times are the same for every row of the kind. The samples live in a holder that
// is never shown, with the list's font, so they take the fonts the list's rows take.
struct ListaDoPlanejamento::Medida
{
    struct Prova
    {
        LinhaDoPlanejamento *linha = nullptr;
        QLabel *hora = nullptr;
    };

    explicit Medida(ListaDoPlanejamento &lista)
        : lista(lista)
    {}

    QWidget *casa()
    {
        if (!m_casa) {
            m_casa = std::make_unique<QWidget>();
            m_casa->setFont(lista.m_deHoje.lista->font());
            m_casa->setPalette(lista.m_deHoje.lista->palette());
        }
        return m_casa.get();
    }

    QString tipo(const Peca &p) const
    {
        const QString &id = p.entrada.id;
        QString resposta;
        if (id.startsWith(PlanejamentoModelo::kPrefixoDoEvento))
            if (const std::optional<AgendaDoGoogle::Evento> e = lista.m_modelo.evento(id))
                if (const auto m = RespostaDoEvento::marca(e->selfResponseStatus))
                    resposta = m->simbolo;
        return QStringList{id.startsWith(PlanejamentoModelo::kPrefixoDoEvento)
                               ? QStringLiteral("e")
                               : QStringLiteral("t"),
                           resposta,
                           p.fora ? QStringLiteral("f") : QString(),
                           lista.m_modelo.bloco(id) ? QStringLiteral("b") : QString(),
                           p.entrada.hora ? QStringLiteral("h") : QString(),
                           p.entrada.repeticao ? QStringLiteral("r") : QString()}
            .join(QChar(0x1f));
    }

    QString horaNaGrade(const Peca &p) const
    {
        const std::optional<BlocoPlanejado> bloco = lista.m_modelo.bloco(p.entrada.id);
        return bloco ? PlanejamentoModelo::horaEMinuto(bloco->inicio) : QString();
    }

    // What a row's size follows from.
    QString chave(const Peca &p) const
    {
        if (p.rotulo)
            return QStringLiteral("rotulo") + QChar(0x1f) + *p.rotulo;
        return QStringList{
            tipo(p), p.entrada.titulo, p.entrada.hora.value_or(QString()), horaNaGrade(p)}
            .join(QChar(0x1f));
    }

    // The sample of the piece's kind, showing its texts.
    QWidget *vestir(const Peca &p)
    {
        if (p.rotulo) {
            if (!m_rotulo)
                m_rotulo = rotuloDoGrupo(QString(), PecasDoPlanejamento::terciaria(&lista), casa());
            m_rotulo->setText(*p.rotulo);
            return m_rotulo;
        }
        Prova &prova = m_provas[tipo(p)];
        if (!prova.linha) {
            prova.linha = new LinhaDoPlanejamento(lista.m_modelo, p.entrada, p.fora, casa());
            if (auto *hora = prova.linha->findChild<QWidget *>(QStringLiteral("horaDaTarefa")))
                prova.hora = hora->findChild<QLabel *>();
        }
        prova.linha->titulo()->setText(p.entrada.titulo);
        if (prova.hora && p.entrada.hora)
            prova.hora->setText(*p.entrada.hora);
        if (QLabel *grade = prova.linha->horaNaGrade())
            grade->setText(horaNaGrade(p));
        // The sample is never shown: its layout is told its texts changed.
        prova.linha->layout()->invalidate();
        return prova.linha;
    }

    int altura(const Peca &p, int largura)
    {
        return ListaSobDemanda::alturaNoLayout(vestir(p), largura);
    }
    int larguraMinima(const Peca &p) { return ListaSobDemanda::larguraMinimaNoLayout(vestir(p)); }

    ListaDoPlanejamento &lista;

private:
    std::unique_ptr<QWidget> m_casa;
    QHash<QString, Prova> m_provas;
    QLabel *m_rotulo = nullptr;
};

// --- the list

ListaDoPlanejamento::ListaDoPlanejamento(PlanejamentoModelo &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("listaDoPlanejamento"));
    auto *fora = Disposicao::emColuna(this, {});
    m_rolagem = Disposicao::rolagem(this);
    BarraEmFaixas::naVertical(m_rolagem);
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(
        m_rolagem, QAccessible::Form, traduzido(QStringLiteral("Tarefas a planejar")));
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fora->addWidget(m_rolagem);

    auto *conteudo = new QWidget(m_rolagem);
    conteudo->setObjectName(QStringLiteral("conteudoDaLista"));
    auto *coluna = Disposicao::emColuna(conteudo, {0, 0, 0, 14}, 2);

    auto *cabeca = new QWidget(conteudo);
    auto *linha = Disposicao::emColuna(cabeca, {14, 14, 14, 8}, 2);
    // The count goes under the day, which keeps the column's whole width; a column narrower
    // than the title still cuts it with "…", whole in its tool-tip.
    m_dia = new RotuloCortado(
        Diario::tituloDoDia(modelo.dia()), cabeca);
    m_dia->setTextFormat(Qt::PlainText);
    m_dia->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    CardParts::pintar(m_dia, palette().color(QPalette::WindowText));
    m_dia->setObjectName(QStringLiteral("dia"));
    m_dia->setToolTip(m_dia->text());
    m_dia->setFont(CardParts::fonte(this, 15, QFont::DemiBold));
    linha->addWidget(m_dia);
    m_contagem = CardParts::rotulo(QString(), 11, PecasDoPlanejamento::secundaria(this), cabeca);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    linha->addWidget(m_contagem);
    coluna->addWidget(cabeca);

    m_vazio = CardParts::rotulo(traduzido(QStringLiteral("Nada para este dia.")),
                                12,
                                PecasDoPlanejamento::terciaria(this),
                                conteudo);
    m_vazio->setObjectName(QStringLiteral("vazio"));
    m_vazio->setContentsMargins(14, 0, 14, 0);
    coluna->addWidget(m_vazio);

    m_deHoje.lista = new ListaSobDemanda(m_rolagem, 2, conteudo);
    m_deHoje.lista->setObjectName(QStringLiteral("linhasDeHoje"));
    coluna->addWidget(m_deHoje.lista);

    m_areaDoCampo = new QWidget(conteudo);
    auto *areaDoCampo = Disposicao::emColuna(m_areaDoCampo, {14, 10, 14, 0});
    m_campo = new CampoNovo(modelo, m_areaDoCampo);
    m_campo->setObjectName(QStringLiteral("campoNovo"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("item novo — só no plano")));
    areaDoCampo->addWidget(m_campo);
    coluna->addWidget(m_areaDoCampo);

    m_areaDoBotao = new QWidget(conteudo);
    auto *areaDoBotao = Disposicao::emLinha(m_areaDoBotao, {14, 12, 14, 0});
    m_botaoNovo = new QPushButton(
        SimbolosDaJanela::icone(QStringLiteral("plus"), PecasDoPlanejamento::secundaria(this), 12),
        traduzido(QStringLiteral("Item novo (n)")),
        m_areaDoBotao);
    m_botaoNovo->setObjectName(QStringLiteral("botaoNovo"));
    m_botaoNovo->setFlat(true);
    m_botaoNovo->setFocusPolicy(Qt::NoFocus);
    m_botaoNovo->setFont(CardParts::fonte(this, 12));
    m_botaoNovo->setStyleSheet(
        QStringLiteral("QPushButton { border: none; text-align: left; color: %1; }")
            .arg(PecasDoPlanejamento::secundaria(this).name(QColor::HexArgb)));
    connect(m_botaoNovo, &QPushButton::clicked, this, [this] { m_modelo.setCriandoItem(true); });
    areaDoBotao->addWidget(m_botaoNovo);
    areaDoBotao->addStretch(1);
    coluna->addWidget(m_areaDoBotao);

    m_areaDeFora = new QWidget(conteudo);
    auto *areaDeFora = Disposicao::emColuna(m_areaDeFora, {}, 2);
    m_botaoFora = new QPushButton(m_areaDeFora);
    m_botaoFora->setObjectName(QStringLiteral("botaoDeFora"));
    m_botaoFora->setFlat(true);
    m_botaoFora->setFocusPolicy(Qt::NoFocus);
    m_botaoFora->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
    auto *rotuloDeFora = Disposicao::emLinha(m_botaoFora, {14, 22, 14, 4}, 6);
    m_chevron = new SimbolosDaJanela::Simbolo(
        QStringLiteral("chevron.right"), 9, PecasDoPlanejamento::secundaria(this), m_botaoFora);
    rotuloDeFora->addWidget(m_chevron);
    m_rotuloDeFora = sobrescrito(QString(), 10, PecasDoPlanejamento::secundaria(this), m_botaoFora);
    m_rotuloDeFora->setObjectName(QStringLiteral("rotuloDeFora"));
    rotuloDeFora->addWidget(m_rotuloDeFora);
    rotuloDeFora->addStretch(1);
    connect(m_botaoFora, &QPushButton::clicked, this, [this] {
        m_modelo.setMostrarForaDeHoje(!m_modelo.mostrarForaDeHoje());
    });
    areaDeFora->addWidget(m_botaoFora);
    m_deFora.lista = new ListaSobDemanda(m_rolagem, 2, m_areaDeFora);
    m_deFora.lista->setObjectName(QStringLiteral("linhasDeFora"));
    areaDeFora->addWidget(m_deFora.lista);
    coluna->addWidget(m_areaDeFora);
    coluna->addStretch(1);
    m_rolagem->setWidget(conteudo);

    m_medida = std::make_unique<Medida>(*this);
    m_naListaVista = modelo.naLista();
    connect(&m_modelo, &PlanejamentoModelo::mudou, this, &ListaDoPlanejamento::atualizar);
    atualizar();
}

ListaDoPlanejamento::~ListaDoPlanejamento()
{
    // The lists ask the measure until they go: they go first.
    delete m_rolagem;
}

QString ListaDoPlanejamento::chevronDeFora() const
{
    return m_chevron->nome();
}

void ListaDoPlanejamento::atualizar()
{
    const QList<Entrada> hoje = m_modelo.paraHoje();
    int noHorario = 0;
    for (const Entrada &e : hoje)
        if (m_modelo.bloco(e.id))
            ++noHorario;
    m_contagem->setText(
        ::tr("%@ de %@ no horário", QString::number(noHorario), QString::number(hoje.size())));
    m_vazio->setVisible(hoje.isEmpty());

    const bool criando = m_modelo.criandoItem();
    m_areaDoCampo->setVisible(criando);
    m_areaDoBotao->setVisible(!criando);
    if (criando && !m_campoAberto) {
        m_campo->clear();
        m_campo->setFocus(Qt::OtherFocusReason);
    }
    m_campoAberto = criando;

    const QList<Entrada> fora = m_modelo.foraDeHoje();
    m_areaDeFora->setVisible(!fora.isEmpty());
    m_chevron->setNome(m_modelo.mostrarForaDeHoje() ? QStringLiteral("chevron.down")
                                                    : QStringLiteral("chevron.right"));
    m_rotuloDeFora->setText(::tr("FORA DE HOJE · %@", QString::number(fora.size())));
    // The button shows its words in a label of its own; a screen reader hears them from it.
    m_botaoFora->setAccessibleName(m_rotuloDeFora->text());
    m_deFora.lista->setVisible(m_modelo.mostrarForaDeHoje());

    Montagem agora{
        hoje, fora, m_modelo.mostrarForaDeHoje(), m_modelo.plano().blocos, m_modelo.eventos()};
    if (m_montagem != agora) {
        m_montagem = std::move(agora);
        montarLinhas();
    } else {
        // The selection and the focus only repaint: a row being pressed stays the same widget.
        for (const Coluna *c : {&m_deHoje, &m_deFora})
            for (const QPointer<QWidget> &w : c->feitas)
                if (auto *l = qobject_cast<LinhaDoPlanejamento *>(w.data())) {
                    PapelAcessivel::selecionar(l, l->selecionada());
                    l->update();
                } else if (w) {
                    w->update();
                }
    }
    seguirSelecao();
    anunciarAtual();
}

void ListaDoPlanejamento::anunciarAtual()
{
    // The selected row is the current one while the list has the planner's focus.
    const std::optional<QString> naLista = m_modelo.naLista();
    QWidget *agora
        = naLista && m_modelo.foco() == PlanejamentoModelo::Foco::lista ? linha(*naLista) : nullptr;
    if (agora == m_atual)
        return;
    if (m_atual)
        PapelAcessivel::largar(m_atual);
    m_atual = agora;
    if (agora)
        PapelAcessivel::anunciarAtual(agora);
}

void ListaDoPlanejamento::montarLinhas()
{
    const QList<Entrada> &hoje = m_montagem->hoje;
    QList<std::optional<QString>> donos;
    for (const Entrada &e : hoje)
        if (!donos.contains(e.dono))
            donos.append(e.dono);
    m_deHoje.pecas.clear();
    for (const std::optional<QString> &dono : std::as_const(donos)) {
        m_deHoje.pecas.append(Peca{dono.value_or(::tr("Só no plano")).toUpper(), {}, false});
        for (const Entrada &e : hoje)
            if (e.dono == dono)
                m_deHoje.pecas.append(Peca{std::nullopt, e, false});
    }
    m_deFora.pecas.clear();
    if (m_montagem->mostrarFora)
        for (const Entrada &e : m_montagem->fora)
            m_deFora.pecas.append(Peca{std::nullopt, e, true});
    definir(m_deHoje);
    definir(m_deFora);
}

void ListaDoPlanejamento::definir(Coluna &coluna)
{
    // The rows of before show what the model was: they go, as a full rebuild took them.
    for (const QPointer<QWidget> &w : coluna.feitas)
        if (w) {
            w->hide();
            w->deleteLater();
        }
    coluna.feitas.assign(size_t(coluna.pecas.size()), nullptr);
    Coluna *c = &coluna;
    coluna.lista->definir(
        {int(coluna.pecas.size()),
         [this, c](int i, int largura) { return m_medida->altura(c->pecas[i], largura); },
         [this, c](int i) { return m_medida->larguraMinima(c->pecas[i]); },
         [this, c](int i) { return construir(*c, i); },
         [this, c](int i) { return m_medida->chave(c->pecas[i]); }});
}

QWidget *ListaDoPlanejamento::construir(Coluna &coluna, int indice)
{
    QPointer<QWidget> &feita = coluna.feitas[size_t(indice)];
    if (feita)
        return feita;
    const Peca &peca = coluna.pecas[indice];
    if (peca.rotulo) {
        feita = rotuloDoGrupo(*peca.rotulo, PecasDoPlanejamento::terciaria(this), coluna.lista);
        return feita;
    }
    auto *l = new LinhaDoPlanejamento(m_modelo, peca.entrada, peca.fora, coluna.lista);
    const QPointer<ListaDoPlanejamento> eu(this);
    l->aoArrastar = [eu](const QString &id) {
        // After the press: the drag's own loop must not run inside the row's handler.
        QTimer::singleShot(0, eu, [eu, id] {
            if (eu)
                eu->arrastar(id);
        });
    };
    feita = l;
    return l;
}

QStringList ListaDoPlanejamento::rotulosDosGrupos() const
{
    QStringList rotulos;
    for (const Peca &p : m_deHoje.pecas)
        if (p.rotulo)
            rotulos.append(*p.rotulo);
    return rotulos;
}

QList<LinhaDoPlanejamento *> ListaDoPlanejamento::linhas() const
{
    QList<LinhaDoPlanejamento *> linhas;
    for (const Coluna *c : {&m_deHoje, &m_deFora})
        for (int i = 0; i < c->pecas.size(); ++i)
            if (!c->pecas[i].rotulo)
                linhas.append(static_cast<LinhaDoPlanejamento *>(c->lista->construir(i)));
    return linhas;
}

qsizetype ListaDoPlanejamento::quantasLinhas() const
{
    qsizetype quantas = 0;
    for (const Coluna *c : {&m_deHoje, &m_deFora})
        for (const Peca &p : c->pecas)
            if (!p.rotulo)
                ++quantas;
    return quantas;
}

LinhaDoPlanejamento *ListaDoPlanejamento::linha(const QString &id) const
{
    for (const Coluna *c : {&m_deHoje, &m_deFora})
        for (int i = 0; i < c->pecas.size(); ++i)
            if (!c->pecas[i].rotulo && c->pecas[i].entrada.id == id)
                return static_cast<LinhaDoPlanejamento *>(c->lista->construir(i));
    return nullptr;
}

void ListaDoPlanejamento::seguirSelecao()
{
    const std::optional<QString> naLista = m_modelo.naLista();
    if (naLista == m_naListaVista)
        return;
    m_naListaVista = naLista;
    if (!naLista)
        return;
    const QPointer<ListaDoPlanejamento> eu(this);
    const QString id = *naLista;
    // After the new rows are laid out.
    QTimer::singleShot(0, this, [eu, id] {
        if (!eu)
            return;
        LinhaDoPlanejamento *l = eu->linha(id);
        if (!l)
            return;
        // A row built just now changed its list's height: the area's range follows first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QPoint topo = l->mapTo(eu->m_rolagem->widget(), QPoint(0, 0));
        PecasDoPlanejamento::rolar(eu->m_rolagem, topo.y(), l->height(), 120);
    });
}

void ListaDoPlanejamento::arrastar(const QString &id)
{
    auto *drag = new QDrag(this);
    auto *dados = new QMimeData;
    dados->setText(id);
    drag->setMimeData(dados);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}
