// The fiscal printer's month: the movement records written by the fake
// printer and read back, and the import of a fixture month into a real
// database (the days' reductions with their own totalisers, the day
// invoices with their items and summaries, the postings, the printer's
// counters), imported twice, refused before writing, and failing midway.
#include "tests/support/register_db.h"

#include "ecf_seed.h"

#include "edocs/ecf/ecf_day_invoice.h"
#include "edocs/ecf/ecf_import.h"
#include "edocs/ecf/fiscal_printer.h"

#include "core/data/dberror.h"

#include <QTemporaryDir>

namespace {

Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }
QDate marco(int dia) { return QDate(2026, 3, dia); }
const QString B1 = QStringLiteral("7891000100103"), B2 = QStringLiteral("7891000200209"),
              B3 = QStringLiteral("7891000300305");

// ---------------------------------------------------------------- the records

TEST(EcfMovement, RecordsWrittenByTheFakeReadBackWithEveryLineOf126Characters)
{
    ImpressoraFiscalFalsa f;
    f.reducao(marco(2), 12, 100, 151, dec("1234.56"), dec("98765.43"), 2)
        .totalizador(marco(2), QStringLiteral("F"), dec("34.56"))
        .totalizador(marco(2), QStringLiteral("1700"), dec("1200.00"))
        .totalizador(marco(2), QStringLiteral("CANC"), dec("7.50"))
        .produto(marco(2), B1, dec("3.250"), dec("10.00"), QStringLiteral("1700"))
        .cadastro(B1, QStringLiteral("CAFÉ 500G"), QStringLiteral("09012100"));
    const QStringList linhas = f.linhas();
    ASSERT_EQ(linhas.size(), 6);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 126) << l.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("60M20260302BE0912")));
    EXPECT_EQ(linhas[1].mid(31, 16), QStringLiteral("F   000000003456"));
    EXPECT_EQ(linhas[4].mid(90, 4), QStringLiteral("1700"));

    const MovimentoECF m = LerMovimentoECF(linhas);
    ASSERT_EQ(m.reducoes.size(), 1u);
    const Reducao60M &z = m.reducoes[0];
    EXPECT_EQ(z.data, marco(2));
    EXPECT_EQ(z.serie, QStringLiteral("BE0912"));
    EXPECT_EQ(std::tuple(z.cooInicial, z.cooFinal, z.crz, z.cro), std::tuple(100, 151, 12, 2));
    EXPECT_EQ(z.vendaBruta, dec("1234.56"));
    EXPECT_EQ(z.grandeTotal, dec("98765.43"));
    ASSERT_EQ(m.totalizadores.size(), 3u);
    EXPECT_EQ(m.totalizadores[0].situacao, QStringLiteral("F   "));
    EXPECT_EQ(m.totalizadores[2].situacao, QStringLiteral("CANC"));
    EXPECT_EQ(m.totalizadores[2].valor, dec("7.50"));
    ASSERT_EQ(m.produtos.size(), 1u);
    EXPECT_EQ(m.produtos[0].codigo, B1);
    EXPECT_EQ(m.produtos[0].quantidade, dec("3.25"));
    EXPECT_EQ(m.produtos[0].valor, dec("10"));
    ASSERT_EQ(m.cadastro.size(), 1u);
    EXPECT_EQ(m.cadastro[0].descricao, QStringLiteral("CAFÉ 500G"));
    EXPECT_EQ(m.cadastro[0].inicio, marco(1));
    EXPECT_EQ(m.cadastro[0].fim, marco(31));

    EXPECT_EQ(NomeArquivoMovimentoECF(2014, 3), QStringLiteral("sintegra201403.txt"));
}

