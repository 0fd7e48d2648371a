#include "title_settlement.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QTime>

namespace
{

// a statement of the side's tables: "%1" ... of `modelo` the names in order
QString sqlDaBaixa(const char *modelo, std::initializer_list<const char *> nomes)
{
    QString s = QString::fromLatin1(modelo);
    for (const char *n : nomes)
        s = s.arg(QString::fromLatin1(n));
    return s;
}

} // namespace

BaixaEstornoTitulo LerBaixaEstornoTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(sqlDaBaixa("SELECT B.NUMERO, B.FATURA, B.%1 AS BAIXADO, B.%2 AS DATA_BAIXA, T.%3 AS PARTE, X.RAZAO, "
                        "T.TITULO, PA.PARCELA, PA.VENCIMENTO, PA.VALOR FROM %4 B "
                        "JOIN %5 PA ON PA.FATURA = B.FATURA JOIN %6 T ON T.%6 = PA.%6 "
                        "LEFT JOIN %3 X ON X.%3 = T.%3 "
                        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO AND T.EMPRESA = :EMPRESA",
                        {lado.colunaBaixado, lado.colunaData, lado.parte, lado.tabelaBaixa, lado.tabelaParcela,
                         lado.tabela}));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    BaixaEstornoTitulo b;
    if (q.IsEmpty())
        return b;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    b.existe = true;
    b.numero = int(dbvalue::toInt(v("NUMERO")));
    b.fatura = int(dbvalue::toInt(v("FATURA")));
    b.valorBaixado = dbvalue::toDecimal(v("BAIXADO"));
    b.dataBaixa = dbvalue::toDate(v("DATA_BAIXA"));
    b.parte = QString::number(dbvalue::toInt(v("PARTE"))) + QLatin1Char('-') + dbvalue::toString(v("RAZAO")).trimmed();
    b.titulo = dbvalue::toString(v("TITULO")).trimmed();
    b.parcela = int(dbvalue::toInt(v("PARCELA")));
    b.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    b.valor = dbvalue::toDecimal(v("VALOR"));
    return b;
}

