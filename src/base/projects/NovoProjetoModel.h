#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "base/projects/ProjetoNovo.h"

// The new-project form: the project being filled in, the last creation failure and a focus
// stamp whose every change puts the keyboard into the name field. Main thread only.
class NovoProjetoModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NovoProjetoModel)

public:
    explicit NovoProjetoModel(QObject *parent = nullptr);

    const ProjetoNovo &projeto() const { return m_projeto; }
    void setProjeto(const ProjetoNovo &projeto);
    const std::optional<QString> &erro() const { return m_erro; }
    int seloDoFoco() const { return m_seloDoFoco; }
    void subirSeloDoFoco();

    // A fresh form for a project named `nome`, exactly as passed.
    void preparar(const QString &nome);
    // A name that is not blank, and tags for a custom view.
    bool podeCriar() const;
    // Creates the project; a failure stays in `erro` with the form as typed.
    void criar();
    // The user cancelled.
    void fechar();

    // The folder the name will make, the home folder written as "~"; "~/projects/…" for a
    // blank name.
    static QString previaDaPasta(const QString &titulo);

signals:
    // After a successful creation, with the value created.
    void criado(const ProjetoNovo &projeto);
    // The window should close, whoever opened it.
    void fechamentoPedido();
    void projetoChanged(const ProjetoNovo &projeto);
    void erroChanged(const std::optional<QString> &erro);
    void seloDoFocoChanged(int selo);

private:
    void setErro(const std::optional<QString> &erro);

    ProjetoNovo m_projeto;
    std::optional<QString> m_erro;
    int m_seloDoFoco = 0;
};
