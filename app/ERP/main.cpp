// The main program: title, splash, the forms and data modules of the whole
// run in their fixed order, the database, then the main window and the
// event loop.
#include "program_forms.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/area_opening.h"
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
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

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

// ERP_MEDIR_INICIO=<file> (the start-up benchmark, bench/app): each step of
// the start-up is marked with the time it ended (the monotonic clock, in
// milliseconds, which the benchmark shares), and once the login window is
// on the screen the marks and the peak memory of the process (VmHWM of
// /proc/self/status) are written to the file, with the memory each mapping
// of the process holds there (Rss and Private_Dirty of /proc/self/smaps,
// summed by file), and the program ends there. ERP_MEDIR_SMAPS=<prefix>
// also copies /proc/self/smaps whole at each step, to <prefix>.<step>
// (bench/app/smaps_steps.py compares two of them). With ERP_MEDIR_AREAS
// set, once the login is painted an area is opened as its first form opens
// it, marked "areas_abertas", and the peak after it is
// written too (VmHWM_areas). ERP_MEDIR_AREAS names the form class asked for
// ("*": every area opened).
class MedicaoDoInicio : public QObject
{
public:
    static MedicaoDoInicio *criar()
    {
        const QString arquivo = qEnvironmentVariable("ERP_MEDIR_INICIO");
        return arquivo.isEmpty() ? nullptr : new MedicaoDoInicio(arquivo);
    }
    void marcar(const char *etapa)
    {
        marcas_.push_back({etapa, agora(), residente()});
        copiarMapa(etapa);
    }
    void vigiarLogin() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("TLOGIN") && o->isWidgetType() &&
            static_cast<QWidget *>(o)->isWindow()) {
            marcar("login_mostrado");
            // painted once the loop turns
            QTimer::singleShot(0, this, [this] {
                marcar("login_pintado");
                memoriaNoLogin_ = memoriaDoProcesso();
                // ERP_MEDIR_AREAS: then what the first form of an area
                // costs (its area's library opened, its data modules made):
                // the form class named, or every area for "*"
                if (const QString areas = qEnvironmentVariable("ERP_MEDIR_AREAS"); !areas.isEmpty()) {
                    if (areas == QLatin1String("*"))
                        AberturaDasAreas::AbrirTodas();
                    else
                        FormRegistry::registrado(areas);
                    marcar("areas_abertas");
                    for (QByteArray linha : memoriaDoProcesso().split('\n'))
                        if (linha.startsWith("VmHWM"))
                            memoriaNoLogin_ += linha.replace("VmHWM", "VmHWM_areas") + '\n';
                }
                gravarEEncerrar();
            });
        }
        return false;
    }

private:
    explicit MedicaoDoInicio(QString arquivo) : arquivo_(std::move(arquivo)) { marcar("main"); }
    static double agora()
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void gravarEEncerrar()
    {
        QByteArray texto;
        for (const Marca &m : marcas_)
            texto += QByteArray(m.etapa) + '\t' + QByteArray::number(m.ms, 'f', 3) + '\t' + QByteArray::number(m.kb) + '\n';
        texto += memoriaNoLogin_;
        texto += mapasResidentes();
        QFile f(arquivo_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(texto);
        f.close();
        std::fflush(nullptr);
        ::_exit(0); // the measure ends here: nothing of the run after it is of interest
    }

    // "VmHWM<TAB>kB" and "VmRSS<TAB>kB" of /proc/self/status: the peak and
    // the resident memory of the process now
    static QByteArray memoriaDoProcesso()
    {
        QByteArray texto;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &linha : status.readAll().split('\n'))
                if (linha.startsWith("VmHWM:") || linha.startsWith("VmRSS:"))
                    texto += linha.simplified().replace(": ", "\t").replace(" kB", "") + '\n';
        return texto;
    }

    // "smaps<TAB>file<TAB>Rss<TAB>Private_Dirty" (kB) for each file mapped
    // (or [heap], [anon], [stack]) that holds memory now
    static QByteArray mapasResidentes()
    {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        if (!smaps.open(QIODevice::ReadOnly))
            return {};
        std::map<QByteArray, std::pair<long, long>> porArquivo;
        std::pair<long, long> *atual = nullptr;
        for (const QByteArray &linha : smaps.readAll().split('\n')) {
            const QList<QByteArray> c = linha.simplified().split(' ');
            if (c.size() >= 5 && c[0].contains('-') && !c[0].endsWith(':')) {
                atual = &porArquivo[c.size() > 5 ? c[5] : QByteArrayLiteral("[anon]")];
                continue;
            }
            if (atual && c.size() >= 2 && c[0] == "Rss:")
                atual->first += c[1].toLong();
            else if (atual && c.size() >= 2 && c[0] == "Private_Dirty:")
                atual->second += c[1].toLong();
        }
        QByteArray texto;
        for (const auto &[arquivo, kb] : porArquivo)
            if (kb.first > 0)
                texto += "smaps\t" + arquivo + '\t' + QByteArray::number(kb.first) + '\t' + QByteArray::number(kb.second) + '\n';
        return texto;
    }

    // ERP_MEDIR_SMAPS: the whole of /proc/self/smaps after a step
    static void copiarMapa(const char *etapa)
    {
        const QString prefixo = qEnvironmentVariable("ERP_MEDIR_SMAPS");
        if (prefixo.isEmpty())
            return;
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copia(prefixo + QLatin1Char('.') + QLatin1String(etapa));
        if (smaps.open(QIODevice::ReadOnly) && copia.open(QIODevice::WriteOnly | QIODevice::Truncate))
            copia.write(smaps.readAll());
    }

    // the memory the process holds now (VmRSS, kB)
    static long residente()
    {
        long paginas = 0, residentes = 0;
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
                residentes = 0;
            std::fclose(f);
        }
        return residentes * (::sysconf(_SC_PAGESIZE) / 1024);
    }

    struct Marca {
        const char *etapa;
        double ms;
        long kb;
    };
    QString arquivo_;
    std::vector<Marca> marcas_;
    QByteArray memoriaNoLogin_;
};

} // namespace

int main(int argc, char **argv)
{
    MedicaoDoInicio *medicao = MedicaoDoInicio::criar();
    const auto marcar = [medicao](const char *etapa) {
        if (medicao)
            medicao->marcar(etapa);
    };
    AjustarMemoriaDoProcesso();
    // before the application object: without a display Qt would abort there
    if (const QString motivo = semTela(argc, argv); !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", motivo.toLocal8Bit().constData());
        return 1;
    }
    Application app(argc, argv);
    marcar("aplicacao");
    if (medicao)
        medicao->vigiarLogin();
    // the print dialog, the preview and Qt's buttons in Portuguese
    Application::CarregarTraducaoQt();
    marcar("traducao");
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
    marcar("instalacao");

    auto *splash = new TProgress;
    splash->show();
    splash->FormShow();
    marcar("splash_mostrado");
    splash->Aguardar();
    delete splash;
    marcar("splash_fechado");

    // the main window comes first in the creation order; shown, it runs the
    // login, and a failed login ends the program
    CriacaoAplicacao::registrar(QStringLiteral("TMenu"),
                                [] { return std::static_pointer_cast<void>(std::make_shared<TMenu>()); });
    CriacaoAplicacao::criarTodos();
    marcar("formularios_da_execucao");
    RegistrarFormulariosDoPrograma();
    marcar("registro_dos_formularios");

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
    marcar("banco_aberto");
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
