#include "base/navigation/ComandosDaJanela.h"

#include <QPointer>

#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/TabelaDeComandos.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"

void DemandsModel::construirComandos()
{
    m_comandos = std::make_unique<ComandosDaJanela>(*this);
}

ComandosDaJanela::ComandosDaJanela(DemandsModel &coordenador)
    : m_m(coordenador)
{}

QList<TiposDaJanela::Comando> ComandosDaJanela::comandos()
{
    return TabelaDeComandos::montar(ContextoDosComandos::de(m_m), m_m);
}

QList<TiposDaJanela::Comando> ComandosDaJanela::resultadosDeComandos()
{
    const QString consulta = TabelaDeComandos::normalizar(m_m.estadoDosComandos()->busca());
    const QList<Comando> tabela = m_comandosGuardados ? *m_comandosGuardados : comandos();
    if (consulta.isEmpty())
        return tabela;
    if (m_resultadosGuardados && m_resultadosGuardados->busca == consulta)
        return m_resultadosGuardados->lista;
    TiposDaJanela::ResultadosGuardados guardados{consulta,
                                                 TabelaDeComandos::ranquear(tabela, consulta)};
    m_resultadosGuardados = guardados;
    return guardados.lista;
}

void ComandosDaJanela::abrirComandos()
{
    ModeloDaColunaDaLista &lista = m_m.daLista();
    if (lista.paletaAberta())
        lista.setPaletaAberta(false);
    if (lista.seletorProjetoAberto())
        lista.setSeletorProjetoAberto(false);
    EstadoDosComandos &estado = *m_m.estadoDosComandos();
    estado.setBusca(QString());
    estado.setDestacado(0);
    m_resultadosGuardados.reset();
    // An empty table while the real one waits: reads answer at once with nothing.
    m_comandosGuardados = QList<Comando>();
    estado.setCarregando(true);
    estado.setAberta(true);
    QPointer<DemandsModel> eu(&m_m);
    m_m.ambiente().agendar(&m_m, 12, [eu] {
        if (eu)
            eu->dosComandos().carregarComandos();
    });
}

void ComandosDaJanela::fecharComandos()
{
    EstadoDosComandos &estado = *m_m.estadoDosComandos();
    estado.setAberta(false);
    m_comandosGuardados.reset();
    m_resultadosGuardados.reset();
    estado.setCarregando(false);
}

void ComandosDaJanela::carregarComandos()
{
    EstadoDosComandos &estado = *m_m.estadoDosComandos();
    if (!estado.aberta() || !estado.carregando())
        return;
    const qint64 inicio = m_m.ambiente().milissegundos();
    m_comandosGuardados = comandos();
    m_resultadosGuardados.reset();
    estado.setCarregando(false);
    m_m.daThread().conferirSessaoSemCanal();
    const qint64 gasto = m_m.ambiente().milissegundos() - inicio;
    if (gasto > 9)
        Log::write(QStringLiteral("paleta de comandos: lista montada em %1 ms").arg(gasto));
}

void ComandosDaJanela::moverNosComandos(int passo)
{
    carregarComandos();
    const int n = int(resultadosDeComandos().size());
    if (n == 0)
        return;
    EstadoDosComandos &estado = *m_m.estadoDosComandos();
    estado.setDestacado(((estado.destacado() + passo) % n + n) % n);
}

void ComandosDaJanela::confirmarComando()
{
    carregarComandos();
    const QList<Comando> resultados = resultadosDeComandos();
    const int destacado = m_m.estadoDosComandos()->destacado();
    if (destacado < 0 || destacado >= resultados.size()) {
        Bipe::tocar();
        return;
    }
    const Comando comando = resultados.at(destacado);
    fecharComandos();
    Log::write(QStringLiteral("comando: ") + comando.id);
    // On a later turn, with the palette gone: an action that opens another overlay or window
    // finds nothing of it in the way.
    QMetaObject::invokeMethod(&m_m, comando.acao, Qt::QueuedConnection);
}

void ComandosDaJanela::renovarComandosAbertos()
{
    EstadoDosComandos &estado = *m_m.estadoDosComandos();
    if (!estado.aberta() || estado.carregando())
        return;
    m_comandosGuardados = comandos();
    m_resultadosGuardados.reset();
    estado.anunciar();
}

// --- what the rows open beyond the window model

void ComandosDaJanela::abrirVisaoDosProjetos()
{
    m_m.daLista().setSeletorProjetoAberto(false);
    VisaoDosProjetos::shared().abrir(m_m);
}

void ComandosDaJanela::abrirAnexos(const std::optional<QString> &projeto)
{
    m_m.dasReferencias().prepararAnexos();
    AnexosDaThread::shared().abrir(projeto,
                                   m_m.daThread().threadsManuaisParaAnexos(),
                                   projeto ? CaixaDeContatos::doProjeto(*projeto)
                                           : QList<Contato>());
}

void ComandosDaJanela::focarFiltro()
{
    m_m.setEscrevendoEm(std::nullopt);
    m_m.daLista().setSeletorProjetoAberto(false);
    m_m.daLista().setPedirFocoNoFiltro(true);
}

void ComandosDaJanela::abrirAgentes(const std::optional<LugarDoAgente> &lugar)
{
    m_m.portas().janelas.aoAbrirAgentes(lugar);
}

void ComandosDaJanela::associarEvento(const QString &projeto)
{
    m_m.portas().janelas.aoAssociarEvento(projeto);
}

void ComandosDaJanela::imprimirChecklist(const QString &projeto)
{
    m_m.portas().janelas.aoImprimirChecklist(projeto);
}
