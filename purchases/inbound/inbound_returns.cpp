/*
 * Creates the documents that follow from an inbound invoice: an own-issued return entry, an
 * outbound return to the supplier, an outbound transfer and a purchase order. The last three share
 * one path: numaTransacao opens the transaction, travarNota locks and reads the inbound header,
 * and a document made earlier is reported instead of being made again. Otherwise new numbers are
 * taken, header and lines are copied, and the new number is written back to the inbound invoice,
 * which is how the next call finds it. The return entry stands apart, writing a new inbound header
 * from values its caller supplies.
 */
#include "inbound_returns.h"

#include "inbound_book_rows.h"
#include "inbound_rules.h"

#include "invoicing/access_key.h"
#include "invoicing/fiscal_numbering.h"
#include "invoicing/invoice_book_rows.h"
#include "purchases/orders/purchase_order_approval.h"
#include "purchases/partners/supplier_copy.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <QDate>
#include <QTime>

#include <optional>

using namespace sql_nomeado;

namespace
{

// the issuer of the company's own NF-e
struct Emitente {
    QString uf, cnpj;
};

// Takes the state from the company's city and falls back on the one stored with the company. An
// unknown company gives an Emitente with both texts empty, which goes on to the key routine as it
// is.
Emitente emitente(Connection &c, int empresa)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT COALESCE(C.UF, E.UF) AS UF, E.CNPJ FROM EMPRESA E "
                                  "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    if (q->IsEmpty())
        return {};
    return {texto(*q, "UF").toUpper(), texto(*q, "CNPJ")};
}

} // namespace

// An NF-e key contains the issuer's state and CNPJ, the month of issue, the model, the series and
// the number. The date and series given here must therefore be the ones stored in the invoice row;
// the callers in this file pass series 1 and the same day they write as EMISSAO.
QString ChaveEmissaoPropria(Connection &c, int empresa, long long nf, const QDate &emissao, const QString &serie)
{
    const Emitente e = emitente(c, empresa);
    return ChaveAcessoDaNota(QString(), std::nullopt, {e.uf, e.cnpj, kModeloNFe, emissao, serie, nf});
}

