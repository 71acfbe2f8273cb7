#include "gui/settings/AjustesDosContatos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/SegmentosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "platform/UserDefaults.h"

using CardParts::Tom;

AjustesDosContatos::AjustesDosContatos(AjustesView &vista,
                                       EspelharTodos espelharTodos,
                                       QWidget *parent)
    : QWidget(parent)
    , m_espelharTodos(std::move(espelharTodos))
    , m_modo(ContatosNosAjustes::modo())
    , m_contagem(ContatosNosAjustes::contar())
{
    setObjectName(QStringLiteral("ajustesDosContatos"));
    auto *coluna = Disposicao::emColuna(this, {}, 18);

    const QString titulo = QStringLiteral("Copiar para a pasta de contatos");
    m_picker = new SegmentosDosAjustes(
        {{traduzido(QStringLiteral("Não copiar")), QStringLiteral("desligado")},
         {traduzido(QStringLiteral("Só os novos")), QStringLiteral("novos")},
         {traduzido(QStringLiteral("Todos")), QStringLiteral("todos")}},
        traduzido(titulo));
    m_picker->setObjectName(QStringLiteral("modo"));
    // At least as wide as the other sections' pickers, wider where its words need it.
    m_picker->setMinimumWidth(280);
    m_picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_picker, &SegmentosDosAjustes::escolhido, this, &AjustesDosContatos::escolher);
    QWidget *linha = vista.celula(titulo,
                                  QStringLiteral("Vai como cartões vCard para a pasta de contatos "
                                                 "do desktop. O que mudar lá não volta para cá."),
                                  m_picker);
    // This section's rows are as tall as their texts.
    linha->setMinimumHeight(0);
    coluna->addWidget(vista.grupo({linha}));

    m_descricao = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), this);
    m_descricao->setObjectName(QStringLiteral("descricao"));
    m_descricao->setWordWrap(true);
    coluna->addWidget(m_descricao);

    auto *status = new QWidget(this);
    auto *fila = Disposicao::emLinha(status, {}, 8);
    m_progresso = new QProgressBar(status);
    m_progresso->setObjectName(QStringLiteral("progresso"));
    m_progresso->setRange(0, 0);
    m_progresso->setTextVisible(false);
    m_progresso->setFixedSize(48, 8);
    fila->addWidget(m_progresso);
    m_situacao = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), status);
    m_situacao->setObjectName(QStringLiteral("situacao"));
    m_situacao->setWordWrap(true);
    fila->addWidget(m_situacao, 1);
    coluna->addWidget(status);
    // The address book of this desktop asks no permission, so there is no warning row.
    mostrar();
}

QString AjustesDosContatos::situacao() const
{
    return ContatosNosAjustes::situacao(m_mandando, m_resultado, m_contagem);
}

void AjustesDosContatos::escolher(const QString &modo)
{
    if (modo == m_modo)
        return;
    UserDefaults::setString(QLatin1String(ContatosNosAjustes::kChaveDoModo), modo);
    m_modo = modo;
    m_resultado.reset();
    Log::write(QStringLiteral("contatos do sistema: modo ") + modo);
    if (modo == u"todos")
        mandarTodos();
    mostrar();
}

void AjustesDosContatos::mandarTodos()
{
    m_mandando = true;
    mostrar();
    QPointer<AjustesDosContatos> secao(this);
    m_espelharTodos([secao](const Balanco &balanco) {
        if (!secao)
            return;
        secao->m_mandando = false;
        secao->m_contagem = ContatosNosAjustes::contar();
        secao->m_resultado = ContatosNosAjustes::resultado(balanco);
        secao->mostrar();
    });
}

void AjustesDosContatos::mostrar()
{
    m_picker->mostrar(m_modo);
    m_descricao->setText(ContatosNosAjustes::descricao(m_modo));
    m_progresso->setVisible(m_mandando);
    m_situacao->setText(situacao());
}
