#include "cash_book.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"

#include <stdexcept>

namespace {

[[noreturn]] void recusar(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

Decimal soma(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return v.isNull() ? Decimal() : dbvalue::toDecimal(v);
}

} // namespace

SaldosCaixa ProcessarSaldos(Connection &c, int empresa, int conta, const QDate &dia)
{
    // one pass over the account's rows
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT "
        "SUM(CASE WHEN CONCILIADO = 'S' AND DATA < :DIA THEN CREDITO - DEBITO END) AS ANTERIOR, "
        "SUM(CASE WHEN CONCILIADO = 'S' AND DATA = :DIA THEN CREDITO END) AS CREDITOS, "
        "SUM(CASE WHEN CONCILIADO = 'S' AND DATA = :DIA THEN DEBITO END) AS DEBITOS, "
        "SUM(CASE WHEN CONCILIADO <> 'S' THEN CREDITO - DEBITO END) AS CONCILIAR, "
        "SUM(CASE WHEN CONCILIADO <> 'S' AND VENCIMENTO = :DIA AND COALESCE(CHEQUE, '') <> '' THEN 1 ELSE 0 END) "
        "AS VENCENDO "
        "FROM CAIXA WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA"));
    q.setParam(QStringLiteral("DIA"), dia);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.Open();
    SaldosCaixa s;
    s.anterior = soma(q, "ANTERIOR");
    s.creditos = soma(q, "CREDITOS");
    s.debitos = soma(q, "DEBITOS");
    s.conciliar = soma(q, "CONCILIAR");
    s.atual = s.creditos - s.debitos + s.anterior;
    const QVariant vencendo = q.value(QStringLiteral("VENCENDO"));
    s.chequesVencendo = vencendo.isNull() ? 0 : int(dbvalue::toInt(vencendo));
    return s;
}

QString AvisoChequesVencendo(const QString &usuario, int quantos)
{
    if (quantos <= 0)
        return {};
    return QStringLiteral("Atenção:%1, Existe(m) %2 cheques(s) com vencimento para esta data").arg(usuario).arg(quantos);
}

bool DiaTravado(const QString &tipoConta, const QDate &dia, const QDate &hoje)
{
    return tipoConta.trimmed() == QLatin1String("C") && dia != hoje;
}

QString RecusaNovoLancamento(const QString &encerrada, bool travado, const QDate &dia, const QDate &hoje)
{
    if (encerrada.trimmed() == QLatin1String("S"))
        return QStringLiteral("A conta de movimento foi encerrada !!!");
    if (travado && dia != hoje)
        return QStringLiteral("Atenção: O Sistema precisa que você faça o lançamento na data atual[%1] !")
            .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

QString ValidarLancamento(const Decimal &credito, const Decimal &debito)
{
    if (credito.isZero() && debito.isZero())
        return QStringLiteral("Informe o valor do lançamento !!!");
    return {};
}

bool ExclusaoNegada(const QString &tipoConta, const QDate &dataLinha, const QDate &hoje)
{
    return tipoConta.trimmed() == QLatin1String("C") && dataLinha != hoje;
}

QString AlternarConciliacao(Connection &c, int empresa, int numero, const QString &lido, const QDate &dia)
{
    Query linha(&c);
    linha.setSQL(QStringLiteral("SELECT CHEQUE FROM CAIXA WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    linha.setParam(QStringLiteral("NUMERO"), numero);
    linha.setParam(QStringLiteral("EMPRESA"), empresa);
    linha.Open();
    if (linha.IsEmpty())
        throw RegistroAlteradoPorOutroUsuario();
    if (!dbvalue::toString(linha.value(QStringLiteral("CHEQUE"))).trimmed().isEmpty())
        recusar(QString::fromUtf8(AvisoCompensacaoCheque));

    const bool conciliado = lido.trimmed() == QLatin1String("S");
    const QString novo = conciliado ? QStringLiteral("N") : QStringLiteral("S");
    Query q(&c);
    q.setSQL(QStringLiteral("UPDATE CAIXA SET CONCILIADO = :NOVO, CONCILIADO_DATA = :DATA "
                            "WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND CONCILIADO IS NOT DISTINCT FROM :LIDO"));
    q.setParam(QStringLiteral("NOVO"), novo);
    q.setParam(QStringLiteral("DATA"), conciliado ? QVariant() : QVariant(dia));
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("LIDO"), lido.isNull() ? QVariant() : QVariant(lido));
    if (ExecutarAguardando(q) == 0)
        throw RegistroAlteradoPorOutroUsuario();
    return novo;
}

int ContabilizarLancamento(int empresa, int numero, int planoDaConta)
{
    Connection &c = VIVudorov->CONEXAO;
    SavepointScope passo(c);
    // the row's lock first: two workstations posting one row post it once
    Query linha(&c);
    linha.setSQL(QStringLiteral(
        "UPDATE CAIXA SET CONTABILIDADE = CONTABILIDADE WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA "
        "RETURNING DATA, PLANO_CONTAS, HISTORICO, CREDITO, DEBITO, CONTABILIDADE"));
    linha.setParam(QStringLiteral("NUMERO"), numero);
    linha.setParam(QStringLiteral("EMPRESA"), empresa);
    AbrirAguardando(linha);
    if (linha.IsEmpty())
        throw RegistroAlteradoPorOutroUsuario();
    const int existente = int(dbvalue::toInt(linha.value(QStringLiteral("CONTABILIDADE"))));
    if (existente > 0) {
        passo.release();
        return existente;
    }
    const int plano = int(dbvalue::toInt(linha.value(QStringLiteral("PLANO_CONTAS"))));
    const Decimal credito = dbvalue::toDecimal(linha.value(QStringLiteral("CREDITO")));
    const Decimal debito = dbvalue::toDecimal(linha.value(QStringLiteral("DEBITO")));
    if (plano == 0 || (debito.sign() <= 0 && credito.sign() <= 0)) {
        passo.release();
        return 0;
    }
    const bool saida = debito.sign() > 0;
    const int lancamento =
        InserirContabil(empresa, QStringLiteral("S"), dbvalue::toDate(linha.value(QStringLiteral("DATA"))),
                        QString(), saida ? plano : planoDaConta, saida ? planoDaConta : plano,
                        dbvalue::toString(linha.value(QStringLiteral("HISTORICO"))), saida ? debito : credito);
    Query ligar(&c);
    ligar.setSQL(QStringLiteral("UPDATE CAIXA SET CONTABILIDADE = :L WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    ligar.setParam(QStringLiteral("L"), lancamento);
    ligar.setParam(QStringLiteral("NUMERO"), numero);
    ligar.setParam(QStringLiteral("EMPRESA"), empresa);
    ligar.ExecSQL();
    passo.release();
    return lancamento;
}

void ConciliarChequeEmitido(Connection &c, int empresa, int numero, const QDate &compensacao)
{
    if (!compensacao.isValid())
        recusar(QStringLiteral("Atenção: Informe a data de compensação do cheque !"));
    Query q(&c);
    q.setSQL(QStringLiteral("UPDATE CAIXA SET DATA = :DATA, CONCILIADO = 'S', CONCILIADO_DATA = :DATA "
                            "WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND COALESCE(CHEQUE, '') <> ''"));
    q.setParam(QStringLiteral("DATA"), compensacao);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    if (ExecutarAguardando(q) == 0)
        recusar(QStringLiteral("Atenção: Cheque não encontrado !"));
}
