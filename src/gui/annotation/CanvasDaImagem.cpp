#include "gui/annotation/CanvasDaImagem.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "base/annotation/DesenhoDaAnotacao.h"
#include "base/annotation/EstadoDaImagem.h"
#include "base/annotation/GeometriaDaAnotacao.h"
#include "base/annotation/ImagemAnotada.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "gui/annotation/CampoDaAnotacao.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

constexpr qreal kMargemDoCanvas = 14;
// Tolerance of hits and of the border snap, in view points.
constexpr qreal kToqueNoCanvas = 6;
constexpr qreal kLarguraDoRotuloNovo = 180;
constexpr qreal kAlturaDoRotuloNovo = 44;

bool contemComBordas(const QRectF &r, const QPointF &p)
{
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace

CanvasDaImagem::CanvasDaImagem(const QImage &imagem,
                               qreal pontosPorPixel,
                               EstadoDaImagem *estado,
                               QWidget *parent)
    : QWidget(parent)
    , m_imagem(imagem)
    , m_pontosPorPixel(pontosPorPixel)
    , m_estado(estado)
{
    setFocusPolicy(Qt::StrongFocus);
    // The picture one draws and writes on.
    PapelAcessivel::definir(this, QAccessible::Canvas, traduzido(QStringLiteral("Imagem")));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_estado, &EstadoDaImagem::mudou, this, qOverload<>(&QWidget::update));
    connect(m_estado, &EstadoDaImagem::ferramentaMudou, this, &CanvasDaImagem::atualizarCursor);
    atualizarCursor();
}

CanvasDaImagem::~CanvasDaImagem() = default;

void CanvasDaImagem::definirImagem(const QImage &imagem, qreal pontosPorPixel)
{
    m_imagem = imagem;
    m_pontosPorPixel = pontosPorPixel;
    m_imagemNaEscala.reset();
    m_disposicaoFixa.reset();
    update();
}

QRectF CanvasDaImagem::area() const
{
    return ImagemAnotada::area(
        m_imagem.width(), m_imagem.height(), m_estado->documento().itens, 12 / m_pontosPorPixel);
}

CanvasDaImagem::Disposicao CanvasDaImagem::disposicao() const
{
    return m_disposicaoFixa ? *m_disposicaoFixa : calcularDisposicao();
}

CanvasDaImagem::Disposicao CanvasDaImagem::calcularDisposicao() const
{
    const QRectF limites = rect();
    const QRectF interno
        = limites.adjusted(kMargemDoCanvas, kMargemDoCanvas, -kMargemDoCanvas, -kMargemDoCanvas);
    const QRectF a = area();
    if (!(interno.width() > 0) || !(interno.height() > 0) || !(a.width() > 0) || !(a.height() > 0))
        return {m_pontosPorPixel, QPointF(0, 0)};
    const qreal escala = std::min({m_pontosPorPixel,
                                   m_escalaMaxima.value_or(m_pontosPorPixel),
                                   interno.height() / a.height(),
                                   interno.width() / a.width()});

    // The image itself is centred; the area is pushed back inside only where it pokes out.
    const auto eixo = [escala](qreal meio,
                               qreal tamanhoDaImagem,
                               qreal inicioDaArea,
                               qreal tamanhoDaArea,
                               qreal inicioInterno,
                               qreal fimInterno) {
        qreal x0 = meio - escala * tamanhoDaImagem / 2;
        const qreal borda = x0 + escala * inicioDaArea;
        if (borda < inicioInterno) {
            x0 += inicioInterno - borda;
        } else {
            const qreal fim = borda + escala * tamanhoDaArea;
            if (fim > fimInterno)
                x0 -= fim - fimInterno;
        }
        return x0;
    };
    const qreal x0 = eixo(limites.center().x(),
                          m_imagem.width(),
                          a.left(),
                          a.width(),
                          interno.left(),
                          interno.right());
    const qreal y0 = eixo(limites.center().y(),
                          m_imagem.height(),
                          a.top(),
                          a.height(),
                          interno.top(),
                          interno.bottom());
    return {escala, QPointF(x0, y0)};
}

