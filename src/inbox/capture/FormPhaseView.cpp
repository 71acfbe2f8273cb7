#include "inbox/capture/FormPhaseView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/CaptureView.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/capture/SeletoresDaCaptura.h"

using namespace EstiloDoInbox;

namespace {

QColor corDoTexto(const QWidget *w, Nivel nivel)
{
    return hierarquica(w->palette(), nivel);
}

void pintarRotulo(QLabel *rotulo, const QColor &cor)
{
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(cores);
}

QString semEspacosNemTabs(const QString &texto)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    const auto branco
        = [](QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; };
    while (i < f && branco(texto.at(i)))
        ++i;
    while (f > i && branco(texto.at(f - 1)))
        --f;
    return texto.mid(i, f - i);
}

} // namespace

// --- delays ---------------------------------------------------------------------------------

namespace {

AdiamentoDaCaptura::Agendar &agendaDaCaptura()
{
    static AdiamentoDaCaptura::Agendar agenda;
    return agenda;
}

} // namespace

void AdiamentoDaCaptura::depois(int ms, QObject *contexto, std::function<void()> corpo)
{
    if (agendaDaCaptura()) {
        agendaDaCaptura()(ms, contexto, std::move(corpo));
        return;
    }
    QTimer::singleShot(ms, contexto, std::move(corpo));
}

void AdiamentoDaCaptura::definirParaTeste(Agendar agendar)
{
    agendaDaCaptura() = std::move(agendar);
}

// --- saving ----------------------------------------------------------------------------------

void salvarCaptura()
{
    CaptureState &estado = CaptureState::shared();
    Utils::Async::quandoPronto(&estado, estado.submit(), [](bool chegou) {
        if (chegou)
            CapturePanel::shared().hide(true);
    });
}

// --- notes editor ----------------------------------------------------------------------------

NotesEditor::NotesEditor(CaptureState &state, int altura, const QString &dica, QWidget *parent)
    : CaixaDeCampo(8, parent)
    , m_state(state)
    , m_editor(new QPlainTextEdit(this))
    , m_dica(new QLabel(dica, this))
{
    setObjectName(QStringLiteral("editorDeNotas"));
    setFixedHeight(altura);
    auto *coluna = Disposicao::emColuna(this, {10, 10, 10, 10});
    coluna->addWidget(m_editor);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(Font::capBody());
    m_editor->setTabChangesFocus(false);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->document()->setDocumentMargin(0);
    m_dica->setFont(Font::capBody());
    pintarRotulo(m_dica, corDoTexto(this, Nivel::terciario));
    m_dica->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dica->move(15, 14 - 4);
    m_dica->adjustSize();
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = m_editor->toPlainText();
        m_dica->setVisible(texto.isEmpty());
        if (texto != m_state.notes) {
            m_state.notes = texto;
            m_state.avisar();
        }
    });
    atualizar();
}

void NotesEditor::atualizar()
{
    if (m_editor->toPlainText() != m_state.notes) {
        const QSignalBlocker bloqueio(m_editor);
        m_editor->setPlainText(m_state.notes);
        m_editor->moveCursor(QTextCursor::End);
    }
    m_dica->setVisible(m_state.notes.isEmpty());
    m_dica->raise();
}

// --- attachment list -------------------------------------------------------------------------

AttachmentList::AttachmentList(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_coluna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("listaDeAnexos"));
    m_coluna->setContentsMargins(6, 6, 6, 6);
    m_coluna->setSpacing(3);
    atualizar();
}

