/*
 * Reads a company's books for a period from the database and writes the Sintegra lines, each step
 * covering one kind of record. Gerar sets the order of the steps: a step opens its selection with
 * abrir, walks the rows through Linhas and gives escrever a function that fills the line. The
 * steps share the output file, the notices to the caller and the counters in n_, which record 90
 * turns into totals and which therefore must be complete before it. Missing data that can be
 * tolerated is reported and the run goes on, whereas a value that does not fit its field ends it
 * with CampoInvalido.
 */
#include "sintegra_run.h"

#include "sintegra_records.h"

#include "core/data/connection.h"
#include "core/utils/text_routines.h"

#include <QMap>

using RegistroFixo::CampoInvalido;
using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace
{

// the models of each selection
#define MODELOS_50_SAIDA "('01', '55', '1-A', '04', '06', '21', '22')"
// Used to pick the invoices of record 70. The inbound selection of record 50 repeats the same two
// models in its own exclusion list, so a change here has to be made there too or an invoice would
// appear in both records or in neither.
#define MODELOS_TRANSPORTE "('08', '09')"
// Shared by the selections of records 54 and 75, which keeps the product list in step with the
// items that refer to it.
#define MODELOS_54 "('01', '1-A')"
#define MODELOS_61 "('02', '13', '14', '15', '16')"
// Expects NF_SAIDA under the alias N and the parameter names that abrir fills. Both dates are
// included in the period. The trailing blank matters because the next literal is joined directly
// to it.
#define PERIODO_SAIDA "N.EMPRESA = :EMPRESA and N.EMISSAO between :INICIO and :FIM "
// An invoice whose CANCELADA is null counts as not cancelled; a plain comparison with 'N' would
// drop it.
#define NAO_CANCELADA "and coalesce(N.CANCELADA, 'N') = 'N' "
// The aliases are the column names that somas reads. In the outbound selection the cancelled half
// of the union answers these five columns, and the rate before them, with six zeros matched by
// position, so a sum added or removed here needs the same change there.
#define SOMAS_ESCRITURA                                                                                          \
    "sum(E.VALOR_CONTABIL) as VALOR_CONTABIL, sum(E.BASE_CALCULO) as BASE_CALCULO, sum(E.VALOR_ICMS) as VALOR_ICMS, " \
    "sum(E.ISENTAS) as ISENTAS, sum(E.OUTRAS) as OUTRAS "

// record 50 outbound: one line per invoice, CFOP and rate of its book rows;
// a cancelled invoice is one line of situation "S" with no amounts, under
// the CFOP of its first book row (or of its header)
const char kSqlSaida[] =
    "select N.NUMERO, N.NF, N.SERIE, N.EMISSAO as DATA, M.MODELO, C.PESSOA, C.CNPJ, C.CPF, C.INSCRICAO, CI.UF, "
    "E.CFOP, E.ALIQUOTA, " SOMAS_ESCRITURA ", 'N' as SITUACAO "
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "join NF_SAIDA_ESCRITURA E on E.EMPRESA = N.EMPRESA and E.NUMERO = N.NUMERO "
    "left join CLIENTE C on C.CLIENTE = N.CLIENTE left join CIDADE CI on CI.CIDADE = C.CIDADE "
    "where " PERIODO_SAIDA NAO_CANCELADA "and M.MODELO in " MODELOS_50_SAIDA " "
    "group by N.NUMERO, N.NF, N.SERIE, N.EMISSAO, M.MODELO, C.PESSOA, C.CNPJ, C.CPF, C.INSCRICAO, CI.UF, E.CFOP, "
    "E.ALIQUOTA "
    "union all "
    "select N.NUMERO, N.NF, N.SERIE, N.EMISSAO, M.MODELO, C.PESSOA, C.CNPJ, C.CPF, C.INSCRICAO, CI.UF, "
    "coalesce((select min(X.CFOP) from NF_SAIDA_ESCRITURA X where X.EMPRESA = N.EMPRESA and X.NUMERO = N.NUMERO), "
    "N.CFOP), 0, 0, 0, 0, 0, 0, 'S' "
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "left join CLIENTE C on C.CLIENTE = N.CLIENTE left join CIDADE CI on CI.CIDADE = C.CIDADE "
    "where " PERIODO_SAIDA "and N.CANCELADA = 'S' and M.MODELO in " MODELOS_50_SAIDA " "
    "order by 1, 11, 12";

// records 50 inbound and 70: the same over the inbound invoices, by the
// models each one takes
#define SQL_ENTRADA_MODELOS(condicao)                                                                            \
    "select N.NUMERO, N.NF, N.SERIE, N.ENTRADA as DATA, M.MODELO, F.PESSOA, F.CNPJ, F.CPF, F.INSCRICAO, CI.UF, "     \
    "E.CFOP, E.ALIQUOTA, " SOMAS_ESCRITURA ", 'N' as SITUACAO "                                                   \
    "from NF_ENTRADA N left join MODELO M on M.CODIGO = N.MODELO "                                                \
    "join NF_ENTRADA_ESCRITURA E on E.EMPRESA = N.EMPRESA and E.NUMERO = N.NUMERO "                               \
    "left join FORNECEDOR F on F.FORNECEDOR = N.FORNECEDOR left join CIDADE CI on CI.CIDADE = F.CIDADE "          \
    "where N.EMPRESA = :EMPRESA and N.ENTRADA between :INICIO and :FIM and coalesce(N.SITUACAO, '0') <> '2' "     \
    "and " condicao " "                                                                                           \
    "group by N.NUMERO, N.NF, N.SERIE, N.ENTRADA, M.MODELO, F.PESSOA, F.CNPJ, F.CPF, F.INSCRICAO, CI.UF, E.CFOP, " \
    "E.ALIQUOTA order by N.NUMERO, E.CFOP, E.ALIQUOTA"
// The coalesce keeps inbound invoices that have no model: with a null, "not in" is neither true
// nor false and the row would be lost. Model 57 is excluded here and is not among those of record
// 70 either.
const char kSqlEntrada50[] = SQL_ENTRADA_MODELOS("coalesce(M.MODELO, '') not in ('08', '09', '57')");
// No coalesce is needed in this direction, since a null model does not satisfy "in" and such an
// invoice already belongs to record 50.
const char kSqlEntrada70[] = SQL_ENTRADA_MODELOS("M.MODELO in " MODELOS_TRANSPORTE);

// record 54: the items of the month's own invoices of models 01 and 1-A
const char kSqlItens[] =
    "select N.NUMERO, N.NF, N.SERIE, M.MODELO, C.PESSOA, C.CNPJ, C.CPF, I.ITEM, I.PRODUTO, I.CFOP, I.CST_ICMS, "
    "I.QTD, I.VALOR, I.DESCONTO, I.BASE_CALCULO_ICMS, I.IPI, A.ICMS as ALIQUOTA_ICMS "
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "join NF_SAIDA_ITEM I on I.EMPRESA = N.EMPRESA and I.NUMERO = N.NUMERO "
    "left join CLIENTE C on C.CLIENTE = N.CLIENTE left join ALIQUOTA A on A.ALIQUOTA = I.ALIQUOTA "
    "where " PERIODO_SAIDA NAO_CANCELADA "and M.MODELO in " MODELOS_54 " order by N.NUMERO, I.ITEM";

// record 60M: the reductions Z whose daily summary invoice is of the month
const char kSqlEcfMestre[] =
    "select MQ.LANCAMENTO, MQ.DATA, MQ.PRIMEIRO_CUPOM, MQ.ULTIMO_CUPOM, MQ.REDUCAO_Z, MQ.REINICIO, MQ.VENDA_BRUTA, "
    "MQ.GT_ATUAL, MQ.SERVICOS, MQ.CANCELAMENTOS, MQ.DESCONTOS, EC.ECF_FAB "
    "from MAQUINA MQ join NF_SAIDA N on N.EMPRESA = MQ.EMPRESA and N.NUMERO = MQ.NUMERO_SAIDA "
    "left join ECF EC on EC.EMPRESA = MQ.EMPRESA and EC.ECF = MQ.ECF "
    "where " PERIODO_SAIDA "order by MQ.ECF, MQ.DATA, MQ.LANCAMENTO";
// record 60A: the book rows of those summary invoices by CST and rate
const char kSqlEcfAnalitico[] =
    "select N.EMISSAO, MQ.LANCAMENTO, E.CST_ICMS, E.ALIQUOTA, sum(E.VALOR_CONTABIL) as VALOR_CONTABIL "
    "from MAQUINA MQ join NF_SAIDA N on N.EMPRESA = MQ.EMPRESA and N.NUMERO = MQ.NUMERO_SAIDA "
    "join NF_SAIDA_ESCRITURA E on E.EMPRESA = N.EMPRESA and E.NUMERO = N.NUMERO "
    "where " PERIODO_SAIDA "group by N.EMISSAO, MQ.LANCAMENTO, E.CST_ICMS, E.ALIQUOTA "
    "order by N.EMISSAO, MQ.LANCAMENTO, E.CST_ICMS, E.ALIQUOTA";

// record 61: the consumer notes by day and rate (the cancelled ones count
// for the day's first and last number only)
const char kSqlConsumidor[] =
    "select N.EMISSAO, E.ALIQUOTA, " SOMAS_ESCRITURA
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "join NF_SAIDA_ESCRITURA E on E.EMPRESA = N.EMPRESA and E.NUMERO = N.NUMERO "
    "where " PERIODO_SAIDA NAO_CANCELADA "and M.MODELO in " MODELOS_61 " "
    "group by N.EMISSAO, E.ALIQUOTA order by N.EMISSAO, E.ALIQUOTA";
// Grouped by day alone and not by rate, so the lines of one day in record 61 share the same first
// and last number.
const char kSqlConsumidorNumeros[] =
    "select N.EMISSAO, min(N.NF) as PRIMEIRA, max(N.NF) as ULTIMA "
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "where " PERIODO_SAIDA "and M.MODELO in " MODELOS_61 " group by N.EMISSAO";

// record 75: the products of the month's items of models 01 and 1-A
const char kSqlProdutos[] =
    "select X.PRODUTO, P.CODIGO_NCM, P.DESCRICAO, MD.DESCRICAO as UNIDADE from (select distinct I.PRODUTO "
    "from NF_SAIDA N join MODELO M on M.CODIGO = N.MODELO "
    "join NF_SAIDA_ITEM I on I.EMPRESA = N.EMPRESA and I.NUMERO = N.NUMERO "
    "where " PERIODO_SAIDA NAO_CANCELADA "and M.MODELO in " MODELOS_54 ") X "
    "left join PRODUTO P on P.EMPRESA = :EMPRESA and P.PRODUTO = X.PRODUTO "
    "left join MEDIDA MD on MD.MEDIDA = P.MEDIDA order by X.PRODUTO";

// one row of a selection, read by column
class Linhas
{
public:
    // Holds a reference and a row index, nothing more. The query has to stay open while it is
    // read, and rows can be visited in any order, which GerarRegistro60 relies on.
    explicit Linhas(const Query &q) : q_(q) {}
    int count() const { return q_.RecordCount(); }
    // The index is not checked here; callers go from 0 to count() - 1. Until it is called, the
    // first row is read.
    void linha(int i) { i_ = i; }
    QVariant v(const char *col) const { return q_.value(QString::fromLatin1(col), i_); }
    // A null reads as an empty text, so the document and registration rules treat a missing column
    // like a blank one.
    QString t(const char *col) const { return dbvalue::isNull(v(col)) ? QString() : Aparar(dbvalue::toString(v(col))); }
    // A null amount reads as zero, which also covers a sum whose rows are all null.
    Decimal dec(const char *col) const { return dbvalue::isNull(v(col)) ? Decimal() : dbvalue::toDecimal(v(col)); }
    long long i(const char *col) const { return dbvalue::isNull(v(col)) ? 0 : dbvalue::toInt(v(col)); }
    QDate data(const char *col) const { return dbvalue::toDate(v(col)); }

private:
    const Query &q_;
    int i_ = 0;
};

// Fills and writes one line; a value the record cannot hold stops the run
// naming the record and where it comes from.
template <typename Preencher>
void escrever(RegistroFixo::ArquivoSaida &arquivo, const Registro &r, const QString &origem, Preencher preencher)
{
    try {
        // A fresh line is taken for each record, so no value of the previous one can remain in a
        // field the function leaves unset.
        Linha l = r.nova();
        preencher(l);
        // Reached only when the fill function has finished. A failure there or here leaves by the
        // exception, and since callers count after this function returns, a line that failed is
        // not counted.
        arquivo.gravar(r, l);
    } catch (const CampoInvalido &e) {
        // Takes just the reason from the inner error and builds the full text once, with the
        // record's name and the origin given by the caller. Errors of other types pass through
        // untouched.
        throw CampoInvalido(
            QStringLiteral("Sintegra, registro %1 (%2): %3").arg(QString::fromLatin1(r.nome()), origem, e.motivo()));
    }
}

QString lancamento(bool entrada, long long numero)
{
    // The same text serves the notices about missing documents and the origin shown in errors, so
    // the user finds the entry by its internal number and not by the invoice's printed one.
    return (entrada ? QStringLiteral("Lançamento Entrada :") : QStringLiteral("Lançamento Saida :")) +
           QString::number(numero);
}

// the five sums of the book rows
void somas(Linha &l, const Linhas &q)
{
    // Works for records 50, 61 and 70 because their tables use the same five field names, though
    // with different widths. The selection must bring the aliases of SOMAS_ESCRITURA.
    l.set("VALOR_TOTAL", q.dec("VALOR_CONTABIL"))
        .set("BASE_ICMS", q.dec("BASE_CALCULO"))
        .set("VALOR_ICMS", q.dec("VALOR_ICMS"))
        .set("ISENTAS", q.dec("ISENTAS"))
        .set("OUTRAS", q.dec("OUTRAS"));
}

// One block of the totals, ten characters long: type "50" with 12 lines gives "5000000012".
QString contagem(const char *tipo, int n) { return QString::fromLatin1(tipo) + QString::number(n).rightJustified(8, QLatin1Char('0')); }

} // namespace

