// The sell-out files of a day of transmission for the outside data
// collector against the lines built by hand: points of sale, stock, the
// sell-out lines by order and product, salespeople, the daily legend and
// the error box, and the product register opened from the grid.
#include "exports_fixture.h"

#include "accounting/exports/acerra_export.h"
#include "accounting/exports/acerra_form.h"
#include "accounting/exports/acerra_records.h"
#include "accounting/exports/exports_registration.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

QString s(const char *t) { return QString::fromUtf8(t); }
// The last argument of leftJustified cuts a text longer than n, so the result is n characters wide
// whatever goes in and the bars of the expected lines stay in their columns.
QString esq(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

class Acerra_ : public ExportacaoTest
{
protected:
    void SetUp() override
    {
        ExportacaoTest::SetUp();
        RegistrarExportacoesContador();
        // The statements run in this order on top of the base fixture. Products 1 and 2 go to
        // brand 7, marked 'SIM', and product 3 to brand 8, marked 'NAO', whose sales must not
        // reach the files. Product 2 gets no EAN-13 here. The stock of 12.6 is written in
        // thousandths, so the stock file must show 12600. UPDATE OR INSERT with MATCHING works
        // whether or not the row is already there.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE) VALUES (1, 0, 0, 0, 7, "
                 "'ALFA', 'ALFA LTDA', '11.222.333/0001-81', '1', 'RUA A', 'CENTRO', '87000-000', 0, 'PR', "
                 "'MARINGA') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO, VOZIDA) VALUES (7, 'BOSCH', 'SIM') MATCHING (MARCA)",
                 "UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO, VOZIDA) VALUES (8, 'OUTRA', 'NAO') MATCHING (MARCA)",
                 "UPDATE PRODUTO SET MARCA = 7, CODIGOBARRAS = '7891234567895', ESTOQUE = 12.6 "
                 "WHERE EMPRESA = 1 AND PRODUTO = 1",
                 "UPDATE PRODUTO SET MARCA = 7 WHERE EMPRESA = 1 AND PRODUTO = 2",
                 "UPDATE PRODUTO SET MARCA = 8, CODIGOBARRAS = '7890000000024' WHERE EMPRESA = 1 AND PRODUTO = 3",
                 "INSERT INTO CLIENTE_SEGMENTO (SEGMENTO, DESCRICAO) VALUES (1, 'SUPERMERCADO')",
                 "UPDATE CLIENTE SET SEGMENTO = 1, ATIVO = 'S', CADASTRO = '2025-05-10' WHERE CLIENTE = 10",
                 "UPDATE CLIENTE SET ATIVO = 'S' WHERE CLIENTE = 11",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ, "
                 "SEGMENTO, ATIVO) VALUES (1, 13, 'J', 'ZERO', 'MERCADO ZERO', 7, 'RUA C', 'CENTRO', '87000-000', "
                 "'00.000.000/0000-00', 1, 'S')",
                 "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 3, 'ANA')",
                 "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 4, 'BRUNO')",
                 "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 9, 'SEM VENDAS')",
             })
            exec(s(sql));
        // The product has to exist before the UPDATE below: an UPDATE that matches no row raises
        // no error, and the product would silently stay without brand and EAN-13.
        produto(1, 4, "FILTRO", 1, 1, "-2", "1");
        exec(s("UPDATE PRODUTO SET MARCA = 7, CODIGOBARRAS = '7890000000017' WHERE EMPRESA = 1 AND PRODUTO = 4"));
        // the 1st: an order of two items of one product, another brand's
        // product and one without EAN-13; a cancelled order
        pedido(500, "S", "2026-11-01", 10, 3);
        // DESCONTO is taken off the unit price. Items 1 and 3 of product 1 give 2 x 10 + 3 x (10 -
        // 1) = 47,00, written as quantity 5 and value 4700 in cents. A discount on the whole item
        // would give 49,00.
        itemPedido(500, 1, 1, "2", "10", "0");
        itemPedido(500, 2, 3, "1", "99", "0");
        itemPedido(500, 3, 1, "3", "10", "1");
        itemPedido(500, 4, 2, "1", "5", "0");
        // Situation 'E' comes out as type C with the date repeated at the end of the line. Its
        // 10,00 counts as a sale in the legend and is then taken off in the cancelled column.
        pedido(501, "E", "2026-11-01", 11, 4);
        itemPedido(501, 1, 1, "1", "10", "0");
        // the 2nd: a return, an order of a customer without document; an
        // open order and one of the 3rd are left out
        pedido(502, "D", "2026-11-02", 10, 3);
        itemPedido(502, 1, 4, "1", "8", "0");
        // Customer 13 has nothing but zeros in the CNPJ, so this order gets no sell-out line. Its
        // 10,00 still enters the day's legend and the total not informed.
        pedido(503, "S", "2026-11-02", 13, 3);
        itemPedido(503, 1, 1, "1", "10", "0");
        // Salesperson 9 appears in this open order and in the one of the 3rd and nowhere else, so
        // a line for 9 in the salespeople file would show that one of them had slipped in.
        pedido(504, "A", "2026-11-02", 10, 9);
        itemPedido(504, 1, 1, "1", "10", "0");
        pedido(505, "S", "2026-11-03", 10, 9);
        itemPedido(505, 1, 1, "1", "10", "0");
    }
    void pedido(int numero, const char *situacao, const char *emissao, int cliente, int vendedor)
    {
        exec(s("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, EMISSAO, CLIENTE, VENDEDOR) VALUES (1, %1, '%2', '%3', "
               "%4, %5)")
                 .arg(numero)
                 .arg(s(situacao), s(emissao))
                 .arg(cliente)
                 .arg(vendedor));
    }
    // Quantity, price and discount go into the SQL as bare numbers, so they need a decimal point
    // and not a comma.
    void itemPedido(int numero, int item, int produto, const char *qtd, const char *valor, const char *desconto)
    {
        exec(s("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) VALUES (1, %1, %2, %3, "
               "%4, %5, %6)")
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(s(qtd), s(valor), s(desconto)));
    }
    QString pasta() const { return Deployment::current().mapDriveC(s("C:\\CONNECT\\ARQ_LER")); }
};

