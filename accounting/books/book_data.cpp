/*
 * Reads from the database what the accounting books need and can round the stored values to cents.
 * The readers that return lists open a query, take its rows into Linhas, look up the column
 * positions once and turn each row into a plain struct, in the order of the query. SomasPorConta
 * loads the accounts and adds the entries to them in memory; LerSaldosRazao and LerBalanco run it
 * and reshape its result. Each function works on the one company it is given, and CorrigirCentavos
 * is the one that writes.
 */
#include "book_data.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QHash>

namespace LivrosContabeis {

namespace {

// the rows of an open query by column name
class Linhas
{
public:
    // Takes the rows out of an open query, so build it after Open(). It keeps a reference to the
    // query for the column names, so the query must outlive it.
    explicit Linhas(Query &q) : q_(q), rows_(q.takeRows()) {}
    size_t size() const { return rows_.size(); }
    // A lookup by name: the callers do it once per column before the loop, not once per row.
    int col(const char *nome) const { return q_.fieldIndex(QString::fromLatin1(nome)); }
    // Neither index is checked; use a row below size() and a column that col() found. The
    // reference lasts as long as this object.
    const QVariant &v(size_t linha, int coluna) const { return rows_[linha][size_t(coluna)]; }

private:
    Query &q_;
    std::vector<Row> rows_;
};

QString texto(const QVariant &v) { return dbvalue::toString(v).trimmed(); }
int inteiro(const QVariant &v) { return int(dbvalue::toInt(v)); }
// A null becomes a default Decimal, so the callers can add values without testing them.
Decimal numero(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

} // namespace

std::vector<LancamentoDiario> LerDiario(Connection &c, int empresa, const QDate &inicio, const QDate &final)
{
    // each side's account joined by the entry's company as well as by its
    // access code, and kept when the chart has no row for it
    Query q(&c);
    // Mind the names: in contabil conta_devedora holds the account's access code, returned here as
    // codigo_devedora, while the result's conta_devedora is the dotted code from the chart. The
    // same goes for the credit side. Both end dates are included.
    q.setSQL(QStringLiteral(
        "select ctb.data, ctb.lancamento, ctb.conta_devedora as codigo_devedora, ctb.conta_credora as codigo_credora, "
        "p1.conta as conta_devedora, p2.conta as conta_credora, ctb.historico, ctb.valor "
        "from contabil ctb "
        "left join plano_contas p1 on p1.empresa = ctb.empresa and p1.codigo = ctb.conta_devedora "
        "left join plano_contas p2 on p2.empresa = ctb.empresa and p2.codigo = ctb.conta_credora "
        "where ctb.empresa = :empresa and ctb.data between :inicio and :final "
        "order by ctb.data, ctb.lancamento"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("inicio"), inicio);
    q.setParam(QStringLiteral("final"), final);
    q.Open();
    Linhas l(q);
    // The names are in upper case because the engine returns unquoted column names that way.
    const int cData = l.col("DATA"), cLanc = l.col("LANCAMENTO"), cCodD = l.col("CODIGO_DEVEDORA"),
              cCodC = l.col("CODIGO_CREDORA"), cContaD = l.col("CONTA_DEVEDORA"), cContaC = l.col("CONTA_CREDORA"),
              cHist = l.col("HISTORICO"), cValor = l.col("VALOR");
    std::vector<LancamentoDiario> r;
    r.reserve(l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        LancamentoDiario d;
        d.data = dbvalue::toDate(l.v(i, cData));
        d.lancamento = inteiro(l.v(i, cLanc));
        d.codigoDevedora = inteiro(l.v(i, cCodD));
        d.codigoCredora = inteiro(l.v(i, cCodC));
        d.contaDevedora = texto(l.v(i, cContaD));
        d.contaCredora = texto(l.v(i, cContaC));
        // Kept as stored, blanks included, unlike the account codes, which are trimmed.
        d.historico = dbvalue::toString(l.v(i, cHist));
        d.valor = numero(l.v(i, cValor));
        r.push_back(std::move(d));
    }
    return r;
}

std::vector<LancamentoRazao> LerLancamentosRazao(Connection &c, int empresa, const QString &contaInicio,
                                                 const QString &contaFinal, const QDate &inicio, const QDate &final)
{
    // an entry with the account on both sides joins once; one between two
    // accounts of the range joins under each
    Query q(&c);
    // The range compares dotted codes as text: 1.1.10 comes before 1.1.9, and a range that ends at
    // 2.1 leaves out its child 2.1.01. Here the access codes are named conta_debito and
    // conta_credito, and conta_devedora and conta_credora are the dotted codes.
    q.setSQL(QStringLiteral(
        "select p.codigo, p.conta, p.descricao, ctb.data, ctb.lancamento, ctb.conta_devedora as conta_debito, "
        "pd.conta as conta_devedora, ctb.conta_credora as conta_credito, pc.conta as conta_credora, "
        "ctb.historico, ctb.valor "
        "from plano_contas p "
        "join contabil ctb on ctb.empresa = p.empresa and (ctb.conta_devedora = p.codigo or ctb.conta_credora = p.codigo) "
        "left join plano_contas pd on pd.empresa = ctb.empresa and pd.codigo = ctb.conta_devedora "
        "left join plano_contas pc on pc.empresa = ctb.empresa and pc.codigo = ctb.conta_credora "
        "where p.empresa = :empresa and p.conta between :conta_inicio and :conta_final "
        "and ctb.data between :inicio and :final "
        "order by p.conta, ctb.data, ctb.lancamento, ctb.conta_devedora, ctb.conta_credora"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("conta_inicio"), contaInicio);
    q.setParam(QStringLiteral("conta_final"), contaFinal);
    q.setParam(QStringLiteral("inicio"), inicio);
    q.setParam(QStringLiteral("final"), final);
    q.Open();
    Linhas l(q);
    const int cCod = l.col("CODIGO"), cData = l.col("DATA"), cLanc = l.col("LANCAMENTO"), cDeb = l.col("CONTA_DEBITO"),
              cCred = l.col("CONTA_CREDITO"), cContaD = l.col("CONTA_DEVEDORA"), cContaC = l.col("CONTA_CREDORA"),
              cHist = l.col("HISTORICO"), cValor = l.col("VALOR");
    std::vector<LancamentoRazao> r;
    r.reserve(l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        LancamentoRazao e;
        // The account this row is listed under; comparing it with contaDebito and contaCredito
        // tells the side. An entry that debits 10 and credits 20 comes twice when both are in the
        // range, once with codigo 10 and once with 20.
        e.codigo = inteiro(l.v(i, cCod));
        e.data = dbvalue::toDate(l.v(i, cData));
        e.lancamento = inteiro(l.v(i, cLanc));
        e.contaDebito = inteiro(l.v(i, cDeb));
        e.contaCredito = inteiro(l.v(i, cCred));
        e.contaDevedora = texto(l.v(i, cContaD));
        e.contaCredora = texto(l.v(i, cContaC));
        e.historico = dbvalue::toString(l.v(i, cHist));
        e.valor = numero(l.v(i, cValor));
        r.push_back(std::move(e));
    }
    return r;
}

// Gives each account its debits and credits before inicio and those from inicio to final. With
// inicio on 1 March, an entry of 100 on 20 February that debits 10 and credits 20 adds 100 to
// debitoAnterior of 10 and creditoAnterior of 20; dated 5 March it would go to debito and credito.
std::vector<SomaConta> SomasPorConta(Connection &c, int empresa, const QDate &inicio, const QDate &final,
                                     const FiltroSomas &filtro)
{
    // The chart's accounts first, then the company's entries up to the end
    // summed here: the engine's sort of both sides of every entry (a union
    // grouped by account) costs several times the plain read.
    QString condicao;
    // Each condition added here has its values bound further down under the same test; change the
    // two together, or a parameter is left without a value.
    if (filtro.faixa)
        condicao += QStringLiteral(" and conta between :conta_inicio and :conta_final");
    if (!filtro.grupo.isEmpty())
        condicao += QStringLiteral(" and grupo = :grupo");
    Query p(&c);
    p.setSQL(QStringLiteral("select codigo, conta, descricao, lancto from plano_contas where empresa = :empresa%1 "
                            "order by conta")
                 .arg(condicao));
    p.setParam(QStringLiteral("empresa"), empresa);
    if (filtro.faixa) {
        p.setParam(QStringLiteral("conta_inicio"), filtro.contaInicio);
        p.setParam(QStringLiteral("conta_final"), filtro.contaFinal);
    }
    if (!filtro.grupo.isEmpty())
        p.setParam(QStringLiteral("grupo"), filtro.grupo);
    p.Open();
    Linhas contas(p);
    const int cCod = contas.col("CODIGO"), cConta = contas.col("CONTA"), cDesc = contas.col("DESCRICAO"),
              cLancto = contas.col("LANCTO");
    std::vector<SomaConta> todas;
    todas.reserve(contas.size());
    // Maps the access code to the position in todas. Should a code come twice, the later row takes
    // the sums, as insert replaces the earlier position.
    QHash<int, qsizetype> indice;
    indice.reserve(qsizetype(contas.size()));
    for (size_t i = 0; i < contas.size(); ++i) {
        SomaConta s;
        s.codigo = inteiro(contas.v(i, cCod));
        s.conta = texto(contas.v(i, cConta));
        s.descricao = texto(contas.v(i, cDesc));
        s.lancto = texto(contas.v(i, cLancto));
        indice.insert(s.codigo, qsizetype(todas.size()));
        todas.push_back(std::move(s));
    }

    Query m(&c);
    // There is no lower date because the earlier balance needs the entries from the very first
    // one. With arredondarLancamentos each value is rounded before it is added: two entries of
    // 10.004 make 20.00 instead of 20.008.
    m.setSQL(QStringLiteral("select conta_devedora, conta_credora, data, %1 as valor from contabil "
                            "where empresa = :empresa and data <= :final")
                 .arg(filtro.arredondarLancamentos ? QStringLiteral("round(valor, 2)") : QStringLiteral("valor")));
    m.setParam(QStringLiteral("empresa"), empresa);
    m.setParam(QStringLiteral("final"), final);
    m.Open();
    Linhas mov(m);
    const int cDev = mov.col("CONTA_DEVEDORA"), cCred = mov.col("CONTA_CREDORA"), cData = mov.col("DATA"),
              cValor = mov.col("VALOR");
    // Marks accounts that have an entry, whatever its value, so an account whose debits and
    // credits cancel out still counts as moved.
    std::vector<char> movimentada(todas.size(), 0);
    for (size_t i = 0; i < mov.size(); ++i) {
        const auto dev = indice.constFind(inteiro(mov.v(i, cDev)));
        const auto cred = indice.constFind(inteiro(mov.v(i, cCred)));
        // One known side is enough: an entry between an account of the filter and one outside it
        // is still added to the side inside.
        if (dev == indice.cend() && cred == indice.cend())
            continue;
        // An entry dated exactly on inicio belongs to the period.
        const bool anterior = dbvalue::toDate(mov.v(i, cData)) < inicio;
        const Decimal valor = numero(mov.v(i, cValor));
        // The two sides are handled apart, so an entry with the same account on both adds its
        // value to the debit and to the credit.
        if (dev != indice.cend()) {
            SomaConta &s = todas[size_t(*dev)];
            (anterior ? s.debitoAnterior : s.debito) += valor;
            movimentada[size_t(*dev)] = 1;
        }
        if (cred != indice.cend()) {
            SomaConta &s = todas[size_t(*cred)];
            (anterior ? s.creditoAnterior : s.credito) += valor;
            movimentada[size_t(*cred)] = 1;
        }
    }
    // Entries before inicio set the mark as well, so the filter keeps an account that has only an
    // earlier balance.
    if (!filtro.comMovimento)
        return todas;
    std::vector<SomaConta> r;
    r.reserve(todas.size());
    for (size_t i = 0; i < todas.size(); ++i)
        if (movimentada[i])
            r.push_back(std::move(todas[i]));
    return r;
}

std::vector<SaldoRazao> LerSaldosRazao(Connection &c, int empresa, const QString &contaInicio, const QString &contaFinal,
                                       const QDate &inicio, const QDate &final)
{
    // Asks for the accounts of the range that have any entry up to final, so an account that stood
    // still in the period is listed with its earlier sums.
    FiltroSomas f;
    f.comMovimento = true;
    f.faixa = true;
    f.contaInicio = contaInicio;
    f.contaFinal = contaFinal;
    std::vector<SaldoRazao> r;
    // The values below fill SaldoRazao by position, so their order must follow its members:
    // earlier debit and credit first, then those of the period.
    for (const SomaConta &s : SomasPorConta(c, empresa, inicio, final, f))
        r.push_back({s.codigo, s.conta, s.descricao, s.debitoAnterior, s.creditoAnterior, s.debito, s.credito});
    return r;
}

std::vector<ContaBalanco> LerBalanco(Connection &c, int empresa, const QDate &inicio, const QDate &final)
{
    std::vector<ContaBalanco> r;
    for (const SomaConta &s : SomasPorConta(c, empresa, inicio, final, {})) {
        ContaBalanco b;
        b.codigo = s.codigo;
        b.conta = s.conta;
        b.descricao = s.descricao;
        b.lancto = s.lancto;
        // Both balances come from SomaConta's own methods, so the sign of a balance is decided
        // there and not here.
        b.saldoAnterior = s.saldoAnterior();
        b.debito = s.debito;
        b.credito = s.credito;
        b.saldoAtual = s.saldoAtual();
        r.push_back(std::move(b));
    }
    return r;
}

EmpresaLivros LerEmpresaLivros(Connection &c, int empresa)
{
    Query q(&c);
    // City name and state come from CIDADE when the company's city code is found there, else from
    // the text kept in EMPRESA; the state's name goes by the same choice. The left joins keep the
    // company when it has no responsible or accountant, and first 1 holds the inner query to a
    // single row.
    q.setSQL(QStringLiteral(
        "select e.razao, e.fantasia, e.cnpj, e.inscricao, e.endereco, e.numero, e.bairro, "
        "coalesce(ci.descricao, e.nome_cidade) as nome_cidade, coalesce(ci.uf, e.uf) as uf, "
        "(select first 1 es.nome from estado es where es.estado = coalesce(ci.uf, e.uf)) as nome_estado, "
        "e.inscricao_junta_comercial, e.inscricao_junta_data, "
        "r.nome as responsavel_nome, r.cpf as responsavel_cpf, r.tipo as responsavel_tipo, "
        "r.cargo as responsavel_cargo, ct.nome as contador_nome, ct.crc as contador_crc, "
        "ct.categoria as contador_categoria "
        "from empresa e "
        "left join cidade ci on ci.cidade = e.cidade "
        "left join responsavel r on r.responsavel = e.responsavel "
        "left join contador ct on ct.contador = e.contador "
        "where e.empresa = :empresa"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.Open();
    EmpresaLivros e;
    // An unknown company gives an empty struct and no error.
    if (q.IsEmpty())
        return e;
    auto t = [&](const char *campo) { return texto(q.value(QString::fromLatin1(campo))); };
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.cnpj = t("CNPJ");
    e.inscricao = t("INSCRICAO");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.bairro = t("BAIRRO");
    e.cidade = t("NOME_CIDADE");
    e.uf = t("UF");
    e.estado = t("NOME_ESTADO");
    e.juntaNumero = t("INSCRICAO_JUNTA_COMERCIAL");
    e.juntaData = dbvalue::toDate(q.value(QStringLiteral("INSCRICAO_JUNTA_DATA")));
    e.responsavelNome = t("RESPONSAVEL_NOME");
    e.responsavelCPF = t("RESPONSAVEL_CPF");
    e.responsavelTipo = t("RESPONSAVEL_TIPO");
    e.responsavelCargo = t("RESPONSAVEL_CARGO");
    e.contadorNome = t("CONTADOR_NOME");
    e.contadorCRC = t("CONTADOR_CRC");
    e.contadorCategoria = t("CONTADOR_CATEGORIA");
    return e;
}

std::optional<ContaPlano> ContaDoPlano(Connection &c, int empresa, int codigo)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select codigo, conta, descricao from plano_contas where empresa = :empresa and codigo = :codigo"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("codigo"), codigo);
    q.Open();
    // No value means the chart has no such account, which the caller can tell apart from an
    // account with a blank description.
    if (q.IsEmpty())
        return std::nullopt;
    return ContaPlano{codigo, texto(q.value(QStringLiteral("CONTA"))), texto(q.value(QStringLiteral("DESCRICAO")))};
}

int CorrigirCentavos(Connection &c, int empresa, const QDate &inicio, const QDate &final)
{
    // One transaction for both tables: if the second update fails, the first is not committed
    // either.
    TransactionScope tx(c);
    int alteradas = 0;
    for (const char *tabela : {"contabil", "contabilidade"}) {
        Query q(&c);
        // The last condition picks only values with more than two decimals, so 10.004 becomes
        // 10.00, 10.00 is not touched, and a second run finds nothing to change. The table name is
        // put into the text because a parameter cannot stand for it; it comes from the fixed list
        // above.
        q.setSQL(QStringLiteral("update %1 set valor = round(valor, 2) where empresa = :empresa "
                                "and data between :inicio and :final and valor <> round(valor, 2)")
                     .arg(QString::fromLatin1(tabela)));
        q.setParam(QStringLiteral("empresa"), empresa);
        q.setParam(QStringLiteral("inicio"), inicio);
        q.setParam(QStringLiteral("final"), final);
        // Adds up the rows of both tables, so an entry corrected in each counts twice.
        alteradas += q.ExecSQL();
    }
    tx.commit();
    return alteradas;
}

} // namespace LivrosContabeis