std::optional<EmpresaSintegra> LerEmpresaSintegra(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select E.EMPRESA, E.CNPJ, E.INSCRICAO, E.RAZAO, CI.DESCRICAO as NOME_CIDADE, CI.UF, "
                            "E.DDD_FONE, E.FONE, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP, E.CONTATO from EMPRESA E "
                            "left join CIDADE CI on CI.CIDADE = E.CIDADE where E.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    // An unknown company yields no value instead of an empty record. A company without a city is
    // still found, thanks to the left join, with city and state blank.
    if (q.IsEmpty())
        return std::nullopt;
    const Linhas l(q);
    EmpresaSintegra e;
    e.empresa = int(l.i("EMPRESA"));
    // The texts are kept as registered, only trimmed; punctuation is removed later, when the
    // records are filled.
    e.cnpj = l.t("CNPJ");
    e.inscricao = l.t("INSCRICAO");
    e.razao = l.t("RAZAO");
    e.cidade = l.t("NOME_CIDADE");
    e.uf = l.t("UF");
    e.ddd = l.t("DDD_FONE");
    e.fone = l.t("FONE");
    e.endereco = l.t("ENDERECO");
    e.numero = l.t("NUMERO");
    e.bairro = l.t("BAIRRO");
    e.cep = l.t("CEP");
    e.contato = l.t("CONTATO");
    return e;
}

