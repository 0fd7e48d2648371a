/*
 * Mirrors an outbound invoice into an inbound one for the same company. GerarDevolucao reads the
 * source invoice, checks the codes of the request and settles the tax codes, then does the writing
 * inside a transaction that may be repeated. The writing order follows the data: the supplier and
 * fiscal number feed the header, the header yields the entry number, and the lines and book rows
 * hang on that number. Refusals come back as a Resultado with a message and the field concerned.
 */
#include "customer_return.h"

#include "core/data/clientdataset.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/nfe_key.h"
#include "customers/customer_accounts.h"
#include "invoicing/fiscal_numbering.h"
#include "invoicing/query_rows.h"
#include "purchases/inbound/inbound_book_rows.h"
#include "purchases/inbound/inbound_returns.h"

namespace DevolucaoCliente {

namespace {

// The customer is an inner join, so an invoice without a customer row reads as not found. The city
// is a left join, so a customer without one still gets through, with a null state.
const char kSqlNota[] =
    "select N.CLIENTE, N.CHAVE, N.TRANSPORTADOR, N.TOTAL_PRODUTO, N.BASE_CALCULO_ICMS, N.BASE_CALCULO_PIS, "
    "N.BASE_CALCULO_COFINS, N.BASE_CALCULO_IPI, N.ICMS, N.PIS, N.COFINS, N.IPI, N.VALOR_CONTABIL, "
    "X.PESSOA, X.CPF, X.CNPJ, X.RAZAO, C.UF "
    "from NF_SAIDA N join CLIENTE X on X.CLIENTE = N.CLIENTE left join CIDADE C on C.CIDADE = X.CIDADE "
    "where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO";

const char kSqlEmpresa[] = "select E.ENQUADRAMENTO, C.UF from EMPRESA E left join CIDADE C on C.CIDADE = E.CIDADE "
                           "where E.EMPRESA = :EMPRESA";

// the outbound lines, as they are, the line's discount taken off its price
const char kSqlItens[] =
    "insert into NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
    "CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, "
    "BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_ST, BASE_CALCULO_IPI, VALOR, "
    "DESCONTO, TOTAL) "
    "select I.EMPRESA, :ENTRADA, I.ITEM, I.PRODUTO, I.QTD, I.ALIQUOTA, :CFOP, "
    "case when :SIMPLES = 1 then 900 else I.CST_ICMS end, I.CST_PIS, I.CST_COFINS, I.CST_IPI, I.ALIQUOTA_ICMS, "
    "I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.ALIQUOTA_IPI, I.ALIQUOTA_SUBSTITUICAO, I.BASE_CALCULO_ICMS, "
    "I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, I.BASE_CALCULO_ST, I.BASE_CALCULO_IPI, "
    "coalesce(I.VALOR, 0) - coalesce(I.DESCONTO, 0), 0, "
    "(coalesce(I.VALOR, 0) - coalesce(I.DESCONTO, 0)) * coalesce(I.QTD, 0) "
    "from NF_SAIDA_ITEM I where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO";

// Tells whether the query returns at least one row; the selected value itself is ignored.
bool existe(Connection &c, const QString &sql, LinhasConsulta::Parametros params)
{
    return !LinhasConsulta(c, sql, params).vazio();
}

// Runs one writing statement with parameters bound by name and passes on what ExecSQL returns,
// which GerarDevolucao reports as the number of lines copied.
int executar(Connection &c, const char *sql, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    Query q(&c);
    q.setSQL(QString::fromLatin1(sql));
    for (const auto &[nome, valor] : params)
        q.setParam(QString::fromLatin1(nome), valor);
    return q.ExecSQL();
}

// Leaves numeroEntrada at 0, which is what makes ok() false for the caller.
Resultado recusar(const QString &motivo, Campo campo)
{
    Resultado r;
    r.recusa = motivo;
    r.campo = campo;
    return r;
}

} // namespace

// Spaces and letter case are ignored: "sp " against "SP" gives 1202, "SP" against "RJ" gives 2202.
int CfopDevolucao(const QString &ufCliente, const QString &ufEmpresa)
{
    return ufCliente.trimmed().compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) == 0 ? 1202 : 2202;
}

// Just the first two characters of the trimmed regime matter: a value starting with "01" gives
// 900, and another leaves the outbound code as it was.
int CstDevolucao(int cstSaida, const QString &enquadramento)
{
    return enquadramento.trimmed().startsWith(QLatin1String("01")) ? 900 : cstSaida;
}

