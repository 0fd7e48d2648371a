// The system alert form runs its two queries on the working company.
#include "forms_fixture.h"

#include "core/forms/small_dialogs.h"
#include "core/ui/form_driver.h"

namespace {

TEST_F(FormsTest, AlertProcessRunsBothQueries)
{
    TFrmAlerta f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Alerta do Sistema"));
        ASSERT_NE(d.widget(QStringLiteral("Button1")), nullptr);
        f.Processar();
        EXPECT_TRUE(f.SQL_Alerta.Active());
        EXPECT_EQ(f.SQL_Alerta.RecordCount(), 1);
        EXPECT_EQ(dbvalue::toInt(f.SQL_Alerta.value(QStringLiteral("PAGAR_VENCER"))), 0);
        EXPECT_TRUE(f.SQL_BANCO.Active());
        EXPECT_TRUE(f.SQL_BANCO.IsEmpty());
    });
}

} // namespace
