// The DOMINIO register files of the fixture's month: the header, the
// customers, the suppliers, the groups, the units and the products at the
// layout's positions, and the form's run in c:\sped.
#include "dominio_fixture.h"

#include "accounting/exports/accountant_settings.h"
#include "accounting/exports/dominio_export.h"
#include "accounting/exports/dominio_form.h"
#include "accounting/exports/dominio_records.h"
#include "accounting/exports/exports_registration.h"

#include "core/mainmenu/main_menu.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

// Compares each register file with lines put together from padded pieces, so that the blanks, the
// zeros and the side of each filling are visible in the expected text. The short helpers build
// those pieces; they convert from UTF-8 before padding, so widths count characters and not bytes.
// The fixture's gerar() writes one register and returns its lines, while the form tests go through
// cmdOKClick() and look at the files and dialogs it leaves. Tests that need other customers,
// suppliers, groups or units change the database before they generate.
QString t(const char *s) { return QString::fromUtf8(s); }
QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }
QString esq(const char *s, int n) { return t(s).leftJustified(n, QLatin1Char(' '), true); }
QString dir(const char *s, int n) { return t(s).rightJustified(n, QLatin1Char(' '), true); }

// warnings reach the caller through the callback given to Dominio::Gerar; without a list they are
// dropped, so a test that cares about them has to pass one.
class Dominio_ : public DominioTest
{
protected:
    QStringList gerar(Dominio::Arquivo a, QStringList *avisos = nullptr)
    {
        const QString caminho = Dominio::Gerar(dm.CONEXAO, a, parametros(), PastaExportacao(QStringLiteral("c:\\sped")),
                                               [avisos](const QString &aviso) {
                                                   if (avisos)
                                                       *avisos << aviso;
                                               });
        return linhas(caminho);
    }
};

TEST(DominioFields, Vectors)
{
    EXPECT_EQ(Dominio::CodigoEmpresa(QStringLiteral("1")), QStringLiteral("0000001"));
    // a code longer than seven digits keeps its first seven, not its last.
    EXPECT_EQ(Dominio::CodigoEmpresa(QStringLiteral("123456789")), QStringLiteral("1234567"));
    EXPECT_EQ(Direita(QStringLiteral("123"), 14), z(11) + QStringLiteral("123"));
    // the filling is zeros even for letters, unlike the dir() helper above, which fills with
    // blanks.
    EXPECT_EQ(Direita(QStringLiteral("UN"), 6), QStringLiteral("0000UN"));
    // arguments are value, decimals and width, and the point is not written: 1234.5 with 2
    // decimals is 123450, filled to 13 places. The sign is lost, so -3 with 4 decimals reads
    // 30000.
    EXPECT_EQ(Dominio::Implicito(Decimal::fromString(QStringLiteral("1234.5")), 2, 13), QStringLiteral("0000000123450"));
    EXPECT_EQ(Dominio::Implicito(Decimal::fromString(QStringLiteral("-3")), 4, 11), QStringLiteral("00000030000"));
    // 2.0005 with 3 decimals is 2000.5 and goes up to 2001; rounding halves to the even digit
    // would give 2000.
    EXPECT_EQ(Dominio::Implicito(Decimal::fromString(QStringLiteral("2.0005")), 3, 13), QStringLiteral("0000000002001"));
    // every table covers its line exactly
    EXPECT_EQ(Dominio::Cabecalho().comprimento(), 54);
    EXPECT_EQ(Dominio::Cliente().comprimento(), 390);
    EXPECT_EQ(Dominio::Fornecedor().comprimento(), 385);
    EXPECT_EQ(Dominio::Grupo().comprimento(), 57);
    EXPECT_EQ(Dominio::Unidade().comprimento(), 134);
    EXPECT_EQ(Dominio::Produto().comprimento(), 791);
    EXPECT_FALSE(Dominio::TextoProduto().isEmpty());
}

