/*
 * Copies the service module's open datasets field by field into plain structs, so that later code
 * needs neither cursors nor column names. OrdemDoModulo takes the header from the current ORDEM
 * row and has linhasDe walk the service and product datasets. The walk posts a line that is being
 * edited and moves the cursor, which is put back at the end.
 */
#include "loaded_order.h"

#include "services/data/service_data_module.h"

#include "core/forms/record_values.h"

#include <QStringList>

namespace {

// A column that is missing or null reads as an empty string, so a dataset without it still loads.
QString textoDe(ClientDataSet &ds, const char *coluna)
{
    const Field *f = ds.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull() ? QString() : f->AsString().trimmed();
}

Decimal valorDe(ClientDataSet &ds, const char *coluna)
{
    const Field *f = ds.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull() ? Decimal() : f->AsDecimal();
}

// One walk serves both kinds of line; codigo names the column that holds the code, SERVICO or
// PRODUTO.
std::vector<LinhaOSCarregada> linhasDe(ClientDataSet &ds, const char *codigo)
{
    std::vector<LinhaOSCarregada> v;
    if (!ds.Active())
        return v;
    // The edit has to end before the loop, because setRecNo is about to leave the row.
    if (DadosEmEdicao(ds))
        ds.Post();
    const int atual = ds.RecNo();
    for (int r = 1; r <= ds.RecordCount(); ++r) {
        ds.setRecNo(r);
        LinhaOSCarregada l;
        l.item = int(InteiroDoCampo(ds, "ITEM"));
        l.codigo = int(InteiroDoCampo(ds, codigo));
        l.descricao = textoDe(ds, "DESCRICAO");
        l.referencia = textoDe(ds, "REFERENCIA");
        l.medida = textoDe(ds, "MEDIDA");
        l.marca = textoDe(ds, "MARCA");
        l.qtd = valorDe(ds, "QTD");
        l.valor = valorDe(ds, "VALOR");
        l.desconto = valorDe(ds, "DESCONTO");
        l.percentualDesconto = valorDe(ds, "PERCENTUAL_DESCONTO");
        l.valorComDesconto = valorDe(ds, "VALOR_COM_DESCONTO");
        l.total = valorDe(ds, "TOTAL");
        v.push_back(l);
    }
    // Puts the user back on the row they were on: from row 2 of 3 the loop ends on 3 and this
    // returns to 2. The range test skips an empty dataset, which has no row to return to.
    if (atual > 0 && atual <= ds.RecordCount())
        ds.setRecNo(atual);
    return v;
}

} // namespace

QStringList OrdemCarregada::anotacoes() const
{
    if (anotacao.isEmpty())
        return {};
    QString t = anotacao;
    // CR LF is replaced first, otherwise each one would become two breaks. "a", CR LF, "b", CR
    // turns into "a", LF, "b", LF; the last LF is dropped and two lines remain. Only one final
    // break goes, so a blank line before it is kept.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

OrdemCarregada OrdemDoModulo(TDMServico &m)
{
    OrdemCarregada o;
    ClientDataSet &ds = m.ORDEM;
    // A new order not yet posted may leave ORDEM empty while in Insert state, and it is still
    // read. In the other empty or closed cases the caller gets a default order with number 0.
    if (!ds.Active() || (ds.IsEmpty() && ds.State() != DataSetState::Insert))
        return o;
    o.empresa = int(InteiroDoCampo(ds, "EMPRESA"));
    o.numero = int(InteiroDoCampo(ds, "NUMERO"));
    o.cliente = int(InteiroDoCampo(ds, "CLIENTE"));
    o.objeto = int(InteiroDoCampo(ds, "OBJETO"));
    o.situacao = textoDe(ds, "SITUACAO");
    o.nomeSituacao = textoDe(ds, "NOME_SITUACAO");
    o.nomeCliente = textoDe(ds, "NOME_CLIENTE");
    o.nomeAtendimento = textoDe(ds, "NOME_ATENDIMENTO");
    o.nomeTecnico = textoDe(ds, "NOME_TECNICO");
    o.nomeTransacao = textoDe(ds, "NOME_TRANSACAO");
    o.nomeFormaPgto = textoDe(ds, "NOME_FORMAPGTO");
    o.nomeEspecie = textoDe(ds, "NOME_ESPECIE");
    o.nomeObjeto = textoDe(ds, "NOME_OBJETO");
    o.identificacao = textoDe(ds, "IDENTIFICACAO");
    // Read without the trimming of textoDe, so that indentation and blank lines in the note reach
    // anotacoes().
    if (const Field *f = ds.FindField(QStringLiteral("ANOTACAO")); f && !f->IsNull())
        o.anotacao = f->AsString();
    o.numeroInmetro = textoDe(ds, "NUMERO_INMETRO");
    o.seloReparado = textoDe(ds, "SELO_REPARADO");
    o.lacreSaida = textoDe(ds, "LACRE_SAIDA");
    if (const Field *f = ds.FindField(QStringLiteral("ENTRADA")); f && !f->IsNull())
        o.entrada = f->AsDate();
    o.totalEntrada = valorDe(ds, "TOTAL_ENTRADA");
    o.totalCalculado = valorDe(ds, "TOTAL_CALCULADO");
    o.servicos = linhasDe(m.OSSERVICO, "SERVICO");
    o.produtos = linhasDe(m.OSPRODUTO, "PRODUTO");
    return o;
}
