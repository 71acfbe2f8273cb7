#include "base/taskeditor/EstadoDoModalDaTarefa.h"

#include <QStringList>

#include "base/config/Traducao.h"
#include "base/taskeditor/TeclasDoSeletor.h"

namespace {

enum Codigo {
    retorno = 36,
    enterDoTeclado = 76,
    apagar = 51,
    escape = 53,
    tab = 48,
    baixo = 125,
    cima = 126,
    letraV = 9,
};

bool temControle(const QString &s)
{
    for (const QChar c : s) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

EstadoDoModalDaTarefa::EstadoDoModalDaTarefa(QObject *parent)
    : QObject(parent)
{}

void EstadoDoModalDaTarefa::setTarefa(const std::optional<Tarefa> &tarefa)
{
    if (m_tarefa == tarefa)
        return;
    m_tarefa = tarefa;
    emit mudou();
}

void EstadoDoModalDaTarefa::setPedirGuardar(bool pedir)
{
    if (m_pedirGuardar == pedir)
        return;
    m_pedirGuardar = pedir;
    emit mudou();
}

void EstadoDoModalDaTarefa::setPedirFicha(int passo)
{
    if (m_pedirFicha == passo)
        return;
    m_pedirFicha = passo;
    emit mudou();
}

void EstadoDoModalDaTarefa::setEscolhaAberta(bool aberta)
{
    if (m_escolhaAberta == aberta)
        return;
    m_escolhaAberta = aberta;
    emit mudou();
}

void EstadoDoModalDaTarefa::setPedidoNaEscolha(int pedido)
{
    if (m_pedidoNaEscolha == pedido)
        return;
    m_pedidoNaEscolha = pedido;
    emit mudou();
}

EstadoDoModalDaTarefa::Reacao
EstadoDoModalDaTarefa::tratarTecla(const Tecla &t, bool vimMode, TeclasDoSeletor &seletor)
{
    using P = TeclasDoSeletor::Pedido;
    const bool retornoOuEnter = t.codigo == retorno || t.codigo == enterDoTeclado;

    if (seletor.aberto()) {
        if (retornoOuEnter)
            seletor.mandar(P::escolher());
        else if (t.codigo == apagar)
            seletor.mandar(P::apagar());
        else if (t.codigo == escape)
            seletor.mandar(P::fechar());
        else if (t.codigo == baixo)
            seletor.mandar(P::descer());
        else if (t.codigo == cima)
            seletor.mandar(P::subir());
        else if (!t.comando && !t.opcao && !t.controle && !t.caracteres.isEmpty()
                 && !temControle(t.caracteres))
            seletor.mandar(P::digitar(t.caracteres));
        else
            return Reacao::naoUsada;
        return Reacao::usada;
    }

    if (t.comando && !t.opcao && !t.controle && t.codigo == letraV) {
        if (m_tarefa && !m_tarefa->ehCabecalho())
            return Reacao::colarAnexos;
        return Reacao::naoUsada;
    }
    if (t.codigo == escape) {
        if (m_escolhaAberta)
            setPedidoNaEscolha(3);
        else if (vimMode)
            setPedirGuardar(true);
        else
            setTarefa(std::nullopt);
        return Reacao::usada;
    }
    if (m_escolhaAberta) {
        if (retornoOuEnter || t.codigo == tab) {
            setPedidoNaEscolha(2);
            return Reacao::usada;
        }
        if (t.codigo == baixo) {
            setPedidoNaEscolha(1);
            return Reacao::usada;
        }
        if (t.codigo == cima) {
            setPedidoNaEscolha(-1);
            return Reacao::usada;
        }
    }
    if (retornoOuEnter) {
        if (t.shift)
            return Reacao::quebraDeLinha;
        setPedirGuardar(true);
        return Reacao::usada;
    }
    if (t.codigo == tab) {
        setPedirFicha(t.shift ? -1 : 1);
        return Reacao::usada;
    }
    return Reacao::naoUsada;
}

EdicaoDeTarefa &EdicaoDeTarefa::shared()
{
    static EdicaoDeTarefa instancia;
    return instancia;
}

const QList<EdicaoDeTarefa::Campo> &EdicaoDeTarefa::campos()
{
    static const QList<Campo> todos{
        Campo::data, Campo::repeticao, Campo::tags, Campo::link, Campo::notas, Campo::anexos};
    return todos;
}

QString EdicaoDeTarefa::nome(Campo campo)
{
    static const QStringList nomes{QStringLiteral("data"),
                                   QStringLiteral("repeticao"),
                                   QStringLiteral("tags"),
                                   QStringLiteral("link"),
                                   QStringLiteral("notas"),
                                   QStringLiteral("anexos")};
    return nomes.at(int(campo));
}

const QList<EdicaoDeTarefa::EscolhaDeRepeticao> &EdicaoDeTarefa::escolhas()
{
    static const QList<EscolhaDeRepeticao> todas{EscolhaDeRepeticao::nenhuma,
                                                 EscolhaDeRepeticao::diaria,
                                                 EscolhaDeRepeticao::aCadaNDias,
                                                 EscolhaDeRepeticao::semanal,
                                                 EscolhaDeRepeticao::mensal,
                                                 EscolhaDeRepeticao::anual,
                                                 EscolhaDeRepeticao::diasUteis};
    return todas;
}

QString EdicaoDeTarefa::rotulo(EscolhaDeRepeticao escolha)
{
    switch (escolha) {
    case EscolhaDeRepeticao::nenhuma:
        return traduzido(QStringLiteral("não repete"));
    case EscolhaDeRepeticao::diaria:
        return traduzido(QStringLiteral("todo dia"));
    case EscolhaDeRepeticao::aCadaNDias:
        return traduzido(QStringLiteral("a cada N dias"));
    case EscolhaDeRepeticao::semanal:
        return traduzido(QStringLiteral("toda semana, no mesmo dia"));
    case EscolhaDeRepeticao::mensal:
        return traduzido(QStringLiteral("todo mês, no mesmo dia"));
    case EscolhaDeRepeticao::anual:
        return traduzido(QStringLiteral("todo ano, na mesma data"));
    case EscolhaDeRepeticao::diasUteis:
        break;
    }
    return traduzido(QStringLiteral("dias úteis"));
}

QString EdicaoDeTarefa::curto(EscolhaDeRepeticao escolha)
{
    switch (escolha) {
    case EscolhaDeRepeticao::nenhuma:
        return QString();
    case EscolhaDeRepeticao::semanal:
        return traduzido(QStringLiteral("toda semana"));
    case EscolhaDeRepeticao::mensal:
        return traduzido(QStringLiteral("todo mês"));
    case EscolhaDeRepeticao::anual:
        return traduzido(QStringLiteral("todo ano"));
    default:
        return rotulo(escolha);
    }
}
