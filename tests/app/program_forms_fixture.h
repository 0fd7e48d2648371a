// The whole program's forms registered over a fresh database, with the
// area data modules and the users' module: the ground of the tests that
// open forms as the main window opens them. The launcher's gate and the
// rights source the catalogue installs are taken away again at the end.
#pragma once

#include "app/ERP/program_forms.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "main_module_db.h"
#include "register_db.h"

class ProgramFormsTest : public RegisterDbTest
{
protected:
    TDMUsuario usuarios{&dm.CONEXAO};

    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosDoPrograma();
        DMUsuario = &usuarios;
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        DefinirPortaFormulario(nullptr);
        DefinirMemoriaFormulario(nullptr);
        setFonteDireitosFormulario(nullptr);
        LimparUsuarioConectado();
        DMUsuario = nullptr;
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
};