// Writes only the header of the return; no items are inserted here. Date and time are read once,
// before the repeatable part, so the day within the key and the day in the row agree even if the
// insert is repeated after midnight.
int IncluirNFEntradaDevolucao(Connection &c, int empresa, const DevolucaoEntrada &d)
{
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    // the key is made before anything is written: a company that cannot
    // issue one refuses the return whole
    const QString chave = ChaveEmissaoPropria(c, empresa, d.nf, hoje, QStringLiteral("1"));
    const int numero = RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        // A Firebird generator is not rolled back with the transaction, so a repeated attempt gets
        // a new number and the earlier one stays unused. The key does not depend on this number,
        // only on d.nf.
        const int n = int(ProximoValorGerador(c, QStringLiteral("GEN_NUMERO_ENTRADA")));
        // HOJE fills the issue date, the entry date and the entry log alike. SERIE is a literal
        // '1' and has to match the series used for the key above. The log time is rebuilt from
        // hour, minute and second, which drops the milliseconds.
        executar(
            c,
            QStringLiteral(
                "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, CHAVE, FINALIDADE_EMISSAO, NFEREF, PROPRIA, COMPRA, "
                "TRANSACAO, FORNECEDOR, MODELO, SERIE, SITUACAO_DOCUMENTO, EMISSAO, ENTRADA, FORMAPGTO, ESPECIE, "
                "TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTOS, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
                "BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_SUBSTITUICAO, ICMS, PIS, COFINS, IPI, "
                "ICMS_SUBSTITUICAO, TOTAL, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, MENSAGEMADICIONAL) "
                "VALUES (:EMPRESA, :NUMERO, :NF, :CHAVE, :FINALIDADE, :NFEREF, 'S', 0, :TRANSACAO, :FORNECEDOR, "
                ":MODELO, '1', 0, :HOJE, :HOJE, :FORMAPGTO, :ESPECIE, :TRANSPORTADOR, '9', :PRODUTOS, :BASEICMS, "
                ":BASEPIS, :BASECOFINS, :BASEIPI, :BASEST, :ICMS, :PIS, :COFINS, :IPI, :ST, :TOTAL, :USUARIO, "
                ":TERMINAL, :HOJE, :AGORA, :MENSAGEM)"),
            {{"EMPRESA", empresa},
             {"NUMERO", n},
             {"NF", d.nf},
             {"CHAVE", chave},
             {"FINALIDADE", QStringLiteral("4= Devolução/Retorno")},
             {"NFEREF", d.nfeRef.trimmed().left(44)},
             {"TRANSACAO", d.transacao},
             {"FORNECEDOR", d.fornecedor},
             {"MODELO", kModeloNFe},
             {"HOJE", hoje},
             {"FORMAPGTO", d.formaPgto},
             {"ESPECIE", d.especie.left(10)},
             {"TRANSPORTADOR", d.transportador},
             {"PRODUTOS", dec(d.totalProdutos)},
             {"BASEICMS", dec(d.baseICMS)},
             {"BASEPIS", dec(d.basePIS)},
             {"BASECOFINS", dec(d.baseCOFINS)},
             {"BASEIPI", dec(d.baseIPI)},
             {"BASEST", dec(d.baseST)},
             {"ICMS", dec(d.icms)},
             {"PIS", dec(d.pis)},
             {"COFINS", dec(d.cofins)},
             {"IPI", dec(d.ipi)},
             {"ST", dec(d.st)},
             {"TOTAL", dec(d.total)},
             {"USUARIO", UsuarioAtual.left(30)},
             {"TERMINAL", NomeTerminal.left(30)},
             {"AGORA", QTime(agora.hour(), agora.minute(), agora.second())},
             {"MENSAGEM", QStringLiteral("Devolucao referente NFe - ") + d.nfeRef.trimmed() +
                              QStringLiteral("\rEmissao Propria")}});
        ts.commit();
        return n;
    });
    // Set only after the commit, so a failed insert leaves the shared number on the previous
    // invoice. The import form takes its inbound number from this variable.
    NumeroNFEntrada = numero;
    return numero;
}

// ------------------------------------------------ documents made from an invoice

