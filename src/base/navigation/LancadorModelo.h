#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/navigation/BuscaDoLancador.h"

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

    // The launch memory, the registry, the user's links and the reference links read again.
    void carregar();
    // Moves the highlight by a signed step, wrapping at both ends.
    void mover(int passo);
    // The highlighted result, or nothing.
    std::optional<ItemDoLancador> atual() const;

signals:
    void mudou(LancadorModelo::Campo campo);

private:
    void refazer();

    QString m_busca;
    QList<ItemDoLancador> m_resultados;
    int m_selecionado = 0;
    int m_aberturas = 0;
    BuscaDoLancador::Indice m_indice;
    UsoDoLancador::Tabela m_uso;
    QStringList m_avisos;
};
