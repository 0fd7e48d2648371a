// The DOMINIO invoice files: saida.txt and entrada.txt of the fixture's
// month against the lines built by hand from the layout's positions, the
// items walked with their invoice and CFOP, the check of bookkeeping rows
// and the form's run.
#include "dominio_fixture.h"

#include "accounting/exports/dominio_form.h"
#include "accounting/exports/dominio_invoices.h"
#include "accounting/exports/dominio_records.h"

#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace ExportacaoContador;

namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }
QString L(std::initializer_list<QString> campos)
{
    QString r;
    for (const QString &c : campos)
        r += c;
    return r;
}
QString s(const char *t) { return QString::fromUtf8(t); }

const QString kCabecalhoSaida = s("01000000111222333000181") + s("01/11/2026") + s("30/11/2026") + s("N03000000") + s("17");
const QString kCabecalhoEntrada = s("01000000111222333000181") + s("01/11/2026") + s("30/11/2026") + s("N02000000") + s("17");
const QString kTrailer = QString(100, QLatin1Char('9'));

// the outbound document record "02" from its values, position by position
struct Doc02 {
    const char *seq, *documento, *acumulador, *cfop, *parte, *nf, *emissao, *total, *freteTipo, *frete, *seguro,
        *despesas, *isentas, *c311, *inscricao, *nfeid;
};
QString saida02(const Doc02 &d)
{
    return L({s("02"), s(d.seq), s("0000001"), s(d.documento), s("0000001"), s("00"), s(d.acumulador), s(d.cfop),
              s("PR"), s(d.parte), s(d.nf), s("      1"), s(d.nf), s(d.emissao), s(d.emissao), s(d.total), z(13),
              b(30), s(d.freteTipo), s("4115200"), s("EEE1"), b(1), b(21), s(d.emissao), z(7), s(d.frete),
              s(d.seguro), s(d.despesas), s(d.total), s("0"), z(13), z(13), s(d.isentas), z(13), s(d.c311), z(7),
              s(d.c311), b(7), s("99"), b(50), s(d.inscricao), b(20), b(250), b(50), s(d.nfeid).rightJustified(44), s("000000"),
              s("E"), b(93)});
}
// the tax line "03": base (22), rate (35), ICMS (40), exempt (53), other (66), total (79)
QString saida03(const char *seq, const char *base, const char *aliquota, const char *icms, const char *isentas,
                const char *contabil)
{
    return L({s("03"), s(seq), s("0000001"), s("00000"), s(base), s(aliquota), s(icms), s(isentas), z(13),
              s(contabil), b(100)});
}
struct Item04 {
    const char *seq, *produto, *qtd, *total, *ipi, *tributado, *emissao, *cst, *base, *aliquota, *icms,
        *unitario, *aliquotaIpi, *bcIpi, *bcPis, *aliquotaPis, *pis, *aliquotaCofins, *cofins;
};
QString saida04(const Item04 &i)
{
    return L({s("04"), s(i.seq), s(i.produto), s(i.qtd), s(i.total), s(i.ipi), s(i.tributado), s("0"),
              s(i.emissao), s(i.cst), s(i.total), z(13), s(i.base), z(13), s(i.aliquota), b(17), s("N"), z(7),
              z(4), z(52), s(i.icms), z(39), s(i.unitario), z(5), s("0000050"), s(i.aliquotaIpi), s(i.bcIpi), z(5),
              z(13), b(50), s("01/01/2009"), s("03"), z(13), b(100), s("09"), z(15), z(52), s("01/01/2009"),
              z(19) + s("X"), s("0000006"), s(i.bcPis), s(i.aliquotaPis), s(i.pis), s("0000006"), s(i.bcPis),
              s(i.aliquotaCofins), s(i.cofins), z(7), b(3), QString(99, QLatin1Char('X')) + b(1)});
}
QString entrada03(const char *seq, const char *base, const char *aliquota, const char *icms, const char *contabil)
{
    return L({s("03"), s(seq), s("0000001"), s("00000"), s(base), s(aliquota), s(icms), z(13), z(13), z(13), z(13),
              s(contabil), s("000000"), z(13), z(13), b(74)});
}
struct Item04E {
    const char *seq, *produto, *qtd, *total, *cst, *base, *aliquota, *icms, *unitario;
};
QString entrada04(const Item04E &i)
{
    return L({s("04"), s(i.seq), s(i.produto), s(i.qtd), s(i.total), z(26), s("1"), s("08/11/2026"), s(i.cst),
              s(i.total), z(13), s(i.base), z(13), s(i.aliquota), s("N"), z(7), z(52), s(i.icms), z(52),
              s(i.unitario), s("00000"), z(7), s("00000"), z(13), s("00000"), z(13), s("0001102"), b(20), s("00000"),
              z(13), s("00000"), z(13), z(13), s("0000006"), z(13), s("0000006"), z(13), b(17), s("9"), b(255), z(7),
              s("01/01/2000"), s("01/01/2000"), s("0"), z(13), b(510), b(3), b(100)});
}

