/*
 * Writes the rows of the cash book, alone or with the journal rows they point at, and rebuilds the
 * daily balances kept beside them. Single postings go through LancadorCaixa, which fixes user,
 * terminal and server time for a run and hands each row to GravarLinhaCaixa; batches of journal
 * and cash pairs go out as one generated statement instead. Both ways leave the last number in the
 * global NumeroCaixa. AdiarSaldoCaixa and AplicarSaldoCaixaAdiado need a transaction already open,
 * while RefazerSaldosCaixa opens or joins one itself.
 */
#include "cash_posting.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <stdexcept>

int NumeroCaixaSeguinte(Connection &conexao)
{
    return TDMCaixa::Ultimo(conexao);
}

namespace
{

// the cash row's insert with its number as given (":NUMERO") or drawn from
// GEN_CAIXA by the insert itself; both answer it
QString insercaoLinhaCaixa(const char *numero)
{
    // Only %1 is filled in here; the named parameters are left for GravarLinhaCaixa. RETURNING
    // makes the insert answer a row, which is why it is opened like a query.
    return QStringLiteral(
               "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, CODIGO_PADRAO, HISTORICO, "
               "TIPO, CREDITO, DEBITO, CONCILIADO, CONCILIADO_DATA, CHEQUE, VENCIMENTO, NOMINAL, DEVOLVIDO, "
               "DEVOLVIDO_DATA, DEVOLVIDO_MOTIVO, CONTABILIDADE, CENTRO_CUSTO, TRANSFERIDO, LACTO_USUARIO, "
               "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (%1, :EMPRESA, :DATA, :CONTA_CORRENTE, :PLANO_CONTAS, "
               ":CODIGO_PADRAO, :HISTORICO, :TIPO, :CREDITO, :DEBITO, :CONCILIADO, :CONCILIADO_DATA, :CHEQUE, "
               ":VENCIMENTO, :NOMINAL, :DEVOLVIDO, :DEVOLVIDO_DATA, :DEVOLVIDO_MOTIVO, :CONTABILIDADE, "
               ":CENTRO_CUSTO, :TRANSFERIDO, :LACTO_USUARIO, :LACTO_TERMINAL, :LACTO_DATA, :LACTO_HORA) "
               "RETURNING NUMERO")
        .arg(QLatin1String(numero));
}

const QString kLinhaCaixaNumerada = insercaoLinhaCaixa(":NUMERO");
// GEN_ID steps the generator outside transaction control, so a posting that is rolled back leaves
// a gap in the numbers.
const QString kLinhaCaixaNumerando = insercaoLinhaCaixa("GEN_ID(GEN_CAIXA, 1)");

QVariant textoOuNulo(const std::optional<QString> &t)
{
    return t ? QVariant(*t) : QVariant();
}

QVariant inteiroOuNulo(const std::optional<int> &n)
{
    return n ? QVariant(*n) : QVariant();
}

} // namespace

