#include "gui/mainwindow/thread/DiaVazio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/widgets/EstiloDaThread.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

QWidget *limitado(QWidget *w, int largura, QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    w->setParent(caixa);
    w->setMaximumWidth(largura);
    h->addWidget(w, 100);
    h->addStretch(1);
    return caixa;
}

} // namespace

DiaVazio::DiaVazio(ModeloDaThread &modelo,
                   const PecasDaThread &pecas,
                   double escala,
                   QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_pecas(pecas)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("diaVazio"));
    m_coluna = new QVBoxLayout(this);
    m_coluna->setSpacing(12);
    m_coluna->addStretch(1);
    m_coluna->addWidget(simbolo(QStringLiteral("sun.horizon"), cor(Cor::terciaria, this), 26, this),
                        0,
                        Qt::AlignHCenter);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("tituloDoDia"));
    m_titulo->setFont(fonte(15, QFont::DemiBold));
    m_coluna->addWidget(m_titulo, 0, Qt::AlignHCenter);
    auto *convite = new QLabel(
        traduzido(QStringLiteral("Nada registrado ainda. A primeira linha abre o dia.")), this);
    convite->setObjectName(QStringLiteral("convite"));
    convite->setFont(fonte(12.5));
    pintar(convite, cor(Cor::secundaria, this));
    m_coluna->addWidget(convite, 0, Qt::AlignHCenter);

    auto *entrada = new QWidget(this);
    auto *h = new QHBoxLayout(entrada);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    m_campo = new QLineEdit(entrada);
    m_campo->setObjectName(QStringLiteral("primeiraLinha"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("o que aconteceu…")));
    m_campo->setFont(fonte(13));
    m_campo->setTextMargins(10, 8, 10, 8);
    h->addWidget(m_campo, 1);
    m_registrar = new QPushButton(traduzido(QStringLiteral("Registrar")), entrada);
    m_registrar->setObjectName(QStringLiteral("registrar"));
    m_registrar->setDefault(true);
    h->addWidget(m_registrar);
    m_coluna->addWidget(limitado(entrada, 460, this));
    m_coluna->addStretch(1);

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setRascunhoDoDia(texto);
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] { m_modelo.comecarODia(); });
    connect(m_registrar, &QPushButton::clicked, this, [this] { m_modelo.comecarODia(); });
    atualizarTexto();
}

void DiaVazio::trocarPeca(QWidget *&lugar, QWidget *nova, int espaco)
{
    delete lugar;
    lugar = nullptr;
    if (!nova)
        return;
    auto *caixa = new QWidget(this);
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, espaco, 0, 0);
    v->addWidget(nova);
    lugar = caixa;
}

void DiaVazio::mostrar(const Agenda &dia)
{
    m_dia = dia;
    const QDateTime agora = m_modelo.ambiente().agora();
    m_titulo->setText(VistaDaLista::tituloDoDia(dia, agora));
    const QDate data = dia.data(agora).date();
    QWidget *eventos = m_pecas.eventosDoDia(data, m_escala, this);
    trocarPeca(m_eventos, eventos ? limitado(eventos, 460, this) : nullptr, 4);
    const bool hoje = data == agora.date();
    QWidget *cartoes = hoje ? m_pecas.cartoesDoAgenteDePesquisa(this) : nullptr;
    trocarPeca(m_cartoes, cartoes ? limitado(cartoes, 560, this) : nullptr, 8);
    // After the entry line, before the last flexible space.
    int lugar = m_coluna->count() - 1;
    if (m_eventos)
        m_coluna->insertWidget(lugar++, m_eventos);
    if (m_cartoes)
        m_coluna->insertWidget(lugar, m_cartoes);
}

void DiaVazio::atualizarTexto()
{
    const QString &texto = m_modelo.rascunhoDoDia();
    if (m_campo->text() != texto)
        m_campo->setText(texto);
    m_registrar->setEnabled(VistaDaThread::podeRegistrar(texto));
}

void DiaVazio::atenderPedidoDeFoco()
{
    if (!m_modelo.pedirFocoNoDia())
        return;
    m_campo->setFocus(Qt::OtherFocusReason);
    m_modelo.setPedirFocoNoDia(false);
}

void DiaVazio::focar(const std::function<void(int, std::function<void()>)> &agendar)
{
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<QLineEdit> campo(m_campo);
    agendar(0, [campo] {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    });
}
