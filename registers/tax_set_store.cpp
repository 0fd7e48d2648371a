/*
 * Reads the facts behind a tax set, keeps its accumulator rows in step with its key, and copies a
 * set under a new key. FatosDoConjunto gathers company, transaction, duplicate, CFOP and group
 * through the readers above it, and ValidarConjunto judges what it returns. ReplicarConjunto runs
 * that same path for the copy, then numbers and inserts the set and its accumulators. It alone
 * opens a TransactionScope; the other functions run their statements on the connection as the
 * caller left it, so a caller that needs several of them to stand or fall together must hold the
 * transaction itself.
 */
#include "tax_set_store.h"

#include "core/data/conflict_retry.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"

#include <QStringList>

namespace {

// numbers taken by other workstations in a row before a replication gives up
constexpr int kTentativasNumero = 5;

QVariant valor(Connection &c, const QString &sql, const QVariantList &params, const QString &coluna)
{
    Query q(&c);
    q.setSQL(sql);
    // Values are bound by position, so the list must follow the order in which the parameters
    // stand in the SQL.
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.Open();
    return q.value(coluna);
}

// the columns that name a new set, given by the replication, not copied
const QStringList kColunasNovas = {QStringLiteral("EMPRESA"),   QStringLiteral("TRANSACAO"),  QStringLiteral("GRUPO"),
                                   QStringLiteral("CONJUNTO"),  QStringLiteral("UF_ORIGEM"),  QStringLiteral("UF_DESTINO"),
                                   QStringLiteral("DESCRICAO"), QStringLiteral("USUARIO"),    QStringLiteral("TERMINAL"),
                                   QStringLiteral("DATA"),      QStringLiteral("HORA")};

// every column of the table, from the database's own catalogue
QStringList colunasDe(Connection &c, const QString &tabela)
{
    Query q(&c);
    // Firebird pads the names in its catalogue with blanks, hence the trim; without it the
    // comparison with kColunasNovas would fail. It also stores ordinary names in upper case, so
    // the table must be given that way.
    q.setSQL(QStringLiteral("select trim(RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS "
                            "where RDB$RELATION_NAME = :TABELA order by RDB$FIELD_POSITION"));
    q.setParam(0, tabela);
    q.Open();
    QStringList nomes;
    for (const Row &r : q.rows())
        nomes << dbvalue::toString(r.front()).trimmed();
    return nomes;
}

// binds a set's key to the parameters EMPRESA, TRANSACAO, GRUPO, CONJUNTO
// (or to those names after a prefix: "N" binds NEMPRESA ...)
void ligarChave(Query &q, const ChaveConjunto &k, const QString &prefixo = {})
{
    // One statement can carry two keys, the new one under the prefix and the existing one without
    // it, by calling this twice.
    q.setParam(prefixo + QStringLiteral("EMPRESA"), k.empresa);
    q.setParam(prefixo + QStringLiteral("TRANSACAO"), k.transacao);
    q.setParam(prefixo + QStringLiteral("GRUPO"), k.grupo);
    q.setParam(prefixo + QStringLiteral("CONJUNTO"), k.conjunto);
}

} // namespace

EmpresaFiscal LerEmpresaFiscal(Connection &conexao, int empresa)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("select UF, ENQUADRAMENTO from EMPRESA where EMPRESA = :EMPRESA"));
    q.setParam(0, empresa);
    q.Open();
    // The values fill the struct in the order its fields are declared: state first, then regime.
    return {dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed(),
            dbvalue::toString(q.value(QStringLiteral("ENQUADRAMENTO"))).trimmed()};
}

TransacaoFiscal LerTransacaoFiscal(Connection &conexao, int empresa, int transacao)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("select TIPO, TIPO_OPERACAO, DESCRICAO from TRANSACAO "
                            "where EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO"));
    q.setParam(0, empresa);
    q.setParam(1, transacao);
    q.Open();
    TransacaoFiscal t;
    // A missing transaction answers with existe false and an empty digit. CfopDaTransacao then
    // refuses whatever CFOP is given, so the save checks do not let such a set through.
    if (q.IsEmpty())
        return t;
    t.existe = true;
    t.tipo = dbvalue::toString(q.value(QStringLiteral("TIPO"))).trimmed();
    t.digito = dbvalue::toString(q.value(QStringLiteral("TIPO_OPERACAO"))).trimmed();
    t.descricao = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed();
    return t;
}

