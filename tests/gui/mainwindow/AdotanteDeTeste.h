#pragma once

#include <optional>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "base/taskcolumn/AcoesDeTarefa.h"

// A model that adopts the task actions as the planner and the task mind map will: it records
// each call, answers with the message it is given and closes the popover on success.
class AdotanteDeTeste final : public AcoesDeTarefa
{
public:
    std::optional<QString> adiando() const override { return m_adiando; }
    void setAdiando(const std::optional<QString> &id) override
    {
        chamadas.append(QStringLiteral("setAdiando(%1)").arg(id.value_or(QStringLiteral("nil"))));
        m_adiando = id;
    }
    std::optional<QString> migrando() const override { return m_migrando; }
    void setMigrando(const std::optional<QString> &id) override
    {
        chamadas.append(QStringLiteral("setMigrando(%1)").arg(id.value_or(QStringLiteral("nil"))));
        m_migrando = id;
    }
    std::optional<QString> titulo(const QString &id) const override
    {
        return id == QLatin1String("tar-1") ? std::optional<QString>(tituloDaTarefa) : std::nullopt;
    }
    std::optional<QString> adiar(const QString &id, const QString &texto) override
    {
        chamadas.append(QStringLiteral("adiar(%1, %2)").arg(id, texto));
        if (resposta)
            return std::exchange(resposta, std::nullopt);
        m_adiando.reset();
        return std::nullopt;
    }
    void migrarParaThreadNova(const QString &id) override
    {
        chamadas.append(QStringLiteral("migrarParaThreadNova(%1)").arg(id));
        m_migrando.reset();
    }
    void migrarParaProjeto(const QString &id, const QString &projeto) override
    {
        chamadas.append(QStringLiteral("migrarParaProjeto(%1, %2)").arg(id, projeto));
        if (!moverFalha)
            m_migrando.reset();
    }

    QStringList chamadas;
    QString tituloDaTarefa = QStringLiteral("Comprar pão");
    // The next answer of `adiar`; nothing: it succeeds.
    std::optional<QString> resposta;
    bool moverFalha = false;
    std::optional<QString> m_adiando = QStringLiteral("tar-1");
    std::optional<QString> m_migrando = QStringLiteral("tar-1");
};

// Types text as key presses, letters outside ASCII included (QTest's own keyClicks takes
// only ASCII).
inline void digitar(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &aperto);
        QKeyEvent soltura(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &soltura);
    }
}

// Whether the label shows its text character for character, markup included, in its width.
inline bool mostraComoEscrito(const QLabel *rotulo)
{
    const QFontMetrics medida(rotulo->font());
    return rotulo->textFormat() == Qt::PlainText
           && rotulo->sizeHint().width() >= medida.horizontalAdvance(rotulo->text());
}
