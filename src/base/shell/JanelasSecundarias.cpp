#include "base/shell/JanelasSecundarias.h"

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

std::optional<QStringList> JanelasSecundarias::etiquetasDoRegistro(const QString &projeto)
{
    const std::optional<ListaDeProjetos::Resumo> registro = ListaDeProjetos::registro(projeto);
    if (!registro)
        return std::nullopt;
    const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(registro->pasta);
    if (!marca || marca->tipo != MarcaDoProjeto::Tipo::customView)
        return std::nullopt;
    return marca->etiquetas;
}

namespace {

QString ms(const QElapsedTimer &inicio)
{
    return QString::number(inicio.elapsed());
}

} // namespace

JanelasSecundarias::JanelasSecundarias(std::shared_ptr<Aplicacao> aplicacao)
    : m_aplicacao(std::move(aplicacao))
{}

JanelasSecundarias::~JanelasSecundarias() = default;

QString JanelasSecundarias::chaveDoDia(const QDate &dia)
{
    return QStringLiteral("dia-") + dia.toString(QStringLiteral("yyyy-MM-dd"));
}

JanelaDeModoSecundario &
JanelasSecundarias::criar(Tabela &tabela, const QString &chave, const ModoSecundario &modo)
{
    std::unique_ptr<JanelaDeModoSecundario> janela = m_aplicacao->criar(modo);
    m_aplicacao->ligar(*janela);
    JanelaDeModoSecundario &ref = *janela;
    tabela[chave] = std::move(janela);
    ref.show();
    return ref;
}

bool JanelasSecundarias::mostrarSeHouver(Tabela &tabela, const QString &chave)
{
    const auto it = tabela.find(chave);
    if (it == tabela.end())
        return false;
    it->second->show();
    return true;
}

void JanelasSecundarias::abrirChecklist(const QString &projeto)
{
    QElapsedTimer inicio;
    inicio.start();
    if (const std::optional<QStringList> etiquetas = m_aplicacao->etiquetasDaVisaoDe(projeto)) {
        abrirVisao(projeto, *etiquetas);
        return;
    }
    if (mostrarSeHouver(m_checklists, projeto)) {
        Log::write(QStringLiteral("checklist: %1 de volta em %2 ms").arg(projeto, ms(inicio)));
        return;
    }
    criar(m_checklists, projeto, {ModoSecundario::Tipo::checklist, projeto, {}, {}});
    Log::write(QStringLiteral("checklist: abriu a janela de %1 em %2 ms").arg(projeto, ms(inicio)));
    m_aplicacao->depois([projeto, inicio] {
        Log::write(QStringLiteral("checklist: %1 na tela %2 ms depois do pedido")
                       .arg(projeto, ms(inicio)));
    });
}

void JanelasSecundarias::abrirVisao(const QString &projeto, const QStringList &etiquetas)
{
    if (etiquetas.isEmpty()) {
        Notifier::post(
            tr("Não entregue em %@", projeto),
            traduzido(QStringLiteral("Custom View sem etiqueta: escolha uma ao editar o projeto.")),
            true);
        return;
    }
    const auto it = m_visoes.find(projeto);
    if (it != m_visoes.end()) {
        if (it->second->etiquetasDaVisao() == etiquetas) {
            it->second->show();
            return;
        }
        it->second->fechar();
    }
    criar(m_visoes, projeto, {ModoSecundario::Tipo::visao, projeto, etiquetas, {}});
    QStringList marcadas;
    for (const QString &etiqueta : etiquetas)
        marcadas << u'#' + etiqueta;
    Log::write(QStringLiteral("custom view: abriu %1 (%2)").arg(projeto, marcadas.join(u' ')));
}

void JanelasSecundarias::abrirEtiqueta(const QString &etiqueta)
{
    if (mostrarSeHouver(m_etiquetas, etiqueta))
        return;
    criar(m_etiquetas, etiqueta, {ModoSecundario::Tipo::etiqueta, etiqueta, {}, {}});
    Log::write(QStringLiteral("etiqueta: abriu a janela de #") + etiqueta);
}

void JanelasSecundarias::abrirThreadEmFoco(const QString &chave)
{
    if (mostrarSeHouver(m_threads, chave))
        return;
    criar(m_threads, chave, {ModoSecundario::Tipo::thread, chave, {}, {}});
    Log::write(QStringLiteral("foco: abriu a thread %1 numa janela").arg(chave));
}

void JanelasSecundarias::abrirDiaEmFoco(const QDate &dia)
{
    const QString chave = chaveDoDia(dia);
    if (mostrarSeHouver(m_dias, chave))
        return;
    criar(m_dias, chave, {ModoSecundario::Tipo::dia, {}, {}, dia});
    Log::write(QStringLiteral("foco: abriu as tarefas de %1 numa janela").arg(chave));
}
