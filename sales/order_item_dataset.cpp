#include "order_item_dataset.h"

#include "core/data/clientdataset.h"

Decimal DecimalDaColuna(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

long long InteiroDaColuna(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

ValoresItem ValoresDoItem(ClientDataSet &i)
{
    return {DecimalDaColuna(i, "VALOR"), DecimalDaColuna(i, "DESCONTO"), DecimalDaColuna(i, "DESCONTO_PERCENTUAL"),
            DecimalDaColuna(i, "CUSTO"), DecimalDaColuna(i, "COMISSAO")};
}

void EscreverValoresItem(ClientDataSet &i, const ValoresItem &v)
{
    if (i.State() == DataSetState::Browse)
        i.Edit();
    i.FieldByName(QStringLiteral("VALOR")).setAsDecimal(v.valor);
    i.FieldByName(QStringLiteral("DESCONTO")).setAsDecimal(v.desconto);
    i.FieldByName(QStringLiteral("DESCONTO_PERCENTUAL")).setAsDecimal(v.descontoPercentual);
    i.FieldByName(QStringLiteral("CUSTO")).setAsDecimal(v.custo);
    i.FieldByName(QStringLiteral("COMISSAO")).setAsDecimal(v.comissao);
}

std::vector<std::pair<int, int>> ProdutosDosOutrosItens(ClientDataSet &i)
{
    std::vector<std::pair<int, int>> lista;
    const int colItem = i.FieldByName(QStringLiteral("ITEM")).index();
    const int colProduto = i.FieldByName(QStringLiteral("PRODUTO")).index();
    for (int r = 0; r < i.RecordCount(); ++r) {
        if (r + 1 == i.RecNo() && i.State() != DataSetState::Insert)
            continue; // the row being typed is read from its fields
        const QVariant &p = i.cell(r, colProduto);
        lista.emplace_back(int(dbvalue::toInt(i.cell(r, colItem))), dbvalue::isNull(p) ? 0 : int(dbvalue::toInt(p)));
    }
    return lista;
}
