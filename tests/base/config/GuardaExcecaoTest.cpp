#include "base/config/GuardaExcecao.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

struct SemMotivo : std::exception
{
    const char *what() const noexcept override { return ""; }
};

} // namespace

TEST(GuardaExcecaoTest, ABlockThatReturnsGivesNoError)
{
    int runs = 0;
    EXPECT_FALSE(qvExecutarProtegido([&] { ++runs; }).has_value());
    EXPECT_EQ(runs, 1);
}

TEST(GuardaExcecaoTest, AThrownExceptionBecomesTheErrorValue)
{
    const auto erro = qvExecutarProtegido([] { throw std::invalid_argument("formato inválido"); });
    ASSERT_TRUE(erro.has_value());
    EXPECT_EQ(erro->dominio, QStringLiteral("com.halvorn.quenvar.audio"));
    EXPECT_EQ(erro->codigo, 1);
    EXPECT_EQ(erro->descricao, QStringLiteral("formato inválido"));
    EXPECT_EQ(erro->nome, QStringLiteral("std::invalid_argument"));

    const auto semMotivo = qvExecutarProtegido([] { throw SemMotivo(); });
    ASSERT_TRUE(semMotivo.has_value());
    EXPECT_EQ(semMotivo->descricao, QStringLiteral("exceção sem motivo"));
    EXPECT_EQ(semMotivo->nome, QStringLiteral("(anonymous namespace)::SemMotivo"));
}

TEST(GuardaExcecaoTest, OtherThrownValuesPassThrough)
{
    EXPECT_THROW(qvExecutarProtegido([] { throw 42; }), int);
}
