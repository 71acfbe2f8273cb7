#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/navigation/BuscaDoLancador.h"
#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/MarcasDoLancador.h"
#include "base/sync/ReferenciasLocais.h"

// The launcher panel's state: the search text, the ranked results, the highlight and the
// candidates of the last opening. Main thread only.
class LancadorModelo final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LancadorModelo)

public:
    enum class Campo { busca, resultados, selecionado, aberturas, avisos };

    static constexpr int kLimite = 40;

    explicit LancadorModelo(QObject *parent = nullptr);

    // Now; tests put a fixed clock.
    std::function<QDateTime()> relogio;

    const QString &busca() const { return m_busca; }
    // Every change ranks the items again and puts the highlight back on the first.
    void setBusca(const QString &busca);
    const QList<ItemDoLancador> &resultados() const { return m_resultados; }
    int selecionado() const { return m_selecionado; }
    void setSelecionado(int indice);
    int aberturas() const { return m_aberturas; }
    void contarAbertura();
    const QList<ItemDoLancador> &itens() const { return m_indice.itens(); }
    const UsoDoLancador::Tabela &uso() const { return m_uso; }
    // The notices of the files the items come from that are there and do not read (the
    // registry, the links file), each naming the file and why; their items are left out.
    const QStringList &avisos() const { return m_avisos; }

    // The launch memory, the registry, the user's links and the reference links read again,
    // and each project's archived mark. The items are made and prepared again only when what
    // they are made from differs from the last time.
    void carregar();
    // Reads the sources and makes the items on the pool, the projects' settings files read
    // too, so that an opening finds them ready: it takes them when its sources are still those.
    // The application calls it once at start.
    void prepararAdiante();
    // Whether that preparation is under way; whether it is done and not taken yet (tests).
    bool preparando() const { return m_preparando; }
    bool preparado() const { return m_adiante != nullptr; }

    // Moves the highlight by a signed step, wrapping at both ends.
    void mover(int passo);
    // The highlighted result, or nothing.
    std::optional<ItemDoLancador> atual() const;

signals:
    void mudou(LancadorModelo::Campo campo);

private:
    // What the items are made from, all but the archived marks: the same again makes the same
    // items. The registry's and the references' lists are shared with their readers' while
    // those read nothing new, so most comparisons stop at once.
    struct Fontes
    {
        QList<QJsonObject> projetos;
        QList<LinkDoLancador> links;
        QList<ReferenciasLocais::Entrada> referencias;
        // A project shown by its folder shows the home as "~".
        QString casa;
        // The fields are folded in it.
        QLocale locale;

        bool operator==(const Fontes &) const = default;
    };

    // The items made and prepared from their sources, with the projects among them.
    struct Preparo
    {
        Fontes fontes;
        BuscaDoLancador::Indice indice;
        // The projects by their place among the items, and their folders.
        std::vector<qsizetype> projetos;
        QStringList pastas;
    };
    static std::shared_ptr<Preparo> preparar(Fontes fontes);
    void adotar(std::shared_ptr<Preparo> preparo);
    void refazer();

    QString m_busca;
    QList<ItemDoLancador> m_resultados;
    int m_selecionado = 0;
    int m_aberturas = 0;
    // What the items and the ranking come from; m_indice is its index, moved out.
    std::shared_ptr<Preparo> m_preparo;
    BuscaDoLancador::Indice m_indice;
    std::shared_ptr<Preparo> m_adiante;
    bool m_preparando = false;
    // Shared with the preparation ahead, which may outlive the model.
    std::shared_ptr<MarcasDoLancador> m_marcas = std::make_shared<MarcasDoLancador>();
    std::optional<LinksDoLancador::Lembrados> m_linksLembrados;
    UsoDoLancador::Tabela m_uso;
    QStringList m_avisos;
};
