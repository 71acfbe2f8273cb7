#include "base/sync/Sincronia.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/core/QuandoPronto.h"
#include "base/net/StatusDaResposta.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ArquivosLocais.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Cifra.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "platform/UserDefaults.h"

namespace {

const QString kSincronizarCifrado = QStringLiteral("sincronizarCifrado");
const QString kRecifrarTudo = QStringLiteral("recifrarTudo");
const QString kSincronizarReferencias = QStringLiteral("sincronizarReferencias");

bool preferenciaLigada(const QString &chave)
{
    return UserDefaults::value(chave).toBool();
}

// The key of the keychain, read on a worker: the keychain may block.
QFuture<std::optional<QByteArray>> lerChaveAoFundo()
{
    return QtConcurrent::run([]() -> std::optional<QByteArray> {
        if (const auto chave = ChaveDaSincronia::ler())
            return chave->first;
        return std::nullopt;
    });
}

// Runs a step of the round's file work (reading, decoding and comparing the synced files,
// writing them and the state) on the shared pool, and `depois` with its result back on the
// engine's thread: a home of thousands of tasks makes each of them tens of milliseconds. The
// round waits for the step meanwhile, so nothing else touches the round's data.
template <typename Passo, typename Depois>
void aoFundo(QObject *motor, Passo &&passo, Depois &&depois)
{
    Utils::Async::quandoPronto(
        motor, QtConcurrent::run(std::forward<Passo>(passo)), std::forward<Depois>(depois));
}

std::optional<qint64> inteiroDaResposta(const QJsonValue &valor)
{
    if (!valor.isDouble() || valor.toDouble() != double(valor.toInteger()))
        return std::nullopt;
    return valor.toInteger();
}

} // namespace

struct Sincronia::Rodada
{
    Credenciais credenciais;
    std::function<void(const Result<void> &)> pronto;
    Estado estado;
    std::optional<QByteArray> chaveDeLeitura;
    std::optional<QByteArray> chaveDeSelar;
    QList<NucleoDaSincronia::Mudanca> mudancas;
    qsizetype enviados = 0;
    int recebidos = 0;
};

namespace {

class RelogioDaParede final : public Sincronia::Relogio
{
public:
    // What is scheduled holds the engine weakly, so a plain timer is context enough.
    void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        QTimer::singleShot(espera, std::move(fazer));
    }
    QDateTime agora() override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace

Sincronia::Sincronia(std::shared_ptr<Relogio> relogio, QObject *parent)
    : QObject(parent)
    , m_relogioDoMotor(relogio ? std::move(relogio) : std::make_shared<RelogioDaParede>())
{}

Sincronia::~Sincronia()
{
    if (!m_relogio)
        return;
    // The hooks point at this engine.
    CaixaDeTarefas::aoGravar = {};
    ListaDeProjetos::aoGravar = {};
    Etiquetas::aoGravar = {};
    ReferenciasLocais::aoMudar = {};
}

Sincronia &Sincronia::shared()
{
    static Sincronia *sincronia = new Sincronia({}, QCoreApplication::instance());
    return *sincronia;
}

QDateTime Sincronia::agora() const
{
    return m_relogioDoMotor->agora();
}

void Sincronia::iniciar()
{
    if (m_relogio) {
        cutucar(true);
        return;
    }
    const bool ilegivel = Credenciais::avisarSeIlegivel(QStringLiteral("sincronia")).has_value();
    if (!Credenciais::ler() && !fonteDaConta()->sessao()) {
        if (!ilegivel)
            Log::write(QStringLiteral(
                "sincronia: sem conta e sem syncToken em inbox.json — desligada até entrar"));
        return;
    }
    instalarGanchos();
    m_relogio = new QTimer(this);
    m_relogio->setInterval(kIntervaloMs);
    connect(m_relogio, &QTimer::timeout, this, [this] { cutucar(true); });
    m_relogio->start();
    Log::write(QStringLiteral("sincronia: ligada"));
    cutucar(true);
}

void Sincronia::instalarGanchos()
{
    Sincronia *const motor = this;
    // May run on any thread; the engine's own writes start nothing.
    const auto cutucao = [motor] {
        if (aplicando)
            return;
        QMetaObject::invokeMethod(
            motor, [motor] { motor->cutucar(false); }, Qt::QueuedConnection);
    };
    CaixaDeTarefas::aoGravar = cutucao;
    ListaDeProjetos::aoGravar = cutucao;
    Etiquetas::aoGravar = cutucao;
    ReferenciasLocais::aoMudar = [cutucao] {
        if (preferenciaLigada(kSincronizarReferencias))
            cutucao();
    };
}

void Sincronia::cutucar(bool agora)
{
    const quint64 geracao = ++m_geracaoDaEspera;
    const QPointer<Sincronia> self(this);
    if (agora) {
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->rodar();
            },
            Qt::QueuedConnection);
        return;
    }
    m_relogioDoMotor->agendar(kQuieto, [self, geracao] {
        if (self && self->m_geracaoDaEspera == geracao)
            self->rodar();
    });
}

