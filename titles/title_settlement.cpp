/*
 * Settles an instalment of a title, reverses a settlement and reads settlements back, with a
 * LadoBaixa filling the table and column names into shared SQL so one code serves each side.
 * GravadorBaixa writes a settlement in one step: it locks the party where the side asks, raises
 * the instalment's settled amount, writes the postings, then the settlement row and the rows
 * linking the two. EstornarBaixaTitulo takes the same locks in the same order and undoes those
 * writes in one transaction, finding the postings through the link rows. GravadorBaixa keeps its
 * statements and any reserved block of numbers between calls, so one object suits a run of
 * settlements on one connection.
 */
#include "title_settlement.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <stdexcept>

namespace
{

// a statement of the side's tables: "%1" ... of `modelo` the names in order
QString sqlDaBaixa(const char *modelo, std::initializer_list<const char *> nomes)
{
    // QString::arg fills every occurrence of the lowest marker left, so the n-th name goes to %n
    // wherever it is repeated: with CLIENTE first, "UPDATE %1 SET %1 = %1" becomes "UPDATE CLIENTE
    // SET CLIENTE = CLIENTE". The list must follow the marker numbers, and a name must not itself
    // contain a marker, or the next round would fill it.
    QString s = QString::fromLatin1(modelo);
    for (const char *n : nomes)
        s = s.arg(QString::fromLatin1(n));
    return s;
}

// Code 0 stands for "none" and is stored as NULL, which the reversal relies on when it skips the
// absent half of a posting.
QVariant codigoOpcionalDaBaixa(int codigo) { return codigo ? QVariant(codigo) : QVariant(); }

QString sqlTravaParteDaBaixa(const LadoBaixa &l)
{
    // Assigning the key to itself changes no data but makes the transaction hold the party's row
    // against other writers until it ends. The party is found through the bill's title, so a bill
    // of another company locks nothing.
    return sqlDaBaixa("UPDATE %1 SET %1 = %1 WHERE %1 = (SELECT T.%1 FROM %2 PA JOIN %3 T ON T.%3 = PA.%3 "
                      "WHERE PA.FATURA = :FATURA AND T.EMPRESA = :EMPRESA)",
                      {l.parte, l.tabelaParcela, l.tabela});
}

QString sqlTravaParcelaDaBaixa(const LadoBaixa &l)
{
    // The same kind of empty write, on the instalment. Its row count also tells whether the bill
    // exists in this company, which the instalment itself does not say: the company is a column of
    // the title.
    return sqlDaBaixa("UPDATE %1 SET FATURA = FATURA WHERE FATURA = :FATURA AND %2 IN "
                      "(SELECT T.%2 FROM %2 T WHERE T.EMPRESA = :EMPRESA)",
                      {l.tabelaParcela, l.tabela});
}

QString sqlSaldoDaBaixa(const LadoBaixa &l)
{
    // Read after the lock when the figures decide a write; without it another workstation could
    // change them between the read and the update.
    return sqlDaBaixa("SELECT PA.VALOR, PA.%1 AS BAIXADO FROM %2 PA JOIN %3 T ON T.%3 = PA.%3 "
                      "WHERE PA.FATURA = :FATURA AND T.EMPRESA = :EMPRESA",
                      {l.colunaBaixado, l.tabelaParcela, l.tabela});
}

// The instalment's settled amount raised when the amount is open (and, for
// `APENAS`, nothing of it settled yet): the lock, the check under it and
// the write in one statement, so that the open-amount trigger runs once.
// No row changed: the refusal's reason is read the long way.
QString sqlBaixarAbertaDaBaixa(const LadoBaixa &l)
{
    // With VALOR 100 and 30 already settled, 70 passes (100 - 30 >= 70) and brings the settled
    // amount to 100, while 71 changes no row. COALESCE makes a NULL settled amount count as zero.
    // With APENAS at 1 the same 70 is refused too, because 30 is already settled.
    return sqlDaBaixa("UPDATE %1 SET %2 = COALESCE(%2, 0) + :BAIXADO WHERE FATURA = :FATURA AND %3 IN "
                      "(SELECT T.%3 FROM %3 T WHERE T.EMPRESA = :EMPRESA) "
                      "AND VALOR - COALESCE(%2, 0) >= :BAIXADO AND (:APENAS = 0 OR COALESCE(%2, 0) <= 0)",
                      {l.tabelaParcela, l.colunaBaixado, l.tabela});
}

// the link rows of a settlement's `n` postings, in their order
QString sqlLigacoesDaBaixa(const LadoBaixa &l, int n)
{
    // One SELECT per posting, joined by UNION ALL, makes a single INSERT. The one-row system table
    // RDB$DATABASE yields one row for each, and the casts give the parameters a type, which
    // Firebird cannot infer in a select list. For n = 2 the parameters are CONTABIL1, CAIXA1,
    // CONTABIL2 and CAIXA2, with ORDEM 1 and 2; NUMERO is shared.
    QStringList linhas;
    for (int i = 1; i <= n; ++i)
        linhas << QStringLiteral("SELECT CAST(:NUMERO AS INTEGER), %1, CAST(:CONTABIL%1 AS INTEGER), "
                                 "CAST(:CAIXA%1 AS INTEGER) FROM RDB$DATABASE")
                      .arg(i);
    return sqlDaBaixa("INSERT INTO %1_LANCAMENTO (NUMERO, ORDEM, CONTABIL, CAIXA) ", {l.tabelaBaixa}) +
           linhas.join(QStringLiteral(" UNION ALL "));
}

void faturaDaEmpresaNaBaixa(Query &q, int empresa, int fatura)
{
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
}

// Locks the party first, when a statement for it is given, and then the instalment. Writers taking
// the two in opposite orders could block each other. False means that the company has no
// instalment with this bill number.
bool travarParcelaDaBaixa(Query *parte, Query &parcela, int empresa, int fatura)
{
    if (parte) {
        faturaDaEmpresaNaBaixa(*parte, empresa, fatura);
        ExecutarAguardando(*parte);
    }
    faturaDaEmpresaNaBaixa(parcela, empresa, fatura);
    return ExecutarAguardando(parcela) > 0;
}

SaldoParcelaTitulo lerSaldoDaBaixa(Query &q, int empresa, int fatura)
{
    faturaDaEmpresaNaBaixa(q, empresa, fatura);
    q.Open();
    SaldoParcelaTitulo s;
    // No row leaves the balance as constructed, so callers must test `existe` before using the
    // amounts.
    if (q.IsEmpty())
        return s;
    s.existe = true;
    s.valor = dbvalue::toDecimal(q.value(QStringLiteral("VALOR")));
    s.baixado = dbvalue::toDecimal(q.value(QStringLiteral("BAIXADO")));
    q.Close();
    return s;
}

} // namespace

