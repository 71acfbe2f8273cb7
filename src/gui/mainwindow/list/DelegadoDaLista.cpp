#include "gui/mainwindow/list/DelegadoDaLista.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/mainwindow/list/ModeloDaLista.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using Tipo = ModeloDaLista::Tipo;
using VistaDaLista::Cor;

const ModeloDaLista *modeloDe(const QModelIndex &index)
{
    return qobject_cast<const ModeloDaLista *>(index.model());
}

QFont fonteDaLista(qreal pontos, QFont::Weight peso = QFont::Normal, bool mono = false)
{
    QFont f;
    if (mono)
        f.setFamily(QStringLiteral("monospace"));
    f.setPointSizeF(pontos * 0.75);
    f.setWeight(peso);
    return f;
}

QColor comOpacidadeNaLista(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}

QDateTime agoraDe(const ModeloDaColunaDaLista &m)
{
    return m.ambiente().agora ? m.ambiente().agora() : QDateTime::currentDateTime();
}

void barra(QPainter *p, const QRect &r, const QColor &cor)
{
    p->fillRect(QRect(r.left(), r.top(), 3, r.height()), cor);
}

} // namespace

DelegadoDaLista::DelegadoDaLista(ModeloDaColunaDaLista &modelo, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_modelo(modelo)
{}

QRect DelegadoDaLista::areaDoSoltar(const QRect &linha)
{
    return QRect(linha.right() - 14 - 16, linha.top() + 10, 16, 16);
}

QSize DelegadoDaLista::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int largura = option.rect.width() > 0 ? option.rect.width() : 330;
    switch (Tipo(index.data(ModeloDaLista::TipoRole).toInt())) {
    case Tipo::triagem:
        return {largura, 54};
    case Tipo::vazio:
        return {largura, 40 + 30 + 8 + 18 + 40};
    case Tipo::cabecalho:
        return {largura, 12 + 16 + 4};
    case Tipo::diaVazio:
        return {largura, 8 + 18 + 2 + 15 + 8};
    case Tipo::thread:
        return {largura, 9 + 18 + 3 + 15 + 9};
    case Tipo::confirmacao: {
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        QWidget *w = view ? view->indexWidget(index) : nullptr;
        const int vista = view ? view->viewport()->width() : largura;
        return {largura, w ? w->heightForWidth(vista) : 44};
    }
    }
    return {largura, 20};
}

