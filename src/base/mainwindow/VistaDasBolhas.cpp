#include "base/mainwindow/VistaDasBolhas.h"

#include "base/config/Traducao.h"

namespace VistaDasBolhas {

namespace {

// The records below, not counting the record itself.
int abaixo(const Demanda &registro)
{
    return int(registro.comDescendentes().size()) - 1;
}

} // namespace

QString perguntaDeArquivo(const Demanda &registro)
{
    const int n = abaixo(registro);
    if (n < 1)
        return tr(QStringLiteral("Arquivar %@?"), registro.referencia);
    return trPlural(n,
                    QStringLiteral("Arquivar %@ e a %@ volta dela?"),
                    QStringLiteral("Arquivar %@ e as %@ voltas dela?"),
                    registro.referencia,
                    QString::number(n));
}

QString perguntaDeExclusao(const Demanda &registro)
{
    const int n = abaixo(registro);
    if (n < 1)
        return tr(QStringLiteral("Apagar %@?"), registro.referencia);
    return trPlural(n,
                    QStringLiteral("Apagar %@ e a %@ nota abaixo?"),
                    QStringLiteral("Apagar %@ e as %@ notas abaixo?"),
                    registro.referencia,
                    QString::number(n));
}

QList<ConfirmacaoDoRegistro> confirmacoes(const Demanda &registro,
                                          const std::optional<QString> &aprovacao,
                                          const std::optional<QString> &arquivamento,
                                          const std::optional<QString> &exclusao)
{
    using C = ConfirmacaoDoRegistro;
    using VistaDaLista::Cor;
    QList<C> out;
    if (aprovacao == registro.chave)
        out.append(C{C::Tipo::aprovacao,
                     tr(QStringLiteral("Aprovar a demanda %@?"), registro.referencia),
                     QStringLiteral("checkmark.circle"),
                     QStringLiteral("Aprovar"),
                     QStringLiteral("a ou ⏎"),
                     Cor::verde});
    if (arquivamento == registro.chave)
        out.append(C{C::Tipo::arquivamento,
                     perguntaDeArquivo(registro),
                     QStringLiteral("archivebox"),
                     QStringLiteral("Arquivar"),
                     QStringLiteral("⇧E ou ⏎"),
                     Cor::verde});
    if (exclusao == registro.chave)
        out.append(C{C::Tipo::exclusao,
                     perguntaDeExclusao(registro),
                     QStringLiteral("trash"),
                     QStringLiteral("Apagar"),
                     QStringLiteral("d ou ⏎"),
                     Cor::vermelho});
    return out;
}

Rotulo estadoNaTela(const Demanda &registro)
{
    using VistaDaLista::Cor;
    const QString texto = registro.rotuloNaTela();
    switch (registro.estado) {
    case EstadoDemanda::emRevisao:
        if (registro.vista)
            return {texto, QStringLiteral("text.bubble.fill"), Cor::secundaria};
        return {texto, QStringLiteral("eye.circle.fill"), Cor::destaque};
    case EstadoDemanda::aguardando:
        return {texto, QStringLiteral("gearshape.2.fill"), Cor::secundaria};
    case EstadoDemanda::aprovado:
        return {texto, QStringLiteral("checkmark.circle.fill"), Cor::verde};
    case EstadoDemanda::reprovado:
        return {texto, QStringLiteral("arrow.uturn.backward.circle.fill"), Cor::laranja};
    case EstadoDemanda::naoEntregue:
        return {texto, QStringLiteral("exclamationmark.triangle.fill"), Cor::vermelho};
    }
    return {texto, QStringLiteral("gearshape.2.fill"), Cor::secundaria};
}

Autoria autoria(const Demanda &registro, bool comSugestao)
{
    using VistaDaLista::Cor;
    Autoria a;
    const bool comentario = registro.tipo == TipoDeDemanda::manual;
    a.pilulaDaReferencia = !comentario;
    if (comentario && comSugestao) {
        a.voce = false;
        a.autor = QStringLiteral("Tarvix");
        a.forma = Autoria::Forma::sugestao;
        a.rotulo = Rotulo{
            traduzido(QStringLiteral("sugestão")), QStringLiteral("sparkles"), Cor::destaque};
    } else if (comentario) {
        a.autor = traduzido(QStringLiteral("Você"));
        a.forma = Autoria::Forma::comentario;
        a.rotulo = Rotulo{
            traduzido(QStringLiteral("comentário")), QStringLiteral("text.bubble"), Cor::laranja};
    } else {
        a.autor = traduzido(QStringLiteral("Você"));
        a.forma = Autoria::Forma::tipo;
        a.rotulo = Rotulo{
            QStringLiteral("· ") + Tipos::rotulo(registro.tipo), QString(), Cor::terciaria};
    }
    return a;
}

} // namespace VistaDasBolhas