namespace
{

// Fills in the message alone; ok keeps its default, which numaTransacao reads to decide on the
// commit.
DocumentoGerado recusado(QStringList mensagem)
{
    DocumentoGerado r;
    r.mensagem = std::move(mensagem);
    return r;
}

// What the three generators need from the inbound header. compra, devolucao and transferencia hold
// the numbers of documents already made from it, with 0 for none; existe = false means the invoice
// was not found and the rest is not to be used.
struct NotaOrigem {
    bool existe = false;
    int fornecedor = 0, compra = 0, devolucao = 0, transferencia = 0, transacao = 0, formapgto = 0;
    int transportador = 0;
    long long nf = 0;
    QString chave, ufFornecedor, ufEmpresa, enquadramento;
    QDate emissao;
    Decimal total;
};

// the inbound header's lock, first, and what the documents read of it
NotaOrigem travarNota(Connection &c, int empresa, int numero)
{
    NotaOrigem n;
    // Locking before reading is what prevents duplicates: a second request for the same invoice
    // reads the header only once it has the lock, and then sees the document number the first one
    // stored.
    if (!TravarNotaEntrada(c, empresa, numero))
        return n;
    // Left joins keep the invoice readable when its supplier or a city is missing; the states are
    // then simply absent. The company's state prefers that of its city, as in emitente.
    auto q = abrir(c,
                   QStringLiteral("SELECT N.FORNECEDOR, N.COMPRA, N.NF_SAIDA_DEVOLUCAO, N.NF_SAIDA_TRANSFERENCIA, "
                                  "N.TRANSACAO, N.FORMAPGTO, N.TRANSPORTADOR, N.NF, N.CHAVE, N.EMISSAO, N.TOTAL, "
                                  "UF.UF AS UF_FORNECEDOR, COALESCE(UE.UF, E.UF) AS UF_EMPRESA, E.ENQUADRAMENTO "
                                  "FROM NF_ENTRADA N LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
                                  "LEFT JOIN CIDADE UF ON UF.CIDADE = F.CIDADE "
                                  "LEFT JOIN EMPRESA E ON E.EMPRESA = N.EMPRESA "
                                  "LEFT JOIN CIDADE UE ON UE.CIDADE = E.CIDADE "
                                  "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return n;
    n.existe = true;
    n.fornecedor = inteiro(*q, "FORNECEDOR");
    n.compra = inteiro(*q, "COMPRA");
    n.devolucao = inteiro(*q, "NF_SAIDA_DEVOLUCAO");
    n.transferencia = inteiro(*q, "NF_SAIDA_TRANSFERENCIA");
    n.transacao = inteiro(*q, "TRANSACAO");
    n.formapgto = inteiro(*q, "FORMAPGTO");
    n.transportador = inteiro(*q, "TRANSPORTADOR");
    n.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    n.chave = texto(*q, "CHAVE");
    n.emissao = q->value(QStringLiteral("EMISSAO"), 0).toDate();
    n.total = decimal(*q, "TOTAL");
    n.ufFornecedor = texto(*q, "UF_FORNECEDOR").toUpper();
    n.ufEmpresa = texto(*q, "UF_EMPRESA").toUpper();
    n.enquadramento = texto(*q, "ENQUADRAMENTO");
    return n;
}

// an outbound document made earlier, when it still exists
std::optional<DocumentoGerado> jaGerada(Connection &c, int empresa, int saida, const QString &oQue)
{
    // A number of 0 means that no document was ever noted on the invoice, so no query is needed.
    if (saida == 0)
        return std::nullopt;
    auto q = abrir(c, QStringLiteral("SELECT NF FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", saida}});
    // The number was noted but the outbound invoice has since been removed. The caller then makes
    // a new one, and anotarSaida replaces the old number.
    if (q->IsEmpty())
        return std::nullopt;
    // An existing document counts as success: ok lets the transaction end with a commit, although
    // nothing was written, and existente lets the caller tell it from a new one.
    DocumentoGerado r;
    r.ok = true;
    r.existente = true;
    r.numero = saida;
    r.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    r.mensagem = {QStringLiteral("%1 desta nota fiscal já foi gerada: lançamento saída %2 (nota fiscal %3).")
                      .arg(oQue)
                      .arg(saida)
                      .arg(r.nf)};
    return r;
}

// the supplier's customer: found by its document, else copied from the supplier now
long long clienteDoFornecedor(Connection &c, int empresa, int fornecedor, QStringList &avisos)
{
    ::Query sql(&c);
    // The whole supplier row is read because the same dataset is handed to IncluirCliente as the
    // source of the copy.
    sql.setSQL(QStringLiteral("SELECT * FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"));
    DataSetProvider dsp(&sql);
    ClientDataSet f(&dsp);
    AbrirConsulta(sql, f, {fornecedor});
    // 0 stands for a supplier that does not exist; GerarDevolucaoFornecedor turns it into a
    // refusal.
    if (f.IsEmpty())
        return 0;
    const auto campo = [&](const char *n) { return f.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    // Searching by document first keeps a second return to the same supplier from creating the
    // customer twice. Person type, CNPJ and CPF are all passed, trimmed, because the supplier may
    // be a company or a person.
    const QVariant existente = CopiaFornecedor::ClienteComDocumento(c, campo("PESSOA"), campo("CNPJ"), campo("CPF"));
    if (!dbvalue::isNull(existente))
        return dbvalue::toInt(existente);
    // The copy is made on the connection whose transaction the caller has open, and its warnings
    // are added to the caller's list so that they reach the final result.
    CopiaFornecedor::Copia copia = CopiaFornecedor::IncluirCliente(c, f, empresa);
    avisos << copia.avisos;
    return copia.codigo;
}

// the number and fiscal number of a new outbound invoice, and its key
struct NumerosSaida {
    int numero = 0;
    long long nf = 0;
    QString chave;
};
// Takes the fiscal number first and stops if the company has no sequence for it, before a launch
// number is used up. hoje goes into the key, so it has to be the day that inserirSaida stores as
// EMISSAO; both generators use quem.hoje for the two.
std::optional<NumerosSaida> numerosSaida(Connection &c, int empresa, const QDate &hoje)
{
    NumerosSaida n;
    n.nf = GerarSequenciaNF(c, empresa);
    if (n.nf == 0)
        return std::nullopt;
    n.numero = int(LancamentoNFSaida(c));
    n.chave = ChaveEmissaoPropria(c, empresa, n.nf, hoje, QStringLiteral("1"));
    return n;
}

const QString kSemNumeracao = QStringLiteral("A empresa não tem a sequência de número de nota fiscal cadastrada !");

// The outbound header copied from the inbound one; the values that differ
// between a return and a transfer are bound.
void inserirSaida(Connection &c, int empresa, int numero, const NumerosSaida &s, const QVariantList &proprios,
                  const AutorCompra &quem)
{
    // The copy happens inside the database as an INSERT from a SELECT, so amounts pass over
    // without conversion. proprios is read by position: transaction, purpose, referenced key,
    // customer, carrier and message. QList::value gives an invalid QVariant for a missing position
    // and does not fail, so a list that is too short would go unnoticed here. VALOR_CONTABIL falls
    // back on TOTAL when the inbound invoice has none.
    auto q = preparar(
        c,
        QStringLiteral(
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, NF, CHAVE, ROMANEIO, SITUACAO_DOCUMENTO, MODELO, SERIE, EMISSAO, "
            "FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, BASE_CALCULO_ICMS, ICMS, BASE_CALCULO_SUBSTITUICAO, "
            "ICMS_SUBSTITUICAO, BASE_CALCULO_IPI, IPI, BASE_CALCULO_PIS, PIS, BASE_CALCULO_COFINS, COFINS, "
            "QUANTIDADE, PESOBRUTO, PESOLIQUIDO, VALOR_CONTABIL, FRETE_TIPO, TIPO_FRETE, FRETE_CONTA, FRETE, SEGURO, "
            "DESPESAS, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, TRANSACAO, FINALIDADE_EMISSAO, NFEREF, "
            "CLIENTE, TRANSPORTADOR, MENSAGEMADICIONAL) "
            "SELECT N.EMPRESA, :SAIDA, :NF, :CHAVE, 0, 0, :MODELO, '1', :HOJE, COALESCE(N.FORMAPGTO, 0), "
            "N.TOTAL_PRODUTOS, N.DESCONTO, N.TOTAL, N.BASE_CALCULO_ICMS, N.ICMS, N.BASE_CALCULO_SUBSTITUICAO, "
            "N.ICMS_SUBSTITUICAO, N.BASE_CALCULO_IPI, N.IPI, N.BASE_CALCULO_PIS, N.PIS, N.BASE_CALCULO_COFINS, "
            "N.COFINS, N.QUANTIDADE, N.PESOBRUTO, N.PESOLIQUIDO, COALESCE(N.VALOR_CONTABIL, N.TOTAL), '9', '9', '9', "
            "0, 0, 0, :USUARIO, :TERMINAL, :HOJE, :AGORA, :TRANSACAO, :FINALIDADE, :NFEREF, :CLIENTE, "
            ":TRANSPORTADOR, :MENSAGEM FROM NF_ENTRADA N WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO"),
        {{"SAIDA", s.numero},
         {"NF", s.nf},
         {"CHAVE", s.chave},
         {"MODELO", kModeloNFe},
         {"HOJE", quem.hoje},
         {"USUARIO", quem.usuario.left(30)},
         {"TERMINAL", quem.terminal.left(30)},
         {"AGORA", QTime(quem.agora.hour(), quem.agora.minute(), quem.agora.second())},
         {"TRANSACAO", proprios.value(0)},
         {"FINALIDADE", proprios.value(1)},
         {"NFEREF", proprios.value(2)},
         {"CLIENTE", proprios.value(3)},
         {"TRANSPORTADOR", proprios.value(4)},
         {"MENSAGEM", proprios.value(5)},
         {"EMPRESA", empresa},
         {"NUMERO", numero}});
    q->ExecSQL();
}

// One inbound line in the form both outbound generators and the purchase order use. It has no
// substitution fields, in keeping with the zeros that insercaoItemSaida writes for them.
struct LinhaOrigem {
    int item = 0, produto = 0, aliquota = 0, cfop = 0, cstIcms = 0, cstPis = 0, cstCofins = 0, cstIpi = 0;
    Decimal qtd, valor, desconto, total, aliquotaIcms, aliquotaPis, aliquotaCofins, aliquotaIpi;
    Decimal baseIcms, basePis, baseCofins, baseIpi;
};

// Reads all the lines into memory before the caller begins to insert, in item order, which
// GerarCompra relies on for its own numbering.
std::vector<LinhaOrigem> linhasDaNota(Connection &c, int empresa, int numero)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT ITEM, PRODUTO, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, QTD, "
                                  "VALOR, DESCONTO, TOTAL, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
                                  "BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI "
                                  "FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    // Pairs each column with the member that receives it. A new field needs an entry here as well
    // as in the SELECT and in LinhaOrigem.
    return LinhasDaLeitura<LinhaOrigem>(*q, {
        {"ITEM", &LinhaOrigem::item},
        {"PRODUTO", &LinhaOrigem::produto},
        {"ALIQUOTA", &LinhaOrigem::aliquota},
        {"CFOP", &LinhaOrigem::cfop},
        {"CST_ICMS", &LinhaOrigem::cstIcms},
        {"CST_PIS", &LinhaOrigem::cstPis},
        {"CST_COFINS", &LinhaOrigem::cstCofins},
        {"CST_IPI", &LinhaOrigem::cstIpi},
        {"QTD", &LinhaOrigem::qtd},
        {"VALOR", &LinhaOrigem::valor},
        {"DESCONTO", &LinhaOrigem::desconto},
        {"TOTAL", &LinhaOrigem::total},
        {"ALIQUOTA_ICMS", &LinhaOrigem::aliquotaIcms},
        {"ALIQUOTA_PIS", &LinhaOrigem::aliquotaPis},
        {"ALIQUOTA_COFINS", &LinhaOrigem::aliquotaCofins},
        {"ALIQUOTA_IPI", &LinhaOrigem::aliquotaIpi},
        {"BASE_CALCULO_ICMS", &LinhaOrigem::baseIcms},
        {"BASE_CALCULO_PIS", &LinhaOrigem::basePis},
        {"BASE_CALCULO_COFINS", &LinhaOrigem::baseCofins},
        {"BASE_CALCULO_IPI", &LinhaOrigem::baseIpi}});
}

// Returns the connection's prepared statement, which both callers then execute once per line. It
// takes 22 values by position, so a change of the column list must be followed in the ExecSQL call
// of the return and in that of the transfer. The substitution rate and base are fixed at 0.
Query &insercaoItemSaida(Connection &c)
{
    return c.prepared(QStringLiteral(
        "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, "
        "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
        "ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, "
        "BASE_CALCULO_ST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0)"));
}

// Stores the new outbound number on the inbound invoice, where jaGerada looks for it on the next
// call. A column name cannot be bound as a parameter and is put into the text itself, so coluna
// has to be a constant from the code, as in both calls here; the values are bound.
void anotarSaida(Connection &c, int empresa, int numero, const char *coluna, int saida)
{
    executar(c,
             QStringLiteral("UPDATE NF_ENTRADA SET %1 = :SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                 .arg(QString::fromLatin1(coluna)),
             {{"SAIDA", saida}, {"EMPRESA", empresa}, {"NUMERO", numero}});
}

// Runs an operation in a transaction of its own, to be repeated on a conflict. The operation
// signals through ok whether its work is to be kept: a refusal returns with its message but
// without a commit, so nothing written before the refusal is confirmed. As it may run more than
// once, it should change nothing outside the database.
template <typename F> DocumentoGerado numaTransacao(Connection &c, F &&operacao)
{
    return RepetirEmConflito(c, [&]() -> DocumentoGerado {
        TransactionScope ts(c);
        DocumentoGerado r = operacao();
        if (r.ok)
            ts.commit();
        return r;
    });
}

// Builds the success result of an outbound document; the empty second entry leaves a blank line in
// the message. It is created before the commit, which numaTransacao makes after seeing ok.
// Warnings are not filled in here.
DocumentoGerado documentoFeito(const NumerosSaida &s)
{
    DocumentoGerado r;
    r.ok = true;
    r.numero = s.numero;
    r.nf = s.nf;
    r.mensagem = {QStringLiteral("Foi gerada o lançamento saída :%1").arg(s.numero), QString(),
                  QStringLiteral("Altere o a transação !!!")};
    return r;
}

} // namespace

// Makes the outbound return of the whole invoice: every line goes back with its quantity, values,
// rates and bases as received, while the CFOP and the ICMS code are derived anew for an own-issued
// document.
DocumentoGerado GerarDevolucaoFornecedor(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> DocumentoGerado {
        const NotaOrigem n = travarNota(c, empresa, numero);
        if (!n.existe)
            return recusado({QStringLiteral("Nota fiscal de entrada não encontrada !!!")});
        if (auto feita = jaGerada(c, empresa, n.devolucao, QStringLiteral("A devolução")))
            return *feita;
        DocumentoGerado r;
        // The customer is settled before any number is drawn, so a missing supplier costs no
        // fiscal number. r serves only to gather the warnings of this step.
        const long long cliente = clienteDoFornecedor(c, empresa, n.fornecedor, r.avisos);
        if (cliente == 0)
            return recusado({QStringLiteral("Fornecedor não encontrado !!!")});
        const auto s = numerosSaida(c, empresa, quem.hoje);
        if (!s)
            return recusado({kSemNumeracao});
        // The purpose marks a return and NFEREF carries the key of the supplier's invoice, cut to
        // the 44 characters of an NF-e key. The order of this list is the one inserirSaida reads.
        inserirSaida(c, empresa, numero, *s,
                     {n.transacao, kFinalidadeDevolucao, n.chave.left(44), cliente, n.transportador,
                      QStringLiteral("Devolucao Ref. NFe %1").arg(n.nf)},
                     quem);
        Query &item = insercaoItemSaida(c);
        // Depends only on the supplier's and the company's state, so one code serves all the
        // lines; the ICMS code is worked out line by line, from the company's regime and the code
        // on the inbound line.
        const int cfop = CfopDevolucaoFornecedor(n.ufFornecedor, n.ufEmpresa);
        for (const LinhaOrigem &l : linhasDaNota(c, empresa, numero))
            item.ExecSQL({empresa, s->numero, l.item, l.produto, dec(l.qtd), dec(l.valor), dec(l.desconto),
                          dec(l.total), l.aliquota, cfop, CstIcmsEmissaoPropria(n.enquadramento, l.cstIcms), l.cstPis,
                          l.cstCofins, l.cstIpi, dec(l.aliquotaIcms), dec(l.aliquotaPis), dec(l.aliquotaCofins),
                          dec(l.aliquotaIpi), dec(l.baseIcms), dec(l.basePis), dec(l.baseCofins), dec(l.baseIpi)});
        anotarSaida(c, empresa, numero, "NF_SAIDA_DEVOLUCAO", s->numero);
        DocumentoGerado feito = documentoFeito(*s);
        // documentoFeito starts from an empty result, so the warnings of the customer copy would
        // be lost without this line.
        feito.avisos = r.avisos;
        return feito;
    });
}

// Differs from the return in its sources: customer, carrier, transaction, CFOP and most rates come
// from the company's transfer parameters. The second half of the parameter query yields its row of
// constants only when the company has none of its own, so there is always a row to read and no
// check for an empty result is needed.
DocumentoGerado GerarTransferencia(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> DocumentoGerado {
        const NotaOrigem n = travarNota(c, empresa, numero);
        if (!n.existe)
            return recusado({QStringLiteral("Nota fiscal de entrada não encontrada !!!")});
        if (auto feita = jaGerada(c, empresa, n.transferencia, QStringLiteral("A transferência")))
            return *feita;
        // the company's parameters; a company without its row transfers with
        // the values every transfer had before they were parameters
        auto p = abrir(c,
                       QStringLiteral("SELECT TRANSACAO, CLIENTE, TRANSPORTADOR, ALIQUOTA, CFOP, CST_PIS, CST_COFINS, "
                                      "CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS FROM "
                                      "PARAMETRO_TRANSFERENCIA WHERE EMPRESA = :EMPRESA UNION ALL SELECT 4, 1, 1, 2, "
                                      "5152, 1, 1, 99, 17.5, 0.65, 3 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM "
                                      "PARAMETRO_TRANSFERENCIA WHERE EMPRESA = :EMPRESA)"),
                       {{"EMPRESA", empresa}});
        const auto s = numerosSaida(c, empresa, quem.hoje);
        if (!s)
            return recusado({kSemNumeracao});
        // A transfer is issued with the normal purpose and refers to no earlier invoice, hence the
        // empty texts for the reference and the message.
        inserirSaida(c, empresa, numero, *s,
                     {inteiro(*p, "TRANSACAO"), kFinalidadeNormal, QString(), inteiro(*p, "CLIENTE"),
                      inteiro(*p, "TRANSPORTADOR"), QString()},
                     quem);
        Query &item = insercaoItemSaida(c);
        // The line total serves as the base of ICMS, PIS and COFINS alike, and IPI gets a default
        // Decimal for both rate and base. The unit value is rounded to four places, half to even:
        // 1.23445 becomes 1.2344 and 1.23455 becomes 1.2346.
        for (const LinhaOrigem &l : linhasDaNota(c, empresa, numero))
            item.ExecSQL({empresa, s->numero, l.item, l.produto, dec(l.qtd), dec(l.valor.roundHalfEven(4)),
                          dec(l.desconto), dec(l.total), inteiro(*p, "ALIQUOTA"), inteiro(*p, "CFOP"),
                          CstIcmsEmissaoPropria(n.enquadramento, l.cstIcms), inteiro(*p, "CST_PIS"),
                          inteiro(*p, "CST_COFINS"), inteiro(*p, "CST_IPI"), dec(decimal(*p, "ALIQUOTA_ICMS")),
                          dec(decimal(*p, "ALIQUOTA_PIS")), dec(decimal(*p, "ALIQUOTA_COFINS")), dec(Decimal()),
                          dec(l.total), dec(l.total), dec(l.total), dec(Decimal())});
        // Placed after the header and all lines are inserted, since it works on the outbound
        // invoice by its number. The return to the supplier has no such step.
        GerarEscrituracaoSaida(c, empresa, s->numero);
        anotarSaida(c, empresa, numero, "NF_SAIDA_TRANSFERENCIA", s->numero);
        return documentoFeito(*s);
    });
}

