#include "base/agents/ProcessosDosAgentes.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>
#include <QtConcurrent>

#include "base/agents/Canal.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Collation.h"
#include "base/projects/ListaDeProjetos.h"
#include "platform/DesktopOpener.h"
#include "platform/Processes.h"

namespace {

constexpr int kLimiteDoProgramaMs = 5000;

struct Linha
{
    qint32 pid = 0;
    qint32 ppid = 0;
    QString tempo;
    double cpu = 0;
    qint64 rss = 0;
    QString comando;
};

std::optional<QString> rodarPrograma(const QString &programa, const QStringList &args)
{
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(args);
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.start();
    if (!processo.waitForStarted())
        return std::nullopt;
    // Bounded: a stuck ps or lsof must not hold the scans back for good.
    if (!processo.waitForFinished(kLimiteDoProgramaMs)) {
        processo.kill();
        processo.waitForFinished();
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString saida = utf8(processo.readAllStandardOutput());
    return utf8.hasError() ? QString() : saida;
}

// "  812     1 01:02:03 12,5 20480 node server.js": five fields and the command line after
// the blank that ends the fifth, inner blanks kept.
std::optional<Linha> linhaDoPs(const QString &texto)
{
    QStringList pecas;
    qsizetype i = 0;
    while (pecas.size() < 5) {
        while (i < texto.size() && texto.at(i) == u' ')
            ++i;
        if (i >= texto.size())
            return std::nullopt;
        const qsizetype inicio = i;
        while (i < texto.size() && texto.at(i) != u' ')
            ++i;
        pecas.append(texto.mid(inicio, i - inicio));
    }
    const QString comando = texto.mid(i + 1);
    if (comando.isEmpty())
        return std::nullopt;
    Linha l;
    bool ok = false;
    l.pid = pecas.at(0).toInt(&ok);
    if (!ok)
        return std::nullopt;
    l.ppid = pecas.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    l.tempo = pecas.at(2);
    l.cpu = QString(pecas.at(3)).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(l.cpu))
        l.cpu = 0;
    l.rss = pecas.at(4).toLongLong(&ok);
    if (!ok)
        l.rss = 0;
    l.comando = comando;
    return l;
}

// p812 / f9 / n127.0.0.1:8080 / n*:4000 / n[::1]:8080
QHash<qint32, QList<int>> portasDoLsof(const QString &saida)
{
    QHash<qint32, QList<int>> portas;
    std::optional<qint32> atual;
    for (const QString &linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.startsWith(u'p')) {
            bool ok = false;
            const qint32 pid = linha.mid(1).toInt(&ok);
            atual = ok ? std::optional(pid) : std::nullopt;
        } else if (linha.startsWith(u'n') && atual) {
            bool ok = false;
            const int porta = linha.split(u':', Qt::SkipEmptyParts).last().toInt(&ok);
            QList<int> &lista = portas[*atual];
            if (ok && !lista.contains(porta))
                lista.append(porta);
        }
    }
    return portas;
}

std::optional<qint32> pidDe(const QJsonValue &valor)
{
    if (!valor.isDouble())
        return std::nullopt;
    const double d = valor.toDouble();
    if (std::trunc(d) != d || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(d);
}

QString textoDoProcessoOu(const QJsonObject &o, const char *chave, const QString &padrao)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString() : padrao;
}

QPair<QString, QString>
doProjeto(const QList<QJsonObject> &brutos, const QString &pasta, const QString &nome)
{
    for (const QJsonObject &p : brutos) {
        const QJsonValue pastaDaEntrada = p.value(QLatin1String("directory"));
        if (pastaDaEntrada.isString() && pastaDaEntrada.toString() == pasta)
            return {textoDoProcessoOu(p, "name", nome), textoDoProcessoOu(p, "icon", QString())};
    }
    return {nome, QString()};
}

} // namespace

std::optional<QUrl> ProcessoDeAgente::endereco() const
{
    if (portas.isEmpty())
        return std::nullopt;
    return QUrl(QStringLiteral("http://localhost:") + QString::number(portas.first()));
}

QString ProcessoDeAgente::programa() const
{
    const QStringList pecas = comando.split(u' ', Qt::SkipEmptyParts);
    if (pecas.isEmpty())
        return {};
    return QFileInfo(pecas.first()).fileName();
}