// Locks for a caller that will read or change the instalment itself. They last as long as the
// connection's transaction, so it must be called inside the one that does the work.
bool TravarParcelaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura)
{
    Query parte(&c), parcela(&c);
    parte.setSQL(sqlTravaParteDaBaixa(lado));
    parcela.setSQL(sqlTravaParcelaDaBaixa(lado));
    return travarParcelaDaBaixa(lado.travaParte ? &parte : nullptr, parcela, empresa, fatura);
}

// Takes no lock: the amounts may be out of date at once unless TravarParcelaTitulo was called
// before in the same transaction.
SaldoParcelaTitulo LerSaldoParcelaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(sqlSaldoDaBaixa(lado));
    return lerSaldoDaBaixa(q, empresa, fatura);
}

GravadorBaixa::GravadorBaixa(const LadoBaixa &lado, Connection &conexao) : lado_(lado), conexao_(conexao) {}
GravadorBaixa::~GravadorBaixa() = default;

// Creates the statement in its slot on first use and returns the same one afterwards. From then on
// `sql` is ignored, so a slot must be given the same text at each call; values that vary go in as
// parameters.
Query &GravadorBaixa::consulta(std::unique_ptr<Query> &q, const QString &sql)
{
    if (!q) {
        q = std::make_unique<Query>(&conexao_);
        q->setSQL(sql);
    }
    return *q;
}