// Inserts one cash row and answers its number. A positive l.numero is used as given; 0 or less
// lets the insert draw the next one, so a caller that needs the number must take it from the
// answer.
int GravarLinhaCaixa(Connection &c, const LinhaCaixa &l)
{
    Query &q = c.prepared(l.numero > 0 ? kLinhaCaixaNumerada : kLinhaCaixaNumerando);
    if (l.numero > 0)
        q.setParam(QStringLiteral("NUMERO"), l.numero);
    q.setParam(QStringLiteral("EMPRESA"), l.empresa);
    q.setParam(QStringLiteral("DATA"), l.data);
    q.setParam(QStringLiteral("CONTA_CORRENTE"), l.contaCorrente);
    q.setParam(QStringLiteral("PLANO_CONTAS"), l.planoContas);
    q.setParam(QStringLiteral("CODIGO_PADRAO"), textoOuNulo(l.codigoPadrao));
    q.setParam(QStringLiteral("HISTORICO"), l.historico);
    q.setParam(QStringLiteral("TIPO"), l.tipo);
    q.setParam(QStringLiteral("CREDITO"), QVariant::fromValue(l.credito));
    q.setParam(QStringLiteral("DEBITO"), QVariant::fromValue(l.debito));
    q.setParam(QStringLiteral("CONCILIADO"), l.conciliado ? QStringLiteral("S") : QStringLiteral("N"));
    q.setParam(QStringLiteral("CONCILIADO_DATA"), l.conciliadoData);
    q.setParam(QStringLiteral("CHEQUE"), textoOuNulo(l.cheque));
    q.setParam(QStringLiteral("VENCIMENTO"), l.vencimento);
    q.setParam(QStringLiteral("NOMINAL"), textoOuNulo(l.nominal));
    q.setParam(QStringLiteral("DEVOLVIDO"), l.devolvido);
    q.setParam(QStringLiteral("DEVOLVIDO_DATA"), l.devolvidoData);
    q.setParam(QStringLiteral("DEVOLVIDO_MOTIVO"), textoOuNulo(l.devolvidoMotivo));
    q.setParam(QStringLiteral("CONTABILIDADE"), inteiroOuNulo(l.contabilidade));
    q.setParam(QStringLiteral("CENTRO_CUSTO"), inteiroOuNulo(l.centroCusto));
    q.setParam(QStringLiteral("TRANSFERIDO"), textoOuNulo(l.transferido));
    q.setParam(QStringLiteral("LACTO_USUARIO"), l.usuario);
    q.setParam(QStringLiteral("LACTO_TERMINAL"), l.terminal);
    q.setParam(QStringLiteral("LACTO_DATA"), l.lactoData);
    q.setParam(QStringLiteral("LACTO_HORA"), l.lactoHora);
    // the day's balance row is shared by every workstation posting on the
    // account that day: when another one held it, the insert runs again
    // once that one has ended
    AbrirAguardando(q);
    const int numero = int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"))));
    q.Close();
    return numero;
}

// What a run keeps between postings. proximo to ultimo, both included, are the postings still
// allowed: real row numbers when a block was reserved, or a plain count when numerando is set. The
// run is used up once proximo passes ultimo.
struct LancadorCaixa::Estado {
    bool numerando = false; // a single posting draws its number in the insert
    long long proximo = 0;
    long long ultimo = 0;
    QString usuario;
    QString terminal;
    QDateTime servidor;
    Connection *conexao = nullptr;
};

LancadorCaixa::LancadorCaixa(int quantos, bool numerosDaInsercao, const QDateTime &servidor, Connection *c)
    : e_(std::make_unique<Estado>())
{
    // A run must expect at least one posting: a count of 0 would reserve nothing and a negative
    // one would step GEN_CAIXA backwards.
    if (quantos < 1)
        throw std::invalid_argument("LancadorCaixa: nenhum lançamento");
    e_->conexao = c ? c : &VIVudorov->CONEXAO;
    Connection &conexao = *e_->conexao;
    if (quantos == 1 || numerosDaInsercao) {
        e_->numerando = true;
        e_->proximo = 1; // the postings left; their numbers come with the inserts
        e_->ultimo = quantos;
    } else {
        // Reserves the whole block in one trip to the server. With quantos 3 and an answer of 103
        // the run gets 101, 102 and 103; numbers it does not use are not given back.
        Query gerador(&conexao);
        gerador.setSQL(QStringLiteral("SELECT GEN_ID(GEN_CAIXA, %1) AS ULTIMO FROM RDB$DATABASE").arg(quantos));
        gerador.Open();
        e_->ultimo = dbvalue::toInt(gerador.value(QStringLiteral("ULTIMO")));
        e_->proximo = e_->ultimo - quantos + 1;
    }
    // User, terminal and time are read once, so the rows of a run all bear the same stamp however
    // long posting them takes.
    e_->usuario = NomeProprio(UsuarioAtual);
    e_->terminal = NomeProprio(NomeTerminal);
    e_->servidor = servidor.isValid() ? servidor
                 : c ? DataHoraServidor(*c)
                     : DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
}

// Defined here and not in the class, because unique_ptr can delete Estado only where the struct is
// complete.
LancadorCaixa::~LancadorCaixa() = default;