std::optional<QString> ServicosPadraoDosProcessos::rodar(const QString &programa,
                                                         const QStringList &args)
{
    return rodarPrograma(programa, args);
}

QList<QJsonObject> ServicosPadraoDosProcessos::canais()
{
    return Canal::estado();
}

QList<QJsonObject> ServicosPadraoDosProcessos::projetos()
{
    return ListaDeProjetos::brutos();
}

QString ServicosPadraoDosProcessos::proc()
{
    return QStringLiteral("/proc");
}

QStringList ServicosPadraoDosProcessos::lsof()
{
    return {QStringLiteral("/usr/sbin/lsof"), QStringLiteral("/usr/bin/lsof")};
}

bool ServicosPadraoDosProcessos::sinalizar(qint32 pid, int sinal)
{
    return ::kill(pid_t(pid), sinal) == 0;
}

void ServicosPadraoDosProcessos::abrirEndereco(const QUrl &url)
{
    DesktopOpener::open(url);
}

void ServicosPadraoDosProcessos::bipe()
{
    Bipe::tocar();
}

void ServicosPadraoDosProcessos::depois(std::chrono::milliseconds espera,
                                        std::function<void()> acao)
{
    // The model's actions hold it weakly, so a plain timer is context enough.
    QTimer::singleShot(espera, std::move(acao));
}

ProcessosDosAgentes::ProcessosDosAgentes()
    : ProcessosDosAgentes(std::make_shared<ServicosPadraoDosProcessos>())
{}

ProcessosDosAgentes::ProcessosDosAgentes(std::shared_ptr<ServicosDosProcessos> servicos,
                                         QObject *parent)
    : QObject(parent)
    , m_servicos(std::move(servicos))
    , m_conhecidos(std::make_shared<Conhecidos>())
{}

ProcessosDosAgentes::~ProcessosDosAgentes()
{
    // The scan runs on the sources it was given; it must not outlive their owner. It is bounded
    // by the programs' time limit.
    m_leitura.waitForFinished();
}

ProcessosDosAgentes &ProcessosDosAgentes::shared()
{
    // Never destroyed: it remembers the orphans for the life of the application.
    static auto *const instancia = new ProcessosDosAgentes();
    return *instancia;
}

bool ProcessosDosAgentes::ehInfra(const QString &comando)
{
    const QString c = comando.toLower();
    static const QStringList palavras{QStringLiteral("caffeinate"),
                                      QStringLiteral("mcp"),
                                      QStringLiteral("/canal/"),
                                      QStringLiteral("/bin/ps"),
                                      QStringLiteral("sourcekit-lsp"),
                                      QStringLiteral("typescript-language-server"),
                                      QStringLiteral("pyright"),
                                      QStringLiteral("gopls"),
                                      QStringLiteral("rust-analyzer"),
                                      QStringLiteral("vscode-json-language"),
                                      QStringLiteral("lsp")};
    if (c.startsWith(QLatin1String("ps ")))
        return true;
    return std::any_of(
        palavras.cbegin(), palavras.cend(), [&c](const QString &p) { return c.contains(p); });
}

