#include "gui/planner/BlocoNaGrade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/tasks/Repeticao.h"
#include "gui/planner/MenuDaGrade.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

constexpr qreal kMargemXDoBloco = 7;
constexpr qreal kMargemYDoBloco = 3;

} // namespace

BlocoNaGrade::BlocoNaGrade(PlanejamentoModelo &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("blocoNaGrade"));
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_tirar = new QToolButton(this);
    m_tirar->setObjectName(QStringLiteral("tirarDoHorario"));
    m_tirar->setAutoRaise(true);
    m_tirar->setCursor(Qt::ArrowCursor);
    m_tirar->setFocusPolicy(Qt::NoFocus);
    m_tirar->setToolTip(traduzido(QStringLiteral("Tirar do horário (x)")));
    PapelAcessivel::nomearPelaDica(m_tirar);
    PapelAcessivel::definir(this, QAccessible::ListItem);
    m_tirar->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("xmark"), PecasDoPlanejamento::secundaria(this), 10));
    m_tirar->setIconSize(QSize(10, 10));
    m_tirar->setFixedSize(16, 16);
    m_tirar->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(
        m_tirar, &QToolButton::clicked, this, [this] { m_modelo.tirarDoHorario(m_bloco.tarefa); });
}

void BlocoNaGrade::definir(
    const BlocoPlanejado &bloco, qreal largura, qreal altura, qreal alturaDoPasso, QPoint origem)
{
    m_bloco = bloco;
    m_largura = largura;
    m_altura = altura;
    m_passo = alturaDoPasso;
    m_origem = origem;
    posicionar();
    if (selecionado())
        raise();
    setAccessibleName(nomeAcessivel());
    PapelAcessivel::selecionar(this, selecionado());
    update();
}

QString BlocoNaGrade::nomeAcessivel() const
{
    QStringList partes{tituloMostrado(),
                       PlanejamentoModelo::horaEMinuto(m_bloco.inicio) + QStringLiteral("–")
                           + PlanejamentoModelo::horaEMinuto(m_bloco.inicio + m_bloco.duracao)};
    if (const auto dono = m_modelo.donos().constFind(m_bloco.tarefa);
        dono != m_modelo.donos().constEnd())
        partes << *dono;
    if (const std::optional<QString> falha = m_modelo.falha(m_bloco.tarefa))
        partes << ::tr("não sincronizou: %@", *falha);
    else if (pendente())
        partes << traduzido(QStringLiteral("não sincronizado"));
    return partes.join(QStringLiteral(", "));
}

int BlocoNaGrade::passosDeMover() const
{
    return int(std::round(m_arrasto / m_passo));
}

int BlocoNaGrade::passosDeEsticar() const
{
    return int(std::round(m_esticar / m_passo));
}

qreal BlocoNaGrade::alturaMostrada() const
{
    return std::max(m_altura + passosDeEsticar() * m_passo, m_passo - 2);
}

bool BlocoNaGrade::selecionado() const
{
    return m_modelo.naGrade() == m_bloco.tarefa;
}

bool BlocoNaGrade::ajustando() const
{
    return m_modelo.editandoDuracao() == m_bloco.tarefa;
}

bool BlocoNaGrade::pendente() const
{
    return m_modelo.aSincronizar().contains(m_bloco.tarefa);
}

bool BlocoNaGrade::naAgendaPessoal() const
{
    if (!m_bloco.calendario || m_bloco.calendario->isEmpty())
        return false;
    const std::optional<AgendaDoGoogle::Calendario> pessoal = m_modelo.agendaPessoal();
    return pessoal && pessoal->id == *m_bloco.calendario;
}

void BlocoNaGrade::posicionar()
{
    const QPoint onde = m_origem + QPoint(0, int(std::lround(passosDeMover() * m_passo)));
    setGeometry(
        QRect(onde, QSize(int(std::lround(m_largura)), int(std::lround(alturaMostrada())))));
    m_tirar->move(width() - m_tirar->width() - 3, 2);
}

QRect BlocoNaGrade::alca() const
{
    return QRect(0, height() - kAlturaDaAlca, width(), kAlturaDaAlca);
}

QString BlocoNaGrade::tituloMostrado() const
{
    return m_modelo.titulo(m_bloco.tarefa).value_or(traduzido(QStringLiteral("(tarefa apagada)")));
}

QString BlocoNaGrade::linhaDoEstado() const
{
    if (const std::optional<QString> falha = m_modelo.falha(m_bloco.tarefa))
        return ::tr("não sincronizou: %@", *falha);
    if (alturaMostrada() > 34 && pendente())
        return traduzido(QStringLiteral("não sincronizado"));
    return {};
}

