// The destination section: AI routing, the fixed destination, the model that chooses, and
// the routing-rules editor under its caption.

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/settings/OpcoesDosAjustes.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/EditorDeRoteamento.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

namespace {

// The model's segments: a value no segment holds selects none, and only a click writes.
QWidget *segmentosDoModelo(VinculosDosAjustes &vinculos)
{
    auto *segmentos = new QWidget;
    segmentos->setObjectName(QStringLiteral("model"));
    segmentos->setAccessibleName(traduzido(QStringLiteral("Quem escolhe")));
    segmentos->setFixedWidth(220);
    auto *linha = Disposicao::emLinha(segmentos, {}, 0);
    const QStringList valores = OpcoesDosAjustes::modelos();
    QList<QToolButton *> botoes;
    const auto ligacao = vinculos.preferencias().ligado(&Config::model);
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QString valor = valores.at(i);
        auto *botao = new QToolButton(segmentos);
        botao->setObjectName(valor);
        botao->setText(valor);
        botao->setCheckable(true);
        botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString cantos = i == 0 ? QStringLiteral("border-top-left-radius: 5px; "
                                                       "border-bottom-left-radius: 5px;")
                               : i == valores.size() - 1
                                   ? QStringLiteral("border-top-right-radius: 5px; "
                                                    "border-bottom-right-radius: 5px;")
                                   : QString();
        botao->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px solid rgba(128,128,128,110); %1 "
                           "padding: 3px 0; background: palette(base); }"
                           "QToolButton:checked { background: palette(highlight); "
                           "color: palette(highlighted-text); border-color: palette(highlight); }")
                .arg(cantos));
        QObject::connect(
            botao, &QToolButton::clicked, botao, [ligacao, valor] { ligacao.definir(valor); });
        linha->addWidget(botao);
        botoes.append(botao);
    }
    vinculos.acompanhar([botoes, ligacao] {
        const QString atual = ligacao.valor();
        for (QToolButton *b : botoes) {
            const QSignalBlocker bloqueio(b);
            b->setChecked(b->objectName() == atual);
        }
    });
    return segmentos;
}

} // namespace

QList<QWidget *> AjustesView::destino()
{
    const QString tituloDaIA = QStringLiteral("Escolher o destino por IA");
    auto *ia = m_vinculos->interruptor(&Config::autoRoute, traduzido(tituloDaIA), nullptr);
    ia->setObjectName(QStringLiteral("autoRoute"));
    QLineEdit *fixo = m_vinculos->campo(&Config::session, nullptr);
    fixo->setObjectName(QStringLiteral("session"));
    fixo->setPlaceholderText(traduzido(QStringLiteral("nome da sessão ou do projeto")));
    fixo->setAccessibleName(traduzido(QStringLiteral("Destino fixo")));
    fixo->setFixedWidth(220);
    QWidget *ajustes = grupo({
        celula(tituloDaIA,
               QStringLiteral("Desligado, todo ditado sem projeto escolhido vai para o destino "
                              "fixo."),
               ia),
        CardParts::divisor(this),
        celula(QStringLiteral("Destino fixo"),
               QStringLiteral("Também é para onde vai o que a IA não souber decidir."),
               fixo),
        CardParts::divisor(this),
        celula(QStringLiteral("Quem escolhe"),
               QStringLiteral("O haiku é o mais rápido."),
               segmentosDoModelo(*m_vinculos)),
    });

    auto *dentro = new QWidget;
    auto *margem = Disposicao::emColuna(dentro, {14, 14, 14, 14});
    margem->addWidget(new EditorDeRoteamento(m_preferencias, dentro));
    return {ajustes, rotulo(QStringLiteral("Regras de escolha")), grupo({dentro})};
}