QList<ProcessoDeAgente> ProcessosDosAgentes::ler(FontesDosProcessos &fontes, Conhecidos &conhecidos)
{
    QHash<qint32, Linha> tabela;
    const QString ps = fontes
                           .rodar(QStringLiteral("/bin/ps"),
                                  {QStringLiteral("-axo"),
                                   QStringLiteral("pid=,ppid=,etime=,%cpu=,rss=,command=")})
                           .value_or(QString());
    for (const QString &texto : ps.split(u'\n', Qt::SkipEmptyParts)) {
        if (const auto linha = linhaDoPs(texto))
            tabela.insert(linha->pid, *linha);
    }
    QHash<qint32, QList<qint32>> filhos;
    for (const Linha &l : std::as_const(tabela))
        filhos[l.ppid].append(l.pid);

    // Who is listed, under which project, before the ports are looked up for them.
    struct Achado
    {
        qint32 pid;
        QPair<QString, QString> projeto;
        bool orfao;
    };
    QList<Achado> achados;
    QSet<qint32> listados;
    const QList<QJsonObject> brutos = fontes.projetos();
    for (const QJsonObject &canal : fontes.canais()) {
        const auto agente = pidDe(canal.value(QLatin1String("pid")));
        if (!agente || !tabela.contains(*agente))
            continue;
        const auto projeto = doProjeto(brutos,
                                       textoDoProcessoOu(canal, "pasta", QString()),
                                       textoDoProcessoOu(canal, "projeto", QStringLiteral("?")));
        QList<qint32> pilha = filhos.value(*agente);
        while (!pilha.isEmpty()) {
            const qint32 pid = pilha.takeLast();
            pilha += filhos.value(pid);
            const auto linha = tabela.constFind(pid);
            // Tooling is left out, but what it started is still walked.
            if (linha == tabela.constEnd() || ehInfra(linha->comando) || listados.contains(pid))
                continue;
            listados.insert(pid);
            conhecidos.insert(pid, projeto);
            achados.append({pid, projeto, false});
        }
    }
    for (auto it = conhecidos.begin(); it != conhecidos.end();) {
        if (listados.contains(it.key())) {
            ++it;
        } else if (tabela.contains(it.key())) {
            achados.append({it.key(), it.value(), true});
            ++it;
        } else {
            it = conhecidos.erase(it);
        }
    }

    QList<qint32> pids;
    for (const Achado &a : std::as_const(achados))
        pids.append(a.pid);
    std::optional<QHash<qint32, QList<int>>> portas;
    for (const QString &lsof : fontes.lsof()) {
        if (const auto saida = fontes.rodar(lsof,
                                            {QStringLiteral("-nP"),
                                             QStringLiteral("-iTCP"),
                                             QStringLiteral("-sTCP:LISTEN"),
                                             QStringLiteral("-F"),
                                             QStringLiteral("pn")})) {
            portas = portasDoLsof(*saida);
            break;
        }
    }
    // Without lsof the kernel's own tables tell the same.
    if (!portas)
        portas = Platform::Processes::listeningPorts(pids, fontes.proc());

    QList<ProcessoDeAgente> lista;
    for (const Achado &a : std::as_const(achados)) {
        const Linha &l = tabela[a.pid];
        ProcessoDeAgente p;
        p.pid = a.pid;
        p.projeto = a.projeto.first;
        p.icone = a.projeto.second;
        p.comando = l.comando;
        p.tempo = l.tempo;
        p.cpu = l.cpu;
        p.memoriaMB = l.rss / 1024;
        p.portas = portas->value(a.pid);
        std::sort(p.portas.begin(), p.portas.end());
        p.orfao = a.orfao;
        p.inicio = Platform::Processes::startTime(a.pid, fontes.proc());
        lista.append(p);
    }

    // Names equal but for letter case keep their order; within one name, ascending pids.
    QHash<QString, int> primeiraVez;
    for (int i = 0; i < lista.size(); ++i)
        primeiraVez.insert(lista.at(i).projeto, qMin(primeiraVez.value(lista.at(i).projeto, i), i));
    std::stable_sort(lista.begin(),
                     lista.end(),
                     [&primeiraVez](const ProcessoDeAgente &a, const ProcessoDeAgente &b) {
                         const int c = Utils::Strings::compareLocalizedCaseInsensitive(a.projeto,
                                                                                       b.projeto);
                         if (c != 0)
                             return c < 0;
                         if (a.projeto != b.projeto)
                             return primeiraVez.value(a.projeto) < primeiraVez.value(b.projeto);
                         return a.pid < b.pid;
                     });
    return lista;
}

void ProcessosDosAgentes::comecar()
{
    atualizar();
    parar();
    m_relogio = new QTimer(this);
    m_relogio->setInterval(kIntervalo);
    connect(m_relogio, &QTimer::timeout, this, &ProcessosDosAgentes::atualizar);
    m_relogio->start();
}

void ProcessosDosAgentes::parar()
{
    if (!m_relogio)
        return;
    m_relogio->stop();
    m_relogio->deleteLater();
    m_relogio = nullptr;
}

bool ProcessosDosAgentes::vigiando() const
{
    return m_relogio != nullptr;
}

void ProcessosDosAgentes::atualizar()
{
    if (m_lendo)
        return;
    m_lendo = true;
    auto *vigia = new QFutureWatcher<QList<ProcessoDeAgente>>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
        aplicar(vigia->result());
        vigia->deleteLater();
    });
    // One scan at a time is what keeps the shared memory of the scans to one thread.
    m_leitura = QtConcurrent::run(
        [servicos = m_servicos, conhecidos = m_conhecidos] { return ler(*servicos, *conhecidos); });
    vigia->setFuture(m_leitura);
}

