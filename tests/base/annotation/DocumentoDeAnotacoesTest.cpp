#include "base/annotation/DocumentoDeAnotacoes.h"

#include <gtest/gtest.h>

namespace {

Anotacao marcaDoDocumento(FerramentaDeAnotacao ferramenta, qint64 numero = 0)
{
    Anotacao m;
    m.id = QUuid::createUuid();
    m.ferramenta = ferramenta;
    m.pontos = {{10, 10}, {50, 40}};
    m.espessura = 3;
    m.fonte = 18;
    m.numero = numero;
    return m;
}

TEST(DocumentoDeAnotacoesTest, NextBadgeNumberIsOneMoreThanTheHighest)
{
    DocumentoDeAnotacoes d;
    EXPECT_EQ(d.proximoNumero(), 1);
    d.adicionar(marcaDoDocumento(FerramentaDeAnotacao::contador, 1));
    const Anotacao dois = marcaDoDocumento(FerramentaDeAnotacao::contador, 2);
    d.adicionar(dois);
    d.adicionar(marcaDoDocumento(FerramentaDeAnotacao::retangulo));
    EXPECT_EQ(d.proximoNumero(), 3);
    d.apagar(dois.id);
    EXPECT_EQ(d.proximoNumero(), 2);
    EXPECT_EQ(d.passado.size(), 4);
}

TEST(DocumentoDeAnotacoesTest, AMoveDragIsOneUndoStepAndAStillDragNone)
{
    DocumentoDeAnotacoes d;
    const Anotacao marca = marcaDoDocumento(FerramentaDeAnotacao::retangulo);
    d.adicionar(marca);
    const qsizetype passos = d.passado.size();

    d.iniciarGesto();
    for (int i = 1; i <= 20; ++i)
        d.deslocar(marca.id, marca, QPointF(i, 2 * i));
    d.encerrarGesto();
    // The offset is the drag's total, not a sum of the events.
    EXPECT_EQ(d.itens.first().pontos.first(), QPointF(30, 50));
    EXPECT_EQ(d.passado.size(), passos + 1);
    d.desfazer();
    EXPECT_EQ(d.itens.first(), marca);

    d.refazer();
    const qsizetype antes = d.passado.size();
    const Anotacao inicial = d.itens.first();
    d.iniciarGesto();
    d.deslocar(marca.id, inicial, QPointF(5, 5));
    d.deslocar(marca.id, inicial, QPointF(0, 0));
    d.encerrarGesto();
    EXPECT_EQ(d.passado.size(), antes);
    EXPECT_EQ(d.futuro.size(), 0);
    EXPECT_FALSE(d.antesDoArraste.has_value());
}

TEST(DocumentoDeAnotacoesTest, AnEraserStrokeComesBackWithOneUndo)
{
    DocumentoDeAnotacoes d;
    QList<Anotacao> marcas;
    for (int i = 0; i < 4; ++i) {
        marcas.append(marcaDoDocumento(FerramentaDeAnotacao::caneta));
        d.adicionar(marcas.last());
    }
    const QList<Anotacao> cheio = d.itens;
    d.iniciarGesto();
    d.apagar(marcas[0].id);
    d.apagar(marcas[2].id);
    d.apagar(marcas[3].id);
    d.encerrarGesto();
    EXPECT_EQ(d.itens, QList<Anotacao>{marcas[1]});
    d.desfazer();
    EXPECT_EQ(d.itens, cheio);
}

TEST(DocumentoDeAnotacoesTest, ChangesThatChangeNothingLeaveTheHistory)
{
    DocumentoDeAnotacoes d;
    d.limpar();
    EXPECT_EQ(d, DocumentoDeAnotacoes());
    Anotacao marca = marcaDoDocumento(FerramentaDeAnotacao::linha);
    marca.cor = CorDeAnotacao::azul;
    d.adicionar(marca);
    const DocumentoDeAnotacoes antes = d;
    d.apagar(QUuid::createUuid());
    d.pintar(marca.id, CorDeAnotacao::azul);
    d.reescrever(QUuid::createUuid(), QStringLiteral("x"));
    d.deslocar(QUuid::createUuid(), marca, QPointF(3, 3));
    EXPECT_EQ(d, antes);

    d.pintar(marca.id, CorDeAnotacao::verde);
    d.desfazer();
    EXPECT_EQ(d.futuro.size(), 1);
    d.reescrever(marca.id, QStringLiteral("novo"));
    EXPECT_TRUE(d.futuro.isEmpty());
    d.refazer();
    EXPECT_EQ(d.itens.first().texto, QStringLiteral("novo"));
    EXPECT_EQ(d.item(marca.id)->cor, CorDeAnotacao::azul);
}

TEST(DocumentoDeAnotacoesTest, UndoRedoWalkWholeSnapshots)
{
    DocumentoDeAnotacoes d;
    const Anotacao a = marcaDoDocumento(FerramentaDeAnotacao::seta);
    const Anotacao b = marcaDoDocumento(FerramentaDeAnotacao::circulo);
    d.adicionar(a);
    d.adicionar(b);
    d.limpar();
    d.desfazer();
    EXPECT_EQ(d.itens, (QList<Anotacao>{a, b}));
    d.desfazer();
    d.desfazer();
    d.desfazer(); // nothing left
    EXPECT_TRUE(d.itens.isEmpty());
    EXPECT_EQ(d.futuro.size(), 3);
    d.refazer();
    d.refazer();
    EXPECT_EQ(d.itens, (QList<Anotacao>{a, b}));
    // An undo step shares its marks with the list it was taken from.
    const QList<Anotacao> antes = d.itens;
    d.adicionar(marcaDoDocumento(FerramentaDeAnotacao::caneta));
    EXPECT_EQ(d.passado.last().constData(), antes.constData());
}

} // namespace
