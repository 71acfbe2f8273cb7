#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "inbox/window/JanelasDoInbox.h"

class KeyableInboxPanel;
class QPushButton;

// The inbox's file preview. The desktop has no shared preview panel, so this is a floating
// window of ours that follows the same toggle: the file given again closes it, another file
// replaces what it shows. A picture is shown fitted; a text file's first 256 KB read-only; any
// other file its type's icon, name and size with "Abrir", which hands it to the desktop.
// Space and Escape close it.
class PreviaDeArquivo final : public QObject, public QuickLooker
{
    Q_OBJECT

public:
    static constexpr qint64 kLimiteDoTexto = 256 * 1024;
    enum class Tipo { imagem, texto, outro };

    static PreviaDeArquivo &shared();
    static void redefinirParaTeste();

    void toggle(const QString &arquivo) override;
    bool visivel() const override;

    // The last file handed to the preview; never cleared.
    const QString &url() const { return m_url; }
    Tipo tipo() const { return m_tipo; }
    QWidget *janela() const;
    void fechar();

    static Tipo tipoDe(const QString &arquivo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    PreviaDeArquivo() = default;
    void montar();
    void descartarJanela();

    QPointer<KeyableInboxPanel> m_janela;
    QString m_url;
    Tipo m_tipo = Tipo::outro;
};