TEST(EcfMovement, TotalisersOfADayAreThoseAfterItsReductionUpToTheProductTotals)
{
    // two days in the file's usual order: each reduction with its totalisers,
    // then the product totals of the month
    ImpressoraFiscalFalsa f;
    f.reducao(marco(1), 10, 1, 9, dec("10"), dec("10"))
        .totalizador(marco(1), QStringLiteral("1700"), dec("10"))
        .reducao(marco(2), 11, 10, 19, dec("20"), dec("30"))
        .totalizador(marco(2), QStringLiteral("1700"), dec("15"))
        .totalizador(marco(2), QStringLiteral("I"), dec("5"))
        .produto(marco(1), B1, dec("1"), dec("10"), QStringLiteral("1700"))
        .produto(marco(2), B1, dec("2"), dec("20"), QStringLiteral("1700"));
    QStringList linhas = f.linhas();
    // a totaliser of day 1 after the product totals belongs to no reduction
    linhas << linhas[1];
    const MovimentoECF m = LerMovimentoECF(linhas);
    EXPECT_EQ(m.totalizadoresDoDia(*m.reducaoDoDia(marco(1))).size(), 1u);
    EXPECT_EQ(m.totalizadoresDoDia(*m.reducaoDoDia(marco(2))).size(), 2u);
    EXPECT_EQ(m.produtosDoDia(marco(2)).size(), 1u);
    EXPECT_EQ(m.reducaoDoDia(marco(3)), nullptr);
}