void Sincronia::rodar(std::function<void()> feito)
{
    const QPointer<Sincronia> self(this);
    Credenciais::obter([self, feito](const std::optional<Credenciais> &credenciais) {
        if (!self)
            return;
        if (!credenciais || self->m_rodando) {
            if (credenciais)
                self->m_deNovo = true;
            if (feito)
                feito();
            return;
        }
        self->m_rodando = true;
        emit self->rodadaComecou();
        self->rodada(*credenciais,
                     [self, feito, conta = credenciais->conta](const Result<void> &r) {
                         if (!self)
                             return;
                         if (r.ok()) {
                             if (!self->m_ultimoErro.isEmpty()) {
                                 Log::write(QStringLiteral("sincronia: voltou"));
                                 self->m_ultimoErro.clear();
                             }
                         } else {
                             if (r.message() != self->m_ultimoErro) {
                                 Log::write(QStringLiteral("sincronia: falhou — ") + r.message());
                                 self->m_ultimoErro = r.message();
                             }
                             if (statusHttp(r.error()) == 401 && conta)
                                 fonteDaConta()->tokenValido(true, [](const Result<QString> &) {});
                         }
                         self->m_rodando = false;
                         if (self->m_deNovo) {
                             self->m_deNovo = false;
                             self->cutucar(false);
                         }
                         emit self->rodadaTerminou();
                         if (feito)
                             feito();
                     });
    });
}

void Sincronia::rodada(const Credenciais &credenciais,
                       std::function<void(const Result<void> &)> pronto)
{
    auto r = std::make_shared<Rodada>();
    r->credenciais = credenciais;
    r->pronto = std::move(pronto);
    aoFundo(this, &Estado::ler, [this, r](const Result<Estado> &estado) {
        if (!estado) {
            concluir(r, falha(Falha::arquivoIlegivel, estado.message()));
            return;
        }
        r->estado = estado.value();
        passoDaConta(r);
    });
}

void Sincronia::passoDaConta(const RodadaPtr &r)
{
    if (!r->credenciais.conta) {
        passoDaChave(r);
        return;
    }
    conferirConta(*r->credenciais.conta,
                  r->estado,
                  r->credenciais,
                  this,
                  [this, r](const Result<void> &conferida) {
                      if (!conferida)
                          concluir(r, conferida);
                      else
                          passoDaChave(r);
                  });
}

void Sincronia::passoDaChave(const RodadaPtr &r)
{
    Utils::Async::quandoPronto(
        this, lerChaveAoFundo(), [this, r](const std::optional<QByteArray> &chave) {
            if (chave) {
                depoisDaChave(r, chave);
                return;
            }
            prepararChave(r->credenciais, [this, r](const Result<void> &preparada) {
                if (!preparada) {
                    concluir(r, preparada);
                    return;
                }
                Utils::Async::quandoPronto(
                    this, lerChaveAoFundo(), [this, r](const std::optional<QByteArray> &lida) {
                        depoisDaChave(r, lida);
                    });
            });
        });
}

void Sincronia::depoisDaChave(const RodadaPtr &r, const std::optional<QByteArray> &chave)
{
    r->chaveDeLeitura = chave;
    const bool cifrado = preferenciaLigada(kSincronizarCifrado);
    if (cifrado && !chave) {
        concluir(r, falha(Falha::semChave));
        return;
    }
    if (cifrado)
        r->chaveDeSelar = chave;
    passoLocal(r);
}

