// The forms of the fiscal printers driven by keys on a real database: the
// daily reduction entry (the grid's Enter rules, one transaction for the
// reduction and its rows, the look-ups, the delete with its rows) and the
// monthly import form (the printer by Enter, the month's file, a missing
// file, an import with its summary), each opened from its commands.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "ecf_seed.h"

#include "edocs/ecf/ecf_data_module.h"
#include "edocs/ecf/ecf_import_form.h"
#include "edocs/ecf/ecf_register.h"
#include "edocs/ecf/fiscal_printer.h"
#include "edocs/ecf/reduction_entry.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

class EcfForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        CriarDMMaquina();
        RegistrarFormulariosECF();
        ecf_semente::cadastros(dm.CONEXAO);
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarDMMaquina();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    long long n(const char *sql) { return scalar(QString::fromLatin1(sql)).toLongLong(); }
    static ClientDataSet &linhas() { return DMEscrita->ECF_MOV; }
    static QString textos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
    // a value put into the row's field, then Enter in its column
    static void celula(TLCT_CUPOM &f, FormDriver &d, const char *campo, const QVariant &v)
    {
        if (v.isValid())
            linhas().FieldByName(QString::fromLatin1(campo)).setValue(v);
        f.dbgImpostos->focarCampo(QString::fromLatin1(campo));
        d.key(Qt::Key_Return);
    }
    static void digitar(FormDriver &d, const char *controle, const QString &texto)
    {
        d.find<QLineEdit>(QString::fromLatin1(controle))->setText(texto);
        d.focus(QString::fromLatin1(controle));
    }
    void reducao(int empresa, int lancamento, const char *data, int ecf)
    {
        exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, PRIMEIRO_CUPOM, ULTIMO_CUPOM, "
                            "VENDA_BRUTA, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (%1, %2, '%3', %4, 4, "
                            "1, 9, 500, 'A', 'B', '2026-03-02', '10:00:00')")
                 .arg(empresa)
                 .arg(lancamento)
                 .arg(QLatin1String(data))
                 .arg(ecf));
        exec(QStringLiteral("INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, ALIQUOTA) "
                            "VALUES (%1, %2, 1, 0, 5102, 1)")
                 .arg(empresa)
                 .arg(lancamento));
        exec(QStringLiteral("INSERT INTO MAQUINA_ITEM (EMPRESA, LANCAMENTO) VALUES (%1, %2)").arg(empresa).arg(lancamento));
    }
};