TEST_F(Dominio_, HeaderOfEachInvoiceFile)
{
    const Dominio::Parametros p = parametros();
    // punctuation is taken out of the CNPJ, and a short one is filled with blanks at the left. The
    // flag changes 03 to 02 and nothing else in the line: 2 + 7 + 14 + 20 + 11 = 54 characters.
    EXPECT_EQ(Dominio::LinhaCabecalho(p, QStringLiteral("11.222.333/0001-81"), true),
              QStringLiteral("01000000111222333000181") + QStringLiteral("01/11/202630/11/2026N03000000") +
                  QStringLiteral("17"));
    EXPECT_EQ(Dominio::LinhaCabecalho(p, QStringLiteral("123"), false),
              QStringLiteral("010000001") + dir("123", 14) + QStringLiteral("01/11/202630/11/2026N0200000017"));
}

TEST_F(Dominio_, CustomersOfThePeriodOnceEach)
{
    // a customer made for the edge cases: a city without a municipality code, a trade name and a
    // district too long for their fields, a second telephone alone and a SUFRAMA with a dash.
    exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, "
                        "BAIRRO, CEP, CNPJ, INSCRICAO, FONEII, SUFRAMA) VALUES (1, 12, 'J', 'SEM CODIGO LTDA', "
                        "'MERCADO SC', 9, 'RUA B', 45, 'BAIRRO MUITO COMPRIDO DEMAIS', '88000-000', "
                        "'55.666.777/0001-00', '', '4733334444', '12345678-9')"));
    // without an invoice inside the period customer 12 would not be listed.
    nota(1, 7, 106, 5102, 12, "2026-11-26", "1");
    QStringList avisos;
    const QStringList l = gerar(Dominio::Arquivo::Clientes, &avisos);
    ASSERT_EQ(l.size(), 3); // 10 of several invoices once, 11, 12
    // widths in order: 18 up to the zero after the state, 7, 10, 40, 40, 7, 30, 8, 14, 20, 14, 14,
    // 3, 20, 20, 16, 9 and 100, which make 390. The mid() offsets below are sums of these counted
    // from zero, such as 160 for the CNPJ and 194 for the first telephone.
    EXPECT_EQ(l[0], QStringLiteral("220000001PR      0") + dir("4115200", 7) + esq("FERRAGENS", 10) +
                        t(kRazao45).left(40) + esq("RUA DAS FLORES", 40) + b(7) + b(30) + QStringLiteral("87010000") +
                        QStringLiteral("33444555000181") + dir("9012345678", 20) + esq("4432221111", 14) + b(14) +
                        QStringLiteral("NS1") + b(20) + dir("CENTRO", 20) + QStringLiteral("0000000000000030") + b(9) +
                        b(100));
    // a person: the CPF, no registration, "2"
    EXPECT_EQ(l[1].mid(160, 34), esq("52998224725", 14) + b(20));
    EXPECT_EQ(l[1].mid(224, 1), QStringLiteral("2"));
    // no municipality: warned and written; long values cut to their first characters
    EXPECT_EQ(l[2].mid(9, 16), QStringLiteral("SC      0      0"));
    EXPECT_EQ(l[2].mid(25, 10), QStringLiteral("SEM CODIGO"));
    EXPECT_EQ(l[2].mid(115, 7), dir("45", 7));
    // the second telephone stays in its own field and does not move up into the empty first one.
    EXPECT_EQ(l[2].mid(194, 28), b(14) + esq("4733334444", 14));
    EXPECT_EQ(l[2].mid(245, 20), QStringLiteral("BAIRRO MUITO COMPRID"));
    EXPECT_EQ(l[2].mid(281, 9), QStringLiteral("123456789"));
    for (const QString &linha : l)
        EXPECT_EQ(linha.size(), 390);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("ERRO: FALTA CODIGO DO MUNICIPIO !!!\n12-MERCADO SC")});
}