void Sincronia::passoLocal(const RodadaPtr &r)
{
    // What the engine holds is read here; the files are read and compared beside.
    const QDateTime instante = agora();
    const bool comReferencias = preferenciaLigada(kSincronizarReferencias);
    const std::optional<NucleoDaSincronia::Tempos> semNadaDesde = m_semNadaLocalDesde;
    struct Local
    {
        Result<QList<NucleoDaSincronia::Mudanca>> mudancas;
        NucleoDaSincronia::Tempos tempos;
        // Whether the files were compared (not skipped as unchanged since a quiet round).
        bool comparados = false;
    };
    const auto comparar = [r, instante, comReferencias, semNadaDesde]() -> Local {
        garantirIds();
        guardarCopiaInicialSePrecisar();

        const QString kReferencia = QStringLiteral("referencia");
        Local feito{QList<NucleoDaSincronia::Mudanca>(), ArquivosLocais::gravadosEm(instante)};
        std::optional<ReferenciasLocais::Leitura> referencias;
        if (comReferencias) {
            referencias = ReferenciasLocais::leituraAtual();
            if (referencias)
                feito.tempos.insert(kReferencia, referencias->mudouEm);
        }
        if (semNadaDesde && *semNadaDesde == feito.tempos)
            return feito;
        feito.comparados = true;
        const Result<ArquivosLocais> arquivos = ArquivosLocais::ler();
        if (!arquivos) {
            feito.mudancas = falha(Falha::arquivoIlegivel, arquivos.message());
            return feito;
        }
        NucleoDaSincronia::Entidades local = arquivos->retrato(r->estado.soltos).entidades;
        if (referencias)
            local.insert(kReferencia,
                         ReferenciasLocais::comOsIlegiveis(r->estado.entidades.value(kReferencia),
                                                           *referencias));
        else if (r->estado.entidades.contains(kReferencia))
            local.insert(kReferencia, r->estado.entidades.value(kReferencia));
        else
            local.remove(kReferencia);
        feito.mudancas = NucleoDaSincronia::diferenca(r->estado.entidades,
                                                      local,
                                                      feito.tempos,
                                                      &NucleoDaSincronia::novoIdDeMudanca,
                                                      [instante] { return instante; });
        return feito;
    };
    aoFundo(this, comparar, [this, r](const Local &feito) {
        if (!feito.mudancas) {
            concluir(r, feito.mudancas.error());
            return;
        }
        r->mudancas = feito.mudancas.value();
        if (feito.comparados) {
            if (r->mudancas.isEmpty())
                m_semNadaLocalDesde = feito.tempos;
            else
                m_semNadaLocalDesde.reset();
        }
        enviarLote(r, 0);
    });
}

void Sincronia::enviarLote(const RodadaPtr &r, qsizetype inicio)
{
    if (inicio >= r->mudancas.size()) {
        passoDeRecifrar(r);
        return;
    }
    const QList<NucleoDaSincronia::Mudanca> lote = r->mudancas.mid(inicio, kLote);
    const auto selar = [lote, chave = r->chaveDeSelar]() -> Result<QJsonArray> {
        QJsonArray corpo;
        for (const NucleoDaSincronia::Mudanca &mudanca : lote) {
            const Result<QJsonObject> escrita = json(mudanca, chave);
            if (!escrita)
                return escrita.error();
            corpo.append(escrita.value());
        }
        return corpo;
    };
    aoFundo(this, selar, [this, r, lote, inicio](const Result<QJsonArray> &corpo) {
        if (!corpo) {
            concluir(r, corpo.error());
            return;
        }
        pedir(r->credenciais,
              QStringLiteral("mudancas"),
              QJsonObject{{QStringLiteral("mudancas"), corpo.value()}},
              this,
              [this, r, lote, inicio](const Result<QJsonObject> &resposta) {
                  if (!resposta) {
                      concluir(r, resposta.error());
                      return;
                  }
                  aoFundo(
                      this,
                      [r, lote, resposta = resposta.value()] {
                          return aceitarEnviados(r, lote, resposta);
                      },
                      [this, r, lote, inicio](const Result<void> &aceitos) {
                          if (!aceitos)
                              concluir(r, aceitos);
                          else
                              enviarLote(r, inicio + lote.size());
                      });
              });
    });
}