QRectF CanvasDaImagem::quadro() const
{
    const Disposicao d = disposicao();
    return QRectF(d.origem, QSizeF(d.escala * m_imagem.width(), d.escala * m_imagem.height()));
}

QRectF CanvasDaImagem::quadroDaArea() const
{
    const Disposicao d = disposicao();
    const QRectF a = area();
    return QRectF(d.origem + d.escala * a.topLeft(), d.escala * a.size());
}

QSizeF CanvasDaImagem::tamanhoReal() const
{
    return QSizeF(m_pontosPorPixel * m_imagem.width(), m_pontosPorPixel * m_imagem.height());
}

void CanvasDaImagem::limparSelecao()
{
    if (!m_selecionada)
        return;
    m_selecionada.reset();
    update();
}

void CanvasDaImagem::definirEscalaMaxima(qreal escala)
{
    m_escalaMaxima = escala;
    update();
}

bool CanvasDaImagem::temSelecao() const
{
    return m_selecionada.has_value();
}

QPointF CanvasDaImagem::pontoDoEvento(const QPointF &naVista, bool colarNaBorda) const
{
    const Disposicao d = disposicao();
    const QPointF vista(std::clamp<qreal>(naVista.x(), 0, width()),
                        std::clamp<qreal>(naVista.y(), 0, height()));
    QPointF p = (vista - d.origem) / d.escala;
    if (!colarNaBorda)
        return p;
    // A mark that passes the border by a few points ends on it and does not grow the area.
    const qreal o = kToqueNoCanvas / d.escala;
    const auto colar = [o](qreal v, qreal fim) {
        if (v > -o && v < 0)
            return 0.0;
        if (v > fim && v < fim + o)
            return fim;
        return v;
    };
    p.setX(colar(p.x(), m_imagem.width()));
    p.setY(colar(p.y(), m_imagem.height()));
    return p;
}

std::optional<Anotacao> CanvasDaImagem::marcaSob(const QPointF &ponto) const
{
    const qreal folga = kToqueNoCanvas / disposicao().escala;
    const QList<Anotacao> &itens = m_estado->documento().itens;
    for (auto it = itens.crbegin(); it != itens.crend(); ++it) {
        if (it->toca(ponto, folga))
            return *it;
    }
    return std::nullopt;
}

Anotacao CanvasDaImagem::novaMarca(const QPointF &ponto) const
{
    const qreal escala = disposicao().escala;
    const qreal t = m_estado->espessura();
    Anotacao marca;
    marca.id = QUuid::createUuid();
    marca.ferramenta = m_estado->ferramenta();
    marca.pontos = {ponto};
    marca.cor = m_estado->cor();
    marca.espessura = t / escala;
    marca.fonte = (t * 2.2 + 12) / escala;
    return marca;
}

void CanvasDaImagem::apagarEm(const QPointF &ponto)
{
    if (const std::optional<Anotacao> marca = marcaSob(ponto))
        m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.apagar(marca->id); });
}

void CanvasDaImagem::apagarSelecionadaOuUltima()
{
    std::optional<QUuid> id = m_selecionada;
    if (!id && !m_estado->documento().itens.isEmpty())
        id = m_estado->documento().itens.last().id;
    if (!id) {
        Bipe::tocar();
        return;
    }
    m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.apagar(*id); });
    m_selecionada.reset();
    update();
}

void CanvasDaImagem::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    pressionar(evento->position(), evento->modifiers(), false);
}

void CanvasDaImagem::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(evento);
        return;
    }
    pressionar(evento->position(), evento->modifiers(), true);
}