QString BlocoNaGrade::linhaDoHorario() const
{
    if (!(alturaMostrada() > 34 || ajustando()))
        return {};
    const int inicio = m_bloco.inicio + passosDeMover() * 30;
    const int fim = inicio + m_bloco.duracao + passosDeEsticar() * 30;
    QString linha = PlanejamentoModelo::horaEMinuto(inicio) + QStringLiteral("–")
                    + PlanejamentoModelo::horaEMinuto(fim);
    if (ajustando())
        linha += ::tr(" · %@ min · j k ajusta", QString::number(m_bloco.duracao));
    else if (const auto dono = m_modelo.donos().constFind(m_bloco.tarefa);
             dono != m_modelo.donos().constEnd())
        linha += QStringLiteral(" · ") + *dono;
    return linha;
}

QList<BlocoNaGrade::Marca> BlocoNaGrade::marcas() const
{
    QList<Marca> marcas;
    if (m_bloco.naAgenda) {
        const bool aEnviar = pendente();
        marcas.append(
            {QStringLiteral("calendar"),
             aEnviar ? PecasDoPlanejamento::laranja() : PecasDoPlanejamento::secundaria(this),
             traduzido(aEnviar ? QStringLiteral("Vai à agenda na próxima sincronização (S)")
                               : QStringLiteral("Na agenda do Google")),
             9.5});
        if (naAgendaPessoal())
            marcas.append({QStringLiteral("house.fill"),
                           PecasDoPlanejamento::secundaria(this),
                           traduzido(QStringLiteral("Agenda pessoal (p troca)")),
                           8.5});
        else
            marcas.append({QStringLiteral("briefcase.fill"),
                           PecasDoPlanejamento::secundaria(this),
                           traduzido(QStringLiteral("Agenda de trabalho (p troca)")),
                           8.5});
    }
    return marcas;
}

QStringList BlocoNaGrade::simbolos() const
{
    QStringList nomes;
    for (const Marca &m : marcas())
        nomes.append(m.simbolo);
    const std::optional<Tarefa> tarefa = m_modelo.tarefa(m_bloco.tarefa);
    if (tarefa && tarefa->repeticao())
        nomes.append(QStringLiteral("repeat"));
    return nomes;
}

void BlocoNaGrade::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool sel = selecionado();
    const bool ajuste = ajustando();
    const bool aEnviar = pendente();
    const QColor acc = PecasDoPlanejamento::acento(this);
    const QRectF caixa(0, 0, width(), height());

    QColor borda = CardParts::comOpacidade(acc, 0.5);
    qreal largura = 1;
    bool tracejada = ajuste;
    if (sel) {
        borda = acc;
        largura = 2;
        tracejada = ajuste || aEnviar;
    } else if (aEnviar) {
        borda = PecasDoPlanejamento::laranja();
        tracejada = true;
    }
    PecasDoPlanejamento::caixaArredondada(
        p, caixa, 6, CardParts::comOpacidade(acc, sel ? 0.34 : 0.22), borda, largura, tracejada);

    m_dicas.clear();
    const qreal alturaAgora = alturaMostrada();
    qreal x = kMargemXDoBloco;
    qreal yLinha = kMargemYDoBloco;
    const QFont fonteDoTitulo = CardParts::fonte(this, 11.5, QFont::DemiBold);
    const qreal alturaDaLinha = QFontMetricsF(fonteDoTitulo).height();
    for (const Marca &m : marcas()) {
        const qreal lado = m.pontos * 1.2;
        const QRectF onde(x, yLinha + (alturaDaLinha - lado) / 2, lado, lado);
        SimbolosDaJanela::desenhar(p, onde, m.simbolo, m.cor);
        m_dicas.append({onde, m.dica});
        x += lado + 4;
    }
    if (m_bloco.livre.value_or(false)) {
        p.setFont(CardParts::fonte(this, 9, QFont::DemiBold));
        p.setPen(PecasDoPlanejamento::secundaria(this));
        const QString livre = traduzido(QStringLiteral("livre"));
        const qreal w = QFontMetricsF(p.font()).horizontalAdvance(livre);
        p.drawText(
            QRectF(x, yLinha, w + 1, alturaDaLinha), Qt::AlignVCenter | Qt::AlignLeft, livre);
        x += w + 4;
    }
    // The day's task is read in place; only one from elsewhere in the store is copied.
    const Tarefa *doDia = m_modelo.tarefaDoDia(m_bloco.tarefa);
    const std::optional<Tarefa> deFora = doDia ? std::nullopt : m_modelo.tarefa(m_bloco.tarefa);
    const Tarefa *tarefa = doDia ? doDia : (deFora ? &*deFora : nullptr);
    if (tarefa) {
        if (const std::optional<Repeticao> rep = tarefa->repeticao()) {
            const qreal lado = 9 * 1.2;
            const QRectF onde(x, yLinha + (alturaDaLinha - lado) / 2, lado, lado);
            SimbolosDaJanela::desenhar(p, onde, QStringLiteral("repeat"), acc);
            m_dicas.append(
                {onde, ::tr("Repete: %@ — concluir gera a próxima", rep->descricaoNaTela())});
            x += lado + 4;
        }
    }
    QFont fonte = fonteDoTitulo;
    fonte.setStrikeOut(tarefa && tarefa->concluida());
    p.setFont(fonte);
    p.setPen(palette().color(QPalette::WindowText));
    const int linhasDoTitulo = alturaAgora > 40 ? 3 : 1;
    const qreal larguraDoTitulo
        = std::max<qreal>(0, width() - x - kMargemXDoBloco - m_tirar->width() - 2);
    const QRectF areaDoTitulo(x, yLinha, larguraDoTitulo, alturaDaLinha * linhasDoTitulo);
    const QString titulo = tituloMostrado();
    if (linhasDoTitulo == 1) {
        p.drawText(areaDoTitulo,
                   Qt::AlignLeft | Qt::AlignTop,
                   QFontMetricsF(fonte).elidedText(titulo, Qt::ElideRight, larguraDoTitulo));
    } else {
        p.save();
        p.setClipRect(areaDoTitulo);
        QRectF usado;
        p.drawText(areaDoTitulo, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titulo, &usado);
        p.restore();
        yLinha += std::min(usado.height(), areaDoTitulo.height()) - alturaDaLinha;
    }
    yLinha += alturaDaLinha + 1;

    const QString estado = linhaDoEstado();
    if (!estado.isEmpty()) {
        p.setFont(CardParts::fonte(this, 9.5));
        p.setPen(m_modelo.falha(m_bloco.tarefa) ? PecasDoPlanejamento::vermelho()
                                                : PecasDoPlanejamento::laranja());
        const qreal h = QFontMetricsF(p.font()).height();
        const qreal w = width() - 2 * kMargemXDoBloco;
        p.drawText(QRectF(kMargemXDoBloco, yLinha, w, h),
                   Qt::AlignLeft | Qt::AlignTop,
                   QFontMetricsF(p.font()).elidedText(estado, Qt::ElideRight, w));
        yLinha += h + 1;
    }
    const QString horario = linhaDoHorario();
    if (!horario.isEmpty()) {
        p.setFont(CardParts::fonte(this, 10));
        p.setPen(PecasDoPlanejamento::secundaria(this));
        const qreal h = QFontMetricsF(p.font()).height();
        const qreal w = width() - 2 * kMargemXDoBloco;
        p.drawText(QRectF(kMargemXDoBloco, yLinha, w, h),
                   Qt::AlignLeft | Qt::AlignTop,
                   QFontMetricsF(p.font()).elidedText(horario, Qt::ElideRight, w));
    }
}