TEST_F(EcfForms, NewReductionByKeysSpreadsTheNetSaleOverItsRowsAndSavesBothTogether)
{
    exec(QStringLiteral("SET GENERATOR GEN_MAQUINA_ECF TO 40"));
    TLCT_CUPOM f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO CUPOM FISCAL"));
        d.key(Qt::Key_F2);
        ClientDataSet &z = f.Dados();
        ASSERT_EQ(z.State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbECF"));
        EXPECT_EQ(z.FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 41); // the generator's next, none skipped
        z.FieldByName(QStringLiteral("DATA")).setAsDate(QDate(2026, 3, 2));
        z.FieldByName(QStringLiteral("ECF")).setAsInteger(1);
        z.FieldByName(QStringLiteral("MODELO")).setAsInteger(4);
        z.FieldByName(QStringLiteral("PRIMEIRO_CUPOM")).setAsInteger(10);
        z.FieldByName(QStringLiteral("ULTIMO_CUPOM")).setAsInteger(20);
        z.FieldByName(QStringLiteral("VENDA_BRUTA")).setValue(QVariant::fromValue(dec("130")));
        z.FieldByName(QStringLiteral("CANCELAMENTOS")).setValue(QVariant::fromValue(dec("10")));
        z.FieldByName(QStringLiteral("DESCONTOS")).setValue(QVariant::fromValue(dec("20")));
        d.focus(QStringLiteral("dbDescontos"));
        d.key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(f.SaldoEscrituracao, 100.0);

        d.focus(QStringLiteral("dbgImpostos"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(linhas().State(), DataSetState::Insert);
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("ITEM")).AsInteger(), 1);
        EXPECT_EQ(f.dbgImpostos->campoAtual(), QStringLiteral("CFOP"));
        // Enter on an empty CFOP warns and goes back to the item, the row unchanged
        celula(f, d, "CFOP", {});
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Atenção: Informe o CFOP !!!"));
        EXPECT_EQ(f.dbgImpostos->campoAtual(), QStringLiteral("ITEM"));
        EXPECT_TRUE(linhas().FieldByName(QStringLiteral("VALOR_CONTABIL")).AsDecimal().isZero());
        // the CFOP proposes the whole net sale, its Enter the base
        celula(f, d, "CFOP", 5102);
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("VALOR_CONTABIL")).AsDecimal(), dec("100"));
        EXPECT_EQ(f.dbgImpostos->campoAtual(), QStringLiteral("VALOR_CONTABIL"));
        celula(f, d, "VALOR_CONTABIL", {});
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("BASE_CALCULO")).AsDecimal(), dec("100"));
        // rate 17 on a base of 100.00: ICMS 17.00 and, the row being new, ISENTAS 100.00
        celula(f, d, "ALIQUOTA", 17);
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("ICMS")).AsDecimal(), dec("17"));
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("ISENTAS")).AsDecimal(), dec("100"));
        EXPECT_EQ(f.dbgImpostos->campoAtual(), QStringLiteral("ICMS"));
        // a row without other amounts keeps its accounting value; the last
        // column goes back to the first
        celula(f, d, "OUTRAS", QVariant::fromValue(Decimal()));
        EXPECT_EQ(linhas().FieldByName(QStringLiteral("VALOR_CONTABIL")).AsDecimal(), dec("100"));
        EXPECT_DOUBLE_EQ(f.SaldoEscrituracao, 100.0);
        EXPECT_EQ(f.dbgImpostos->campoAtual(), QStringLiteral("ITEM"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(z.State(), DataSetState::Browse) << textos().toStdString();
        EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("41"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT E.LANCAMENTO || '/' || E.ITEM || '/' || E.CFOP || '/' || "
                                    "CAST(E.ICMS AS NUMERIC(9,2)) || '/' || M.LCT_USUARIO FROM MAQUINA_ESCRITURA E "
                                    "JOIN MAQUINA M ON M.LANCAMENTO = E.LANCAMENTO"))
                  .toString(),
              QStringLiteral("41/1/5102/17.00/Joao Silva"));
}

TEST_F(EcfForms, ARefusedRowLeavesNeitherTheReductionNorItsRows)
{
    TLCT_CUPOM f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ClientDataSet &z = f.Dados();
        z.FieldByName(QStringLiteral("ECF")).setAsInteger(1);
        z.FieldByName(QStringLiteral("MODELO")).setAsInteger(4);
        z.FieldByName(QStringLiteral("PRIMEIRO_CUPOM")).setAsInteger(1);
        z.FieldByName(QStringLiteral("ULTIMO_CUPOM")).setAsInteger(2);
        d.focus(QStringLiteral("dbgImpostos"));
        d.key(Qt::Key_Insert); // no CFOP, no rate: the table refuses the row
        d.key(Qt::Key_F5);
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ESCRITURA"), 0);
}

TEST_F(EcfForms, LooksUpByPrinterAndDayOrByNumberAndDeletesWithTheRows)
{
    reducao(1, 7, "2026-03-02", 1);
    reducao(1, 8, "2026-03-03", 1);
    reducao(2, 9, "2026-03-02", 1);
    TLCT_CUPOM f;
    FormDriver::run(f, [&](FormDriver &d) {
        // F2, then the printer of a day already on file: that reduction is shown
        d.key(Qt::Key_F2);
        digitar(d, "dbData", QStringLiteral("02/03/2026"));
        digitar(d, "dbECF", QStringLiteral("1"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 7);
        EXPECT_EQ(linhas().RecordCount(), 1);
        // the entry number typed
        digitar(d, "dbLancamento", QStringLiteral("8"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2026, 3, 3));
        // another company's number is not this company's reduction
        digitar(d, "dbLancamento", QStringLiteral("9"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.Dados().IsEmpty());
        digitar(d, "dbLancamento", QStringLiteral("7"));
        d.key(Qt::Key_Return);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
    });
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA WHERE LANCAMENTO = 7"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ESCRITURA WHERE LANCAMENTO = 7"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ITEM WHERE LANCAMENTO = 7"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ESCRITURA"), 2);
}