class DominioNotas_ : public DominioTest
{
protected:
    void SetUp() override
    {
        DominioTest::SetUp();
        // a customer in the city without a municipality row: its invoice
        // 102 stands in no group, its item is passed over
        exec(s("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ) "
               "VALUES (1, 12, 'J', 'SEM MUN', 'SEM MUNICIPIO LTDA', 8, 'RUA D', 'CENTRO', '01000-000', "
               "'55.666.777/0001-00')"));
        item(1, 4, 2, 1, "1", "20", "0", 1);
        for (const char *sql : {
                 "UPDATE ALIQUOTA SET ST = 0 WHERE ALIQUOTA = 1",
                 "UPDATE ALIQUOTA SET ST = 20 WHERE ALIQUOTA = 2",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ST, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (3, 'ISENTO', 41, 0, 'N', 'N', 'S') MATCHING (ALIQUOTA)",
                 "UPDATE NF_SAIDA SET CLIENTE = 12 WHERE EMPRESA = 1 AND NUMERO = 2",
                 "UPDATE NF_SAIDA SET FRETE = 5, SEGURO = 1, DESPESAS = 2, "
                 "NFEID = '41261111222333000181550010000001011000001015' WHERE EMPRESA = 1 AND NUMERO = 1",
                 // invoice 101: a CFOP per item, the first taxed with PIS, COFINS and IPI
                 "UPDATE NF_SAIDA_ITEM SET BC_ICMS = 10, ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
                 "ALIQUOTA_IPI = 10, BC_IPI = 20 WHERE EMPRESA = 1 AND NUMERO = 1 AND ITEM = 1",
                 "UPDATE NF_SAIDA_ITEM SET BC_ICMS = 4, CFOP = 6102 WHERE EMPRESA = 1 AND NUMERO = 1 AND ITEM = 2",
                 // invoice 104: two rates under one CFOP
                 "UPDATE NF_SAIDA_ITEM SET BC_ICMS = VALOR, CFOP = 5910 WHERE EMPRESA = 1 AND NUMERO = 4",
                 // invoice 105: an exempt item after taxed ones
                 "UPDATE NF_SAIDA_ITEM SET ALIQUOTA = 3, CFOP = 5929 WHERE EMPRESA = 1 AND NUMERO = 5",
                 // the inbound invoice and one without items
                 "UPDATE NF_ENTRADA SET FRETE = 3, OUTRAS_DESPESAS = 1, "
                 "NFEID = 'NFe41261144555666000181550010000050011000050011' WHERE EMPRESA = 1 AND NUMERO = 1",
                 "UPDATE NF_ENTRADA_ITEM SET CFOP = 1102, BASE_CALCULO = VALOR WHERE EMPRESA = 1 AND NUMERO = 1",
                 "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, EMISSAO, ENTRADA, MODELO, SERIE, CFOP, "
                 "CANCELADA) VALUES (1, 2, 20, 5002, '2026-11-01', '2026-11-09', 1, '1', 2102, 'N')",
             })
            exec(s(sql));
        escrituraSaida(1, 1, 1, 5102, "20", "20", "18", "3.6", "0", 10);
        escrituraSaida(1, 1, 2, 6102, "12", "12", "7", "0.84", "0", 11);
        escrituraSaida(1, 2, 1, 6405, "50", "50", "18", "9", "0", 10);
        escrituraSaida(1, 3, 1, 5102, "40", "40", "18", "7.2", "0", 10);
        escrituraSaida(1, 4, 1, 5910, "15", "15", "7", "1.05", "0", 12);
        escrituraSaida(1, 4, 2, 5910, "20", "20", "18", "3.6", "0", 12);
        escrituraSaida(1, 5, 1, 5929, "3086.25", "0", "0", "0", "3086.25", 0);
        escrituraSaida(2, 1, 1, 5102, "77", "77", "18", "13.86", "0", 10);
        escrituraEntrada(1, 1, 1, 1102, "20", "20", "18", "3.6", 20);
        escrituraEntrada(1, 1, 2, 1102, "12", "12", "7", "0.84", 20);
        escrituraEntrada(1, 2, 1, 2102, "10", "10", "18", "1.8", 20);
        escrituraEntrada(2, 1, 1, 1102, "1", "1", "18", "0.18", 20);
    }

