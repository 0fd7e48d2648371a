// The program updater and publisher: one window, no arguments. It lives in
// the main program's folder and replaces the main program with the one
// published on the update server; F10 publishes, where this workstation's
// settings allow it.
#include "updaters/common/update_setup.h"
#include "updaters/lumetra/lumetra_window.h"

#include "core/config/deployment.h"
#include "core/ui/application.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const QString pasta = Atualizador::PastaPrograma();
    Deployment::load(pasta);
    Lumetra::TfrmPrincipal janela(pasta);
    return janela.ShowModal() >= 0 ? 0 : 1;
}
