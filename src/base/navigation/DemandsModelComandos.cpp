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

// The window's command palette: opening, the table built a moment after the overlay shows,
// its two caches, moving and confirming.

QList<DemandsModel::Comando> DemandsModel::comandos()
{
    return TabelaDeComandos::montar(ContextoDosComandos::de(*this), *this);
}

QList<DemandsModel::Comando> DemandsModel::resultadosDeComandos()
{
    const QString consulta = TabelaDeComandos::normalizar(m_estadoDosComandos->busca());
    const QList<Comando> tabela = m_e.comandosGuardados ? *m_e.comandosGuardados : comandos();
    if (consulta.isEmpty())
        return tabela;
    if (m_e.resultadosGuardados && m_e.resultadosGuardados->busca == consulta)
        return m_e.resultadosGuardados->lista;
    ResultadosGuardados guardados{consulta, TabelaDeComandos::ranquear(tabela, consulta)};
    m_e.resultadosGuardados = guardados;
    return guardados.lista;
}

void DemandsModel::abrirComandos()
{
    if (m_lista->paletaAberta())
        m_lista->setPaletaAberta(false);
    if (m_lista->seletorProjetoAberto())
        m_lista->setSeletorProjetoAberto(false);
    EstadoDosComandos &estado = *m_estadoDosComandos;
    estado.setBusca(QString());
    estado.setDestacado(0);
    m_e.resultadosGuardados.reset();
    // An empty table while the real one waits: reads answer at once with nothing.
    m_e.comandosGuardados = QList<Comando>();
    estado.setCarregando(true);
    estado.setAberta(true);
    QPointer<DemandsModel> eu(this);
    m_ambiente.agendar(this, 12, [eu] {
        if (eu)
            eu->carregarComandos();
    });
}

void DemandsModel::fecharComandos()
{
    EstadoDosComandos &estado = *m_estadoDosComandos;
    estado.setAberta(false);
    m_e.comandosGuardados.reset();
    m_e.resultadosGuardados.reset();
    estado.setCarregando(false);
}

void DemandsModel::carregarComandos()
{
    EstadoDosComandos &estado = *m_estadoDosComandos;
    if (!estado.aberta() || !estado.carregando())
        return;
    const qint64 inicio = m_ambiente.milissegundos();
    m_e.comandosGuardados = comandos();
    m_e.resultadosGuardados.reset();
    estado.setCarregando(false);
    daThread().conferirSessaoSemCanal();
    const qint64 gasto = m_ambiente.milissegundos() - inicio;
    if (gasto > 9)
        Log::write(QStringLiteral("paleta de comandos: lista montada em %1 ms").arg(gasto));
}

void DemandsModel::moverNosComandos(int passo)
{
    carregarComandos();
    const int n = int(resultadosDeComandos().size());
    if (n == 0)
        return;
    EstadoDosComandos &estado = *m_estadoDosComandos;
    estado.setDestacado(((estado.destacado() + passo) % n + n) % n);
}

void DemandsModel::confirmarComando()
{
    carregarComandos();
    const QList<Comando> resultados = resultadosDeComandos();
    const int destacado = m_estadoDosComandos->destacado();
    if (destacado < 0 || destacado >= resultados.size()) {
        Bipe::tocar();
        return;
    }
    const Comando comando = resultados.at(destacado);
    fecharComandos();
    Log::write(QStringLiteral("comando: ") + comando.id);
    // On a later turn, with the palette gone: an action that opens another overlay or window
    // finds nothing of it in the way.
    QMetaObject::invokeMethod(this, comando.acao, Qt::QueuedConnection);
}

void DemandsModel::renovarComandosAbertos()
{
    EstadoDosComandos &estado = *m_estadoDosComandos;
    if (!estado.aberta() || estado.carregando())
        return;
    m_e.comandosGuardados = comandos();
    m_e.resultadosGuardados.reset();
    estado.anunciar();
}

// --- what the rows open beyond the window model

void DemandsModel::abrirVisaoDosProjetos()
{
    m_lista->setSeletorProjetoAberto(false);
    VisaoDosProjetos::shared().abrir(*this);
}

void DemandsModel::abrirAnexos(const std::optional<QString> &projeto)
{
    prepararAnexos();
    AnexosDaThread::shared().abrir(projeto,
                                   daThread().threadsManuaisParaAnexos(),
                                   projeto ? CaixaDeContatos::doProjeto(*projeto)
                                           : QList<Contato>());
}

void DemandsModel::focarFiltro()
{
    setEscrevendoEm(std::nullopt);
    m_lista->setSeletorProjetoAberto(false);
    m_lista->setPedirFocoNoFiltro(true);
}

void DemandsModel::abrirAgentes(const std::optional<LugarDoAgente> &lugar)
{
    m_portas.janelas.aoAbrirAgentes(lugar);
}

void DemandsModel::associarEvento(const QString &projeto)
{
    m_portas.janelas.aoAssociarEvento(projeto);
}

void DemandsModel::imprimirChecklist(const QString &projeto)
{
    m_portas.janelas.aoImprimirChecklist(projeto);
}
