#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "base/core/PonteDoInbox.h"

class AjustesView;
class QLabel;
class QLineEdit;

// The Inbox section: the capture hot key, the inbox service's address and token, the
// address of the service that takes the capture's tasks and projects with this device's
// token, and the watched folder; "Aplicar" redoes what does not change on the fly. The values
// belong to the inbox's own settings, reached through the inbox bridge.
class AjustesDoInbox final : public QWidget
{
    Q_OBJECT

public:
    AjustesDoInbox(AjustesView &vista, QWidget *parent = nullptr);

    // The folder chooser: the folder picked from the starting one, or nothing on cancel.
    using EscolherPasta = std::function<std::optional<QString>(const QString &inicio)>;
    void setEscolherPasta(EscolherPasta escolher) { m_escolherPasta = std::move(escolher); }

    void escolherPastaDoInbox();
    void aplicar();

private:
    QLineEdit *campo(PonteDoInbox::Ajuste ajuste, const QString &nome, int largura, bool secreto);
    void mostrarDetalhes();

    EscolherPasta m_escolherPasta;
    QLineEdit *m_pasta = nullptr;
    QLabel *m_detalheDaPasta = nullptr;
    QList<std::pair<QLineEdit *, QLabel *>> m_enderecos;
};
