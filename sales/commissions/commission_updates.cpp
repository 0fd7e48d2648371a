#include "commission_updates.h"

#include "products/tools/bulk_write.h"

using namespace sql_nomeado;

int ComissaoDaMarca(Connection &c, long long marca, const Decimal &comissao)
{
    return ExecutarEmLote(c, QStringLiteral("UPDATE PRODUTO SET COMISSAO = :COMISSAO WHERE MARCA = :MARCA"),
                          {{"COMISSAO", dec(comissao)}, {"MARCA", qlonglong(marca)}});
}

int ComissaoDoGrupo(Connection &c, long long grupo, const Decimal &comissao)
{
    return ExecutarEmLote(c, QStringLiteral("UPDATE PRODUTO SET COMISSAO = :COMISSAO WHERE GRUPO = :GRUPO"),
                          {{"COMISSAO", dec(comissao)}, {"GRUPO", qlonglong(grupo)}});
}

int ComissaoDaEmpresa(Connection &c, int empresa, const Decimal &comissao)
{
    return ExecutarEmLote(c, QStringLiteral("UPDATE PRODUTO SET COMISSAO = :COMISSAO WHERE EMPRESA = :EMPRESA"),
                          {{"COMISSAO", dec(comissao)}, {"EMPRESA", empresa}});
}

std::vector<int> AjustarComissaoVendedor(Connection &c, int empresa, int vendedor, const QDate &inicio,
                                         const QDate &fim, const Decimal &comissao)
{
    return GravarEmUmaTransacao(c, [&] {
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET COMISSAO = :COMISSAO WHERE EMPRESA = :EMPRESA AND VENDEDOR = "
                                ":VENDEDOR AND EMISSAO BETWEEN :INICIO AND :FIM"),
                 {{"COMISSAO", dec(comissao)}, {"EMPRESA", empresa}, {"VENDEDOR", vendedor}, {"INICIO", inicio},
                  {"FIM", fim}});
        auto q = abrir(c,
                       QStringLiteral("SELECT PEDIDO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND VENDEDOR = :VENDEDOR AND "
                                      "EMISSAO BETWEEN :INICIO AND :FIM ORDER BY PEDIDO"),
                       {{"EMPRESA", empresa}, {"VENDEDOR", vendedor}, {"INICIO", inicio}, {"FIM", fim}});
        std::vector<int> pedidos;
        for (int i = 0; i < q->RecordCount(); ++i)
            pedidos.push_back(inteiro(*q, "PEDIDO", i));
        return pedidos;
    });
}

int AjustarComissaoGrupo(Connection &c, int empresa, long long grupo, const ComissaoGrupo &v)
{
    return ExecutarEmLote(c,
                          QStringLiteral("UPDATE PRODUTO SET COMISSAO = :CA, DESCONTO_MAXIMO = :DA, COMISSAO_VAREJO = "
                                         ":CV, DESCONTO_MAXIMO_VAREJO = :DV WHERE EMPRESA = :EMPRESA AND GRUPO = :GRUPO"),
                          {{"CA", dec(v.comissaoAtacado)},
                           {"DA", dec(v.descontoAtacado)},
                           {"CV", dec(v.comissaoVarejo)},
                           {"DV", dec(v.descontoVarejo)},
                           {"EMPRESA", empresa},
                           {"GRUPO", qlonglong(grupo)}});
}
