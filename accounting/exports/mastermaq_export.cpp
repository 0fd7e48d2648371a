/*
 * Turns database rows of one company into five fixed-width text files. Gerar opens the files one
 * after another and passes each to a writer, which runs its own query and fills one record per
 * output line by field name. The period limits the customers and the invoice lines; products and
 * inventory are read without it. Nothing is kept between writers except the connection, so they
 * agree with each other only as far as that connection shows them the same data.
 */
#include "mastermaq_export.h"

#include "export_rows.h"
#include "mastermaq_records.h"

#include "core/data/connection.h"
#include "core/utils/number_routines.h"

#include <vector>

using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Mastermaq {

namespace {

// EXISTS lists a customer once however many invoices it has in the period; a plain join to
// NF_SAIDA would repeat it. The join to CIDADE is an inner one, so a customer without a matching
// city row is not listed.
const char *const kClientes =
    "SELECT C.CLIENTE, C.PESSOA, C.CNPJ, C.CPF, C.RAZAO, C.ENDERECO, C.CEP, C.INSCRICAO, D.DESCRICAO AS NOME_CIDADE, "
    "D.UF FROM CLIENTE C JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE EXISTS (SELECT 1 FROM NF_SAIDA N WHERE N.CLIENTE = C.CLIENTE AND N.EMPRESA = :EMPRESA "
    "  AND N.EMISSAO BETWEEN :INICIO AND :FIM) "
    "ORDER BY C.CLIENTE";

// PRODUTO as second sort key keeps the order fixed between products that share a description.
const char *const kProdutos =
    "SELECT P.PRODUTO, P.DESCRICAO, P.MEDIDA, A.ICMS, P.BASE_CALCULO, P.IPI, P.ST, P.CODIGOBARRAS "
    "FROM PRODUTO P JOIN ALIQUOTA A ON A.ALIQUOTA = P.ALIQUOTA WHERE P.EMPRESA = :EMPRESA "
    "ORDER BY P.DESCRICAO, P.PRODUTO";

// the items by invoice, product and rate; the line total is summed here
const char *const kItens =
    "SELECT N.NUMERO, N.NF, N.EMISSAO, N.CFOP, N.SERIE, I.PRODUTO, P.MEDIDA, I.ALIQUOTA, I.QTD, I.VALOR, I.DESCONTO "
    "FROM NF_SAIDA N "
    "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, I.PRODUTO, I.ALIQUOTA, I.ITEM";

// Products with zero, negative or null stock are left out by ESTOQUE > 0. The quantity is the one
// PRODUTO holds when the query runs, with no date involved.
const char *const kInventario =
    "SELECT P.EMPRESA, P.PRODUTO, P.ESTOQUE, P.PRECO_COMPRA FROM PRODUTO P "
    "WHERE P.EMPRESA = :EMPRESA AND P.ATIVO = :ATIVO AND P.ESTOQUE > 0 ORDER BY P.PRODUTO";

QString ymd(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }

void gravarClientes(ArquivoSaida &arq, Connection &c, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, kClientes, empresa, p);
    // Colunas refers to the query and points at the current row, copying neither: q must outlive
    // it, and linha must be called before any column is read.
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        // a person its CPF, a firm its CNPJ; another kind nothing
        const QString pessoa = col.s("PESSOA").toUpper();
        const QString documento = pessoa == QLatin1String("F")   ? col.s("CPF")
                                  : pessoa == QLatin1String("J") ? col.s("CNPJ")
                                                                 : QString();
        arq.gravar(Cliente(), Cliente()
                                  .nova()
                                  .set("razao", col.s("RAZAO"))
                                  .set("endereco", col.s("ENDERECO"))
                                  .set("cidade", col.s("NOME_CIDADE"))
                                  .set("cep", col.s("CEP"))
                                  .set("uf", col.s("UF"))
                                  .set("documento", documento)
                                  .set("inscricao", col.s("INSCRICAO")));
    }
}

void gravarProdutos(ArquivoSaida &arq, Connection &c, int empresa)
{
    Query q(&c);
    Abrir(q, kProdutos, {{"EMPRESA", empresa}});
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        // Values padded by Direita go in through setComoEsta, the others through set. The mask
        // gives a base of 58.33 three decimals, six characters in all, so one space is needed to
        // fill its 7 places.
        arq.gravar(Produto(),
                   Produto()
                       .nova()
                       .setComoEsta("produto", Direita(col.s("PRODUTO"), 14, QLatin1Char(' ')))
                       .set("descricao", col.s("DESCRICAO"))
                       .set("medida", col.s("MEDIDA"))
                       .set("icms", Mascara(QStringLiteral("##0.00"), col.d("ICMS")))
                       .setComoEsta("base", Direita(Mascara(QStringLiteral("##0.000"), col.d("BASE_CALCULO")), 7, QLatin1Char(' ')))
                       .setComoEsta("ipi", Direita(Mascara(QStringLiteral("##0.00"), col.d("IPI")), 5, QLatin1Char(' ')))
                       .setComoEsta("st", Direita(col.s("ST"), 3))
                       .set("codigobarras", col.s("CODIGOBARRAS")));
    }
}

