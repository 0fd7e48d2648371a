// The main program: title, splash, the forms and data modules of the whole
// run in their fixed order, the database, then the main window and the
// event loop.
#include "program_forms.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/process_memory.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/login/login_form.h"
#include "core/mainform/main_form.h"
#include "core/report/preview_dialog.h"
#include "core/report/printer_port.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// "ERP-VERSAO-PROGRAMA:<release>;" among the program's bytes: the program
// updater reads the installed build's version there and never puts an
// older build over it
constexpr std::array<char, 40> marcaVersao()
{
    std::array<char, 40> m{};
    const char prefixo[] = "ERP-VERSAO-PROGRAMA:";
    std::size_t i = 0;
    for (; prefixo[i]; ++i)
        m[i] = prefixo[i];
    char digitos[12]{};
    int n = 0;
    for (int v = ReleaseSistema; v > 0; v /= 10)
        digitos[n++] = char('0' + v % 10);
    while (n > 0)
        m[i++] = digitos[--n];
    m[i] = ';';
    return m;
}

} // namespace

[[gnu::used]] extern const std::array<char, 40> MarcaVersaoPrograma;
[[gnu::used]] const std::array<char, 40> MarcaVersaoPrograma = marcaVersao();

namespace {

// The reason this desktop program cannot open a window here, empty when it
// can: on X11 and Wayland the platform plugin needs a display, and Qt ends
// a program without one with an abort and an English message. The platform
// is the one of "-platform" or QT_QPA_PLATFORM (a list "wayland;xcb" takes
// the first that works); none named is X11 or Wayland.
QString semTela(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            plataforma = QString::fromLocal8Bit(argv[i + 1]);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QStringList opcoes = plataforma.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (opcoes.isEmpty() && (x11 || wayland))
        return {};
    for (const QString &p : opcoes) {
        const QString nome = p.section(QLatin1Char(':'), 0, 0).trimmed();
        if ((nome == QLatin1String("xcb") && x11) || (nome.startsWith(QLatin1String("wayland")) && wayland) ||
            (nome != QLatin1String("xcb") && !nome.startsWith(QLatin1String("wayland"))))
            return {};
    }
    return QStringLiteral("O ERP precisa de uma tela gráfica e não encontrou nenhuma (as variáveis DISPLAY e "
                          "WAYLAND_DISPLAY estão vazias).\nAbra-o numa sessão gráfica, por ssh com \"ssh -X\", ou "
                          "numa tela virtual (\"xvfb-run ./erp run\").");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return {};
#endif
}

} // namespace

int main(int argc, char **argv)
{
    AjustarMemoriaDoProcesso();
    // before the application object: without a display Qt would abort there
    if (const QString motivo = semTela(argc, argv); !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", motivo.toLocal8Bit().constData());
        return 1;
    }
    Application app(argc, argv);
    // the print dialog, the preview and Qt's buttons in Portuguese
    Application::CarregarTraducaoQt();
    QApplication::setApplicationName(QStringLiteral("ERP"));
    QApplication::setApplicationDisplayName(QStringLiteral("ERP - Gestão Empresarial"));
    // ERP_PASTA: the folder of SERVER.CFG, INSTALACAO.CFG, the colour files
    // and the log, in place of the program's own
    if (const QString pasta = qEnvironmentVariable("ERP_PASTA"); !pasta.isEmpty())
        DefinirPastaDoPrograma(pasta);
    Deployment::load(PastaDoPrograma());
    // missing or damaged installation files: say how to recover and end
    if (const QString problema = Deployment::current().verificar(); !problema.isEmpty()) {
        Dialogs::Error(problema);
        return 1;
    }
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
    RegistrarFormulariosDoPrograma();

    // the database opens before any window; SIGTERM and SIGINT then close
    // the windows as the user would (the engine's own handlers, installed
    // by the attempt, would keep the program running)
    std::unique_ptr<SinaisDeEncerramento> sinais;
    const bool aberto = AbrirBancoDeDados([&] {
        sinais = std::make_unique<SinaisDeEncerramento>([](int) {
            if (Menu)
                Menu->PedirEncerramento();
        });
    });
    int rc = aberto ? 0 : 1;
    if (aberto && Menu) {
        Menu->Encerrar = [] { QCoreApplication::exit(LoginAceito() || Menu->EncerradoAPedido() ? 0 : 1); };
        Menu->showMaximized();
        rc = app.exec();
    }
    FormRegistry::liberarInstancias();
    if (VIVudorov)
        FecharBancoDeDados(VIVudorov->CONEXAO);
    sinais.reset();
    CriacaoAplicacao::liberarTodos();
    return rc;
}
