#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The light markdown of agent reports and typed requests, read into display blocks.
// Every function is pure and may run on any thread.
class Relato final
{
public:
    enum class Alerta { note, tip, important, warning, caution };
    enum class Alinhamento { leading, center, trailing };

    static QList<Alerta> todosOsAlertas()
    {
        return {Alerta::note, Alerta::tip, Alerta::important, Alerta::warning, Alerta::caution};
    }
    static QString rawValue(Alerta alerta);
    static std::optional<Alerta> alertaDe(const QString &raw);
    // The callout's label in the interface language.
    static QString rotulo(Alerta alerta);

    struct Bloco
    {
        enum class Tipo { paragrafo, titulo, item, caixa, tabela, citacao, linha, codigo };

        Tipo tipo = Tipo::paragrafo;
        QString texto;
        // Heading level (1-6) or list level (0-6).
        int nivel = 0;
        // "•" or the number followed by "."; items only.
        QString marcador;
        bool feita = false;
        QStringList cabecalho;
        QList<Alinhamento> alinhamentos;
        QList<QStringList> linhas;
        std::optional<Alerta> alerta;

        bool operator==(const Bloco &) const = default;

        static Bloco paragrafo(const QString &texto);
        static Bloco titulo(int nivel, const QString &texto);
        static Bloco item(const QString &marcador, const QString &texto, int nivel);
        static Bloco caixa(bool feita, const QString &texto, int nivel);
        static Bloco tabela(const QStringList &cabecalho,
                            const QList<Alinhamento> &alinhamentos,
                            const QList<QStringList> &linhas);
        static Bloco citacao(std::optional<Alerta> alerta, const QString &texto);
        static Bloco linha();
        // A fenced block ("```" or "~~~"): its lines as written, without the fences.
        static Bloco codigo(const QString &texto);
    };

    struct Caixa
    {
        bool feita = false;
        QString resto;

        bool operator==(const Caixa &) const = default;
    };

    static QList<Bloco> blocos(const QString &texto);
    // A report that arrived as one long line, broken into readable lines.
    static QString arrumar(const QString &texto);
    // Raw addresses become "[host ↗](address)".
    static QString encurtarLinks(const QString &texto);
    static std::optional<QString> semCitacao(const QString &linha);
    static QStringList celulas(const QString &linha);
    static std::optional<QList<Alinhamento>> separadorDeTabela(const QString &linha);
    static std::optional<Caixa> caixa(const QString &linha);
    static bool temCaixa(const QString &texto);
    // The text with checkbox number `ordem` (from 0, in text order, table rows not counted)
    // ticked or unticked; nothing when there is no such checkbox.
    static std::optional<QString> alternarCaixa(const QString &texto, int ordem);

    // Grapheme clusters, the length every threshold here is measured in.
    static int caracteres(const QString &texto);

private:
    static QString agruparFrases(const QString &linha);
};