QString NomeGrupoTributacao(Connection &conexao, int grupo)
{
    return dbvalue::toString(valor(conexao, QStringLiteral("select DESCRICAO from GRUPO_TRIBUTACAO where GRUPO = :GRUPO"),
                                   {grupo}, QStringLiteral("DESCRICAO")))
        .trimmed();
}

bool CfopDaTransacao(Connection &conexao, int cfop, const QString &digito)
{
    // The empty digit needs its own test because every text starts with an empty one. CFOP 5102
    // passes under "5" and fails under "6", and a mismatch is answered without a query.
    if (digito.isEmpty() || !QString::number(cfop).startsWith(digito))
        return false;
    return dbvalue::toInt(valor(conexao, QStringLiteral("select count(*) as N from CFOP where CFOP = :CFOP"), {cfop},
                                QStringLiteral("N"))) > 0;
}

int ProximoConjunto(Connection &conexao, int empresa, int grupo)
{
    // The numbering runs across the transactions of a group, as the filter leaves the transaction
    // out. Over no rows max is null, which counts as 0 and gives 1; sets 1, 2 and 5 give 6, so
    // gaps are not filled. Nothing is reserved: another workstation can get the same number until
    // one of them writes it.
    return int(dbvalue::toInt(valor(conexao,
                                    QStringLiteral("select max(CONJUNTO) as ULTIMO from CONJUNTO_TRIBUTACAO "
                                                   "where EMPRESA = :EMPRESA and GRUPO = :GRUPO"),
                                    {empresa, grupo}, QStringLiteral("ULTIMO")))) +
           1;
}

int ConjuntoRepetido(Connection &conexao, int empresa, int transacao, int grupo, const QString &origem,
                     const QString &destino, const ChaveConjunto *proprio)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("select TRANSACAO, GRUPO, CONJUNTO from CONJUNTO_TRIBUTACAO where EMPRESA = :EMPRESA "
                            "and TRANSACAO = :TRANSACAO and GRUPO = :GRUPO and UF_ORIGEM = :ORIGEM "
                            "and UF_DESTINO = :DESTINO order by CONJUNTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("TRANSACAO"), transacao);
    q.setParam(QStringLiteral("GRUPO"), grupo);
    // The states are bound trimmed and in upper case, so callers may pass them as typed; the
    // stored columns are compared as they are.
    q.setParam(QStringLiteral("ORIGEM"), origem.trimmed().toUpper());
    q.setParam(QStringLiteral("DESTINO"), destino.trimmed().toUpper());
    q.Open();
    // Rows come in order of CONJUNTO, so the lowest other number is answered. When set 3 is being
    // changed and the query finds 3 and 7, 3 is skipped and 7 returned; with no own key the answer
    // is 3.
    for (const Row &r : q.rows()) {
        const int t = int(dbvalue::toInt(r[0])), g = int(dbvalue::toInt(r[1])), c = int(dbvalue::toInt(r[2]));
        // the set itself, as it was loaded, is no other set
        if (proprio && proprio->empresa == empresa && proprio->transacao == t && proprio->grupo == g &&
            proprio->conjunto == c)
            continue;
        return c;
    }
    return 0;
}

namespace {
int contarConjuntos(Connection &c, const QString &filtro, const QVariantList &valores)
{
    // The filter becomes part of the SQL text, so it holds only conditions with parameters, and
    // their values travel in the list in the same order.
    return int(dbvalue::toInt(valor(c, QStringLiteral("select count(*) as N from CONJUNTO_TRIBUTACAO where ") + filtro,
                                    valores, QStringLiteral("N"))));
}
} // namespace

int ConjuntosDaAliquota(Connection &conexao, int aliquota)
{
    return contarConjuntos(conexao, QStringLiteral("ALIQUOTA = :ALIQUOTA"), {aliquota});
}

int ConjuntosDaTransacao(Connection &conexao, int empresa, int transacao)
{
    return contarConjuntos(conexao, QStringLiteral("EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO"), {empresa, transacao});
}

int ConjuntosDoGrupo(Connection &conexao, int grupo)
{
    return contarConjuntos(conexao, QStringLiteral("GRUPO = :GRUPO"), {grupo});
}

QString AvisoEmUso(const QString &oque, int conjuntos)
{
    // Only builds the text: with "Grupo" and 3 it reads "Grupo está em 3 Conjunto(s) de
    // Tributação.". Refusing the deletion is up to the caller.
    return QStringLiteral("Exclusão não permitida !!!\r%1 está em %2 Conjunto(s) de Tributação.").arg(oque).arg(conjuntos);
}

