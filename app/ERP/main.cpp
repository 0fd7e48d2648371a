// The main program: title, splash, the forms and data modules of the whole
// run in their fixed order, then the main window and the event loop.
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/login/login_form.h"
#include "core/mainform/form_catalog.h"
#include "core/mainform/main_form.h"
#include "core/report/preview_dialog.h"
#include "core/report/printer_port.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ERP"));
    QApplication::setApplicationDisplayName(QStringLiteral("ERP - Gestão Empresarial"));
    Deployment::load(QCoreApplication::applicationDirPath());
    // printer ports ("LPT1") are settings of the installation: PORTAS/LPT1=/dev/usb/lp0
    PrinterPort::setResolver([](const QString &porta) {
        return Deployment::current().value(QStringLiteral("PORTAS/") + porta.trimmed().toUpper());
    });
    PreviewDialog::setErrorHandler([](QWidget *, const QString &mensagem) { Dialogs::Error(mensagem); });

    auto *splash = new TProgress;
    splash->show();
    splash->FormShow();
    splash->Aguardar();
    delete splash;

    // the main window comes first in the creation order; shown, it runs the
    // login, and a failed login ends the program
    CriacaoAplicacao::registrar(QStringLiteral("TMenu"),
                                [] { return std::static_pointer_cast<void>(std::make_shared<TMenu>()); });
    CriacaoAplicacao::criarTodos();
    RegistrarTodosFormularios();
    int rc = 0;
    if (Menu) {
        Menu->Encerrar = [] { QCoreApplication::exit(LoginAceito() ? 0 : 1); };
        Menu->showMaximized();
        rc = app.exec();
    }
    FormRegistry::liberarInstancias();
    CriacaoAplicacao::liberarTodos();
    return rc;
}