// Writes one line per invoice, product and rate, merging the item rows that share all three. It
// compares neighbouring rows only, so it relies on the ORDER BY of kItens: without that order a
// group would split into several lines.
void gravarSaidas(ArquivoSaida &arq, Connection &c, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, kItens, empresa, p);
    Colunas col(q);
    const std::vector<Row> &linhas = q.rows();
    for (size_t i = 0; i < linhas.size();) {
        col.linha(linhas[i]);
        const QString numero = col.s("NUMERO"), produto = col.s("PRODUTO"), aliquota = col.s("ALIQUOTA");
        Decimal soma;
        size_t j = i;
        for (; j < linhas.size(); ++j) {
            col.linha(linhas[j]);
            if (col.s("NUMERO") != numero || col.s("PRODUTO") != produto || col.s("ALIQUOTA") != aliquota)
                break;
            // The discount is taken per unit, before the quantity: 2 units at 10.00 less 1.00 give
            // 18.00, and a second row of 1 unit at 5.00 with no discount brings the group to
            // 23.00.
            soma += (col.d("VALOR") - col.d("DESCONTO")) * col.d("QTD");
        }
        // The scan left col on the row that ended the group, which may belong to the next invoice;
        // go back to the group's first row before reading NF, EMISSAO and the rest.
        col.linha(linhas[i]);
        // The first row always matches itself, so j is at least i + 1 and the outer loop moves
        // forward.
        i = j;
        const QString total = TextoNumero(soma), nf = col.s("NF");
        const QString emissao = col.data("EMISSAO").toString(QStringLiteral("dd/MM/yyyy"));
        arq.gravar(Saida(), Saida()
                                .nova()
                                .setComoEsta("nf", Direita(nf, 8))
                                .setComoEsta("nf2", Direita(nf, 6))
                                .setComoEsta("nf3", Direita(nf, 8))
                                .setComoEsta("medida", Direita(col.s("MEDIDA"), 2))
                                .set("emissao", emissao)
                                .set("emissao2", emissao)
                                .setComoEsta("cfop", Direita(col.s("CFOP"), 5))
                                .setComoEsta("produto", Direita(produto, 10))
                                .setComoEsta("serie", Direita(col.s("SERIE"), 3))
                                .setComoEsta("total1", Direita(total, 13))
                                .setComoEsta("total2", Direita(total, 13))
                                .setComoEsta("total3", Direita(total, 13))
                                .setComoEsta("total4", Direita(total, 2))
                                .setComoEsta("total5", Direita(total, 1))
                                .setComoEsta("total6", Direita(total, 8))
                                .setComoEsta("total7", Direita(total, 13)));
    }
}

void gravarInventario(ArquivoSaida &arq, Connection &c, int empresa)
{
    Query q(&c);
    Abrir(q, kInventario, {{"EMPRESA", empresa}, {"ATIVO", QStringLiteral("S")}});
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        const Decimal estoque = col.d("ESTOQUE"), preco = col.d("PRECO_COMPRA");
        // The total multiplies the stored price and stock, not their formatted texts, so
        // formatting does not feed into it: 3 units at 2.50 give 7.50.
        arq.gravar(Inventario(), Inventario()
                                     .nova()
                                     .setComoEsta("empresa", Direita(col.s("EMPRESA"), 2))
                                     .setComoEsta("produto", Direita(col.s("PRODUTO"), 14))
                                     .setComoEsta("estoque", Direita(TextoNumero(estoque), 16))
                                     .setComoEsta("preco", Direita(TextoNumero(preco), 16))
                                     .setComoEsta("total", Direita(TextoNumero(preco * estoque), 13)));
    }
}

} // namespace

// Gerar opens these by position, 0 to 4, so a name added or moved here needs the same change in
// its abrir calls.
QStringList Arquivos()
{
    return {QStringLiteral("periodo.txt"), QStringLiteral("cliente.txt"), QStringLiteral("produto.txt"),
            QStringLiteral("saida.txt"), QStringLiteral("inventario.txt")};
}

// Two 8-character dates with nothing between them: 1 to 31 March 2024 gives "2024030120240331".
QString LinhaPeriodo(const Periodo &periodo)
{
    return RegistroPeriodo().escrever(
        RegistroPeriodo().nova().set("inicio", ymd(periodo.inicio)).set("fim", ymd(periodo.fim)));
}

QStringList Gerar(Connection &c, int empresa, const Periodo &periodo, const QString &pasta)
{
    ArquivosDaExportacao arquivos(pasta, Arquivos());
    // Each file is filled before the next is opened, because gravar blames the last one opened for
    // a value that does not fit. The line length comes from the same record the writer uses, so
    // the two cannot drift apart.
    return arquivos.gravar([&](ArquivosDaExportacao &a) {
        a.abrir(0, RegistroPeriodo().comprimento()).gravar(LinhaPeriodo(periodo));
        gravarClientes(a.abrir(1, Cliente().comprimento()), c, empresa, periodo);
        gravarProdutos(a.abrir(2, Produto().comprimento()), c, empresa);
        gravarSaidas(a.abrir(3, Saida().comprimento()), c, empresa, periodo);
        gravarInventario(a.abrir(4, Inventario().comprimento()), c, empresa);
    });
}

} // namespace Mastermaq
