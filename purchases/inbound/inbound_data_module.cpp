/*
 * Loads one inbound invoice into linked datasets and fills their calculated fields with names and
 * product data looked up by code. The constructor ties each query to its provider and dataset;
 * Abrir then reads the header first and the items and book rows after it, because the item
 * calculation takes the transaction and the supplier from the open header. ConjuntoDoProduto finds
 * a product's tax set from the company, product, transaction and two states, and serves the item
 * calculation here as well as other callers. The company's state is cached between rows, and
 * reading a header whose supplier exists also updates the shared DigitoCFOP.
 */
#include "inbound_data_module.h"

#include "inbound_rules.h"

#include "core/data/connection.h"
#include "core/forms/record_values.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"

#include <QHash>

namespace
{

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

// Gives the first column of the first row in NomeProprio form, or an empty text when the code has
// no row, so an unknown code shows a blank name and raises no error here.
QString nome(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = PrimeiraLinha(c, sql, valores);
    return r ? NomeProprio(TextoDoValor((*r)[0])) : QString();
}

} // namespace

// The name must be given in upper case, as the keys are stored that way. A column the query did
// not return yields an invalid QVariant, which reads like a null one.
QVariant ConjuntoEntrada::valor(const char *coluna) const { return valores.value(QString::fromLatin1(coluna)); }

// The values are passed by position, so their order must match the parameters of
// SqlTributacaoProduto. No row means the product has no tax set for this combination, reported as
// nullopt; when there are several rows the first one is used.
std::optional<ConjuntoEntrada> ConjuntoDoProduto(Connection &c, int empresa, long long produto, long long transacao,
                                                 const QString &ufOrigem, const QString &ufDestino)
{
    ::Query q(&c);
    q.setSQL(QString::fromLatin1(SqlTributacaoProduto()));
    if (!AbrirConsultaSQL(q, {empresa, produto, transacao, ufOrigem, ufDestino}))
        return std::nullopt;
    ConjuntoEntrada r;
    const Row &linha = q.rows().front();
    // Columns are copied under their upper-case names so that valor() can find them. The second
    // bound stops the loop if the row holds fewer values than there are field definitions.
    for (size_t i = 0; i < q.fieldDefs().size() && i < linha.size(); ++i)
        r.valores.insert(q.fieldDefs()[i].name.toUpper(), linha[i]);
    return r;
}