TEST(AcerraRecords, TablesAndLegend)
{
    // The widths include the bars and the record name: the header is VMIP (4), a bar, 14 for the
    // CNPJ, a bar and 8 for the date, 28 in total.
    EXPECT_EQ(Acerra::Cabecalho().comprimento(), 28);
    EXPECT_EQ(Acerra::PontoVenda().comprimento(), 344);
    EXPECT_EQ(Acerra::Venda().comprimento(), 115);
    // A dated sale is the plain sale plus the eight digits of the date, 115 + 8 = 123. The plain
    // one stops at the bar after its type.
    EXPECT_EQ(Acerra::VendaDatada().comprimento(), 123);
    EXPECT_EQ(Acerra::Vendedor().comprimento(), 72);
    // The date passed in goes into the stock and sell-out names. The other two names are fixed, so
    // a later run into the same folder uses them again.
    EXPECT_EQ(Acerra::NomesArquivos(QDate(2026, 11, 3)),
              (QStringList{s("vmi_pdv.txt"), s("vmiposest_20261103.txt"), s("vmisellout_20261103.txt"),
                           s("vmi_vend.txt")}));
    // The last column is worked out from the other three: 1.234.567 - 10 - 0 = 1.234.557.
    EXPECT_EQ(Acerra::LinhaLegenda(s("01/11/2026"), Decimal(1234567), Decimal(10), Decimal(0)),
              s(" 01/11/2026  1.234.567,00        10,00         0,00  1.234.557,00"));
}

