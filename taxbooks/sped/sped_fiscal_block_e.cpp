// Block E: the ICMS assessment of the month (E100, E110 from the month's
// assessment row, an E111 per adjustment entry, E116 for an amount due),
// and, when the form asks, the ICMS-substitution (E200, E210, E250) and the
// IPI (E500, E510, E520) periods.
#include "taxbooks/sped/sped_fiscal_block_support.h"
#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_run.h"

using namespace SpedFiscalBlocos;

namespace {

// These are the values of the IMPOSTO column that Apuracao filters by; kIcms also picks the
// adjustment entries for E111.
constexpr int kIcms = 1;
constexpr int kIcmsSubstituicao = 9;

// the company's assessment row of the run's month for a tax; a month never
// assessed reads as zeros
std::unique_ptr<Query> Apuracao(ExecucaoSpedFiscal &run, int imposto)
{
    // Month and year come from the start of the run alone, so a period that runs past the end of
    // its month still reads the row of the month it began in.
    return Selecionar(run,
                      QStringLiteral("SELECT SAIDA_IMPOSTO, ENTRADA_IMPOSTO, OUTROS_DEBITOS, OUTROS_CREDITOS, "
                                     "ESTORNO_DEBITOS, ESTORNO_CREDITOS, SALDO_ANTERIOR, DEVEDOR_PERIODO, "
                                     "DEVEDOR_FINAL, CREDOR_FINAL, EXTRA_APURACAO FROM IMPOSTO_APURACAO "
                                     "WHERE EMPRESA = :EMPRESA AND MES = :MES AND ANO = :ANO AND IMPOSTO = :IMPOSTO"),
                      {{"EMPRESA", run.empresa},
                       {"MES", run.inicio.month()},
                       {"ANO", run.inicio.year()},
                       {"IMPOSTO", imposto}});
}

void GerarApuracaoIcms(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    const auto q = Apuracao(run, kIcms);
    // Row 0 is read without asking whether the month was assessed, relying on a missing row
    // reading as zeros. The query q has to stay alive until DEVEDOR_PERIODO is read for the E116.
    const Linha l{*q, 0};

    TRegistroE100 e100(a);
    e100.set("DT_INI", run.inicio).set("DT_FIN", run.fim);
    e100.Gravar();

    TRegistroE110 e110(a);
    e110.set("VL_TOT_DEBITOS", l.d("SAIDA_IMPOSTO")).set("VL_AJ_DEBITOS", Decimal());
    // Reversed credits are listed with the debits because they raise the amount owed; reversed
    // debits stand with the credits for the same reason.
    e110.set("VL_TOT_AJ_DEBITOS", l.d("OUTROS_DEBITOS")).set("VL_ESTORNOS_CRED", l.d("ESTORNO_CREDITOS"));
    e110.set("VL_TOT_CREDITOS", l.d("ENTRADA_IMPOSTO")).set("VL_AJ_CREDITOS", Decimal());
    e110.set("VL_TOT_AJ_CREDITOS", l.d("OUTROS_CREDITOS")).set("VL_ESTORNOS_DEB", l.d("ESTORNO_DEBITOS"));
    // The assessed balance and the amount to pay share one source because the deductions between
    // them are fixed at zero: 500 less 0 stays 500.
    e110.set("VL_SLD_CREDOR_ANT", l.d("SALDO_ANTERIOR")).set("VL_SLD_APURADO", l.d("DEVEDOR_FINAL"));
    e110.set("VL_TOT_DED", Decimal()).set("VL_ICMS_RECOLHER", l.d("DEVEDOR_FINAL"));
    e110.set("VL_SLD_CREDOR_TRANSPORTAR", l.d("CREDOR_FINAL")).set("DEB_ESP", l.d("EXTRA_APURACAO"));
    e110.Gravar();

    // the month's adjustment entries of ICMS codes declared as E111, by number
    const auto ajustes = Selecionar(
        run,
        QStringLiteral("SELECT L.CODIGO_E111, L.OBSERVACAO, L.VALOR FROM IMPOSTO_LANCAMENTO L "
                       "JOIN IMPOSTO_AJUSTE A ON A.EMPRESA = L.EMPRESA AND A.CODIGO = L.AJUSTE "
                       "WHERE L.EMPRESA = :EMPRESA AND A.IMPOSTO = :IMPOSTO AND L.REG_SPED = 'E111' "
                       "AND L.DATA BETWEEN :INICIO AND :FIM ORDER BY L.REG_SPED, L.NUMERO"),
        {{"EMPRESA", run.empresa}, {"IMPOSTO", kIcms}, {"INICIO", run.inicio}, {"FIM", run.fim}});
    // One record object serves all entries, and each pass sets all three of its fields. A month
    // without entries writes no E111.
    TRegistroE111 e111(a);
    for (int i = 0; i < ajustes->RecordCount(); ++i) {
        const Linha aj{*ajustes, i};
        // the published adjustment codes have 8 characters
        e111.set("COD_AJ_APUR", aj.aparado("CODIGO_E111").left(8));
        e111.set("DESCR_COMPL_AJ", aj.aparado("OBSERVACAO")).set("VL_AJ_APUR", aj.d("VALOR"));
        e111.Gravar();
    }

    // The comparison is strict, so a month that closes at zero or in credit gets no E116.
    const Decimal devedor = l.d("DEVEDOR_PERIODO");
    if (devedor > Decimal()) {
        TRegistroE116 e116(a);
        e116.set("COD_OR", "000").set("VL_OR", devedor).set("DT_VCTO", run.vencimentoIcms);
        // Trimming comes before padding, or blanks would count towards the width: " 46 " becomes
        // "0046". A code longer than four characters is not cut.
        e116.set("COD_REC", run.codigoRecolhimentoIcms.trimmed().rightJustified(4, QLatin1Char('0')));
        e116.set("NUM_PROC", QString()).set("IND_PROC", QString()).set("PROC", QString());
        e116.set("TXT_COMPL", QString());
        // The reference is the month in two digits followed by the year, so March of 2024 gives
        // "032024"; without the padding it would lose a digit.
        e116.set("MES_REF", QString::number(run.inicio.month()).rightJustified(2, QLatin1Char('0'))
                                + QString::number(run.inicio.year()));
        e116.Gravar();
    }
}

void GerarApuracaoSubstituicao(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    TRegistroE200 e200(a);
    // A single E200 is written, for the company's own state, and the E210 and E250 below it belong
    // to that period.
    e200.set("UF", run.ufEmpresa).set("DT_INI", run.inicio).set("DT_FIN", run.fim);
    e200.Gravar();
    // no movement of its own: every amount at zero
    TRegistroE210 e210(a);
    e210.set("IND_MOV_ST", "0");
    e210.Gravar();
    const auto q = Apuracao(run, kIcmsSubstituicao);
    TRegistroE250 e250(a);
    e250.set("COD_OR", "002").set("VL_OR", Linha{*q, 0}.d("SAIDA_IMPOSTO"));
    e250.set("DT_VCTO", QDate::currentDate()).set("COD_REC", "1112");
    e250.set("TXT_COMPL", QStringLiteral("APURAÇAO"));
    e250.Gravar();
}

// The period record goes first because E510 and E520 are its children.
void GerarApuracaoIpi(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    TRegistroE500 e500(a);
    e500.set("IND_APUR", QString()).set("DT_INI", run.inicio).set("DT_FIN", run.fim);
    e500.Gravar();
    TRegistroE510 e510(a);
    e510.set("CFOP", 5101).set("CST_IPI", "00");
    e510.Gravar();
    TRegistroE520 e520(a); // every amount at zero
    e520.Gravar();
}

} // namespace

void GerarBlocoE(ExecucaoSpedFiscal &run)
{
    // The block always counts as having data, since E100 and E110 are written even for a month
    // that was never assessed.
    run.arquivo.AberturaBlocoE(QStringLiteral("0"));
    GerarApuracaoIcms(run);
    // ICMS is written unconditionally; the other two taxes depend on the form, and their order
    // here follows the numbering of the records.
    if (run.st)
        GerarApuracaoSubstituicao(run);
    if (run.ipi)
        GerarApuracaoIpi(run);
    run.arquivo.FecharBlocoE();
}
