#pragma once
#pragma GCC visibility push(default)

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

// Reads SERVER.CFG of the program folder into ServidorBanco, UsuarioBanco
// and SenhaBanco; a missing file or key leaves the defaults (empty, "SYSDBA",
// the installation's default password).
void LerServerCfg();

// The colour settings of <PastaSistema><UsuarioAtual>.INI: read when
// "CORES.INI" stands in the program folder, otherwise written with the
// defaults and used. The main window's variant reads and writes a screen
// colour of its own ($0081C0C0) and, writing, leaves the screen white.
// The colour file of the signed-in user: the program folder and the trimmed
// user name + ".INI". Characters that would leave the folder or that a file
// name cannot hold ("/", "\", ":", "*", "?", quotes, "<", ">", "|", control
// characters, leading dots) become "_". Empty when the trimmed user name is
// empty: nobody is signed in, so there is no colour file to read or write
// (CarregarCores then uses the defaults and writes nothing).
QString ArquivoCoresUsuario();
enum class VarianteCores { Abertura, Principal };
void CarregarCores(VarianteCores variante = VarianteCores::Abertura);

// PastaSistema: the program's folder with its trailing separator
QString PastaDoPrograma();
// another folder in place of the program's: tests, and the program when the
// environment variable ERP_PASTA names one (SERVER.CFG, INSTALACAO.CFG, the
// colour files and the log are then read and written there)
void DefinirPastaDoPrograma(const QString &pasta);

class Connection;

// The program's first opening of the database (VIVudorov->CONEXAO, with
// ServidorBanco, UsuarioBanco and SenhaBanco): true when it is open. A
// failure is told to the user in Portuguese (what was tried, the likely
// cause, what to check), written to the error log, and answers false: the
// program then ends. `aposTentativa` runs right after the attempt, before
// any box: the Firebird client installs its signal handlers there, even
// when the attempt fails.
bool AbrirBancoDeDados(const std::function<void()> &aposTentativa = {});
// The end of the run: the open transaction rolled back, the database
// detached. Errors of a connection already gone are not reported.
void FecharBancoDeDados(Connection &conexao);

// SIGTERM and SIGINT end the program as if the user closed the main window
// (a desktop log-out, "kill", Ctrl+C in a terminal). The handler itself only
// writes the signal's number to a socket pair; a notifier in the Qt thread
// reads it and runs `aoSinal`. Create it after the first attach: the
// Firebird client installs handlers of its own for both signals there (it
// keeps the engine running and the program with it) and does not install
// them again later. The same signal a second time ends the program at once
// with the signal's default action: a program whose thread is busy or whose
// windows did not close on the first still ends (a log-out, a supervisor's
// second "kill"). One instance at a time; destroying it puts the handlers
// found back. On systems without POSIX signals it does nothing.
class SinaisDeEncerramento : public QObject
{
public:
    explicit SinaisDeEncerramento(std::function<void(int sinal)> aoSinal, QObject *parent = nullptr);
    ~SinaisDeEncerramento() override;

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

// "SEJA BEM VINDO AO SISTEMA": the splash of the start-up
class TProgress : public QDialog
{
public:
    explicit TProgress(QWidget *parent = nullptr);
    QLabel *lblCarregando;
    // the show handler: program folder, SERVER.CFG and the splash colours
    void FormShow();
    // at least 1.5 s on the screen, the other windows disabled meanwhile
    void Aguardar();
};

// the shared wait form; never freed during the run, so a text one caller
// sets stays until another caller changes it
class TProcessando : public QWidget
{
public:
    explicit TProcessando(QWidget *parent = nullptr);
    QLabel *lblLinhaI;
    QLabel *lblStatus;
    // shows the form and lets it paint before the caller's work starts
    void Mostrar();
};

extern TProcessando *Processando;

// The shared wait form around one step: shown when the step starts, hidden
// when it ends (however it ends); nothing when there is no wait form.
struct AguardeProcessando {
    AguardeProcessando()
    {
        if (Processando)
            Processando->Mostrar();
    }
    ~AguardeProcessando()
    {
        if (Processando)
            Processando->hide();
    }
    AguardeProcessando(const AguardeProcessando &) = delete;
    AguardeProcessando &operator=(const AguardeProcessando &) = delete;
};

// The forms and data modules that live for the whole run, created in a
// fixed order at start-up. Each subsystem registers the classes it builds;
// a row whose class is not registered is skipped.
namespace CriacaoAplicacao {

// the class names of the creation order
const QStringList &ordem();
void registrar(const QString &classe, std::function<std::shared_ptr<void>()> fabrica);
bool registrada(const QString &classe);
// creates every registered row not created yet, in order; answers the
// classes created
QStringList criarTodos();
// the classes registered so far, in no order
QStringList registradas();
// creates, in order, the registered rows not among `antes` (what was
// registered before) and not created yet: the areas' libraries, opened after
// start-up, register theirs as they load; answers the classes created
QStringList criarRegistradasDepois(const QStringList &antes);
// the created instance of a class (nullptr if not created)
std::shared_ptr<void> instancia(const QString &classe);
void liberarTodos();

} // namespace CriacaoAplicacao
#pragma GCC visibility pop
