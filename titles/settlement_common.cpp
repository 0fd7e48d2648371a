/*
 * Computes the delay, interest, situation and label of an instalment, and reads the species,
 * movement account and chart account that a settlement names. The arithmetic functions work on
 * their arguments alone and need no connection. The readers look a row up by its key and report a
 * missing one through existe or a false return, which callers test before trusting the other
 * values.
 */
#include "settlement_common.h"

#include "core/data/named_statement.h"
#include "core/korvat/korvat.h"

namespace
{

using Leitura = sql_nomeado::LinhaLida;

} // namespace

int DiasAtraso(const QDate &vencimento, const QDate &data)
{
    // A missing date counts as no delay, so JurosAtraso then charges nothing.
    if (!vencimento.isValid() || !data.isValid())
        return 0;
    return int(vencimento.daysTo(data));
}

Decimal JurosAtraso(const Decimal &aberto, const Decimal &juroMora, int dias)
{
    // Early or punctual payment bears no interest. With 200.00 open, a rate of 0.1 and 10 days the
    // result is 10 x (0.1 x 200 x 0.01) = 2.00.
    if (dias <= 0)
        return Decimal();
    return Decimal(dias) * (juroMora * aberto * Decimal::fromString(QStringLiteral("0.01")));
}

QString SituacaoParcela(const Decimal &valor, const Decimal &recebido)
{
    // Tested first, so an overpaid instalment or one of value zero also shows as settled.
    if (!(valor > recebido))
        return QStringLiteral("Quitada");
    if (recebido > Decimal())
        return QStringLiteral("Pagamento Parcial");
    return QStringLiteral("Aberto - Vencer");
}

QString ParcelaDeParcelas(int parcela, int parcelas)
{
    return PadL(QString::number(parcela), 2, QLatin1Char('0')) + QLatin1Char('/') +
           PadL(QString::number(parcelas), 2, QLatin1Char('0'));
}

EspecieBaixa LerEspecieBaixa(Connection &c, int especie)
{
    Leitura l(c, QStringLiteral("SELECT DESCRICAO, BAIXA, LANCAR_CAIXA, LANCAR_CHEQUE, CONTA_CORRENTE FROM ESPECIE "
                                "WHERE ESPECIE = :ESPECIE"));
    EspecieBaixa e;
    if (!l.p("ESPECIE", especie).abrir())
        return e;
    e.existe = true;
    e.descricao = l.t("DESCRICAO");
    e.baixa = l.t("BAIXA").toUpper();
    e.lancarCaixa = l.t("LANCAR_CAIXA").toUpper();
    e.lancarCheque = l.t("LANCAR_CHEQUE").toUpper();
    e.contaCorrente = l.i("CONTA_CORRENTE");
    return e;
}

// When the result is false, *descricao keeps whatever the caller had in it.
bool PlanoContasExiste(Connection &c, int empresa, int codigo, QString *descricao)
{
    Leitura l(c, QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    if (!l.p("EMPRESA", empresa).p("CODIGO", codigo).abrir())
        return false;
    if (descricao)
        *descricao = l.t("DESCRICAO");
    return true;
}

ContaMovimento LerContaMovimento(Connection &c, int empresa, int codigo)
{
    Leitura l(c, QStringLiteral("SELECT DESCRICAO, CONTA_CORRENTE, TIPO, NOME_BANCO, AGENCIA, CHEQUE, ENCERRADA, "
                                "PLANO_CONTAS FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    ContaMovimento m;
    if (!l.p("EMPRESA", empresa).p("CODIGO", codigo).abrir())
        return m;
    m.existe = true;
    m.codigo = codigo;
    m.descricao = l.t("DESCRICAO");
    m.numero = l.t("CONTA_CORRENTE");
    m.tipo = l.t("TIPO").trimmed();
    m.nomeBanco = l.t("NOME_BANCO");
    m.agencia = l.t("AGENCIA");
    m.cheque = l.i("CHEQUE");
    m.encerrada = l.t("ENCERRADA").toUpper() == QLatin1String("S");
    m.planoContas = l.i("PLANO_CONTAS");
    // Account 0 skips the lookup and leaves the flag false.
    m.planoExiste = m.planoContas && PlanoContasExiste(c, empresa, m.planoContas);
    return m;
}