TEST_F(Acerra_, FilesOfTheDayAgainstTheLinesBuiltByHand)
{
    QStringList arquivos;
    QString legenda, erros;
    TfrmAcerra form;
    // the folder is missing: created on Yes; then the run is confirmed
    Dialogs::script({Dialogs::Yes, Dialogs::Yes});
    FormDriver::run(form, [&](FormDriver &d) {
        EXPECT_TRUE(QDir(pasta()).exists());
        d.find<QLineEdit>(s("txtDataArquivo"))->setText(s("03/11/2026"));
        d.find<QLineEdit>(s("txtDTInicial"))->setText(s("01/11/2026"));
        d.find<QLineEdit>(s("txtDTFinal"))->setText(s("02/11/2026"));
        // The handler is called directly for its return value, the paths in the order points of
        // sale, stock, sell-out and salespeople, which the checks below rely on by index.
        arquivos = form.cmdOKClick();
        legenda = d.find<QPlainTextEdit>(s("MLegenda"))->toPlainText();
        erros = d.find<QPlainTextEdit>(s("mErro"))->toPlainText();
        EXPECT_EQ(d.find<QTableWidget>(s("dbgProduto"))->rowCount(), 6);
    });
    ASSERT_EQ(arquivos.size(), 4);
    // The two questions answered from the script come before this message, hence back() and not
    // the first entry.
    EXPECT_EQ(Dialogs::shown().back().text, s("Concluido !!!"));
    for (const QString &a : arquivos)
        EXPECT_EQ(QFileInfo(a).absolutePath(), QDir(pasta()).absolutePath());

    // All four files share this end of the header: the company's CNPJ without punctuation and the
    // date typed in txtDataArquivo, the 3rd, not the last day of the period. In the points of sale
    // below, a CPF is filled with blanks to 14, and a customer without segment or registration
    // date gets N1 and eight zeros.
    const QString cabecalho = s("|11222333000181|20261103");
    // customers by name: 13 has a CNPJ of zeros, 11 no segment
    EXPECT_EQ(linhas(arquivos[0]),
              (QStringList{s("VMIP") + cabecalho,
                           s("VMIQ|33444555000181|") + esq(s(kRazao45), 60) + s("|") + esq(s("FERRAGENS"), 60) +
                               s("|") + esq(s("RUA DAS FLORES"), 70) + s("|") + esq(s("MARINGA"), 50) + s("|") +
                               esq(s("CENTRO"), 50) + s("|PR|BRA|87010000|SU|20250510|1"),
                           s("VMIQ|52998224725   |") + esq(s("JOSE DA SILVA"), 60) + s("|") + esq(s("JOSE"), 60) +
                               s("|") + esq(s("AV BRASIL"), 70) + s("|") + esq(s("MARINGA"), 50) + s("|") +
                               esq(s("ZONA 7"), 50) + s("|PR|BRA|87020000|N1|00000000|1"),
                           s("VMIR")}));
    // the brand's products by EAN-13: a negative stock is "0000"
    EXPECT_EQ(linhas(arquivos[1]), (QStringList{s("VMIE") + cabecalho, s("VMIF|7890000000017|0000"),
                                                s("VMIF|7891234567895|12600"), s("VMIG")}));
    // one line for the two items of 500; the cancellation and the return
    // with their date
    EXPECT_EQ(linhas(arquivos[2]),
              (QStringList{s("VMIS") + cabecalho,
                           s("VMIT|33444555000181|3             |7891234567895|5              |UN|4700             "
                             "|BRL|000000000500|20261101|V |"),
                           s("VMIT|52998224725   |4             |7891234567895|1              |UN|1000             "
                             "|BRL|000000000501|20261101|C |20261101"),
                           s("VMIT|33444555000181|3             |7890000000017|1              |UN|800              "
                             "|BRL|000000000502|20261102|DV|20261102"),
                           s("VMIU")}));
    // BRUNO is listed although his one order was cancelled, so a cancelled sale is enough to bring
    // a salesperson in.
    EXPECT_EQ(linhas(arquivos[3]), (QStringList{s("VMIV") + cabecalho, s("VMIX|3             |") + esq(s("ANA"), 50) + s("|1"),
                                                s("VMIX|4             |") + esq(s("BRUNO"), 50) + s("|1"), s("VMIZ")}));

    // The first column takes in cancelled and returned orders and sales that get no line. The 1st
    // is 47 + 5 (product 2, no EAN-13) + 10 (cancelled) = 62, less 10 gives 52. The 2nd is 8
    // (return) + 10 (customer 13) = 18, less 8 gives 10. Brand 8's 99,00 is in none of them.
    EXPECT_EQ(legenda, s(" 01/11/2026        62,00        10,00         0,00        52,00\n"
                         " 02/11/2026        18,00         0,00         8,00        10,00\n") +
                           QString(63, QLatin1Char('-')) +
                           s("\n  TOTAL R$:        80,00        10,00         8,00        62,00"));
    // The 15,00 not informed is the 5,00 of product 2 in order 500 plus the 10,00 of order 503.
    // The count says 2 with four messages above it, so it is not the number of lines in the box.
    EXPECT_EQ(erros, s("Cliente[00011] - Segmento Não Informado !\n"
                       "Cadastro de Produto :         2 Falta Codigo Barras !!!  Näo Transmitido...\n"
                       "Falta código de barras 0000002\n"
                       "Falta CPF/CNPJ Pedido :0000503\n"
                       "\n\n2 Erros foram encontrado(s) !!!\n\n\n"
                       "TOTAL NÃO INFORMADO R$:  15,00"));
}