// Posts one row of the run: for the working company, in capitals, and reconciled on its own date.
// If the insert throws, neither NumeroCaixa nor proximo moves, so the run stays where it was.
int LancadorCaixa::Lancar(int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                          const QString &historico, const QString &tipo, const Decimal &debito,
                          const Decimal &credito, int contabilidade)
{
    if (e_->proximo > e_->ultimo)
        throw std::logic_error("LancadorCaixa: mais lançamentos que os números reservados");
    LinhaCaixa l;
    l.numero = e_->numerando ? 0 : int(e_->proximo);
    l.empresa = EmpresaAtual;
    l.data = data;
    l.contaCorrente = contaCorrente;
    l.planoContas = planoContas;
    l.codigoPadrao = codigoPadrao;
    l.historico = historico.toUpper();
    l.tipo = tipo;
    l.credito = credito;
    l.debito = debito;
    l.conciliado = true;
    l.conciliadoData = data;
    l.contabilidade = contabilidade;
    l.usuario = e_->usuario;
    l.terminal = e_->terminal;
    l.lactoData = e_->servidor.date();
    l.lactoHora = e_->servidor.time();
    NumeroCaixa = GravarLinhaCaixa(*e_->conexao, l);
    ++e_->proximo;
    return NumeroCaixa;
}

// A run of one. The company, the reconciled flag and its date are ignored: the row takes the
// working company, 'S' and the movement's date. The parameter list has to match what
// DefinirLancadorCaixa accepts.
int InserirCaixa(int /*empresa*/, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                 const QString &historico, const QString &tipo, const QString & /*conciliado*/,
                 const QDate & /*dataConciliado*/, const Decimal &debito, const Decimal &credito, int contabilidade)
{
    return LancadorCaixa(1).Lancar(contaCorrente, data, planoContas, codigoPadrao, historico, tipo, debito, credito,
                                   contabilidade);
}

namespace
{

// the movement's journal row, then its cash row pointing at it
int lancarContabilCaixa(const MovimentoCaixa &m, LancadorCaixa &caixa)
{
    // The journal row goes first because its number is stored in the cash row. m.empresa reaches
    // only the journal; LancadorCaixa writes the cash row for the working company.
    const int lancamento = InserirContabil(m.empresa, m.contabilizar, m.data, m.documento, m.contaDevedora,
                                           m.contaCredora, m.historico, m.valor);
    return caixa.Lancar(m.contaCorrente, m.data, m.planoContas, m.codigoPadrao,
                        m.historicoCaixa.isEmpty() ? m.historico : m.historicoCaixa, m.tipo, m.debito, m.credito,
                        lancamento);
}

} // namespace

int InserirContabilCaixa(const MovimentoCaixa &m)
{
    // inside a caller's transaction a savepoint: a cash row that fails takes
    // its journal row back even when the caller goes on and commits
    SavepointScope passo(VIVudorov->CONEXAO);
    try {
        LancadorCaixa caixa(1);
        const int numero = lancarContabilCaixa(m, caixa);
        passo.release();
        return numero;
    } catch (...) {
        // the rows are undone with the step: no number points at them
        LancamentoContabil = 0;
        NumeroCaixa = 0;
        throw;
    }
}