QString NomeArquivoSintegra(int mes, int ano)
{
    // March 2024 gives "sintegra032024.txt".
    return QStringLiteral("sintegra") + QString::number(mes).rightJustified(2, QLatin1Char('0')) +
           QString::number(ano).rightJustified(4, QLatin1Char('0')) + QStringLiteral(".txt");
}

// Ties the queries to the connection and stores the arguments; no selection is opened here, that
// is left to the steps.
ExecucaoSintegra::ExecucaoSintegra(Connection &c, const EmpresaSintegra &empresa, const QDate &inicio,
                                   const QDate &fim, const CodigosSintegra &codigos, RegistroFixo::ArquivoSaida &arquivo,
                                   Avisos avisos)
    : SQL_SAIDA(&c), SQL_ENTRADA(&c), SAIDA_ITEM(&c), ECF_MESTRE(&c), ECF_ANALITICO(&c), CONSUMIDOR(&c), PRODUTO(&c),
      c_(c), empresa_(empresa), inicio_(inicio), fim_(fim), codigos_(codigos), arquivo_(arquivo),
      avisos_(std::move(avisos))
{
}

void ExecucaoSintegra::abrir(Query &q, const char *sql)
{
    // SQL_ENTRADA serves both the inbound record 50 and record 70, so a query may still be open
    // with its former text when it arrives here.
    q.Close();
    q.setSQL(QString::fromLatin1(sql));
    for (const auto &[nome, valor] : {std::pair{"EMPRESA", QVariant(empresa_.empresa)},
                                      std::pair{"INICIO", QVariant(inicio_)}, std::pair{"FIM", QVariant(fim_)}})
        if (q.FindParam(QString::fromLatin1(nome)))
            q.setParam(QString::fromLatin1(nome), valor);
    q.Open();
}

