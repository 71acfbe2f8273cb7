#include "gui/tasks/EdicaoDeTarefaView.h"

#include <algorithm>
#include <utility>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "gui/tasks/PecasDaEdicao.h"
#include "gui/tasks/SeletoresDoLink.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using SimbolosDaJanela::Simbolo;

using CardParts::Tom;
using CampoDoFormulario = FormularioDaTarefa::Campo;

namespace {

constexpr int kLarguraDaEdicao = 520;

QString simboloDoCampo(CampoDoFormulario campo)
{
    switch (campo) {
    case CampoDoFormulario::data:
        return QStringLiteral("calendar");
    case CampoDoFormulario::repeticao:
        return QStringLiteral("repeat");
    case CampoDoFormulario::tags:
        return QStringLiteral("tag");
    case CampoDoFormulario::link:
        return QStringLiteral("link");
    case CampoDoFormulario::notas:
        return QStringLiteral("text.alignleft");
    case CampoDoFormulario::anexos:
        break;
    }
    return QStringLiteral("paperclip");
}

// One card of the read-back block: symbol and text on a rounded ground, dashed when empty.
class Ficha final : public QWidget
{
public:
    Ficha(CampoDoFormulario campo, std::function<void()> aoClicar, QWidget *parent)
        : QWidget(parent)
        , m_aoClicar(std::move(aoClicar))
        , m_nomeDoCampo(nomeDoCampo(campo))
    {
        setObjectName(QStringLiteral("ficha.") + EdicaoDeTarefa::nome(campo));
        // A toggle: a click opens the field's editor under the cards, another closes it.
        PapelAcessivel::definir(this, QAccessible::Button);
        setCursor(Qt::PointingHandCursor);
        setToolTip(traduzido(QStringLiteral("Corrigir sem mexer na frase")));
        auto *fila = Disposicao::emLinha(this, {9, 5, 9, 5}, 5);
        m_simbolo
            = new Simbolo(simboloDoCampo(campo), 10.5, CardParts::tom(this, Tom::secundario), this);
        m_texto = new QLabel(this);
        m_texto->setFont(CardParts::fonte(this, 12));
        fila->addWidget(m_simbolo);
        fila->addWidget(m_texto);
    }
    void mostrar(const QString &texto, bool preenchida, bool aberta)
    {
        m_texto->setText(texto);
        setAccessibleName(m_nomeDoCampo + QStringLiteral(": ") + texto);
        PapelAcessivel::marcar(this, aberta);
        setProperty("preenchida", preenchida);
        setProperty("aberta", aberta);
        m_preenchida = preenchida;
        m_aberta = aberta;
        const QColor cor = CardParts::tom(this, preenchida ? Tom::primario : Tom::secundario);
        CardParts::pintar(m_texto, cor);
        m_simbolo->setCor(cor);
        updateGeometry();
        update();
    }
    QString texto() const { return m_texto->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor acento = palette().color(QPalette::Highlight);
        p.setBrush(m_preenchida ? CardParts::comOpacidade(acento, 0.18) : QColor(Qt::transparent));
        QColor cor = acento;
        if (!m_aberta) {
            cor = m_preenchida ? CardParts::comOpacidade(acento, 0.45)
                               : CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.15);
        }
        QPen caneta(cor, 1);
        if (!m_preenchida)
            caneta.setDashPattern({3, 2});
        p.setPen(caneta);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
            m_aoClicar();
    }

private:
    static QString nomeDoCampo(CampoDoFormulario campo)
    {
        switch (campo) {
        case CampoDoFormulario::data:
            return traduzido(QStringLiteral("Data"));
        case CampoDoFormulario::repeticao:
            return traduzido(QStringLiteral("Repetição"));
        case CampoDoFormulario::tags:
            return traduzido(QStringLiteral("Tags"));
        case CampoDoFormulario::link:
            return traduzido(QStringLiteral("Link"));
        case CampoDoFormulario::notas:
            return traduzido(QStringLiteral("Notas"));
        case CampoDoFormulario::anexos:
            break;
        }
        return traduzido(QStringLiteral("Anexos"));
    }