// Turns the invoice into a purchase order that is already recorded as received, with the
// quantities and amounts of the inbound lines.
DocumentoGerado GerarCompra(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> DocumentoGerado {
        const NotaOrigem n = travarNota(c, empresa, numero);
        if (!n.existe)
            return recusado({QStringLiteral("Nota fiscal de entrada não encontrada !!!")});
        // A stored order number counts only while the order still exists. If it was deleted, a new
        // order is made and its number replaces the old one at the end.
        if (n.compra != 0 && !abrir(c, QStringLiteral("SELECT 1 FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :C"),
                                    {{"EMPRESA", empresa}, {"C", n.compra}})
                                  ->IsEmpty()) {
            DocumentoGerado r;
            r.ok = true;
            r.existente = true;
            r.numero = n.compra;
            r.mensagem = {QStringLiteral("Essa nota fiscal já tem a ordem de compra %1 !!!").arg(n.compra)};
            return r;
        }
        const int compra = int(ProximoValorGerador(c, QStringLiteral("GEN_COMPRA")));
        // The invoice's issue date serves as both order date and arrival date, and the forecast
        // lies 30 days later: an issue on 10 March gives 9 April. The invoice total goes into
        // TOTAL_PRODUTO and TOTAL alike, which agrees with discount, freight, insurance and the
        // other charges being written as 0.
        executar(c,
                 QStringLiteral(
                     "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, PREVISAO_CHEGADA, DATA_CHEGADA, "
                     "FORNECEDOR, PLANO, ESPECIE, TRANSPORTADOR, COMPRADOR, TOTAL_PRODUTO, DESCONTO, FRETE, SEGURO, "
                     "ENTRADA, OUTRAS_DEPESAS, TOTAL, ANOTACAO, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, "
                     "LANCTO_HORA, TIPO_FRETE, MOD_FRETE) VALUES (:EMPRESA, :COMPRA, :TRANSACAO, 'N', :EMISSAO, "
                     ":PREVISAO, :EMISSAO, :FORNECEDOR, :PLANO, 1, :TRANSPORTADOR, 1, :TOTAL, 0, 0, 0, 0, 0, :TOTAL, "
                     ":ANOTACAO, :USUARIO, :TERMINAL, :HOJE, :AGORA, '0', '0')"),
                 {{"EMPRESA", empresa},
                  {"COMPRA", compra},
                  {"TRANSACAO", n.transacao},
                  {"EMISSAO", n.emissao},
                  {"PREVISAO", n.emissao.addDays(30)},
                  {"FORNECEDOR", n.fornecedor},
                  {"PLANO", n.formapgto},
                  {"TRANSPORTADOR", n.transportador},
                  {"TOTAL", dec(n.total)},
                  {"ANOTACAO", QStringLiteral("REF. NOTA FISCAL :%1\rNÚMERO ESCRITA FISCAL:%2").arg(n.nf).arg(numero)},
                  {"USUARIO", quem.usuario.left(30)},
                  {"TERMINAL", quem.terminal.left(30)},
                  {"HOJE", quem.hoje},
                  {"AGORA", QTime(quem.agora.hour(), quem.agora.minute(), quem.agora.second())}});
        // RDB$DATABASE has exactly one row in Firebird, so each execution inserts one line. The
        // left join only fetches the product's reference: a product that is not registered still
        // gets its line, with a null REFERENCIA. Company and product are bound twice, once as
        // values and once for the join.
        Query &item = c.prepared(QStringLiteral(
            "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, REFERENCIA, QUANT, VALOR_UNIT, DESCONTO, "
            "PERCENTUAL_DESCONTO, QUANT_CHEGADA, VALOR_CHEGADA, TOTAL) SELECT ?, ?, ?, ?, P.REFERENCIA, ?, ?, 0, 0, ?, "
            "?, ? FROM RDB$DATABASE LEFT JOIN PRODUTO P ON P.EMPRESA = ? AND P.PRODUTO = ?"));
        // The order numbers its own lines without gaps: inbound items 1, 3 and 4 become 1, 2 and
        // 3.
        int k = 0;
        for (const LinhaOrigem &l : linhasDaNota(c, empresa, numero))
            // what arrived: the line's quantity at its value
            item.ExecSQL({empresa, compra, ++k, l.produto, dec(l.qtd), dec(l.valor), dec(l.qtd), dec(l.total),
                          dec(l.total), empresa, l.produto});
        // Links the invoice to its order; the check at the top of this function reads the number
        // back through travarNota, so a second call reports this order.
        executar(c, QStringLiteral("UPDATE NF_ENTRADA SET COMPRA = :COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"COMPRA", compra}, {"EMPRESA", empresa}, {"NUMERO", numero}});
        DocumentoGerado r;
        r.ok = true;
        r.numero = compra;
        r.mensagem = {QStringLiteral("Foi gerada a ordem de compra :%1").arg(compra)};
        return r;
    });
}
