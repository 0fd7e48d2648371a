// On the report fixture's two companies (tests/reports/support/report_db.h),
// what the fiscal books read: suppliers, customers,
// document models ("55", "01", "57"), CFOPs, transactions, and helpers that
// write inbound and outbound invoices with their bookkeeping rows.
#pragma once

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace semente_fiscal {

// Amounts are passed as text and go straight to Decimal, so no binary floating point comes between
// a test's figure and the database.
inline QVariant D(const char *v) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v))); }

// Runs one statement with named parameters. The keys of the map are the marker names without the
// colon: EMPRESA for :EMPRESA.
inline void executar(Connection &c, const QString &sql, const QVariantMap &p = {})
{
    Query q(&c);
    q.setSQL(sql);
    // Parameters are bound by name, so it does not matter that the map hands them out sorted by
    // key rather than in the order of the statement.
    for (auto it = p.constBegin(); it != p.constEnd(); ++it)
        q.setParam(it.key(), it.value());
    q.ExecSQL();
}

// These are the CODIGO values of the MODELO rows that cadastros writes, not the model numbers: an
// invoice of model "55" is stored with 1. Constants and rows have to change together.
constexpr int kModelo55 = 1, kModelo01 = 2, kModelo57 = 3;

// Writes the rows that the invoice defaults point to, such as supplier 20, customer 30,
// transaction 1 and the three models, so it belongs before any call to nota. The companies may
// already exist and are updated in place; the other rows are plain inserts, which a second call
// would try to insert again. Transaction 1 exists in both companies under different names, so a
// join that forgets the company brings the wrong one too.
inline void cadastros(Connection &c)
{
    // The statements are decoded as Latin-1, one character per byte, so keep them to plain ASCII:
    // an accented letter saved as UTF-8 would arrive as two characters.
    for (const char *sql : {
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, ENQUADRAMENTO, FONE, EMAIL) VALUES (1, 1, 0, 0, 7, "
             "'LOJA', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0, 'PR', "
             "'03 - LUCRO PRESUMIDO', '33334444', 'loja@teste.example') MATCHING (EMPRESA)",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF) VALUES (2, 0, 0, 0, 7, 'FILIAL', 'FILIAL LTDA', "
             "'11.444.777/0001-61', 'RUA B', 'CENTRO', '80.000-000', 0, 'PR') MATCHING (EMPRESA)",
             "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE, "
             "CATEGORIA) VALUES (1, 1, 'JOAO CONTADOR', 'PR-012345/O', 'RUA C', 'CENTRO', '80.000-000', 7, 41, "
             "'CONTADOR')",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE) "
             "VALUES (1, 20, 'ALFA DISTRIBUIDORA LTDA', 'ALFA', '2026-01-01', 'RUA D', 'CENTRO', '80.000-000', 7)",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE) "
             "VALUES (1, 21, 'BETA INDUSTRIA SA', 'BETA', '2026-01-01', 'RUA E', 'CENTRO', '80.000-000', 7)",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) VALUES "
             "(1, 30, 'J', 'GAMA', 'GAMA COMERCIO LTDA', 7, 'RUA F', 'CENTRO', '80.000-000')",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) VALUES "
             "(1, 31, 'J', 'DELTA', 'DELTA MERCADO LTDA', 7, 'RUA G', 'CENTRO', '80.000-000')",
             "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '55', 'NOTA FISCAL ELETRONICA')",
             "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (2, '01', 'NOTA FISCAL MODELO 1')",
             "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (3, '57', 'CONHECIMENTO DE TRANSPORTE')",
             "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO')",
             "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1403, 'COMPRA COM ST')",
             "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA DE MERCADORIA')",
             "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5405, 'ATACADO COM ST')",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 1, 'VENDA', 'S', "
             "'V')",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (2, 1, 'VENDA FILIAL', "
             "'S', 'V')",
         })
        executar(c, QString::fromLatin1(sql));
}

// An inbound invoice with defaults for what a test does not care about. Set at least numero and
// entrada: the issue date is derived from entrada, and an unset QDate stays invalid. The amounts
// are bare pointers, so pass literals or text that lives until nota has run.
struct NotaEntrada {
    int empresa = 1, numero = 0, fornecedor = 20, nf = 0, modelo = kModelo55, situacao = 0;
    QDate entrada;
    QString chave, propria = QStringLiteral("N");
    const char *total = "0", *base = "0", *icms = "0";
};