Result<void> Sincronia::aceitarEnviados(const RodadaPtr &r,
                                        const QList<NucleoDaSincronia::Mudanca> &lote,
                                        const QJsonObject &resposta)
{
    const QJsonValue aplicadas = resposta.value(QLatin1String("aplicadas"));
    const QJsonArray lista = aplicadas.toArray();
    bool formaCerta = aplicadas.isArray() && lista.size() == lote.size();
    for (const QJsonValue item : lista)
        formaCerta = formaCerta && item.isObject();
    if (!formaCerta)
        return falha(Falha::respostaEstranha);
    Estado estado = r->estado;
    QList<ItemRemoto> atuais;
    for (qsizetype i = 0; i < lote.size(); ++i) {
        const NucleoDaSincronia::Mudanca &mudanca = lote.at(i);
        auto &doTipo = estado.entidades[mudanca.entidade];
        std::optional<QJsonObject> antes;
        if (doTipo.contains(mudanca.entidadeId))
            antes = doTipo.value(mudanca.entidadeId);
        if (const auto depois = NucleoDaSincronia::aplicar(mudanca, antes))
            doTipo.insert(mudanca.entidadeId, *depois);
        else
            doTipo.remove(mudanca.entidadeId);
        const QJsonObject aplicada = lista.at(i).toObject();
        const QJsonValue efeito = aplicada.value(QLatin1String("efeito"));
        const QJsonValue atual = aplicada.value(QLatin1String("atual"));
        if (efeito.isBool() && !efeito.toBool() && atual.isObject()) {
            const Result<ItemRemoto> item = ItemRemoto::de(atual.toObject(), r->chaveDeLeitura);
            if (!item)
                return item.error();
            atuais.append(item.value());
        }
    }
    const Result<int> aplicados
        = atuais.isEmpty() ? Result<int>(0) : aplicarRemotos(atuais, estado);
    r->estado = estado;
    r->enviados += lote.size();
    if (const Result<void> gravado = r->estado.gravar(); !gravado)
        return gravado;
    if (!aplicados)
        return aplicados.error();
    return Result<void>::success();
}

void Sincronia::passoDeRecifrar(const RodadaPtr &r)
{
    if (!preferenciaLigada(kRecifrarTudo) || !r->chaveDeSelar) {
        puxar(r);
        return;
    }
    recifrar(r->credenciais, *r->chaveDeSelar, [this, r](const Result<void> &recifrado) {
        if (!recifrado)
            concluir(r, recifrado);
        else
            puxar(r);
    });
}

void Sincronia::puxar(const RodadaPtr &r)
{
    const qint64 cursor = r->estado.cursor;
    pedir(r->credenciais,
          QStringLiteral("mudancas?desde=%1&limite=%2")
              .arg(QString::number(cursor), QString::number(kLote)),
          std::nullopt,
          this,
          [this, r, cursor](const Result<QJsonObject> &resposta) {
              if (!resposta) {
                  concluir(r, resposta.error());
                  return;
              }
              aoFundo(
                  this,
                  [r, cursor, resposta = resposta.value()] {
                      return aceitarPuxados(r, cursor, resposta);
                  },
                  [this, r](const Puxados &puxados) {
                      if (puxados.chegaram)
                          m_semNadaLocalDesde.reset();
                      if (!puxados.resultado)
                          concluir(r, puxados.resultado);
                      else if (puxados.mais)
                          puxar(r);
                      else
                          concluir(r, Result<void>::success());
                  });
          });
}

Sincronia::Puxados
Sincronia::aceitarPuxados(const RodadaPtr &r, qint64 cursor, const QJsonObject &resposta)
{
    Puxados puxados;
    const QJsonValue itens = resposta.value(QLatin1String("itens"));
    QList<QJsonObject> objetos;
    for (const QJsonValue item : itens.toArray()) {
        if (!item.isObject()) {
            objetos.clear();
            break;
        }
        objetos.append(item.toObject());
    }
    QList<ItemRemoto> remotos;
    for (const QJsonObject &objeto : std::as_const(objetos)) {
        const Result<ItemRemoto> item = ItemRemoto::de(objeto, r->chaveDeLeitura);
        if (!item) {
            puxados.resultado = item.error();
            return puxados;
        }
        remotos.append(item.value());
    }
    if (!remotos.isEmpty()) {
        puxados.chegaram = true;
        const Result<int> aplicados = aplicarRemotos(remotos, r->estado);
        if (!aplicados) {
            // The cursor stays before these items, so they come again next round.
            // The bases of the kinds that were written moved: keep them.
            const Result<void> gravado = r->estado.gravar();
            puxados.resultado = !gravado ? gravado : Result<void>(aplicados.error());
            return puxados;
        }
        r->recebidos += aplicados.value();
    }
    const qint64 novo = inteiroDaResposta(resposta.value(QLatin1String("cursor"))).value_or(cursor);
    const bool mudou = !remotos.isEmpty() || novo != cursor;
    if (mudou) {
        r->estado.cursor = novo;
        if (const Result<void> gravado = r->estado.gravar(); !gravado) {
            puxados.resultado = gravado;
            return puxados;
        }
    }
    const QJsonValue mais = resposta.value(QLatin1String("mais"));
    // A page that moved nothing ends the pull even when the server says "more".
    puxados.mais = mais.isBool() && mais.toBool() && mudou;
    return puxados;
}

