// The database-script updater: one window, no arguments. It lives in the
// main program's folder and brings the database SERVER.CFG names up to the
// installed program's release.
#include "updaters/common/update_setup.h"
#include "updaters/dravenor/dravenor_window.h"

#include "core/config/deployment.h"
#include "core/ui/application.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const QString pasta = Atualizador::PastaPrograma();
    Deployment::load(pasta);
    TfrmPrincipal janela(pasta);
    return janela.ShowModal() >= 0 ? 0 : 1;
}
