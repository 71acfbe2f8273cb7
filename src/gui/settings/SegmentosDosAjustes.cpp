#include "gui/settings/SegmentosDosAjustes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include "gui/widgets/Disposicao.h"

SegmentosDosAjustes::SegmentosDosAjustes(const QList<std::pair<QString, QString>> &opcoes,
                                         const QString &rotuloAcessivel,
                                         QWidget *parent)
    : QWidget(parent)
    , m_opcoes(opcoes)
    , m_grupo(new QButtonGroup(this))
{
    setAccessibleName(rotuloAcessivel);
    m_grupo->setExclusive(true);
    auto *fila = Disposicao::emLinha(this, {}, 0);
    for (qsizetype i = 0; i < m_opcoes.size(); ++i) {
        auto *b = new QPushButton(m_opcoes.at(i).first, this);
        b->setObjectName(QStringLiteral("segmento-") + m_opcoes.at(i).second);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        m_grupo->addButton(b, int(i));
        fila->addWidget(b, 1);
    }
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < m_opcoes.size())
            emit escolhido(m_opcoes.at(id).second);
    });
}

QString SegmentosDosAjustes::valor() const
{
    const int id = m_grupo->checkedId();
    return id >= 0 && id < m_opcoes.size() ? m_opcoes.at(id).second : QString();
}

void SegmentosDosAjustes::mostrar(const QString &valor)
{
    const QSignalBlocker bloqueio(m_grupo);
    QAbstractButton *escolhido = botao(valor);
    if (escolhido) {
        escolhido->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked; let go of it to show none.
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

QAbstractButton *SegmentosDosAjustes::botao(const QString &valor) const
{
    for (qsizetype i = 0; i < m_opcoes.size(); ++i) {
        if (m_opcoes.at(i).second == valor)
            return m_grupo->button(int(i));
    }
    return nullptr;
}