// Members are initialised in the order the class declares them: a query, the provider pointing at
// it, then the dataset pointing at the provider. c_ is declared after all of them, so the queries
// must be given the parameter c and not the member.
TDMEscrita_Entrada::TDMEscrita_Entrada(Connection &c)
    : SQL_ENTRADA(&c), DSP_ENTRADA(&SQL_ENTRADA), ENTRADA(&DSP_ENTRADA), SQL_ITEM(&c), DSP_ITEM(&SQL_ITEM),
      ITEM(&DSP_ITEM), SQL_ICMS(&c), DSP_ICMS(&SQL_ICMS), ICMS(&DSP_ICMS), SQL_FEDERAL(&c), DSP_FEDERAL(&SQL_FEDERAL),
      FEDERAL(&DSP_FEDERAL), SQL_ACUMULADOR(&c), DSP_ACUMULADOR(&SQL_ACUMULADOR), ACUMULADOR(&DSP_ACUMULADOR),
      SQL_IPI(&c), DSP_IPI(&SQL_IPI), IPI(&DSP_IPI), SQL_SUBSTITUICAO(&c), DSP_SUBSTITUICAO(&SQL_SUBSTITUICAO),
      SUBSTITUICAO(&DSP_SUBSTITUICAO), c_(c)
{
    SQL_ENTRADA.setSQL(QStringLiteral("SELECT * FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    DSP_ENTRADA.tableName = QStringLiteral("NF_ENTRADA");
    DSP_ENTRADA.keyFields = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")};
    ENTRADA.Name = QStringLiteral("ENTRADA");
    for (const char *f : {"NOME_STATUS", "NOME_TRANSACAO", "NOME_SITUACAO", "NOME_FORNECEDOR", "NOME_CIDADE",
                          "NOME_UF", "NOME_PLANO", "NOME_TRANSPORTADOR", "DIA_SEMANA_EMISSAO", "DIA_SEMANA_ENTRADA",
                          "NOME_MODELO", "NOME_SERIE", "NOME_CFOP"})
        ENTRADA.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 200);
    // The callback keeps the address of this object, as do the providers with their queries;
    // copying the class is disabled for that reason to hold.
    ENTRADA.OnCalcFields = [this](ClientDataSet &ds) { calcularEntrada(ds); };

    SQL_ITEM.setSQL(
        QStringLiteral("SELECT * FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"));
    DSP_ITEM.tableName = QStringLiteral("NF_ENTRADA_ITEM");
    DSP_ITEM.keyFields = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("ITEM")};
    ITEM.Name = QStringLiteral("ITEM");
    for (const char *f : {"REFERENCIA", "DESCRICAO", "EAN", "GT", "MEDIDA", "MARCA", "CONVERTER", "NOME_ALIQUOTA"})
        ITEM.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 200);
    for (const char *f : {"ESTOQUE", "FATOR", "PESO_BRUTO", "PESO_LIQUIDO", "PRECO_VENDA", "PRECO_COMPRA"})
        ITEM.AddCalculatedField(QString::fromLatin1(f), FieldType::Decimal, 18, 4);
    // Holds "S" when calcularItem found a tax set and "N" when it fell back on the product row; it
    // stays unset for a line without a product.
    ITEM.AddCalculatedField(QStringLiteral("COM_CONJUNTO"), FieldType::String, 1);
    ITEM.OnCalcFields = [this](ClientDataSet &ds) { calcularItem(ds); };

    SQL_ICMS.setSQL(QStringLiteral("SELECT * FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                                   "ORDER BY SEQUENCIA"));
    DSP_ICMS.tableName = QStringLiteral("NF_ENTRADA_ESCRITURA");
    ICMS.Name = QStringLiteral("ICMS");
    for (const char *f : {"NOME_CFOP", "NOME_CST"})
        ICMS.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 200);
    // The argument is the table the CST name is read from; calcularNomes derives from it which
    // column of the row holds the code.
    ICMS.OnCalcFields = [this](ClientDataSet &ds) { calcularNomes(ds, "CSTICMS"); };

    SQL_FEDERAL.setSQL(QStringLiteral("SELECT * FROM NF_ENTRADA_FEDERAL WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                                      "ORDER BY IMPOSTO, CST, CFOP, ALIQUOTA"));
    DSP_FEDERAL.tableName = QStringLiteral("NF_ENTRADA_FEDERAL");
    DSP_FEDERAL.updateMode = UpdateMode::WhereAll;
    FEDERAL.Name = QStringLiteral("FEDERAL");
    for (const char *f : {"NOME_CST", "NOME_CFOP", "NOME_IMPOSTO"})
        FEDERAL.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 200);
    // The CST name is read from CSTPIS for each row whatever its IMPOSTO; the tax itself is named
    // separately from IMPOSTO_CADASTRO, by company and code.
    FEDERAL.OnCalcFields = [this](ClientDataSet &ds) {
        calcularNomes(ds, "CSTPIS");
        DefinirCampo(ds, "NOME_IMPOSTO",
                     nome(c_, "SELECT DESCRICAO FROM IMPOSTO_CADASTRO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                          {EmpresaAtual, InteiroDoCampo(ds, "IMPOSTO")}));
    };

    // the summaries are no table's rows: they are read, never written
    SQL_ACUMULADOR.setSQL(QStringLiteral(
        "SELECT A.GT, G.DESCRICAO AS GRUPO_TRIBUTACAO, A.IMPOSTO, T.DESCRICAO AS NOME_IMPOSTO, A.VLR_CONTABIL, "
        "A.BASE_CALCULO, A.ALIQUOTA, CAST(A.VLR_CONTABIL * A.BASE_CALCULO / 100 * A.ALIQUOTA / 100 AS NUMERIC(18,4)) "
        "AS VALOR_IMPOSTO FROM NF_ENTRADA_ACUMULADOR A "
        "LEFT JOIN GRUPO_TRIBUTACAO G ON G.GRUPO = A.GT "
        "LEFT JOIN IMPOSTO_CADASTRO T ON T.EMPRESA = A.EMPRESA AND T.CODIGO = A.IMPOSTO "
        "WHERE A.EMPRESA = :EMPRESA AND A.NUMERO = :NUMERO ORDER BY A.SEQUENCIA"));
    // In the query above BASE_CALCULO is a percentage of VLR_CONTABIL, not an amount: 1000.00 with
    // a base of 60 and a rate of 18 gives 1000 * 60 / 100 * 18 / 100 = 108.0000. The left joins
    // keep a row whose group or tax has no description.
    ACUMULADOR.Name = QStringLiteral("ACUMULADOR");
    // VLROPERACAO takes the discount per unit: a value of 10.00 less 1.00, times 5, gives 45.00.
    // COALESCE is needed because a null discount would make the product null and drop the line
    // from the sum.
    SQL_IPI.setSQL(QStringLiteral(
        "SELECT I.CST_IPI, C.DESCRICAO, I.ALIQUOTA_IPI, "
        "SUM((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD) AS VLROPERACAO, SUM(I.BASE_CALCULO_IPI) AS BASECALCULO, "
        "SUM(I.BASE_CALCULO_IPI * I.ALIQUOTA_IPI / 100) AS IPI FROM NF_ENTRADA_ITEM I "
        "LEFT JOIN CSTIPI C ON C.CODIGO = I.CST_IPI WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO "
        "GROUP BY I.CST_IPI, C.DESCRICAO, I.ALIQUOTA_IPI ORDER BY I.CST_IPI, I.ALIQUOTA_IPI"));
    IPI.Name = QStringLiteral("IPI");
    // Lines are grouped by CST, CFOP and rate, so two rates under one CFOP give two rows.
    // DESCRICAO stands in the GROUP BY because it is selected without an aggregate.
    SQL_SUBSTITUICAO.setSQL(QStringLiteral(
        "SELECT I.CST_ICMS, I.CFOP, F.DESCRICAO, I.ALIQUOTA_SUBSTITUICAO, "
        "SUM((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD) AS VLROPERACAO, SUM(I.BASE_CALCULO_ST) AS BASECALCULO, "
        "SUM(I.BASE_CALCULO_ST * I.ALIQUOTA_SUBSTITUICAO / 100) AS SUBSTITUICAO FROM NF_ENTRADA_ITEM I "
        "LEFT JOIN CFOP F ON F.CFOP = I.CFOP WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO "
        "GROUP BY I.CST_ICMS, I.CFOP, F.DESCRICAO, I.ALIQUOTA_SUBSTITUICAO ORDER BY I.CST_ICMS, I.CFOP"));
    SUBSTITUICAO.Name = QStringLiteral("SUBSTITUICAO");
}

// Reads the state through the supplier's city. A header being inserted can still count as empty,
// so the Insert state is let through and the supplier typed so far is used. A closed header, an
// unknown supplier or one without a matching city gives an empty text.
QString TDMEscrita_Entrada::UfFornecedor()
{
    if (!ENTRADA.Active() || (ENTRADA.IsEmpty() && ENTRADA.State() != DataSetState::Insert))
        return QString();
    const auto r = PrimeiraLinha(c_,
                                 "SELECT C.UF FROM FORNECEDOR F JOIN CIDADE C ON C.CIDADE = F.CIDADE WHERE "
                                 "F.FORNECEDOR = :F",
                                 {InteiroDoCampo(ENTRADA, "FORNECEDOR")});
    return r ? TextoDoValor((*r)[0]).toUpper() : QString();
}

// The state of the company's city comes first, and the UF on the company row stands in when the
// city is missing or has no state.
QString TDMEscrita_Entrada::UfEmpresa()
{
    const auto r = PrimeiraLinha(c_,
                                 "SELECT COALESCE(C.UF, E.UF) FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                                 "WHERE E.EMPRESA = :EMPRESA",
                                 {EmpresaAtual});
    return r ? TextoDoValor((*r)[0]).toUpper() : QString();
}

// Runs for the header row whenever its calculated fields are due, with a small query per name.
// Besides filling the row it changes DigitoCFOP, which lives outside this class.
void TDMEscrita_Entrada::calcularEntrada(ClientDataSet &ds)
{
    DefinirCampo(ds, "NOME_STATUS", NomeStatusEntrada(ds.FieldByName(QStringLiteral("SITUACAO")).AsString()));
    DefinirCampo(ds, "NOME_TRANSACAO",
                 nome(c_, "SELECT DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :T",
                      {EmpresaAtual, InteiroDoCampo(ds, "TRANSACAO")}));
    DefinirCampo(ds, "NOME_SITUACAO",
                 nome(c_, "SELECT DESCRICAO FROM SITUACAO_DOCUMENTO WHERE SITUACAO = :S",
                      {InteiroDoCampo(ds, "SITUACAO_DOCUMENTO")}));
    const long long fornecedor = InteiroDoCampo(ds, "FORNECEDOR");
    // Supplier 0 is treated as none and skips the query. One query gives name, city and state
    // together, and the left join keeps the supplier's name when its city is not found.
    const auto f = fornecedor ? PrimeiraLinha(c_,
                                              "SELECT F.RAZAO, C.DESCRICAO, C.UF FROM FORNECEDOR F LEFT JOIN CIDADE C "
                                              "ON C.CIDADE = F.CIDADE WHERE F.FORNECEDOR = :F",
                                              {fornecedor})
                              : std::nullopt;
    DefinirCampo(ds, "NOME_FORNECEDOR", f ? NomeProprio(TextoDoValor((*f)[0])) : QString());
    DefinirCampo(ds, "NOME_CIDADE", f ? NomeProprio(TextoDoValor((*f)[1])) : QString());
    DefinirCampo(ds, "NOME_UF", f ? TextoDoValor((*f)[2]) : QString());
    // DigitoCFOP follows from comparing the supplier's state with the company's. With no supplier
    // found it keeps the value it had before.
    if (f) {
        if (ufEmpresa_.isEmpty())
            ufEmpresa_ = UfEmpresa();
        DigitoCFOP = DigitoCFOPEntrada(TextoDoValor((*f)[2]), ufEmpresa_);
    }
    DefinirCampo(ds, "NOME_PLANO",
                 InteiroDoCampo(ds, "FORMAPGTO") > 0
                     ? nome(c_, "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :P", {InteiroDoCampo(ds, "FORMAPGTO")})
                     : QString());
    DefinirCampo(ds, "NOME_TRANSPORTADOR",
                 InteiroDoCampo(ds, "TRANSPORTADOR")
                     ? nome(c_, "SELECT NOME FROM TRANSPORTADOR WHERE TRANSPORTADOR = :T",
                            {InteiroDoCampo(ds, "TRANSPORTADOR")})
                     : QString());
    // Pairs each date with the column for its weekday; a null date leaves the weekday blank, since
    // there is no day to name.
    for (const auto &[coluna, dia] : {std::pair{"EMISSAO", "DIA_SEMANA_EMISSAO"}, std::pair{"ENTRADA", "DIA_SEMANA_ENTRADA"}}) {
        const Field &d = ds.FieldByName(QString::fromLatin1(coluna));
        DefinirCampo(ds, dia, d.IsNull() ? QString() : DiaSemana(d.AsDate()));
    }
    // MODELO in the header holds the CODIGO of the MODELO table, not the model itself. A row whose
    // MODELO is 55 is shown as "MOD(55) " followed by its description; a null or unknown code
    // shows nothing.
    QString modelo;
    if (!ds.FieldByName(QStringLiteral("MODELO")).IsNull())
        if (const auto m = PrimeiraLinha(c_, "SELECT MODELO, DESCRICAO FROM MODELO WHERE CODIGO = :C",
                                         {InteiroDoCampo(ds, "MODELO")}))
            modelo = QStringLiteral("MOD(") + TextoDoValor((*m)[0]) + QStringLiteral(") ") +
                     NomeProprio(TextoDoValor((*m)[1]));
    DefinirCampo(ds, "NOME_MODELO", modelo);
    // Trimmed because the series is a text code: padding around it would otherwise take part in
    // the comparison, and a series of blanks would be looked up.
    const QString serie = ds.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
    DefinirCampo(ds, "NOME_SERIE",
                 serie.isEmpty() ? QString()
                                 : nome(c_, "SELECT DESCRICAO FROM SERIE WHERE SERIE = :S", {serie}));
}

// Fills an item from the tax set of its product, or from the product row when there is none. The
// result depends on the header's transaction and supplier, so a line calculated before those
// change keeps the earlier data until it is calculated again.
void TDMEscrita_Entrada::calcularItem(ClientDataSet &ds)
{
    const long long produto = InteiroDoCampo(ds, "PRODUTO");
    // A new line has no product yet, so there is nothing to look up.
    if (produto <= 0)
        return;
    if (ufEmpresa_.isEmpty())
        ufEmpresa_ = UfEmpresa();
    // With no header open the transaction is 0 and the tax set is searched with that value.
    const long long transacao = ENTRADA.Active() && !ENTRADA.IsEmpty() ? InteiroDoCampo(ENTRADA, "TRANSACAO") : 0;
    const auto conj = ConjuntoDoProduto(c_, EmpresaAtual, produto, transacao, UfFornecedor(), ufEmpresa_);
    // Turns a null into zero, so prices, weights and the factor can be stored as numbers whatever
    // the source row holds.
    auto decimalDe = [](const QVariant &v) { return dec(dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v)); };
    if (conj) {
        DefinirCampo(ds, "COM_CONJUNTO", QStringLiteral("S"));
        DefinirCampo(ds, "REFERENCIA", TextoDoValor(conj->valor("REFERENCIA")));
        DefinirCampo(ds, "DESCRICAO", NomeProprio(TextoDoValor(conj->valor("DESCRICAO"))));
        DefinirCampo(ds, "EAN", TextoDoValor(conj->valor("EAN")));
        DefinirCampo(ds, "GT", TextoDoValor(conj->valor("GT")));
        DefinirCampo(ds, "MEDIDA", TextoDoValor(conj->valor("MEDIDA")));
        DefinirCampo(ds, "MARCA", NomeProprio(TextoDoValor(conj->valor("MARCA"))));
        // Stock is shown in whole units, with halves going to the even number: 2.5 becomes 2 and
        // 3.5 becomes 4.
        DefinirCampo(ds, "ESTOQUE", dec(dbvalue::toDecimal(conj->valor("ESTOQUE")).roundHalfEven(0)));
        DefinirCampo(ds, "CONVERTER", TextoDoValor(conj->valor("CONVERTER")));
        DefinirCampo(ds, "FATOR", decimalDe(conj->valor("CONVERTER_FATOR")));
        DefinirCampo(ds, "PESO_BRUTO", decimalDe(conj->valor("PESO_BRUTO")));
        DefinirCampo(ds, "PESO_LIQUIDO", decimalDe(conj->valor("PESO_LIQUIDO")));
        DefinirCampo(ds, "PRECO_VENDA", decimalDe(conj->valor("PRECO_VENDA")));
        DefinirCampo(ds, "PRECO_COMPRA", decimalDe(conj->valor("PRECO_COMPRA")));
    } else if (const auto p = PrimeiraLinha(c_,
                                            "SELECT P.DESCRICAO, P.REFERENCIA, P.CODIGOBARRAS, P.GRUPO_TRIBUTACAO, "
                                            "U.DESCRICAO, M.DESCRICAO, P.ESTOQUE, P.PRECO_VENDA, P.PRECO_COMPRA "
                                            "FROM PRODUTO P LEFT JOIN MEDIDA U ON U.MEDIDA = P.MEDIDA "
                                            "LEFT JOIN MARCA M ON M.MARCA = P.MARCA "
                                            "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO",
                                            {EmpresaAtual, produto})) {
        // The fallback has no conversion or weight data, so CONVERTER, FATOR and the two weights
        // are not assigned on this path. COM_CONJUNTO and the marked description are what tell the
        // user the tax set is missing.
        DefinirCampo(ds, "COM_CONJUNTO", QStringLiteral("N"));
        DefinirCampo(ds, "DESCRICAO",
                     NomeProprio(TextoDoValor((*p)[0])) + QStringLiteral("( - Falta Conjunto de tributação !!!"));
        DefinirCampo(ds, "REFERENCIA", TextoDoValor((*p)[1]));
        DefinirCampo(ds, "EAN", TextoDoValor((*p)[2]));
        DefinirCampo(ds, "GT", TextoDoValor((*p)[3]));
        DefinirCampo(ds, "MEDIDA", TextoDoValor((*p)[4]));
        DefinirCampo(ds, "MARCA", NomeProprio(TextoDoValor((*p)[5])));
        DefinirCampo(ds, "ESTOQUE", dec(dbvalue::toDecimal((*p)[6]).roundHalfEven(0)));
        DefinirCampo(ds, "PRECO_VENDA", decimalDe((*p)[7]));
        DefinirCampo(ds, "PRECO_COMPRA", decimalDe((*p)[8]));
    }
    // ALIQUOTA belongs to the line itself, so its name is looked up whether or not a tax set was
    // found.
    if (InteiroDoCampo(ds, "ALIQUOTA") != 0)
        DefinirCampo(ds, "NOME_ALIQUOTA",
                     nome(c_, "SELECT DESCRICAO FROM ALIQUOTA WHERE ALIQUOTA = :A", {InteiroDoCampo(ds, "ALIQUOTA")}));
}

// tabelaCst becomes part of the SQL text, as a table name cannot be a parameter; it must stay a
// constant of the program and not come from data.
void TDMEscrita_Entrada::calcularNomes(ClientDataSet &ds, const char *tabelaCst)
{
    DefinirCampo(ds, "NOME_CFOP", nome(c_, "SELECT DESCRICAO FROM CFOP WHERE CFOP = :C", {InteiroDoCampo(ds, "CFOP")}));
    // Wrapping the pointer in a QByteArray makes this compare the characters; comparing two char
    // pointers would compare addresses.
    const char *coluna = QByteArray(tabelaCst) == "CSTICMS" ? "CST_ICMS" : "CST";
    // Kept in a named variable so that the text behind constData() lives until the query has run.
    const QByteArray sql = QByteArray("SELECT DESCRICAO FROM ") + tabelaCst + " WHERE CODIGO = :C";
    DefinirCampo(ds, "NOME_CST", nome(c_, sql.constData(), {InteiroDoCampo(ds, coluna)}));
}

// Refreshes the cached state before reading, in case the working company has changed. The header
// must be opened before the items, whose calculated fields read it. When the company has no such
// invoice the number is replaced by 0, which opens the other datasets empty and leaves no rows of
// the previous invoice behind.
bool TDMEscrita_Entrada::Abrir(int numero)
{
    ufEmpresa_ = UfEmpresa();
    const bool achou = AbrirConsulta(SQL_ENTRADA, ENTRADA, {EmpresaAtual, numero});
    AbrirItens(achou ? numero : 0);
    AbrirEscrituracao(achou ? numero : 0);
    return achou;
}

void TDMEscrita_Entrada::AbrirItens(int numero)
{
    AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, numero});
    if (!ITEM.IsEmpty())
        ITEM.First();
}

// The pairs hold pointers because queries and datasets have to be opened in place. The five
// statements take the same two values, company then number, which is what lets one loop serve
// them.
void TDMEscrita_Entrada::AbrirEscrituracao(int numero)
{
    for (auto [q, ds] : {std::pair{&SQL_ICMS, &ICMS}, std::pair{&SQL_FEDERAL, &FEDERAL},
                         std::pair{&SQL_ACUMULADOR, &ACUMULADOR}, std::pair{&SQL_IPI, &IPI},
                         std::pair{&SQL_SUBSTITUICAO, &SUBSTITUICAO}})
        AbrirConsulta(*q, *ds, {EmpresaAtual, numero});
}