// Writes the invoice row alone; its bookkeeping rows need their own calls to escrita with the same
// company and number. The two overloads of nota are told apart by the struct, so name its type in
// the call: a braced list that fits both would be ambiguous.
inline void nota(Connection &c, const NotaEntrada &n)
{
    // The member situacao goes to SITUACAO_DOCUMENTO, while the column SITUACAO is fixed at 'S'.
    // An nf of 0 is replaced by 1000 + numero, so number 7 becomes document 1007. Issue is the day
    // before entry: an entry on 01/12 was issued on 30/11, which shows up a report that filters on
    // the wrong date.
    executar(c,
         QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, TRANSACAO, FORNECEDOR, NF, CHAVE, SITUACAO_DOCUMENTO, "
                        "SITUACAO, EMISSAO, ENTRADA, MODELO, SERIE, TOTAL, BASE_CALCULO_ICMS, ICMS, PROPRIA) VALUES "
                        "(:EMPRESA, :NUMERO, 1, :FORNECEDOR, :NF, :CHAVE, :SITUACAO, 'S', :EMISSAO, :ENTRADA, :MODELO, "
                        "'1', :TOTAL, :BASE, :ICMS, :PROPRIA)"),
         {{QStringLiteral("EMPRESA"), n.empresa},   {QStringLiteral("NUMERO"), n.numero},
          {QStringLiteral("FORNECEDOR"), n.fornecedor}, {QStringLiteral("NF"), n.nf ? n.nf : 1000 + n.numero},
          {QStringLiteral("CHAVE"), n.chave},       {QStringLiteral("SITUACAO"), n.situacao},
          {QStringLiteral("EMISSAO"), n.entrada.addDays(-1)}, {QStringLiteral("ENTRADA"), n.entrada},
          {QStringLiteral("MODELO"), n.modelo},     {QStringLiteral("TOTAL"), D(n.total)},
          {QStringLiteral("BASE"), D(n.base)},      {QStringLiteral("ICMS"), D(n.icms)},
          {QStringLiteral("PROPRIA"), n.propria}});
}

// a bookkeeping row: book value, base, rate, ICMS, exempt, other
inline void escrita(Connection &c, const char *tabela, int empresa, int numero, int sequencia, int cfop,
                    const char *contabil, const char *base = "0", const char *aliquota = "0", const char *icms = "0",
                    const char *isentas = "0", const char *outras = "0")
{
    // A table name cannot be a bound parameter, so it is put into the text by arg; the table
    // passed must have these columns. Nothing is calculated here: a base of "100" at a rate of
    // "18" needs its "18" of ICMS passed as well. An invoice with several CFOPs or rates takes one
    // call for each, with its own sequencia.
    executar(c,
         QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, "
                        "VALOR_ICMS, ISENTAS, OUTRAS) VALUES (:EMPRESA, :NUMERO, :SEQ, :CFOP, :VC, :BC, :AL, :IC, :IS, "
                        ":OU)")
             .arg(QString::fromLatin1(tabela)),
         {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("SEQ"), sequencia},
          {QStringLiteral("CFOP"), cfop},       {QStringLiteral("VC"), D(contabil)},  {QStringLiteral("BC"), D(base)},
          {QStringLiteral("AL"), D(aliquota)},  {QStringLiteral("IC"), D(icms)},      {QStringLiteral("IS"), D(isentas)},
          {QStringLiteral("OU"), D(outras)}});
}

// The defaults describe an invoice that is neither cancelled nor a return and has no cupom. Here
// the transaction can be chosen, which the inbound struct does not allow. emissao has no default
// and must be set; the amounts are bare pointers, as in the inbound struct.
struct NotaSaida {
    int empresa = 1, numero = 0, cliente = 30, nf = 0, modelo = kModelo55, situacao = 0, cupom = 0, status = 100;
    int transacao = 1;
    QDate emissao;
    QString cancelada = QStringLiteral("N"), devolucao = QStringLiteral("N"), chave;
    const char *total = "0", *base = "0", *icms = "0", *contabil = "0";
};

// The total and contabil of this row are stored as given and not compared with the rows from
// escrita, so a test that needs them to agree has to pass matching figures.
inline void nota(Connection &c, const NotaSaida &n)
{
    // An nf of 0 becomes 5000 + numero, so number 7 is document 5007 here and 1007 inbound, and a
    // report that mixes the two shows it. The issue date is stored unshifted. LACTO_DATA and
    // LACTO_HORA take the database's clock and change from run to run, so no expected text should
    // depend on them.
    executar(c,
         QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, "
                        "MODELO, SERIE, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CUPOM, "
                        "NFESTATUS, DEVOLUCAO, TOTAL, BASE_CALCULO_ICMS, ICMS, VALOR_CONTABIL, LACTO_USUARIO, "
                        "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:EMPRESA, :NUMERO, :TRANSACAO, :NF, :CHAVE, "
                        ":SITUACAO, :CANCELADA, :MODELO, '1', :EMISSAO, 0, :CLIENTE, 1, 1, '1', :CUPOM, :STATUS, "
                        ":DEVOLUCAO, :TOTAL, :BASE, :ICMS, :CONTABIL, 'U', 'T', CURRENT_DATE, CURRENT_TIME)"),
         {{QStringLiteral("EMPRESA"), n.empresa},     {QStringLiteral("NUMERO"), n.numero},
          {QStringLiteral("TRANSACAO"), n.transacao}, {QStringLiteral("NF"), n.nf ? n.nf : 5000 + n.numero},
          {QStringLiteral("CHAVE"), n.chave},         {QStringLiteral("SITUACAO"), n.situacao},
          {QStringLiteral("CANCELADA"), n.cancelada}, {QStringLiteral("MODELO"), n.modelo},
          {QStringLiteral("EMISSAO"), n.emissao},     {QStringLiteral("CLIENTE"), n.cliente},
          {QStringLiteral("CUPOM"), n.cupom},         {QStringLiteral("STATUS"), n.status},
          {QStringLiteral("DEVOLUCAO"), n.devolucao}, {QStringLiteral("TOTAL"), D(n.total)},
          {QStringLiteral("BASE"), D(n.base)},        {QStringLiteral("ICMS"), D(n.icms)},
          {QStringLiteral("CONTABIL"), D(n.contabil)}});
}

} // namespace semente_fiscal