namespace
{

// The statement that posts `n` movements: for each, its journal row and then
// its cash row pointing at it, both numbers drawn by the inserts and answered
// in order, one row per movement. One statement for the lot: a settlement
// with its interest and fee posts three at once, and a return run thousands.
QString blocoContabilCaixa(int n)
{
    // These seven parameters are shared by all movements; each movement adds fifteen more, ending
    // in its own number. Two movements give EJ1 to DB1 and EJ2 to DB2, 37 parameters in all. TYPE
    // OF COLUMN ties a parameter to its column's type.
    QString cabecalho = QStringLiteral(
        "EXECUTE BLOCK (E TYPE OF COLUMN CAIXA.EMPRESA = :E, U TYPE OF COLUMN CONTABIL.LCT_USUARIO = :U, "
        "T TYPE OF COLUMN CONTABIL.LCT_TERMINAL = :T, LD DATE = :LD, LH TIME = :LH, SD DATE = :SD, SH TIME = :SH");
    QString corpo;
    for (int i = 1; i <= n; ++i) {
        cabecalho += QStringLiteral(
                         ", EJ%1 TYPE OF COLUMN CONTABIL.EMPRESA = :EJ%1, D%1 DATE = :D%1, "
                         "CZ%1 TYPE OF COLUMN CONTABIL.CONTABILIZAR = :CZ%1, DOC%1 TYPE OF COLUMN CONTABIL.DOCUMENTO = "
                         ":DOC%1, CD%1 INTEGER = :CD%1, CC%1 INTEGER = :CC%1, H%1 TYPE OF COLUMN CONTABIL.HISTORICO = "
                         ":H%1, V%1 TYPE OF COLUMN CONTABIL.VALOR = :V%1, CX%1 TYPE OF COLUMN CAIXA.CONTA_CORRENTE = "
                         ":CX%1, PL%1 TYPE OF COLUMN CAIXA.PLANO_CONTAS = :PL%1, CP%1 TYPE OF COLUMN "
                         "CAIXA.CODIGO_PADRAO = :CP%1, HC%1 TYPE OF COLUMN CAIXA.HISTORICO = :HC%1, TP%1 TYPE OF "
                         "COLUMN CAIXA.TIPO = :TP%1, CR%1 TYPE OF COLUMN CAIXA.CREDITO = :CR%1, DB%1 TYPE OF COLUMN "
                         "CAIXA.DEBITO = :DB%1")
                         .arg(i);
        // CONTABIL holds the journal number just drawn until the cash insert has used it, so the
        // two inserts must stay in this order. SUSPEND then answers the pair, and the next
        // movement overwrites both variables. The journal row is stamped with LD and LH, the cash
        // row with SD and SH.
        corpo += QStringLiteral(
                     "INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTABILIZAR, DOCUMENTO, CONTA_DEVEDORA, "
                     "CONTA_CREDORA, HISTORICO, VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:EJ%1, "
                     ":D%1, GEN_ID(GEN_CONTABILIDADE, 1), :CZ%1, :DOC%1, :CD%1, :CC%1, :H%1, :V%1, :U, :T, :LD, :LH) "
                     "RETURNING LANCAMENTO INTO :CONTABIL; "
                     "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, CODIGO_PADRAO, "
                     "HISTORICO, TIPO, CREDITO, DEBITO, CONCILIADO, CONCILIADO_DATA, CHEQUE, VENCIMENTO, NOMINAL, "
                     "DEVOLVIDO, DEVOLVIDO_DATA, DEVOLVIDO_MOTIVO, CONTABILIDADE, CENTRO_CUSTO, TRANSFERIDO, "
                     "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (GEN_ID(GEN_CAIXA, 1), :E, :D%1, "
                     ":CX%1, :PL%1, :CP%1, :HC%1, :TP%1, :CR%1, :DB%1, 'S', :D%1, NULL, NULL, NULL, 'N', NULL, NULL, "
                     ":CONTABIL, NULL, NULL, :U, :T, :SD, :SH) RETURNING NUMERO INTO :CAIXA; SUSPEND; ")
                     .arg(i);
    }
    return cabecalho + QStringLiteral(") RETURNS (CONTABIL INTEGER, CAIXA INTEGER) AS BEGIN ") + corpo +
           QStringLiteral("END");
}

} // namespace