void ExecucaoSintegra::mensagem(const QString &m) const
{
    // The callbacks are optional: one that was not given is skipped, here and in the two functions
    // below, and the run proceeds without that notice.
    if (avisos_.mensagem)
        avisos_.mensagem(m);
}

void ExecucaoSintegra::status(const QString &s) const
{
    if (avisos_.status)
        avisos_.status(s);
}

void ExecucaoSintegra::etapa(EtapaSintegra e) const
{
    if (avisos_.etapa)
        avisos_.etapa(e);
}

// Records 10, 11, 60, 61 and 90 are written in every run; the options govern the rest, with
// entradas covering both the inbound 50 and the 70, and itens both the 54 and the 75. Gerar(false,
// true, false) thus writes 10, 11, outbound 50, 60, 61 and 90. The counters are not reset here, so
// an object serves for one run.
void ExecucaoSintegra::Gerar(bool entradas, bool saidas, bool itens)
{
    GerarRegistro10();
    GerarRegistro11();
    if (itens)
        AbrirItens();
    if (saidas)
        GerarRegistro50Saida();
    if (entradas)
        GerarRegistro50Entrada();
    if (itens)
        GerarRegistro54();
    GerarRegistro60();
    GerarRegistro61();
    if (entradas)
        GerarRegistro70();
    if (itens)
        GerarRegistro75();
    // Has to stay last, as the totals are taken from the counters the earlier steps have raised.
    GerarRegistro90();
}

void ExecucaoSintegra::GerarRegistro10()
{
    escrever(arquivo_, Sintegra::Registro10(), QStringLiteral("empresa %1").arg(empresa_.empresa), [&](Linha &l) {
        // TIPO is not set because the table holds it as a constant; the same goes for the other
        // fixed fields in the records below.
        l.set("CNPJ", SomenteNumeros(empresa_.cnpj))
            .set("INSCRICAO", Aparar(SomenteNumerosEspacos(empresa_.inscricao)))
            .set("RAZAO", empresa_.razao)
            .set("MUNICIPIO", empresa_.cidade)
            .set("UF", empresa_.uf)
            .set("FAX", SomenteNumeros(empresa_.fone))
            .set("INICIO", inicio_)
            .set("FIM", fim_)
            .set("ESTRUTURA", QString(codigos_.estrutura))
            .set("NATUREZA", QString(codigos_.natureza))
            .set("FINALIDADE", QString(codigos_.finalidade));
    });
    etapa(EtapaSintegra::Denominacao);
}

