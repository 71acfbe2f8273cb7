#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "base/contacts/ContatosDoSistema.h"
#include "base/settings/ContatosNosAjustes.h"

class AjustesView;
class QLabel;
class QProgressBar;
class SegmentosDosAjustes;

// The Contacts section: whether the contacts go to the desktop's address book (none, the new
// ones, all of them), how many already have a card there, and the full copy that picking
// "Todos" starts. The mode is a user default that the mirror reads each time it runs.
class AjustesDosContatos final : public QWidget
{
    Q_OBJECT

public:
    using Balanco = ContatosDoSistema::Balanco;
    // The full copy: calls back on the main thread, and only in mode "todos".
    using EspelharTodos = std::function<void(std::function<void(const Balanco &)>)>;

    AjustesDosContatos(AjustesView &vista, EspelharTodos espelharTodos, QWidget *parent = nullptr);

    QString modo() const { return m_modo; }
    bool mandando() const { return m_mandando; }
    const std::optional<QString> &resultado() const { return m_resultado; }
    QString situacao() const;

    // The picker's choice: stored first, then acted on.
    void escolher(const QString &modo);
    void mandarTodos();

private:
    void mostrar();

    EspelharTodos m_espelharTodos;
    QString m_modo;
    bool m_mandando = false;
    std::optional<QString> m_resultado;
    ContatosNosAjustes::Contagem m_contagem;

    SegmentosDosAjustes *m_picker = nullptr;
    QLabel *m_descricao = nullptr;
    QProgressBar *m_progresso = nullptr;
    QLabel *m_situacao = nullptr;
};
