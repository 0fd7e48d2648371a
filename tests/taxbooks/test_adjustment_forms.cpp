// The operations of the assessment and the company's adjustment codes by
// keys: the eight operations the run knows are there in a new database; a new
// operation takes the next free code; a new adjustment code takes the
// company's next code (1 for a company without any), F1 in Imposto and
// Operação fills them (a search left without a pick keeps them), their
// names beside them, saved; the adjustment search lists the working
// company's codes only and refuses Enter on an empty list.
#include "tests/support/register_db.h"

#include "taxbooks/assessment/adjustment_forms.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "registers/registers_registration.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

class AjustesImposto : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosCadastros();
        RegistrarFormulariosEscritaFiscal();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        exec(QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'ICMS')"));
        exec(QStringLiteral("INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) "
                            "VALUES (2, 4, 'DA FILIAL', 1, 1)"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
};

TEST_F(AjustesImposto, TheRunsOperationsAreThereAndANewOneTakesTheNextCode)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CODIGO) FROM (SELECT CODIGO FROM IMPOSTO_OPERACAO ORDER BY CODIGO)"))
                  .toString(),
              QStringLiteral("1,2,3,4,5,6,12,38"));
    TfrmCadOperacaoImposto f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("MANUTENÇÃO - OPERAÇÕES IMPOSTOS"));
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 39);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbDescricao"));
        dr.type(QStringLiteral("credito presumido"));
        dr.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM IMPOSTO_OPERACAO WHERE CODIGO = 39")).toString(),
              QStringLiteral("CREDITO PRESUMIDO"));
}

TEST_F(AjustesImposto, ANewCodeNamesItsTaxAndOperationBySearch)
{
    TfrmAjustes f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("MANUTENÇÃO DE AJUSTES"));
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1); // company 2's 4 is not ours
        dr.type(QStringLiteral("estorno de debito"));
        dr.focus(QStringLiteral("dbImposto"));
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        dr.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("IMPOSTO")).AsInteger(), 1);
        dr.focus(QStringLiteral("dbOperacao"));
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("ESTORNO DE D"));
            s.key(Qt::Key_Return);
        });
        dr.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("OPERACAO")).AsInteger(), 2);
        // Esc in the search: the operation stays
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        dr.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("OPERACAO")).AsInteger(), 2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NOME_OPERACAO")).AsString().toUpper(),
                  QStringLiteral("ESTORNO DE DEBITOS"));
        dr.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '|' || IMPOSTO || '|' || OPERACAO FROM IMPOSTO_AJUSTE "
                                    "WHERE EMPRESA = 1 AND CODIGO = 1"))
                  .toString(),
              QStringLiteral("ESTORNO DE DEBITO|1|2"));
}

TEST_F(AjustesImposto, TheAdjustmentSearchListsTheWorkingCompanysCodesOnly)
{
    FormDriver::onNextModal([](FormDriver &s) {
        EXPECT_EQ(s.form().windowTitle(), QStringLiteral("Ajustes"));
        s.key(Qt::Key_F5);
        s.key(Qt::Key_Return); // nothing to pick: told, stays open
        EXPECT_TRUE(s.isOpen());
        s.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirPesquisa(QStringLiteral("TPESQUISA_AJUSTE")).isEmpty());
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")});
    EmpresaAtual = 2;
    FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
    EXPECT_EQ(AbrirPesquisa(QStringLiteral("TPESQUISA_AJUSTE")), QStringLiteral("4"));
}

} // namespace
