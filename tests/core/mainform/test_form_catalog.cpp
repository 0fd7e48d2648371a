// The catalogue of forms: the small shared alerts open through the launcher
// by their class names.
#include "core/access/form_launcher.h"
#include "core/mainform/form_catalog.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(FormCatalog, TheFixedAlertsOpenThroughTheLauncher)
{
    RegistrarTodosFormularios();
    const struct {
        const char *classe, *texto;
    } casos[] = {{"TfrmRegistro_Inexistente", "Lançamento não localizado !!!"},
                 {"TfrmRegistro_Cadastrado", "Lançamento localizado !!!"}};
    Dialogs::script({});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        QString visto;
        Form chamador;
        FormDriver::run(chamador, [&](FormDriver &) {
            FormDriver::onNextModal([&](FormDriver &d) {
                EXPECT_EQ(d.form().objectName(), QString::fromLatin1(c.classe));
                visto = d.find<QLabel>(QStringLiteral("lblMensagem"))->text();
                d.click(QStringLiteral("cmdOK"));
                EXPECT_FALSE(d.isOpen());
            });
            EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(c.classe)));
        });
        EXPECT_EQ(visto, QString::fromUtf8(c.texto));
    }
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty()); // no "not available" notice
    Dialogs::reset();
    FormRegistry::liberarInstancias();
}

} // namespace