bool EstornarBaixaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero)
{
    TransactionScope ts(c);
    const BaixaEstornoTitulo antes = LerBaixaEstornoTitulo(lado, c, empresa, numero);
    if (!antes.existe || !lado.travarParcela(c, empresa, antes.fatura))
        return false;
    // read again under the locks: another workstation may have reversed it
    const BaixaEstornoTitulo b = LerBaixaEstornoTitulo(lado, c, empresa, numero);
    if (!b.existe)
        return false;

    Query postados(&c);
    postados.setSQL(sqlDaBaixa("SELECT CONTABIL, CAIXA FROM %1_LANCAMENTO WHERE NUMERO = :NUMERO ORDER BY ORDEM",
                               {lado.tabelaBaixa}));
    postados.setParam(QStringLiteral("NUMERO"), numero);
    postados.Open();
    if (lado.pagaComCheque) {
        // the cheque that paid it goes with the reversal unless the bank has cleared it
        Query compensado(&c);
        compensado.setSQL(sqlDaBaixa("SELECT FIRST 1 C.CHEQUE FROM %1_LANCAMENTO L JOIN CAIXA C ON C.NUMERO = L.CAIXA "
                                     "AND C.EMPRESA = :EMPRESA WHERE L.NUMERO = :NUMERO AND C.CHEQUE IS NOT NULL AND "
                                     "C.CONCILIADO = 'S'",
                                     {lado.tabelaBaixa}));
        compensado.setParam(QStringLiteral("EMPRESA"), empresa);
        compensado.setParam(QStringLiteral("NUMERO"), numero);
        compensado.Open();
        if (!compensado.IsEmpty())
            lado.recusar(QStringLiteral("Atenção: O cheque %1 desse pagamento já foi compensado; o estorno não pode "
                                        "ser feito !")
                             .arg(dbvalue::toString(compensado.value(QStringLiteral("CHEQUE"))).trimmed()));
    }
    Query caixa(&c);
    caixa.setSQL(QStringLiteral("DELETE FROM CAIXA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    Query contabil(&c);
    contabil.setSQL(QStringLiteral("DELETE FROM CONTABIL WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO"));
    for (int r = 0; r < postados.RecordCount(); ++r) {
        const QVariant numeroCaixa = postados.value(QStringLiteral("CAIXA"), r);
        if (!dbvalue::isNull(numeroCaixa)) {
            caixa.setParam(QStringLiteral("EMPRESA"), empresa);
            caixa.setParam(QStringLiteral("NUMERO"), numeroCaixa);
            caixa.ExecSQL();
        }
        const QVariant lancamento = postados.value(QStringLiteral("CONTABIL"), r);
        if (!dbvalue::isNull(lancamento)) {
            contabil.setParam(QStringLiteral("EMPRESA"), empresa);
            contabil.setParam(QStringLiteral("LANCAMENTO"), lancamento);
            contabil.ExecSQL();
        }
    }

    Query parcela(&c);
    parcela.setSQL(sqlDaBaixa("UPDATE %1 SET %2 = COALESCE(%2, 0) - :BAIXADO WHERE FATURA = :FATURA",
                              {lado.tabelaParcela, lado.colunaBaixado}));
    parcela.setParam(QStringLiteral("BAIXADO"), QVariant::fromValue(b.valorBaixado));
    parcela.setParam(QStringLiteral("FATURA"), b.fatura);
    parcela.ExecSQL();

    Query ligacao(&c);
    ligacao.setSQL(sqlDaBaixa("DELETE FROM %1_LANCAMENTO WHERE NUMERO = :NUMERO", {lado.tabelaBaixa}));
    ligacao.setParam(QStringLiteral("NUMERO"), numero);
    ligacao.ExecSQL();
    Query baixa(&c);
    baixa.setSQL(sqlDaBaixa("DELETE FROM %1 WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA", {lado.tabelaBaixa}));
    baixa.setParam(QStringLiteral("NUMERO"), numero);
    baixa.setParam(QStringLiteral("EMPRESA"), empresa);
    baixa.ExecSQL();
    ts.commit();
    return true;
}

std::vector<BaixaDaFaturaTitulo> LerBaixasDaFaturaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(sqlDaBaixa(
        "SELECT B.NUMERO AS NUMERO_BAIXA, B.%1 AS DATA_BAIXA, T.EMISSAO, PA.VENCIMENTO, B.JUROS, B.DESCONTOS, "
        "B.%2 AS BAIXADO, E.DESCRICAO AS ESPECIE, B.CHEQUE, B.CONTA_CORRENTE AS CODIGO_CONTA, CC.CONTA_CORRENTE, "
        "PC.DESCRICAO AS PLANO_CONTAS, B.HISTORICO, B.LACTO_DATA, B.LACTO_HORA, B.LACTO_USUARIO, B.LACTO_TERMINAL "
        "FROM %3 B JOIN %4 PA ON PA.FATURA = B.FATURA JOIN %5 T ON T.%5 = PA.%5 "
        "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = B.EMPRESA AND CC.CODIGO = B.CONTA_CORRENTE "
        "JOIN PLANO_CONTAS PC ON PC.EMPRESA = B.EMPRESA AND PC.CODIGO = B.PLANO_CONTAS "
        "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.FATURA = :FATURA AND B.EMPRESA = :EMPRESA ORDER BY B.NUMERO, B.%1",
        {lado.colunaData, lado.colunaBaixado, lado.tabelaBaixa, lado.tabelaParcela, lado.tabela}));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<BaixaDaFaturaTitulo> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo), i); };
        auto t = [&](const char *campo) { return dbvalue::toString(v(campo)).trimmed(); };
        BaixaDaFaturaTitulo b;
        b.numero = int(dbvalue::toInt(v("NUMERO_BAIXA")));
        b.dataBaixa = dbvalue::toDate(v("DATA_BAIXA"));
        b.emissao = dbvalue::toDate(v("EMISSAO"));
        b.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        b.atraso = int(b.vencimento.daysTo(b.dataBaixa));
        b.juros = dbvalue::toDecimal(v("JUROS"));
        b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
        b.valorBaixado = dbvalue::toDecimal(v("BAIXADO"));
        b.total = b.valorBaixado + b.juros - b.descontos;
        b.especie = t("ESPECIE");
        b.cheque = int(dbvalue::toInt(v("CHEQUE")));
        b.codigoConta = int(dbvalue::toInt(v("CODIGO_CONTA")));
        b.contaCorrente = lado.larguraConta > 0 ? t("CONTA_CORRENTE").left(lado.larguraConta) : t("CONTA_CORRENTE");
        b.planoContas = t("PLANO_CONTAS");
        b.historico = t("HISTORICO");
        b.lactoData = dbvalue::toDate(v("LACTO_DATA"));
        b.lactoHora = v("LACTO_HORA").toTime().toString(QStringLiteral("hh:mm:ss"));
        b.lactoUsuario = t("LACTO_USUARIO");
        b.lactoTerminal = t("LACTO_TERMINAL");
        r.push_back(b);
    }
    return r;
}
