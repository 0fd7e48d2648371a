#pragma once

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
// characters, leading dots) become "_".
QString ArquivoCoresUsuario();
enum class VarianteCores { Abertura, Principal };
void CarregarCores(VarianteCores variante = VarianteCores::Abertura);

// PastaSistema: the program's folder with its trailing separator
QString PastaDoPrograma();
// another folder in place of the program's (tests)
void DefinirPastaDoPrograma(const QString &pasta);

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

// The forms and data modules that live for the whole run, created in a
// fixed order at start-up. Each subsystem registers the classes it builds;
// a row whose class is not registered is skipped.
namespace CriacaoAplicacao {

// the class names of the creation order
const QStringList &ordem();
void registrar(const QString &classe, std::function<std::shared_ptr<void>()> fabrica);
bool registrada(const QString &classe);
// creates every registered row in order; answers the classes created
QStringList criarTodos();
// the created instance of a class (nullptr if not created)
std::shared_ptr<void> instancia(const QString &classe);
void liberarTodos();

} // namespace CriacaoAplicacao
