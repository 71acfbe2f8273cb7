#include "gui/kanban/EstiloDoQuadro.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "base/config/Traducao.h"

namespace EstiloDoQuadro {

QFont fonte(qreal pontos, QFont::Weight peso, bool mono)
{
    QFont f = mono ? QFont(QStringLiteral("monospace")) : QApplication::font();
    if (mono)
        f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pontos);
    f.setWeight(peso);
    return f;
}

QColor secundaria(const QPalette &paleta)
{
    return paleta.color(QPalette::PlaceholderText);
}

QColor corDaColuna(ColunaDoKanban::Tipo tipo, int indice)
{
    static const QColor kCoresDasColunas[] = {
        QColor(0, 122, 255),  // blue
        QColor(175, 82, 222), // purple
        QColor(255, 149, 0),  // orange
        QColor(255, 45, 85),  // pink
        QColor(48, 176, 199), // teal
        QColor(88, 86, 214),  // indigo
        QColor(162, 132, 94), // brown
    };
    switch (tipo) {
    case ColunaDoKanban::Tipo::referencia:
        return QColor(142, 142, 147);
    case ColunaDoKanban::Tipo::concluidas:
        return QColor(52, 199, 89);
    case ColunaDoKanban::Tipo::execucao:
        break;
    }
    const int n = int(std::size(kCoresDasColunas));
    return kCoresDasColunas[((indice % n) + n) % n];
}

QColor corDaSituacao(Kanban::Situacao situacao, const QPalette &paleta)
{
    switch (situacao) {
    case Kanban::Situacao::emExecucao:
        return QColor(0, 122, 255);
    case Kanban::Situacao::aguardandoVoce:
        return QColor(255, 149, 0);
    case Kanban::Situacao::naoEntregue:
        return QColor(255, 59, 48);
    case Kanban::Situacao::concluida:
        return QColor(52, 199, 89);
    case Kanban::Situacao::registro:
    case Kanban::Situacao::arquivada:
    case Kanban::Situacao::enviando:
        break;
    }
    return secundaria(paleta);
}

QString rotulo(Kanban::Situacao situacao)
{
    switch (situacao) {
    case Kanban::Situacao::emExecucao:
        return traduzido(QStringLiteral("em execução"));
    case Kanban::Situacao::aguardandoVoce:
        return traduzido(QStringLiteral("aguardando você"));
    case Kanban::Situacao::naoEntregue:
        return traduzido(QStringLiteral("não entregue"));
    case Kanban::Situacao::concluida:
        return traduzido(QStringLiteral("concluída"));
    case Kanban::Situacao::registro:
        return traduzido(QStringLiteral("registro"));
    case Kanban::Situacao::arquivada:
        return traduzido(QStringLiteral("arquivada"));
    case Kanban::Situacao::enviando:
        return traduzido(QStringLiteral("enviando…"));
    }
    return {};
}

void fundoDeJanela(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
}

} // namespace EstiloDoQuadro