void AttachmentList::atualizar()
{
    QList<QUuid> ids;
    for (const CaptureAttachment &a : std::as_const(m_state.attachments))
        ids.append(a.id);
    setVisible(!ids.isEmpty());
    if (ids == m_mostrados)
        return;
    m_mostrados = ids;
    while (QLayoutItem *item = m_coluna->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const CaptureAttachment &a : std::as_const(m_state.attachments)) {
        auto *linha = new QWidget(this);
        linha->setFont(Font::capCaption());
        auto *fila = Disposicao::emLinha(linha, {}, 6);
        fila->addWidget(new SimbolosDaJanela::Simbolo(
            QStringLiteral("paperclip"), 13, palette().color(QPalette::WindowText), linha));
        auto *nome = new RotuloCortado(a.url.fileName(), linha);
        nome->setObjectName(QStringLiteral("nomeDoAnexo"));
        nome->setCorte(Qt::ElideMiddle);
        nome->setFont(Font::capCaption());
        fila->addWidget(nome, 1);
        auto *remover = new QToolButton(linha);
        remover->setObjectName(QStringLiteral("removerAnexo"));
        remover->setAutoRaise(true);
        remover->setFocusPolicy(Qt::NoFocus);
        remover->setIcon(SimbolosDaJanela::icone(
            QStringLiteral("xmark.circle.fill"), corDoTexto(this, Nivel::secundario), 14));
        remover->setToolTip(traduzido(QStringLiteral("Remover")));
        const QUuid id = a.id;
        connect(remover, &QToolButton::clicked, this, [this, id] { m_state.removerAnexo(id); });
        fila->addWidget(remover);
        m_coluna->addWidget(linha);
    }
}

QList<QWidget *> AttachmentList::botoesDeRemover() const
{
    QList<QWidget *> botoes;
    for (int i = 0; i < m_coluna->count(); ++i)
        if (QWidget *linha = m_coluna->itemAt(i)->widget())
            if (auto *b = linha->findChild<QToolButton *>(QStringLiteral("removerAnexo")))
                botoes.append(b);
    return botoes;
}

QStringList AttachmentList::nomesMostrados() const
{
    QStringList nomes;
    for (int i = 0; i < m_coluna->count(); ++i)
        if (QWidget *linha = m_coluna->itemAt(i)->widget())
            if (auto *r = linha->findChild<RotuloCortado *>(QStringLiteral("nomeDoAnexo")))
                nomes.append(r->mostrado());
    return nomes;
}

void AttachmentList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    pintarFundoDoCampo(p, QRectF(rect()), palette(), 6);
}

// --- the drop zone --------------------------------------------------------------------------

ZonaDeSoltura::ZonaDeSoltura(QWidget *parent)
    : QWidget(parent)
    , m_texto(new QLabel(this))
{
    setObjectName(QStringLiteral("zonaDeSoltura"));
    setFixedHeight(100);
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(4);
    coluna->addStretch(1);
    auto *simbolo = new SimbolosDaJanela::Simbolo(
        QStringLiteral("square.and.arrow.down"), 20, corDoTexto(this, Nivel::secundario), this);
    m_simbolo = simbolo;
    coluna->addWidget(simbolo, 0, Qt::AlignHCenter);
    m_texto->setFont(Font::capCallout());
    m_texto->setAlignment(Qt::AlignCenter);
    coluna->addWidget(m_texto, 0, Qt::AlignHCenter);
    coluna->addStretch(1);
    m_alvo = true;
    setAlvo(false);
}

void ZonaDeSoltura::setAlvo(bool sim)
{
    if (sim == m_alvo)
        return;
    m_alvo = sim;
    const QColor cor
        = sim ? palette().color(QPalette::Highlight) : corDoTexto(this, Nivel::secundario);
    m_texto->setText(
        sim ? traduzido(QStringLiteral("Solte para anexar"))
            : NomesDasTeclas::naTela(traduzido(QStringLiteral("Arraste arquivos aqui ou ⌘V"))));
    pintarRotulo(m_texto, cor);
    static_cast<SimbolosDaJanela::Simbolo *>(m_simbolo)->setCor(cor);
    update();
}

void ZonaDeSoltura::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal largura = m_alvo ? 2 : 1;
    QColor cor
        = m_alvo ? palette().color(QPalette::Highlight) : corDoTexto(this, Nivel::secundario);
    if (!m_alvo)
        cor = comOpacidade(cor, 0.4);
    QPen linha(cor, largura);
    linha.setDashPattern({6 / largura, 6 / largura});
    p.setPen(linha);
    p.setBrush(Qt::NoBrush);
    const qreal meio = largura / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(meio, meio, -meio, -meio), 10, 10);
}