// Posts the movements as one statement and answers their journal and cash numbers in the order
// given. It opens no transaction or savepoint, so after a throw the caller must undo. An empty
// list answers at once and leaves the two global numbers alone.
std::vector<std::pair<int, int>> InserirContabilCaixaNoPasso(const std::vector<MovimentoCaixa> &movimentos,
                                                             const QDateTime &servidor)
{
    std::vector<std::pair<int, int>> postados;
    if (movimentos.empty())
        return postados;
    postados.reserve(movimentos.size());
    // Cleared before the server is asked for anything, so a throw leaves no number of an earlier
    // posting behind.
    LancamentoContabil = 0;
    NumeroCaixa = 0;
    Connection &c = VIVudorov->CONEXAO;
    const QDateTime hora = servidor.isValid() ? servidor : DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    const QTime agora = QTime::currentTime();
    Query &q = c.prepared(blocoContabilCaixa(int(movimentos.size())));
    q.setParam(QStringLiteral("E"), EmpresaAtual);
    q.setParam(QStringLiteral("U"), NomeProprio(UsuarioAtual));
    q.setParam(QStringLiteral("T"), NomeProprio(NomeTerminal));
    q.setParam(QStringLiteral("LD"), QDate::currentDate());
    q.setParam(QStringLiteral("LH"), QTime(agora.hour(), agora.minute(), agora.second()));
    q.setParam(QStringLiteral("SD"), hora.date());
    q.setParam(QStringLiteral("SH"), hora.time());
    for (size_t k = 0; k < movimentos.size(); ++k) {
        const MovimentoCaixa &m = movimentos[k];
        const QString i = QString::number(k + 1);
        q.setParam(QStringLiteral("EJ") + i, m.empresa);
        q.setParam(QStringLiteral("D") + i, m.data);
        q.setParam(QStringLiteral("CZ") + i, m.contabilizar);
        q.setParam(QStringLiteral("DOC") + i, m.documento);
        q.setParam(QStringLiteral("CD") + i, m.contaDevedora);
        q.setParam(QStringLiteral("CC") + i, m.contaCredora);
        q.setParam(QStringLiteral("H") + i, m.historico.toUpper());
        q.setParam(QStringLiteral("V") + i, QVariant::fromValue(ArredondarDinheiro(m.valor)));
        q.setParam(QStringLiteral("CX") + i, m.contaCorrente);
        q.setParam(QStringLiteral("PL") + i, m.planoContas);
        q.setParam(QStringLiteral("CP") + i, m.codigoPadrao);
        q.setParam(QStringLiteral("HC") + i, (m.historicoCaixa.isEmpty() ? m.historico : m.historicoCaixa).toUpper());
        q.setParam(QStringLiteral("TP") + i, m.tipo);
        q.setParam(QStringLiteral("CR") + i, QVariant::fromValue(m.credito));
        q.setParam(QStringLiteral("DB") + i, QVariant::fromValue(m.debito));
    }
    // the day's balance row is shared by every workstation posting on the
    // account that day: when another one held it, the block runs again once
    // that one has ended (a failed statement leaves none of its rows)
    AbrirAguardando(q);
    // One row per SUSPEND, in the order of the movements: column 0 is the journal number, column 1
    // the cash number.
    for (const Row &r : q.rows())
        postados.emplace_back(int(dbvalue::toInt(r[0])), int(dbvalue::toInt(r[1])));
    q.Close();
    if (postados.size() != movimentos.size())
        throw std::logic_error("InserirContabilCaixaNoPasso: o lançamento não devolveu todos os números");
    LancamentoContabil = postados.back().first;
    NumeroCaixa = postados.back().second;
    return postados;
}

[[gnu::cold]] void RegistrarLancadorCaixa()
{
    DefinirLancadorCaixa(&InserirCaixa);
}

// ---------------------------------------------------------------- the daily balance

namespace
{

Decimal somaCaixa(const Row &r, int i)
{
    return dbvalue::isNull(r[i]) ? Decimal() : dbvalue::toDecimal(r[i]);
}

// Reads daily balances from either source. The SQL must take :EMPRESA and answer account, day,
// credit, debit and pending in that order, because the columns are read by position. A day that
// vazio() reports empty gets no entry, so a missing key stands for such a day.
SaldosDiariosCaixa diasCaixa(Connection &c, const QString &sql, int empresa)
{
    Query q(&c);
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    SaldosDiariosCaixa dias;
    for (const Row &r : q.rows()) {
        const SaldoDiaCaixa s{somaCaixa(r, 2), somaCaixa(r, 3), somaCaixa(r, 4)};
        if (!s.vazio())
            dias[{int(dbvalue::toInt(r[0])), dbvalue::toDate(r[1])}] = s;
    }
    return dias;
}

// the company's rows summed by account and day, as CAIXA_SALDO keeps them
const char *const kSomaDiasCaixa =
    "SELECT CONTA_CORRENTE, DATA, "
    "COALESCE(SUM(CASE WHEN CONCILIADO = 'S' THEN CREDITO END), 0) AS CREDITO, "
    "COALESCE(SUM(CASE WHEN CONCILIADO = 'S' THEN DEBITO END), 0) AS DEBITO, "
    "COALESCE(SUM(CASE WHEN CONCILIADO <> 'S' THEN CREDITO - DEBITO END), 0) AS PENDENTE "
    "FROM CAIXA WHERE EMPRESA = :EMPRESA GROUP BY CONTA_CORRENTE, DATA";

} // namespace