// Takes the next number of a reserved block while one lasts, otherwise draws one from the
// generator. Generators stand outside transactions, so a settlement rolled back leaves a gap in
// the numbers.
int GravadorBaixa::Numero()
{
    if (proximoDoBloco_ && proximoDoBloco_ <= ultimoDoBloco_)
        return proximoDoBloco_++;
    Query &q = consulta(gerador_, sqlDaBaixa("SELECT CAST(GEN_ID(%1,1) AS INTEGER) AS ULTIMO FROM RDB$DATABASE",
                                             {lado_.geradorBaixa}));
    q.Open();
    const int n = int(dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))));
    q.Close();
    return n;
}

// Draws the numbers of a run of settlements in one round trip instead of one each. What was left
// of an earlier block is dropped, and a count below 1 leaves no block, so that Numero goes back to
// single draws.
void GravadorBaixa::ReservarNumeros(int quantos)
{
    proximoDoBloco_ = ultimoDoBloco_ = 0;
    if (quantos < 1)
        return;
    Query &q = consulta(bloco_, sqlDaBaixa("SELECT CAST(GEN_ID(%1, CAST(:QUANTOS AS INTEGER)) AS INTEGER) AS ULTIMO FROM RDB$DATABASE",
                                           {lado_.geradorBaixa}));
    q.setParam(QStringLiteral("QUANTOS"), quantos);
    q.Open();
    ultimoDoBloco_ = int(dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))));
    q.Close();
    // GEN_ID returns the value after the increment, that is, the last number of the block. With
    // the generator at 100 and 5 asked, it returns 105 and the block runs from 105 - 5 + 1 = 101
    // to 105.
    proximoDoBloco_ = ultimoDoBloco_ - quantos + 1;
}

// Can be called ahead of Gravar, in the same transaction, by a caller that then sets
// `parteTravada`. Does nothing for a side that does not lock its party.
void GravadorBaixa::TravarParte(int empresa, int fatura)
{
    if (!lado_.travaParte)
        return;
    Query &parte = consulta(parte_, sqlTravaParteDaBaixa(lado_));
    faturaDaEmpresaNaBaixa(parte, empresa, fatura);
    ExecutarAguardando(parte);
}