void ExecucaoSintegra::GerarRegistro11()
{
    escrever(arquivo_, Sintegra::Registro11(), QStringLiteral("empresa %1").arg(empresa_.empresa), [&](Linha &l) {
        // A house number such as "123-B" goes in as 123, since the field is numeric.
        l.set("LOGRADOURO", empresa_.endereco)
            .set("NUMERO", SomenteNumeros(empresa_.numero))
            .set("BAIRRO", empresa_.bairro)
            .set("CEP", SomenteNumeros(empresa_.cep))
            .set("CONTATO", empresa_.contato)
            .set("TELEFONE", Sintegra::CampoTelefone(empresa_.ddd, empresa_.fone));
    });
    etapa(EtapaSintegra::Periodo);
}

void ExecucaoSintegra::AbrirItens() { abrir(SAIDA_ITEM, kSqlItens); }

// Writes the rows of the query for the given direction, which the caller must have opened just
// before. Both directions share the loop because the two selections return the same column names.
void ExecucaoSintegra::gravar50(bool entrada)
{
    Query &q = entrada ? SQL_ENTRADA : SQL_SAIDA;
    Linhas r(q);
    // Works because the selections are ordered by NUMERO: the rows of an invoice, one for each
    // CFOP and rate, come together, so remembering the last number reported is enough.
    long long avisada = -1; // the missing document of an invoice is told once
    const Sintegra::Inscricao regra = entrada ? Sintegra::Inscricao::Entrada50 : Sintegra::Inscricao::Saida50;
    for (int i = 0; i < r.count(); ++i) {
        r.linha(i);
        const long long numero = r.i("NUMERO");
        const QString pessoa = r.t("PESSOA"), cnpj = r.t("CNPJ"), cpf = r.t("CPF");
        // The notice does not hold the line back; it is written with fourteen zeros as the
        // document.
        if (avisada != numero && Sintegra::DocumentoVazio(Sintegra::Documento::Registro50, pessoa, cnpj, cpf)) {
            mensagem(QStringLiteral("Falta Informar CPF/CNPJ \r") + lancamento(entrada, numero));
            avisada = numero;
        }
        // Read once because it is needed twice, as the field itself and to decide whether the
        // state of an inbound line is "EX".
        const int cfop = int(r.i("CFOP"));
        escrever(arquivo_, Sintegra::Registro50(), lancamento(entrada, numero), [&](Linha &l) {
            // EMITENTE tells who issued the invoice: "P" for the company's own, "T" for one issued
            // by a third party. SITUACAO comes from the selection, where a cancelled outbound
            // invoice brings "S" with rate and amounts at zero.
            l.set("DOCUMENTO", Sintegra::CampoDocumento(Sintegra::Documento::Registro50, pessoa, cnpj, cpf))
                .set("INSCRICAO", Sintegra::CampoInscricao(regra, pessoa, r.t("INSCRICAO")))
                .set("DATA", r.data("DATA"))
                .set("UF", Sintegra::CampoUF(r.t("UF"), entrada, cfop))
                .set("MODELO", Sintegra::CampoModelo(r.t("MODELO")))
                .set("SERIE", r.t("SERIE"))
                .set("NUMERO", Sintegra::CampoNumero(r.i("NF")))
                .set("CFOP", static_cast<long long>(cfop))
                .set("EMITENTE", entrada ? QStringLiteral("T") : QStringLiteral("P"))
                .set("ALIQUOTA", Sintegra::CampoAliquota(r.dec("ALIQUOTA")))
                .set("SITUACAO", r.t("SITUACAO"));
            somas(l, r);
        });
        // The counter runs on across both directions: after 120 outbound and 30 inbound lines, the
        // final status reads "150 REGISTRO 50".
        ++n_.r50;
        if (entrada)
            etapa(EtapaSintegra::TotalizandoAliquotas);
        if (n_.r50 % 100 == 0)
            status(QString::number(n_.r50));
    }
    status(QString::number(n_.r50) + QStringLiteral(" REGISTRO 50"));
    etapa(EtapaSintegra::NotasFiscais);
}

void ExecucaoSintegra::GerarRegistro50Saida()
{
    status(QStringLiteral("Processando... Aguarde por favor."));
    // The union is ordered by column position, 1, 11 and 12, that is NUMERO, CFOP and ALIQUOTA. A
    // column inserted before them would change the order and separate the rows of an invoice.
    abrir(SQL_SAIDA, kSqlSaida);
    gravar50(false);
}