int ApagarAcumuladores(Connection &conexao, const ChaveConjunto &conjunto)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("delete from CONJUNTO_ACUMULADOR where EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO "
                            "and GRUPO = :GRUPO and CONJUNTO = :CONJUNTO"));
    ligarChave(q, conjunto);
    return q.ExecSQL();
}

int MoverAcumuladores(Connection &conexao, const ChaveConjunto &antes, const ChaveConjunto &depois)
{
    Query q(&conexao);
    q.setSQL(QStringLiteral("update CONJUNTO_ACUMULADOR set EMPRESA = :NEMPRESA, TRANSACAO = :NTRANSACAO, "
                            "GRUPO = :NGRUPO, CONJUNTO = :NCONJUNTO where EMPRESA = :EMPRESA and "
                            "TRANSACAO = :TRANSACAO and GRUPO = :GRUPO and CONJUNTO = :CONJUNTO"));
    // The prefixed parameters are the values to set and the plain ones pick the rows, so swapping
    // the two keys would look for rows under the new key. A set without accumulators gives 0,
    // which is no error.
    ligarChave(q, depois, QStringLiteral("N"));
    ligarChave(q, antes);
    return q.ExecSQL();
}

ConjuntoEmValidacao FatosDoConjunto(Connection &conexao, const ValoresConjunto &v, const ChaveConjunto *proprio)
{
    const EmpresaFiscal empresa = LerEmpresaFiscal(conexao, v.chave.empresa);
    const TransacaoFiscal transacao = LerTransacaoFiscal(conexao, v.chave.empresa, v.chave.transacao);
    ConjuntoEmValidacao c;
    c.ufOrigem = v.ufOrigem.trimmed();
    c.ufDestino = v.ufDestino.trimmed();
    c.cstIcms = v.cstIcms;
    c.bcIcms = v.bcIcms;
    c.ufEmpresa = empresa.uf;
    c.enquadramento = empresa.enquadramento;
    c.digitoCfop = transacao.digito;
    // The key the set had when loaded tells a change from an insert. It decides both the wording
    // of the duplicate notice and which row the duplicate search may skip.
    c.inserindo = proprio == nullptr;
    c.conjuntoRepetido =
        ConjuntoRepetido(conexao, v.chave.empresa, v.chave.transacao, v.chave.grupo, v.ufOrigem, v.ufDestino, proprio);
    c.cfop = v.cfop;
    // The digit comes from the transaction as stored, so moving a set to another transaction tests
    // its CFOP anew.
    c.cfopValido = CfopDaTransacao(conexao, v.cfop, transacao.digito);
    c.nomeTransacao = transacao.descricao;
    c.nomeGrupo = NomeGrupoTributacao(conexao, v.chave.grupo);
    return c;
}