// --- the discard question --------------------------------------------------------------------

ConfirmacaoDeDescarte::ConfirmacaoDeDescarte(QWidget *parent)
    : QWidget(parent)
    , m_descartar(new QPushButton(traduzido(QStringLiteral("Descartar")), this))
    , m_continuar(new QPushButton(traduzido(QStringLiteral("Continuar editando")), this))
{
    setObjectName(QStringLiteral("confirmacaoDeDescarte"));
    setFocusPolicy(Qt::StrongFocus);
    auto *fora = new QVBoxLayout(this);
    fora->addStretch(1);
    auto *caixa = new QWidget(this);
    caixa->setObjectName(QStringLiteral("caixaDaConfirmacao"));
    caixa->setFixedWidth(320);
    caixa->setAutoFillBackground(true);
    auto *coluna = Disposicao::emColuna(caixa, {20, 18, 20, 18}, 8);
    auto *titulo = new QLabel(traduzido(QStringLiteral("Descartar o rascunho?")), caixa);
    titulo->setObjectName(QStringLiteral("tituloDaConfirmacao"));
    titulo->setFont(Font::capHeadline());
    titulo->setWordWrap(true);
    auto *mensagem
        = new QLabel(traduzido(QStringLiteral("O conteúdo digitado será perdido.")), caixa);
    mensagem->setObjectName(QStringLiteral("mensagemDaConfirmacao"));
    mensagem->setFont(Font::capCaption());
    mensagem->setWordWrap(true);
    coluna->addWidget(titulo);
    coluna->addWidget(mensagem);
    coluna->addSpacing(6);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {m_continuar, m_descartar}) {
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    // Destructive, and the default: Return picks it.
    QPalette vermelho = m_descartar->palette();
    vermelho.setColor(QPalette::ButtonText, QColor(0xd7, 0x3a, 0x3a));
    m_descartar->setPalette(vermelho);
    m_descartar->setDefault(true);
    coluna->addLayout(botoes);
    fora->addWidget(caixa, 0, Qt::AlignHCenter);
    fora->addStretch(1);
    connect(m_descartar, &QPushButton::clicked, this, &ConfirmacaoDeDescarte::descartar);
    connect(m_continuar, &QPushButton::clicked, this, &ConfirmacaoDeDescarte::continuar);
}

void ConfirmacaoDeDescarte::descartar()
{
    CaptureState::shared().confirmingDiscard = false;
    CapturePanel::shared().hide(true);
}

void ConfirmacaoDeDescarte::continuar()
{
    CaptureState &estado = CaptureState::shared();
    estado.confirmingDiscard = false;
    estado.avisar();
}

void ConfirmacaoDeDescarte::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(rect()), GlassCard::kRaio, GlassCard::kRaio);
}