SaldosDiariosCaixa SaldosDiariosGuardados(Connection &c, int empresa)
{
    return diasCaixa(c,
                     QStringLiteral("SELECT CONTA_CORRENTE, DATA, CREDITO, DEBITO, PENDENTE FROM CAIXA_SALDO "
                                    "WHERE EMPRESA = :EMPRESA"),
                     empresa);
}

SaldosDiariosCaixa SaldosDiariosDasLinhas(Connection &c, int empresa)
{
    return diasCaixa(c, QString::fromLatin1(kSomaDiasCaixa), empresa);
}

// Marks the transaction so that the balances of its postings are put off. Firebird drops
// USER_TRANSACTION variables when the transaction ends, so the mark must be set again in each one.
void AdiarSaldoCaixa(Connection &c)
{
    if (!c.InTransaction())
        throw std::logic_error("AdiarSaldoCaixa: fora de uma transação");
    Query &q = c.prepared(
        QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'CAIXA_SALDO_ADIADO', 'S') FROM RDB$DATABASE"));
    q.Open();
    q.Close();
}

// Settles what AdiarSaldoCaixa put off, by running the database procedure. It waits for other
// workstations, as the balance rows of a day are shared with them.
void AplicarSaldoCaixaAdiado(Connection &c)
{
    if (!c.InTransaction())
        throw std::logic_error("AplicarSaldoCaixaAdiado: fora de uma transação");
    ExecutarAguardando(c.prepared(QStringLiteral("EXECUTE PROCEDURE CAIXA_SALDO_APLICAR_ADIADOS")));
}

// Replaces the company's stored balances with fresh sums of its cash rows. Each attempt deletes,
// sums and commits in a transaction of its own, unless the caller has one open, and a clash with
// another workstation starts it over, up to 12 attempts in all.
void RefazerSaldosCaixa(Connection &c, int empresa)
{
    for (int tentativa = 1;; ++tentativa) {
        TransactionScope tx(c);
        try {
            Query apagar(&c);
            apagar.setSQL(QStringLiteral("DELETE FROM CAIXA_SALDO WHERE EMPRESA = :EMPRESA"));
            apagar.setParam(QStringLiteral("EMPRESA"), empresa);
            apagar.ExecSQL();
            Query somar(&c);
            // S.* follows the column list: account, day, credit, debit, pending. The cast gives
            // the parameter a type, which Firebird cannot work out for a bare one in a select
            // list. :EMPRESA occurs again inside the sums and is set once by name.
            somar.setSQL(QStringLiteral("INSERT INTO CAIXA_SALDO (EMPRESA, CONTA_CORRENTE, DATA, CREDITO, DEBITO, "
                                        "PENDENTE) SELECT CAST(:EMPRESA AS SMALLINT), S.* FROM (") +
                         QString::fromLatin1(kSomaDiasCaixa) + QStringLiteral(") S"));
            somar.setParam(QStringLiteral("EMPRESA"), empresa);
            somar.ExecSQL();
            // rows of a run still waiting for their days are in the sums now
            Query notas(&c);
            // Left in place, they would be added a second time when the waiting rows are applied.
            notas.setSQL(QStringLiteral("DELETE FROM CAIXA_SALDO_ADIADO A WHERE EXISTS (SELECT 1 FROM CAIXA C WHERE "
                                        "C.NUMERO = A.NUMERO AND C.EMPRESA = :EMPRESA)"));
            notas.setParam(QStringLiteral("EMPRESA"), empresa);
            notas.ExecSQL();
            // Inside the try, so a clash found only at commit is tried again too.
            tx.commit();
            return;
        } catch (const DbError &e) {
            // a workstation that wrote a day meanwhile: the rows are read again
            const bool outraEstacao = ConflitoRepetivel(e) || e.kind() == DbError::Kind::UniqueKey;
            // In a caller's transaction a new attempt would only rejoin that same transaction, so
            // the error goes up at once. A unique key clash counts as another workstation's work:
            // it can insert a day's row between the delete and the insert here.
            if (!tx.owns() || !outraEstacao || tentativa >= 12)
                throw;
        }
    }
}
