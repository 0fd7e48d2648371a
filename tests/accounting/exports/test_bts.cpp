// The BTS file of the closed service orders of a period: every line of the
// fixture's orders against the lines built by hand from the layout, the
// orders left out, the company's franchisee code and the file's place.
#include "exports_fixture.h"

#include "accounting/exports/bts_export.h"
#include "accounting/exports/bts_form.h"
#include "accounting/exports/bts_records.h"
#include "accounting/exports/exports_registration.h"

#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

QString s(const char *t) { return QString::fromUtf8(t); }
QString b(int n) { return QString(n, QLatin1Char(' ')); }
// Cuts as well as fills: a text longer than n loses its end, so the field is n wide in any case.
QString esq(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }
// The counterpart for numbers, filled with blanks on the left.
QString dir(const QString &t, int n) { return t.rightJustified(n, QLatin1Char(' '), true); }

class Bts_ : public ExportacaoTest
{
protected:
    void SetUp() override
    {
        ExportacaoTest::SetUp();
        RegistrarExportacoesContador();
        // Parents go in before the rows that name them, such as GRUPO_SERVICO before SERVICO.
        // Technician 5 exists in both companies under different names, so a lookup by number alone
        // could bring TECNICO DA OUTRA into company 1's lines. Product 2 points to brand 999,
        // which nothing here registers, to show that its line survives without the brand.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE, FRANQUEADO_BTS) VALUES (1, 0, "
                 "0, 0, 7, 'ALFA', 'ALFA LTDA', '11.222.333/0001-81', '1', 'RUA A', 'CENTRO', '87000-000', 0, 'PR', "
                 "'MARINGA', '80041') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE, FRANQUEADO_BTS) VALUES (2, 0, "
                 "0, 0, 7, 'BETA', 'BETA LTDA', '22.333.444/0001-81', '1', 'RUA B', 'CENTRO', '87000-000', 0, 'PR', "
                 "'MARINGA', '90000') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO, COMISSAO) VALUES "
                 "(1, 1, 'DINHEIRO', '+', 0) MATCHING (ESPECIE)",
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) VALUES "
                 "(1, 1, 'V', 'A VISTA', 1, '0') MATCHING (FORMAPGTO)",
                 "INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO')",
                 "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 5, 'CARLOS MECANICO')",
                 "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (2, 5, 'TECNICO DA OUTRA')",
                 "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                 "VALUES (1, 1, 10, '2026-01-01', 'ABC1D23', 'CAMINHAO', 'VOLVO', 'FH')",
                 "INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'MECANICA')",
                 "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, GARANTIA, GRUPO_TRIBUTACAO) VALUES "
                 "(100, 'TROCA DE OLEO', 1, 0, 1)",
                 "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, GARANTIA, GRUPO_TRIBUTACAO) VALUES "
                 "(101, 'ALINHAMENTO', 1, 0, 1)",
                 "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, GARANTIA, GRUPO_TRIBUTACAO) VALUES "
                 "(102, 'BALANCEAMENTO', 1, 0, 1)",
                 "UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO, VOZIDA) VALUES (7, 'BOSCH', 'NAO') MATCHING (MARCA)",
                 "UPDATE PRODUTO SET MARCA = 7, REFERENCIA = 'REF-1', CODIGOBARRAS = '7891234567895', "
                 "APLICACAO = 'MOTOR' WHERE EMPRESA = 1 AND PRODUTO = 1",
                 "UPDATE PRODUTO SET MARCA = 999 WHERE EMPRESA = 1 AND PRODUTO = 2",
             })
            exec(s(sql));
        // 123 and 127 closed in November; 124 still open, 125 closed in
        // October, 126 of the other company
        ordem(1, 123, "S", "2026-11-03", "'08:15:30'", "'2026-11-05'", 10);
        // Order 127 has NULL for the entry time, which must come out as six zeros.
        ordem(1, 127, "S", "2026-11-09", "NULL", "'2026-11-10'", 11);
        ordem(1, 124, "A", "2026-11-04", "NULL", "'2026-11-06'", 10);
        // The entry date is in October for this one and so is the exit, the 31st, one day before
        // the period begins.
        ordem(1, 125, "S", "2026-10-20", "NULL", "'2026-10-31'", 10);
        ordem(2, 126, "S", "2026-11-03", "NULL", "'2026-11-05'", 10);
        // KM and MOTORISTA aren't among the columns ordem() fills, so they are set afterwards. The
        // number alone is enough in the WHERE because 123 is used in one company here.
        exec(s("UPDATE OS SET KM = 120500, MOTORISTA = 'JOAO' WHERE NUMERO = 123"));
        // The expected line shows the unit price, 12,50, and not 2 x 12,50.
        produtoDaOrdem(1, 123, 1, 1, "2", "12.5");
        produtoDaOrdem(1, 123, 2, 2, "1.5", "1234.5");
        // Products of an open order and of the other company; a REG02 line for either would show
        // that the products aren't filtered along with their orders.
        produtoDaOrdem(1, 124, 1, 1, "1", "1");
        produtoDaOrdem(2, 126, 1, 1, "1", "1");
        servicoDaOrdem(1, 123, 1, 100, "1", "80", "0");
        // The discount is per unit: 2 x (40 - 5) = 70,00. Taken once from the item it would give
        // 75,00.
        servicoDaOrdem(1, 123, 2, 101, "2", "40", "5");
        servicoDaOrdem(1, 123, 3, 102, "1", "1234.56", "0");
        servicoDaOrdem(1, 127, 1, 100, "1", "80", "0");
        servicoDaOrdem(1, 125, 1, 100, "1", "80", "0");
        servicoDaOrdem(2, 126, 1, 100, "1", "80", "0");
    }

    // entrada is put between quotes by the statement, but hora and saida must come with their own
    // quotes, as "'08:15:30'", or as NULL, which would turn into a text inside quotes.
    void ordem(int empresa, int numero, const char *situacao, const char *entrada, const char *hora,
               const char *saida, int cliente)
    {
        // The markers follow the columns, where the entry date stands before the situation, while
        // the parameters have them the other way round. The call with four texts must keep the
        // marker order.
        exec(s("INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, HORA_ENTRADA, "
               "SAIDA, CLIENTE, FORMAPGTO, ESPECIE, TECNICO) VALUES (%1, %2, 1, 1, 1, '%3', '%4', %5, %6, %7, 1, 1, 5)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(s(entrada), s(situacao), s(hora), s(saida))
                 .arg(cliente));
    }
    void produtoDaOrdem(int empresa, int numero, int item, int produto, const char *qtd, const char *valor)
    {
        exec(s("INSERT INTO OS_PRODUTO (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO) "
               "VALUES (%1, %2, %3, %4, %5, %6, 0, 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(s(qtd), s(valor)));
    }
    // The discount is a parameter here, unlike in produtoDaOrdem, where it is always 0. Technician
    // 5 and an ISS of 0 are the same for each service.
    void servicoDaOrdem(int empresa, int numero, int item, int servico, const char *qtd, const char *valor,
                        const char *desconto)
    {
        exec(s("INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO, "
               "TECNICO, ISS) VALUES (%1, %2, %3, %4, %5, %6, %7, 0, 5, 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(servico)
                 .arg(s(qtd), s(valor), s(desconto)));
    }
    // Runs the form over November 2026 and returns the path written, empty when the form refuses.
    // Period and path are set in the fields before the handler is called directly.
    QString rodar(TfrmBTS &form, const QString &pasta = QString())
    {
        QString arquivo;
        FormDriver::run(form, [&](FormDriver &d) {
            d.find<QLineEdit>(s("txtInicio"))->setText(s("01/11/2026"));
            d.find<QLineEdit>(s("txtFinal"))->setText(s("30/11/2026"));
            // A null text leaves the path the form came up with. isNull and not isEmpty is needed,
            // since a path that is typed but empty has to reach the field.
            if (!pasta.isNull())
                d.find<QLineEdit>(s("txtPasta"))->setText(pasta);
            arquivo = form.cmdOKClick();
        });
        return arquivo;
    }
};

TEST(BtsRecords, EachTableCoversItsLine)
{
    // The 1211 agrees with the fields of reg01 in the next test added up, from REG01 (5) and the
    // franchisee code (6) to the kilometres (10).
    EXPECT_EQ(Bts::Ordem().comprimento(), 1211);
    // Most of the width is one blank field of 2000 characters.
    EXPECT_EQ(Bts::Produto().comprimento(), 2430);
    EXPECT_EQ(Bts::Servico().comprimento(), 322);
}

TEST_F(Bts_, ClosedOrdersOfThePeriodAgainstTheLinesBuiltByHand)
{
    TfrmBTS form;
    // No answers are queued, since this run is expected to ask nothing and to end with a single
    // message.
    Dialogs::script({});
    const QString arquivo = rodar(form);
    ASSERT_EQ(arquivo, Deployment::current().mapDriveC(s("C:\\BTS.TXT")));
    // Company 2 has code 90000, so this also shows that the code comes from company 1's row.
    EXPECT_EQ(form.txtCodigo->text(), s("80041"));
    EXPECT_TRUE(form.txtCodigo->isReadOnly());
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_EQ(Dialogs::shown()[0].text, s("Concluido !!!"));

    // The code has five digits and the field six, so one blank stands in front.
    const QString franqueado = s(" 80041");
    // The order number is filled with zeros to 30 here, 27 + 3, but with blanks in the other two
    // records. The entry date and time have no separators. The postal code field holds eight
    // characters, hyphen included, and the two tabs after BRASIL count as characters of the line.
    const QString reg01 = s("REG01") + franqueado + QString(27, QLatin1Char('0')) + s("123") + s("03112026") +
                          s("081530") + s("25") + esq(s("CARLOS MECANICO"), 50) + esq(s("A VISTA"), 50) +
                          s("ABC1D23") + b(219) + b(20) + esq(s("33.444.555/0001-81"), 20) +
                          esq(s(kRazao45), 60) + s("87010-00") + esq(s("RUA DAS FLORES"), 200) + b(170) +
                          esq(s("CENTRO"), 40) + esq(s("MARINGA"), 40) + s("PR") + s("BRASIL\t\t") + b(10) +
                          b(100) + b(70) + esq(s("4432221111"), 20) + esq(s("JOAO"), 50) + esq(s("120500"), 10);
    // The order number is fixed at 123 because 127 has no products and the other orders with
    // products are left out.
    const auto reg02 = [&](const char *produto, const char *referencia, const char *barras, const char *descricao,
                           const char *aplicacao, const char *qtd, const char *valor, const char *marca) {
        return s("REG02") + franqueado + dir(s("123"), 30) + esq(s(produto), 50) + esq(s(referencia), 50) +
               esq(s(barras), 50) + esq(s(descricao), 100) + esq(s(aplicacao), 50) + dir(s(qtd), 14) +
               dir(s(valor), 14) + s("S") + b(2000) + esq(s(marca), 50) + b(10);
    };
    // Unlike reg02, this one takes the order number, as both exported orders have services. The
    // date is the order's exit, written with slashes, and not its entry.
    const auto reg03 = [&](const char *ordem, const char *servico, const char *descricao, const char *saida,
                           const char *total) {
        return s("REG03") + franqueado + dir(s(ordem), 30) + esq(s(servico), 50) + esq(s(descricao), 100) + s(saida) +
               s("010000") + esq(s("CARLOS MECANICO"), 100) + dir(s(total), 14) + s("S");
    };
    // The records come grouped by type, first the orders, then the products, then the services,
    // and by order number and item inside each group. The line of 127 is given up to the entry
    // time, its first 55 characters.
    const QStringList esperadas = {
        reg01,
        // 127: no entry time, a person without CNPJ
        s("REG01") + franqueado + QString(27, QLatin1Char('0')) + s("127") + s("09112026") + s("000000"),
        reg02("1", "REF-1", "7891234567895", "PARAFUSO SEXTAVADO", "MOTOR", "2", "12,50", "BOSCH"),
        // a product whose brand is not registered keeps its line
        reg02("2", "", "", "AÇÚCAR CRISTAL", "", "1,5", "1.234,50", ""),
        reg03("123", "100", "TROCA DE OLEO", "05/11/2026", "80,00"),
        reg03("123", "101", "ALINHAMENTO", "05/11/2026", "70,00"),
        reg03("123", "102", "BALANCEAMENTO", "05/11/2026", "1.234,56"),
        reg03("127", "100", "TROCA DE OLEO", "10/11/2026", "80,00"),
    };
    const QStringList lidas = linhas(arquivo);
    // The loop indexes both lists with the same counter, so a different count has to stop the test
    // here.
    ASSERT_EQ(lidas.size(), esperadas.size());
    for (qsizetype i = 0; i < lidas.size(); ++i) {
        // Order 127 is compared over its known beginning, and its full width is checked apart, so
        // a shift further on still shows.
        if (i == 1) {
            EXPECT_EQ(lidas[i].left(esperadas[i].size()), esperadas[i]);
            EXPECT_EQ(lidas[i].size(), 1211);
            continue;
        }
        // The length is compared on its own because two long lines that differ in trailing blanks
        // look the same in the failure text.
        EXPECT_EQ(lidas[i].size(), esperadas[i].size()) << "linha " << i + 1;
        EXPECT_EQ(lidas[i].toStdString(), esperadas[i].toStdString()) << "linha " << i + 1;
    }
}

TEST_F(Bts_, ACompanyWithoutAFranchiseeCodeIsRefused)
{
    // The code is cleared before the form is built, so the form can't be holding the old one.
    exec(s("UPDATE EMPRESA SET FRANQUEADO_BTS = NULL WHERE EMPRESA = 1"));
    TfrmBTS form;
    Dialogs::script({});
    EXPECT_TRUE(rodar(form).isEmpty());
    ASSERT_EQ(Dialogs::shown().size(), 1);
    // The refusal must be a warning, and it must come before the file is created.
    EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_FALSE(QFile::exists(Deployment::current().mapDriveC(s("C:\\BTS.TXT"))));
}

TEST_F(Bts_, TheFileGoesWherePastaSaysUnderTheRoot)
{
    // Each path is typed as a user would and must land under the root. The drive letter and a
    // leading slash are dropped, and steps upwards don't leave the root, so D:\..\..\FORA.TXT
    // becomes FORA.TXT. A path that ends in a separator has no file name and is refused, as are
    // blanks alone.
    const struct {
        const char *digitado;
        const char *esperado; // under the root; nullptr: refused
    } casos[] = {
        {"C:\\INTEGRACAO\\BTS.TXT", "INTEGRACAO/BTS.TXT"},
        {"D:\\..\\..\\FORA.TXT", "FORA.TXT"},
        {"/etc/bts.txt", "etc/bts.txt"},
        {"C:\\INTEGRACAO\\", nullptr},
        {"   ", nullptr},
    };
    for (const auto &c : casos) {
        // A new form for each case, so that no path typed earlier is left in the field.
        TfrmBTS form;
        Dialogs::script({});
        const QString arquivo = rodar(form, s(c.digitado));
        if (!c.esperado) {
            EXPECT_TRUE(arquivo.isEmpty()) << c.digitado;
            continue;
        }
        EXPECT_EQ(arquivo, QDir(raiz.path()).filePath(s(c.esperado))) << c.digitado;
        // The eight lines are two orders, two products and four services, the same as with the
        // usual path.
        EXPECT_EQ(linhas(arquivo).size(), 8) << c.digitado;
    }
}

// The entry opens the form and asks nothing of its own: a clerk without any
// rights row gets no message from it (what the rights allow is the
// launcher's, over every entry alike)
TEST_F(Bts_, EntryOpensTheFormWithNoCheckOfItsOwn)
{
    QStringList abertos;
    const Form::ModalRunner anterior = Form::modalRunner();
    // Notes the name of the form and answers mrOk without showing it, so the menu entry can be run
    // with nobody to close the window.
    Form::setModalRunner([&](Form &f) { return abertos << f.objectName(), int(mrOk); });
    Dialogs::script({});
    EXPECT_TRUE(ExecutarItemMenu(s("MNUSistemaBTS")));
    EXPECT_EQ(abertos, QStringList{s("TfrmBTS")});

    // The global points to this local object for the second half of the test, so it has to be null
    // again before the function returns.
    TDMUsuario usuario;
    DMUsuario = &usuario;
    const QString superAntes = UsuarioSuper;
    // The user loses the super mark in both places that hold it, the global and the signed-in
    // user, so the second opening runs without that privilege.
    UsuarioSuper = s("N");
    DefinirUsuarioConectado(1, UsuarioAtual, s("N"));
    abertos.clear();
    // The result is kept and checked later, so that the globals are put back first. They outlive
    // this test and would change what the following ones are allowed to do.
    const bool aberto = ExecutarItemMenu(s("MNUSistemaBTS"));
    UsuarioSuper = superAntes;
    DefinirUsuarioConectado(1, UsuarioAtual, superAntes);
    DMUsuario = nullptr;
    Form::setModalRunner(anterior);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(abertos, QStringList{s("TfrmBTS")});
    // Covers both openings, since the dialog list isn't cleared between them.
    EXPECT_TRUE(Dialogs::shown().isEmpty());
}

} // namespace
