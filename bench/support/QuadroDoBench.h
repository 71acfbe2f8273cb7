#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/kanban/Kanban.h"
#include "base/kanban/ModeloDoKanban.h"

// A board's links into a main window that is not there: the cards it is given, and every
// action left without effect.
class LigacoesDoBench final : public LigacoesDoKanban
{
public:
    // The list is read at every reload, so it must outlive the board.
    explicit LigacoesDoBench(const QList<Kanban::Cartao> &cartoes)
        : m_cartoes(cartoes)
    {}

    QList<Kanban::Cartao> cartoes() override { return m_cartoes; }
    void arquivar(const QString &, bool) override {}
    void renomear(const QString &, const QString &) override {}
    void abrir(const QString &) override {}
    QString novaChave(const QString &) override { return QString(); }
    void despachar(const QString &,
                   const QString &,
                   const std::optional<QString> &,
                   const QString &,
                   bool) override
    {}
    bool pedeInformacoes(const QString &) override { return false; }
    void resumir(const QString &, std::function<void(const QString &)>) override {}
    QStringList agentes() override { return QStringList(); }

private:
    const QList<Kanban::Cartao> &m_cartoes;
};

// The system's clock and deferral without its beep.
class AmbienteDoBench final : public AmbienteDoKanban
{
public:
    QDateTime relogio() override { return m_doSistema->relogio(); }
    void adiar(std::function<void()> bloco) override { m_doSistema->adiar(std::move(bloco)); }
    void bipe() override {}

private:
    std::shared_ptr<AmbienteDoKanban> m_doSistema = AmbienteDoKanban::padrao();
};