void CanvasDaImagem::pressionar(const QPointF &naVista, Qt::KeyboardModifiers, bool duplo)
{
    if (m_campo) {
        confirmarTexto();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_disposicaoFixa = calcularDisposicao();
    const FerramentaDeAnotacao ferramenta = m_estado->ferramenta();
    const QPointF p = pontoDoEvento(naVista, ferramenta != FerramentaDeAnotacao::mover);
    m_arrastando = false;

    switch (ferramenta) {
    case FerramentaDeAnotacao::mover: {
        const std::optional<Anotacao> sob = marcaSob(p);
        m_selecionada = sob ? std::optional<QUuid>(sob->id) : std::nullopt;
        if (duplo && sob && sob->ferramenta == FerramentaDeAnotacao::texto) {
            m_selecionada.reset();
            abrirCampo(*sob);
        } else if (sob) {
            m_inicioDoArraste = p;
            m_marcaArrastada = sob;
            m_estado->mudarDocumento([](DocumentoDeAnotacoes &d) { d.iniciarGesto(); });
        }
        break;
    }
    case FerramentaDeAnotacao::caneta:
    case FerramentaDeAnotacao::marcaTexto:
        m_rascunho = novaMarca(p);
        break;
    case FerramentaDeAnotacao::contador: {
        Anotacao marca = novaMarca(p);
        marca.numero = m_estado->documento().proximoNumero();
        m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.adicionar(marca); });
        break;
    }
    case FerramentaDeAnotacao::texto: {
        const std::optional<Anotacao> sob = marcaSob(p);
        if (sob && sob->ferramenta == FerramentaDeAnotacao::texto) {
            m_selecionada.reset();
            abrirCampo(*sob);
        } else {
            abrirCampo(novaMarca(p));
        }
        break;
    }
    case FerramentaDeAnotacao::borracha: {
        const std::optional<Anotacao> sob = marcaSob(p);
        m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) {
            d.iniciarGesto();
            if (sob)
                d.apagar(sob->id);
        });
        break;
    }
    case FerramentaDeAnotacao::seta:
    case FerramentaDeAnotacao::linha:
    case FerramentaDeAnotacao::retangulo:
    case FerramentaDeAnotacao::circulo: {
        Anotacao marca = novaMarca(p);
        marca.pontos.append(p);
        m_rascunho = marca;
        break;
    }
    }
    update();
}

void CanvasDaImagem::mouseMoveEvent(QMouseEvent *evento)
{
    // Only a gesture that a press of ours began: a press that closed the text field began none.
    if (!evento->buttons().testFlag(Qt::LeftButton) || !m_disposicaoFixa) {
        QWidget::mouseMoveEvent(evento);
        return;
    }
    const FerramentaDeAnotacao ferramenta = m_estado->ferramenta();
    const QPointF p = pontoDoEvento(evento->position(), ferramenta != FerramentaDeAnotacao::mover);
    const bool shift = evento->modifiers().testFlag(Qt::ShiftModifier);
    m_arrastando = true;

    switch (ferramenta) {
    case FerramentaDeAnotacao::mover:
        if (m_selecionada && m_marcaArrastada && m_inicioDoArraste) {
            const QUuid id = *m_selecionada;
            const Anotacao inicial = *m_marcaArrastada;
            const QPointF deslocamento = p - *m_inicioDoArraste;
            m_estado->mudarDocumento(
                [&](DocumentoDeAnotacoes &d) { d.deslocar(id, inicial, deslocamento); });
        }
        break;
    case FerramentaDeAnotacao::caneta:
    case FerramentaDeAnotacao::marcaTexto:
        if (m_rascunho) {
            if (shift) {
                const QPointF inicio = m_rascunho->pontos.first();
                m_rascunho->pontos
                    = {inicio, GeometriaDaAnotacao::restringir(ferramenta, inicio, p)};
            } else {
                m_rascunho->pontos.append(p);
            }
        }
        break;
    case FerramentaDeAnotacao::borracha:
        apagarEm(p);
        break;
    case FerramentaDeAnotacao::seta:
    case FerramentaDeAnotacao::linha:
    case FerramentaDeAnotacao::retangulo:
    case FerramentaDeAnotacao::circulo:
        if (m_rascunho) {
            const QPointF inicio = m_rascunho->pontos.first();
            m_rascunho->pontos
                = {inicio, shift ? GeometriaDaAnotacao::restringir(ferramenta, inicio, p) : p};
        }
        break;
    case FerramentaDeAnotacao::contador:
    case FerramentaDeAnotacao::texto:
        break;
    }
    update();
}