    std::function<void()> m_aoClicar;
    QString m_nomeDoCampo;
    Simbolo *m_simbolo = nullptr;
    QLabel *m_texto = nullptr;
    bool m_preenchida = false;
    bool m_aberta = false;
};

// One row of the suggestion list; a click applies it.
class LinhaDeSugestao final : public QWidget
{
public:
    LinhaDeSugestao(std::function<void()> aoClicar, QWidget *parent)
        : QWidget(parent)
        , m_aoClicar(std::move(aoClicar))
    {
        setCursor(Qt::PointingHandCursor);
    }
    bool destacada = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!destacada)
            return;
        QPainter p(this);
        p.fillRect(rect(), CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22));
    }
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
            m_aoClicar();
    }

private:
    std::function<void()> m_aoClicar;
};

} // namespace

EdicaoDeTarefaView::EdicaoDeTarefaView(const Tarefa &tarefa,
                                       EstadoDoModalDaTarefa &estado,
                                       QStringList etiquetasConhecidas,
                                       std::optional<QString> projetoDaTarefa,
                                       QWidget *parent)
    : QWidget(parent)
    , m_form(tarefa, std::move(etiquetasConhecidas), std::move(projetoDaTarefa))
    , m_estado(estado)
{
    setObjectName(QStringLiteral("edicaoDeTarefa"));
    setFixedWidth(kLarguraDaEdicao);
    setAcceptDrops(!m_form.ehSecao());
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    connect(&m_form, &FormularioDaTarefa::guardada, this, [this](const Tarefa &t) {
        if (m_ligado)
            emit guardada(t);
    });
    montar();
    connect(&m_form, &FormularioDaTarefa::mudou, this, &EdicaoDeTarefaView::atualizar);
    connect(&m_estado, &EstadoDoModalDaTarefa::mudou, this, &EdicaoDeTarefaView::lerPedidos);
    connect(&EdicaoDeTarefa::shared(),
            &EdicaoDeTarefa::colarAnexos,
            this,
            [this](const QList<QUrl> &urls) {
                if (m_ligado)
                    m_form.anexar(urls);
            });
    atualizar();
}

EdicaoDeTarefaView::~EdicaoDeTarefaView()
{
    if (m_seletor)
        delete m_seletor.data();
}

SeletorView *EdicaoDeTarefaView::seletorAberto() const
{
    return m_seletor;
}

void EdicaoDeTarefaView::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void EdicaoDeTarefaView::desligar()
{
    m_ligado = false;
    disconnect(&m_estado, nullptr, this, nullptr);
    disconnect(&EdicaoDeTarefa::shared(), nullptr, this, nullptr);
    descartarSeletor();
}