// Writes one settlement and returns its number. `postar` replaces the standard posting of
// `lancamentos`, and `conferir` adds a check made under the instalment's lock; both stop the
// settlement by throwing. The refusals through `recusar` must leave by an exception as well, since
// the code after them goes on to write.
int GravadorBaixa::Gravar(int empresa, BaixaTitulo d, const Postagem &postar, const std::function<void()> &conferir)
{
    // The standard posting below is given no connection, so on any other one the postings would
    // fall outside this settlement's step.
    if (!postar && !d.lancamentos.empty() && (!VIVudorov || &conexao_ != &VIVudorov->CONEXAO))
        throw std::logic_error("postings of a settlement go on the program's connection");
    // a transaction of its own, or a step of the caller's: whatever fails
    // leaves nothing of the settlement written, its postings included
    SavepointScope passo(conexao_);
    // The party comes before any statement that touches the instalment, to keep the lock order of
    // travarParcelaDaBaixa.
    if (!d.parteTravada)
        TravarParte(empresa, d.fatura);
    // where nothing of the side's own is to be checked first, the instalment
    // is locked, found open and settled by one statement
    bool baixada = false;
    // A negative amount would pass the statement's open-amount test, so where the side refuses
    // negatives it goes the long way and meets the refusal there. A `conferir` also needs the long
    // way, because it must run between the lock and the write.
    if (!conferir && !(lado_.recusaNegativo && d.valor < Decimal())) {
        Query &aberta = consulta(baixarAberta_, sqlBaixarAbertaDaBaixa(lado_));
        faturaDaEmpresaNaBaixa(aberta, empresa, d.fatura);
        aberta.setParam(QStringLiteral("BAIXADO"), QVariant::fromValue(d.valor));
        aberta.setParam(QStringLiteral("APENAS"), d.apenasEmAberto ? 1 : 0);
        baixada = ExecutarAguardando(aberta) > 0;
    }
    // Reached with no row changed or with the single statement skipped. Besides finding the reason
    // for a refusal, this path can complete the settlement: if the amount is found open under the
    // lock, it is written here.
    if (!baixada) {
        // No party statement is passed because that lock was dealt with above.
        if (!travarParcelaDaBaixa(nullptr, consulta(parcela_, sqlTravaParcelaDaBaixa(lado_)), empresa, d.fatura))
            lado_.recusar(QString::fromUtf8(kAvisoFaturaInexistente));
        // the open amount under the lock: what another workstation settled meanwhile counts
        const SaldoParcelaTitulo saldo = lerSaldoDaBaixa(consulta(saldo_, sqlSaldoDaBaixa(lado_)), empresa, d.fatura);
        if (!saldo.existe)
            lado_.recusar(QString::fromUtf8(kAvisoFaturaInexistente));
        if (d.apenasEmAberto && saldo.baixado > Decimal())
            lado_.recusar(QString::fromUtf8(kAvisoFaturaJaBaixada));
        if (d.valor > saldo.aberto() || (lado_.recusaNegativo && d.valor < Decimal()))
            lado_.recusar(QString::fromUtf8(lado_.avisoAcimaDoAberto));
        // Runs after the common checks, with the instalment locked and nothing of it written yet,
        // so what it reads of the instalment still holds at the update.
        if (conferir)
            conferir();
        // Needs no condition on the company or the open amount: the lock has matched the bill to
        // the company and keeps the checked balance from changing.
        Query &baixar = consulta(baixar_, sqlDaBaixa("UPDATE %1 SET %2 = COALESCE(%2, 0) + :BAIXADO WHERE FATURA = :FATURA",
                                                     {lado_.tabelaParcela, lado_.colunaBaixado}));
        baixar.setParam(QStringLiteral("BAIXADO"), QVariant::fromValue(d.valor));
        baixar.setParam(QStringLiteral("FATURA"), d.fatura);
        baixar.ExecSQL();
    }
    // Drawn after the checks, so a refused settlement uses up no number, and before the postings,
    // because `postar` receives `d` with its number. A number set by the caller is kept.
    if (!d.numero)
        d.numero = Numero();

    std::vector<PostadoBaixa> postados;
    if (postar) {
        postados = postar(d);
    } else {
        // under the settlement's step: no savepoint of their own
        for (const auto &[contabil, caixa] : InserirContabilCaixaNoPasso(d.lancamentos, d.servidor))
            postados.push_back({contabil, caixa});
    }

    // If either half is missing both are replaced, from a single reading of the clock, so the date
    // and time cannot fall on different sides of midnight. The time is cut to whole seconds.
    if (!d.lactoData.isValid() || !d.lactoHora.isValid()) {
        const QDateTime agora = QDateTime::currentDateTime();
        d.lactoData = agora.date();
        d.lactoHora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    }
    // The column and its parameter appear together or not at all, each carrying its own comma so
    // that the lists stay well formed without them. TARIFA is bound below under the same
    // condition.
    const char *tarifa = lado_.comTarifa ? "TARIFA, " : "";
    const char *valorTarifa = lado_.comTarifa ? ":TARIFA, " : "";
    Query &baixa = consulta(baixa_, sqlDaBaixa(
        "INSERT INTO %1 (EMPRESA, NUMERO, FATURA, %2, %3, ATRASO, JUROS, DESCONTOS, %4ESPECIE, CONTA_CORRENTE, "
        "CHEQUE, PLANO_CONTAS, LOTE_CONTABILIDADE, HISTORICO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
        "VALUES (:EMPRESA, :NUMERO, :FATURA, :BAIXADO, :DATA, :ATRASO, :JUROS, :DESCONTOS, %5:ESPECIE, "
        ":CONTA_CORRENTE, :CHEQUE, :PLANO_CONTAS, :CONTABILIDADE, :HISTORICO, :LACTO_USUARIO, :LACTO_TERMINAL, "
        ":LACTO_DATA, :LACTO_HORA)",
        {lado_.tabelaBaixa, lado_.colunaBaixado, lado_.colunaData, tarifa, valorTarifa}));
    baixa.setParam(QStringLiteral("EMPRESA"), empresa);
    baixa.setParam(QStringLiteral("NUMERO"), d.numero);
    baixa.setParam(QStringLiteral("FATURA"), d.fatura);
    baixa.setParam(QStringLiteral("BAIXADO"), QVariant::fromValue(d.valor));
    baixa.setParam(QStringLiteral("DATA"), d.data);
    baixa.setParam(QStringLiteral("ATRASO"), d.atraso);
    baixa.setParam(QStringLiteral("JUROS"), QVariant::fromValue(d.juros));
    baixa.setParam(QStringLiteral("DESCONTOS"), QVariant::fromValue(d.descontos));
    if (lado_.comTarifa)
        baixa.setParam(QStringLiteral("TARIFA"), QVariant::fromValue(d.tarifa));
    baixa.setParam(QStringLiteral("ESPECIE"), d.especie);
    baixa.setParam(QStringLiteral("CONTA_CORRENTE"), d.contaCorrente);
    baixa.setParam(QStringLiteral("CHEQUE"), d.cheque);
    baixa.setParam(QStringLiteral("PLANO_CONTAS"), d.planoContas);
    baixa.setParam(QStringLiteral("CONTABILIDADE"), codigoOpcionalDaBaixa(d.loteContabilidade));
    baixa.setParam(QStringLiteral("HISTORICO"), d.historico.left(255));
    baixa.setParam(QStringLiteral("LACTO_USUARIO"), NomeProprio(UsuarioAtual).left(30));
    baixa.setParam(QStringLiteral("LACTO_TERMINAL"), NomeProprio(NomeTerminal).left(30));
    baixa.setParam(QStringLiteral("LACTO_DATA"), d.lactoData);
    baixa.setParam(QStringLiteral("LACTO_HORA"), d.lactoHora);
    baixa.ExecSQL();

    if (!postados.empty()) {
        // the settlement's link rows, all in one statement
        const size_t n = postados.size();
        // Slot n - 1 keeps the statement for n postings, since the SQL text depends on their
        // number. A first settlement with 3 postings makes three slots and fills only the last; a
        // later one with 2 fills the slot before it.
        if (ligacoes_.size() < n)
            ligacoes_.resize(n);
        Query &ligacao = consulta(ligacoes_[n - 1], sqlLigacoesDaBaixa(lado_, int(n)));
        ligacao.setParam(QStringLiteral("NUMERO"), d.numero);
        for (size_t i = 0; i < n; ++i) {
            // Parameter names count from 1, as ORDEM does, while the vector counts from 0.
            ligacao.setParam(QStringLiteral("CONTABIL%1").arg(i + 1), codigoOpcionalDaBaixa(postados[i].contabil));
            ligacao.setParam(QStringLiteral("CAIXA%1").arg(i + 1), codigoOpcionalDaBaixa(postados[i].caixa));
        }
        ligacao.ExecSQL();
    }
    // The step is kept only once the link rows are in, and the side's last settlement number
    // changes after that, so a failed settlement does not show there.
    passo.release();
    *lado_.ultimaBaixa = d.numero;
    return d.numero;
}

