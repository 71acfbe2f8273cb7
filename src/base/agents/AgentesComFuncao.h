#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

#include "base/core/Result.h"

struct AgenteComFuncao;
struct LugarDoAgente;

// The store of role agents: markdown files with a front matter, read and written so that
// every key this system does not know, and every value it did not change, keeps its lines.
// No state of its own; the files are the truth.
class AgentesComFuncao
{
public:
    class Cabecalho
    {
    public:
        struct Campo
        {
            QString chave;
            // Raw lines without terminators: the key line first, then its continuations.
            QStringList linhas;

            bool operator==(const Campo &) const = default;
        };

        QList<Campo> campos;

        std::optional<QString> valor(const QString &chave) const;
        // Absent removes the key.
        void definir(const QString &chave, const std::optional<QString> &valor);

        bool operator==(const Cabecalho &) const = default;
    };

    enum Erro {
        JaExiste = 1,
        SemNome,
        SemDescricao,
        // The file system refused to create the folder or write the file.
        Arquivo,
        Lixeira,
    };

    struct Partes
    {
        Cabecalho cabecalho;
        QString corpo;
    };

    // The home folder every global path is built from. Empty means the user's home folder.
    static QString casa();
    static void setCasa(const QString &casa);
    static QString pastaGlobal();

    static QList<AgenteComFuncao> globais();
    static QList<AgenteComFuncao> lista(const QString &pasta, const LugarDoAgente &lugar);
    static QList<AgenteComFuncao> doProjeto(const QString &nome, const QString &pasta);
    static QList<AgenteComFuncao> disponiveis(const QString &projeto, const QString &pasta);
    static std::optional<AgenteComFuncao> ler(const QString &arquivo, const LugarDoAgente &lugar);

    static Partes separar(const QString &texto);
    static QString montar(const Cabecalho &cabecalho, const QString &corpo);
    static QString codificar(const QString &valor);
    static QString limparNome(const QString &nome);

    static Result<AgenteComFuncao> guardar(const AgenteComFuncao &agente,
                                           const std::optional<AgenteComFuncao> &original);
    static Result<void> apagar(const AgenteComFuncao &agente);

    // Mentions: "@" and a name, as in a message to a person.
    static QStringList citados(const QString &texto);
    static QString instrucao(const QString &texto, const QList<AgenteComFuncao> &agentes);
    static std::optional<QString> emDigitacao(const QString &texto);
    static QList<AgenteComFuncao> sugestoes(const QString &texto,
                                            const QList<AgenteComFuncao> &agentes);

    static QString mensagem(Erro erro, const QString &nome = {});
};

// Where a role agent lives: one project (by registry name and folder) or everywhere.
struct LugarDoAgente
{
    enum class Tipo { Global, Projeto };

    Tipo tipo = Tipo::Global;
    QString nome;
    QString pasta;

    static LugarDoAgente global() { return {}; }
    static LugarDoAgente projeto(const QString &nome, const QString &pasta)
    {
        return {Tipo::Projeto, nome, pasta};
    }
    bool ehGlobal() const { return tipo == Tipo::Global; }

    bool operator==(const LugarDoAgente &outro) const
    {
        if (tipo != outro.tipo)
            return false;
        return tipo == Tipo::Global || (nome == outro.nome && pasta == outro.pasta);
    }
};

size_t qHash(const LugarDoAgente &lugar, size_t seed = 0);

struct AgenteComFuncao
{
    using Lugar = LugarDoAgente;

    QString nome;
    QString descricao;
    QString instrucoes;
    QString modelo;
    bool pedeInformacoes = false;
    Lugar lugar;
    std::optional<QString> arquivo;
    AgentesComFuncao::Cabecalho cabecalho;

    QString id() const { return arquivo.value_or(QStringLiteral("novo")); }

    bool operator==(const AgenteComFuncao &) const = default;
};
