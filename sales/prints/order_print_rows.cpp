/*
 * Reads from the database all that the order prints and the customer statement show, and returns
 * it as plain structs. LerPedidoImpressao reads the order row first and, if there is one, goes on
 * to the letterhead, customer, items, instalments, invoice and task. LerExtratoCliente gathers a
 * customer's open instalments and pending cheques in the same way. Every query runs on the
 * connection passed in, and a row that is not found leaves the struct's defaults, which callers
 * can test through `existe` or a zero code. The worked discount and total figures are computed
 * from the stored amounts on demand.
 */
#include "order_print_rows.h"

#include "sales/order_form_records.h"

#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"

using namespace sql_nomeado;

namespace
{

const Decimal kCemLinhasImpressao = Decimal::fromString(QStringLiteral("100"));

// The match is exact and case-sensitive; an unlisted letter gives empty text.
QString nomeSituacaoImpressao(const QString &letra)
{
    static const struct {
        const char *letra, *texto;
    } situacoes[] = {{"N", "PENDENTE"}, {"B", "BLOQUEADO"},   {"S", "FATURADO"},  {"D", "DEVOLVIDO"},
                     {"L", "LIBERADO"}, {"C", "CONDICIONAL"}, {"E", "CANCELADO"}, {"P", "PROPOSTA"}};
    for (const auto &x : situacoes)
        if (letra == QLatin1String(x.letra))
            return QString::fromLatin1(x.texto);
    return QString();
}

QDate dataImpressao(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toDate(q.value(QString::fromLatin1(campo), linha));
}

} // namespace

// Half-even rounding sends a tie to the even cent: 10.125 + 2.220 = 12.345 becomes 12.34.
Decimal PedidoImpressao::descontoCalculado() const { return (desconto + descontoTabela).roundHalfEven(2); }

Decimal PedidoImpressao::descontoPercentualCalculado() const
{
    // Guards the division below, so an order without a positive subtotal shows 0 per cent.
    if (subtotal <= Decimal())
        return Decimal();
    // Works back from the rounded total, so the percentage agrees with the printed amounts. A
    // subtotal of 200.00 with discounts of 10.00 and 5.00 has a total of 185.00, and 15.00 x 100 /
    // 200.00 = 7.50. Multiplying first leaves the division as the only step that rounds here.
    return ((subtotal - totalCalculado()) * kCemLinhasImpressao).divide(subtotal, 2, Decimal::Rounding::HalfEven);
}

// Freight, insurance and other charges are left out, so this can differ from the stored TOTAL.
Decimal PedidoImpressao::totalCalculado() const { return (subtotal - descontoTabela - desconto).roundHalfEven(2); }