TEST(EcfMovement, AMalformedRecordIsRefusedNamingItsLine)
{
    ImpressoraFiscalFalsa f;
    f.reducao(marco(2), 12, 100, 151, dec("1"), dec("1")).produto(marco(2), B1, dec("1"), dec("1"), QStringLiteral("1700"));
    const QStringList boas = f.linhas();
    struct Caso {
        const char *nome;
        QString linha;
    } casos[] = {
        {"short 60D", boas[1].left(125)},
        {"bad date", QString(boas[0]).replace(3, 8, QStringLiteral("20261340"))},
        {"letters in an amount", QString(boas[1]).replace(60, 3, QStringLiteral("ABC"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = {QStringLiteral("10 cabecalho que nao e lido"), boas[0], c.linha};
        if (QString::fromLatin1(c.nome) == QLatin1String("bad date"))
            linhas = {QStringLiteral("10"), c.linha, boas[1]};
        try {
            LerMovimentoECF(linhas);
            ADD_FAILURE() << "accepted";
        } catch (const MovimentoInvalido &e) {
            EXPECT_TRUE(e.motivo().startsWith(QStringLiteral("Arquivo inválido na linha "))) << e.what();
        }
    }
}

TEST(EcfMovement, AMissingFileIsToldAndNeverCreated)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sintegra202603.txt"));
    try {
        ImpressoraFiscalArquivo({}, caminho).movimento();
        ADD_FAILURE() << "read";
    } catch (const MovimentoInvalido &e) {
        EXPECT_EQ(e.motivo(), QStringLiteral("Arquivo informado, não existe !!!"));
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

// ---------------------------------------------------------------- the items

TEST(EcfDayInvoice, ItemOfAProductTotalByItsRateField)
{
    TributacaoItem t;
    t.cfop = 5102;
    t.cstIcms = 0;
    t.aliquota = 1;
    t.cstPis = 1;
    t.cstCofins = 1;
    t.aliquotaPis = dec("1.65");
    t.aliquotaCofins = dec("7.6");
    const MapaAliquotasECF mapa = [](const QString &codigo) -> std::optional<AliquotaMapeada> {
        if (codigo == QLatin1String("FF  "))
            return AliquotaMapeada{3, 60, Decimal(), false, true, false, {}};
        if (codigo == QLatin1String("II  "))
            return AliquotaMapeada{2, 40, Decimal(), false, false, true, {}};
        if (codigo == QLatin1String("1700"))
            return AliquotaMapeada{1, 0, dec("17"), true, false, false, {}};
        return std::nullopt;
    };
    struct Caso {
        const char *situacao, *qtd, *valor;
        bool item;
        int aliquota, cst;
        const char *pct, *base, *aviso;
    } casos[] = {
        {"1700", "3", "10.00", true, 1, 0, "17", "3.33333", ""},
        {"F   ", "2", "50.00", true, 3, 60, "0", "0", ""},
        {"I   ", "1", "50.00", true, 2, 40, "0", "0", ""},
        {"1200", "1", "5.00", true, 0, 0, "0", "5", "1200,Nao Localizado !!!"}, // not in this map
        {"X9  ", "1", "5.00", true, 0, 0, "0", "5", "X9  ,Nao Localizado !!!"},
        {"CANC", "1", "5.00", false, 0, 0, "0", "0", ""},
        {"1700", "0", "5.00", false, 0, 0, "0", "0", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacao);
        Produto60D p;
        p.codigo = B1;
        p.quantidade = dec(c.qtd);
        p.valor = dec(c.valor);
        p.situacao = QString::fromLatin1(c.situacao);
        QString aviso;
        const std::optional<ItemNotaECF> i = CalcularItemECF(p, t, mapa, aviso);
        EXPECT_EQ(aviso, QString::fromLatin1(c.aviso));
        ASSERT_EQ(i.has_value(), c.item);
        if (!i)
            continue;
        EXPECT_EQ(i->aliquota, c.aliquota);
        EXPECT_EQ(i->cstIcms, c.cst);
        EXPECT_EQ(i->aliquotaIcms, dec(c.pct));
        EXPECT_EQ(i->baseIcms, dec(c.base));
        EXPECT_EQ(i->total, dec(c.valor));
        EXPECT_EQ(i->cfop, 5102);
    }
}

TEST(EcfDayInvoice, SummariesPutExemptAndSubstitutionIntoTheirColumnsAndKeepTheCents)
{
    const auto item = [](int aliquota, const char *pct, bool isento, bool st, const char *qtd, const char *total) {
        ItemNotaECF i;
        i.cfop = 5102;
        i.aliquota = aliquota;
        i.aliquotaIcms = dec(pct);
        i.isento = isento;
        i.substituicao = st;
        i.quantidade = dec(qtd);
        i.total = dec(total);
        i.valorUnitario = i.total.divide(i.quantidade, 14);
        i.baseIcms = i.aliquotaIcms.sign() > 0 ? i.valorUnitario.roundHalfEven(5) : Decimal();
        i.cstPis = 1;
        i.aliquotaPis = dec("1.65");
        i.basePis = i.valorUnitario.roundHalfEven(5);
        return i;
    };
    const EscrituracaoNotaECF e = CalcularEscrituracaoECF(
        {item(1, "17", false, false, "3", "10.00"), item(2, "0", true, false, "1", "50.00"),
         item(3, "0", false, true, "2", "40.00"), item(1, "17", false, false, "10", "100.00")});
    ASSERT_EQ(e.icms.size(), 3u);
    EXPECT_EQ(e.icms[0].valorContabil, dec("110.00")); // 3 for 10.00 stays 10.00
    EXPECT_EQ(e.icms[0].baseCalculo, dec("110.00"));
    EXPECT_EQ(e.icms[0].valorIcms, dec("18.70"));
    EXPECT_EQ(std::pair(e.icms[1].isentas, e.icms[1].outras), std::pair(dec("50"), Decimal()));
    EXPECT_EQ(std::pair(e.icms[2].isentas, e.icms[2].outras), std::pair(Decimal(), dec("40")));
    EXPECT_EQ(e.total, dec("200.00"));
    EXPECT_EQ(e.isentas, dec("50"));
    EXPECT_EQ(e.outras, dec("40"));
    // PIS over the quantity, each item to the even cent: 0.16 + 0.82 + 0.66 + 1.65
    ASSERT_EQ(e.federais.size(), 1u);
    EXPECT_EQ(e.federais[0].basePis, dec("200.00"));
    EXPECT_EQ(e.pis, dec("3.29"));
}

// ---------------------------------------------------------------- the import

class EcfImport : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        ecf_semente::cadastros(dm.CONEXAO);
    }
    ParametrosImportacaoECF parametros() const
    {
        ParametrosImportacaoECF p;
        p.empresa = 1;
        p.ecf = 1;
        p.ano = 2026;
        p.mes = 3;
        p.usuario = QStringLiteral("JOAO SILVA");
        p.terminal = QStringLiteral("CAIXA01");
        return p;
    }
    // days 1 and 2 with sales, day 3 without a reduction, day 4 of
    // cancellations only
    static ImpressoraFiscalFalsa mes()
    {
        ImpressoraFiscalFalsa f;
        f.reducao(marco(1), 10, 100, 150, dec("310.00"), dec("50310.00"))
            .totalizador(marco(1), QStringLiteral("1700"), dec("210.00"))
            .totalizador(marco(1), QStringLiteral("I"), dec("50.00"))
            .totalizador(marco(1), QStringLiteral("F"), dec("50.00"))
            .totalizador(marco(1), QStringLiteral("CANC"), dec("12.50"))
            .reducao(marco(2), 11, 151, 170, dec("100.00"), dec("50410.00"))
            .totalizador(marco(2), QStringLiteral("1700"), dec("100.00"))
            .reducao(marco(4), 12, 171, 172, Decimal(), dec("50410.00"))
            .totalizador(marco(4), QStringLiteral("CANC"), dec("9.00"))
            .produto(marco(1), B1, dec("3"), dec("10.00"), QStringLiteral("1700"))
            .produto(marco(1), B2, dec("1"), dec("50.00"), QStringLiteral("I"))
            .produto(marco(1), B3, dec("2"), dec("50.00"), QStringLiteral("F"))
            .produto(marco(1), QStringLiteral("7899999999999"), dec("1"), dec("200.00"), QStringLiteral("1700"))
            .produto(marco(2), B1, dec("10"), dec("100.00"), QStringLiteral("1700"))
            .produto(marco(3), B1, dec("1"), dec("10.00"), QStringLiteral("1700"))
            .produto(marco(4), B2, dec("1"), dec("9.00"), QStringLiteral("CANC"))
            .cadastro(B1, QStringLiteral("CAFE 500G"))
            .cadastro(QStringLiteral("7899999999999"), QStringLiteral("BISCOITO RECHEADO"));
        return f;
    }
    ResumoImportacaoECF importar(const MovimentoECF &m) { return ImportarMovimentoECF(dm.CONEXAO, parametros(), m); }
    ResumoImportacaoECF importar() { return importar(mes().movimento()); }
    long long n(const char *sql) { return scalar(QString::fromLatin1(sql)).toLongLong(); }
    Decimal d(const char *sql) { return dbvalue::toDecimal(scalar(QString::fromLatin1(sql))); }
    QString t(const char *sql) { return scalar(QString::fromLatin1(sql)).toString().trimmed(); }
    // what an import leaves, table by table
    QStringList retrato()
    {
        QStringList r;
        for (const char *sql : {"SELECT COUNT(*) FROM MAQUINA", "SELECT COUNT(*) FROM MAQUINA_ESCRITURA",
                                "SELECT COUNT(*) FROM NF_SAIDA", "SELECT COUNT(*) FROM NF_SAIDA_ITEM",
                                "SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA", "SELECT COUNT(*) FROM NF_SAIDA_FEDERAL",
                                "SELECT COUNT(*) FROM NF_SAIDA_ACUMULADOR", "SELECT COUNT(*) FROM CONTABIL",
                                "SELECT COUNT(*) FROM PRODUTO", "SELECT SUM(VALOR) FROM CONTABIL",
                                "SELECT LIST(DATA || ' ' || HISTORICO, ';') FROM (SELECT * FROM CONTABIL ORDER BY DATA)",
                                "SELECT SUM(TOTAL) FROM NF_SAIDA", "SELECT SUM(VALOR_CONTABIL) FROM MAQUINA_ESCRITURA",
                                "SELECT GT || '/' || REDUCAO_Z || '/' || DATAZ FROM ECF WHERE EMPRESA = 1 AND ECF = 1",
                                "SELECT LIST(GT_ANTERIOR || '>' || GT_ATUAL, ';') FROM (SELECT * FROM MAQUINA ORDER BY DATA)"})
            r << scalar(QString::fromLatin1(sql)).toString();
        return r;
    }
};

TEST_F(EcfImport, EachDayGetsItsOwnReductionRowsInvoiceItemsPostingAndCounters)
{
    // an entry numbered before the generator took over the numbering
    exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, PRIMEIRO_CUPOM, ULTIMO_CUPOM, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (2, 500, '2026-03-01', 1, 4, 1, 2, 'A', "
                        "'B', '2026-03-01', '10:00:00')"));
    const ResumoImportacaoECF r = importar();
    EXPECT_EQ(r.reducoes, 3);
    EXPECT_EQ(r.fiscais, 4);
    EXPECT_EQ(r.contabeis, 3);
    EXPECT_EQ(r.produtos, 6); // the day-3 total has no reduction: not handled
    EXPECT_EQ(r.produtosIncluidos, 1);
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(QLatin1Char('|')).toStdString();

    // the reductions: numbered from the generator, the day's cancellations on them
    EXPECT_EQ(t("SELECT LIST(EXTRACT(DAY FROM DATA) || ':' || REDUCAO_Z || ':' || CAST(CANCELAMENTOS AS NUMERIC(9,2)), "
                "' ') FROM (SELECT * FROM MAQUINA WHERE EMPRESA = 1 ORDER BY DATA)"),
              QStringLiteral("1:10:12.50 2:11:0.00 4:12:9.00"));
    EXPECT_EQ(n("SELECT MAX(LANCAMENTO) FROM MAQUINA"), n("SELECT GEN_ID(GEN_MAQUINA_ECF, 0) FROM RDB$DATABASE"));
    EXPECT_GT(n("SELECT MIN(LANCAMENTO) FROM MAQUINA WHERE EMPRESA = 1"), 500);
    // day 1: a row per totaliser but "CANC", by the rate's flags
    EXPECT_EQ(t("SELECT LIST(E.ALIQUOTA || ':' || CAST(E.BASE_CALCULO AS NUMERIC(9,2)) || ':' || "
                "CAST(E.ICMS AS NUMERIC(9,2)) || ':' || CAST(E.ISENTAS AS NUMERIC(9,2)) || ':' || "
                "CAST(E.OUTRAS AS NUMERIC(9,2)), ' ') FROM (SELECT E.* FROM MAQUINA_ESCRITURA E JOIN MAQUINA M ON "
                "M.LANCAMENTO = E.LANCAMENTO WHERE M.DATA = '2026-03-01' ORDER BY E.ITEM) E"),
              QStringLiteral("1:210.00:35.70:0.00:0.00 2:0.00:0.00:50.00:0.00 3:0.00:0.00:0.00:50.00"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ESCRITURA E JOIN MAQUINA M ON M.LANCAMENTO = E.LANCAMENTO "
                "WHERE M.DATA = '2026-03-02'"),
              1);

    // the day invoices: one per reduction, the day's items only
    EXPECT_EQ(t("SELECT LIST(EXTRACT(DAY FROM S.EMISSAO) || ':' || (SELECT COUNT(*) FROM NF_SAIDA_ITEM I WHERE "
                "I.EMPRESA = S.EMPRESA AND I.NUMERO = S.NUMERO) || ':' || CAST(S.TOTAL AS NUMERIC(9,2)), ' ') FROM "
                "(SELECT * FROM NF_SAIDA ORDER BY EMISSAO) S"),
              QStringLiteral("1:4:310.00 2:1:100.00 4:0:0.00"));
    EXPECT_EQ(t("SELECT S.NF || '/' || S.DOCUMENTO_FINAL || '/' || S.LANCAMENTO_ECF || '/' || TRIM(S.SERIE) || '/' || "
                "S.CLIENTE || '/' || S.TRANSACAO || '/' || CAST(S.ISENTAS_ICMS AS NUMERIC(9,2)) || '/' || "
                "CAST(S.OUTRAS_ICMS AS NUMERIC(9,2)) FROM NF_SAIDA S WHERE S.EMISSAO = '2026-03-01'"),
              QStringLiteral("100/150/10/2D/10/7/50.00/50.00"));
    // 3 for 10.00: the unit price unrounded, the accounting value exact
    EXPECT_EQ(t("SELECT I.QTD || '/' || I.VALOR || '/' || I.TOTAL FROM NF_SAIDA_ITEM I JOIN NF_SAIDA S ON "
                "S.EMPRESA = I.EMPRESA AND S.NUMERO = I.NUMERO WHERE S.EMISSAO = '2026-03-01' AND I.PRODUTO = 1"),
              QStringLiteral("3.000000/3.333333/10.000000"));
    EXPECT_EQ(t("SELECT LIST(CAST(E.VALOR_CONTABIL AS NUMERIC(9,2)) || ':' || CAST(E.ISENTAS AS NUMERIC(9,2)) || ':' "
                "|| CAST(E.OUTRAS AS NUMERIC(9,2)), ' ') FROM (SELECT E.* FROM NF_SAIDA_ESCRITURA E JOIN NF_SAIDA S ON "
                "S.EMPRESA = E.EMPRESA AND S.NUMERO = E.NUMERO WHERE S.EMISSAO = '2026-03-01' ORDER BY E.SEQUENCIA) E"),
              QStringLiteral("210.00:0.00:0.00 50.00:50.00:0.00 50.00:0.00:50.00"));
    // day 2: PIS and COFINS over the 10 units, the accumulator at 17 %
    EXPECT_EQ(t("SELECT CAST(F.PIS AS NUMERIC(9,2)) || '/' || CAST(F.COFINS AS NUMERIC(9,2)) || '/' || "
                "CAST(A.VLR_IMPOSTO AS NUMERIC(9,2)) FROM NF_SAIDA S JOIN NF_SAIDA_FEDERAL F ON F.EMPRESA = S.EMPRESA "
                "AND F.NUMERO = S.NUMERO JOIN NF_SAIDA_ACUMULADOR A ON A.EMPRESA = S.EMPRESA AND A.NUMERO = S.NUMERO "
                "WHERE S.EMISSAO = '2026-03-02'"),
              QStringLiteral("1.65/7.60/17.00"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA E JOIN NF_SAIDA S ON S.EMPRESA = E.EMPRESA AND S.NUMERO = "
                "E.NUMERO WHERE S.EMISSAO = '2026-03-04'"),
              0);

    // the postings: in the journal, dated the day, linked from the reduction
    EXPECT_EQ(t("SELECT LIST(C.DATA || ' ' || C.HISTORICO || ' ' || CAST(C.VALOR AS NUMERIC(9,2)) || ' ' || "
                "C.CONTA_DEVEDORA || '>' || C.CONTA_CREDORA, ';') FROM (SELECT C.* FROM CONTABIL C JOIN MAQUINA M ON "
                "M.NUMERO_CONTABILIDADE = C.LANCAMENTO ORDER BY C.DATA) C"),
              QStringLiteral("2026-03-01 REDUCAO Z 10 310.00 100>200;2026-03-02 REDUCAO Z 11 100.00 100>200;"
                             "2026-03-04 REDUCAO Z 12 0.00 100>200"));
    // the printer: the last day with sales
    EXPECT_EQ(t("SELECT CAST(GT AS NUMERIC(12,2)) || '/' || REDUCAO_Z || '/' || DATAZ FROM ECF WHERE EMPRESA = 1 "
                "AND ECF = 1"),
              QStringLiteral("1410.00/11/2026-03-02"));
    // the product of the period's list that the register lacked
    EXPECT_EQ(t("SELECT PRODUTO || '/' || DESCRICAO FROM PRODUTO WHERE CODIGOBARRAS = '7899999999999'"),
              QStringLiteral("4/BISCOITO RECHEADO"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA WHERE EMPRESA = 2"), 1);
}

TEST_F(EcfImport, ASecondImportOfTheMonthLeavesWhatOneLeavesAndSparesTheOtherCompany)
{
    // a reduction of company 2 whose entry number falls among those of the import
    exec(QStringLiteral("SET GENERATOR GEN_MAQUINA_ECF TO 100"));
    importar();
    const QStringList uma = retrato();
    const long long meio = n("SELECT MIN(LANCAMENTO) + 1 FROM MAQUINA");
    exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, PRIMEIRO_CUPOM, ULTIMO_CUPOM, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (2, %1 + 1000, '2026-03-01', 1, 4, 1, "
                        "2, 'A', 'B', '2026-03-01', '10:00:00')")
             .arg(meio));
    exec(QStringLiteral("INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, ALIQUOTA) "
                        "VALUES (2, %1 + 1000, 1, 0, 5102, 1)")
             .arg(meio));
    importar();
    QStringList duas = retrato();
    duas[0] = QString::number(duas[0].toInt() - 1);
    duas[1] = QString::number(duas[1].toInt() - 1);
    EXPECT_EQ(duas, uma);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA_ESCRITURA WHERE EMPRESA = 2"), 1);
    // the earlier import's invoices and postings went with it
    EXPECT_EQ(n("SELECT COUNT(*) FROM NF_SAIDA S WHERE NOT EXISTS (SELECT 1 FROM MAQUINA M WHERE M.EMPRESA = "
                "S.EMPRESA AND M.NUMERO_SAIDA = S.NUMERO)"),
              0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM CONTABIL C WHERE NOT EXISTS (SELECT 1 FROM MAQUINA M WHERE "
                "M.NUMERO_CONTABILIDADE = C.LANCAMENTO)"),
              0);
}

TEST_F(EcfImport, AFailureOnDay15LeavesTheDatabaseAsItWas)
{
    ImpressoraFiscalFalsa f;
    for (int dia = 1; dia <= 20; ++dia)
        f.reducao(marco(dia), 100 + dia, dia * 10, dia * 10 + 9, dec("10.00"), dec("0"))
            .totalizador(marco(dia), QStringLiteral("1700"), dec("10.00"))
            .produto(marco(dia), B1, dec("1"), dec("10.00"), QStringLiteral("1700"));
    importar(mes().movimento());
    const QStringList antes = retrato();
    ParametrosImportacaoECF p = parametros();
    p.aoProcessarDia = [](const QDate &dia) {
        if (dia.day() == 15)
            throw std::runtime_error("falha simulada");
    };
    EXPECT_THROW(ImportarMovimentoECF(dm.CONEXAO, p, f.movimento()), std::runtime_error);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(EcfImport, RefusalsTellWhyAndWriteNothing)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        QString situacao; // a totaliser of day 1 besides "1700"
        QStringList mensagens;
    } casos[] = {
        {"missing 25 %", "DELETE FROM ECF_ALIQUOTA WHERE ALIQUOTA = '2500'", QString(),
         {QStringLiteral("Aliquota 25% ICMS não programada !!!"),
          QStringLiteral("Faça o cadastro das aliquotas que não foram programadas !!!")}},
        {"missing FF and 12 %", "DELETE FROM ECF_ALIQUOTA WHERE ALIQUOTA IN ('FF', '1200')", QString(),
         {QStringLiteral("Aliquota FF(Substituição Tributária) não programada !!!"),
          QStringLiteral("Faça o cadastro das aliquotas que não foram programadas !!!")}},
        {"a rate the printer does not map", "", QStringLiteral("0700"),
         {QStringLiteral("Aliquota 0700 não programada !!!"),
          QStringLiteral("Faça o cadastro das aliquotas que não foram programadas !!!")}},
        {"posting without accounts", "UPDATE ECF SET CONTA_CREDITO = NULL", QString(),
         {QStringLiteral("Informe as contas de débito e crédito da máquina para contabilizar !!!")}},
        {"no customer", "UPDATE ECF SET CLIENTE = NULL", QString(),
         {QStringLiteral("Informe o cliente da máquina para as notas fiscais do dia !!!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TransactionScope tx(dm.CONEXAO);
        if (*c.preparo)
            exec(QString::fromLatin1(c.preparo));
        ImpressoraFiscalFalsa f = mes();
        if (!c.situacao.isEmpty())
            f.totalizador(marco(1), c.situacao, dec("1.00"));
        try {
            importar(f.movimento());
            ADD_FAILURE() << "imported";
        } catch (const ImportacaoECFRecusada &e) {
            EXPECT_EQ(e.mensagens(), c.mensagens);
        }
        EXPECT_EQ(n("SELECT COUNT(*) FROM MAQUINA"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM NF_SAIDA"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM PRODUTO"), 3);
        // the case's change is undone for the next one
    }
}

TEST_F(EcfImport, ProductsOfThePeriodByBarCodeOrByNumber)
{
    struct Caso {
        const char *nome;
        bool barras;
        QString codigo;
        const char *criado; // the bar code of the new product, or its number without one; empty: none
        const char *aviso;
    } casos[] = {
        {"new bar code", true, QStringLiteral("7890000000017"), "7890000000017", ""},
        {"padded bar code", true, QStringLiteral("07890000000024"), "7890000000024", ""},
        {"free number", false, QStringLiteral("555"), "555", ""},
        {"number in use", false, QStringLiteral("2"), "", ""},
        {"not a number", false, QStringLiteral("ABC-1"), "", "Produto não localizado !!!\rABC-1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TransactionScope tx(dm.CONEXAO);
        ImpressoraFiscalFalsa f;
        f.reducao(marco(1), 10, 1, 2, dec("5"), dec("5"))
            .totalizador(marco(1), QStringLiteral("1700"), dec("5"))
            .cadastro(c.codigo, QStringLiteral("PRODUTO DO CUPOM"));
        ParametrosImportacaoECF p = parametros();
        p.codigoBarras = c.barras;
        const ResumoImportacaoECF r = ImportarMovimentoECF(dm.CONEXAO, p, f.movimento());
        // (numbers drawn by an earlier case are not given back)
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(COALESCE(CODIGOBARRAS, PRODUTO), ' ') FROM PRODUTO "
                                        "WHERE PRODUTO > 3 AND DESCRICAO = 'PRODUTO DO CUPOM'"))
                      .toString(),
                  QString::fromLatin1(c.criado));
        EXPECT_EQ(r.avisos.join(QLatin1Char('|')), QString::fromUtf8(c.aviso));
        if (QString::fromLatin1(c.criado).startsWith(QLatin1String("555"))) {
            EXPECT_GE(n("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE"), 555); // never handed out again
        }
    }
}

TEST_F(EcfImport, ProductsOrTaxSetsNotFoundAreToldAndTheDayGoesOn)
{
    exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 2 WHERE PRODUTO = 3"));
    ImpressoraFiscalFalsa f;
    f.reducao(marco(1), 10, 1, 2, dec("30"), dec("30"))
        .totalizador(marco(1), QStringLiteral("1700"), dec("30"))
        .produto(marco(1), B1, dec("1"), dec("10.00"), QStringLiteral("1700"))
        .produto(marco(1), QStringLiteral("999"), dec("1"), dec("10.00"), QStringLiteral("1700"))
        .produto(marco(1), B3, dec("1.5"), dec("10.00"), QStringLiteral("1700"));
    const ResumoImportacaoECF r = importar(f.movimento());
    EXPECT_EQ(r.avisos, (QStringList{QStringLiteral("Produto não localizado !!!\r999"),
                                     QStringLiteral("Tributação Sem Cadastro !!!\rTransação :7\rGrupo de Tributação : "
                                                    "2\rProduto : 7891000300305\rValor R$ :10,00\rQuantidade :1,500\r\r"
                                                    "Origem  : PR\rDestino : PR")}));
    EXPECT_EQ(n("SELECT COUNT(*) FROM NF_SAIDA_ITEM"), 1);
}

TEST_F(EcfImport, ValidationAndInternalRegistersOfThePrinterRates)
{
    EXPECT_TRUE(ValidarAliquotaECF(dm.CONEXAO, 1, 1).isEmpty());
    EXPECT_EQ(ValidarAliquotaECF(dm.CONEXAO, 2, 1).value(0),
              QStringLiteral("Aliquota FF(Substituição Tributária) não programada !!!"));
    struct Caso {
        const char *codigo, *memoria, *aviso;
    } casos[] = {
        {"1200", "02", ""},
        {"NN", "", "Aliquota interna não informada !!!\r\rCorrija o cadastro do código :NN"},
        {"0700", "", "Aliquota não programada !!!\r\rCódigo :0700"},
    };
    for (const Caso &c : casos) {
        QString aviso;
        EXPECT_EQ(AliquotaECF(dm.CONEXAO, 1, 1, QString::fromLatin1(c.codigo), aviso), QString::fromLatin1(c.memoria));
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
}

} // namespace