    void escrituraSaida(int empresa, int numero, int seq, int cfop, const char *contabil, const char *base,
                        const char *aliquota, const char *icms, const char *isentas, int acumulador)
    {
        exec(s("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
               "ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS, ACUMULADOR, NF) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0, "
               "%10, (SELECT NF FROM NF_SAIDA WHERE EMPRESA = %1 AND NUMERO = %2))")
                 .arg(empresa)
                 .arg(numero)
                 .arg(seq)
                 .arg(cfop)
                 .arg(s(contabil), s(base), s(aliquota), s(icms), s(isentas))
                 .arg(acumulador));
    }
    void escrituraEntrada(int empresa, int numero, int seq, int cfop, const char *contabil, const char *base,
                          const char *aliquota, const char *icms, int acumulador)
    {
        exec(s("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
               "ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS, ACUMULADOR) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 0, 0, %9)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(seq)
                 .arg(cfop)
                 .arg(s(contabil), s(base), s(aliquota), s(icms))
                 .arg(acumulador));
    }

    QStringList gerar(bool saida, const Dominio::Parametros &p)
    {
        const QString caminho = Dominio::GerarNotas(
            dm.CONEXAO, saida, p, PastaExportacao(QStringLiteral("c:\\sped")),
            [this](const QString &a) { avisos << a; }, [this](const QString &l) { listados << l; });
        return linhas(caminho);
    }
    static void comparar(const QStringList &lidas, const QStringList &esperadas)
    {
        ASSERT_EQ(lidas.size(), esperadas.size());
        for (qsizetype i = 0; i < lidas.size(); ++i) {
            EXPECT_EQ(lidas[i].size(), esperadas[i].size()) << "linha " << i + 1;
            EXPECT_EQ(lidas[i].toStdString(), esperadas[i].toStdString()) << "linha " << i + 1;
        }
    }

    QStringList avisos, listados;
};

TEST(DominioInvoiceRecords, EachTableCoversItsLine)
{
    const std::pair<const RegistroFixo::Registro &, int> tabelas[] = {
        {Dominio::Saida02(), 874},   {Dominio::Saida03(), 191},   {Dominio::Saida04(), 814},
        {Dominio::Entrada02(), 839}, {Dominio::Entrada03(), 223}, {Dominio::Entrada04(), 1389},
        {Dominio::Trailer(), 100},
    };
    for (const auto &[tabela, comprimento] : tabelas)
        EXPECT_EQ(tabela.comprimento(), comprimento) << tabela.nome();
}

TEST_F(DominioNotas_, OutboundFileAgainstTheLinesBuiltByHand)
{
    const char *const nfe = "41261111222333000181550010000001011000001015";
    const char *const cnpj10 = "33444555000181";
    const char *const insc10 = "00000000090123456-78";
    comparar(gerar(true, parametros()), {
        kCabecalhoSaida,
        // 101 in two parts, one per CFOP, each with its tax line and its item
        saida02({"0000001", cnpj10, "0000010", "0005102", "01", "0000101", "05/11/2026", "0000000002000", "C",
                 "0000000000500", "0000000000100", "0000000000200", "0000000000000", "0000000", insc10, nfe}),
        saida03("0000002", "0000000002000", "01800", "0000000000360", "0000000000000", "0000000002000"),
        saida04({"0000003", "00000000000001", "0000000002000", "0000000002000", "0000000002000", "0000000020000",
                 "05/11/2026", "0000000", "0000000002000", "0000000001800", "0000000000360", "000000000010000",
                 "01000", "0000000002000", "0000000002000", "00165", "0000000000033", "00760", "0000000000152"}),
        saida02({"0000004", cnpj10, "0000011", "0006102", "02", "0000101", "05/11/2026", "0000000001200", "C",
                 "0000000000500", "0000000000100", "0000000000200", "0000000000000", "0000000", insc10, nfe}),
        saida03("0000005", "0000000001200", "00700", "0000000000084", "0000000000000", "0000000001200"),
        saida04({"0000006", "00000000000002", "0000000003000", "0000000001200", "0000000000000", "0000000012000",
                 "05/11/2026", "0000000", "0000000001200", "0000000000700", "0000000000084", "000000000004000",
                 "00000", "0000000000000", "0000000001200", "00000", "0000000000000", "00000", "0000000000000"}),
        // 103 cancelled: accumulator 15, zero amounts, no tax line and no item
        saida02({"0000007", cnpj10, "0000015", "0005102", "01", "0000103", "12/11/2026", "0000000000000", "F",
                 "0000000000000", "0000000000000", "0000000000000", "0000000000000", "0000002", insc10, ""}),
        // 104: two rates under one CFOP: the first tax line, every item, the second
        saida02({"0000008", cnpj10, "0000012", "0005910", "01", "0000104", "20/11/2026", "0000000003500", "F",
                 "0000000000000", "0000000000000", "0000000000000", "0000000000000", "0000000", insc10, ""}),
        saida03("0000009", "0000000001500", "00700", "0000000000105", "0000000000000", "0000000001500"),
        saida04({"0000010", "00000000000003", "0000000001000", "0000000001500", "0000000000000", "0000000015000",
                 "20/11/2026", "0000000", "0000000001500", "0000000000700", "0000000000105", "000000000015000",
                 "00000", "0000000000000", "0000000001500", "00000", "0000000000000", "00000", "0000000000000"}),
        saida04({"0000011", "00000000000001", "0000000001000", "0000000002000", "0000000000000", "0000000020000",
                 "20/11/2026", "0000000", "0000000002000", "0000000001800", "0000000000360", "000000000020000",
                 "00000", "0000000000000", "0000000002000", "00000", "0000000000000", "00000", "0000000000000"}),
        saida03("0000012", "0000000002000", "01800", "0000000000360", "0000000000000", "0000000002000"),
        // 105 of a person, accumulator 0 (warned), an exempt item: situation 40, no tax values
        saida02({"0000013", "52998224725   ", "0000000", "0005929", "01", "0000105", "25/11/2026", "0000000308625",
                 "F", "0000000000000", "0000000000000", "0000000000000", "0000000308625", "0000000",
                 "00000000000000ISENTO", ""}),
        saida03("0000014", "0000000000000", "00000", "0000000000000", "0000000308625", "0000000308625"),
        saida04({"0000015", "00000000000002", "0000000002500", "0000000308625", "0000000000000", "0000000000000",
                 "25/11/2026", "0000040", "0000000000000", "0000000000000", "0000000000000", "000000001234500",
                 "00000", "0000000000000", "0000000000000", "00000", "0000000000000", "00000", "0000000000000"}),
        kTrailer,
    });
    EXPECT_EQ(avisos, QStringList{s("ERRO: ACUMULADOR INEXISTENTE !!!\nNF SAIDA 105")});
    EXPECT_EQ(listados, QStringList{s("ITENS SEM ESCRITURAÇÃO -> NF 102 CFOP 5102")});
}

TEST_F(DominioNotas_, InboundFileAgainstTheLinesBuiltByHand)
{
    const auto doc = [](const char *seq, const char *cfop, const char *nf, const char *entrada, const char *emissao,
                        const char *total, const QString &frete, const QString &despesas, const QString &nfeid) {
        return L({s("02"), s(seq), s("0000001"), s("44555666000181"), s("      1"), s("00"), s("0000005"), s(cfop),
                  s("01"), s(nf), s("      1"), s(nf), s(entrada), s(emissao), s(total), z(13), z(29) + b(1),
                  s("PR"), s("FTEE"), s("4115200"), z(7), z(7), b(6), b(6), z(7), s(entrada), frete, z(13),
                  despesas, z(7), z(13), z(13), s(total), s("0"), z(13), z(13), frete, s("0"), z(21),
                  s("123456789") + b(11), b(20), b(300), nfeid, s("000000"), s("E"), b(93)});
    };
    comparar(gerar(false, parametros()),
             {
                 kCabecalhoEntrada,
                 // two rates under one CFOP: the document, both tax lines, then the items
                 doc("0000001", "0001102", "0005001", "08/11/2026", "30/10/2026", "0000000003200", s("0000000000300"),
                     s("0000000000100"), s("41261144555666000181550010000050011000050011")),
                 entrada03("0000002", "0000000002000", "01800", "0000000000360", "0000000002000"),
                 entrada03("0000003", "0000000001200", "00700", "0000000000084", "0000000001200"),
                 entrada04({"0000004", "00000000000001", "0000000010000", "0000000002000", "0000000",
                            "0000000002000", "0000000001800", "0000000000360", "000000000002000"}),
                 entrada04({"0000005", "00000000000002", "0000000004000", "0000000001200", "0000020",
                            "0000000001200", "0000000000700", "0000000000084", "000000000003000"}),
                 // an invoice without items: its records and the message
                 doc("0000006", "0002102", "0005002", "09/11/2026", "01/11/2026", "0000000001000", z(13), z(13), b(44)),
                 entrada03("0000007", "0000000001000", "01800", "0000000000180", "0000000001000"),
                 kTrailer,
             });
    EXPECT_EQ(avisos,
              QStringList{s("Nota Fiscal de Entrada Erro Nos Itens !!!\n2\nFavor Conferir a Escrituração !!!!")});
    EXPECT_TRUE(listados.isEmpty());
}

TEST_F(DominioNotas_, AnEmptyPeriodWritesTheHeaderAndTheTrailer)
{
    Dominio::Parametros p = parametros();
    p.inicio = s("01/12/2026");
    p.fim = s("31/12/2026");
    p.periodo = Periodo{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    for (bool saida : {true, false}) {
        const QStringList l = gerar(saida, p);
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].mid(23, 20), s("01/12/202631/12/2026"));
        EXPECT_EQ(l[1], kTrailer);
    }
}

