#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QPointer>
#include <QWidget>

#include "base/missions/RegistrosDoTobrin.h"

class PendenciasDoTobrin;
class QLineEdit;
class QVBoxLayout;

// Keeps a mission's state in one of the user's threads: pick a project, then one of its open
// threads or the title of a new one; the mission goes there as a manual record.
class LevarMissaoParaThread final : public QWidget
{
public:
    using Missao = RegistrosDoTobrin::Missao;
    // The notice for the board (text, whether it is an error); none when the user cancelled.
    using AoTerminar = std::function<void(const std::optional<std::pair<QString, bool>> &)>;

    LevarMissaoParaThread(const Missao &missao,
                          PendenciasDoTobrin &modelo,
                          AoTerminar aoTerminar,
                          QWidget *parent);

    void setMissao(const Missao &missao) { m_missao = missao; }

    const QString &busca() const { return m_busca; }
    const std::optional<QString> &projeto() const { return m_projeto; }
    const QString &tituloNovo() const { return m_tituloNovo; }
    // The projects the list shows now.
    QStringList projetos() const;

    void
    gravar(const QString &projeto, const std::optional<QString> &thread, const QString &titulo);

private:
    void montar();
    void escolherProjeto(const QString &nome);
    void terminar(const std::optional<std::pair<QString, bool>> &aviso);

    Missao m_missao;
    QPointer<PendenciasDoTobrin> m_modelo;
    AoTerminar m_aoTerminar;
    QString m_busca;
    std::optional<QString> m_projeto;
    QString m_tituloNovo;

    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QWidget *m_itens = nullptr;
};
