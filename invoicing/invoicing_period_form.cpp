/*
 * Reads the two dates of a period form, hands them to the subclass's run only when both parse, and
 * lets that run show its progress.
 */
#include "invoicing_period_form.h"

#include "core/ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace
{

DefinicaoPeriodo definicaoPeriodoFaturamento(const QString &classe, const QString &titulo)
{
    DefinicaoPeriodo d;
    d.classe = classe;
    d.titulo = titulo;
    return d;
}

} // namespace

FormularioPeriodoFaturamento::FormularioPeriodoFaturamento(const QString &classe, const QString &titulo,
                                                           QWidget *parent)
    : FormularioPeriodo(definicaoPeriodoFaturamento(classe, titulo), parent)
{
}

void FormularioPeriodoFaturamento::cmdOKClick()
{
    // An empty or incomplete text gives an invalid QDate, which the test below catches.
    const QDate de = QDate::fromString(txtDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(txtDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
    if (!de.isValid() || !ate.isValid()) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        (de.isValid() ? txtDataFinal : txtDataInicial)->setFocus();
        return;
    }
    Executar(de, ate);
}

void FormularioPeriodoFaturamento::Status(const QString &texto)
{
    pnlStatus->setText(texto);
    // Lets the new text be painted during a long run, while held-back clicks and keys can't start
    // a second run inside the first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