TEST_F(Acerra_, GridOpensTheProductRegisterOnItsRow)
{
    // A plain Form registered under the register's name is enough here, since the test looks at
    // which name gets opened. It is taken out again below so that later tests don't find it.
    FormRegistry::registrar(s("TfrmCadProduto_Simples"), [] {
        auto *f = new Form;
        f->setObjectName(s("TfrmCadProduto_Simples"));
        return f;
    });
    TfrmAcerra form;
    // The folder question gets No and the run itself Yes. The four paths must come back all the
    // same.
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(form, [&](FormDriver &d) {
        d.find<QLineEdit>(s("txtDataArquivo"))->setText(s("03/11/2026"));
        d.find<QLineEdit>(s("txtDTInicial"))->setText(s("02/11/2026"));
        d.find<QLineEdit>(s("txtDTFinal"))->setText(s("02/11/2026"));
        // An ASSERT inside the lambda leaves the lambda and not the test, so the code after the
        // driver's run is still reached when it fails.
        ASSERT_EQ(form.cmdOKClick().size(), 4);
        auto *grade = d.find<QTableWidget>(s("dbgProduto"));
        ASSERT_EQ(grade->rowCount(), 2);
        // With the 2nd as the whole period, the first row is the return, order 502, of product 4.
        // The double click below must pick up that code.
        EXPECT_EQ(grade->item(0, 3)->text(), s("4"));
    });
    QStringList abertos;
    const Form::ModalRunner anterior = Form::modalRunner();
    // The comma expression notes the form's name and answers mrOk at once, so no modal loop waits
    // for a user.
    Form::setModalRunner([&](Form &f) { return abertos << f.objectName(), int(mrOk); });
    form.dbgProdutoDblClick(0);
    // The runner is shared by all forms and this one holds a reference to the local list, so the
    // earlier runner must be back before the test ends.
    Form::setModalRunner(anterior);
    FormRegistry::remover(s("TfrmCadProduto_Simples"));
    // The double click hands the product over through these two globals, and both must hold the
    // code from the grid, not the row number 0.
    EXPECT_EQ(ProdutoSelecionado, 4);
    EXPECT_EQ(ProdutoConferencia, 4);
    EXPECT_EQ(abertos, QStringList{s("TfrmCadProduto_Simples")});
}

TEST_F(Acerra_, CommandOpensTheForm)
{
    QStringList abertos;
    const Form::ModalRunner anterior = Form::modalRunner();
    Form::setModalRunner([&](Form &f) { return abertos << f.objectName(), int(mrOk); });
    // The No is for the question about the missing folder; refusing it must not keep the form from
    // opening.
    Dialogs::script({Dialogs::No});
    ExecutarItemMenu(s("MNUTransmissodadosAcerra"));
    Form::setModalRunner(anterior);
    EXPECT_EQ(abertos, QStringList{s("TfrmAcerra")});
}

} // namespace