TEST_F(Dominio_, SuppliersOfThePeriodWithAMunicipality)
{
    // supplier 22 gets an invoice in the period, so the missing municipality is what keeps it out.
    // Customers differ: there the line is written and a warning given.
    fornecedor(22, "SEM MUNICIPIO LTDA", "66.777.888/0001-81", "1");
    exec(QStringLiteral("UPDATE FORNECEDOR SET CIDADE = 8 WHERE FORNECEDOR = 22"));
    exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, ENTRADA, MODELO, SERIE, CFOP, "
                        "CANCELADA) VALUES (1, 2, 22, 7001, '2026-11-09', 1, '1', 1102, 'N')"));
    const QStringList l = gerar(Dominio::Arquivo::Fornecedores);
    // 21 is of the other company's invoice; 22's city has no municipality
    ASSERT_EQ(l.size(), 1);
    // close to the customer's line but not the same: registration and district stand at the left
    // here, and the run of zeros has 11 places instead of 16, hence 385 characters and not 390.
    EXPECT_EQ(l[0], QStringLiteral("110000001PR") + b(7) + dir("4115200", 7) + esq("F", 10) +
                        esq("DISTRIBUIDORA BETA SA", 40) + esq("AV COLOMBO", 40) + b(7) + b(30) +
                        QStringLiteral("87020000") + QStringLiteral("44555666000181") + esq("123456789", 20) + b(14) +
                        b(14) + QStringLiteral("NN1") + b(20) + esq("ZONA 7", 20) + QStringLiteral("00000000030") +
                        b(9) + b(100));
}

TEST_F(Dominio_, GroupsAndUnitsWhateverThePeriod)
{
    // the groups are inserted as 12, then 3, and expected as 3, then 12, so the order comes from
    // the export and not from the insertion.
    exec(QStringLiteral("DELETE FROM GRUPO"));
    exec(QStringLiteral("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (12, 'PARAFUSOS')"));
    exec(QStringLiteral("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (3, 'ACABAMENTO')"));
    EXPECT_EQ(gerar(Dominio::Arquivo::Grupos),
              (QStringList{QStringLiteral("00000010000003") + esq("ACABAMENTO", 40) + QStringLiteral("000"),
                           QStringLiteral("00000010000012") + esq("PARAFUSOS", 40) + QStringLiteral("000")}));
    // unit 1 of the fixture stays and gives the first expected line; the others go so that the
    // list is fully known.
    exec(QStringLiteral("DELETE FROM MEDIDA WHERE MEDIDA <> 1"));
    exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (25, 'QUILOGRAMA')"));
    EXPECT_EQ(gerar(Dominio::Arquivo::Unidades),
              (QStringList{QStringLiteral("000001") + esq("UN", 40) + b(88),
                           QStringLiteral("000025") + esq("QUILOGRAMA", 40) + b(88)}));
}

TEST_F(Dominio_, ProductsOfTheCompanyByDescription)
{
    const QStringList l = gerar(Dominio::Arquivo::Produtos);
    ASSERT_EQ(l.size(), 3); // AÇÚCAR, PARAFUSO, PRODUTO SEM UNIDADE; not the other company's
    // the tail after the first 199 characters, 592 long, built from constants and filling; the
    // fields that vary with the product come before it.
    const QString fim = b(14) + z(14) + QStringLiteral("N0000001") + z(17) + b(1) + z(14) +
                        QStringLiteral("000000001/01/200800000000000000NN0000000N0000000NUN1N000000001700OO") +
                        z(255) + QStringLiteral("0000010000000000000019900") + QStringLiteral("00NN00N0000000") +
                        b(16) + QStringLiteral("0N01/01/2008N") + z(13) + QStringLiteral("00000001NN000D0000000") +
                        QString(100, QLatin1Char('X'));
    // stock 12,6 at 2,50: its whole 13 units in 99-120, the exact 31,50 in 121-146
    EXPECT_EQ(l[1].toStdString(), (QStringLiteral("4") + z(13) + QStringLiteral("1") + QStringLiteral("00000010000001") + z(10) + esq("PARAFUSO SEXTAVADO", 40) +
                        esq("1", 6) + QStringLiteral("0000000002500") + QStringLiteral("00000130000") +
                        QStringLiteral("00000130000") + QStringLiteral("0000000031500") +
                        QStringLiteral("0000000031500") + QStringLiteral("00000") + esq("EXPORTAÇÃO DO ERP", 40) +
                        QStringLiteral("73181500") + fim).toStdString());
    EXPECT_EQ(l[1].size(), 791);
    // a negative stock loses its sign; no price, no NCM: zeros
    EXPECT_EQ(l[0].mid(1, 14), z(13) + QStringLiteral("2"));
    // 61 characters from offset 85: price 13, the quantity twice in 11, the total twice in 13. The
    // quantity of 3 is still written although the missing price makes both totals zero.
    EXPECT_EQ(l[0].mid(85, 61), z(13) + QStringLiteral("00000030000") + QStringLiteral("00000030000") + z(26));
    EXPECT_EQ(l[0].mid(191, 8), z(8));
    // a product without a unit gets the code 99 in the unit field.
    EXPECT_EQ(l[2].mid(79, 6), esq("99", 6));
}