QStringList DadosPedidoImpressao::anotacoes() const
{
    // Splitting an empty text would give one empty line, not an empty list.
    if (pedido.anotacao.isEmpty())
        return {};
    QString t = pedido.anotacao;
    // The pair goes first; if single returns were replaced before it, each CR LF would become two
    // line breaks and print a blank line between notes.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops a single final break, so "A\r\nB\r\n" gives two lines and not three. Blank lines
    // inside the note are kept, and so is one more at the end if the text closes with two breaks.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

// The company is EmpresaAtual from the working context; the `empresa` given to LerPedidoImpressao
// does not reach here.
EmpresaImpressao LerEmpresaImpressao(Connection &c)
{
    EmpresaImpressao e;
    e.fantasia = EmpresaFantasia;
    e.razao = EmpresaRazao;
    e.endereco = EmpresaEndereco;
    e.numero = EmpresaNumero;
    e.bairro = EmpresaBairro;
    e.ddd = EmpresaDDD;
    e.fone = EmpresaFone;
    e.inscricao = EmpresaInscricao;
    e.cnpj = EmpresaCNPJ;
    auto q = abrir(c,
                   QStringLiteral("SELECT E.RAZAO, E.CNPJ, CI.DESCRICAO AS NOME_CIDADE, CI.UF FROM EMPRESA E "
                                  "LEFT JOIN CIDADE CI ON CI.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
                   {{"EMPRESA", EmpresaAtual}});
    // The row wins over the context for the tax id, while the legal name is taken from it only
    // when the context has none. Without a row the context values stand, and city and state stay
    // empty.
    if (!q->IsEmpty()) {
        if (e.razao.isEmpty())
            e.razao = texto(*q, "RAZAO");
        e.cnpj = texto(*q, "CNPJ");
        e.nomeCidade = texto(*q, "NOME_CIDADE");
        e.uf = texto(*q, "UF");
    }
    return e;
}

ClienteImpressao LerClienteImpressao(Connection &c, int cliente)
{
    ClienteImpressao k;
    auto q = abrir(c,
                   QStringLiteral("SELECT C.CLIENTE, C.FANTASIA, C.RAZAO, C.ENDERECO, C.NUMERO, C.COMPLEMENTO, C.BAIRRO, "
                                  "C.DDD, C.FONEI, C.FONEII, C.FONEIII, C.PESSOA, C.CPF, C.CNPJ, C.INSCRICAO, C.EMAIL, "
                                  "C.COBRANCA_VALOR, C.COBRANCA_DIA, CI.DESCRICAO AS NOME_CIDADE, CI.UF FROM CLIENTE C "
                                  "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE C.CLIENTE = :CLIENTE"),
                   {{"CLIENTE", cliente}});
    // The default `k`, with code 0, is how callers learn that the customer does not exist.
    if (q->IsEmpty())
        return k;
    k.cliente = inteiro(*q, "CLIENTE");
    k.fantasia = texto(*q, "FANTASIA");
    k.razao = texto(*q, "RAZAO");
    k.endereco = texto(*q, "ENDERECO");
    k.numero = texto(*q, "NUMERO");
    k.complemento = texto(*q, "COMPLEMENTO");
    k.bairro = texto(*q, "BAIRRO");
    k.ddd = texto(*q, "DDD");
    k.fonei = texto(*q, "FONEI");
    k.foneii = texto(*q, "FONEII");
    k.foneiii = texto(*q, "FONEIII");
    k.pessoa = texto(*q, "PESSOA");
    k.cpf = texto(*q, "CPF");
    k.cnpj = texto(*q, "CNPJ");
    k.inscricao = texto(*q, "INSCRICAO");
    k.email = texto(*q, "EMAIL");
    k.cobrancaValor = decimal(*q, "COBRANCA_VALOR");
    k.cobrancaDia = inteiro(*q, "COBRANCA_DIA");
    k.nomeCidade = texto(*q, "NOME_CIDADE");
    k.uf = texto(*q, "UF");
    return k;
}

// The order is looked up by company and number together, and the same pair selects its items and
// receivables. The queries run one after another, and `q` is still read after the customer has
// been fetched, so it must stay in scope until then.
DadosPedidoImpressao LerPedidoImpressao(Connection &c, int empresa, int pedido, OrdemItens ordem,
                                        const PesquisaNotaPedido &pesquisaNF)
{
    DadosPedidoImpressao d;
    auto q = abrir(
        c,
        QStringLiteral(
            "SELECT P.PEDIDO, P.SITUACAO, P.ROMANEIO, P.VENDEDOR, P.EMISSAO, P.CLIENTE, P.FORMAPGTO, P.ESPECIE, "
            "P.SUBTOTAL, P.DESCONTO_TABELA, P.DESCONTO, P.DESCONTO_PERCENTUAL, P.FRETE, P.ENTRADA, P.SEGURO, P.OUTROS, "
            "P.TOTAL, P.PESOBRUTO, P.PESOLIQUIDO, P.VOLUMES, P.MARCA, P.USUARIO, P.ANOTACAO, "
            "V.NOME AS NOME_VENDEDOR, V.CELULAR, V.FONE AS FONE_VENDEDOR, FP.DESCRICAO AS NOME_PLANO, FP.PARCELAS, "
            "FP.INTERVALOS, ES.DESCRICAO AS NOME_ESPECIE, T.NOME AS NOME_TRANSPORTADOR FROM PEDIDO P "
            "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.FORMAPGTO "
            "LEFT JOIN ESPECIE ES ON ES.ESPECIE = P.ESPECIE "
            "LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = P.TRANSPORTADOR "
            "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
        {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // `existe` is still false here and everything else is at its default; callers must test it
    // before they print.
    if (q->IsEmpty())
        return d;
    d.existe = true;
    PedidoImpressao &p = d.pedido;
    p.pedido = inteiro(*q, "PEDIDO");
    p.situacao = texto(*q, "SITUACAO");
    // Derived from the letter just read, so it has to come after it.
    p.nomeSituacao = nomeSituacaoImpressao(p.situacao);
    p.romaneio = inteiro(*q, "ROMANEIO");
    p.vendedor = inteiro(*q, "VENDEDOR");
    p.plano = inteiro(*q, "FORMAPGTO");
    p.especie = inteiro(*q, "ESPECIE");
    p.emissao = dataImpressao(*q, "EMISSAO");
    p.nomeVendedor = texto(*q, "NOME_VENDEDOR");
    p.celularVendedor = texto(*q, "CELULAR");
    p.foneVendedor = texto(*q, "FONE_VENDEDOR");
    p.nomePlano = texto(*q, "NOME_PLANO");
    p.intervalos = texto(*q, "INTERVALOS");
    p.parcelas = inteiro(*q, "PARCELAS");
    p.nomeEspecie = texto(*q, "NOME_ESPECIE");
    p.nomeTransportador = texto(*q, "NOME_TRANSPORTADOR");
    p.subtotal = decimal(*q, "SUBTOTAL");
    p.descontoTabela = decimal(*q, "DESCONTO_TABELA");
    p.desconto = decimal(*q, "DESCONTO");
    p.descontoPercentual = decimal(*q, "DESCONTO_PERCENTUAL");
    p.frete = decimal(*q, "FRETE");
    p.entrada = decimal(*q, "ENTRADA");
    p.seguro = decimal(*q, "SEGURO");
    p.outros = decimal(*q, "OUTROS");
    p.total = decimal(*q, "TOTAL");
    p.pesoBruto = decimal(*q, "PESOBRUTO");
    p.pesoLiquido = decimal(*q, "PESOLIQUIDO");
    p.volumes = dbvalue::toInt(q->value(QStringLiteral("VOLUMES"), 0));
    p.marca = texto(*q, "MARCA");
    p.usuario = texto(*q, "USUARIO");
    p.anotacao = dbvalue::toString(q->value(QStringLiteral("ANOTACAO"), 0));

    d.empresa = LerEmpresaImpressao(c);
    d.cliente = LerClienteImpressao(c, inteiro(*q, "CLIENTE"));
    // Keeps the code stored in the order when the customer row is gone, so the print still shows
    // the number, with the names blank.
    if (d.cliente.cliente == 0)
        d.cliente.cliente = inteiro(*q, "CLIENTE");

    // every item: a product without brand, unit or tax rate row still prints
    const QString ordemSql = ordem == OrdemItens::PorDescricao ? QStringLiteral("PR.DESCRICAO, I.ITEM")
                             : ordem == OrdemItens::PorMarca   ? QStringLiteral("MA.DESCRICAO, PR.DESCRICAO, I.ITEM")
                                                               : QStringLiteral("I.ITEM");
    // The sort columns cannot be bound as values, so the text is appended, and it is one of the
    // three constants above. I.ITEM closes each of them, giving products with the same description
    // a fixed order. The product is joined by company and code, and unit, brand and tax rate hang
    // on the product, so an item whose product is missing has none of them either.
    auto i = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, I.DESCONTO_PERCENTUAL, I.CUSTO, "
                                  "I.LOTE, PR.DESCRICAO, PR.CODIGOBARRAS, PR.REFERENCIA, PR.PESO_BRUTO, PR.PESO_LIQUIDO, "
                                  "PR.MEDIDA AS MEDIDA_CODIGO, ME.DESCRICAO AS MEDIDA, MA.DESCRICAO AS MARCA, "
                                  "AL.ICMS, AL.SUBSTITUICAO FROM PEDIDO_ITEM I "
                                  "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA ME ON ME.MEDIDA = PR.MEDIDA LEFT JOIN MARCA MA ON MA.MARCA = PR.MARCA "
                                  "LEFT JOIN ALIQUOTA AL ON AL.ALIQUOTA = PR.ALIQUOTA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY ") +
                       ordemSql,
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    d.itens.reserve(size_t(i->RecordCount()));
    for (int r = 0; r < i->RecordCount(); ++r) {
        ItemImpressao it;
        it.item = inteiro(*i, "ITEM", r);
        it.produto = inteiro(*i, "PRODUTO", r);
        it.descricao = texto(*i, "DESCRICAO", r);
        it.medida = texto(*i, "MEDIDA", r);
        it.medidaCodigo = texto(*i, "MEDIDA_CODIGO", r);
        it.marca = texto(*i, "MARCA", r);
        it.ean13 = texto(*i, "CODIGOBARRAS", r);
        it.referencia = texto(*i, "REFERENCIA", r);
        it.lote = texto(*i, "LOTE", r);
        it.qtd = decimal(*i, "QTD", r);
        it.valor = decimal(*i, "VALOR", r);
        it.desconto = decimal(*i, "DESCONTO", r);
        it.descontoPercentual = decimal(*i, "DESCONTO_PERCENTUAL", r);
        it.custo = decimal(*i, "CUSTO", r);
        it.pesoBruto = decimal(*i, "PESO_BRUTO", r);
        it.pesoLiquido = decimal(*i, "PESO_LIQUIDO", r);
        it.icms = decimal(*i, "ICMS", r);
        // Only "S" sets the flag; another letter or no tax rate row leaves it false.
        it.substituicao = texto(*i, "SUBSTITUICAO", r) == QLatin1String("S");
        d.itens.push_back(it);
    }

    // the instalments of this company's receivables of the order
    auto f = abrir(c,
                   QStringLiteral("SELECT R.PEDIDO AS TITULO, RP.FATURA, RP.PARCELA, RP.DIAS, RP.BANCO, B.NOME AS NOME_BANCO, "
                                  "RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0) AS ABERTO, RP.VENCIMENTO FROM RECEBER R "
                                  "JOIN RECEBER_PARCELA RP ON RP.RECEBER = R.RECEBER LEFT JOIN BANCO B ON B.BANCO = RP.BANCO "
                                  "WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO = :PEDIDO ORDER BY R.RECEBER, RP.PARCELA, RP.FATURA"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // There is no filter on the open amount, so an instalment paid in full is listed too: 100.00
    // with 100.00 received gives 0.00. COALESCE counts a null VALOR_RECEBIDO as zero; without it
    // the difference itself would be null.
    for (int r = 0; r < f->RecordCount(); ++r) {
        ParcelaImpressao pa;
        pa.titulo = inteiro(*f, "TITULO", r);
        pa.fatura = inteiro(*f, "FATURA", r);
        pa.parcela = inteiro(*f, "PARCELA", r);
        pa.dias = inteiro(*f, "DIAS", r);
        pa.banco = inteiro(*f, "BANCO", r);
        pa.nomeBanco = texto(*f, "NOME_BANCO", r);
        pa.valor = decimal(*f, "ABERTO", r);
        pa.vencimento = dataImpressao(*f, "VENCIMENTO", r);
        d.parcelas.push_back(pa);
    }

    // Calling an empty std::function throws, hence the test. When it is unset, notaFiscal stays 0
    // and chaveNFe empty.
    if (pesquisaNF)
        d.notaFiscal = pesquisaNF(c, empresa, pedido, &d.chaveNFe);
    d.tarefa = ConsultarTarefa(c, empresa, pedido);
    return d;
}

// The code is kept as given even if there is no such customer; `razao` is then empty. Both queries
// filter by company and customer. The plan comes through R.PLANO of the receivable, not through an
// order, so instalments with no order behind them are listed as well.
DadosExtrato LerExtratoCliente(Connection &c, int empresa, int cliente)
{
    DadosExtrato d;
    d.cliente = cliente;
    d.razao = LerClienteImpressao(c, cliente).razao;
    auto f = abrir(c,
                   QStringLiteral("SELECT RP.FATURA, RP.PARCELA, FP.PARCELAS, RP.VENCIMENTO, RP.VALOR_DESCONTO, FP.JURO_MORA, "
                                  "RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0) AS ABERTO, R.ESPECIE, ES.DESCRICAO AS NOME_ESPECIE "
                                  "FROM RECEBER R JOIN RECEBER_PARCELA RP ON RP.RECEBER = R.RECEBER "
                                  "LEFT JOIN ESPECIE ES ON ES.ESPECIE = R.ESPECIE LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = R.PLANO "
                                  "WHERE R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE "
                                  "AND RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0) > 0.01 ORDER BY RP.VENCIMENTO, RP.FATURA"),
                   {{"EMPRESA", empresa}, {"CLIENTE", cliente}});
    // The query keeps amounts above 0.01, so a leftover of exactly 0.01 is dropped and one of 0.02
    // is listed. Rows come by due date and then by invoice number.
    d.faturas.reserve(size_t(f->RecordCount()));
    for (int r = 0; r < f->RecordCount(); ++r) {
        FaturaExtrato x;
        x.fatura = inteiro(*f, "FATURA", r);
        x.especie = inteiro(*f, "ESPECIE", r);
        x.nomeEspecie = texto(*f, "NOME_ESPECIE", r);
        // Instalment 2 of a plan with 5 reads "2/5".
        x.parcela = QString::number(inteiro(*f, "PARCELA", r)) + QLatin1Char('/') + QString::number(inteiro(*f, "PARCELAS", r));
        x.vencimento = dataImpressao(*f, "VENCIMENTO", r);
        x.aberto = decimal(*f, "ABERTO", r);
        // The discount and the late-interest rate are passed on as stored; neither is worked into
        // `aberto`.
        x.valorDesconto = decimal(*f, "VALOR_DESCONTO", r);
        x.juroMora = decimal(*f, "JURO_MORA", r);
        d.faturas.push_back(x);
    }
    // Only cheques with BAIXADO equal to 'N' are taken, so a null there leaves the cheque out.
    // They form a list of their own and are not deducted from the open instalments.
    auto ch = abrir(c,
                    QStringLiteral("SELECT CH.CODIGO, CH.BANCO, B.NOME AS NOME_BANCO, CH.VENCIMENTO, CH.CHEQUE, CH.VALOR, CH.TITULAR "
                                   "FROM CHEQUE CH LEFT JOIN BANCO B ON B.BANCO = CH.BANCO "
                                   "WHERE CH.EMPRESA = :EMPRESA AND CH.CLIENTE = :CLIENTE AND CH.BAIXADO = 'N' "
                                   "ORDER BY CH.VENCIMENTO, CH.CODIGO"),
                    {{"EMPRESA", empresa}, {"CLIENTE", cliente}});
    for (int r = 0; r < ch->RecordCount(); ++r) {
        ChequeExtratoPedido x;
        x.codigo = inteiro(*ch, "CODIGO", r);
        x.banco = inteiro(*ch, "BANCO", r);
        x.nomeBanco = texto(*ch, "NOME_BANCO", r);
        x.vencimento = dataImpressao(*ch, "VENCIMENTO", r);
        x.cheque = texto(*ch, "CHEQUE", r);
        x.valor = decimal(*ch, "VALOR", r);
        x.titular = texto(*ch, "TITULAR", r);
        d.cheques.push_back(x);
    }
    return d;
}