void EdicaoDeTarefaView::montar()
{
    auto *coluna = Disposicao::emColuna(this, {}, 0);
    const bool secao = m_form.ehSecao();
    const QColor terciario = CardParts::tom(this, Tom::terciario);

    auto *cabeca = Disposicao::emLinha(nullptr, {20, 16, 20, 10}, 7);
    cabeca->addWidget(
        new Simbolo(secao ? QStringLiteral("text.alignleft") : QStringLiteral("checkmark.circle"),
                    11,
                    terciario,
                    this));
    auto *tipo = CardParts::rotulo(
        traduzido(secao ? QStringLiteral("SEÇÃO") : QStringLiteral("TAREFA")), 10, terciario, this);
    QFont fonteDoTipo = CardParts::fonte(this, 10, QFont::DemiBold);
    fonteDoTipo.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    tipo->setFont(fonteDoTipo);
    cabeca->addWidget(tipo);
    cabeca->addStretch();
    auto *id = CardParts::rotulo(
        m_form.estado().tarefa.id, 10, CardParts::tom(this, Tom::terciario), this);
    const QFont mono = FonteFixa::emPixels(this, 10);
    id->setFont(mono);
    cabeca->addWidget(id);
    coluna->addLayout(cabeca);

    m_opcoesDaFrase.focarAoAparecer = true;
    m_opcoesDaFrase.fonte = CardParts::fonte(this, 16);
    m_opcoesDaFrase.recuo = QSizeF(8, 8);
    m_opcoesDaFrase.margemDaLinha = 5;
    m_opcoesDaFrase.linhasMinimas = 2;
    // The phrase takes the keyboard on showing, even from a field of the window beneath.
    m_opcoesDaFrase.tokenDeFoco = 1;
    m_tokenDaFraseVisto = m_form.estado().tokenDaFrase;
    m_frase = new CampoDeTexto(m_form.estado().frase, m_opcoesDaFrase, this);
    m_frase->campoVim()->setAccessibleName(traduzido(QStringLiteral("Tarefa")));
    m_frase->setObjectName(QStringLiteral("frase"));
    m_frase->setMinimumHeight(46);
    m_frase->setMaximumHeight(92);
    // The caret waits at the end of the phrase, where a correction usually goes.
    m_frase->campoVim()->moveCursor(QTextCursor::End);
    m_frase->setAutoFillBackground(true);
    QPalette fundoDaFrase = m_frase->palette();
    fundoDaFrase.setColor(QPalette::Window, palette().color(QPalette::Base));
    m_frase->setPalette(fundoDaFrase);
    connect(m_frase, &CampoDeTexto::textoMudou, this, [this](const QString &t) {
        if (!m_atualizando)
            m_form.setFrase(t);
    });
    auto *margemDaFrase = Disposicao::emLinha(nullptr, {20, 0, 20, 0});
    margemDaFrase->addWidget(m_frase);
    coluna->addLayout(margemDaFrase);

    if (secao) {
        auto *linha = CardParts::rotulo(
            traduzido(QStringLiteral(
                "Seção não tem data nem repetição — é só o nome que separa a lista.")),
            11.5,
            terciario,
            this);
        linha->setWordWrap(true);
        linha->setContentsMargins(20, 12, 20, 0);
        coluna->addWidget(linha);
    } else {
        auto *leitura = new QWidget(this);
        auto *bloco = Disposicao::emColuna(leitura, {20, 12, 20, 0}, 9);
        auto *fluxo = new PecasDaEdicao::Fluxo(7, kLarguraDaEdicao - 40, leitura);
        for (CampoDoFormulario campo : EdicaoDeTarefa::campos()) {
            auto *ficha = new Ficha(
                campo, [this, campo] { m_form.clicarNaFicha(campo); }, fluxo);
            fluxo->acrescentar(ficha);
            m_fichas.append(ficha);
        }
        bloco->addWidget(fluxo);
        m_aviso = CardParts::rotulo(QString(), 11.5, PecasDaEdicao::laranja(), leitura);
        m_aviso->setObjectName(QStringLiteral("avisoDoTitulo"));
        m_aviso->setWordWrap(true);
        bloco->addWidget(m_aviso);

        m_blocoDasNotas = new QWidget(leitura);
        auto *notas = Disposicao::emColuna(m_blocoDasNotas, {}, 1);
        notas->addWidget(CardParts::divisor(m_blocoDasNotas));
        auto *fila = Disposicao::emLinha(nullptr, {0, 1, 0, 0}, 7);
        auto *simbolo
            = new Simbolo(QStringLiteral("text.alignleft"), 10, terciario, m_blocoDasNotas);
        simbolo->setContentsMargins(0, 2, 0, 0);
        fila->addWidget(simbolo, 0, Qt::AlignTop);
        auto *rolagem = Disposicao::rolagem(m_blocoDasNotas);
        m_rolagemDasNotas = rolagem;
        rolagem->setAccessibleName(traduzido(QStringLiteral("Notas")));
        rolagem->setMaximumHeight(108);
        rolagem->setStyleSheet(QStringLiteral("background: transparent;"));
        m_notasLidas
            = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), rolagem);
        m_notasLidas->setObjectName(QStringLiteral("notasLidas"));
        m_notasLidas->setWordWrap(true);
        m_notasLidas->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notasLidas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rolagem->setWidget(m_notasLidas);
        fila->addWidget(rolagem, 1);
        notas->addLayout(fila);
        bloco->addWidget(m_blocoDasNotas);
        coluna->addWidget(leitura);

        m_colunaDoEditor = Disposicao::emColuna(nullptr, {20, 10, 20, 0});
        coluna->addLayout(m_colunaDoEditor);
    }

    coluna->addSpacing(14);
    coluna->addWidget(CardParts::divisor(this));
    auto *pe = Disposicao::emLinha(nullptr, {20, 12, 20, 12}, 10);
    auto *dica
        = CardParts::rotulo(NomesDasTeclas::naTela(traduzido(QStringLiteral(
                                "⏎ guarda · ⇧⏎ quebra a linha · ⇥ anda nas fichas · esc fecha"))),
                            11,
                            terciario,
                            this);
    dica->setWordWrap(true);
    pe->addWidget(dica, 1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setAutoDefault(false);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (m_ligado)
            emit fechamentoPedido();
    });
    m_guardar = new QPushButton(traduzido(QStringLiteral("Guardar")), this);
    m_guardar->setAutoDefault(false);
    m_guardar->setDefault(true);
    m_guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(m_guardar, &QPushButton::clicked, this, [this] {
        if (m_ligado)
            m_form.guardar();
    });
    pe->addWidget(m_cancelar);
    pe->addWidget(m_guardar);
    coluna->addLayout(pe);

    // The suggestions lie over the cards, just under the phrase.
    m_listaDeSugestoes = new PecasDaEdicao::Painel(8, -1, 0.14, this);
    m_listaDeSugestoes->setObjectName(QStringLiteral("sugestoes"));
    m_linhasDeSugestoes = Disposicao::emColuna(m_listaDeSugestoes, {}, 0);
    m_listaDeSugestoes->setFixedWidth(230);
    m_listaDeSugestoes->hide();
}

