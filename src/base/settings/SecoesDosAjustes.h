#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

struct Config;

// The settings window's twelve sections, in the order of the sidebar and of the search.
namespace SecoesDosAjustes {

enum class Secao {
    conta,
    ditado,
    destino,
    agentes,
    hospedagem,
    avisos,
    inbox,
    contatos,
    lancador,
    teclado,
    aparencia,
    sistema,
};

struct Info
{
    Secao secao;
    QString id;
    // Portuguese; shown through traduzido().
    QString nome;
    QString simbolo;
    QColor cor;
    QString subtitulo;
    // Plain lower-case words for the search, looked up in the interface's language.
    QString palavras;
};

QList<Secao> todas();
const Info &info(Secao secao);
// Exactly the twelve ids, case-sensitive.
std::optional<Secao> deId(const QString &id);

// The sections whose names and words, in the interface's language, hold the query,
// folded, as one piece; all of them for a query of spaces and tabs.
QList<Secao> visiveis(const QString &busca);

// The user default that keeps the last section chosen.
inline constexpr const char *kChaveDaSecao = "ajustes.secao";
// The stored section; ditado when nothing or something unknown is stored.
Secao selecionada();
void selecionar(Secao secao);

// The short status at the right of a sidebar row, if the section has one.
std::optional<QString> resumo(Secao secao, const Config &config);

} // namespace SecoesDosAjustes