// The checks run in a fixed order and the first failure is the one reported, so a request with
// several bad codes is refused for one at a time.
Resultado GerarDevolucao(Connection &c, const Pedido &p)
{
    // the checks, before anything is written
    const LinhasConsulta nota(c, QString::fromLatin1(kSqlNota), {{"EMPRESA", p.empresa}, {"NUMERO", p.notaSaida}});
    if (nota.vazio())
        return recusar(QStringLiteral("Nota fiscal de saída não localizada !"), Campo::Numero);
    const QString pessoa = nota.t("PESSOA").toUpper();
    // The letter goes on to the supplier search together with both document numbers, so a value
    // other than F or J stops here. The message shows the stored value.
    if (pessoa != QLatin1String("F") && pessoa != QLatin1String("J"))
        return recusar(QStringLiteral("Cadastro do cliente errado tipo pessoa !\r") + nota.t("PESSOA"), Campo::Numero);
    // Transactions are looked up within the company, while payment plans and species are looked up
    // by code alone.
    if (!existe(c, QStringLiteral("select 1 from TRANSACAO where EMPRESA = :EMPRESA and TRANSACAO = :TRANSACAO"),
                {{"EMPRESA", p.empresa}, {"TRANSACAO", p.transacao}}))
        return recusar(QStringLiteral("Informe a transação !"), Campo::Transacao);
    if (!existe(c, QStringLiteral("select 1 from FORMAPGTO where FORMAPGTO = :FORMAPGTO"), {{"FORMAPGTO", p.formaPgto}}))
        return recusar(QStringLiteral("Informe a forma pagamento !"), Campo::FormaPgto);
    if (!existe(c, QStringLiteral("select 1 from ESPECIE where ESPECIE = :ESPECIE"), {{"ESPECIE", p.especie}}))
        return recusar(QStringLiteral("Informe a espécie !"), Campo::Especie);
    const LinhasConsulta empresa(c, QString::fromLatin1(kSqlEmpresa), {{"EMPRESA", p.empresa}});
    const int cfop = CfopDevolucao(nota.t("UF"), empresa.t("UF"));
    // Passing 0 as the outbound code means a result of 900 can come only from the regime. The flag
    // is then handed to the insert, which applies the same rule to each line in SQL.
    const bool simples = CstDevolucao(0, empresa.s("ENQUADRAMENTO")) == 900;

    try {
        // The lambda can run more than once, so the transaction scope and the result are created
        // inside it. Were r declared outside, a repeated attempt would carry over the notices and
        // flags of the abandoned one.
        return RepetirEmConflito(c, [&]() -> Resultado {
            TransactionScope ts(c);
            Resultado r;
            // the supplier that stands for the customer: found by its document, or made from the customer's row
            const QVariant existente =
                ContasCliente::FornecedorComDocumento(c, pessoa, nota.s("CPF"), nota.s("CNPJ"));
            if (existente.isNull()) {
                Query q(&c);
                q.setSQL(QStringLiteral("select * from CLIENTE where CLIENTE = :CLIENTE"));
                DataSetProvider provedor(&q);
                ClientDataSet cliente(&provedor);
                AbrirConsulta(q, cliente, {nota.i("CLIENTE")});
                r.fornecedor = int(ContasCliente::IncluirFornecedor(c, cliente, p.empresa));
                r.fornecedorNovo = true;
                // The notice is stored rather than shown because the supplier is not committed yet
                // and this attempt may still be dropped.
                r.avisos << QStringLiteral("Fornecedor Código :") + QString::number(r.fornecedor) + QStringLiteral("\r") +
                                nota.t("RAZAO") + QStringLiteral("\r Gerado com sucesso !");
            } else {
                r.fornecedor = int(dbvalue::toInt(existente));
            }

            r.nf = GerarSequenciaNF(c, p.empresa);
            // Leaving here skips the commit, so a supplier created a moment ago does not stay. The
            // refusal is a fresh Resultado and does not mention that supplier.
            if (r.nf <= 0)
                return recusar(QStringLiteral("Atenção: Numeração de nota fiscal não cadastrada para essa empresa !!!"),
                               Campo::Nenhum);

            DevolucaoEntrada d;
            d.fornecedor = r.fornecedor;
            d.nf = r.nf;
            d.transacao = p.transacao;
            d.formaPgto = p.formaPgto; // the plan asked for on the form
            d.especie = QString::number(p.especie);
            d.transportador = nota.i("TRANSPORTADOR");
            d.nfeRef = nota.t("CHAVE");
            // Totals and tax bases are copied from the outbound header, not added up again from
            // the lines.
            d.totalProdutos = nota.dec("TOTAL_PRODUTO");
            d.baseICMS = nota.dec("BASE_CALCULO_ICMS");
            d.basePIS = nota.dec("BASE_CALCULO_PIS");
            d.baseCOFINS = nota.dec("BASE_CALCULO_COFINS");
            d.baseIPI = nota.dec("BASE_CALCULO_IPI");
            d.icms = nota.dec("ICMS");
            d.pis = nota.dec("PIS");
            d.cofins = nota.dec("COFINS");
            d.ipi = nota.dec("IPI");
            d.total = nota.dec("VALOR_CONTABIL");
            r.numeroEntrada = IncluirNFEntradaDevolucao(c, p.empresa, d);

            // Clears whatever lines stand under the entry number, so the count and contents below
            // come from this copy alone.
            executar(c, "delete from NF_ENTRADA_ITEM where EMPRESA = :EMPRESA and NUMERO = :NUMERO",
                     {{"EMPRESA", p.empresa}, {"NUMERO", r.numeroEntrada}});
            // The price is stored net and the discount as zero. With VALOR 10.00, DESCONTO 1.50
            // and QTD 4, the new line has VALOR 8.50, DESCONTO 0 and TOTAL 34.00; a null in any of
            // the three counts as zero.
            r.itens = executar(c, kSqlItens,
                               {{"ENTRADA", r.numeroEntrada},
                                {"CFOP", cfop},
                                {"SIMPLES", simples ? 1 : 0},
                                {"EMPRESA", p.empresa},
                                {"NUMERO", p.notaSaida}});
            // Removed before being generated, so existing book rows for this entry are not
            // doubled; both steps come after the header and lines are in place.
            ExcluirEscrituracaoEntrada(c, p.empresa, r.numeroEntrada);
            GerarEscrituracaoEntrada(c, p.empresa, r.numeroEntrada);
            ts.commit();
            return r;
        });
    } catch (const ErroChaveNFe &e) {
        // An invoice key error becomes an ordinary refusal without a field. Other exceptions pass
        // through to the caller.
        return recusar(e.mensagem(), Campo::Nenhum);
    }
}

} // namespace DevolucaoCliente