void ConfirmacaoDeDescarte::keyPressEvent(QKeyEvent *evento)
{
    const int k = evento->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        descartar();
        return;
    }
    if (k == Qt::Key_Escape) {
        continuar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// --- the form --------------------------------------------------------------------------------

QList<CaptureField> FormPhaseView::fieldOrder(const CaptureState &state)
{
    using F = CaptureField;
    const bool comProjeto = state.selectedProject.has_value();
    switch (state.mode) {
    case CaptureMode::inbox:
        return {F::title, F::notes, F::link};
    case CaptureMode::task:
        if (comProjeto)
            return {F::title, F::date, F::tags, F::link, F::notes};
        return {F::title, F::date, F::project, F::tags, F::link, F::notes};
    case CaptureMode::journal:
        return {F::title, F::date, F::notes};
    case CaptureMode::note:
        return {F::title, F::notes};
    case CaptureMode::contact:
        return {F::title, F::contactValue};
    case CaptureMode::attachment:
        if (comProjeto)
            return {F::attachName, F::link};
        return {F::attachName, F::link, F::project};
    case CaptureMode::project:
        return {F::title, F::notes};
    case CaptureMode::triage:
        break;
    }
    return {};
}

bool FormPhaseView::canSubmit(const CaptureState &s)
{
    switch (s.mode) {
    case CaptureMode::inbox:
        return !s.title.isEmpty() || !s.notes.isEmpty() || !s.attachments.isEmpty();
    case CaptureMode::task:
    case CaptureMode::journal:
    case CaptureMode::note:
    case CaptureMode::project:
    case CaptureMode::triage:
        return !s.title.isEmpty();
    case CaptureMode::contact:
        return !s.title.isEmpty() && !s.link.isEmpty();
    case CaptureMode::attachment:
        return !s.attachments.isEmpty() || !semEspacosNemTabs(s.link).isEmpty();
    }
    return false;
}

FormPhaseView::FormPhaseView(CaptureState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_modoMontado(state.mode)
    , m_cabecalho(new QLabel(this))
    , m_colunaDoFormulario(new QVBoxLayout)
    , m_status(new QLabel(this))
    , m_limpar(
          new QPushButton(NomesDasTeclas::naTela(traduzido(QStringLiteral("Limpar ⌘K"))), this))
    , m_salvar(new QPushButton(this))
{
    setObjectName(QStringLiteral("formularioDaCaptura"));
    setAcceptDrops(true);
    auto *coluna = Disposicao::emColuna(this, {}, 14);

    auto *topo = new QHBoxLayout;
    m_cabecalho->setObjectName(QStringLiteral("cabecalhoDoFormulario"));
    m_cabecalho->setFont(Font::capHeadline());
    topo->addWidget(m_cabecalho);
    topo->addStretch(1);
    auto *dica = new QLabel(NomesDasTeclas::naTela(traduzido(QStringLiteral(
                                "⌘J troca · Enter salva · Esc oculta (rascunho fica)"))),
                            this);
    dica->setObjectName(QStringLiteral("dicaDoFormulario"));
    dica->setFont(Font::capCaption2());
    pintarRotulo(dica, corDoTexto(this, Nivel::terciario));
    topo->addWidget(dica);
    coluna->addLayout(topo);

    m_colunaDoFormulario->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(m_colunaDoFormulario);
    coluna->addStretch(1);

    m_status->setObjectName(QStringLiteral("linhaDeStatus"));
    m_status->setFont(Font::capCaption());
    m_status->setWordWrap(true);
    pintarRotulo(m_status, QColor(0xe0, 0x3e, 0x3e));
    coluna->addWidget(m_status);

    auto *rodape = new QHBoxLayout;
    m_limpar->setObjectName(QStringLiteral("botaoLimpar"));
    m_limpar->setFocusPolicy(Qt::NoFocus);
    glassStyle(*m_limpar);
    m_salvar->setObjectName(QStringLiteral("botaoSalvar"));
    m_salvar->setFocusPolicy(Qt::NoFocus);
    glassProminentStyle(*m_salvar);
    rodape->addWidget(m_limpar);
    rodape->addStretch(1);
    rodape->addWidget(m_salvar);
    coluna->addLayout(rodape);

    connect(m_limpar, &QPushButton::clicked, this, [this] { m_state.reset(); });
    connect(m_salvar, &QPushButton::clicked, this, [] { salvarCaptura(); });
    connect(&m_state, &CaptureState::mudou, this, &FormPhaseView::atualizar);
    NotificacoesDaCaptura &avisos = NotificacoesDaCaptura::shared();
    connect(&avisos, &NotificacoesDaCaptura::captureFocusMove, this, &FormPhaseView::moveFocus);
    connect(&avisos, &NotificacoesDaCaptura::captureFocusSet, this, [this](CaptureField campo) {
        setFocusField(campo);
    });
    connect(qApp, &QApplication::focusChanged, this, [this] { aoMudarOFoco(); });

    montarFormulario();
    atualizar();
}

FormPhaseView::~FormPhaseView()
{
    delete m_confirmacao;
}

// Here, not in the header: a QPointer gives up its pointer only where the class is complete.
ProjectPickerOverlay *FormPhaseView::overlayDoProjeto() const
{
    return m_overlay;
}

FolderPicker *FormPhaseView::seletorDePasta() const
{
    return m_pastas;
}

FlagPicker *FormPhaseView::seletorDeEtiquetas() const
{
    return m_etiquetas;
}

void FormPhaseView::montarFormulario()
{
    if (m_formulario) {
        m_formulario->hide();
        m_formulario->deleteLater();
    }
    m_campos.clear();
    m_ligacoes.clear();
    m_pastas = nullptr;
    m_etiquetas = nullptr;
    m_anexos = nullptr;
    m_notas = nullptr;
    m_zona = nullptr;
    m_modoMontado = m_state.mode;
    m_cabecalho->setText(traduzido(SelectPhaseView::tituloDoModo(m_state.mode)));

    m_formulario = new QWidget(this);
    m_formulario->setObjectName(QStringLiteral("formularioDoModo"));
    auto *c = Disposicao::emColuna(m_formulario, {}, 12);
    const auto notas = [this](int altura, const char *dica) {
        m_notas
            = new NotesEditor(m_state, altura, traduzido(QString::fromUtf8(dica)), m_formulario);
        m_campos.insert(CaptureField::notes, m_notas->editor());
        QPointer<NotesEditor> editor = m_notas;
        // The editor gives way to an empty area of its height while a picker list is open.
        auto *lugar = new QWidget(m_formulario);
        lugar->setFixedHeight(altura);
        auto *l = Disposicao::emColuna(lugar, {});
        l->addWidget(m_notas);
        m_ligacoes.append([this, editor] {
            if (!editor)
                return;
            editor->atualizar();
            editor->setVisible(!m_state.showProjectPicker && !m_state.tagListOpen);
        });
        return lugar;
    };
    const auto anexos = [this] {
        m_anexos = new AttachmentList(m_state, m_formulario);
        QPointer<AttachmentList> lista = m_anexos;
        m_ligacoes.append([lista] {
            if (lista)
                lista->atualizar();
        });
        return m_anexos;
    };
    const auto botaoDeProjeto = [this](const char *placeholder) {
        auto *botao = new ProjectPickerButton(
            traduzido(QString::fromUtf8(placeholder)), m_state, m_formulario);
        m_campos.insert(CaptureField::project, botao);
        QPointer<ProjectPickerButton> b = botao;
        m_ligacoes.append([b] {
            if (b)
                b->atualizar();
        });
        return botao;
    };
    const auto dataComPrevia = [this](const char *placeholder) {
        auto *caixa = new QWidget(m_formulario);
        auto *l = Disposicao::emColuna(caixa, {}, 2);
        l->addWidget(campoDeTexto(traduzido(QString::fromUtf8(placeholder)),
                                  &CaptureState::dateText,
                                  CaptureField::date));
        l->addWidget(previaDaData());
        return caixa;
    };

    switch (m_state.mode) {
    case CaptureMode::inbox:
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("O que capturar? (texto ou URL)")),
                                  &CaptureState::title,
                                  CaptureField::title));
        c->addWidget(notas(120, "Notas"));
        c->addWidget(campoDeTexto(
            traduzido(QStringLiteral("Link")), &CaptureState::link, CaptureField::link));
        c->addWidget(anexos());
        c->addWidget(
            legenda(QStringLiteral("Vai para o inbox web (triagem depois) — ⌘V anexa arquivo")));
        break;
    case CaptureMode::task: {
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("Título da tarefa")),
                                  &CaptureState::title,
                                  CaptureField::title));
        auto *fila = new QHBoxLayout;
        fila->addWidget(dataComPrevia("Data (3h · 2d · seg · 15/04 · amanhã)"), 1, Qt::AlignTop);
        fila->addWidget(botaoDeProjeto("Projeto (opcional)"), 1, Qt::AlignTop);
        c->addLayout(fila);
        m_etiquetas = new FlagPicker(m_state, m_formulario);
        m_campos.insert(CaptureField::tags, m_etiquetas->campo());
        QPointer<FlagPicker> etiquetas = m_etiquetas;
        m_ligacoes.append([etiquetas] {
            if (etiquetas)
                etiquetas->atualizar();
        });
        c->addWidget(m_etiquetas);
        c->addWidget(campoDeTexto(
            traduzido(QStringLiteral("Link")), &CaptureState::link, CaptureField::link));
        c->addWidget(notas(70, "Notas"));
        c->addWidget(anexos());
        break;
    }
    case CaptureMode::journal:
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("O que aconteceu?")),
                                  &CaptureState::title,
                                  CaptureField::title));
        c->addWidget(dataComPrevia("Data (vazio = hoje)"));
        c->addWidget(notas(130, "Notas (viram sub-itens da entrada)"));
        c->addWidget(legenda(QStringLiteral("Vai para o journal do dia como “- HH:MM texto”")));
        break;
    case CaptureMode::note:
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("Título da nota")),
                                  &CaptureState::title,
                                  CaptureField::title));
        c->addWidget(notas(200, "Corpo (markdown livre)"));
        c->addWidget(
            legenda(QStringLiteral("Vai para “Material de Referência” como .md em disco")));
        break;
    case CaptureMode::contact: {
        c->addWidget(campoDeTexto(
            traduzido(QStringLiteral("Nome")), &CaptureState::title, CaptureField::title));
        c->addWidget(
            seletorSegmentado({{QStringLiteral("Telefone"), QStringLiteral("telefone")},
                               {QStringLiteral("WhatsApp"), QStringLiteral("whatsapp")},
                               {QStringLiteral("Google Chat"), QStringLiteral("google chat")}},
                              &CaptureState::contactType));
        QLineEdit *valor = campoDeTexto(QString(), &CaptureState::link, CaptureField::contactValue);
        QPointer<QLineEdit> v = valor;
        m_ligacoes.append([this, v] {
            if (v)
                v->setPlaceholderText(m_state.contactType == u"telefone"
                                          ? traduzido(QStringLiteral("Número (+55…)"))
                                          : traduzido(QStringLiteral("URL do contato")));
        });
        c->addWidget(valor);
        break;
    }
    case CaptureMode::attachment: {
        auto *zona = new ZonaDeSoltura(m_formulario);
        m_zona = zona;
        c->addWidget(zona);
        c->addWidget(anexos());
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("Nome de exibição (opcional)")),
                                  &CaptureState::attachDisplayName,
                                  CaptureField::attachName));
        c->addWidget(campoDeTexto(
            traduzido(QStringLiteral("Link (dispensa arquivo — vira anexo tipo link)")),
            &CaptureState::link,
            CaptureField::link));
        c->addWidget(botaoDeProjeto("Projeto (padrão: Temp)"));
        m_pastas = new FolderPicker(m_state, m_formulario);
        QPointer<FolderPicker> pastas = m_pastas;
        m_ligacoes.append([pastas] {
            if (pastas)
                pastas->atualizar();
        });
        c->addWidget(m_pastas);
        c->addWidget(legenda(QStringLiteral(
            "Vai para reference/ do projeto; ao salvar, o caminho vai para o clipboard")));
        break;
    }
    case CaptureMode::project:
        c->addWidget(campoDeTexto(traduzido(QStringLiteral("Nome do projeto")),
                                  &CaptureState::title,
                                  CaptureField::title));
        c->addWidget(
            seletorSegmentado({{QStringLiteral("Profissional"), QStringLiteral("professional")},
                               {QStringLiteral("Pessoal"), QStringLiteral("personal")}},
                              &CaptureState::projectCategory));
        c->addWidget(notas(130, "Descrição (markdown livre)"));
        c->addWidget(
            legenda(QStringLiteral("Cria o projeto no Tarvix — a pasta nasce em ~/projects")));
        break;
    case CaptureMode::triage:
        break;
    }
    m_colunaDoFormulario->addWidget(m_formulario);
    m_formulario->show();
}

