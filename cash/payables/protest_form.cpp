/*
 * Reads one payable instalment, writes its protest mark and date, and gives the shared protest
 * form the wording and options of the payable side. The form loads an instalment through Ler and
 * saves through GravarDoLado, which hands the earlier reading back to GravarProtesto. That reading
 * is the condition of the update, so a save depends on the instalment having been read first. Both
 * directions use the connection of VIVudorov and the company in EmpresaAtual.
 */
#include "protest_form.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"

ParcelaProtesto LerParcelaProtesto(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    // The supplier and the plan are LEFT JOINed, so an instalment without one of them is still
    // found. The company is matched on PAGAR, so another company's FATURA gives no row and the
    // struct goes back as constructed.
    q.setSQL(QStringLiteral(
        "SELECT PA.FATURA, PA.PAGAR, PA.PARCELA, PA.VALOR, PA.VENCIMENTO, PA.PROTESTO, PA.DATA_PROTESTO, P.EMISSAO, "
        "P.FORNECEDOR, F.RAZAO, FP.JURO_MORA FROM PAGAR_PARCELA PA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO "
        "WHERE PA.FATURA = :FATURA AND P.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    ParcelaProtesto p;
    if (q.IsEmpty())
        return p;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    p.existe = true;
    p.fatura = dbvalue::toInt(v("FATURA"));
    p.titulo = int(dbvalue::toInt(v("PAGAR")));
    p.parcela = int(dbvalue::toInt(v("PARCELA")));
    p.valor = dbvalue::toDecimal(v("VALOR"));
    p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    p.protesto = dbvalue::toString(v("PROTESTO")).trimmed();
    // A null date is kept as an invalid QDate, the form that GravarProtesto tests for when it
    // compares and writes.
    p.dataProtesto = dbvalue::isNull(v("DATA_PROTESTO")) ? QDate() : dbvalue::toDate(v("DATA_PROTESTO"));
    p.emissao = dbvalue::toDate(v("EMISSAO"));
    p.juroMora = dbvalue::toDecimal(v("JURO_MORA"));
    p.parte = int(dbvalue::toInt(v("FORNECEDOR")));
    // The code is padded with zeros to five places before the name, so supplier 42 shows as
    // "00042-" and its name.
    p.nomeParte = PadL(QString::number(p.parte), 5, QLatin1Char('0')) + QLatin1Char('-') +
                   dbvalue::toString(v("RAZAO")).trimmed();
    return p;
}

// Works without holding a lock between reading and saving: the WHERE clause repeats the values in
// `lida`, so a row changed meanwhile no longer matches and no row is updated.
bool GravarProtesto(Connection &c, int empresa, const ParcelaProtesto &lida, const QString &protesto,
                    const QDate &dataProtesto)
{
    TransactionScope ts(c);
    Query q(&c);
    // In SQL a null never equals a null, so both columns go through COALESCE. Without it an
    // instalment with no protest yet could not match its own reading.
    q.setSQL(QStringLiteral(
        "UPDATE PAGAR_PARCELA SET PROTESTO = :PROTESTO, DATA_PROTESTO = :DATA WHERE PAGAR = :PAGAR AND "
        "PARCELA = :PARCELA AND PAGAR IN (SELECT P.PAGAR FROM PAGAR P WHERE P.EMPRESA = :EMPRESA) AND "
        "COALESCE(PROTESTO, '') = :LIDO AND COALESCE(DATA_PROTESTO, DATE '1900-01-01') = :DATA_LIDA"));
    q.setParam(QStringLiteral("PROTESTO"), protesto.left(1));
    // An invalid date is written as null, which is how a protest date is cleared.
    q.setParam(QStringLiteral("DATA"), dataProtesto.isValid() ? QVariant(dataProtesto) : QVariant());
    q.setParam(QStringLiteral("PAGAR"), lida.titulo);
    q.setParam(QStringLiteral("PARCELA"), lida.parcela);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("LIDO"), lida.protesto);
    // Must be the same substitute date as in the COALESCE above; if one of the two changes,
    // instalments without a date stop matching.
    q.setParam(QStringLiteral("DATA_LIDA"), lida.dataProtesto.isValid() ? lida.dataProtesto : QDate(1900, 1, 1));
    // One row means the instalment still held what was read. With any other result the scope is
    // left without a commit.
    const bool gravou = ExecutarAguardando(q) == 1;
    if (gravou)
        ts.commit();
    return gravou;
}

namespace
{

// the payable side of the protest form
const LadoProtesto &ladoProtestoPagar()
{
    // Built on the first call and kept until the program ends, so the reference given to the form
    // stays valid.
    static const LadoProtesto lado{
        .classe = "TPROTESTO_PAGAR", .titulo = "MANUTENÇÃO DE TITULOS A PAGAR", .rotuloNumero = "Número",
        .nomeNumero = "txtNumero", .rotuloParte = "Fornecedor", .nomeParte = "lblFornecedor",
        .rotuloAtraso = "Atraso", .sufixoAtraso = "dias", .nomeProtesto = "cbProtestado",
        .nomeData = "dbDataProtesto", .valorAntesDoVencimento = true, .dataAntesDoProtesto = true,
        .mascaraData = true, .avisaNumeroVazio = true, .naoLocalizado = CaixaProtesto::Alerta,
        .dataInvalida = "'%1' não é uma data válida !", .caixaDataInvalida = CaixaProtesto::Alerta,
        .avisoFechar = "ATENÇÃO: GRAVE AS INFORMAÇÕES !", .fecharComoAlerta = true,
        .alteradoOutro = nullptr, .caixaAlterado = CaixaProtesto::Alerta,
        .extrato = "TEXTRATO_FORNECEDOR", .parteSelecionada = &FornecedorSelecionado
    };
    return lado;
}

} // namespace

// The members are second names for widgets the base form has already created, not widgets of their
// own; a change through either name shows in both.
TPROTESTO_PAGAR::TPROTESTO_PAGAR(QWidget *parent)
    : FormularioProtesto(ladoProtestoPagar(), parent), txtNumero(txtCodigo), dbDataProtesto(txtDataProtesto), cbProtestado(cbProtesto),
      lblFornecedor(lblParte)
{
}

ParcelaProtesto TPROTESTO_PAGAR::Ler(long long fatura)
{
    return LerParcelaProtesto(VIVudorov->CONEXAO, EmpresaAtual, int(fatura));
}

bool TPROTESTO_PAGAR::GravarDoLado(const QString &protesto, const QDate &data)
{
    return GravarProtesto(VIVudorov->CONEXAO, EmpresaAtual, lida(), protesto, data);
}