void EdicaoDeTarefaView::atualizar()
{
    if (!m_ligado)
        return;
    const FormularioDaTarefa::Estado &e = m_form.estado();
    m_atualizando = true;
    if (m_frase->texto() != e.frase)
        m_frase->setTexto(e.frase);
    if (m_tokenDaFraseVisto != e.tokenDaFrase) {
        m_tokenDaFraseVisto = e.tokenDaFrase;
        ++m_opcoesDaFrase.tokenDeFoco;
        m_frase->atualizar(m_opcoesDaFrase);
    }
    m_atualizando = false;
    m_estado.setEscolhaAberta(e.escolhaAberta);

    if (!m_form.ehSecao()) {
        const QList<CampoDoFormulario> &campos = EdicaoDeTarefa::campos();
        for (qsizetype i = 0; i < campos.size(); ++i) {
            static_cast<Ficha *>(m_fichas.at(i))
                ->mostrar(m_form.textoDaFicha(campos.at(i)),
                          m_form.preenchida(campos.at(i)),
                          e.editando == campos.at(i));
        }
        const auto aviso = m_form.avisoDoTitulo();
        m_aviso->setText(aviso.value_or(QString()));
        m_aviso->setVisible(aviso.has_value());
        const QString notas = m_form.notasEfetivas();
        m_notasLidas->setText(notas);
        // As tall as the notes, up to 108 px; beyond that the notes scroll.
        const int largura = kLarguraDaEdicao - 40 - 24;
        m_rolagemDasNotas->setFixedHeight(
            std::min(108, std::max(1, m_notasLidas->heightForWidth(largura))));
        m_blocoDasNotas->setVisible(!notas.isEmpty() && e.editando != CampoDoFormulario::notas);
        if (e.editando != m_editorMontado)
            montarEditor();
        atualizarEditor();
    }
    atualizarSugestoes();
}

