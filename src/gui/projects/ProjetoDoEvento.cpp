#include "gui/projects/ProjetoDoEvento.h"

#include <QHBoxLayout>
#include <QLabel>

#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

ProjetoDoEvento::ProjetoDoEvento(const QString &projeto, qreal tamanho, QWidget *parent)
    : Composicao::Capsula(QColor(), parent)
{
    setObjectName(QStringLiteral("projetoDoEvento"));
    setCores(Composicao::comOpacidade(palette().color(QPalette::WindowText), 0.06));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QColor cor = Composicao::secundaria(palette());
    auto *linha = Disposicao::emLinha(this, {5, 1, 5, 1}, 3);
    m_simbolo = new SimbolosDaJanela::Simbolo(QStringLiteral("folder"), tamanho - 1.5, cor, this);
    linha->addWidget(m_simbolo, 0, Qt::AlignVCenter);
    // Project names are shown as written.
    m_nome = new QLabel(projeto, this);
    m_nome->setTextFormat(Qt::PlainText);
    m_nome->setFont(Composicao::fonte(tamanho));
    Composicao::pintarTexto(m_nome, cor);
    linha->addWidget(m_nome, 0, Qt::AlignVCenter);
}
