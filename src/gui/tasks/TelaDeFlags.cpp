#include "gui/tasks/TelaDeFlags.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/tasks/Flags.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/Tecla.h"

using SimbolosDaJanela::Simbolo;

using CardParts::Tom;

namespace {

constexpr int kLarguraDasFlags = 520;
constexpr int kTopoDasFlags = 90;
// Black at 77 of 255 over the window.
constexpr qreal kFundoDasFlags = 77 / 255.0;
constexpr int kAlturaDaListaDeFlags = 360;

// One flag of the list; a click highlights it and confirms.
class LinhaDeFlag final : public QWidget
{
public:
    LinhaDeFlag(Flags &flags, const Flag &flag, int indice, QWidget *parent)
        : QWidget(parent)
        , m_flags(flags)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("linhaDeFlag"));
        if (indice == flags.destacada()) {
            setAutoFillBackground(true);
            QPalette cores = palette();
            cores.setColor(QPalette::Window,
                           CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22));
            setPalette(cores);
        }
        auto *linha = Disposicao::emLinha(this, {16, 7, 16, 7}, 10);
        const bool posta = flags.estaPosta(flag);
        const bool naThread = flags.alvo().has_value();
        auto *marca = new Simbolo(
            posta ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
            12,
            naThread && posta ? flag.color() : CardParts::tom(this, Tom::secundario),
            this);
        marca->setObjectName(QStringLiteral("marca"));
        // Without a target the mark is invisible but keeps the rows aligned.
        marca->setOpacidade(naThread ? 1 : 0);
        linha->addWidget(marca);
        linha->addWidget(new SeloDeFlag(flag, 12.5, this));
        auto *cor
            = CardParts::rotulo(::tr(flag.cor), 11, CardParts::tom(this, Tom::terciario), this);
        cor->setObjectName(QStringLiteral("nomeDaCor"));
        linha->addWidget(cor);
        linha->addStretch(1);
        if (flags.confirmandoApagar() == flag.id) {
            auto *apagar = CardParts::rotulo(
                ::tr(QStringLiteral("apagar?")), 11, CardParts::vermelho(), this);
            apagar->setObjectName(QStringLiteral("apagar"));
            apagar->setFont(CardParts::fonte(this, 11, QFont::DemiBold));
            linha->addWidget(apagar);
        }
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        // Both calls redraw the list, which retires this row; keep what they need.
        Flags &flags = m_flags;
        const int indice = m_indice;
        flags.setDestacada(indice);
        flags.confirmar();
    }

private:
    Flags &m_flags;
    int m_indice;
};

} // namespace

TelaDeFlags::TelaDeFlags(Flags &flags, QWidget *parent)
    : CamadaFlutuante(kFundoDasFlags, kTopoDasFlags, parent)
    , m_flags(flags)
{
    setObjectName(QStringLiteral("telaDeFlags"));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_cartao->setFixedWidth(kLarguraDasFlags);
    auto *coluna = usarCartao(m_cartao, traduzido(QStringLiteral("Flags")));
    connect(this, &CamadaFlutuante::clicouFora, &m_flags, &Flags::fechar);

    m_campo = CardParts::campoDeBusca(17, m_cartao);
    m_campo->setFixedWidth(kLarguraDasFlags - 16 - 16 - 10 - 19);
    m_campo->installEventFilter(this);
    QHBoxLayout *linha = nullptr;
    coluna->addWidget(linhaDoCampo(QStringLiteral("flag"), m_campo, linha));
    coluna->addWidget(CardParts::divisor(m_cartao));

    m_rolagem = CardParts::listaRolavel(m_cartao, kLarguraDasFlags, m_conteudo, m_lista);
    coluna->addWidget(m_rolagem);

    m_aviso = new QLabel(m_cartao);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setTextFormat(Qt::PlainText);
    m_aviso->setFont(CardParts::fonte(this, 11.5));
    m_aviso->setContentsMargins(16, 6, 16, 6);
    m_aviso->setWordWrap(true);
    m_aviso->setFixedWidth(kLarguraDasFlags);
    coluna->addWidget(m_aviso);

    QHBoxLayout *margens = nullptr;
    m_rodape = CardParts::rodape(m_cartao, margens);
    m_rodape->setFixedWidth(kLarguraDasFlags);
    m_dicasDoRodape = FluxoDeChips::dicasDoRodape(m_rodape, margens, 12);
    coluna->addWidget(m_rodape);

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_flags.setBusca(texto);
    });
    connect(&m_flags, &Flags::mudou, this, &TelaDeFlags::atualizar);
    if (parent)
        parent->installEventFilter(this);
    atualizar();
    cobrirPai();
}

QString TelaDeFlags::textoSemLinhas() const
{
    return m_semLinhas ? m_semLinhas->text() : QString();
}

