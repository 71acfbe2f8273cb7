#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/core/ProcuraNoTexto.h"

// One hit of the window's global search: a task, a record of a thread or a reference entry,
// with folded copies of its texts made once when the index is built, so a keystroke costs
// only substring tests.
struct AchadoDaBusca
{
    // What confirming the hit opens.
    struct Alvo
    {
        enum class Tipo { tarefa, demanda, material };
        Tipo tipo = Tipo::tarefa;
        // tarefa: the task's id and its list's project.
        QString id;
        QString projeto;
        // demanda: the record's reference.
        QString referencia;
        // material: the entry's file, and for a link the web address its line holds.
        QUrl url;
        std::optional<QString> endereco;

        static Alvo tarefa(const QString &id, const QString &projeto);
        static Alvo demanda(const QString &referencia);
        static Alvo material(const QUrl &url, const std::optional<QString> &endereco);

        bool operator==(const Alvo &) const = default;
    };

    QString id;
    Alvo alvo;
    QString titulo;
    QString projeto;
    QString texto;
    std::optional<QDateTime> em;
    // A done task, a record of a closed thread, an archived record.
    bool concluida = false;
    QString tituloDobrado;
    QString projetoDobrado;
    QString textoDobrado;

    bool operator==(const AchadoDaBusca &) const = default;

    // A hit's score for the folded query words and their phrase; `noCorpo` when the body
    // matched. Nothing when a word matches nowhere.
    struct Pontuacao
    {
        int pontos = 0;
        bool noCorpo = false;
        bool operator==(const Pontuacao &) const = default;
    };
    std::optional<Pontuacao> pontuar(const QStringList &palavras, const QString &frase) const;
    // The folded query words, each also with a space before it, and their phrase: made once
    // for a query rather than once for each hit it is tested on.
    struct Termos
    {
        QStringList palavras;
        QStringList comEspaco;
        QString frase;
        // The same, ready for the quick substring search.
        std::vector<ProcuraNoTexto> procuras;
        std::vector<ProcuraNoTexto> procurasComEspaco;
        ProcuraNoTexto procuraDaFrase;
        static Termos de(const QStringList &palavras, const QString &frase);
    };
    std::optional<Pontuacao> pontuar(const Termos &termos) const;

    // The excerpt of `texto` around the first of the words it holds (case and accents
    // ignored): 50 characters before, 110 after, blanks run together, "…" where cut.
    std::optional<QString> trecho(const QStringList &termos) const;

    // The text split at whitespace (line breaks included), empty pieces dropped.
    static QStringList palavras(const QString &texto);
    // The one folding of hits and queries: case and accents off.
    static QString dobrar(const QString &texto);
    // The first web address in the text, stopping before ")", "]" and ">".
    static std::optional<QString> primeiroEndereco(const QString &texto);
};
