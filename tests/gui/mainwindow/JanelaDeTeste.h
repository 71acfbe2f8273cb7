#pragma once

#include <optional>

#include <QStringList>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/core/FileIO.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/keys/DespachoDeTeclas.h"
#include "gui/widgets/Tecla.h"
#include "support/PortasDeTeste.h"
#include "support/TestHome.h"

// Records what the keys call; the model's operations still run, the outside ones do not.
class AcoesGravadas final : public AcoesDaJanela
{
public:
    using AcoesDaJanela::AcoesDaJanela;

    QStringList chamadas;
    bool vim = false;
    MarcaDoProjeto::Tipo tipo = MarcaDoProjeto::Tipo::checklist;

    bool vimLigado() const override { return vim; }
    MarcaDoProjeto::Tipo tipoDoProjeto(const QString &) const override { return tipo; }
    void abrirFlags(const std::optional<AlvoDaFlag> &alvo) override
    {
        chamadas.append(
            QStringLiteral("abrirFlags(%1)").arg(alvo ? alvo->chave : QStringLiteral("nil")));
    }
    void log(const QString &linha) override { linhas.append(linha); }
    QStringList linhas;
    QList<QUrl> areaDeTransferencia;
    QList<QUrl> anexosNaAreaDeTransferencia() const override { return areaDeTransferencia; }
    bool inbox = false;
    bool inboxConfigurado() const override { return inbox; }

protected:
    void anotar(const QString &operacao) override { chamadas.append(operacao); }
    void pendente(const QString &, const QString &operacao) override { chamadas.append(operacao); }
};

class TecladoFalso final : public Teclado
{
public:
    bool texto = false;
    CampoVim *vim = nullptr;
    int limpezas = 0;
    int quebras = 0;

    bool textoNoTeclado() const override { return texto || vim; }
    CampoVim *campoVim() const override { return vim; }
    void limparTeclado() override
    {
        ++limpezas;
        texto = false;
        vim = nullptr;
    }
    void inserirQuebraDeLinha() override { ++quebras; }
    qint64 numeroDaJanela() const override { return 7; }
};

inline ThreadDeDemandas threadDeTeste(const QString &chave,
                                      const QString &projeto,
                                      const QString &origem = QStringLiteral("voz"),
                                      int minutosAtras = 0)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = QStringLiteral("Título de ") + chave;
    t.projeto = projeto;
    t.origem = origem;
    t.abertaEm = QDateTime::currentDateTimeUtc().addSecs(-3600 - minutosAtras * 60);
    t.ultimaEm = QDateTime::currentDateTimeUtc().addSecs(-minutosAtras * 60);
    Demanda d;
    d.chave = chave + QStringLiteral(".1");
    d.referencia = d.chave;
    d.em = t.abertaEm;
    d.texto = QStringLiteral("pedido");
    d.estado = EstadoDemanda::emRevisao;
    t.demandas = {d};
    return t;
}

// Whether a line of the application log written so far contains the text.
inline bool noLog(const QString &texto)
{
    Log::flush();
    const auto lido = Utils::IO::readFile(Log::caminho());
    return lido && QString::fromUtf8(*lido).contains(texto);
}

// One model, its recorded actions, a fake keyboard and the dispatcher over them.
class JanelaDeTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        DemandsModel::Ambiente ambiente;
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("a"); };
        ambiente.agora = relogio;
        ambiente.milissegundos = milissegundos;
        ambiente.agendar = agendar;
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
        modelo = std::make_unique<DemandsModel>(false, portas, ambiente);
        acoes = std::make_unique<AcoesGravadas>(*modelo);
        despacho = std::make_unique<DespachoDeTeclas>(*modelo, *acoes, teclado);
    }
    void TearDown() override { Bipe::definir({}); }

    void carregar(QList<ThreadDeDemandas> lista)
    {
        threads = std::move(lista);
        modelo->leitura().recarregar();
    }

    bool tratar(const Tecla &t) { return despacho->tratar(t); }
    bool letra(const QString &l) { return tratar(Tecla::letraSimples(l)); }
    bool codigo(int c, Tecla::Modificadores mods = {}) { return tratar(Tecla::de(c, {}, mods)); }
    static Tecla::Modificadores command(bool shift = false)
    {
        Tecla::Modificadores m;
        m.command = true;
        m.shift = shift;
        return m;
    }
    static Tecla::Modificadores control()
    {
        Tecla::Modificadores m;
        m.control = true;
        return m;
    }
    static Tecla::Modificadores shift()
    {
        Tecla::Modificadores m;
        m.shift = true;
        return m;
    }
    QStringList tomarChamadas()
    {
        const QStringList c = acoes->chamadas;
        acoes->chamadas.clear();
        return c;
    }

    TestHome home;
    // The model's clocks when a test sets them before SetUp; the real ones otherwise.
    std::function<QDateTime()> relogio;
    std::function<qint64()> milissegundos;
    // What the model runs later, when a test sets it before SetUp; real timers otherwise.
    std::function<std::shared_ptr<Adiado>(QObject *, int, std::function<void()>)> agendar;
    // Nothing a key opens reaches the desktop.
    AbridorDeTeste abridor;
    int bipes = 0;
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    std::unique_ptr<AcoesGravadas> acoes;
    TecladoFalso teclado;
    std::unique_ptr<DespachoDeTeclas> despacho;
};
