#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "base/sync/ContaDoVexhall.h"

class AjustesView;
class QLabel;
class QVBoxLayout;

// The Account section: signing in (Google, Apple, e-mail) or creating an account while signed
// out; the account and "Sair" while signed in, with a warning when this machine's synced data
// belongs to another account. A sign-in made here starts the encrypted sync. A sync address
// that would carry the token in clear is named under the card.
class AjustesDaConta final : public QWidget
{
    Q_OBJECT

public:
    AjustesDaConta(AjustesView &vista,
                   ContaDoVexhall &conta,
                   std::function<void()> iniciarSincronia,
                   QWidget *parent = nullptr);

    bool trabalhando() const { return m_trabalhando; }
    const std::optional<QString> &aviso() const { return m_aviso; }

    void entrar(ContaDoVexhall::Modo modo);

private:
    void montar();

    AjustesView &m_vista;
    ContaDoVexhall &m_conta;
    // Handed in by the settings view that builds the section, rebuilt rather than rewired.
    std::function<void()> m_iniciarSincronia;
    bool m_trabalhando = false;
    std::optional<QString> m_aviso;
    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_cartao = nullptr;
    QLabel *m_textoDoAviso = nullptr;
    // The sync's address when it is plain http to another machine: no token goes there.
    QLabel *m_recusaDaBase = nullptr;
};
