#include "base/taskeditor/EstadoDoModalDaTarefa.h"

#include <gtest/gtest.h>

#include "base/taskeditor/TeclasDoSeletor.h"

namespace {

using Reacao = EstadoDoModalDaTarefa::Reacao;
using Tecla = EstadoDoModalDaTarefa::Tecla;
using Pedido = TeclasDoSeletor::Pedido;

Tecla codigo(int c, bool shift = false)
{
    Tecla t;
    t.codigo = c;
    t.shift = shift;
    return t;
}

Tarefa umaTarefa(Tarefa::Tipo tipo = Tarefa::Tipo::tarefa)
{
    Tarefa t;
    t.id = "tar-1";
    t.titulo = "Comprar pão";
    t.tipo = tipo;
    return t;
}

} // namespace

TEST(TeclasDoSeletorTest, EveryRequestCountsEvenWhenEqual)
{
    TeclasDoSeletor seletor;
    EXPECT_FALSE(seletor.pedido().has_value());
    seletor.mandar(Pedido::escolher());
    ASSERT_TRUE(seletor.pedido().has_value());
    EXPECT_EQ(seletor.pedido()->n, 1);
    const auto primeiro = *seletor.pedido();
    seletor.mandar(Pedido::escolher());
    EXPECT_EQ(seletor.pedido()->n, 2);
    EXPECT_EQ(seletor.pedido()->qual, Pedido::escolher());
    EXPECT_NE(*seletor.pedido(), primeiro);
    EXPECT_NE(Pedido::digitar("a"), Pedido::digitar("b"));
    EXPECT_EQ(Pedido::digitar("a"), Pedido::digitar("a"));
}

TEST(EstadoDoModalDaTarefaTest, APickerGetsTheKeysFirst)
{
    EstadoDoModalDaTarefa estado;
    estado.setTarefa(umaTarefa());
    TeclasDoSeletor seletor;
    seletor.setAberto(true);

    struct Case
    {
        Tecla tecla;
        Pedido esperado;
    } cases[] = {
        {codigo(36), Pedido::escolher()},
        {codigo(76), Pedido::escolher()},
        {codigo(51), Pedido::apagar()},
        {codigo(53), Pedido::fechar()},
        {codigo(125), Pedido::descer()},
        {codigo(126), Pedido::subir()},
        {Tecla{0, "A", true}, Pedido::digitar("A")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tecla.codigo);
        EXPECT_EQ(estado.tratarTecla(c.tecla, false, seletor), Reacao::usada);
        EXPECT_EQ(seletor.pedido()->n, ++n);
        EXPECT_EQ(seletor.pedido()->qual, c.esperado);
    }
    // Command keys and control characters are not typing.
    EXPECT_EQ(estado.tratarTecla(Tecla{0, "a", false, true}, false, seletor), Reacao::naoUsada);
    EXPECT_EQ(estado.tratarTecla(Tecla{0, "\x01"}, false, seletor), Reacao::naoUsada);
    EXPECT_EQ(seletor.pedido()->n, n);
    // The modal itself is left alone.
    EXPECT_TRUE(estado.tarefa().has_value());
    EXPECT_FALSE(estado.pedirGuardar());
}

TEST(EstadoDoModalDaTarefaTest, EscapeClosesTheListThenTheModal)
{
    EstadoDoModalDaTarefa estado;
    TeclasDoSeletor seletor;
    estado.setTarefa(umaTarefa());
    estado.setEscolhaAberta(true);
    EXPECT_EQ(estado.tratarTecla(codigo(53), false, seletor), Reacao::usada);
    EXPECT_EQ(estado.pedidoNaEscolha(), 3);
    EXPECT_TRUE(estado.tarefa().has_value());

    // The form closes its list and answers.
    estado.setEscolhaAberta(false);
    estado.setPedidoNaEscolha(0);
    EXPECT_EQ(estado.tratarTecla(codigo(53), false, seletor), Reacao::usada);
    EXPECT_FALSE(estado.tarefa().has_value());
    EXPECT_FALSE(estado.pedirGuardar());
}

TEST(EstadoDoModalDaTarefaTest, InVimModeEscapeSaves)
{
    EstadoDoModalDaTarefa estado;
    TeclasDoSeletor seletor;
    estado.setTarefa(umaTarefa());
    EXPECT_EQ(estado.tratarTecla(codigo(53), true, seletor), Reacao::usada);
    EXPECT_TRUE(estado.pedirGuardar());
    EXPECT_TRUE(estado.tarefa().has_value());
}

TEST(EstadoDoModalDaTarefaTest, ReturnTabAndArrowsDependOnTheSuggestionList)
{
    TeclasDoSeletor seletor;
    {
        EstadoDoModalDaTarefa estado;
        estado.setTarefa(umaTarefa());
        estado.setEscolhaAberta(true);
        for (const auto &[tecla, pedido] :
             {std::pair{codigo(36), 2}, {codigo(48), 2}, {codigo(125), 1}, {codigo(126), -1}}) {
            estado.setPedidoNaEscolha(0);
            EXPECT_EQ(estado.tratarTecla(tecla, false, seletor), Reacao::usada);
            EXPECT_EQ(estado.pedidoNaEscolha(), pedido);
        }
        EXPECT_FALSE(estado.pedirGuardar());
        EXPECT_EQ(estado.pedirFicha(), 0);
    }
    EstadoDoModalDaTarefa estado;
    estado.setTarefa(umaTarefa());
    EXPECT_EQ(estado.tratarTecla(codigo(36, true), false, seletor), Reacao::quebraDeLinha);
    EXPECT_FALSE(estado.pedirGuardar());
    EXPECT_EQ(estado.tratarTecla(codigo(48, true), false, seletor), Reacao::usada);
    EXPECT_EQ(estado.pedirFicha(), -1);
    estado.setPedirFicha(0);
    EXPECT_EQ(estado.tratarTecla(codigo(48), false, seletor), Reacao::usada);
    EXPECT_EQ(estado.pedirFicha(), 1);
    EXPECT_EQ(estado.tratarTecla(codigo(76), false, seletor), Reacao::usada);
    EXPECT_TRUE(estado.pedirGuardar());
    EXPECT_EQ(estado.tratarTecla(codigo(125), false, seletor), Reacao::naoUsada);
    EXPECT_FALSE(seletor.pedido().has_value());
}

TEST(EstadoDoModalDaTarefaTest, PasteOffersFilesOnlyToATask)
{
    TeclasDoSeletor seletor;
    EstadoDoModalDaTarefa estado;
    const Tecla colar{9, "v", false, true};
    estado.setTarefa(umaTarefa());
    EXPECT_EQ(estado.tratarTecla(colar, false, seletor), Reacao::colarAnexos);
    estado.setTarefa(umaTarefa(Tarefa::Tipo::cabecalho));
    EXPECT_EQ(estado.tratarTecla(colar, false, seletor), Reacao::naoUsada);
}