void DelegadoDaLista::paint(QPainter *p,
                            const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const ModeloDaLista *m = modeloDe(index);
    if (!m)
        return;
    const QRect r = option.rect;
    const QPalette &pal = option.palette;
    const ModeloDaLista::Linha &l = m->linha(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QColor destaque = pal.color(QPalette::Highlight);
    switch (l.tipo) {
    case Tipo::triagem:
        pintarTriagem(p, r, pal, index.row(), index);
        break;
    case Tipo::vazio: {
        const VistaDaLista::Vazio v = VistaDaLista::vazio(m_modelo.mostrarEncerradas());
        const QRectF icone(r.center().x() - 11, r.top() + 40, 22, 22);
        SimbolosDaJanela::desenhar(
            *p, icone, v.simbolo, SimbolosDaJanela::cor(Cor::terciaria, pal));
        p->setFont(fonteDaLista(13));
        p->setPen(SimbolosDaJanela::cor(Cor::secundaria, pal));
        p->drawText(QRect(r.left(), int(icone.bottom()) + 8, r.width(), 20),
                    Qt::AlignHCenter | Qt::AlignTop,
                    v.texto);
        break;
    }
    case Tipo::cabecalho: {
        QFont titulo = fonteDaLista(10.5, QFont::Bold);
        titulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        const QRect area = r.adjusted(14, 12, -14, -4);
        int direita = area.right();
        if (l.fixado) {
            const QRect x = areaDoSoltar(r);
            SimbolosDaJanela::desenhar(*p,
                                       QRectF(x).adjusted(4, 4, -4, -4),
                                       QStringLiteral("xmark"),
                                       SimbolosDaJanela::cor(Cor::terciaria, pal));
            direita = x.left() - 8;
        }
        int inicioDoResumo = direita;
        if (l.mostrarResumo) {
            const QString &resumo = m->resumo(index.row());
            p->setFont(fonteDaLista(10.5));
            const int w = m_textos.largura(*p, resumo);
            inicioDoResumo = direita - w;
            p->setPen(SimbolosDaJanela::cor(Cor::terciaria, pal));
            m_textos.desenhar(*p,
                              QRect(inicioDoResumo, area.top(), w + 1, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft,
                              resumo);
        }
        p->setFont(titulo);
        p->setPen(SimbolosDaJanela::cor(Cor::secundaria, pal));
        const QRect nome(
            area.left(), area.top(), std::max(0, inicioDoResumo - 8 - area.left()), area.height());
        m_textos.desenhar(*p,
                          nome,
                          Qt::AlignVCenter | Qt::AlignLeft,
                          m_textos.cortado(*p,
                                           VistaDaLista::tituloDoGrupo({l.projeto, {}, l.fixado}),
                                           Qt::ElideRight,
                                           nome.width()));
        break;
    }
    case Tipo::diaVazio: {
        p->fillRect(r, comOpacidadeNaLista(destaque, 0.18));
        barra(p, r, destaque);
        const QRect area = r.adjusted(14, 8, -14, -8);
        SimbolosDaJanela::desenhar(*p,
                                   QRectF(area.left(), area.top() + 2, 16, 16),
                                   QStringLiteral("sun.horizon"),
                                   SimbolosDaJanela::cor(Cor::secundaria, pal));
        const int x = area.left() + 16 + 10;
        const Agenda dia = m_modelo.diaPendente().value_or(Agenda::hoje);
        p->setFont(fonteDaLista(13, QFont::DemiBold));
        p->setPen(pal.color(QPalette::Text));
        p->drawText(QRect(x, area.top(), area.right() - x, 18),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    VistaDaLista::tituloDoDia(dia, agoraDe(m_modelo)));
        p->setFont(fonteDaLista(11));
        p->setPen(SimbolosDaJanela::cor(Cor::terciaria, pal));
        p->drawText(QRect(x, area.top() + 20, area.right() - x, 15),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    traduzido(QStringLiteral("nada registrado ainda")));
        break;
    }
    case Tipo::thread:
        pintarThread(p, r, pal, index);
        break;
    case Tipo::confirmacao:
        // The selected look covers the confirmation too; the strip draws itself on top.
        if (m_modelo.selecionada() == l.thread().chave) {
            p->fillRect(r, comOpacidadeNaLista(destaque, 0.18));
            barra(p, r, destaque);
        }
        break;
    }
    p->restore();
}

void DelegadoDaLista::pintarTriagem(
    QPainter *p, const QRect &r, const QPalette &pal, int row, const QModelIndex &index) const
{
    const ModeloDaLista::Linha &l = modeloDe(index)->linha(row);
    const QColor laranja = SimbolosDaJanela::cor(Cor::laranja, pal);
    p->fillRect(r, comOpacidadeNaLista(laranja, 0.10));
    barra(p, r, comOpacidadeNaLista(laranja, 0.6));
    const QRect area = r.adjusted(14, 9, -14, -9);
    SimbolosDaJanela::desenhar(*p,
                               QRectF(area.left() + 2, area.top() + 2, 12, 12),
                               QStringLiteral("tray.and.arrow.down.fill"),
                               laranja);
    SimbolosDaJanela::desenhar(*p,
                               QRectF(area.right() - 11, area.top() + 1, 11, 11),
                               QStringLiteral("ellipsis"),
                               SimbolosDaJanela::cor(Cor::secundaria, pal));
    const int x = area.left() + 16 + 10;
    const int w = area.right() - 11 - 4 - x;
    p->setFont(fonteDaLista(13));
    p->setPen(SimbolosDaJanela::cor(
        VistaDaLista::triagemComTexto(l.triagem) ? Cor::primaria : Cor::secundaria, pal));
    p->drawText(QRect(x, area.top(), w, 18),
                Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(VistaDaLista::rotulo(l.triagem), Qt::ElideRight, w));
    p->setFont(fonteDaLista(11));
    p->setPen(SimbolosDaJanela::cor(Cor::terciaria, pal));
    p->drawText(QRect(x, area.top() + 21, w, 15),
                Qt::AlignLeft | Qt::AlignVCenter,
                VistaDaLista::detalhe(l.triagem) + QStringLiteral(" ")
                    + VistaDaLista::chegada(l.triagem));
}

void DelegadoDaLista::pintarThread(QPainter *p,
                                   const QRect &r,
                                   const QPalette &pal,
                                   const QModelIndex &index) const
{
    const ModeloDaLista *m = modeloDe(index);
    const ThreadDeDemandas &t = m->linha(index.row()).thread();
    const ModeloDaLista::Aparencia &a = m->aparencia(index.row());
    const bool selecionada = m_modelo.selecionada() == t.chave;
    const bool renomeando = m_modelo.renomeando() == t.chave;
    const QColor destaque = pal.color(QPalette::Highlight);
    if (selecionada) {
        p->fillRect(r, comOpacidadeNaLista(destaque, 0.18));
        barra(p, r, destaque);
    }
    const QRect area = r.adjusted(14, 9, -14, -9);
    SimbolosDaJanela::desenhar(*p,
                               QRectF(area.left() + 2, area.top() + 2, 12, 12),
                               a.simbolo,
                               SimbolosDaJanela::cor(a.cor, pal));
    const int x = area.left() + 16 + 10;

    // The time keeps its full width at the end of the title line.
    const QString hora = VistaDaLista::quando(t.ultimaEm, agoraDe(m_modelo));
    p->setFont(fonteDaLista(10.5, QFont::Normal, true));
    const int wHora = m_textos.largura(*p, hora);
    p->setPen(SimbolosDaJanela::cor(Cor::terciaria, pal));
    m_textos.desenhar(*p,
                      QRect(area.right() - wHora, area.top(), wHora + 1, 18),
                      Qt::AlignRight | Qt::AlignVCenter,
                      hora);
    int fimDoTitulo = area.right() - wHora - 4;

    if (!renomeando) {
        // The flags follow the title; drawn first from the right so the title yields room.
        const QList<Flag> flags = Flags::shared().daThread(t.chave);
        QFont fFlag = fonteDaLista(10);
        p->setFont(fFlag);
        int xFlag = fimDoTitulo;
        for (qsizetype i = flags.size() - 1; i >= 0; --i) {
            const Flag &f = flags.at(i);
            const int w = m_textos.largura(*p, f.nome) + 10;
            xFlag -= w;
            const QRectF capsula(xFlag, area.top() + 3, w, 13);
            p->setPen(Qt::NoPen);
            p->setBrush(comOpacidadeNaLista(f.color(), 0.2));
            p->drawRoundedRect(capsula, 6.5, 6.5);
            p->setPen(f.color());
            m_textos.desenhar(*p, capsula, Qt::AlignCenter, f.nome);
            xFlag -= 4;
        }
        fimDoTitulo = xFlag - 4;
        const bool negrito = a.tituloEmNegrito(t, selecionada);
        p->setFont(fonteDaLista(13, negrito ? QFont::DemiBold : QFont::Normal));
        p->setPen(SimbolosDaJanela::cor(
            a.tituloSecundario(t, selecionada) ? Cor::secundaria : Cor::primaria, pal));
        const int w = std::max(0, fimDoTitulo - x);
        m_textos.desenhar(*p,
                          QRect(x, area.top(), w, 18),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          m_textos.cortado(*p, t.titulo, Qt::ElideRight, w));
    }

    int xMeta = x;
    for (const VistaDaLista::ParteDaMeta &parte : a.meta) {
        p->setFont(fonteDaLista(11, parte.negrito ? QFont::DemiBold : QFont::Normal));
        p->setPen(SimbolosDaJanela::cor(parte.cor, pal));
        const int w = m_textos.largura(*p, parte.texto);
        m_textos.desenhar(
            *p,
            QRect(xMeta, area.top() + 21, std::max(0, std::min(w + 1, area.right() - xMeta)), 15),
            Qt::AlignLeft | Qt::AlignVCenter,
            parte.texto);
        xMeta += w + 5;
    }
}

QWidget *DelegadoDaLista::createEditor(QWidget *parent,
                                       const QStyleOptionViewItem &,
                                       const QModelIndex &index) const
{
    if (Tipo(index.data(ModeloDaLista::TipoRole).toInt()) != Tipo::thread)
        return nullptr;
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(QStringLiteral("tituloDoAssunto"));
    campo->setPlaceholderText(traduzido(QStringLiteral("título do assunto")));
    campo->setFont(fonteDaLista(13, QFont::DemiBold));
    campo->setFrame(false);
    campo->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; padding: 1px 5px; }")
            .arg(comOpacidadeNaLista(campo->palette().color(QPalette::Highlight), 0.6)
                     .name(QColor::HexArgb)));
    ModeloDaColunaDaLista *m = &m_modelo;
    connect(campo, &QLineEdit::textEdited, campo, [m](const QString &texto) {
        m->setTituloEditado(texto);
    });
    connect(campo, &QLineEdit::returnPressed, campo, [m] { m->daThread().confirmarRenome(); });
    return campo;
}