QLineEdit *FormPhaseView::campoDeTexto(const QString &placeholder,
                                       QString CaptureState::*valor,
                                       CaptureField foco)
{
    auto *campo = new CapFieldStyle(m_formulario);
    campo->setObjectName(QStringLiteral("campo-") + QString::number(int(foco)));
    campo->setPlaceholderText(placeholder);
    campo->setText(m_state.*valor);
    connect(campo, &QLineEdit::textEdited, this, [this, valor](const QString &texto) {
        m_state.*valor = texto;
        m_state.avisar();
    });
    QPointer<QLineEdit> c = campo;
    m_ligacoes.append([this, c, valor] {
        if (c && c->text() != m_state.*valor) {
            const QSignalBlocker bloqueio(c);
            c->setText(m_state.*valor);
        }
    });
    m_campos.insert(foco, campo);
    return campo;
}

QWidget *FormPhaseView::previaDaData()
{
    auto *previa = new QLabel(m_formulario);
    previa->setObjectName(QStringLiteral("previaDaData"));
    previa->setFont(Font::capCaption());
    pintarRotulo(previa, QColor(0x2f, 0x7c, 0xf6));
    QPointer<QLabel> p = previa;
    m_ligacoes.append([this, p] {
        if (!p)
            return;
        const std::optional<QString> texto = m_state.datePreview();
        p->setText(texto.value_or(QString()));
        p->setVisible(texto.has_value());
    });
    return previa;
}