bool BlocoNaGrade::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(event);
        for (const auto &[onde, dica] : std::as_const(m_dicas)) {
            if (onde.contains(ajuda->pos())) {
                QToolTip::showText(ajuda->globalPos(), dica, this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void BlocoNaGrade::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_inicioDoGesto = event->globalPosition().toPoint();
    m_gesto = alca().contains(event->position().toPoint()) ? Gesto::borda : Gesto::corpo;
    m_arrastando = false;
    event->accept();
}

void BlocoNaGrade::mouseMoveEvent(QMouseEvent *event)
{
    if (m_gesto == Gesto::nenhum) {
        const bool naAlca = alca().contains(event->position().toPoint());
        if (naAlca != m_cursorNaAlca) {
            m_cursorNaAlca = naAlca;
            if (naAlca)
                setCursor(Qt::SizeVerCursor);
            else
                unsetCursor();
        }
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_inicioDoGesto;
    const int limiar = m_gesto == Gesto::corpo ? kArrastoDoCorpo : kArrastoDaBorda;
    if (!m_arrastando && std::hypot(delta.x(), delta.y()) < limiar)
        return;
    m_arrastando = true;
    if (m_gesto == Gesto::corpo) {
        m_arrasto = delta.y();
        m_modelo.setNaGrade(m_bloco.tarefa);
    } else {
        m_esticar = delta.y();
    }
    posicionar();
    update();
}

void BlocoNaGrade::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_gesto == Gesto::nenhum) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Gesto gesto = std::exchange(m_gesto, Gesto::nenhum);
    const QString id = m_bloco.tarefa;
    if (!std::exchange(m_arrastando, false)) {
        m_modelo.setNaGrade(id);
        m_modelo.setFoco(PlanejamentoModelo::Foco::grade);
        return;
    }
    if (gesto == Gesto::corpo) {
        const int passos = passosDeMover();
        m_arrasto = 0;
        posicionar();
        m_modelo.mover(id, passos);
    } else {
        const int passos = passosDeEsticar();
        m_esticar = 0;
        posicionar();
        m_modelo.redimensionar(id, passos * 30);
    }
}

void BlocoNaGrade::leaveEvent(QEvent *event)
{
    if (m_cursorNaAlca && m_gesto == Gesto::nenhum) {
        m_cursorNaAlca = false;
        unsetCursor();
    }
    QWidget::leaveEvent(event);
}

void BlocoNaGrade::contextMenuEvent(QContextMenuEvent *event)
{
    // No parent: a change of the model while it is open may take this box away.
    QMenu menu;
    MenuDaGrade::preencher(&menu, m_modelo, m_bloco.tarefa);
    menu.exec(event->globalPos());
}