void ExecucaoSintegra::GerarRegistro50Entrada()
{
    status(QStringLiteral("Processando... Aguarde por favor."));
    // The rows must be consumed by gravar50 before record 70 is generated, because that step opens
    // another selection on the same query.
    abrir(SQL_ENTRADA, kSqlEntrada50);
    status(QStringLiteral("Processando notas fiscais"));
    gravar50(true);
}

void ExecucaoSintegra::GerarRegistro54()
{
    etapa(EtapaSintegra::Produtos);
    // Gerar opens the items beforehand; this covers a call to the step on its own.
    if (!SAIDA_ITEM.Active())
        AbrirItens();
    Linhas r(SAIDA_ITEM);
    // Starts at a number no invoice is expected to have, so that the first row begins a new one.
    long long notaAnterior = -1;
    int item = 0;
    bool avisada = false; // the missing document of an invoice is told once
    for (int i = 0; i < r.count(); ++i) {
        r.linha(i);
        const long long numero = r.i("NUMERO");
        if (numero != notaAnterior)
            avisada = false;
        // The sequence is counted here instead of copied from the register, so it has no gaps:
        // items stored as 1, 3 and 4 are written as 1, 2 and 3. It depends on the order by invoice
        // and item. The error text quotes the stored number, which is the one the user can look
        // up.
        item = numero == notaAnterior ? item + 1 : 1;
        notaAnterior = numero;
        const QString pessoa = r.t("PESSOA"), cnpj = r.t("CNPJ"), cpf = r.t("CPF");
        if (!avisada && Sintegra::DocumentoVazio(Sintegra::Documento::Registro54, pessoa, cnpj, cpf)) {
            mensagem(QStringLiteral("Falta Informar CPF/CNPJ \r") + lancamento(false, numero));
            avisada = true;
        }
        // the item's totals: the unit value, discount and base times the quantity
        const Decimal qtd = r.dec("QTD");
        escrever(arquivo_, Sintegra::Registro54(), lancamento(false, numero) + QStringLiteral(" item %1").arg(r.i("ITEM")),
                 [&](Linha &l) {
                     // CST and CFOP go in as numbers, and a null in either reads as 0. BASE_ST is
                     // left to the table's constant.
                     l.set("DOCUMENTO", Sintegra::CampoDocumento(Sintegra::Documento::Registro54, pessoa, cnpj, cpf))
                         .set("MODELO", Sintegra::CampoModelo(r.t("MODELO")))
                         .set("SERIE", SomenteNumeros(r.t("SERIE")))
                         .set("NUMERO", Sintegra::CampoNumero(r.i("NF")))
                         .set("CFOP", r.i("CFOP"))
                         .set("CST", r.i("CST_ICMS"))
                         .set("ITEM", static_cast<long long>(item))
                         .set("PRODUTO", r.t("PRODUTO"))
                         .set("QUANTIDADE", qtd)
                         .set("VALOR_PRODUTO", r.dec("VALOR") * qtd)
                         .set("DESCONTO", r.dec("DESCONTO") * qtd)
                         .set("BASE_ICMS", r.dec("BASE_CALCULO_ICMS") * qtd)
                         .set("IPI", r.dec("IPI"))
                         .set("ALIQUOTA", Sintegra::CampoAliquota(r.dec("ALIQUOTA_ICMS")));
                 });
        ++n_.r54;
        if (n_.r54 % 500 == 0)
            status(QString::number(n_.r54));
    }
    status(QString::number(n_.r54));
}