void ProcessosDosAgentes::aplicar(const QList<ProcessoDeAgente> &lista)
{
    const std::optional<ProcessoDeAgente> antes = atual();
    m_processos = lista;
    int indice = -1;
    if (antes) {
        for (int i = 0; i < m_processos.size(); ++i) {
            if (m_processos.at(i).pid == antes->pid)
                indice = i;
        }
    }
    m_emFoco = indice >= 0 ? indice : qMax(0, qMin(m_emFoco, int(m_processos.size()) - 1));
    m_lidoEm = QDateTime::currentDateTime();
    m_lendo = false;
    emit mudou();
}

std::optional<ProcessoDeAgente> ProcessosDosAgentes::atual() const
{
    if (m_emFoco < 0 || m_emFoco >= m_processos.size())
        return std::nullopt;
    return m_processos.at(m_emFoco);
}

void ProcessosDosAgentes::setEmFoco(int indice)
{
    if (m_emFoco == indice)
        return;
    m_emFoco = indice;
    emit mudou();
}

void ProcessosDosAgentes::desistir()
{
    m_confirmando.reset();
    m_aviso.reset();
    emit mudou();
}

void ProcessosDosAgentes::avisar(const std::optional<QString> &texto)
{
    m_aviso = texto;
    emit mudou();
}

void ProcessosDosAgentes::mover(int passo)
{
    if (m_processos.isEmpty())
        return;
    m_emFoco = qBound(0, m_emFoco + passo, int(m_processos.size()) - 1);
    m_confirmando.reset();
    emit mudou();
}

void ProcessosDosAgentes::abrir()
{
    const auto p = atual();
    if (!p) {
        m_servicos->bipe();
        return;
    }
    const auto endereco = p->endereco();
    if (!endereco) {
        m_servicos->bipe();
        avisar(::tr(QStringLiteral("%@ não escuta porta nenhuma — não há o que abrir."),
                    p->programa()));
        return;
    }
    m_servicos->abrirEndereco(*endereco);
    avisar(::tr(QStringLiteral("Abrindo %@."), endereco->toString()));
}

void ProcessosDosAgentes::encerrar()
{
    const auto p = atual();
    if (!p) {
        m_servicos->bipe();
        return;
    }
    if (m_confirmando != p->pid) {
        m_confirmando = p->pid;
        avisar(::tr(QStringLiteral("d de novo encerra %@ (pid %@) · esc desiste"),
                    p->programa(),
                    QString::number(p->pid)));
        return;
    }
    m_confirmando.reset();
    // The list is seconds old, and a pid the kernel reused belongs to another program.
    const auto inicio = Platform::Processes::startTime(p->pid, m_servicos->proc());
    const auto comando = Platform::Processes::commandLine(p->pid, m_servicos->proc());
    if (!inicio || inicio != p->inicio || comando != p->comando) {
        m_servicos->bipe();
        avisar(::tr(QStringLiteral("%@ já não é o mesmo processo — nada enviado."), p->programa()));
        return;
    }
    const bool forcar = m_processosForcaveis.contains(p->pid);
    m_servicos->sinalizar(p->pid, forcar ? SIGKILL : SIGTERM);
    Log::write(QStringLiteral("processos: ")
               + (forcar ? QStringLiteral("SIGKILL") : QStringLiteral("SIGTERM"))
               + QStringLiteral(" em ") + QString::number(p->pid) + QStringLiteral(" (")
               + p->programa() + QStringLiteral(", ") + p->projeto + QLatin1Char(')'));
    avisar(forcar ? ::tr(QStringLiteral("%@ forçado a sair."), p->programa())
                  : ::tr(QStringLiteral("Pedido para %@ sair (SIGTERM)."), p->programa()));
    m_processosForcaveis.remove(p->pid);
    const QPointer<ProcessosDosAgentes> self(this);
    const qint32 pid = p->pid;
    const QString programa = p->programa();
    m_servicos->depois(kIntervalo, [self, pid, programa] {
        if (!self)
            return;
        if (self->m_servicos->sinalizar(pid, 0)) {
            self->m_processosForcaveis.insert(pid);
            self->avisar(::tr(QStringLiteral("%@ ainda está vivo — d d de novo força (SIGKILL)."),
                              programa));
        }
        self->atualizar();
    });
}