QLabel *FormPhaseView::legenda(const QString &texto)
{
    auto *rotulo = new QLabel(NomesDasTeclas::naTela(traduzido(texto)), m_formulario);
    rotulo->setObjectName(QStringLiteral("legendaDoFormulario"));
    rotulo->setFont(Font::capCaption());
    rotulo->setWordWrap(true);
    pintarRotulo(rotulo, corDoTexto(this, Nivel::secundario));
    return rotulo;
}

QWidget *FormPhaseView::seletorSegmentado(const QList<QPair<QString, QString>> &opcoes,
                                          QString CaptureState::*valor)
{
    auto *fila = new QWidget(m_formulario);
    fila->setObjectName(QStringLiteral("seletorSegmentado"));
    auto *l = Disposicao::emLinha(fila, {}, 0);
    auto *rotulo = new QLabel(traduzido(QStringLiteral("Tipo")), fila);
    l->addWidget(rotulo);
    l->addSpacing(10);
    auto *grupo = new QButtonGroup(fila);
    grupo->setExclusive(true);
    QList<QPair<QPushButton *, QString>> botoes;
    for (const auto &[titulo, v] : opcoes) {
        auto *b = new QPushButton(traduzido(titulo), fila);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("valor", v);
        grupo->addButton(b);
        l->addWidget(b);
        botoes.append({b, v});
        const QString escolhido = v;
        connect(b, &QPushButton::clicked, this, [this, valor, escolhido] {
            if (m_state.*valor != escolhido) {
                m_state.*valor = escolhido;
                m_state.avisar();
            }
        });
    }
    l->addStretch(1);
    m_ligacoes.append([this, botoes, valor] {
        for (const auto &[b, v] : botoes)
            if (b->isChecked() != (m_state.*valor == v)) {
                const QSignalBlocker bloqueio(b);
                b->setChecked(m_state.*valor == v);
            }
    });
    return fila;
}

