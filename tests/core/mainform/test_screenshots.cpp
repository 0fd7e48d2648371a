// Pictures of the main window after the login, of the login and of the user
// register as a person sees them (1366 x 768). They go to the folder
// $ERP_SCREENSHOT_DIR when that is set (see core/mainform/screenshots.sh);
// the test itself checks that each window painted its parts.
#include "tests/core/access/access_fixture.h"

#include "core/access/user_forms.h"
#include "core/kernel/query_helpers.h"
#include "core/login/login_form.h"
#include "core/mainform/form_catalog.h"
#include "core/mainform/main_form.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenuBar>

namespace {

void guardar(const QImage &imagem, const char *nome)
{
    const QString pasta = qEnvironmentVariable("ERP_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(QString::fromLatin1(nome)), "PNG"));
}

// how many pixels differ from the most common colour: a window that painted
// its controls is far from a plain area
int variedade(const QImage &img)
{
    const QRgb fundo = img.pixel(img.width() - 2, img.height() / 2);
    int n = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            n += img.pixel(x, y) != fundo;
    return n;
}

} // namespace

TEST_F(AccessTest, PicturesOfTheMainWindowTheLoginAndTheUserRegister)
{
    RegistrarTodosFormularios();
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1302603, 'MANAUS', 'AM', 1302603)"));
    exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 1302603, RAZAO = 'DISTRIBUIDORA MODELO LTDA', FANTASIA = 'MODELO', "
                        "ENDERECO = 'AV. EDUARDO RIBEIRO', NUMERO = 520, CEP = '69010-001', DDD_FONE = 92, FONE = '32334455', "
                        "EMAIL = 'contato@modelo.com.br', HOMEPAGE = 'www.modelo.com.br', UF = 'AM' WHERE EMPRESA = 1"));
    CodigoEmpresa = 1;
    EmpresaAtual = 1;
    EmpresaUF = QStringLiteral("AM");
    AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {1});
    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S"));

    TMenu menu;
    menu.IniciarAoMostrar = false; // signed in above
    menu.resize(1366, 768);
    menu.show();
    Dialogs::Script s;
    menu.AposLogin();
    QApplication::processEvents();
    const QImage principal = menu.grab().toImage();
    EXPECT_EQ(principal.width(), 1366);
    EXPECT_GT(variedade(principal), 20000);
    EXPECT_FALSE(menu.pnlRazao->text().isEmpty());
    guardar(principal, "main-window.png");
    menu.hide();

    TLOGIN login;
    FormDriver::run(login, [&](FormDriver &) {
        const QImage img = login.grab().toImage();
        EXPECT_GT(variedade(img), 500);
        guardar(img, "login.png");
    });

    TCADUSUARIO cadastro;
    FormDriver::run(cadastro, [&](FormDriver &) {
        cadastro.resize(1366, 740);
        ASSERT_TRUE(cadastro.Carregar(2));
        QApplication::processEvents();
        const QImage img = cadastro.grab().toImage();
        EXPECT_GT(variedade(img), 3000);
        guardar(img, "user-register.png");
    });
}