ResultadoReplicacao ReplicarConjunto(Connection &conexao, const ChaveConjunto &origem, const ChaveConjunto &destino,
                                     const QString &ufOrigem, const QString &ufDestino, const QString &usuario,
                                     const QString &terminal)
{
    ResultadoReplicacao r;
    const QString o = ufOrigem.trimmed().toUpper(), d = ufDestino.trimmed().toUpper();
    // Opened before the first read, so that checks, numbering and both inserts belong to one
    // transaction. The refusals below return before anything is written and without reaching the
    // commit.
    TransactionScope tx(conexao);
    Query fonte(&conexao);
    fonte.setSQL(QStringLiteral("select * from CONJUNTO_TRIBUTACAO where EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO "
                                "and GRUPO = :GRUPO and CONJUNTO = :CONJUNTO"));
    ligarChave(fonte, origem);
    fonte.Open();
    if (fonte.IsEmpty()) {
        r.mensagem = QStringLiteral("Conjunto de origem não localizado !!!");
        return r;
    }
    // With no own key passed, the source itself counts as a duplicate: copying a set onto its own
    // company, transaction, group and states is refused here. The first rule of ValidarConjunto
    // would match too; this test comes earlier and gives the shorter message.
    if (ConjuntoRepetido(conexao, destino.empresa, destino.transacao, destino.grupo, o, d, nullptr)) {
        r.mensagem = QStringLiteral("Conjunto Já Cadastrado !!!");
        return r;
    }
    // Judges the copy as it will be written: key and states of the target, CFOP, CST and base of
    // the source. A source with CFOP 5102 is therefore refused under a transaction whose digit is
    // "6", as the copy would carry 5102 along.
    ValoresConjunto v;
    v.chave = destino;
    v.ufOrigem = o;
    v.ufDestino = d;
    v.cfop = int(dbvalue::toInt(fonte.value(QStringLiteral("CFOP"))));
    v.cstIcms = int(dbvalue::toInt(fonte.value(QStringLiteral("CST_ICMS"))));
    v.bcIcms = dbvalue::toDecimal(fonte.value(QStringLiteral("BC_ICMS")));
    const ResultadoValidacao validacao = ValidarConjunto(FatosDoConjunto(conexao, v, nullptr));
    // Taken before the test on grava, so that the notice of a set that may be saved reaches the
    // caller as well as a refusal.
    r.mensagem = validacao.mensagem;
    if (!validacao.grava)
        return r;

    // The CONJUNTO that came in the target key is not used; the numbering below replaces it.
    ChaveConjunto nova = destino;
    QStringList copiadas;
    // Taking the columns from the catalogue means that one added to the table later is copied with
    // no change here. One that must not be copied has to go into kColunasNovas and into both
    // halves of the insert.
    for (const QString &c : colunasDe(conexao, QStringLiteral("CONJUNTO_TRIBUTACAO")))
        if (!kColunasNovas.contains(c))
            copiadas << c;
    const QString lista = copiadas.join(QStringLiteral(", "));
    Query inserir(&conexao);
    // The same list fills both places marked %1, which keeps source and target columns in the same
    // order. The named columns before it must match the values of the select one by one. The time
    // is cut to its first 8 characters, so 14:05:09.1230 is stored as 14:05:09.
    inserir.setSQL(QStringLiteral("insert into CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, "
                                  "UF_DESTINO, DESCRICAO, USUARIO, TERMINAL, DATA, HORA, %1) "
                                  "select :NEMPRESA, :NTRANSACAO, :NGRUPO, :NCONJUNTO, :NO, :ND, :NDESC, :NU, :NTERM, CURRENT_DATE, "
                                  "substring(cast(CURRENT_TIME as varchar(13)) from 1 for 8), %1 "
                                  "from CONJUNTO_TRIBUTACAO where EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO "
                                  "and GRUPO = :GRUPO and CONJUNTO = :CONJUNTO")
                       .arg(lista));
    inserir.setParam(QStringLiteral("NO"), o);
    inserir.setParam(QStringLiteral("ND"), d);
    inserir.setParam(QStringLiteral("NDESC"), o + QStringLiteral(" X ") + d);
    // User and terminal are cut to 30 characters before they are bound.
    inserir.setParam(QStringLiteral("NU"), usuario.left(30));
    inserir.setParam(QStringLiteral("NTERM"), terminal.left(30));
    // The source key is the same in each attempt, so it is bound once; the new key is bound inside
    // the loop, where its number changes.
    ligarChave(inserir, origem);
    // the number is the highest of the group plus one, read where it is
    // written; one that another workstation wrote meanwhile makes the next
    RepetirComNovoCodigo([&](int) {
        // Read again at each attempt, since repeating the insert with the number already refused
        // would fail the same way.
        nova.conjunto = ProximoConjunto(conexao, destino.empresa, destino.grupo);
        ligarChave(inserir, nova, QStringLiteral("N"));
        inserir.ExecSQL();
    }, kTentativasNumero);
    // Read after the loop, when nova holds the number that was actually written.
    r.conjunto = nova.conjunto;

    Query acumuladores(&conexao);
    acumuladores.setSQL(QStringLiteral("insert into CONJUNTO_ACUMULADOR (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, IMPOSTO, "
                                       "ALIQUOTA, BASE_CALCULO) select :NEMPRESA, :NTRANSACAO, :NGRUPO, :NCONJUNTO, IMPOSTO, ALIQUOTA, "
                                       "BASE_CALCULO from CONJUNTO_ACUMULADOR where EMPRESA = :EMPRESA and "
                                       "TRANSACAO = :TRANSACAO and GRUPO = :GRUPO and CONJUNTO = :CONJUNTO"));
    // Uses nova and not destino, as the rows must hang on the number just given. They are inserted
    // after the set, once that number is settled.
    ligarChave(acumuladores, nova, QStringLiteral("N"));
    ligarChave(acumuladores, origem);
    // A source without accumulator rows gives 0 and the replication still succeeds.
    r.acumuladores = acumuladores.ExecSQL();
    tx.commit();
    // Set only after the commit, so true means the new set and its rows are stored.
    r.gravou = true;
    return r;
}