void TelaDeFlags::atualizar()
{
    if (m_campo->text() != m_flags.busca())
        m_campo->setText(m_flags.busca());
    if (m_flags.renomeando()) {
        m_campo->setPlaceholderText(::tr(QStringLiteral("Nome novo da flag")));
    } else if (const auto alvo = m_flags.alvo()) {
        const QString titulo = alvo->caso == AlvoDaFlag::Caso::thread
                                   ? ::tr(QStringLiteral("a thread"))
                                   : ::tr(QStringLiteral("o nó"));
        m_campo->setPlaceholderText(::tr(QStringLiteral("Flag para %@…"), titulo));
    } else {
        m_campo->setPlaceholderText(::tr(QStringLiteral("Buscar ou criar flag…")));
    }

    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    m_semLinhas = nullptr;
    const QList<Flag> filtradas = m_flags.filtradas();
    for (qsizetype i = 0; i < filtradas.size(); ++i) {
        auto *linha = new LinhaDeFlag(m_flags, filtradas[i], int(i), m_conteudo);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    if (filtradas.isEmpty()) {
        // The keys are named in the sentence, never in what was typed, which is quoted as is.
        const QString lugar = QStringLiteral("%@");
        const QString texto
            = Utils::Strings::trimmedSpacesAndTabs(m_flags.busca()).isEmpty()
                  ? NomesDasTeclas::naTela(
                      ::tr(QStringLiteral("Nenhuma flag ainda. Digite um nome e ⏎ para criar.")))
                  : NomesDasTeclas::naTela(::tr(QStringLiteral("⏎ cria a flag “%@”."), lugar))
                        .replace(lugar, m_flags.busca());
        m_semLinhas
            = CardParts::semLinhas(texto, CardParts::tom(this, Tom::terciario), 12, m_conteudo);
        m_lista->addWidget(m_semLinhas);
        m_semLinhas->show();
    }
    CardParts::ajustarAltura(
        m_rolagem, m_lista, m_conteudo, kLarguraDasFlags, kAlturaDaListaDeFlags);
    const int destacada = m_flags.destacada();
    if (destacada >= 0 && destacada < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas[destacada], 0, 0);

    m_aviso->setVisible(m_flags.aviso().has_value());
    m_aviso->setText(NomesDasTeclas::naTela(m_flags.aviso().value_or(QString())));
    CardParts::pintar(m_aviso,
                      m_flags.confirmandoApagar() ? CardParts::vermelho()
                                                  : CardParts::tom(this, Tom::secundario));
    montarRodape();
    CardParts::dimensionar(m_cartao, kLarguraDasFlags);

    if (parentWidget())
        setVisible(m_flags.aberta());
}

void TelaDeFlags::montarRodape()
{
    const QList<QPair<QString, QString>> dicas{
        {QStringLiteral("⏎"),
         ::tr(m_flags.alvo() ? QStringLiteral("põe/tira") : QStringLiteral("cria"))},
        {QStringLiteral("⌘N"), ::tr(QStringLiteral("nova"))},
        {QStringLiteral("⇥"), ::tr(QStringLiteral("cor"))},
        {QStringLiteral("⌘R"), ::tr(QStringLiteral("renomeia"))},
        {QStringLiteral("⌘⌫"), ::tr(QStringLiteral("apaga"))},
        {QStringLiteral("esc"), ::tr(QStringLiteral("fecha"))},
    };
    CardParts::trocarDicas(m_dicas, dicas, m_dicasDoRodape);
}

bool TelaDeFlags::tratarTecla(QKeyEvent *evento)
{
    return tratar(m_flags, Tecla::doEvento(*evento));
}

bool TelaDeFlags::tratar(Flags &flags, const Tecla &tecla)
{
    // Command is Control here, and the Mac's Control is Meta.
    const QString letra = tecla.letraMinuscula();
    if (tecla.mods.command) {
        if (letra == QStringLiteral("n"))
            flags.criar();
        else if (letra == QStringLiteral("r"))
            flags.comecarRenome();
        else if (tecla.eh(Tecla::apagar))
            flags.apagarDestacada();
        else
            return false;
        return true;
    }
    if (tecla.retornoOuEnter()) {
        flags.confirmar();
    } else if (tecla.eh(Tecla::tab)) {
        flags.proximaCor(tecla.mods.shift ? -1 : +1);
    } else if (tecla.eh(Tecla::esc)) {
        if (flags.renomeando())
            flags.cancelarRenome();
        else
            flags.fechar();
    } else if (tecla.eh(Tecla::cima)) {
        flags.mover(-1);
    } else if (tecla.eh(Tecla::baixo)) {
        flags.mover(+1);
    } else if (tecla.mods.control
               && (letra == QStringLiteral("n") || letra == QStringLiteral("p"))) {
        flags.mover(letra == QStringLiteral("n") ? +1 : -1);
    } else {
        return false;
    }
    return true;
}

bool TelaDeFlags::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress)
        return tratarTecla(static_cast<QKeyEvent *>(evento));
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        cobrirPai();
    return CamadaFlutuante::eventFilter(objeto, evento);
}

void TelaDeFlags::cobrirPai()
{
    if (QWidget *pai = parentWidget())
        setGeometry(pai->rect());
    posicionarPainel();
    raise();
}

void TelaDeFlags::showEvent(QShowEvent *evento)
{
    // Over the parent, and above the parent's other children.
    CamadaFlutuante::showEvent(evento);
    raise();
    focar();
    QTimer::singleShot(0, this, &TelaDeFlags::focar);
}

void TelaDeFlags::focar()
{
    m_campo->setFocus(Qt::OtherFocusReason);
}