void Sincronia::concluir(const RodadaPtr &r, const Result<void> &resultado)
{
    if (resultado.ok() && (r->enviados > 0 || r->recebidos > 0))
        Log::write(QStringLiteral("sincronia: ↑%1 ↓%2 · cursor %3")
                       .arg(QString::number(r->enviados),
                            QString::number(r->recebidos),
                            QString::number(r->estado.cursor)));
    if (r->pronto)
        r->pronto(resultado);
}

// ---- the relay of outside changes -----------------------------------------------------------

namespace {

QJsonObject erroDoRelay(const QString &texto)
{
    return QJsonObject{{QStringLiteral("error"), texto}};
}

// Every field of each record's "campos" sealed, nulls kept; the entity of the first record
// whose field cannot be sealed otherwise.
Result<QJsonArray> selarDeFora(const QJsonArray &mudancas, const QByteArray &chave)
{
    QJsonArray seladas;
    for (const QJsonValue &valor : mudancas) {
        QJsonObject mudanca = valor.toObject();
        const QJsonValue campos = mudanca.value(u"campos");
        if (campos.isObject()) {
            QJsonObject selados = campos.toObject();
            for (auto it = selados.begin(); it != selados.end(); ++it) {
                if (it.value().isNull())
                    continue;
                const Result<QString> selado = Cifra::cifrar(it.value(), chave);
                if (!selado) {
                    const QJsonValue entidade = mudanca.value(u"entidade");
                    return Error{0,
                                 entidade.isUndefined()
                                     ? QStringLiteral("?")
                                     : (entidade.isString()
                                            ? entidade.toString()
                                            : QString::fromUtf8(QJsonDocument(QJsonArray{entidade})
                                                                    .toJson(QJsonDocument::Compact))
                                                  .mid(1)
                                                  .chopped(1))};
                }
                it.value() = selado.value();
            }
            mudanca.insert(QStringLiteral("campos"), selados);
        }
        seladas.append(mudanca);
    }
    return seladas;
}

} // namespace

void Sincronia::enviarDeFora(const QJsonArray &mudancas, AoRelatar pronto)
{
    const QPointer<Sincronia> self(this);
    Credenciais::obter([self, mudancas, pronto](const std::optional<Credenciais> &credenciais) {
        if (!self)
            return;
        if (!credenciais) {
            pronto(StatusDaResposta::indisponivel,
                   erroDoRelay(QStringLiteral(
                       "sincronia desligada neste computador (sem conta e sem syncToken)")));
            return;
        }
        if (mudancas.isEmpty() || mudancas.size() > kLote) {
            pronto(StatusDaResposta::pedidoRuim,
                   erroDoRelay(QStringLiteral("mudancas: de 1 a 500")));
            return;
        }
        if (!preferenciaLigada(kSincronizarCifrado)) {
            self->relatarDeFora(*credenciais, mudancas, false, pronto);
            return;
        }
        Utils::Async::quandoPronto(
            self.data(),
            lerChaveAoFundo(),
            [self, credenciais, mudancas, pronto](const std::optional<QByteArray> &chave) {
                if (!chave) {
                    pronto(StatusDaResposta::conflito,
                           erroDoRelay(falha(Falha::semChave).message));
                    return;
                }
                const Result<QJsonArray> seladas = selarDeFora(mudancas, *chave);
                if (!seladas) {
                    pronto(StatusDaResposta::pedidoRuim,
                           erroDoRelay(QStringLiteral("campo que não vira JSON em ")
                                       + seladas.message()));
                    return;
                }
                self->relatarDeFora(*credenciais, seladas.value(), true, pronto);
            });
    });
}

void Sincronia::relatarDeFora(const Credenciais &credenciais,
                              const QJsonArray &mudancas,
                              bool cifradas,
                              AoRelatar pronto)
{
    const QPointer<Sincronia> self(this);
    const qsizetype quantas = mudancas.size();
    pedir(credenciais,
          QStringLiteral("mudancas"),
          QJsonObject{{QStringLiteral("mudancas"), mudancas}},
          this,
          [self, quantas, cifradas, pronto](const Result<QJsonObject> &resposta) {
              if (!resposta) {
                  const std::optional<int> status = statusHttp(resposta.error());
                  pronto(status == 400 ? StatusDaResposta::pedidoRuim
                                       : StatusDaResposta::gatewayRuim,
                         erroDoRelay(QStringLiteral("servidor: ") + resposta.message()));
                  return;
              }
              Log::write(QStringLiteral("sincronia: mudanças de agente pela API local: ")
                         + QString::number(quantas)
                         + (cifradas ? QStringLiteral(", cifradas") : QString()));
              if (self)
                  self->cutucar(true);
              pronto(StatusDaResposta::ok, resposta.value());
          });
}
