#include "gui/mindmap/TelaDoMapaMental.h"

#include <QVBoxLayout>

#include "base/tasks/TagsDaTarefa.h"
#include "gui/mindmap/MapaDeTarefasView.h"
#include "gui/tasks/AdiarTarefa.h"
#include "gui/tasks/MigrarTarefa.h"
#include "gui/tasks/TelaDeTagsDaTarefa.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PainelModal.h"
#include "mindmap/bridge/AcoesDoMapa.h"

TelaDoMapaMental::TelaDoMapaMental(ControleDoMapaDeTarefas &controle,
                                   AcoesDoMapa &acoes,
                                   TagsDaTarefa &tags,
                                   QWidget *parent)
    : QWidget(parent)
    , m_acoes(acoes)
    , m_tags(tags)
    , m_mapa(new MapaDeTarefasView(controle, this))
    , m_painel(new PainelModal(this))
    , m_paineis(*m_painel)
    , m_tagsAbertas(tags.aberta())
{
    setObjectName(QStringLiteral("telaDoMapaMental"));
    auto *layout = Disposicao::emColuna(this, {});
    layout->addWidget(m_mapa);
    setFocusProxy(m_mapa);

    connect(&acoes, &AcoesDoMapa::adiandoChanged, this, &TelaDoMapaMental::acompanharPaineis);
    connect(&acoes, &AcoesDoMapa::migrandoChanged, this, &TelaDoMapaMental::acompanharPaineis);
    connect(&acoes, &AcoesDoMapa::etiquetandoChanged, this, &TelaDoMapaMental::acompanharPaineis);
    connect(&tags, &TagsDaTarefa::mudou, this, [this] {
        const bool abertas = m_tags.aberta();
        // The picker closed: it no longer belongs to this map.
        if (m_tagsAbertas && !abertas)
            m_acoes.setEtiquetando(false);
        m_tagsAbertas = abertas;
        acompanharPaineis();
    });
    acompanharPaineis();
}

TelaDoMapaMental::~TelaDoMapaMental() = default;

void TelaDoMapaMental::fecharPaineis()
{
    if (m_acoes.etiquetando() && m_tags.aberta() && m_tags.noPainel())
        m_tags.fechar();
    m_acoes.setEtiquetando(false);
    m_acoes.setAdiando(std::nullopt);
    m_acoes.setMigrando(std::nullopt);
}

void TelaDoMapaMental::acompanharPaineis()
{
    // One panel at a time, the first asked for in this order.
    QString qual;
    QString identidade;
    if (const auto id = m_acoes.adiando()) {
        qual = QStringLiteral("adiar");
        identidade = qual + *id;
    } else if (const auto id = m_acoes.migrando()) {
        qual = QStringLiteral("migrar");
        identidade = qual + *id;
    } else if (m_acoes.etiquetando() && m_tags.aberta() && m_tags.noPainel()) {
        qual = QStringLiteral("etiquetas");
        identidade = qual;
    }
    const auto criar = [this, &qual]() -> QWidget * {
        if (qual == QLatin1String("adiar"))
            return new AdiarTarefa(m_acoes, *m_acoes.adiando());
        if (qual == QLatin1String("migrar"))
            return new MigrarTarefa(m_acoes, *m_acoes.migrando());
        return new TelaDeTagsDaTarefa(m_tags, true);
    };
    if (m_paineis.trocar(qual, identidade, criar, window()) == PainelDaVez::Troca::fechou
        && isVisible()) {
        window()->activateWindow();
        m_mapa->setFocus(Qt::OtherFocusReason);
    }
}