void ExecucaoSintegra::GerarRegistro60()
{
    // Both selections are limited by the date of the summary invoice, not by that of the
    // reduction, so they cover the same entries.
    abrir(ECF_MESTRE, kSqlEcfMestre);
    abrir(ECF_ANALITICO, kSqlEcfAnalitico);
    // the analytic groups of each reduction entry, in their order
    QMap<long long, QList<int>> grupos;
    Linhas a(ECF_ANALITICO);
    for (int i = 0; i < a.count(); ++i) {
        a.linha(i);
        // Stores row indexes, not values. If rows 0 and 1 belong to entry 7 and row 2 to entry 9,
        // the map holds 7 with {0, 1} and 9 with {2}, which lets each 60M be followed directly by
        // its own 60A lines.
        grupos[a.i("LANCAMENTO")].append(i);
    }
    Linhas m(ECF_MESTRE);
    for (int i = 0; i < m.count(); ++i) {
        m.linha(i);
        const long long reducao = m.i("LANCAMENTO");
        const QDate data = m.data("DATA");
        const QString serie = m.t("ECF_FAB");
        // Shared by the 60M line and its 60A lines, so an error in any of them names the reduction
        // and its date.
        const QString origem = QStringLiteral("Redução Z %1 de %2").arg(m.i("REDUCAO_Z")).arg(data.toString(QStringLiteral("dd/MM/yyyy")));
        escrever(arquivo_, Sintegra::Registro60M(), origem, [&](Linha &l) {
            l.set("DATA", data)
                .set("SERIE_ECF", serie)
                .set("COO_INICIAL", m.i("PRIMEIRO_CUPOM"))
                .set("COO_FINAL", m.i("ULTIMO_CUPOM"))
                .set("REDUCAO_Z", m.i("REDUCAO_Z"))
                .set("REINICIO", m.i("REINICIO"))
                .set("VENDA_BRUTA", m.dec("VENDA_BRUTA"))
                .set("GRANDE_TOTAL", m.dec("GT_ATUAL"));
        });
        ++n_.r60M;
        // Writes one 60A line under the current reduction, reusing its date and serial number, and
        // counts it. Going through it keeps the lines and the r60A counter equal.
        const auto analitico = [&](const QString &situacao, const Decimal &valor) {
            escrever(arquivo_, Sintegra::Registro60A(), origem, [&](Linha &l) {
                l.set("DATA", data).set("SERIE_ECF", serie).set("SITUACAO", situacao).set("VALOR", valor);
            });
            ++n_.r60A;
        };
        // Looks up without inserting: a reduction that has no book rows gets an empty list, which
        // the test at the end of the loop reports.
        const QList<int> doLancamento = grupos.value(reducao);
        for (int g : doLancamento) {
            a.linha(g);
            const long long cst = a.i("CST_ICMS");
            const Decimal valor = a.dec("VALOR_CONTABIL");
            // The situation field holds either a rate or a code: CST 0 at 18 % gives "1800", CST
            // 40 gives "I" and CST 60 gives "F". A null CST reads as 0 and so takes the rate.
            if (cst == 0)
                analitico(Sintegra::CampoAliquota(a.dec("ALIQUOTA")), valor);
            else if (cst == 40)
                analitico(QStringLiteral("I"), valor);
            else if (cst == 60)
                analitico(QStringLiteral("F"), valor);
            else // a situation the file has no code for here: told, not written
                mensagem(QString::number(cst) + QStringLiteral(" sem parametro"));
        }
        // Services, cancellations and discounts come from the reduction itself and not from the
        // book rows. Zero or null produces no line.
        if (m.dec("SERVICOS").sign() > 0)
            analitico(QStringLiteral("ISS"), m.dec("SERVICOS"));
        if (m.dec("CANCELAMENTOS").sign() > 0)
            analitico(QStringLiteral("CANC"), m.dec("CANCELAMENTOS"));
        if (m.dec("DESCONTOS").sign() > 0)
            analitico(QStringLiteral("DESC"), m.dec("DESCONTOS"));
        // Looks at the book rows alone, so the notice appears even if one of the three lines above
        // was written. A group whose CSTs all lack a code is not empty and gets the other notice
        // instead.
        if (doLancamento.isEmpty())
            mensagem(QStringLiteral("Falta Lançamento Analitico Para Redução Z ") + QString::number(m.i("REDUCAO_Z")));
    }
}

void ExecucaoSintegra::GerarRegistro61()
{
    abrir(CONSUMIDOR, kSqlConsumidor);
    // Local to this step, as its rows are needed just long enough to fill the map below.
    Query numeros(&c_);
    abrir(numeros, kSqlConsumidorNumeros);
    QMap<QDate, std::pair<long long, long long>> doDia;
    Linhas n(numeros);
    for (int i = 0; i < n.count(); ++i) {
        n.linha(i);
        // The selection returns one row for each day, so no key is inserted twice.
        doDia.insert(n.data("EMISSAO"), {n.i("PRIMEIRA"), n.i("ULTIMA")});
    }
    Linhas r(CONSUMIDOR);
    for (int i = 0; i < r.count(); ++i) {
        r.linha(i);
        const QDate dia = r.data("EMISSAO");
        // From here on the name means the pair of the day and hides the query above. The day is
        // found because this selection only narrows the one with the numbers; an absent day would
        // give 0 and 0.
        const std::pair<long long, long long> numeros = doDia.value(dia);
        const long long primeira = numeros.first, ultima = numeros.second;
        // One line for each day and rate. Notes 101 to 140 of a day with rates of 7 % and 18 %
        // give two lines, both from 101 to 140, each with the amounts of its own rate.
        escrever(arquivo_, Sintegra::Registro61(), QStringLiteral("notas de %1").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                 [&](Linha &l) {
                     l.set("DATA", dia)
                         .set("NUMERO_INICIAL", Sintegra::CampoNumero(primeira))
                         .set("NUMERO_FINAL", Sintegra::CampoNumero(ultima))
                         .set("ALIQUOTA", Sintegra::CampoAliquota(r.dec("ALIQUOTA")));
                     somas(l, r);
                 });
        ++n_.r61;
    }
}