TEST_F(EcfForms, ImportFormTakesThePrinterByEnterNamesTheMonthsFileAndImports)
{
    QTemporaryDir raiz;
    Deployment::current().setDriveCRoot(raiz.path());
    MesCompetencia = QStringLiteral("3");
    AnoCompetencia = QStringLiteral("2026");
    TfrmImportar_bematech f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Importação "));
        EXPECT_TRUE(f.chkEAN13->isChecked());
        EXPECT_FALSE(f.cmdOK->isEnabled());
        // the printer: unknown, then the company's first
        digitar(d, "txtCaixa", QStringLiteral("5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Máquina não localizada !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCaixa"));
        digitar(d, "txtCaixa", QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.maquinaCarregada(), 1);
        EXPECT_EQ(f.pnlMaquina->text(), QStringLiteral("CAIXA FRENTE"));
        EXPECT_EQ(f.pnl_gt_inicial->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(f.pnl_dataFechamento->text(), QStringLiteral("28/02/2026"));
        EXPECT_EQ(f.pnlTransacao->text(), QStringLiteral("VENDA A CONSUMIDOR"));
        // the month: padded, then the year names the file and the period
        d.focus(QStringLiteral("txtMes"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.txtMes->text(), QStringLiteral("03"));
        d.focus(QStringLiteral("txtAno"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("c:\\sintegra202603.txt"));
        EXPECT_EQ(DataInicial, QStringLiteral("01/03/2026"));
        EXPECT_EQ(DataFinal, QStringLiteral("31/03/2026"));
        ASSERT_TRUE(f.cmdOK->isEnabled());
        // no file yet: told, nothing created
        Dialogs::script({Dialogs::Yes});
        f.cmdOKClick();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Arquivo informado, não existe !!!"));
        EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("sintegra202603.txt"))));
        EXPECT_FALSE(f.cmdOK->isEnabled());

        ImpressoraFiscalFalsa impressora;
        impressora.reducao(QDate(2026, 3, 2), 10, 1, 9, dec("50.00"), dec("50.00"))
            .totalizador(QDate(2026, 3, 2), QStringLiteral("1700"), dec("50.00"))
            .produto(QDate(2026, 3, 2), QStringLiteral("7891000100103"), dec("5"), dec("50.00"), QStringLiteral("1700"))
            .gravar(CaminhoArquivoMovimentoECF(2026, 3));
        d.focus(QStringLiteral("txtAno"));
        d.key(Qt::Key_Return);
        Dialogs::script({Dialogs::Yes, Dialogs::No});
        f.cmdOKClick();
        EXPECT_EQ(f.lblReducao->text(), QStringLiteral("1"));
        EXPECT_EQ(f.lblFiscal->text(), QStringLiteral("1"));
        EXPECT_EQ(f.lblContabil->text(), QStringLiteral("1"));
        EXPECT_EQ(f.lblProdutos->text(), QStringLiteral("1"));
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("4"));
        EXPECT_EQ(f.SBPainel2->text(), QStringLiteral("Concluído !!!"));
        EXPECT_FALSE(d.isOpen()); // no next month: the form closes
    });
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA WHERE EMPRESA = 1 AND ECF = 1"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM NF_SAIDA_ITEM"), 1);
    Deployment::current().setDriveCRoot(QString());
}

TEST_F(EcfForms, EachFormOpensFromItsMenuEntry)
{
    for (const auto &[comando, classe] : {std::pair{"MNULancamentoECF", "TLCT_CUPOM"},
                                          std::pair{"MNUImportacaoSintegra", "TfrmImportar_bematech"},
                                          std::pair{"MNUECF", "TCADECF"}}) {
        SCOPED_TRACE(comando);
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &d) { aberto = d.form().objectName(); });
        ExecutarItemMenu(QString::fromLatin1(comando));
        EXPECT_EQ(aberto, QString::fromLatin1(classe));
    }
}

} // namespace
