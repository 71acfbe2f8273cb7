#include "gui/shell/AlertaModal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"

namespace AlertaModal {

void mostrar(const QString &mensagem, const QString &informativo)
{
    Log::write(QStringLiteral("alerta: ") + mensagem);
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Tarvix"), mensagem);
    caixa.setInformativeText(informativo);
    // Qt's own button would speak Qt's language, not the interface's.
    caixa.setDefaultButton(
        caixa.addButton(traduzido(QStringLiteral("OK")), QMessageBox::AcceptRole));
    caixa.exec();
}

namespace {

QMessageBox *caixaSemEsperar(const QString &mensagem, const QString &informativo)
{
    Log::write(QStringLiteral("aviso: ") + mensagem);
    auto *caixa = new QMessageBox(QMessageBox::Information, QStringLiteral("Tarvix"), mensagem);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->setWindowModality(Qt::NonModal);
    caixa->setInformativeText(informativo);
    // The commands it gives are for copying.
    caixa->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return caixa;
}

// Shown over the window the person is using, so no window of ours comes up over it.
void mostrarPorCima(QMessageBox *caixa)
{
    QWidget *dono = QApplication::activeWindow();
    if (!dono) {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (janela != caixa && janela->isVisible() && !janela->isMinimized()
                && janela->windowType() == Qt::Window) {
                dono = janela;
                break;
            }
        }
    }
    if (dono && dono != caixa)
        caixa->setParent(dono, caixa->windowFlags());
    caixa->show();
}

} // namespace

void mostrarSemEsperar(const QString &mensagem, const QString &informativo)
{
    QMessageBox *caixa = caixaSemEsperar(mensagem, informativo);
    caixa->setDefaultButton(
        caixa->addButton(traduzido(QStringLiteral("OK")), QMessageBox::AcceptRole));
    QTimer::singleShot(0, caixa, [caixa] { mostrarPorCima(caixa); });
}

void perguntarSemEsperar(const QString &mensagem,
                         const QString &informativo,
                         const QString &botao,
                         std::function<void()> aoAceitar)
{
    QMessageBox *caixa = caixaSemEsperar(mensagem, informativo);
    QPushButton *sim = caixa->addButton(botao, QMessageBox::AcceptRole);
    caixa->setDefaultButton(
        caixa->addButton(traduzido(QStringLiteral("Agora não")), QMessageBox::RejectRole));
    QObject::connect(
        caixa, &QMessageBox::buttonClicked, caixa, [sim, aoAceitar](QAbstractButton *b) {
            if (b == sim && aoAceitar)
                aoAceitar();
        });
    QTimer::singleShot(0, caixa, [caixa] { mostrarPorCima(caixa); });
}

} // namespace AlertaModal
