// A form takes the rights of its own menu entry, whoever opens it: every
// path that opens a form (a menu entry, a tile, a key, a pop-up of another
// form) goes through the launcher, which refuses a form of an entry the
// signed-in user may not open, and a register takes its entry's row, or no
// right at all when the user has none.
#include "app/ERP/program_forms.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/mainmenu/main_menu.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "program_forms_fixture.h"

#include <gtest/gtest.h>

namespace {

const QString kNegado = QStringLiteral("Acesso negado !!!");
const QString kAdministrador = QStringLiteral("Somente o administrador do sistema possui acesso !");

// a clerk with the rights of the task, order and customer entries only
class FormRights : public ProgramFormsTest
{
protected:
    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        exec(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER, LIBERAR_PEDIDO) "
                            "VALUES (1, 9, 'S', 'CLARA', 'x', CURRENT_DATE, 'N', 'N')"));
        int item = 0;
        for (const char *menu : {"MNUTAREFA", "MNUPEDIDOS", "MNUCLIENTES"})
            direito(menu, ++item, "S", "S", "S", "S");
        DefinirUsuarioConectado(9, QStringLiteral("CLARA"), QStringLiteral("N"));
    }
    // the user's row of an entry (its MENU row made with it)
    void direito(const char *menu, int item, const char *habilitar, const char *incluir, const char *alterar,
                 const char *deletar)
    {
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (%1, '%2', '%2')")
                 .arg(item)
                 .arg(QString::fromLatin1(menu)));
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (9, %1, '%2', '%3', '%4', '%5', 'N')")
                 .arg(item)
                 .arg(QString::fromLatin1(habilitar), QString::fromLatin1(incluir), QString::fromLatin1(alterar),
                      QString::fromLatin1(deletar)));
    }
};

bool daClara(const ItemMenu *i)
{
    const QString nome = QString::fromLatin1(i->nome).toUpper();
    return nome == QLatin1String("MNUTAREFA") || nome == QLatin1String("MNUPEDIDOS") ||
           nome == QLatin1String("MNUCLIENTES");
}

TEST_F(FormRights, EveryFormOfAnEntryTheUserMayNotOpenIsRefusedOnEveryPath)
{
    // a form the gate lets through is shown: these steps take it away and
    // the test fails
    QStringList abertos;
    auto vigiar = [&] {
        FormDriver::onNextModal([&](FormDriver &d) {
            abertos << d.form().objectName();
            d.closeWindow();
        });
    };
    vigiar();
    int recusados = 0;
    for (const QString &classe : FormRegistry::classes()) {
        const std::vector<const ItemMenu *> itens = ItensDoFormulario(classe);
        if (itens.empty() || std::any_of(itens.begin(), itens.end(), daClara))
            continue;
        SCOPED_TRACE(classe.toStdString());
        Dialogs::script({});
        EXPECT_FALSE(AbrirFormulario(classe));
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts().first() == kNegado || Dialogs::shownTexts().first() == kAdministrador)
            << Dialogs::shownTexts().first().toStdString();
        if (FormDriver::pendingModals() == 0)
            vigiar();
        ++recusados;
    }
    EXPECT_TRUE(abertos.isEmpty()) << abertos.join(QLatin1Char(' ')).toStdString();
    // the forms a clerk once reached through the task and order forms are among them
    for (const char *c : {"TLCT_BORDERO", "TBAIXA_RECEBER", "TLCT_CAIXA", "TEXTRATO_CLIENTE", "TEXTRATO_FORNECEDOR",
                          "TfrmCobranca_Receber", "TPROTESTO_RECEBER", "TfrmSPEDNFe", "TLCT_NFSAIDA", "TCADNF",
                          "TfrmExportarNFe", "TRElDRE_CAIXA"})
        EXPECT_FALSE(ItensDoFormulario(QString::fromLatin1(c)).empty()) << c;
    // the correction letter, the cancellation and the inbound invoice's own
    // NF-e, reached from the same forms, ask the same entry
    for (const char *c : {"TfrmNFeCCe", "TfrmNFeCancelamento", "TfrmSPEDNFeEntrada"}) {
        const std::vector<const ItemMenu *> itens = ItensDoFormulario(QString::fromLatin1(c));
        EXPECT_TRUE(std::any_of(itens.begin(), itens.end(),
                                [](const ItemMenu *i) { return QLatin1String(i->nome) == QLatin1String("MNUNotaFiscalSaida"); }))
            << c;
    }
    EXPECT_GE(recusados, 80); // the forms of an entry built so far
    // the watcher left over is taken by a form of no entry
    Dialogs::script({});
    if (FormDriver::pendingModals() > 0) {
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente")));
    }
}

TEST_F(FormRights, AFormOfAnEntryTheUserMayOpenOpensWhoeverOpensIt)
{
    direito("MNUCADASTROZONA", 10, "S", "S", "S", "S");
    // opened from the task form, whose row is the current one
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUTarefa")));
    auto itemAtual = [&] { return usuarios.ACESSO.FieldByName(QStringLiteral("ITEM")).AsInteger(); };
    QString aberto;
    long long itemAberto = 0;
    FormDriver::onNextModal([&](FormDriver &d) {
        aberto = d.form().objectName();
        itemAberto = itemAtual();
        d.closeWindow();
    });
    Dialogs::script({});
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TCADZona")));
    EXPECT_EQ(aberto, QStringLiteral("TCADZona"));
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    // the form had its own row; the opener has its own back
    EXPECT_EQ(itemAberto, 10);
    EXPECT_EQ(itemAtual(), 1);
}

TEST_F(FormRights, ARegisterTakesItsOwnEntrysRowAndNoneWithoutOne)
{
    // the task form's row is the one left current, with every right
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUTarefa")));
    auto texto = [](const DireitosCadastro &d) {
        return QString::fromLatin1("%1%2%3").arg(d.incluir ? 'I' : '-').arg(d.alterar ? 'A' : '-').arg(d.deletar ? 'E' : '-');
    };
    // no row of its own: nothing granted
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TLCT_BORDERO"))), QStringLiteral("---"));
    // its own row, whatever row the opener left current
    direito("MNUBORDERODECOBRANCA", 20, "S", "N", "S", "N");
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TLCT_BORDERO"))), QStringLiteral("-A-"));
    // a row that does not let the user open the entry grants nothing either
    direito("MNUCAIXADIARIO", 21, "N", "S", "S", "S");
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TLCT_CAIXA"))), QStringLiteral("---"));
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TLCT_CAIXA_ITEM"))), QStringLiteral("---"));
    // a form of no entry (a search) takes the row left current
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TPESQUISA_CLIENTE"))), QStringLiteral("IAE"));
    // a super user passes whatever the rows say
    UsuarioSuper = QStringLiteral("S");
    EXPECT_EQ(texto(DireitosDoFormulario(QStringLiteral("TLCT_CAIXA"))), QStringLiteral("IAE"));
}

} // namespace
