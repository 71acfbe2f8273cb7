#include "gui/shell/AlertaModal.h"

#include <QMessageBox>
#include <QString>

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

} // namespace AlertaModal