TEST_F(Dominio_, FormWritesTheTickedFilesAndKeepsTheOthers)
{
    // the folder is made here because the foreign file has to be in it before the export runs.
    QDir().mkpath(sped());
    const QString estranho = QDir(sped()).filePath(QStringLiteral("anotacoes.txt"));
    {
        QFile f(estranho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("guardar");
    }
    QStringList arquivos;
    QString processo;
    TfrmDominioSistemas form;
    auto *dominio = &form;
    // no answers are prepared, as no dialog is expected; the check of Dialogs::shown() at the end
    // confirms it.
    Dialogs::script({});
    FormDriver::run(form, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtCodigoEmpresa"))->text(), QStringLiteral("1"));
        d.find<QLineEdit>(QStringLiteral("txtInicial"))->setText(QStringLiteral("01/11/2026"));
        d.find<QLineEdit>(QStringLiteral("txtFInal"))->setText(QStringLiteral("30/11/2026"));
        // the group is ticked before the customer, yet the log and the returned paths have the
        // customers first: the order is the export's own, not that of the ticks.
        d.find<QCheckBox>(QStringLiteral("chkGrupo"))->setChecked(true);
        d.find<QCheckBox>(QStringLiteral("chkCliente"))->setChecked(true);
        arquivos = dominio->cmdOKClick();
        processo = d.find<QPlainTextEdit>(QStringLiteral("Processo"))->toPlainText();
    });
    EXPECT_EQ(processo, QStringLiteral("Gerando Clientes\nGerando Grupos\nConcluido"));
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), QStringLiteral("cliente.txt"));
    EXPECT_EQ(QFileInfo(arquivos[1]).fileName(), QStringLiteral("grupo.txt"));
    EXPECT_EQ(linhas(arquivos[0]).size(), 2);
    EXPECT_TRUE(QFile::exists(estranho));
    EXPECT_FALSE(QFile::exists(QDir(sped()).filePath(QStringLiteral("produto_sped.txt"))));
    EXPECT_TRUE(Dialogs::shown().isEmpty());
}

TEST_F(Dominio_, CommandOpensTheFormOfSistema3)
{
    // the fixture class above does not register the command, so it has to be done before
    // ExecutarItemMenu.
    RegistrarExportacoesContador();
    ConfiguracaoContador c;
    c.sistema = QStringLiteral("3");
    ASSERT_TRUE(GravarContadorIni(CaminhoContadorIni(), c));
    QStringList abertos;
    const Form::ModalRunner anterior = Form::modalRunner();
    Form::setModalRunner([&](Form &f) { return abertos << f.objectName(), int(mrOk); });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUExportacaoSistemaCerprosoft")));
    Form::setModalRunner(anterior);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmDominioSistemas")});
}

TEST_F(Dominio_, AnInvalidPeriodWritesNothing)
{
    TfrmDominioSistemas form;
    Dialogs::script({});
    FormDriver::run(form, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtInicial"))->setText(QStringLiteral("31/11/2026"));
        d.find<QLineEdit>(QStringLiteral("txtFInal"))->setText(QStringLiteral("30/11/2026"));
        // a box is ticked so that the invalid start date, 31 November, is the one reason for the
        // empty result. It costs one dialog and leaves no cliente.txt behind.
        d.find<QCheckBox>(QStringLiteral("chkCliente"))->setChecked(true);
        EXPECT_TRUE(form.cmdOKClick().isEmpty());
    });
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(sped()).filePath(QStringLiteral("cliente.txt"))));
}

} // namespace
