// The main program: title, splash, the forms and data modules of the whole
// run in their fixed order, then the event loop.
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/login/login_form.h"
#include "core/login/login_registration.h"
#include "core/report/preview_dialog.h"
#include "core/report/printer_port.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// Until the main form with its menu is part of the program, the run shows
// the company it would work on and the database it reached.
QMainWindow *janelaInicial()
{
    auto *w = new QMainWindow;
    w->setObjectName(QStringLiteral("Inicial"));
    w->setWindowTitle(QStringLiteral("ERP - Gestão Empresarial"));
    auto *label = new QLabel(w);
    label->setObjectName(QStringLiteral("lblEmpresa"));
    label->setAlignment(Qt::AlignCenter);
    w->setCentralWidget(label);
    w->statusBar()->showMessage(ServidorBanco);
    w->resize(1024, 700);
    if (VIVudorov) {
        try {
            VIVudorov->CONEXAO.Open();
            VIVudorov->SQL_EMPRESA.setParam(0, EmpresaAtual > 0 ? EmpresaAtual : 1);
            VIVudorov->EMPRESA.Close();
            VIVudorov->EMPRESA.Open();
            label->setText(VIVudorov->EMPRESA.FieldByName(QStringLiteral("FANTASIA")).AsString());
        } catch (...) {
            ObjTrataErro->TratarExcecao(w, std::current_exception());
        }
    }
    return w;
}

} // namespace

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

    CriacaoAplicacao::criarTodos();
    RegistrarFormulariosLogin();
    // the main form opens the login when it is first shown; until it is part
    // of the program the login runs here, and a failed one ends the program
    if (!FormRegistry::registrado(QStringLiteral("TMenu"))) {
        AbrirFormulario(QStringLiteral("TLOGIN"));
        if (!LoginAceito()) {
            FormRegistry::liberarInstancias();
            CriacaoAplicacao::liberarTodos();
            return 1;
        }
        ObterEstacaoUsuario();
    }
    std::unique_ptr<QMainWindow> principal(janelaInicial());
    principal->show();
    const int rc = app.exec();
    principal.reset();
    CriacaoAplicacao::liberarTodos();
    return rc;
}