TEST_F(DominioNotas_, AnInvoiceWithoutBookkeepingRowsBlocksOnlyItsFile)
{
    exec(s("DELETE FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO IN (3, 4)"));
    QStringList arquivos;
    QString processo, memoSaida, memoEntrada;
    TfrmDominioSistemas form;
    FormDriver::run(form, [&](FormDriver &d) {
        d.find<QLineEdit>(s("txtInicial"))->setText(s("01/11/2026"));
        d.find<QLineEdit>(s("txtFInal"))->setText(s("30/11/2026"));
        for (const char *caixa : {"chkSaida", "chkEntrada", "chkUnidade"}) {
            ASSERT_TRUE(d.find<QCheckBox>(s(caixa))->isEnabled()) << caixa;
            d.find<QCheckBox>(s(caixa))->setChecked(true);
        }
        Dialogs::script({});
        arquivos = form.cmdOKClick();
        processo = d.find<QPlainTextEdit>(s("Processo"))->toPlainText();
        memoSaida = d.find<QPlainTextEdit>(s("mSaida"))->toPlainText();
        memoEntrada = d.find<QPlainTextEdit>(s("mEntrada"))->toPlainText();
    });
    EXPECT_EQ(processo, s("Gerando Saidas\nCancelado !!!\nGerando Entrada\nGerando Unidade Medida\nConcluido"));
    EXPECT_EQ(memoSaida, s("FALTA ESCRITURAÇÃO -> 103\nFALTA ESCRITURAÇÃO -> 104"));
    EXPECT_TRUE(memoEntrada.isEmpty());
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), s("entrada.txt"));
    EXPECT_EQ(linhas(arquivos[0]).size(), 9);
    EXPECT_FALSE(QFile::exists(QDir(sped()).filePath(s("saida.txt"))));
    // the inbound invoice without items is told in a box
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_TRUE(Dialogs::shown()[0].text.startsWith(s("Nota Fiscal de Entrada Erro Nos Itens !!!")));

    // with every row in place the outbound file is written and the
    // passed-over item listed beside the invoices
    exec(s("DELETE FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = 1"));
    exec(s("DELETE FROM NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO > 1"));
    exec(s("DELETE FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO > 1"));
    escrituraSaida(1, 1, 1, 5102, "20", "20", "18", "3.6", "0", 10);
    exec(s("UPDATE NF_SAIDA_ITEM SET CFOP = 5102 WHERE EMPRESA = 1"));
    TfrmDominioSistemas outro;
    FormDriver::run(outro, [&](FormDriver &d) {
        d.find<QLineEdit>(s("txtInicial"))->setText(s("01/11/2026"));
        d.find<QLineEdit>(s("txtFInal"))->setText(s("30/11/2026"));
        d.find<QCheckBox>(s("chkSaida"))->setChecked(true);
        arquivos = outro.cmdOKClick();
        memoSaida = d.find<QPlainTextEdit>(s("mSaida"))->toPlainText();
    });
    ASSERT_EQ(arquivos.size(), 1);
    // header, "02", "03", both items, trailer
    EXPECT_EQ(linhas(arquivos[0]).size(), 6);
    EXPECT_TRUE(memoSaida.isEmpty());
}

} // namespace
