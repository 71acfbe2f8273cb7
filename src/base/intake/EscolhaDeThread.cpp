#include "base/intake/EscolhaDeThread.h"

#include <algorithm>

#include <QPointer>

#include "base/config/DateFormatter.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/history/DemandsStore.h"

EscolhaDeThreadModel::EscolhaDeThreadModel(Fonte fonte, QObject *parent)
    : QObject(parent)
    , m_fonte(fonte ? std::move(fonte) : Fonte(&DemandsStore::build))
{}

void EscolhaDeThreadModel::preparar(const QString &projeto, const QString &texto)
{
    m_projeto = projeto;
    m_texto = texto;
    m_destacada = 0;

    QList<ThreadDeDemandas> abertas;
    for (const ThreadDeDemandas &t : m_fonte()) {
        if (t.projeto == projeto && t.estado == EstadoDaThread::aberta)
            abertas << t;
    }
    std::stable_sort(abertas.begin(), abertas.end(), [](const auto &a, const auto &b) {
        if (a.manual() != b.manual())
            return a.manual();
        return a.ultimaEm > b.ultimaEm;
    });

    m_opcoes.clear();
    m_opcoes.append({std::nullopt,
                     ::tr(QStringLiteral("Criar uma timeline nova")),
                     ::tr(QStringLiteral("o assunto nasce com a primeira frase deste registro"))});
    const DateFormatter quando = DateFormatter::daInterface(QStringLiteral("dMMHHmm"));
    for (const ThreadDeDemandas &t :
         std::as_const(abertas).first(std::min<qsizetype>(abertas.size(), kMaximoDeThreads))) {
        QString detalhe = t.manual() ? ::tr(QStringLiteral("registro · ")) : QString();
        detalhe += trPlural(int(t.todas().size()),
                            QStringLiteral("%@ item · %@"),
                            QStringLiteral("%@ itens · %@"),
                            QString::number(t.todas().size()),
                        quando.string(t.ultimaEm.toLocalTime()));
        m_opcoes.append({t.chave, t.titulo, detalhe});
    }
    emit opcoesMudaram();
    emit destacadaMudou(m_destacada);
}

void EscolhaDeThreadModel::mover(int passo)
{
    if (m_opcoes.isEmpty())
        return;
    destacar(std::clamp(m_destacada + passo, 0, int(m_opcoes.size()) - 1));
}

void EscolhaDeThreadModel::destacar(int indice)
{
    if (indice < 0 || indice >= m_opcoes.size() || indice == m_destacada)
        return;
    m_destacada = indice;
    emit destacadaMudou(indice);
}

void EscolhaDeThreadModel::confirmar()
{
    if (m_destacada < 0 || m_destacada >= m_opcoes.size() || !aoEscolher)
        return;
    const auto escolher = aoEscolher;
    escolher(m_opcoes.at(m_destacada).chave);
}

EscolhaDeThreadController::EscolhaDeThreadController(EscolhaDeThreadModel::Fonte fonte,
                                                     QObject *parent)
    : QObject(parent)
    , m_modelo(std::move(fonte))
{}

void EscolhaDeThreadController::perguntar(const QString &projeto,
                                          const QString &texto,
                                          AoEscolher aoEscolher)
{
    Pergunta pergunta{projeto, texto, std::move(aoEscolher)};
    if (m_perguntando) {
        m_fila.push_back(std::move(pergunta));
        return;
    }
    mostrar(std::move(pergunta));
}

void EscolhaDeThreadController::mostrar(Pergunta pergunta)
{
    m_perguntando = true;
    const quint64 id = ++m_atual;
    m_modelo.preparar(pergunta.projeto, pergunta.texto);
    const QPointer<EscolhaDeThreadController> self(this);
    // Each question's hooks answer once and only while it is the one shown.
    const auto vale = [self, id] { return self && self->m_perguntando && self->m_atual == id; };
    m_modelo.aoEscolher = [self, vale, chamador = std::move(pergunta.aoEscolher)](
                              const std::optional<QString> &chave) {
        if (!vale())
            return;
        const AoEscolher resposta = chamador;
        self->terminar();
        if (resposta)
            resposta(chave);
    };
    m_modelo.aoCancelar = [self, vale] {
        if (!vale())
            return;
        Log::write(QStringLiteral("registro manual: escolha de thread cancelada"));
        self->terminar();
    };
    if (m_painel)
        m_painel->mostrar();
}

void EscolhaDeThreadController::terminar()
{
    ++m_atual;
    if (m_fila.empty()) {
        m_perguntando = false;
        if (m_painel)
            m_painel->esconder();
        return;
    }
    // The next question is shown after the current caller has had its answer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_fila.empty())
                return;
            Pergunta proxima = std::move(m_fila.front());
            m_fila.pop_front();
            mostrar(std::move(proxima));
        },
        Qt::QueuedConnection);
}

bool EscolhaDeThreadController::tecla(Tecla tecla)
{
    const bool visivel = m_painel ? m_painel->visivel() : m_perguntando;
    if (!visivel || !m_perguntando)
        return false;
    switch (tecla) {
    case Tecla::retorno:
        m_modelo.confirmar();
        return true;
    case Tecla::tab:
    case Tecla::baixo:
    case Tecla::j:
        m_modelo.mover(1);
        return true;
    case Tecla::tabDeVolta:
    case Tecla::cima:
    case Tecla::k:
        m_modelo.mover(-1);
        return true;
    case Tecla::esc:
        if (const auto cancelar = m_modelo.aoCancelar)
            cancelar();
        return true;
    case Tecla::n:
        if (const auto escolher = m_modelo.aoEscolher)
            escolher(std::nullopt);
        return true;
    case Tecla::outra:
        break;
    }
    return false;
}
