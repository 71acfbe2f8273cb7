#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/core/Result.h"
#include "base/sync/ChaveDaSincronia.h"

class AjustesView;
class QLabel;
class QLineEdit;
class QPushButton;

// The System section's card of the encrypted sync's key: where the key is, its recovery
// copy put on the clipboard for 90 s, and a recovery copy pasted to restore or replace it.
// The keychain is asked on workers; the answers come back here.
class CartaoDaChaveDaSincronia final : public QWidget
{
    Q_OBJECT

public:
    struct Pecas
    {
        // Runs the function once after the delay, on the main thread, whatever becomes of the
        // card (a timer on the application when unset).
        // A seam for tests, which run the timers themselves.
        std::function<void(std::chrono::milliseconds, std::function<void()>)> agendar;
    };

    static constexpr std::chrono::seconds kLimpezaDoClipboard{90};

    CartaoDaChaveDaSincronia(AjustesView &vista, Pecas pecas = {}, QWidget *parent = nullptr);

    const std::optional<ChaveDaSincronia::Onde> &chaveOnde() const { return m_chaveOnde; }
    const std::optional<QString> &avisoDaChave() const { return m_aviso; }
    // The keychain answered the last question asked.
    bool ocioso() const { return m_pendentes == 0; }
    QDialog *folha() const { return m_folha; }

    // Asks the keychain where the key is.
    void procurar();
    void copiarRecuperacao();
    void abrirFolha();
    void colar();

private:
    void mostrar();

    Pecas m_pecas;
    std::optional<ChaveDaSincronia::Onde> m_chaveOnde;
    std::optional<QString> m_aviso;
    int m_pendentes = 0;

    QLabel *m_detalhe = nullptr;
    QPushButton *m_copiar = nullptr;
    QWidget *m_divisorDoAviso = nullptr;
    QLabel *m_textoDoAviso = nullptr;
    QPointer<QDialog> m_folha;
    QLabel *m_explicacao = nullptr;
    QLineEdit *m_campo = nullptr;
    QPushButton *m_confirmar = nullptr;
};