void EdicaoDeTarefaView::atualizarSugestoes()
{
    const FormularioDaTarefa::Estado &e = m_form.estado();
    CardParts::esvaziar(m_linhasDeSugestoes);
    if (e.sugestoes.isEmpty()) {
        m_listaDeSugestoes->hide();
        m_sugestaoAnunciada.clear();
        return;
    }
    for (qsizetype i = 0; i < e.sugestoes.size(); ++i) {
        const MarcasDoTexto::Sugestao &s = e.sugestoes.at(i);
        const bool destacada = i == e.sugestaoDestacada;
        auto *linha = new LinhaDeSugestao([this, i] { m_form.aplicarSugestao(int(i)); },
                                          m_listaDeSugestoes);
        linha->destacada = destacada;
        linha->setProperty("destacada", destacada);
        auto *fila = Disposicao::emLinha(linha, {10, 5, 10, 5}, 8);
        auto *rotulo = CardParts::rotulo(
            s.rotulo, 12, CardParts::tom(this, destacada ? Tom::primario : Tom::secundario), linha);
        rotulo->setObjectName(QStringLiteral("rotulo"));
        fila->addWidget(rotulo);
        fila->addStretch();
        fila->addSpacing(8);
        const std::optional<QString> detalhe
            = s.repeticao ? std::optional<QString>(s.repeticao->descricaoNaTela()) : s.detalhe;
        if (detalhe) {
            auto *texto
                = CardParts::rotulo(*detalhe, 10.5, CardParts::tom(this, Tom::terciario), linha);
            const QFont mono = FonteFixa::emPixels(this, 10.5);
            texto->setFont(mono);
            fila->addWidget(texto);
        }
        m_linhasDeSugestoes->addWidget(linha);
        PapelAcessivel::definir(linha,
                                QAccessible::ListItem,
                                detalhe ? s.rotulo + QStringLiteral(", ") + *detalhe : s.rotulo);
        if (destacada) {
            PapelAcessivel::selecionar(linha, true);
            // The highlight is the list's own (Qt's focus stays in the phrase): a screen
            // reader hears of a move to another suggestion, not of every rebuild.
            const QString chave = QString::number(i) + QChar(0x1f) + s.rotulo;
            if (chave != std::exchange(m_sugestaoAnunciada, chave))
                PapelAcessivel::anunciarAtual(linha);
        }
    }
    auto *dica = CardParts::rotulo(traduzido(QStringLiteral("↑↓ escolhe · ⏎ ou ⇥ usa · esc fecha")),
                                   10,
                                   CardParts::tom(this, Tom::terciario),
                                   m_listaDeSugestoes);
    dica->setContentsMargins(10, 5, 10, 6);
    m_linhasDeSugestoes->addWidget(dica);
    m_listaDeSugestoes->show();
    posicionarSugestoes();
}

void EdicaoDeTarefaView::posicionarSugestoes()
{
    if (!m_listaDeSugestoes->isVisibleTo(this))
        return;
    m_listaDeSugestoes->adjustSize();
    m_listaDeSugestoes->move(m_frase->mapTo(this, QPoint(0, m_frase->height() + 3)));
    m_listaDeSugestoes->raise();
}

void EdicaoDeTarefaView::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    posicionarSugestoes();
}

void EdicaoDeTarefaView::lerPedidos()
{
    if (!m_ligado)
        return;
    if (m_estado.pedirGuardar()) {
        m_estado.setPedirGuardar(false);
        m_form.guardar();
        if (!m_ligado)
            return;
    }
    if (const int passo = m_estado.pedirFicha()) {
        m_estado.setPedirFicha(0);
        m_form.andarNasFichas(passo);
    }
    if (const int pedido = m_estado.pedidoNaEscolha()) {
        m_estado.setPedidoNaEscolha(0);
        m_form.pedidoNaEscolha(pedido);
    }
}

void EdicaoDeTarefaView::dragEnterEvent(QDragEnterEvent *evento)
{
    if (!m_form.ehSecao() && evento->mimeData()->hasUrls())
        evento->acceptProposedAction();
}

void EdicaoDeTarefaView::dropEvent(QDropEvent *evento)
{
    if (m_form.ehSecao())
        return;
    QList<QUrl> arquivos;
    for (const QUrl &url : evento->mimeData()->urls()) {
        if (url.isLocalFile())
            arquivos.append(url);
    }
    m_form.anexar(arquivos);
    evento->acceptProposedAction();
}