// Gathers what identifies a settlement to whoever reverses it: the party, the title, the
// instalment and the amounts. `existe` tells whether the company has a settlement of that number.
BaixaEstornoTitulo LerBaixaEstornoTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero)
{
    Query q(&c);
    // The party is a LEFT JOIN, so a settlement whose party row is missing can still be read and
    // reversed. The instalment and the title are required, the title in the same company.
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

// Undoes a settlement with its postings. False means there was nothing to reverse, because it does
// not exist or another workstation reversed it first; a cleared cheque is told through `recusar`
// instead.
bool EstornarBaixaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero)
{
    TransactionScope ts(c);
    // This first read serves to find the bill, which the locks need; its amounts are not used.
    const BaixaEstornoTitulo antes = LerBaixaEstornoTitulo(lado, c, empresa, numero);
    if (!antes.existe || !TravarParcelaTitulo(lado, c, empresa, antes.fatura))
        return false;
    // read again under the locks: another workstation may have reversed it
    const BaixaEstornoTitulo b = LerBaixaEstornoTitulo(lado, c, empresa, numero);
    if (!b.existe)
        return false;

    // Read before anything is deleted: the link rows are what leads from the settlement to its
    // cash and journal entries, and they go further down.
    Query postados(&c);
    postados.setSQL(sqlDaBaixa("SELECT CONTABIL, CAIXA FROM %1_LANCAMENTO WHERE NUMERO = :NUMERO ORDER BY ORDEM",
                               {lado.tabelaBaixa}));
    postados.setParam(QStringLiteral("NUMERO"), numero);
    postados.Open();
    // Checked before the first delete.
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
    // A posting may have a cash entry, a journal entry or both; the missing one is NULL and is
    // skipped. A settlement without postings passes straight through.
    for (int r = 0; r < postados.RecordCount(); ++r) {
        const QVariant numeroCaixa = postados.value(QStringLiteral("CAIXA"), r);
        if (!dbvalue::isNull(numeroCaixa)) {
            caixa.setParam(QStringLiteral("EMPRESA"), empresa);
            caixa.setParam(QStringLiteral("NUMERO"), numeroCaixa);
            caixa.ExecSQL();
        }
        const QVariant lancamento = postados.value(QStringLiteral("CONTABIL"), r);
        if (!dbvalue::isNull(lancamento))
            ExcluirLancamentoContabil(c, empresa, int(dbvalue::toInt(lancamento)));
    }

    Query parcela(&c);
    // Takes back exactly the amount that the settlement had added: with 100 settled, reversing one
    // of 30 leaves 70. Interest and discounts never entered this column, so they are not taken
    // out.
    parcela.setSQL(sqlDaBaixa("UPDATE %1 SET %2 = COALESCE(%2, 0) - :BAIXADO WHERE FATURA = :FATURA",
                              {lado.tabelaParcela, lado.colunaBaixado}));
    parcela.setParam(QStringLiteral("BAIXADO"), QVariant::fromValue(b.valorBaixado));
    parcela.setParam(QStringLiteral("FATURA"), b.fatura);
    parcela.ExecSQL();

    Query ligacao(&c);
    // The links go before the settlement row they refer to, and nothing is final until the commit
    // below.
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

// Lists a bill's settlements in number order, with the codes of species, account and chart plan
// turned into their descriptions. An empty list means none were found.
std::vector<BaixaDaFaturaTitulo> LerBaixasDaFaturaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura)
{
    Query q(&c);
    // These are inner joins: a settlement appears only if its account, chart plan and species all
    // exist, the first two in its own company.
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
        // Worked out from the two dates, not read from the stored ATRASO. Due on the 10th and
        // settled on the 15th gives 5; settled on the 8th gives -2, so early payment shows as
        // negative.
        b.atraso = int(b.vencimento.daysTo(b.dataBaixa));
        b.juros = dbvalue::toDecimal(v("JUROS"));
        b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
        b.valorBaixado = dbvalue::toDecimal(v("BAIXADO"));
        // The money that actually moved: 100 settled with 5 of interest and 2 of discount gives
        // 103. The instalment itself was reduced by the 100 alone.
        b.total = b.valorBaixado + b.juros - b.descontos;
        b.especie = t("ESPECIE");
        b.cheque = int(dbvalue::toInt(v("CHEQUE")));
        b.codigoConta = int(dbvalue::toInt(v("CODIGO_CONTA")));
        // A width of zero or less means the side shows the account's name whole.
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