void CanvasDaImagem::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(evento);
        return;
    }
    m_estado->mudarDocumento([](DocumentoDeAnotacoes &d) { d.encerrarGesto(); });
    m_inicioDoArraste.reset();
    m_marcaArrastada.reset();
    if (m_rascunho) {
        const Anotacao marca = *m_rascunho;
        m_rascunho.reset();
        // A click of a two-point tool makes nothing; a click of the pen leaves a dot.
        if (m_arrastando || marca.pontos.size() == 1)
            m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.adicionar(marca); });
    }
    m_disposicaoFixa.reset();
    update();
}

void CanvasDaImagem::abrirCampo(Anotacao marca)
{
    const Disposicao d = disposicao();
    QPointF &p = marca.pontos.first();
    const QRectF imagem(0, 0, m_imagem.width(), m_imagem.height());
    const QRectF interno = QRectF(rect()).adjusted(
        kMargemDoCanvas, kMargemDoCanvas, -kMargemDoCanvas, -kMargemDoCanvas);
    const QRectF limite
        = contemComBordas(imagem, p)
              ? imagem
              : QRectF((interno.topLeft() - d.origem) / d.escala, interno.size() / d.escala);
    if (marca.texto.isEmpty()) {
        p.setX(std::max(limite.left(),
                        std::min(p.x(), limite.right() - kLarguraDoRotuloNovo / d.escala)));
        p.setY(std::max(limite.top(),
                        std::min(p.y(), limite.bottom() - kAlturaDoRotuloNovo / d.escala)));
    }

    const qreal margem = marca.fonte * 0.35 * d.escala;
    const QPointF origem = d.origem + p * d.escala;
    const qreal direitaDoLimite = d.origem.x() + limite.right() * d.escala;
    const qreal larguraDoTexto = std::max(80.0, direitaDoLimite - origem.x() - 2 * margem);

    auto *campo = new CampoDaAnotacao(this);
    QFont fonte = marca.atributosDoTexto().fonte;
    // The mark's font is in image pixels; the field shows it at the view's zoom, in points.
    fonte.setPointSizeF(std::max<qreal>(marca.fonte * d.escala * 72 / logicalDpiY(), 0.01));
    campo->setFont(fonte);
    campo->document()->setDefaultFont(fonte);
    QPalette paleta = campo->palette();
    const QColor fundo = CoresDeAnotacao::cor(marca.cor);
    const QColor frente = CoresDeAnotacao::contraste(marca.cor);
    paleta.setColor(QPalette::Base, fundo);
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::Text, frente);
    paleta.setColor(QPalette::WindowText, frente);
    campo->setPalette(paleta);
    campo->setAutoFillBackground(true);
    campo->document()->setDocumentMargin(margem);
    campo->setMinimumSize(60, 0);
    campo->setMaximumWidth(static_cast<int>(std::ceil(2 * margem + larguraDoTexto)));
    campo->setGeometry(QRect(origem.toPoint(), QSize(60, 24)));
    campo->setPlainText(marca.texto);
    campo->moveCursor(QTextCursor::End);
    campo->definirLarguraDoTexto(larguraDoTexto);
    connect(campo, &CampoDaAnotacao::confirmado, this, &CanvasDaImagem::confirmarTexto);
    connect(campo, &CampoDaAnotacao::cancelado, this, &CanvasDaImagem::fecharCampo);
    campo->show();
    campo->setFocus(Qt::OtherFocusReason);

    marca.larguraDoTexto = larguraDoTexto / d.escala;
    m_campo = campo;
    m_marcaEmEdicao = marca;
    update();
}

void CanvasDaImagem::confirmarTexto()
{
    if (!m_campo || !m_marcaEmEdicao)
        return;
    const QString texto = m_campo->toPlainText().trimmed();
    Anotacao marca = *m_marcaEmEdicao;
    fecharCampo();
    const bool existe = m_estado->documento().item(marca.id).has_value();
    if (texto.isEmpty()) {
        if (existe)
            m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.apagar(marca.id); });
        return;
    }
    if (existe) {
        m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.reescrever(marca.id, texto); });
        return;
    }
    marca.texto = texto;
    m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.adicionar(marca); });
}