void ExecucaoSintegra::GerarRegistro70()
{
    status(QStringLiteral("Processando... Aguarde por favor."));
    // Replaces the rows of the inbound record 50, which have been written by now.
    abrir(SQL_ENTRADA, kSqlEntrada70);
    status(QStringLiteral("Processando notas fiscais..."));
    Linhas r(SQL_ENTRADA);
    for (int i = 0; i < r.count(); ++i) {
        r.linha(i);
        const long long numero = r.i("NUMERO");
        const QString pessoa = r.t("PESSOA");
        const int cfop = int(r.i("CFOP"));
        escrever(arquivo_, Sintegra::Registro70(), lancamento(true, numero), [&](Linha &l) {
            // The series is cut to one character, the width of its field in this record, where
            // record 50 has three. Passing true to CampoUF marks the line as inbound, so a CFOP
            // such as 3352 gives "EX".
            l.set("DOCUMENTO", Sintegra::CampoDocumento(Sintegra::Documento::Registro70, pessoa, r.t("CNPJ"), r.t("CPF")))
                .set("INSCRICAO", Sintegra::CampoInscricao(Sintegra::Inscricao::Registro70, pessoa, r.t("INSCRICAO")))
                .set("DATA", r.data("DATA"))
                .set("UF", Sintegra::CampoUF(r.t("UF"), true, cfop))
                .set("MODELO", Sintegra::CampoModelo(r.t("MODELO")))
                .set("SERIE", r.t("SERIE").left(1))
                .set("NUMERO", Sintegra::CampoNumero(r.i("NF")))
                .set("CFOP", static_cast<long long>(cfop));
            somas(l, r);
        });
        // Counted apart from record 50, although both read inbound invoices, because record 90
        // gives each type its own total.
        ++n_.r70;
        etapa(EtapaSintegra::TotalizandoAliquotas);
        if (n_.r70 % 100 == 0)
            status(QString::number(n_.r70));
    }
    status(QString::number(n_.r70) + QStringLiteral(" REGISTRO 70"));
    etapa(EtapaSintegra::NotasFiscais);
}

void ExecucaoSintegra::GerarRegistro75()
{
    // Takes the distinct products from the invoices that feed record 54. A product missing from
    // the register still gets a line, with blank description and unit, because the joins to it are
    // left joins.
    abrir(PRODUTO, kSqlProdutos);
    Linhas r(PRODUTO);
    for (int i = 0; i < r.count(); ++i) {
        r.linha(i);
        escrever(arquivo_, Sintegra::Registro75(), QStringLiteral("produto %1").arg(r.t("PRODUTO")), [&](Linha &l) {
            // The validity dates are those of the whole period, not of the invoices in which the
            // product occurs.
            l.set("INICIO", inicio_)
                .set("FIM", fim_)
                .set("PRODUTO", r.t("PRODUTO"))
                .set("NCM", SomenteNumeros(r.t("CODIGO_NCM")))
                .set("DESCRICAO", r.t("DESCRICAO"))
                .set("UNIDADE", r.t("UNIDADE"));
        });
        ++n_.r75;
        if (n_.r75 % 500 == 0)
            status(QString::number(n_.r75));
    }
    status(QString::number(n_.r75) + QStringLiteral(" REGISTRO 75"));
}

void ExecucaoSintegra::GerarRegistro90()
{
    // The two subtypes share the type "60" in the file, so they are counted as one.
    const int n60 = n_.r60M + n_.r60A;
    // The 3 stands for the lines without a counter: records 10, 11 and this 90 itself. With 5 of
    // type 50, 8 of 54, 6 of 60, 3 of 61, 1 of 70 and 6 of 75, the total is 32.
    const int total = n_.r50 + n_.r54 + n60 + n_.r61 + n_.r70 + n_.r75 + 3;
    // Seven blocks of ten characters fill 70 of the 95 columns of the field. A type without lines
    // is still listed, as "7000000000", and type "99" carries the total of the file, "9900000032"
    // in the example above.
    const QString totais = contagem("50", n_.r50) + contagem("54", n_.r54) + contagem("60", n60) +
                           contagem("61", n_.r61) + contagem("70", n_.r70) + contagem("75", n_.r75) +
                           contagem("99", total);
    escrever(arquivo_, Sintegra::Registro90(), QStringLiteral("empresa %1").arg(empresa_.empresa), [&](Linha &l) {
        l.set("CNPJ", SomenteNumeros(empresa_.cnpj)).set("INSCRICAO", Aparar(SomenteNumerosEspacos(empresa_.inscricao)))
            .set("TOTAIS", totais);
    });
    status(QStringLiteral("REGISTRO 90"));
    etapa(EtapaSintegra::Totalizadores);
}

#undef MODELOS_50_SAIDA
#undef MODELOS_TRANSPORTE
#undef MODELOS_54
#undef MODELOS_61
#undef PERIODO_SAIDA
#undef NAO_CANCELADA
#undef SOMAS_ESCRITURA
#undef SQL_ENTRADA_MODELOS