void FormPhaseView::atualizar()
{
    if (m_state.phase != CapturePhase::form)
        return;
    if (m_state.mode != m_modoMontado) {
        montarFormulario();
        focusFirstSoon();
    }
    for (const auto &ligar : std::as_const(m_ligacoes))
        ligar();
    m_status->setText(m_state.status.value_or(QString()));
    m_status->setVisible(m_state.status.has_value());
    m_salvar->setText(m_state.submitting ? traduzido(QStringLiteral("Salvando…"))
                                         : traduzido(QStringLiteral("Salvar")));
    m_salvar->setEnabled(!m_state.submitting && canSubmit(m_state));

    if (m_state.showProjectPicker && !m_overlay) {
        m_overlay = new ProjectPickerOverlay(m_state, this);
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    } else if (!m_state.showProjectPicker && m_overlay) {
        m_overlay->hide();
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    if (m_state.confirmingDiscard && !m_confirmacao) {
        QWidget *cartao = window();
        m_confirmacao = new ConfirmacaoDeDescarte(cartao);
        m_confirmacao->setGeometry(cartao->rect());
        m_confirmacao->show();
        m_confirmacao->raise();
        m_confirmacao->setFocus(Qt::OtherFocusReason);
    } else if (!m_state.confirmingDiscard && m_confirmacao) {
        m_confirmacao->hide();
        m_confirmacao->deleteLater();
        m_confirmacao = nullptr;
        if (m_focoAnterior)
            setFocusField(m_focoAnterior);
    }
}

void FormPhaseView::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

std::optional<CaptureField> FormPhaseView::focus() const
{
    const QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return std::nullopt;
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        if (it.value() && it.value()->isVisible()
            && (it.value() == foco || it.value()->isAncestorOf(foco)))
            return it.key();
    return std::nullopt;
}

void FormPhaseView::setFocusField(std::optional<CaptureField> campo)
{
    QWidget *alvo = campo ? m_campos.value(*campo) : nullptr;
    if (alvo && alvo->isVisible()) {
        alvo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!campo) {
        if (QWidget *foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
            foco->clearFocus();
    }
}

void FormPhaseView::focusFirstSoon()
{
    AdiamentoDaCaptura::depois(80, this, [this] {
        const QList<CaptureField> ordem = fieldOrder(m_state);
        setFocusField(ordem.isEmpty() ? std::nullopt : std::optional(ordem.first()));
    });
}

void FormPhaseView::moveFocus(int delta)
{
    const QList<CaptureField> ordem = fieldOrder(m_state);
    const qsizetype n = ordem.size();
    if (n == 0)
        return;
    const std::optional<CaptureField> atual = focus();
    const qsizetype pos = atual ? ordem.indexOf(*atual) : -1;
    const qsizetype novo = ((pos + delta) % n + n) % n;
    setFocusField(ordem.at(novo));
}

void FormPhaseView::aoMudarOFoco()
{
    const std::optional<CaptureField> agora = focus();
    // The discard question takes the keyboard for a while: the field comes back after it.
    if (m_confirmacao && !agora)
        return;
    if (agora == m_focoAnterior)
        return;
    m_focoAnterior = agora;
    const bool nasEtiquetas = agora == CaptureField::tags;
    const bool noProjeto = agora == CaptureField::project;
    if (m_state.tagsFieldFocused == nasEtiquetas && m_state.tagListOpen == nasEtiquetas
        && m_state.projectFieldFocused == noProjeto)
        return;
    m_state.tagsFieldFocused = nasEtiquetas;
    m_state.tagListOpen = nasEtiquetas;
    m_state.projectFieldFocused = noProjeto;
    m_state.avisar();
}

void FormPhaseView::setDropTargeted(bool sim)
{
    if (m_dropTargeted == sim)
        return;
    m_dropTargeted = sim;
    if (auto *zona = qobject_cast<ZonaDeSoltura *>(m_zona.data()))
        zona->setAlvo(sim);
}

void FormPhaseView::dragEnterEvent(QDragEnterEvent *evento)
{
    if (!evento->mimeData()->hasUrls())
        return;
    evento->acceptProposedAction();
    setDropTargeted(true);
}

void FormPhaseView::dragLeaveEvent(QDragLeaveEvent *evento)
{
    setDropTargeted(false);
    QWidget::dragLeaveEvent(evento);
}

void FormPhaseView::dropEvent(QDropEvent *evento)
{
    setDropTargeted(false);
    if (!m_state.acceptsAttachments() || !evento->mimeData()->hasUrls()) {
        evento->ignore();
        return;
    }
    const QList<QUrl> urls = evento->mimeData()->urls();
    evento->acceptProposedAction();
    for (const QUrl &url : urls)
        QMetaObject::invokeMethod(
            &m_state, [url] { CaptureState::shared().addAttachment(url); }, Qt::QueuedConnection);
}