// Here, not in the header: a QPointer gives up its pointer only where the class is complete.
CampoDaAnotacao *CanvasDaImagem::campo() const
{
    return m_campo;
}

void CanvasDaImagem::fecharCampo()
{
    if (m_campo) {
        // The field may be inside its own key handler: it goes when the event loop is back.
        m_campo->hide();
        disconnect(m_campo, nullptr, this, nullptr);
        m_campo->deleteLater();
    }
    m_campo = nullptr;
    m_marcaEmEdicao.reset();
    setFocus(Qt::OtherFocusReason);
    update();
}

void CanvasDaImagem::resizeEvent(QResizeEvent *evento)
{
    confirmarTexto();
    m_disposicaoFixa.reset();
    QWidget::resizeEvent(evento);
}

void CanvasDaImagem::atualizarCursor()
{
    switch (m_estado->ferramenta()) {
    case FerramentaDeAnotacao::mover:
    case FerramentaDeAnotacao::borracha:
        setCursor(Qt::ArrowCursor);
        break;
    case FerramentaDeAnotacao::texto:
        setCursor(Qt::IBeamCursor);
        break;
    default:
        setCursor(Qt::CrossCursor);
        break;
    }
}

void CanvasDaImagem::desenharImagem(QPainter &pintor, const QRectF &alvo)
{
    const qreal densidade = devicePixelRatioF() > 0 ? devicePixelRatioF() : 2;
    if (!m_imagemNaEscala || m_imagemNaEscala->first != alvo.size()
        || m_escalaDaCopia != densidade) {
        m_imagemNaEscala.reset();
        const QSize pixels = (alvo.size() * densidade).toSize();
        if (!pixels.isEmpty()) {
            QImage copia = m_imagem.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!copia.isNull()) {
                copia.setDevicePixelRatio(densidade);
                m_imagemNaEscala.emplace(alvo.size(), copia);
                m_escalaDaCopia = densidade;
                ++m_copiasDaTela;
            }
        }
    }
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(alvo, m_imagemNaEscala ? m_imagemNaEscala->second : m_imagem);
}

void CanvasDaImagem::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), QColor::fromRgbF(0.1f, 0.1f, 0.1f));

    const Disposicao d = disposicao();
    const QRectF alvo = quadro();
    const QRectF daArea = quadroDaArea();
    if (daArea != alvo) {
        pintor.fillRect(daArea, m_estado->fundo());
        QColor borda(Qt::white);
        borda.setAlphaF(0.3f);
        pintor.setPen(QPen(borda, 1));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(daArea.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    desenharImagem(pintor, alvo);

    pintor.save();
    // While a gesture runs, a mark drawn past the area shows before the area grows.
    pintor.setClipRect(m_disposicaoFixa ? QRectF(rect()) : daArea);
    pintor.translate(d.origem);
    pintor.scale(d.escala, d.escala);
    const std::optional<QUuid> emEdicao
        = m_marcaEmEdicao ? std::optional<QUuid>(m_marcaEmEdicao->id) : std::nullopt;
    for (const Anotacao &marca : m_estado->documento().itens) {
        if (marca.id != emEdicao)
            DesenhoDaAnotacao::desenhar(pintor, marca);
    }
    if (m_rascunho)
        DesenhoDaAnotacao::desenhar(pintor, *m_rascunho);
    pintor.restore();

    if (m_selecionada) {
        if (const std::optional<Anotacao> marca = m_estado->documento().item(*m_selecionada)) {
            const QRectF caixa = marca->caixa();
            const QRectF naVista
                = QRectF(d.origem + d.escala * caixa.topLeft(), d.escala * caixa.size())
                      .adjusted(-4, -4, 4, 4);
            QPen tracejado(palette().color(QPalette::Highlight), 1.5);
            // Qt's dash lengths are in pen widths.
            tracejado.setDashPattern({5 / 1.5, 4 / 1.5});
            pintor.setPen(tracejado);
            pintor.setBrush(Qt::NoBrush);
            pintor.drawRect(naVista);
        }
    }
}
