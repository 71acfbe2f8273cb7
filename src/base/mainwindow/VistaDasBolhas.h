#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/VistaDaLista.h"

// What the bubbles of an agent thread's timeline say, decided without widgets: the record
// questions asked in place, and the kind and state labels.
namespace VistaDasBolhas {

// "Arquivar ab12?", or with records below it "Arquivar ab12 e as 2 voltas dela?".
QString perguntaDeArquivo(const Demanda &registro);
// "Apagar ab12?", or with records below it "Apagar ab12 e a 1 nota abaixo?".
QString perguntaDeExclusao(const Demanda &registro);

struct ConfirmacaoDoRegistro
{
    enum class Tipo { aprovacao, arquivamento, exclusao };
    Tipo tipo = Tipo::aprovacao;
    QString pergunta;
    QString simbolo;
    QString botao;
    QString dica;
    VistaDaLista::Cor cor = VistaDaLista::Cor::verde;
    bool operator==(const ConfirmacaoDoRegistro &) const = default;
};
// The questions open on the record, each while its field names the record: approve,
// archive, delete, in that order.
QList<ConfirmacaoDoRegistro> confirmacoes(const Demanda &registro,
                                          const std::optional<QString> &aprovacao,
                                          const std::optional<QString> &arquivamento,
                                          const std::optional<QString> &exclusao);

struct Rotulo
{
    QString texto;
    QString simbolo;
    VistaDaLista::Cor cor = VistaDaLista::Cor::secundaria;
    bool operator==(const Rotulo &) const = default;
};

// The state label of an agent report bubble.
Rotulo estadoNaTela(const Demanda &registro);

// Who wrote a record shown in a request bubble, and what kind of record it is.
struct Autoria
{
    bool voce = true;
    QString autor;
    enum class Forma { sugestao, comentario, tipo };
    Forma forma = Forma::tipo;
    // For `tipo`, "· pedido" and the like; otherwise the label beside its symbol.
    Rotulo rotulo;
    bool pilulaDaReferencia = true;
};
// A hand-written comment is `manual`; only a comment carries a suggestion.
Autoria autoria(const Demanda &registro, bool comSugestao);

} // namespace VistaDasBolhas