void DelegadoDaLista::setEditorData(QWidget *editor, const QModelIndex &) const
{
    if (auto *campo = qobject_cast<QLineEdit *>(editor)) {
        if (campo->text() != m_modelo.tituloEditado())
            campo->setText(m_modelo.tituloEditado());
    }
}

void DelegadoDaLista::updateEditorGeometry(QWidget *editor,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &) const
{
    const QRect area = option.rect.adjusted(14, 9, -14, -9);
    QFont f = fonteDaLista(10.5, QFont::Normal, true);
    const int wHora = QFontMetrics(f).horizontalAdvance(QStringLiteral("00:00"));
    const int x = area.left() + 26;
    editor->setGeometry(x, area.top() - 3, std::max(40, area.right() - wHora - 4 - x), 24);
}

bool DelegadoDaLista::editorEvent(QEvent *event,
                                  QAbstractItemModel *,
                                  const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const ModeloDaLista *m = modeloDe(index);
    if (!m || m->linha(index.row()).tipo != Tipo::cabecalho || !m->linha(index.row()).fixado)
        return false;
    const auto *clique = static_cast<QMouseEvent *>(event);
    if (!areaDoSoltar(option.rect).contains(clique->position().toPoint()))
        return false;
    emit soltarDia();
    return true;
}
