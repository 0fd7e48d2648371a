/*
 * Register form for the IBS and CBS rates, one row per start date in ALIQUOTA_IBSCBS. The static
 * definition describes the table, key, fields and listing, and the constructor hands it to
 * CadastroBase. When the form is shown it looks up which date to load and refreshes the buttons,
 * and Validar checks the date and the three percentages before the base class's own validation.
 */
#include "ibscbs_rate_forms.h"

#include "core/ui/dialogs.h"

DefinicaoCadastro TfrmCadAliquotaIbsCbs::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadAliquotaIbsCbs");
    d.titulo = QStringLiteral("ALÍQUOTAS DO IBS E DA CBS");
    d.tabela = QStringLiteral("ALIQUOTA_IBSCBS");
    d.chave = {QStringLiteral("VIGENCIA")};
    d.codigo = ModoCodigo::Digitado;
    d.enterCarregaCodigo = true;
    d.comConsultar = false;
    d.focoNovo = QStringLiteral("dbVigencia");
    d.campos = {{QStringLiteral("dbVigencia"), QStringLiteral("VIGENCIA"), QStringLiteral("Vigência a partir de"), 90},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360},
                {QStringLiteral("dbIbsUf"), QStringLiteral("IBS_UF"), QStringLiteral("IBS estadual %"), 80},
                {QStringLiteral("dbIbsMunicipio"), QStringLiteral("IBS_MUNICIPIO"), QStringLiteral("IBS municipal %"), 80},
                {QStringLiteral("dbCbs"), QStringLiteral("CBS"), QStringLiteral("CBS %"), 80}};
    d.tituloListagem = QStringLiteral("ALÍQUOTAS DO IBS E DA CBS");
    d.sqlListagem = QStringLiteral("SELECT VIGENCIA, DESCRICAO FROM ALIQUOTA_IBSCBS ORDER BY VIGENCIA");
    return d;
}

// definicao() is static, so it can be called here while the base class is still being built.
TfrmCadAliquotaIbsCbs::TfrmCadAliquotaIbsCbs(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

void TfrmCadAliquotaIbsCbs::FormShow()
{
    Form::FormShow();
    // the rates in force today, or the latest ones
    ::Query q(Consulta().connection());
    // MAX without GROUP BY returns one row even when no date qualifies, so the value is null
    // rather than the result empty. That null leads to the second query, which drops the date
    // limit and finds a row that starts in the future.
    q.setSQL(QStringLiteral("SELECT MAX(VIGENCIA) AS VIGENCIA FROM ALIQUOTA_IBSCBS WHERE VIGENCIA <= CURRENT_DATE"));
    q.Open();
    QVariant vigencia = q.value(QStringLiteral("VIGENCIA"));
    if (dbvalue::isNull(vigencia)) {
        q.setSQL(QStringLiteral("SELECT MAX(VIGENCIA) AS VIGENCIA FROM ALIQUOTA_IBSCBS"));
        q.Open();
        vigencia = q.value(QStringLiteral("VIGENCIA"));
    }
    Carregar(vigencia);
    AtualizarBotoes();
}

bool TfrmCadAliquotaIbsCbs::Validar()
{
    ClientDataSet &ds = Dados();
    if (dbvalue::isNull(ds.value(QStringLiteral("VIGENCIA")))) {
        Dialogs::Information(QStringLiteral("Informe a data a partir da qual as alíquotas valem."));
        return false;
    }
    for (const char *coluna : {"IBS_UF", "IBS_MUNICIPIO", "CBS"}) {
        const QVariant v = ds.value(QString::fromLatin1(coluna));
        // A blank rate becomes -1 so that the range test below refuses it too; 0 and 100
        // themselves pass.
        const Decimal p = dbvalue::isNull(v) ? Decimal(-1) : dbvalue::toDecimal(v);
        if (p.isNegative() || p > Decimal(100)) {
            Dialogs::Information(QStringLiteral("As alíquotas do IBS e da CBS são percentuais de 0 a 100."));
            return false;
        }
    }
    return CadastroBase::Validar();
}
