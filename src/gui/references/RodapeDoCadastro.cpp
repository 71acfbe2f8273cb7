#include "gui/references/RodapeDoCadastro.h"

#include <QHBoxLayout>

#include "base/references/CadastroDeAnexo.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/Disposicao.h"

RodapeDoCadastro::RodapeDoCadastro(CadastroDeAnexo &cadastro, QWidget *parent)
    : QWidget(parent)
    , m_cadastro(cadastro)
{
    setObjectName(QStringLiteral("rodapeDoCadastro"));
    Disposicao::emLinha(this, {18, 10, 18, 10}, 14);
    connect(&m_cadastro, &CadastroDeAnexo::mudou, this, &RodapeDoCadastro::atualizar);
    atualizar();
}

QList<QPair<QString, QString>> RodapeDoCadastro::dicasDe(const CadastroDeAnexo &c)
{
    using Tipo = CadastroDeAnexo::Tipo;
    QList<QPair<QString, QString>> dicas{{QStringLiteral("⌘1 ⌘2 ⌘3 ⌘4"), QStringLiteral("tipo")}};
    switch (c.tipo()) {
    case Tipo::arquivo:
        dicas.append({QStringLiteral("⏎"), QStringLiteral("escolhe arquivos")});
        dicas.append({QStringLiteral("⌘V"), QStringLiteral("cola")});
        break;
    case Tipo::nota:
        dicas.append({QStringLiteral("⇥"), QStringLiteral("próximo campo")});
        dicas.append({QStringLiteral("⌘⏎"), QStringLiteral("guarda")});
        break;
    case Tipo::link:
    case Tipo::contato:
        dicas.append({QStringLiteral("⇥"), QStringLiteral("próximo campo")});
        if (!c.parecidos().isEmpty())
            dicas.append({QStringLiteral("↑ ↓"), QStringLiteral("escolhe quem já existe")});
        dicas.append(
            {QStringLiteral("⏎"),
             c.parecidoAtual() ? QStringLiteral("traz para o projeto") : QStringLiteral("guarda")});
        break;
    }
    dicas.append({QStringLiteral("esc"), QStringLiteral("volta à lista")});
    return dicas;
}

void RodapeDoCadastro::atualizar()
{
    const QList<QPair<QString, QString>> dicas = dicasDe(m_cadastro);
    if (dicas == m_dicas)
        return;
    m_dicas = dicas;
    auto *fila = static_cast<QHBoxLayout *>(layout());
    CardParts::esvaziar(fila);
    for (qsizetype i = 0; i < m_dicas.size(); ++i) {
        // The way back stands apart, at the far end.
        if (i == m_dicas.size() - 1)
            fila->addStretch(1);
        auto *dica = new DicaDeTecla(m_dicas.at(i).first, m_dicas.at(i).second, this);
        fila->addWidget(dica);
        dica->show();
    }
}
