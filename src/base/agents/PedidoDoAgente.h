#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// A prompt at which the coding agent waits on its own terminal screen: a permission
// request or a multiple-choice question, read from the pane's text alone. The screen texts
// matched here are the agent's own, in English whatever the interface language.
struct PedidoDoAgente
{
    enum class Tipo { permissao, pergunta };

    struct Opcao
    {
        // The key typed into the pane to choose the option (its number, no line break).
        QString tecla;
        QString rotulo;
        // Only "Permitir sempre" has one: what the lasting permission covers.
        std::optional<QString> complemento;
        bool nega = false;

        QString id() const { return tecla; }
        bool operator==(const Opcao &) const = default;
    };

    Tipo tipo = Tipo::pergunta;
    QString assunto;
    QString pergunta;
    QStringList detalhe;
    QList<Opcao> opcoes;

    // The prompt's identity across screen reads: the question, the detail lines and the
    // option keys, one per line.
    QString id() const;
    bool operator==(const PedidoDoAgente &) const = default;

    // The prompt at the bottom of the pane's text (lines joined, as capture-pane -J gives
    // them), or nothing when the agent is not waiting at one.
    static std::optional<PedidoDoAgente> ler(const QString &tela);
};
